/*
 * Asks FileLoader for pictures by base name and checks which file answers and what is done to its
 * pixels: bitmap before JPEG, container before loose files, the mask, the conversion to the screen
 * format and the separate alpha maps. The pictures are given different sizes or levels where the
 * result must show its source. Files have to be written before StartLoader(), which rebuilds the
 * loader. Failures are read back from the debug log and the posted quit codes.
 */
#include <memory>
#include <string>
#include <vector>

#include "resources/ImageFixtures.h"

using testfix::Bytes;

namespace {

class LoadImageTest : public testfix::ImageTestBase {
protected:
    // `name` has neither directory nor extension; `convert` asks for the 16-bit screen format, the
    // only case here in which a mask is applied. The caller owns the result.
    std::unique_ptr<Image> LoadImage(const std::string& name, bool convert) {
        return std::unique_ptr<Image>(FileLoader::Instance().LoadImage(name, convert));
    }
    std::unique_ptr<Image> LoadAlpha(const std::string& name) {
        return std::unique_ptr<Image>(FileLoader::Instance().LoadAlphaImage(name));
    }
    static Bytes Jpeg4x2() { return testfix::MakeJpeg(4, 2, testfix::Stripes(4, 2, {{240, 240, 240}})); }
    // Mask of a 4 x 2 picture: the left column is transparent.
    static Bytes Mask4x2() { return testfix::MakeBmp1(4, 2, {1, 0, 0, 0, 1, 0, 0, 0}); }
};

TEST_F(LoadImageTest, BitmapIsPreferredOverJpeg) {
    WriteData("car.bmp", testfix::MakeBmp24(3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    WriteData("car.jpg", Jpeg4x2());
    StartLoader();
    auto image = LoadImage("car", false);
    ASSERT_NE(image, nullptr);
    // The bitmap is 3 wide and the JPEG 4, so the width tells which file was read.
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->bitsPerPixel, 24);
    // A BMP row is padded to a multiple of four bytes, here from 9 to 12; the image must hold the
    // nine pixel bytes alone.
    EXPECT_EQ(image->data, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(LoadImageTest, ConvertedBitmapIsRemappedAndInScreenFormat) {
    // magenta, near-black, white
    WriteData("car.bmp", testfix::MakeBmp24(3, 1, {255, 0, 255, 1, 2, 3, 255, 255, 255}));
    StartLoader();
    auto image = LoadImage("car", true);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 16);
    // Magenta turns into 0, the value that masked pixels have in the tests below.
    EXPECT_EQ(image->GetPixel(0, 0), 0u);
    // Cut to five bits a channel, (1, 2, 3) would become 0 and be lost among the transparent
    // pixels; it must come out as the smallest step above it, 8 in each channel.
    EXPECT_EQ(image->GetPixel(1, 0), 0x00080808u);
    EXPECT_EQ(image->GetPixel(2, 0), 0x00F8F8F8u);
}

TEST_F(LoadImageTest, MaskIsUsedWithJpegOnly) {
    WriteData("frog.jpg", Jpeg4x2());
    WriteData("frog_Mask.bmp", Mask4x2());
    // 4 * 2 pixels of 3 bytes, all 200: a zero pixel could come only from the mask.
    WriteData("car.bmp", testfix::MakeBmp24(4, 2, std::vector<uint8_t>(24, 200)));
    WriteData("car_Mask.bmp", Mask4x2());
    StartLoader();

    auto frog = LoadImage("frog", true);
    ASSERT_NE(frog, nullptr);
    for (int y = 0; y < 2; ++y) {
        // The mask's ones are at indices 0 and 4, which is column 0 of both rows.
        EXPECT_EQ(frog->GetPixel(0, y), 0u);
        EXPECT_NE(frog->GetPixel(1, y), 0u);
        EXPECT_NE(frog->GetPixel(3, y), 0u);
    }
    auto car = LoadImage("car", true);
    ASSERT_NE(car, nullptr);
    EXPECT_NE(car->GetPixel(0, 0), 0u) << "a bitmap's mask file is not read";

    auto unconverted = LoadImage("frog", false);
    ASSERT_NE(unconverted, nullptr);
    EXPECT_EQ(unconverted->bitsPerPixel, 24) << "unconverted images never get their mask";
    // This byte belongs to a pixel the mask would clear; the source level is 240, less a little
    // coding loss.
    EXPECT_GT(unconverted->data[0], 200);
}

TEST_F(LoadImageTest, MaskOfAnotherSizeLeavesTheJpegUnmasked) {
    WriteData("frog.jpg", Jpeg4x2());
    // All ones, so applying any part of it would clear pixel (0, 0). The mismatch costs only the
    // mask: the picture is still returned.
    WriteData("frog_Mask.bmp", testfix::MakeBmp1(3, 2, {1, 1, 1, 1, 1, 1}));
    StartLoader();
    auto frog = LoadImage("frog", true);
    ASSERT_NE(frog, nullptr);
    EXPECT_NE(frog->GetPixel(0, 0), 0u);
    EXPECT_NE(Log().find("Mask size must fit image size.\n"), std::string::npos);
}

TEST_F(LoadImageTest, NeitherFileLogsAndPostsQuit) {
    WriteData("bad.jpg", testfix::ToBytes("garbage"));
    StartLoader();
    EXPECT_EQ(LoadImage("missing", true), nullptr);
    EXPECT_EQ(LoadImage("bad", true), nullptr);
    std::string log = Log();
    EXPECT_NE(log.find("Failed to load image missing from bmp or jpeg.\n"), std::string::npos);
    // Both lines are searched as one string, which also checks that the decoder's message comes
    // directly before the loader's.
    EXPECT_NE(log.find("error while decoding\nFailed to load image bad from bmp or jpeg.\n"), std::string::npos);
    // One quit for each failed load, so two calls leave two codes.
    EXPECT_EQ(QuitCodes(), (std::vector<int>{-1, -1}));
}

TEST_F(LoadImageTest, AlphaMapFromAGreyBitmap) {
    testfix::BmpFields bmp;
    bmp.width = 2;
    bmp.height = 1;
    bmp.bitCount = 8;
    bmp.coloursUsed = 2;
    // Two entries of four bytes. The second must give alpha 60, which is both its middle channel
    // and its average, (30 + 60 + 90) / 3.
    bmp.table = {200, 200, 200, 0, 30, 60, 90, 0};
    // Two palette indices, then two bytes that pad the row to four.
    bmp.rows = {0, 1, 0, 0};
    WriteData("glowAlpha.bmp", testfix::MakeBmp(bmp));
    StartLoader();
    auto alpha = LoadAlpha("glow");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->bitsPerPixel, 8);
    EXPECT_EQ(alpha->data, (std::vector<uint8_t>{200, 60}));
}

TEST_F(LoadImageTest, AlphaJpegTakesTheBaseNamesMask) {
    WriteData("glowAlpha.jpg", Jpeg4x2());
    // The mask is named after "glow", not "glowAlpha", although the picture it applies to is
    // glowAlpha.jpg.
    WriteData("glow_Mask.bmp", Mask4x2());
    StartLoader();
    auto alpha = LoadAlpha("glow");
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->data[0], 0);
    // One byte per pixel and 4 pixels per row, so index 4 is the left pixel of the second row.
    EXPECT_EQ(alpha->data[4], 0);
    EXPECT_GT(alpha->data[1], 200);
}

// Unlike a missing picture, a missing alpha map is an ordinary case: null, with no log line and no
// quit.
TEST_F(LoadImageTest, NoAlphaMapIsNoMessage) {
    StartLoader();
    EXPECT_EQ(LoadAlpha("plain"), nullptr);
    EXPECT_EQ(Log(), "");
    EXPECT_TRUE(QuitCodes().empty());
}

TEST_F(LoadImageTest, ImagesComeFromTheContainerWhenItIsThere) {
    // Among loose files this bitmap would win over a JPEG; its width of 1 would give it away.
    WriteData("car.bmp", testfix::MakeBmp24(1, 1, {1, 1, 1}));
    WriteContainer(testfix::MakeContainer({{"data\\car.jpg", Jpeg4x2()}}));
    StartLoader();
    auto image = LoadImage("car", false);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 4) << "the loose bitmap is not consulted";
}

}  // namespace
