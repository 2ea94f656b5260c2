/*
 * Feeds a streaming sound with PCM decoded piece by piece from a compressed file held in memory.
 * Open() reads the file, starts the decoder over its bytes and reports the format; Read() then
 * decodes forward and restarts the decoder at the end. `decoderOpen` tells whether `decoder` is
 * live, and Open(), Read() and Close() keep it in step with the decoder.
 */
#include "sound/OggStreaming.h"

#include "app/DebugLog.h"
#include "app/Labels.h"

OggStreaming::~OggStreaming() { Close(); }

bool OggStreaming::CanLoad(const std::string& fileName) {
    std::string extension = Right(fileName, 3);
    ToUpper(extension);
    return extension == "OGG";
}

bool OggStreaming::Open(const std::string& fileName, WaveDescription& out) {
    // Releases an earlier stream first, since the decoder and the file bytes are about to be
    // overwritten.
    Close();
    DebugLog("OggStreaming::Create: %s\n", fileName.c_str());
    if (!ReadSoundFile(fileName, DataKind::Music, file, "OggStreaming: not enough memory\n")) return false;
    source = VorbisMemorySource(file.data.get(), file.size);
    if (OpenVorbis(decoder, source) < 0) {
        DebugLog("OggStreaming: Input does not appear to be an Ogg bitstream.\n");
        file = SoundFileBytes();
        return false;
    }
    // Set only after a successful open, because Close() passes the decoder to ov_clear on the
    // strength of this flag.
    decoderOpen = true;
    const vorbis_info* info = ov_info(&decoder, -1);
    out.samplesPerSecond = info != nullptr ? static_cast<int>(info->rate) : 0;
    out.bitsPerSample = 16;
    out.channels = info != nullptr ? info->channels : 0;
    out.frames = 0;
    out.data.clear();
    return true;
}

bool OggStreaming::Close() {
    // The flag makes a repeated Close() harmless: Open(), Read() and the destructor may each call
    // it.
    if (decoderOpen) ov_clear(&decoder);
    decoderOpen = false;
    file = SoundFileBytes();
    return true;
}

// Makes one decoder call, so it may return fewer bytes than asked. A 0 can mean the end, an error
// or a closed decoder; only IsOpen() tells the last one apart.
int OggStreaming::Read(void* buffer, int maxBytes) {
    if (!decoderOpen || buffer == nullptr || maxBytes <= 0) return 0;
    int section = 0;
    const long got = ReadVorbisGuarded(decoder, static_cast<char*>(buffer), maxBytes, &section);
    if (got > 0) return static_cast<int>(got);
    if (got < 0) {
        DebugLog("something went wrong(%ld)!\n", got);
        // A decoder that trapped is in no state to be read again.
        if (got == OV_EFAULT) Close();
        return 0;
    }
    // The end: start over from the first byte. The decoder cannot seek over
    // memory, so it is opened anew.
    ov_clear(&decoder);
    source = VorbisMemorySource(file.data.get(), file.size);
    // If reopening fails the flag turns false, and later reads return 0 at the check on top.
    decoderOpen = OpenVorbis(decoder, source) >= 0;
    if (!decoderOpen) DebugLog("Input does not appear to be an Ogg bitstream.\n");
    return 0;
}
