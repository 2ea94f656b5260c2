// Writes finished signals (floats in [-1, 1], 22050 Hz, mono, or stereo for
// the ambient beds) as the two file kinds the game's loaders read. All print
// why and return false on failure.
#pragma once

#include <string>

#include "audio/Dsp.h"

namespace audio {

// RIFF/WAVE, 16-bit PCM: the canonical 44-byte header with a 16-byte "fmt "
// payload, so "data" sits exactly where the game's four-byte-step chunk
// search looks for it.
bool WriteWave(const std::string& path, const Signal& signal);
bool WriteWave(const std::string& path, const Signal& left, const Signal& right);

// Ogg Vorbis through libvorbisenc at the given VBR quality. The stream's
// serial number is fixed, so the same signal gives the same bytes.
bool WriteOggVorbis(const std::string& path, const Signal& signal, float quality);

}  // namespace audio
