/*
 * Writes small hand-made bitmaps into the test's data folder, loads them through BmpLoader and
 * checks the decoded bytes, the colours from GetPixel, or the refusal. A test fills a BmpFields,
 * MakeBmp turns it into file bytes, and LoadData stores them and starts the loader before reading.
 * Files hold the bottom row first while loaded data runs from the top row down, so expected values
 * appear in the opposite order to the stored rows. A refusal shows as a null image, a recorded
 * fatal code 1 and a log line.
 */
#include <memory>
#include <string>
#include <vector>

#include "resources/ImageFixtures.h"

using testfix::BmpFields;
using testfix::FatalCodes;
using testfix::Bytes;
using testfix::MakeBmp;

namespace {

// The text names 8 and 24 bits, yet 1-bit files load as well, as OneBitBitmapKeepsItsBits checks.
const char* const kRefused = "Bitmap has to be 8 Bit or 24 Bit uncompressed\n";

class BmpLoaderTest : public testfix::ImageTestBase {
protected:
    // The caller owns the image that Load returns; a refused file gives an empty pointer.
    std::unique_ptr<Image> LoadData(const std::string& name, const Bytes& bytes) {
        WriteData(name, bytes);
        StartLoader();
        return std::unique_ptr<Image>(BmpLoader::Instance().Load("data\\" + name));
    }
};

// Palette entry i of the test pictures: blue i, green 2i, red 3i.
std::vector<uint8_t> Table(int entries) {
    std::vector<uint8_t> table;
    // Values past 255 wrap in the cast: entry 200 is stored as blue 200, green 400 - 256 = 144,
    // red 600 - 512 = 88.
    for (int i = 0; i < entries; ++i)
        table.insert(table.end(), {static_cast<uint8_t>(i), static_cast<uint8_t>(2 * i), static_cast<uint8_t>(3 * i), 0});
    return table;
}

// Thirteen one-byte pixels take three fill bytes to reach a multiple of four, so a stored row is
// 16 bytes and a loaded one 13.
TEST_F(BmpLoaderTest, EightBitWidthThirteenDropsTheRowFill) {
    BmpFields bmp;
    bmp.width = 13;
    bmp.height = 2;
    bmp.bitCount = 8;
    bmp.table = Table(256);
    // Bottom row first: pixel x of the bottom row is 40 + x, of the top row 10 + x.
    for (int base : {40, 10}) {
        for (int x = 0; x < 13; ++x) bmp.rows.push_back(static_cast<uint8_t>(base + x));
        // 0xEE (238) lies outside both pixel ranges, so a fill byte that slipped into the image
        // would change the values checked below.
        bmp.rows.insert(bmp.rows.end(), {0xEE, 0xEE, 0xEE});
    }
    auto image = LoadData("p.bmp", MakeBmp(bmp));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 8);
    ASSERT_EQ(image->DataSize(), 26u);
    EXPECT_EQ(image->data[0], 10);
    EXPECT_EQ(image->data[12], 22);
    // Index 13 is the first pixel of the second row; 40 here shows both that the fill is gone and
    // that the rows were turned over.
    EXPECT_EQ(image->data[13], 40);
    EXPECT_EQ(image->data[25], 52);
    // GetPixel puts red in bits 16 to 23, green in 8 to 15 and blue lowest: index 22 gives 66, 44,
    // 22, or 0x00422C16.
    EXPECT_EQ(image->GetPixel(12, 0), (uint32_t(3 * 22) << 16) | (uint32_t(2 * 22) << 8) | 22u);
    EXPECT_EQ(image->GetPixel(12, 1), (uint32_t(3 * 52 & 255) << 16) | (uint32_t(2 * 52) << 8) | 52u);
    EXPECT_TRUE(FatalCodes().empty());
}

// With 16 table entries the pixel data starts at 54 + 64 = 118. Index 15 is the last defined
// colour and 16 the first undefined one; 255 checks the far end.
TEST_F(BmpLoaderTest, ColoursUsedSixteenLeavesTheRestMagenta) {
    BmpFields bmp;
    bmp.width = 4;
    bmp.height = 1;
    bmp.bitCount = 8;
    bmp.coloursUsed = 16;
    bmp.table = Table(16);
    bmp.rows = {15, 16, 0, 255};
    auto image = LoadData("p.bmp", MakeBmp(bmp));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), (45u << 16) | (30u << 8) | 15u);
    EXPECT_EQ(image->GetPixel(1, 0), 0x00FF00FFu);
    EXPECT_EQ(image->GetPixel(2, 0), 0u);
    EXPECT_EQ(image->GetPixel(3, 0), 0x00FF00FFu);
}

// A zero count in an 8-bit file stands for the full 256 entries. Index 200 lies deep in the table
// and reads as 0x005890C8 after the wrap.
TEST_F(BmpLoaderTest, ColoursUsedZeroReadsTheWholeTable) {
    BmpFields bmp;
    bmp.width = 1;
    bmp.height = 1;
    bmp.bitCount = 8;
    bmp.table = Table(256);
    bmp.rows = {200, 0, 0, 0};
    auto image = LoadData("p.bmp", MakeBmp(bmp));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetPixel(0, 0), (uint32_t(600 & 255) << 16) | (uint32_t(400 & 255) << 8) | 200u);
}

class Bmp24WidthTest : public BmpLoaderTest, public ::testing::WithParamInterface<int> {};

// A row of 3 * width bytes needs width % 4 fill bytes, since the sum is then a multiple of four:
// width 5 gives 15 + 1 = 16, width 7 gives 21 + 3 = 24.
TEST_P(Bmp24WidthTest, RowsSkipWidthModFourBytes) {
    const int width = GetParam();
    std::vector<uint8_t> pixels;
    // The widest case has 42 values, 1 to 42, so none can be mistaken for the 0xEE fill.
    for (int i = 0; i < width * 2 * 3; ++i) pixels.push_back(static_cast<uint8_t>(i + 1));
    Bytes file = testfix::MakeBmp24(width, 2, pixels);
    EXPECT_EQ(file.size(), 54u + 2u * (3u * width + width % 4));
    auto image = LoadData("p.bmp", file);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 24);
    EXPECT_EQ(image->data, pixels);
    EXPECT_EQ(image->GetPalette(), nullptr);
}

// The widths cover the four possible fills: 1, 2, 0 and 3 bytes.
INSTANTIATE_TEST_SUITE_P(Bmp, Bmp24WidthTest, ::testing::Values(5, 6, 4, 7));

TEST_F(BmpLoaderTest, OneBitBitmapKeepsItsBits) {
    // Ten pixels run into a second byte, with column 9 there, and the bottom row is the top row
    // inverted, so swapped rows or a wrong bit order would show.
    std::vector<int> bits = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1,   // top row
                             0, 1, 1, 1, 1, 1, 1, 1, 1, 0};  // bottom row
    auto image = LoadData("m.bmp", testfix::MakeBmp1(10, 2, bits));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(image->GetPixel(x, y), bits[y * 10 + x] ? 0u : 0x00FFFFFFu) << x << "," << y;
}

// The entry is stored as p.bmp and asked for as P.bmp, so the lookup has to ignore case.
TEST_F(BmpLoaderTest, LoadsFromTheContainer) {
    Bytes bmp = testfix::MakeBmp24(1, 1, {9, 8, 7});
    WriteContainer(testfix::MakeContainer({{"data\\p.bmp", bmp}}));
    StartLoader();
    std::unique_ptr<Image> image(BmpLoader::Instance().Load("data\\P.bmp"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->data, (std::vector<uint8_t>{9, 8, 7}));
}

// Load comes back with null here because the test's fatal handler records the code and returns.
TEST_F(BmpLoaderTest, MissingFileIsFatal) {
    StartLoader();
    EXPECT_EQ(BmpLoader::Instance().Load("data\\none.bmp"), nullptr);
    EXPECT_EQ(FatalCodes(), std::vector<int>{1});
    EXPECT_NE(Log().find("could not open data\\none.bmp!\n"), std::string::npos);
}

struct BadBmpCase {
    const char* what;
    BmpFields bmp;
    int cutBytes;  // bytes removed from the end of the file
};

// A valid 8-bit file with rows rounded up to four bytes; width 5 and height 3 give 8 * 3 = 24
// stored bytes.
BmpFields Good8(int width, int height) {
    BmpFields bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = 8;
    bmp.table = Table(256);
    bmp.rows.assign(static_cast<size_t>((width + 3) / 4 * 4 * height), 1);
    return bmp;
}

// Works on its own copy, so a case changes one aspect of a good file. The plain function pointer
// accepts only lambdas without captures.
BmpFields With(BmpFields bmp, void (*change)(BmpFields&)) {
    change(bmp);
    return bmp;
}

class BadBmpTest : public BmpLoaderTest, public ::testing::WithParamInterface<BadBmpCase> {};

TEST_P(BadBmpTest, TakesTheDesignedFailurePath) {
    const BadBmpCase& c = GetParam();
    Bytes file = MakeBmp(c.bmp);
    // Cutting after MakeBmp leaves the header's sizes as they were, so they promise more bytes
    // than the file holds.
    file.resize(file.size() - static_cast<size_t>(c.cutBytes));
    auto image = LoadData("bad.bmp", file);
    EXPECT_EQ(image, nullptr);
    EXPECT_EQ(FatalCodes(), std::vector<int>{1});
    EXPECT_EQ(CountOf(Log(), kRefused), 1u) << Log();
}

// Most cases damage one field of a 4 by 1 file of 54 + 1024 + 4 = 1082 bytes. In one_byte_short
// the lost byte is only fill of the last stored row, and that is still refused. In rows_missing
// the header claims three rows where two are stored, and header_cut leaves 30 bytes, less than a
// whole header. The huge sides and colour count would overflow 32-bit size sums.
INSTANTIATE_TEST_SUITE_P(
    Bmp, BadBmpTest,
    ::testing::Values(
        BadBmpCase{"compressed", With(Good8(4, 1), [](BmpFields& s) { s.compression = 1; }), 0},
        BadBmpCase{"four_bits", With(Good8(4, 1), [](BmpFields& s) { s.bitCount = 4; }), 0},
        BadBmpCase{"thirty_two_bits", With(Good8(4, 1), [](BmpFields& s) { s.bitCount = 32; }), 0},
        BadBmpCase{"width_zero", With(Good8(4, 1), [](BmpFields& s) { s.width = 0; }), 0},
        BadBmpCase{"width_negative", With(Good8(4, 1), [](BmpFields& s) { s.width = -4; }), 0},
        BadBmpCase{"width_too_large", With(Good8(4, 1), [](BmpFields& s) { s.width = 16385; }), 0},
        BadBmpCase{"height_zero", With(Good8(4, 1), [](BmpFields& s) { s.height = 0; }), 0},
        BadBmpCase{"top_down", With(Good8(4, 1), [](BmpFields& s) { s.height = -1; }), 0},
        BadBmpCase{"height_too_large", With(Good8(4, 1), [](BmpFields& s) { s.height = 16385; }), 0},
        BadBmpCase{"huge_both", With(Good8(4, 1), [](BmpFields& s) { s.width = s.height = 0x7FFFFFFF; }), 0},
        BadBmpCase{"table_over_256", With(Good8(4, 1), [](BmpFields& s) { s.coloursUsed = 257; }), 0},
        BadBmpCase{"table_huge", With(Good8(4, 1), [](BmpFields& s) { s.coloursUsed = 0xFFFFFFFF; }), 0},
        BadBmpCase{"one_byte_short", Good8(5, 3), 1},
        BadBmpCase{"rows_missing", With(Good8(4, 2), [](BmpFields& s) { s.height = 3; }), 0},
        BadBmpCase{"header_cut", Good8(4, 1), 54 + 1024 + 4 - 30}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(BmpLoaderTest, LargestAcceptedSideStillLoads) {
    BmpFields bmp;
    bmp.width = BmpLoader::kMaxSide;
    bmp.height = 1;
    bmp.bitCount = 24;
    // The row has no fill, which fits only a width that is a multiple of four.
    bmp.rows.assign(3u * BmpLoader::kMaxSide, 0x42);
    auto image = LoadData("wide.bmp", MakeBmp(bmp));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, BmpLoader::kMaxSide);
    EXPECT_TRUE(FatalCodes().empty());
}

using BmpLoaderDeathTest = BmpLoaderTest;

TEST_F(BmpLoaderDeathTest, RefusedBitmapEndsTheProcessWithCodeOne) {
    GTEST_FLAG_SET(death_test_style, "fast");
    // Puts the saved handler back, since the recording one would return and the process would not
    // end.
    BmpLoader::onFatal = oldFatal;
    BmpFields bmp = Good8(4, 1);
    bmp.bitCount = 16;
    WriteData("bad.bmp", MakeBmp(bmp));
    StartLoader();
    // The fast style forks at this point, so the child inherits the started loader and the written
    // file.
    EXPECT_EXIT(BmpLoader::Instance().Load("data\\bad.bmp"), ::testing::ExitedWithCode(1), "");
    EXPECT_NE(Log().find(kRefused), std::string::npos);
}

}  // namespace
