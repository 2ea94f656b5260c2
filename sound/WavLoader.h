// Loads RIFF/WAVE files ending in "wav" (any case) whole into PCM.
//
// The chunk search is the game's own simple one: from a start position it
// compares four bytes with the tag and steps on by four until the end of the
// file. "fmt " is searched behind "WAVE" and "data" right behind the format
// payload, so a file whose chunks do not sit on four-byte steps from there
// is not found. The format tag is not inspected.
//
// Bounded reading: the search never looks past the end, a chunk length
// beyond the end of the file is cut to the bytes present, a format payload
// shorter than the 16-byte format record counts as no format chunk, and a
// format with no channels or a sample width that is no whole number of bytes
// is refused.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/SfxLoader.h"

class WavLoader : public SfxLoader {
public:
    bool CanLoad(const std::string& fileName) override;
    bool Load(const std::string& fileName, WaveDescription& out) override;

    // Decodes a whole file already in memory (Load's work after reading).
    static bool Parse(const uint8_t* bytes, size_t size, WaveDescription& out);
    // Position of `tag` found from `start` in steps of four, or `size`.
    static size_t FindChunk(const uint8_t* bytes, size_t size, size_t start, const char* tag);
};
