/*
 * Turns a whole Ogg Vorbis file into one block of 16-bit PCM. Load() checks the name and length,
 * opens the file and wraps it in a FileSource; Decode() wraps bytes already in memory instead.
 * Both end in DecodeSource(), which opens the decoder over the source, collects PCM in a growing
 * malloc block and fills the wave description only once decoding has ended. No state is kept
 * between calls.
 */
#include "sound/OggLoader.h"

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "resources/File.h"
#include "sound/VorbisMemory.h"

namespace {

constexpr size_t kGrowBy = 65536;
constexpr int kReadSize = 4096;

// The PCM block is grown with realloc, so it has to be released with free; the default deleter of
// unique_ptr would use delete.
struct MallocFree {
    void operator()(uint8_t* p) const { std::free(p); }
};

// The decoder reads the loose file or the container entry itself, a few
// kilobytes at a time: the compressed file is never held whole.
class FileSource : public VorbisSource {
public:
    explicit FileSource(File& file) : file(file) {}
    size_t Read(void* buffer, size_t n) override { return file.Read(buffer, n); }

private:
    // Held by reference: the File must stay open and outlive this source for as long as the
    // decoder reads.
    File& file;
};

}  // namespace

bool OggLoader::CanLoad(const std::string& fileName) {
    std::string extension = Right(fileName, 3);
    ToUpper(extension);
    return extension == "OGG";
}

bool OggLoader::Decode(const uint8_t* bytes, size_t size, const std::string& fileName, WaveDescription& out) {
    VorbisMemorySource source(bytes, size);
    return DecodeSource(source, fileName, out);
}

bool OggLoader::DecodeSource(VorbisSource& source, const std::string& fileName, WaveDescription& out) {
    OggVorbis_File vf;
    if (OpenVorbis(vf, source) < 0) {
        DebugLog("OggLoader: <%s> does not appear to be an Ogg bitstream.\n", fileName.c_str());
        return false;
    }
    // Rate and channel count are copied out here because `info` belongs to the decoder, which is
    // cleared before they are used. Without a channel count the loop is skipped and the result is
    // false.
    const vorbis_info* info = ov_info(&vf, -1);
    const int channels = info != nullptr ? info->channels : 0;
    const int rate = info != nullptr ? static_cast<int>(info->rate) : 0;

    size_t capacity = kGrowBy;
    std::unique_ptr<uint8_t, MallocFree> pcm(static_cast<uint8_t*>(std::malloc(capacity)));
    size_t decoded = 0;
    bool ok = pcm != nullptr && channels > 0;
    if (pcm == nullptr) DebugLog("not enough memory\n");
    int section = 0;
    while (ok) {
        // Grows before the read, so kReadSize bytes always fit behind `decoded`: with the first
        // 65536 bytes this happens once 61440 are filled.
        if (decoded + kReadSize >= capacity) {
            if (capacity + kGrowBy > kMaxDecodedBytes) {
                DebugLog("OggLoader: <%s> decodes to more than %zu bytes, the rest is left out\n", fileName.c_str(),
                         kMaxDecodedBytes);
                break;
            }
            // The result goes into its own pointer first: when realloc fails the old block is
            // still valid and still owned by `pcm`.
            auto* grown = static_cast<uint8_t*>(std::realloc(pcm.get(), capacity + kGrowBy));
            if (grown == nullptr) {
                DebugLog("OggLoader: realloc not ok\n");
                PostQuit(-1);
                ok = false;
                break;
            }
            // realloc has already taken over the old block, so `pcm` must let go of it without
            // freeing; reset() alone would free it a second time.
            pcm.release();
            pcm.reset(grown);
            capacity += kGrowBy;
        }
        const long got = ReadVorbisGuarded(vf, reinterpret_cast<char*>(pcm.get() + decoded), kReadSize, &section);
        if (got == 0) break;
        // `ok` stays true here, so the PCM gathered before the error is still handed out, even if
        // that is none.
        if (got < 0) {
            DebugLog("something went wrong (%ld), can't load ogg-file<%s>!\n", got, fileName.c_str());
            break;
        }
        decoded += static_cast<size_t>(got);
    }
    ov_clear(&vf);
    if (!ok) return false;

    out.samplesPerSecond = rate;
    out.bitsPerSample = 16;
    out.channels = channels;
    // Two bytes per sample: 4096 decoded bytes are 1024 stereo frames or 2048 mono frames.
    out.frames = static_cast<uint32_t>(decoded / (static_cast<size_t>(channels) * 2));
    out.data.assign(pcm.get(), pcm.get() + decoded);
    return true;
}

bool OggLoader::Load(const std::string& fileName, WaveDescription& out) {
    if (!CanLoad(fileName)) return false;
    DebugLog("OggLoader::Load %s\n", fileName.c_str());
    if (FileUtil::FileLength(fileName) <= 0) return false;
    File file;
    if (!file.OpenData(fileName, DataKind::Music)) return false;
    FileSource source(file);
    // Decoded into a local first, so a failed load leaves the caller's `out` as it was.
    WaveDescription wave;
    if (!DecodeSource(source, fileName, wave)) return false;
    out = std::move(wave);
    return true;
}
