// The golden-picture harness itself: its PNG files hold every 5-6-5 colour
// exactly, a plain run never writes a golden picture, and a mismatch leaves
// an actual and a difference picture that show where the frame differs.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/GoldenScreen.h"
#include "support/ProgramHarness.h"

using testsupport::ScreenPicture;

namespace {

// Every 16-bit value once.
ScreenPicture AllColours() {
    ScreenPicture picture;
    picture.width = 256;
    picture.height = 256;
    // Each pixel's value is its own index, so (x, y) holds y * 256 + x; the expected values in the
    // mismatch test rest on this.
    for (int i = 0; i < 65536; ++i) picture.pixels.push_back(static_cast<uint16_t>(i));
    return picture;
}

// Gives each test its own directory for golden pictures and hides the regeneration variable while
// the test runs.
class GoldenScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempDirectory("golden");
        // These cases are about plain runs, whatever the caller's shell says.
        if (const char* regen = std::getenv("TARVELLION_REGEN_GOLDEN")) savedRegen = regen;
        // The value has to be in savedRegen by now: unsetenv may invalidate the pointer that
        // getenv returned.
        unsetenv("TARVELLION_REGEN_GOLDEN");
    }
    void TearDown() override {
        // The environment belongs to the whole process, so later tests need the caller's value
        // back.
        if (!savedRegen.empty()) setenv("TARVELLION_REGEN_GOLDEN", savedRegen.c_str(), 1);
        testsupport::RemoveTree(dir);
    }

    std::string dir;
    std::string savedRegen;
};

TEST_F(GoldenScreenTest, APictureComesBackWithEveryColourExactly) {
    const ScreenPicture written = AllColours();
    std::string error;
    ASSERT_TRUE(testsupport::WriteScreenPng(dir + "/all.png", written, error)) << error;
    ScreenPicture read;
    ASSERT_TRUE(testsupport::ReadScreenPng(dir + "/all.png", read, error)) << error;
    EXPECT_EQ(read.width, 256);
    EXPECT_EQ(read.height, 256);
    EXPECT_EQ(read.pixels, written.pixels);
    // The file written above under the name "all" now serves as the golden picture.
    EXPECT_TRUE(testsupport::MatchesGoldenScreenIn(dir, "all", written));
}

TEST_F(GoldenScreenTest, APlainRunReportsAMissingPictureAndWritesNone) {
    auto result = testsupport::MatchesGoldenScreenIn(dir, "absent", AllColours());
    EXPECT_FALSE(result);
    // The failure message must tell the reader how to create the picture.
    EXPECT_NE(std::string(result.message()).find("TARVELLION_REGEN_GOLDEN=1"), std::string::npos) << result.message();
    EXPECT_FALSE(std::filesystem::exists(dir + "/absent.png"));
}

TEST_F(GoldenScreenTest, AMismatchNamesItsPixelsAndLeavesTheActualAndADifferencePicture) {
    const ScreenPicture golden = AllColours();
    std::string error;
    ASSERT_TRUE(testsupport::WriteScreenPng(dir + "/frame.png", golden, error)) << error;
    ScreenPicture frame = golden;
    // Index 3 * 256 + 10 = 778 holds 0x030A; flipping the lowest blue bit gives 0x030B, the
    // smallest difference a pixel can have.
    frame.pixels[3 * 256 + 10] ^= 0x0001;
    // Held 7 * 256 + 200 = 1992, or 0x07C8, so setting it to 0 is a real change.
    frame.pixels[7 * 256 + 200] = 0;

    auto result = testsupport::MatchesGoldenScreenIn(dir, "frame", frame);
    ASSERT_FALSE(result);
    const std::string message = result.message();
    EXPECT_NE(message.find("2 pixels differ"), std::string::npos) << message;
    // The box runs from the smallest to the largest x and y of the differing pixels.
    EXPECT_NE(message.find("within (10, 3) - (200, 7)"), std::string::npos) << message;
    EXPECT_NE(message.find("first at (10, 3): 0x030B instead of 0x030A"), std::string::npos) << message;

    const std::string actualPath = testsupport::GoldenMismatchDirectory() + "/frame.actual.png";
    const std::string diffPath = testsupport::GoldenMismatchDirectory() + "/frame.diff.png";
    EXPECT_NE(message.find(actualPath), std::string::npos);
    EXPECT_NE(message.find(diffPath), std::string::npos);
    ScreenPicture actual, diff;
    // Both pictures must be read here, before the matching call below removes them.
    ASSERT_TRUE(testsupport::ReadScreenPng(actualPath, actual, error)) << error;
    EXPECT_EQ(actual.pixels, frame.pixels);
    ASSERT_TRUE(testsupport::ReadScreenPng(diffPath, diff, error)) << error;
    int magenta = 0;
    // 0xF81F is full red and blue without green. The golden picture holds that value once itself,
    // at (31, 248), so a count of 2 also shows that matching pixels are not carried over
    // unchanged.
    for (uint16_t p : diff.pixels) magenta += p == 0xF81F;
    EXPECT_EQ(diff.At(10, 3), 0xF81F);
    EXPECT_EQ(diff.At(200, 7), 0xF81F);
    EXPECT_EQ(magenta, 2) << "only the differing pixels are marked";
    EXPECT_TRUE(testsupport::MatchesGoldenScreenIn(dir, "frame", golden));
    EXPECT_FALSE(std::filesystem::exists(actualPath)) << "a match clears what the mismatch left";
    EXPECT_FALSE(std::filesystem::exists(diffPath));

    ScreenPicture smaller = golden;
    smaller.height = 255;
    // Keeps the pixel count in step with the new height. The 255 rows left equal the golden ones,
    // so only the size can cause the refusal.
    smaller.pixels.resize(255 * 256);
    EXPECT_FALSE(testsupport::MatchesGoldenScreenIn(dir, "frame", smaller));
}

TEST_F(GoldenScreenTest, AFileThatIsNoFrameIsRefusedWithItsReason) {
    // A picture touched by an editor: red 254 is no widened 5-bit value.
    const std::string edited = dir + "/edited.png";
    FILE* out = std::fopen(edited.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Two RGB pixels. Widening five bits gives 255 for 31 and 247 for 30, so red 254 in the second
    // pixel, (1, 0), has no 5-bit source; the white one before it is valid.
    png_byte row[] = {255, 255, 255, 254, 0, 0};
    png_bytep rows[] = {row};
    // libpng keeps only the pointers, so `row` and `rows` must live until png_write_png has run.
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the buffered bytes; the file has to be complete before ReadScreenPng opens
    // it.
    std::fclose(out);

    ScreenPicture read;
    std::string error;
    EXPECT_FALSE(testsupport::ReadScreenPng(edited, read, error));
    EXPECT_NE(error.find("not 5-6-5 at (1, 0)"), std::string::npos) << error;

    // The other kind of refusal: this file has no PNG signature, so the reason concerns the format
    // and not a colour.
    testsupport::WriteWholeFile(dir + "/text.png", "not a picture");
    EXPECT_FALSE(testsupport::ReadScreenPng(dir + "/text.png", read, error));
    EXPECT_NE(error.find("is not a readable PNG"), std::string::npos) << error;
}

}  // namespace
