#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resources/ImageFixtures.h"
#include "resources/ImageUtil.h"

namespace {

class ImageUtilTest : public testfix::ImageTestBase {
protected:
    ImageUtil& util() { return ImageUtil::Instance(); }

    // A 16-bit image whose pixel words are given in row order.
    static std::unique_ptr<Image> Words(int width, int height, const std::vector<uint16_t>& words) {
        std::vector<uint8_t> bytes(words.size() * 2);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        return Make(width, height, 16, bytes);
    }
};

struct RemapCase {
    uint8_t red, green, blue;
    uint8_t wantRed, wantGreen, wantBlue;
};

class RemapTest : public ImageUtilTest, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(RemapTest, OnPaletteAndOnPixels) {
    const RemapCase& c = GetParam();
    auto indexed = Make(1, 1, 8, {0});
    uint8_t* palette = indexed->GetPalette();
    palette[4 * 200] = c.blue;
    palette[4 * 200 + 1] = c.green;
    palette[4 * 200 + 2] = c.red;
    ASSERT_TRUE(util().RemapTransparentColor(indexed.get()));
    EXPECT_EQ(palette[4 * 200 + 2], c.wantRed);
    EXPECT_EQ(palette[4 * 200 + 1], c.wantGreen);
    EXPECT_EQ(palette[4 * 200], c.wantBlue);

    auto truecolour = Make(2, 1, 24, {c.blue, c.green, c.red, 100, 100, 100});
    ASSERT_TRUE(util().RemapTransparentColor(truecolour.get()));
    EXPECT_EQ(truecolour->data, (std::vector<uint8_t>{c.wantBlue, c.wantGreen, c.wantRed, 100, 100, 100}));
}

INSTANTIATE_TEST_SUITE_P(Remap, RemapTest,
                         ::testing::Values(RemapCase{250, 3, 245, 0, 0, 0}, RemapCase{255, 0, 255, 0, 0, 0},
                                           RemapCase{5, 5, 5, 8, 8, 8}, RemapCase{0, 0, 0, 8, 8, 8},
                                           RemapCase{7, 7, 7, 8, 8, 8}, RemapCase{240, 8, 240, 240, 8, 240},
                                           RemapCase{239, 0, 255, 239, 0, 255}, RemapCase{8, 0, 0, 8, 0, 0},
                                           RemapCase{240, 7, 240, 0, 0, 0}));

TEST_F(ImageUtilTest, RemapRefusesOtherDepths) {
    auto image = Make(1, 1, 16, {0xFF, 0xFF});
    EXPECT_FALSE(util().RemapTransparentColor(image.get()));
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"ERROR: ImageUtil::RemapTransparentColor: unsupported depth"});
}

TEST_F(ImageUtilTest, BoundingBox) {
    auto black = Words(10, 7, std::vector<uint16_t>(70, 0));
    EXPECT_EQ(util().GetBoundingBox(black.get()), (IRect{5, 3, 5, 3}));

    std::vector<uint16_t> words(70, 0);
    words[4 * 10 + 2] = 0x0020;  // only the lowest green bit: still reads black on 5-6-5
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{5, 3, 5, 3}));
    words[1 * 10 + 3] = 0x0001;
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{3, 1, 3, 1}));
    words[6 * 10 + 9] = 0xF800;
    words[2 * 10 + 0] = 0x0040;
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{0, 1, 9, 6}));
}

// The row scan of plain images must find exactly the box a pixel-by-pixel
// look through GetPixel finds, on sparse random ink of each depth.
TEST_F(ImageUtilTest, BoundingBoxOfEveryDepthMatchesAPixelByPixelLook) {
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    };
    for (int depth : {8, 16, 24, 32}) {
        for (int round = 0; round < 40; ++round) {
            const int width = 1 + static_cast<int>(next() % 37);
            const int height = 1 + static_cast<int>(next() % 23);
            std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * depth / 8, 0);
            const int inked = static_cast<int>(next() % 4);
            for (int i = 0; i < inked; ++i) bytes[next() % bytes.size()] = static_cast<uint8_t>(1 + next() % 255);
            auto image = Make(width, height, depth, bytes);
            IRect want{width, height, 0, 0};
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    if ((image->GetPixel(x, y) & 0x00FFFFFFu) != 0) {
                        want.left = std::min(want.left, x);
                        want.top = std::min(want.top, y);
                        want.right = std::max(want.right, x);
                        want.bottom = std::max(want.bottom, y);
                    }
            if (want.right < want.left) want = IRect{width / 2, height / 2, width / 2, height / 2};
            EXPECT_EQ(util().GetBoundingBox(image.get()), want) << depth << " bits, " << width << " x " << height;
        }
    }
}

TEST_F(ImageUtilTest, CopyRectCopiesRowsIntoPlace) {
    std::vector<uint16_t> source(12);
    for (int i = 0; i < 12; ++i) source[i] = static_cast<uint16_t>(100 + i);
    auto from = Words(4, 3, source);
    auto to = Words(3, 3, std::vector<uint16_t>(9, 7));
    ASSERT_TRUE(util().CopyRect(from.get(), to.get(), IRect{1, 1, 2, 2}, 1, 0));
    EXPECT_EQ(to->GetData()[0], 7);
    std::vector<uint16_t> got(9);
    std::memcpy(got.data(), to->data.data(), 18);
    EXPECT_EQ(got, (std::vector<uint16_t>{7, 105, 106, 7, 109, 110, 7, 7, 7}));
}

TEST_F(ImageUtilTest, CopyRectIntoOneBitSetsBitsForBlack) {
    auto from = Words(2, 1, {0, 0xFFFF});
    Image to;
    ASSERT_TRUE(to.Create(3, 1, 1));
    auto fromBits = std::make_unique<Image>();
    fromBits->Create(2, 1, 1);
    fromBits->data = {0x80};  // black, white
    ASSERT_TRUE(util().CopyRect(fromBits.get(), &to, IRect{0, 0, 1, 0}, 1, 0));
    EXPECT_EQ(to.data[0], 0x40);
    EXPECT_FALSE(util().CopyRect(from.get(), &to, IRect{0, 0, 1, 0}, 0, 0));
}

struct CopyRefusedCase {
    const char* what;
    int destBits;
    IRect rect;
    int destX, destY;
    const char* log;
};

class CopyRefusedTest : public ImageUtilTest, public ::testing::WithParamInterface<CopyRefusedCase> {};

TEST_P(CopyRefusedTest, LogsAndLeavesTheDestination) {
    const CopyRefusedCase& c = GetParam();
    auto from = Words(4, 4, std::vector<uint16_t>(16, 0x1234));
    auto to = Make(3, 3, c.destBits, {});
    std::vector<uint8_t> before = to->data;
    EXPECT_FALSE(util().CopyRect(from.get(), to.get(), c.rect, c.destX, c.destY));
    EXPECT_EQ(to->data, before);
    EXPECT_EQ(CountOf(Log(), c.log), 1u) << Log();
}

INSTANTIATE_TEST_SUITE_P(
    CopyRect, CopyRefusedTest,
    ::testing::Values(
        CopyRefusedCase{"depths", 24, {0, 0, 1, 1}, 0, 0, "Image depths are different. Cant copy.\n"},
        CopyRefusedCase{"too_wide", 16, {0, 0, 3, 0}, 0, 0, "Src image rect dimensions do not fit to destination.\n"},
        CopyRefusedCase{"too_far_right", 16, {0, 0, 1, 1}, 2, 0, "Src image rect dimensions do not fit to destination.\n"},
        CopyRefusedCase{"too_far_down", 16, {0, 0, 1, 1}, 0, 2, "Src image rect dimensions do not fit to destination.\n"},
        CopyRefusedCase{"negative_dest", 16, {0, 0, 1, 1}, -1, 0, "Src image rect dimensions do not fit to destination.\n"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageUtilTest, ApplyMaskBlacksOutSetBits) {
    auto image = Words(3, 1, {0xFFFF, 0xFFFF, 0xFFFF});
    Image mask;
    ASSERT_TRUE(mask.Create(3, 1, 1));
    mask.data = {0xA0};  // pixels 0 and 2 set
    ASSERT_TRUE(util().ApplyMask(image.get(), &mask));
    std::vector<uint16_t> got(3);
    std::memcpy(got.data(), image->data.data(), 6);
    EXPECT_EQ(got, (std::vector<uint16_t>{0, 0xFFFF, 0}));
}

TEST_F(ImageUtilTest, ApplyMaskOfAnotherSizeIsRefused) {
    auto image = Words(3, 1, {1, 2, 3});
    Image mask;
    ASSERT_TRUE(mask.Create(3, 2, 1));
    EXPECT_FALSE(util().ApplyMask(image.get(), &mask));
    EXPECT_EQ(image->data, (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
    EXPECT_NE(Log().find("Mask size must fit image size.\n"), std::string::npos);
}

TEST_F(ImageUtilTest, FindRunNeedsFourEqualPixels) {
    EXPECT_EQ(util().FindRun(Words(8, 1, {1, 2, 2, 2, 3, 3, 3, 3}).get(), 0), 4);
    EXPECT_EQ(util().FindRun(Words(4, 2, {1, 2, 3, 3, 3, 3, 4, 5}).get(), 0), 2) << "runs cross rows";
    EXPECT_EQ(util().FindRun(Words(4, 2, {1, 2, 3, 3, 3, 3, 4, 5}).get(), 3), 8);
    EXPECT_EQ(util().FindRun(Words(5, 1, {1, 1, 1, 2, 2}).get(), 0), 5);
}

struct RleCase {
    const char* what;
    std::vector<uint16_t> pixels;
    // Expected packets: header, then the payload words.
    std::vector<std::pair<int, std::vector<uint16_t>>> packets;
};

std::vector<uint16_t> Range(uint16_t from, int count) {
    std::vector<uint16_t> out;
    for (int i = 0; i < count; ++i) out.push_back(static_cast<uint16_t>(from + i));
    return out;
}

std::vector<uint16_t> Join(std::vector<uint16_t> a, const std::vector<uint16_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class RleTest : public ImageUtilTest, public ::testing::WithParamInterface<RleCase> {};

TEST_P(RleTest, EncodesPackets) {
    const RleCase& c = GetParam();
    auto image = Words(static_cast<int>(c.pixels.size()), 1, c.pixels);
    util().EncodeRLE(image.get());
    ASSERT_TRUE(image->rleEncoded);
    std::vector<uint8_t> want;
    for (const auto& [header, words] : c.packets) {
        want.push_back(static_cast<uint8_t>(static_cast<int8_t>(header)));
        for (uint16_t w : words) want.insert(want.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
    }
    EXPECT_EQ(image->data, want);
    EXPECT_EQ(image->width, static_cast<int>(c.pixels.size()));
    EXPECT_EQ(image->bitsPerPixel, 16);

    std::vector<uint8_t> encoded = image->data;
    util().EncodeRLE(image.get());
    EXPECT_EQ(image->data, encoded) << "an encoded image is left alone";
    image->SetPixel(0, 0, 0x00FFFFFF);
    EXPECT_EQ(image->data, encoded);
}

INSTANTIATE_TEST_SUITE_P(
    Rle, RleTest,
    ::testing::Values(
        RleCase{"three_then_200", Join({1, 2, 3}, std::vector<uint16_t>(200, 9)), {{-3, {1, 2, 3}}, {127, {9}}, {73, {9}}}},
        RleCase{"run_of_three_stays_literal", {1, 5, 5, 5, 2}, {{-5, {1, 5, 5, 5, 2}}}},
        RleCase{"run_of_four", {1, 5, 5, 5, 5, 2}, {{-1, {1}}, {4, {5}}, {-1, {2}}}},
        RleCase{"long_literal_splits", Range(1000, 130), {{-127, Range(1000, 127)}, {-3, Range(1127, 3)}}},
        RleCase{"all_equal", std::vector<uint16_t>(4, 0), {{4, {0}}}},
        RleCase{"run_at_the_end", {7, 8, 8, 8, 8, 8}, {{-1, {7}}, {5, {8}}}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageUtilTest, RleRunsAreTakenAcrossRowEnds) {
    auto image = Words(3, 2, {1, 6, 6, 6, 6, 2});
    util().EncodeRLE(image.get());
    EXPECT_EQ(image->data, (std::vector<uint8_t>{0xFF, 1, 0, 4, 6, 0, 0xFF, 2, 0}));
}

}  // namespace
