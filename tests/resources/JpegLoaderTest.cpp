/*
 * Feeds JpegLoader real JPEG bytes built in memory, stored as a loose file or as a container
 * entry, and checks the decoded pixels or, on failure, the null result and the debug log. A test
 * that needs files writes them before StartLoader(), because the loader settles at construction
 * whether the container is used. Pixel checks go through ExpectNear, since JPEG coding does not
 * keep colours exactly.
 */
#include <memory>
#include <string>
#include <vector>

#include "resources/ImageFixtures.h"
#include "resources/JpegLoader.h"

using testfix::Bytes;

namespace {

// Red left half, blue right half: the channel order shows at once.
Bytes RedBlue() { return testfix::MakeJpeg(16, 8, testfix::Stripes(16, 8, {{230, 20, 10}, {10, 30, 220}})); }

class JpegLoaderTest : public testfix::ImageTestBase {
protected:
    // Takes ownership of the raw pointer the loader returns, so the image is freed even when an
    // ASSERT ends the test early.
    std::unique_ptr<Image> Load(const std::string& path) {
        return std::unique_ptr<Image>(JpegLoader::Instance().Load(path));
    }
};

void ExpectNear(const Image& image, int x, int y, int blue, int green, int red) {
    // Pixels are three bytes, blue first, in rows without padding: in a picture 16 wide, (13, 7)
    // starts at (7 * 16 + 13) * 3 = 375.
    const uint8_t* pixel = image.data.data() + (static_cast<size_t>(y) * image.width + x) * 3;
    EXPECT_NEAR(pixel[0], blue, 6) << x << "," << y;
    EXPECT_NEAR(pixel[1], green, 6) << x << "," << y;
    EXPECT_NEAR(pixel[2], red, 6) << x << "," << y;
}

TEST_F(JpegLoaderTest, DecodesToBlueGreenRed) {
    WriteData("pic.jpg", RedBlue());
    StartLoader();
    auto image = Load("data\\pic.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->bitsPerPixel, 24);
    // Checks the first and the last row. Columns 2 and 13 lie well inside the two halves, away
    // from the edge at x = 8 where lossy coding may blend the colours.
    for (int y : {0, 7}) {
        ExpectNear(*image, 2, y, 10, 20, 230);
        ExpectNear(*image, 13, y, 220, 30, 10);
    }
}

TEST_F(JpegLoaderTest, DecodesAContainerEntry) {
    // The three bytes of "xyz" come first, so the picture starts at offset 32003 and not where the
    // payload begins; ignoring the entry's offset would decode the wrong bytes.
    WriteContainer(testfix::MakeContainer({{"data\\first.txt", testfix::ToBytes("xyz")}, {"data\\pic.jpg", RedBlue()}}));
    StartLoader();
    auto image = Load("data\\pic.jpg");
    ASSERT_NE(image, nullptr);
    ExpectNear(*image, 2, 3, 10, 20, 230);
}

Bytes GreyJpeg(int width, int height, uint8_t level) {
    return testfix::MakeJpeg(width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height, level), 100, 1);
}

TEST_F(JpegLoaderTest, GreyFileComesOutAsColour) {
    WriteData("grey.jpg", GreyJpeg(5, 3, 77));
    StartLoader();
    auto image = Load("data\\grey.jpg");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->bitsPerPixel, 24);
    // The last pixel: it starts at (2 * 5 + 4) * 3 = 42 of 45 bytes, so the grey samples must have
    // been widened to three channels over the whole picture.
    ExpectNear(*image, 4, 2, 77, 77, 77);
}

TEST_F(JpegLoaderTest, MissingFileIsReported) {
    StartLoader();
    EXPECT_EQ(Load("data\\none.jpg"), nullptr);
    EXPECT_NE(Log().find("can't open data\\none.jpg\n"), std::string::npos);
}

struct BrokenJpegCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    // A plain function pointer: the lambdas below capture nothing and convert to it, and the bytes
    // are built only when the test runs.
    Bytes (*make)();
};

class BrokenJpegTest : public JpegLoaderTest, public ::testing::WithParamInterface<BrokenJpegCase> {};

TEST_P(BrokenJpegTest, LogsTheDecodingError) {
    WriteData("bad.jpg", GetParam().make());
    StartLoader();
    EXPECT_EQ(Load("data\\bad.jpg"), nullptr);
    // Exactly one message for each broken file, whatever stage the decoding fails at.
    EXPECT_EQ(CountOf(Log(), "error while decoding\n"), 1u) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, BrokenJpegTest,
    ::testing::Values(BrokenJpegCase{"garbage", [] { return testfix::ToBytes("this is no picture at all"); }},
                      BrokenJpegCase{"empty", [] { return Bytes{}; }},
                      BrokenJpegCase{"header_only",
                                     [] {
                                         Bytes b = RedBlue();
                                         // A JPEG's quantization table alone takes more than 60
                                         // bytes, so 40 bytes end before any pixel data.
                                         b.resize(40);
                                         return b;
                                     }},
                      BrokenJpegCase{"cut_in_the_pixels",
                                     [] {
                                         Bytes b = RedBlue();
                                         // Cuts off the end marker and the data just before it;
                                         // the picture must be refused, not returned half decoded.
                                         b.resize(b.size() - 40);
                                         return b;
                                     }},
                      BrokenJpegCase{"damaged_body",
                                     [] {
                                         Bytes b = RedBlue();
                                         // Overwrites the second half but spares the last two
                                         // bytes, so the end marker stays and only the body is
                                         // damaged.
                                         for (size_t i = b.size() / 2; i < b.size() - 2; ++i) b[i] = 0xFF;
                                         return b;
                                     }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
