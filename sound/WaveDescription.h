// Decoded PCM as a loader hands it to the sound engine: interleaved frames,
// 8-bit samples unsigned, 16- and 32-bit samples signed little-endian. The
// receiver owns `data`; a streaming sound's description has none.
#pragma once

#include <cstdint>
#include <vector>

struct WaveDescription {
    int samplesPerSecond = 0;
    int bitsPerSample = 0;
    int channels = 0;
    uint32_t frames = 0;
    std::vector<uint8_t> data;
};
