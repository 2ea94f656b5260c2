// The two halves of tarvellion-data. Each writes its files into `dataDir`
// (created by the caller) and returns false, after printing why, on failure.
// Output is deterministic: the same bytes on every run.
#pragma once

#include <string>

// Every picture, alpha map, mask, frames file, font and the window icon.
bool GeneratePictures(const std::string& dataDir);
// Every sound effect (16-bit mono WAVE) and the music (Ogg Vorbis).
bool GenerateSounds(const std::string& dataDir);
