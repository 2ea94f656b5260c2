// Loads Ogg Vorbis files ending in "ogg" (any case) whole into 16-bit PCM
// through vorbisfile, which reads the file (or container entry) forward
// through its callbacks; a file beyond the music size limit is refused.
// A decode error half-way keeps what was decoded up to there; so does a
// file that is cut short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sound/SfxLoader.h"

class VorbisSource;

class OggLoader : public SfxLoader {
public:
    bool CanLoad(const std::string& fileName) override;
    bool Load(const std::string& fileName, WaveDescription& out) override;

    // Decodes a whole file already in memory; `fileName` only names it in
    // the log.
    static bool Decode(const uint8_t* bytes, size_t size, const std::string& fileName, WaveDescription& out);

    // A guard against a small file that claims hours of sound: decoding stops
    // there and keeps what it has.
    static constexpr size_t kMaxDecodedBytes = 256u << 20;

private:
    static bool DecodeSource(VorbisSource& source, const std::string& fileName, WaveDescription& out);
};
