// What the sound tests share: a fresh world on the headless machine with its
// data directory in a temporary folder, hand-made WAVE files and Ogg Vorbis
// files encoded on the spot with libvorbisenc.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace soundtest {

// RIFF/WAVE bytes: a "fmt " chunk with a payload of `fmtPayload` bytes (16,
// or 18 with a zero extension size) directly followed by "data".
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, const std::vector<uint8_t>& pcm, int fmtPayload = 16);

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples);
std::vector<int16_t> ToSamples16(const std::vector<uint8_t>& bytes);

// `frames` frames of a sine (interleaved; the right channel a fifth higher).
std::vector<int16_t> Sine(int channels, int rate, int frames, double hz, int amplitude);
// An Ogg Vorbis file of the interleaved samples, encoded with libvorbisenc.
std::vector<uint8_t> EncodeOgg(int channels, int rate, const std::vector<int16_t>& samples);
// Byte offsets of every page ("OggS") of an Ogg file.
std::vector<size_t> OggPages(const std::vector<uint8_t>& bytes);

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes data/<name> and returns the game's name for it ("data\\<name>").
    std::string WriteData(const std::string& name, const std::vector<uint8_t>& bytes);
    // The debug output since the last call.
    std::string TakeLog();

    std::filesystem::path directory;
    platform::HeadlessPlatform machine;
    size_t logSeen = 0;
};

}  // namespace soundtest
