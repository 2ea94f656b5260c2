/*
 * Feeds the WAVE loader good, cut and falsified files and checks the format, samples and log text
 * that come out. The files come from MakeWav and are damaged by patching or cutting bytes at known
 * offsets. Parse takes them from memory, while Load goes through the data directory and also
 * covers the name check. On a refused file the data must stay empty.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "SoundTestSupport.h"
#include "sound/WavLoader.h"

using soundtest::MakeWav;
using soundtest::Pcm16;

namespace {

class WavLoaderTest : public soundtest::SoundTest {
protected:
    // Parses bytes from a heap block of exactly their size, so a read past
    // the end is one that the sanitizer build sees.
    bool Parse(const std::vector<uint8_t>& bytes, WaveDescription& out) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size() + (bytes.empty() ? 1 : 0)]);
        // An empty vector's data() may be null, which memcpy must not get even for zero bytes.
        if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
        return WavLoader::Parse(exact.get(), bytes.size(), out);
    }
    WavLoader loader;
};

void SetLe32(std::vector<uint8_t>& bytes, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST_F(WavLoaderTest, OnlyTheLastThreeLettersCount) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // No dot is needed, "a.wave" ends in "ave", and names under three letters must fail without
    // reading before their start.
    for (const Case& c : {Case{"data\\a.wav", true}, Case{"A.WAV", true}, Case{"x.Wav", true}, Case{"wav", true},
                          Case{"a.ogg", false}, Case{"a.wave", false}, Case{"av", false}, Case{"", false}}) {
        EXPECT_EQ(loader.CanLoad(c.name), c.accepted) << c.name;
    }
}

TEST_F(WavLoaderTest, LoadsAStereoFileFromTheDataDirectory) {
    const auto pcm = Pcm16({100, -100, 2000, -2000, 32767, -32768});
    const std::string name = WriteData("stereo.wav", MakeWav(2, 22050, 16, pcm));
    WaveDescription wave;
    ASSERT_TRUE(loader.Load(name, wave));
    EXPECT_EQ(wave.samplesPerSecond, 22050);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.frames, 3u);
    EXPECT_EQ(wave.data, pcm);
    EXPECT_EQ(TakeLog(), "WavLoader::Load data\\stereo.wav\n");
}

TEST_F(WavLoaderTest, EighteenByteFormatPayloadFollowedDirectlyByData) {
    const std::vector<uint8_t> pcm = {0x80, 0x90, 0x70, 0xFF, 0x00};
    WaveDescription wave;
    // The 18-byte payload puts "data" at 20 + 18 = 38. Steps of four from 36 would miss it, so the
    // search has to take the payload's stated length into account.
    ASSERT_TRUE(Parse(MakeWav(1, 11025, 8, pcm, 18), wave));
    EXPECT_EQ(wave.samplesPerSecond, 11025);
    EXPECT_EQ(wave.bitsPerSample, 8);
    EXPECT_EQ(wave.frames, 5u);
    EXPECT_EQ(wave.data, pcm);
}

TEST_F(WavLoaderTest, MissingFileFailsWithoutFurtherMessages) {
    WaveDescription wave;
    EXPECT_FALSE(loader.Load("data\\nothing.wav", wave));
    EXPECT_EQ(TakeLog(), "WavLoader::Load data\\nothing.wav\n");
    // The name is checked before anything is logged, so this call leaves no line.
    EXPECT_FALSE(loader.Load("data\\nothing.ogg", wave));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(WavLoaderTest, BrokenFilesFailWithTheirLine) {
    const auto good = MakeWav(1, 22050, 16, Pcm16({1, 2, 3, 4}));
    // Layout of a 16-byte format file: RIFF 0, WAVE 8, "fmt " 12 (length 16,
    // payload 20..35), "data" 36 (length 40, payload 44).
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* line;
    };
    std::vector<Case> cases;
    // Copies the good file and overwrites one four-character tag, leaving all lengths as they
    // were.
    auto without = [&](size_t at, const char* replacement) {
        auto b = good;
        std::memcpy(b.data() + at, replacement, 4);
        return b;
    };
    cases.push_back({"no WAVE", without(8, "EVAW"), "could not find WAVE chunk\n"});
    cases.push_back({"no fmt", without(12, "tmf "), "could not find fmt chunk\n"});
    cases.push_back({"no data", without(36, "atad"), "could not find data chunk\n"});
    auto empty = good;
    SetLe32(empty, 40, 0);
    empty.resize(44);
    cases.push_back({"zero length", empty, "Zero length wav sample\n"});
    auto shortFormat = good;
    // The sixteen bytes are still there, but the stated length is too small for them.
    SetLe32(shortFormat, 16, 12);
    cases.push_back({"format payload of 12 bytes", shortFormat, "could not find fmt chunk\n"});
    cases.push_back({"file ends inside the format", std::vector<uint8_t>(good.begin(), good.begin() + 30),
                     "could not find fmt chunk\n"});
    // The tag at 36..39 is whole, but its length field is gone; the chunk counts as not found.
    cases.push_back({"file ends behind the data tag", std::vector<uint8_t>(good.begin(), good.begin() + 40),
                     "could not find data chunk\n"});
    cases.push_back({"six bytes", {'R', 'I', 'F', 'F', 'W', 'A'}, "could not find WAVE chunk\n"});
    cases.push_back({"nothing", {}, "could not find WAVE chunk\n"});
    // With no channels, or no bits further down, a frame would be zero bytes long and no frame
    // count could be worked out.
    cases.push_back({"no channels", MakeWav(0, 22050, 16, Pcm16({1, 2})),
                     "WavLoader: unsupported format (0 channels, 16 bits per sample)\n"});
    cases.push_back({"twelve bits", MakeWav(1, 22050, 12, Pcm16({1, 2})),
                     "WavLoader: unsupported format (1 channels, 12 bits per sample)\n"});
    cases.push_back({"no bits", MakeWav(2, 22050, 0, Pcm16({1, 2})),
                     "WavLoader: unsupported format (2 channels, 0 bits per sample)\n"});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TakeLog();
        WaveDescription wave;
        EXPECT_FALSE(Parse(c.bytes, wave));
        EXPECT_EQ(TakeLog(), c.line);
        EXPECT_TRUE(wave.data.empty());
    }
}

TEST_F(WavLoaderTest, DataLongerThanTheFileIsCutToTheBytesPresent) {
    auto bytes = MakeWav(2, 22050, 16, Pcm16({1, 2, 3, 4, 5, 6}));
    // Claims far more than the 12 bytes written; the resize leaves 10. All 10 are kept, but 10 / 4
    // gives 2 whole frames, so data can be longer than the frames need.
    SetLe32(bytes, 40, 0x7FFFFFF0u);
    bytes.resize(bytes.size() - 2);  // the last frame is half there
    WaveDescription wave;
    ASSERT_TRUE(Parse(bytes, wave));
    EXPECT_EQ(wave.data, Pcm16({1, 2, 3, 4, 5}));
    EXPECT_EQ(wave.frames, 2u);
}

TEST_F(WavLoaderTest, FormatLengthBeyondTheFileFindsNoData) {
    auto bytes = MakeWav(1, 22050, 16, Pcm16({1, 2}));
    // In 32 bits 20 + 0xFFFFFFF0 would wrap to 4, from where steps of four reach the real "data"
    // at 36. Finding none shows that the sum does not wrap.
    SetLe32(bytes, 16, 0xFFFFFFF0u);
    WaveDescription wave;
    EXPECT_FALSE(Parse(bytes, wave));
    EXPECT_EQ(TakeLog(), "could not find data chunk\n");
}

TEST_F(WavLoaderTest, ChunkSearchStepsByFourAndStopsAtTheEnd) {
    const std::vector<uint8_t> bytes = {'x', 'd', 'a', 't', 'a', 'y', 'y', 'y', 'd', 'a', 't'};
    // Not found is reported as the size, 11 here. From 0 the search looks at 0, 4 and 8 and passes
    // the tag at 1.
    EXPECT_EQ(WavLoader::FindChunk(bytes.data(), bytes.size(), 0, "data"), bytes.size());  // off the four-byte steps
    EXPECT_EQ(WavLoader::FindChunk(bytes.data(), bytes.size(), 1, "data"), 1u);
    EXPECT_EQ(WavLoader::FindChunk(bytes.data(), bytes.size(), 8, "dat"), 11u);  // only three bytes left
    // A start past the end also gives the size, not the start.
    EXPECT_EQ(WavLoader::FindChunk(bytes.data(), bytes.size(), 40, "data"), bytes.size());
}
