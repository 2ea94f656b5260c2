/*
 * Turns a WAV file into PCM and its format numbers by searching for tags instead of walking the
 * chunk list. Load checks the name, reads the whole file and passes the bytes to Parse, which
 * looks for the three tags in order, each search starting from what the last one found. Load
 * parses into a local description, so a refused file leaves the caller's `out` as it was.
 */
#include "sound/WavLoader.h"

#include <algorithm>
#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "resources/File.h"
#include "sound/SoundFileBytes.h"

namespace {

constexpr size_t kChunkHeader = 8;
constexpr size_t kFormatRecord = 16;

uint32_t Le32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The payload of the chunk whose tag is at `at`: its length cut to the bytes
// that follow. False when not even the length field is there.
bool ChunkPayload(size_t size, size_t at, const uint8_t* bytes, size_t& payload, size_t& length) {
    if (at > size || size - at < kChunkHeader) return false;
    payload = at + kChunkHeader;
    // A chunk at 40 that claims 1000 bytes in a 100-byte file has its payload at 48 and a length
    // of 52.
    length = std::min<size_t>(Le32(bytes + at + 4), size - payload);
    return true;
}

}  // namespace

bool WavLoader::CanLoad(const std::string& fileName) {
    std::string extension = Right(fileName, 3);
    ToUpper(extension);
    return extension == "WAV";
}

size_t WavLoader::FindChunk(const uint8_t* bytes, size_t size, size_t start, const char* tag) {
    // Testing `at <= size` first keeps the subtraction from wrapping when `start` lies beyond the
    // end; the search then reports not found.
    for (size_t at = start; at <= size && size - at >= 4; at += 4) {
        if (std::memcmp(bytes + at, tag, 4) == 0) return at;
    }
    return size;
}

bool WavLoader::Parse(const uint8_t* bytes, size_t size, WaveDescription& out) {
    const size_t wave = FindChunk(bytes, size, 0, "WAVE");
    if (wave >= size) {
        DebugLog("could not find WAVE chunk\n");
        return false;
    }

    const size_t fmt = FindChunk(bytes, size, wave, "fmt ");
    size_t fmtPayload = 0, fmtLength = 0;
    if (fmt >= size || !ChunkPayload(size, fmt, bytes, fmtPayload, fmtLength) || fmtLength < kFormatRecord) {
        DebugLog("could not find fmt chunk\n");
        return false;
    }
    // The byte rate at offset 8 and the block alignment at 12 are passed over; the frame count
    // below relies on channels and sample width alone.
    const uint8_t* record = bytes + fmtPayload;
    const int channels = Le16(record + 2);
    const int samplesPerSecond = static_cast<int>(Le32(record + 4));
    const int bitsPerSample = Le16(record + 14);

    const size_t data = FindChunk(bytes, size, fmtPayload + fmtLength, "data");
    size_t dataPayload = 0, dataLength = 0;
    if (data >= size || !ChunkPayload(size, data, bytes, dataPayload, dataLength)) {
        DebugLog("could not find data chunk\n");
        return false;
    }
    if (dataLength == 0) {
        DebugLog("Zero length wav sample\n");
        return false;
    }
    // Both values become divisors below. A width of 4 bits would pass a plain zero test, yet 4 / 8
    // is 0 in whole numbers.
    if (channels == 0 || bitsPerSample == 0 || bitsPerSample % 8 != 0) {
        DebugLog("WavLoader: unsupported format (%d channels, %d bits per sample)\n", channels, bitsPerSample);
        return false;
    }

    out.samplesPerSecond = samplesPerSecond;
    out.bitsPerSample = bitsPerSample;
    out.channels = channels;
    // An incomplete last frame is not counted, though its bytes stay in `data`: 10 bytes of 16-bit
    // stereo give 10 / 2 / 2 = 2 frames.
    out.frames =
        static_cast<uint32_t>(dataLength / static_cast<size_t>(bitsPerSample / 8) / static_cast<size_t>(channels));
    out.data.assign(bytes + dataPayload, bytes + dataPayload + dataLength);
    return true;
}

bool WavLoader::Load(const std::string& fileName, WaveDescription& out) {
    if (!CanLoad(fileName)) return false;
    DebugLog("WavLoader::Load %s\n", fileName.c_str());
    if (!FileUtil::FileExists(fileName)) return false;
    SoundFileBytes file;
    if (!ReadSoundFile(fileName, DataKind::Sound, file, "not enough memory\n")) return false;
    WaveDescription wave;
    if (!Parse(file.data.get(), file.size, wave)) return false;
    out = std::move(wave);
    return true;
}
