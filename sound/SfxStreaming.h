// A stream decoder behind a streaming sound: opened once over a whole file,
// then read forward in small pieces from the streaming timer's thread. At
// the end of the stream Read() rewinds and answers 0, so the next read
// starts the file again. Destroying a decoder closes it.
#pragma once

#include <string>

#include "sound/WaveDescription.h"

class SfxStreaming {
public:
    virtual ~SfxStreaming() = default;
    virtual bool CanLoad(const std::string& fileName) = 0;
    // Fills rate, bits and channels; no frames and no data.
    virtual bool Open(const std::string& fileName, WaveDescription& out) = 0;
    virtual bool Close() = 0;
    // Bytes of 16-bit signed little-endian interleaved PCM, 0 at the end.
    virtual int Read(void* buffer, int maxBytes) = 0;
};
