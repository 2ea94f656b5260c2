/*
 * Builds the sound tests' input files in memory and gives each test its own data directory and
 * headless machine. MakeWav wraps PCM bytes and EncodeOgg compresses samples; WriteData then puts
 * the result where the game's file loader looks. SetUp and TearDown both destroy the singletons,
 * so no engine state passes from one test to the next.
 */
#include "SoundTestSupport.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "resources/FileLoader.h"

namespace soundtest {

namespace {

// Writes the lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Copies at once, because a page only points into the stream's own memory, which later ogg calls
// may reuse.
void AppendPage(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// The payload length must be at least 16, since sixteen bytes of format are written in every case.
// Channels and bits are not checked, so the tests can ask for headers that a loader has to refuse.
std::vector<uint8_t> MakeWav(int channels, int rate, int bits, const std::vector<uint8_t>& pcm, int fmtPayload) {
    std::vector<uint8_t> out;
    PutTag(out, "RIFF");
    // Counts everything after this field: with a 16-byte payload and 8 bytes of PCM, 4 + 24 + 8 +
    // 8 = 44 in a file of 52.
    Put32(out, static_cast<uint32_t>(4 + 8 + fmtPayload + 8 + pcm.size()));
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<uint32_t>(fmtPayload));
    const int align = channels * (bits / 8);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(rate));
    Put32(out, static_cast<uint32_t>(rate * align));
    Put16(out, static_cast<uint16_t>(align));
    Put16(out, static_cast<uint16_t>(bits));
    for (int i = 16; i < fmtPayload; ++i) out.push_back(0);
    PutTag(out, "data");
    Put32(out, static_cast<uint32_t>(pcm.size()));
    out.insert(out.end(), pcm.begin(), pcm.end());
    return out;
}

std::vector<uint8_t> Pcm16(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> bytes;
    for (int16_t s : samples) Put16(bytes, static_cast<uint16_t>(s));
    return bytes;
}

std::vector<int16_t> ToSamples16(const std::vector<uint8_t>& bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    return samples;
}

std::vector<int16_t> Sine(int channels, int rate, int frames, double hz, int amplitude) {
    std::vector<int16_t> out;
    out.reserve(static_cast<size_t>(frames) * channels);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double pitch = hz * (c == 0 ? 1.0 : 1.5);
            out.push_back(static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * pitch * f / rate))));
        }
    }
    return out;
}

std::vector<uint8_t> EncodeOgg(int channels, int rate, const std::vector<int16_t>& samples) {
    vorbis_info info;
    vorbis_info_init(&info);
    // EXPECT, because gtest's ASSERT macros return without a value and cannot stand in a function
    // that returns one.
    EXPECT_EQ(vorbis_encode_init_vbr(&info, channels, rate, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1234);

    std::vector<uint8_t> out;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    // A Vorbis stream must begin with these three packets in this order. Flushing after them ends
    // their page, so the audio starts on a new one.
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    const int frames = static_cast<int>(samples.size()) / channels;
    constexpr int kChunk = 1024;
    // Runs once more when done equals frames: 2500 frames go in as 1024, 1024 and 452, then n is 0
    // and tells the encoder to finish. Empty input goes straight to that last pass.
    for (int done = 0; done <= frames;) {
        const int n = std::min(kChunk, frames - done);
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, n);
            for (int f = 0; f < n; ++f)
                for (int c = 0; c < channels; ++c)
                    in[c][f] = samples[static_cast<size_t>(done + f) * channels + c] / 32768.0f;
        }
        vorbis_analysis_wrote(&dsp, n);  // 0 marks the end of the input
        // The encoder holds samples back until a block is full, so a chunk may yield no block or
        // several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
            }
        }
        // A page for every chunk: the tests cut files between pages.
        while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);
        if (n == 0) break;
        done += n;
    }
    while (ogg_stream_flush(&stream, &page) != 0) AppendPage(out, page);

    // libvorbis wants the info cleared last, after the block and the state built on it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<size_t> OggPages(const std::vector<uint8_t>& bytes) {
    std::vector<size_t> pages;
    // Adding on the left keeps inputs shorter than four bytes from wrapping the unsigned size.
    for (size_t i = 0; i + 4 <= bytes.size(); ++i)
        if (std::memcmp(bytes.data() + i, "OggS", 4) == 0) pages.push_back(i);
    return pages;
}

void SoundTest::SetUp() {
    std::random_device seed;
    directory = std::filesystem::temp_directory_path() /
                ("tarvellion-sound-" + std::to_string(seed()) + "-" + std::to_string(seed()));
    std::filesystem::create_directories(directory / "data");
    platform::SetPlatform(&machine);
    DestroyAllSingletons();
    SetDebugLogDirectory(directory.string());
    ResetDebugLog();
    FileLoader::SetHostDataDirectory((directory / "data").string());
}

void SoundTest::TearDown() {
    // Goes first, while the machine is still the platform, so that singletons shutting down can
    // still reach it.
    DestroyAllSingletons();
    platform::SetPlatform(nullptr);
    SetDebugLogDirectory("");
    FileLoader::SetHostDataDirectory("data");
    // With an error code remove_all does not throw, so a leftover folder does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(directory, ignored);
}

std::string SoundTest::WriteData(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream out(directory / "data" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return "data\\" + name;
}

std::string SoundTest::TakeLog() {
    const std::string& all = machine.DebugText();
    // The clamp covers a log that became shorter than logSeen, where substr would throw.
    std::string fresh = all.substr(std::min(logSeen, all.size()));
    logSeen = all.size();
    return fresh;
}

}  // namespace soundtest
