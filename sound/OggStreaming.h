// Streams an Ogg Vorbis file ending in "ogg" (any case): the whole
// compressed file stays in memory (the timer thread decodes it, and only the
// main thread reads files) and vorbisfile decodes it forward, a few
// kilobytes per Read(). At the end of the stream the decoder is reopened over
// the same bytes, so the sound starts again from the beginning.
#pragma once

#include "sound/SfxStreaming.h"
#include "sound/SoundFileBytes.h"
#include "sound/VorbisMemory.h"

class OggStreaming : public SfxStreaming {
public:
    OggStreaming() = default;
    ~OggStreaming() override;
    OggStreaming(const OggStreaming&) = delete;
    OggStreaming& operator=(const OggStreaming&) = delete;

    bool CanLoad(const std::string& fileName) override;
    bool Open(const std::string& fileName, WaveDescription& out) override;
    bool Close() override;
    int Read(void* buffer, int maxBytes) override;

    bool IsOpen() const { return decoderOpen; }

private:
    SoundFileBytes file;
    VorbisMemorySource source{nullptr, 0};
    OggVorbis_File decoder{};
    bool decoderOpen = false;
};
