/*
 * Checks how Ogg files become PCM, both through the whole-file loader and through the stream that
 * decodes piece by piece. Most inputs are sine tones encoded on the spot, then left whole, cut,
 * holed or padded; one is a damaged file from the fuzz corpus. A test writes its bytes with
 * WriteData and loads them by the returned name, or hands them straight to Decode. It then
 * compares the wave's format, size and tone, and the log text. TakeLog empties the log as it
 * returns it, so its place among the calls decides which lines a test sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "resources/DataLimits.h"
#include "sound/OggLoader.h"
#include "sound/OggStreaming.h"
#include "support/ProgramHarness.h"

using soundtest::EncodeOgg;
using soundtest::OggPages;
using soundtest::Sine;
using soundtest::ToSamples16;

namespace {

class OggLoaderTest : public soundtest::SoundTest {
protected:
    OggLoader loader;
};

// Largest magnitude in one channel of interleaved samples: with two channels, channel 1 reads
// indices 1, 3, 5 and so on. Each sample is widened to int first, so -32768 gives 32768 instead of
// overflowing. No samples give 0, and channels must be positive or the loop would not advance.
int Peak(const std::vector<int16_t>& samples, int channel, int channels) {
    int peak = 0;
    for (size_t i = channel; i < samples.size(); i += channels) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

}  // namespace

// The extension is matched without regard to case. The last name is shorter than the extension
// itself, the edge case for a comparison that counts back from the end.
TEST_F(OggLoaderTest, OnlyOggNamesAreAccepted) {
    EXPECT_TRUE(loader.CanLoad("data\\theme.ogg"));
    EXPECT_TRUE(loader.CanLoad("THEME.OGG"));
    EXPECT_FALSE(loader.CanLoad("theme.wav"));
    EXPECT_FALSE(loader.CanLoad("og"));
}

TEST_F(OggLoaderTest, DecodesAStereoFileWhole) {
    const auto source = Sine(2, 44100, 22050, 441.0, 12000);
    const std::string name = WriteData("tune.ogg", EncodeOgg(2, 44100, source));
    WaveDescription wave;
    ASSERT_TRUE(loader.Load(name, wave));
    EXPECT_EQ(TakeLog(), "OggLoader::Load data\\tune.ogg\n");
    EXPECT_EQ(wave.samplesPerSecond, 44100);
    EXPECT_EQ(wave.bitsPerSample, 16);
    EXPECT_EQ(wave.channels, 2);
    EXPECT_EQ(wave.frames, 22050u);
    // Four bytes a frame: two channels of 16 bits. This is an ASSERT because the loop below
    // indexes source by the decoded size, which must therefore be the same 44100 samples.
    ASSERT_EQ(wave.data.size(), 22050u * 4);
    const auto decoded = ToSamples16(wave.data);
    // Lossy, but the tone is there on both channels at about its level.
    EXPECT_NEAR(Peak(decoded, 0, 2), 12000, 1500);
    EXPECT_NEAR(Peak(decoded, 1, 2), 12000, 1500);
    double error = 0.0, energy = 0.0;
    // The first and last 2000 samples, 1000 frames at each end, are left out of the comparison.
    // One factor of each product is a double, since a squared difference of 16-bit samples can
    // exceed an int.
    for (size_t i = 2000; i < decoded.size() - 2000; ++i) {
        error += (decoded[i] - source[i]) * double(decoded[i] - source[i]);
        energy += source[i] * double(source[i]);
    }
    // Peaks alone would accept any loud noise. Keeping the error below a twentieth of the tone's
    // energy also demands the right pitch and phase.
    EXPECT_LT(error, energy * 0.05);
}

// A tail of 1 GiB took 2 GB of memory (read whole, then copied by the
// decoder) and could end in SIGSEGV. Past the music limit the file is now
// refused before a byte of it is read; the tail is a hole of the file
// system, so the test costs no disk.
TEST_F(OggLoaderTest, AFileBeyondTheMusicLimitIsRefusedUnread) {
    const std::string name = WriteData("theme.ogg", EncodeOgg(2, 44100, Sine(2, 44100, 4410, 441.0, 12000)));
    const std::filesystem::path path = directory / "data" / "theme.ogg";
    // 2^30 + 17 = 1073741841, the exact size the log line must name.
    std::filesystem::resize_file(path, (size_t{1} << 30) + 17);
    WaveDescription wave;
    EXPECT_FALSE(loader.Load(name, wave));
    const std::string log = TakeLog();
    EXPECT_NE(log.find("data\\theme.ogg is 1073741841 bytes, more than the 4194304 a music file may have.\n"),
              std::string::npos)
        << log;
    OggStreaming stream;
    EXPECT_FALSE(stream.Open(name, wave)) << "the stream reads the file whole and must refuse it too";

    std::filesystem::resize_file(path, MaxDataBytes(DataKind::Music));
    EXPECT_TRUE(loader.Load(name, wave)) << "a file at the limit is read; its zero tail ends the stream";
    // Still the 4410 frames that were encoded, so the zero padding adds no sound.
    EXPECT_EQ(wave.frames, 4410u);
}

TEST_F(OggLoaderTest, AStreamCutInTheMiddleKeepsWhatDecoded) {
    const auto bytes = EncodeOgg(1, 22050, Sine(1, 22050, 44100, 300.0, 10000));
    const auto pages = OggPages(bytes);
    ASSERT_GT(pages.size(), 5u);
    // The cut falls 100 bytes into the middle page, well past the headers at the start of the
    // stream, so audio has been decoded before the data runs out.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<long>(pages[pages.size() / 2] + 100));
    WaveDescription wave;
    ASSERT_TRUE(OggLoader::Decode(cut.data(), cut.size(), "cut.ogg", wave));
    EXPECT_GT(wave.frames, 4000u);
    EXPECT_LT(wave.frames, 44100u);
    // Mono 16-bit, so two bytes a frame: the frame count must describe what was really decoded,
    // not the 44100 frames that were encoded.
    EXPECT_EQ(wave.data.size(), wave.frames * 2u);
    EXPECT_GT(Peak(ToSamples16(wave.data), 0, 1), 8000);
}

TEST_F(OggLoaderTest, AHoleInTheMiddleIsLoggedAndKeepsWhatCameBefore) {
    const auto bytes = EncodeOgg(1, 22050, Sine(1, 22050, 44100, 300.0, 10000));
    const auto pages = OggPages(bytes);
    ASSERT_GT(pages.size(), 5u);
    // Exactly one whole page, from its start to the start of the next, is taken out. The pages
    // around it stay intact, but their sequence numbers no longer follow on.
    const size_t from = pages[pages.size() / 2], to = pages[pages.size() / 2 + 1];
    std::vector<uint8_t> holed(bytes.begin(), bytes.begin() + static_cast<long>(from));
    holed.insert(holed.end(), bytes.begin() + static_cast<long>(to), bytes.end());
    WaveDescription wave;
    TakeLog();
    ASSERT_TRUE(OggLoader::Decode(holed.data(), holed.size(), "holed.ogg", wave));
    // -3 is libvorbisfile's OV_HOLE, its answer to missing data. Decode logs it and still returns
    // true, because the audio before the gap is usable.
    EXPECT_EQ(TakeLog(), "something went wrong (-3), can't load ogg-file<holed.ogg>!\n");
    EXPECT_GT(wave.frames, 4000u);
    EXPECT_LT(wave.frames, 44100u);
}

TEST_F(OggLoaderTest, BytesThatAreNoOggStreamAreRefused) {
    // A repeated 0x5A never forms the "OggS" mark that begins each page, so the file is refused at
    // opening and the wave stays empty.
    const std::string name = WriteData("noise.ogg", std::vector<uint8_t>(5000, 0x5A));
    WaveDescription wave;
    EXPECT_FALSE(loader.Load(name, wave));
    EXPECT_EQ(TakeLog(),
              "OggLoader::Load data\\noise.ogg\n"
              "OggLoader: <data\\noise.ogg> does not appear to be an Ogg bitstream.\n");
    EXPECT_TRUE(wave.data.empty());
}

TEST_F(OggLoaderTest, MissingFileIsReportedByTheFileLayer) {
    WaveDescription wave;
    EXPECT_FALSE(loader.Load("data\\gone.ogg", wave));
    EXPECT_EQ(TakeLog(), "OggLoader::Load data\\gone.ogg\nFileUtil::FileLength: file not found: data\\gone.ogg\n");
}

// libvorbis divides by zero on this damaged setup header (a fuzzing find)
// when it streams it: the trap ends the read (OV_EFAULT, -129) with its log
// line and closes the stream; the whole-file loader refuses it as well.
TEST_F(OggLoaderTest, ADecoderTrapOnADamagedSetupHeaderEndsTheReadNotTheGame) {
    const std::string bytes =
        testsupport::ReadWholeFile(std::string(TARVELLION_SOURCE_DIR) + "/tests/fuzz/corpus/ogg/finding-division-trap.ogg");
    ASSERT_FALSE(bytes.empty());
    const std::vector<uint8_t> data(bytes.begin(), bytes.end());
    WaveDescription wave;
    TakeLog();
    OggLoader::Decode(data.data(), data.size(), "trap.ogg", wave);
    EXPECT_NE(TakeLog().find("something went wrong (-"), std::string::npos);

    const std::string name = WriteData("trap.ogg", data);
    OggStreaming stream;
    WaveDescription format;
    // Opening still succeeds on this file; the failure appears only when Read starts to decode.
    ASSERT_TRUE(stream.Open(name, format));
    std::vector<uint8_t> buffer(4096);
    // The first read meets the trap, and the later ones find the stream closed. Each must return 0
    // bytes rather than decode again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(stream.Read(buffer.data(), static_cast<int>(buffer.size())), 0);
    EXPECT_NE(TakeLog().find("something went wrong(-129)!\n"), std::string::npos);
}
