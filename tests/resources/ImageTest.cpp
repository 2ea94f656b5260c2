/*
 * Checks Image at the level of single bytes: buffer sizes, reading and writing pixels at each
 * depth, mirroring, and SubImage as a window onto another image. Most tests fill the buffer by
 * hand, make one call and compare the raw bytes, so they pin down the memory layout as well as the
 * colours. Colours pass through GetPixel() and SetPixel() as 0x00RRGGBB. At 16 and 32 bits the
 * result also depends on the screen format in DirectDraw, which the fixture sets to 5-6-5 before
 * each test.
 */
#include <cstring>
#include <string>
#include <vector>

#include "resources/ImageFixtures.h"

namespace {

class ImageTest : public testfix::ImageTestBase {};

TEST_F(ImageTest, CreateSizesTheBufferAndGivesEightBitsAGreyPalette) {
    Image one;
    ASSERT_TRUE(one.Create(5, 3, 1));
    // 5 x 3 pixels are 15 bits, rounded up to 2 bytes for the whole image; rows are not padded to
    // bytes.
    EXPECT_EQ(one.DataSize(), 2u);
    Image eight;
    ASSERT_TRUE(eight.Create(3, 2, 8));
    EXPECT_EQ(eight.DataSize(), 6u);
    ASSERT_NE(eight.GetPalette(), nullptr);
    // Entry n of the default palette is the grey n, so entry 77 holds 77 in its blue and red
    // bytes.
    EXPECT_EQ(eight.GetPalette()[4 * 77 + 0], 77);
    EXPECT_EQ(eight.GetPalette()[4 * 77 + 2], 77);
    Image high;
    ASSERT_TRUE(high.Create(3, 2, 24));
    EXPECT_EQ(high.DataSize(), 18u);
    EXPECT_EQ(high.GetPalette(), nullptr);
    // Three reasons to refuse: an empty side, a depth that is not supported, and a size of 40
    // billion bytes.
    EXPECT_FALSE(high.Create(0, 4, 24));
    EXPECT_FALSE(high.Create(4, 4, 12));
    EXPECT_FALSE(high.Create(100000, 100000, 32)) << "refused, not allocated";
}

TEST_F(ImageTest, OneBitPixelsRunOnAcrossRows) {
    Image image;
    ASSERT_TRUE(image.Create(3, 3, 1));
    image.data = {0x00, 0x00};
    // Pixel (2, 1) is bit 1 * 3 + 2 = 5, counted from the top of the first byte: 0x80 >> 5 = 0x04.
    // A set bit means black and a clear one white.
    image.SetPixel(2, 1, 0);  // bit 5 of the whole buffer
    EXPECT_EQ(image.data[0], 0x04);
    EXPECT_EQ(image.GetPixel(2, 1), 0u);
    EXPECT_EQ(image.GetPixel(0, 2), 0x00FFFFFFu);
    image.SetPixel(2, 1, 0x00FFFFFF);
    EXPECT_EQ(image.data[0], 0x00);
    image.SetPixel(0, 0, 0x0000FF00);  // any zero channel counts as black
    EXPECT_EQ(image.data[0], 0x80);
}

struct OutsideCase {
    int bits;
    int x, y;
};

class OutsideTest : public ImageTest, public ::testing::WithParamInterface<OutsideCase> {};

// The 0xFF fill makes a stray write visible: at 16 bits, black would turn a pair of FF bytes into
// 00. Reads outside must give 0 instead of a neighbour's colour.
TEST_P(OutsideTest, PixelAccessOutsideTheImageTouchesNothing) {
    const OutsideCase& c = GetParam();
    Image image;
    ASSERT_TRUE(image.Create(3, 2, c.bits));
    std::memset(image.data.data(), 0xFF, image.DataSize());
    std::vector<uint8_t> before = image.data;
    image.SetPixel(c.x, c.y, 0);
    EXPECT_EQ(image.data, before);
    EXPECT_EQ(image.GetPixel(c.x, c.y), 0u);
}

// Several positions are outside the picture but inside its buffer. At 16 bits, x = 3 in row 0
// would land on the first pixel of row 1, so x and y have to be checked separately and not only
// the final offset.
INSTANTIATE_TEST_SUITE_P(Image, OutsideTest,
                         ::testing::Values(OutsideCase{1, -1, 0}, OutsideCase{1, 3, 0}, OutsideCase{1, 0, 2},
                                           OutsideCase{1, 0, -1}, OutsideCase{1, 100000, 0},
                                           OutsideCase{8, -1, 0}, OutsideCase{8, 3, 1}, OutsideCase{8, 0, 2},
                                           OutsideCase{8, 0, -7}, OutsideCase{16, 3, 0}, OutsideCase{32, 0, 2}));

TEST_F(ImageTest, EightBitPixelsGoThroughThePalette) {
    Image image;
    ASSERT_TRUE(image.Create(2, 1, 8));
    uint8_t* palette = image.GetPalette();
    palette[4 * 9 + 0] = 0x33;  // blue
    palette[4 * 9 + 1] = 0x22;
    palette[4 * 9 + 2] = 0x11;
    palette[4 * 9 + 3] = 0x99;  // the fourth byte is no part of the colour
    image.data = {9, 0};
    EXPECT_EQ(image.GetPixel(0, 0), 0x00112233u);
    // Writing searches the palette for the colour and stores its index; entry 9 matches although
    // its fourth byte is 0x99.
    image.SetPixel(1, 0, 0x00112233);
    EXPECT_EQ(image.data[1], 9);
    image.SetPixel(1, 0, 0x00123456);
    EXPECT_EQ(image.data[1], 0) << "an unknown colour takes index 0";
    // Entry 5 still has its default grey, so the colour 05 05 05 is found there.
    EXPECT_EQ(image.FindPaletteIndex(0x00050505), 5);
}

TEST_F(ImageTest, SixteenBitPixelsUseTheScreenFormat) {
    Image image;
    ASSERT_TRUE(image.Create(1, 1, 16));
    image.SetPixel(0, 0, 0x00FF8040);
    uint16_t pixel;
    std::memcpy(&pixel, image.data.data(), 2);
    // 0xFF, 0x80 and 0x40 lose their low three bits and become 31, 16 and 8.
    EXPECT_EQ(pixel, (31 << 11) | (16 << 6) | 8);
    // Reading shifts the five bits back up and leaves the lost ones zero, so red 0xFF returns as
    // 0xF8.
    EXPECT_EQ(image.GetPixel(0, 0), 0x00F88040u);
}

TEST_F(ImageTest, ThirtyTwoBitPixelsUseTheScreenFormat) {
    // Red is byte 2, green byte 1 and blue byte 0, so the colour A0 B0 C0 is stored as C0 B0 A0,
    // and the alpha byte is written as zero.
    Use32(2, 1, 0, 3);
    Image image;
    ASSERT_TRUE(image.Create(1, 1, 32));
    image.SetPixel(0, 0, 0x00A0B0C0);
    EXPECT_EQ(image.data, (std::vector<uint8_t>{0xC0, 0xB0, 0xA0, 0x00}));
    EXPECT_EQ(image.GetPixel(0, 0), 0x00A0B0C0u);
}

TEST_F(ImageTest, TwentyFourBitPixelAccessIsRefusedAndLogged) {
    Image image;
    ASSERT_TRUE(image.Create(1, 1, 24));
    image.data = {1, 2, 3};
    EXPECT_EQ(image.GetPixel(0, 0), 0u);
    image.SetPixel(0, 0, 0x00FFFFFF);
    EXPECT_EQ(image.data, (std::vector<uint8_t>{1, 2, 3}));
    // SetPixel() logs the same text as GetPixel(), hence two entries for one call of each.
    EXPECT_EQ(CountOf(Log(), "Unsuported image depth. GetPixel() failed.\n"), 2u);
}

// A picture's bytes before and after mirroring; the first field names the case in the test output.
struct MirrorCase {
    const char* what;
    int width, height, bits;
    std::vector<uint8_t> before, after;
};

class MirrorTest : public ImageTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorTest, FlipsEachRowKeepingBytesInsideAPixel) {
    const MirrorCase& c = GetParam();
    auto image = Make(c.width, c.height, c.bits, c.before);
    image->Mirror();
    EXPECT_EQ(image->data, c.after);
}

// In the 24-bit case, pixels 1 2 3 and 4 5 6 change places but keep their own byte order. A flip
// byte by byte would give 6 5 4 3 2 1 and swap red with blue.
INSTANTIATE_TEST_SUITE_P(
    Image, MirrorTest,
    ::testing::Values(MirrorCase{"rgb_two_wide", 2, 2, 24, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                                 {4, 5, 6, 1, 2, 3, 10, 11, 12, 7, 8, 9}},
                      MirrorCase{"sixteen", 3, 1, 16, {1, 2, 3, 4, 5, 6}, {5, 6, 3, 4, 1, 2}},
                      MirrorCase{"eight", 3, 1, 8, {7, 8, 9}, {9, 8, 7}},
                      // 3 x 3 bits: rows 100 / 110 / 001 become 001 / 011 / 100
                      MirrorCase{"one_bit", 3, 3, 1, {0b10011000, 0b10000000}, {0b00101110, 0b00000000}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageTest, SubImageIsABandOfItsSource) {
    auto source = Make(2, 4, 8, {0, 1, 2, 3, 4, 5, 6, 7});
    source->GetPalette()[4 * 5 + 2] = 0xAB;
    SubImage band;
    // The band is two rows high and starts at source row 2; with 2 bytes a row, its data begins at
    // byte 4.
    ASSERT_TRUE(band.Init(source.get(), 2, 2, 0, 2));
    // The band points into the source's pixels and palette and has no copy, so the source must
    // outlive it.
    EXPECT_EQ(band.GetData(), source->GetData() + 4);
    EXPECT_EQ(band.GetPalette(), source->GetPalette());
    // Pixel (1, 0) of the band is source byte 5. Its palette entry has red changed to 0xAB, while
    // green and blue are still 5.
    EXPECT_EQ(band.GetPixel(1, 0), 0x00AB0505u);
    EXPECT_EQ(band.GetPixel(0, 2), 0u) << "rows past the band are outside";
    band.SetPixel(0, 1, 0x00030303);
    // Writes go through to the source: 4 bytes to the band, one row of 2 and column 0 make byte 6.
    EXPECT_EQ(source->data[6], 3);
}

TEST_F(ImageTest, SubImageReachingPastItsSourceIsRefused) {
    auto source = Make(2, 4, 8, {});
    SubImage band;
    // Three rows from row 2 would end at row 5 of a source that has four. After the refusal the
    // band has no data, and reading a pixel gives 0 instead of following a null pointer.
    EXPECT_FALSE(band.Init(source.get(), 2, 3, 0, 2));
    EXPECT_EQ(band.GetData(), nullptr);
    EXPECT_EQ(band.GetPixel(0, 0), 0u);
    EXPECT_NE(Log().find("SubImage does not fit its source image.\n"), std::string::npos);
}

}  // namespace
