/*
 * Checks the picture helpers of ImageUtil: remapping the transparent colour, finding the box
 * around the visible pixels, copying rectangles, applying masks and run-length encoding. Small
 * cases give exact bytes. For the bounding box, masks and encoding, random pictures are also
 * compared with plain versions that go through GetPixel() and SetPixel(). Those plain versions
 * define the expected rule, so a change of behaviour has to be made in both places. The generators
 * have fixed seeds, so each run sees the same pictures.
 */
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
        // The words are copied in the machine's own byte order, the same way tests read them back
        // from the image buffer.
        std::vector<uint8_t> bytes(words.size() * 2);
        std::memcpy(bytes.data(), words.data(), bytes.size());
        return Make(width, height, 16, bytes);
    }
};

// The colour of a palette entry or pixel before and after the remap, in red, green, blue order,
// unlike the bytes in memory.
struct RemapCase {
    uint8_t red, green, blue;
    uint8_t wantRed, wantGreen, wantBlue;
};

class RemapTest : public ImageUtilTest, public ::testing::WithParamInterface<RemapCase> {};

TEST_P(RemapTest, OnPaletteAndOnPixels) {
    const RemapCase& c = GetParam();
    auto indexed = Make(1, 1, 8, {0});
    uint8_t* palette = indexed->GetPalette();
    // Entry 200 is not used by the only pixel, which has index 0. Its change shows that the
    // palette itself is remapped, whichever indices the picture uses.
    palette[4 * 200] = c.blue;
    palette[4 * 200 + 1] = c.green;
    palette[4 * 200 + 2] = c.red;
    ASSERT_TRUE(util().RemapTransparentColor(indexed.get()));
    EXPECT_EQ(palette[4 * 200 + 2], c.wantRed);
    EXPECT_EQ(palette[4 * 200 + 1], c.wantGreen);
    EXPECT_EQ(palette[4 * 200], c.wantBlue);

    // The second pixel is a grey of 100, which no rule touches; it must come through unchanged
    // beside the remapped one.
    auto truecolour = Make(2, 1, 24, {c.blue, c.green, c.red, 100, 100, 100});
    ASSERT_TRUE(util().RemapTransparentColor(truecolour.get()));
    EXPECT_EQ(truecolour->data, (std::vector<uint8_t>{c.wantBlue, c.wantGreen, c.wantRed, 100, 100, 100}));
}

// Red and blue of at least 240 with green below 8 become black, and colours with all three
// channels below 8 become 8, 8, 8. The other cases sit one step past a limit: 240, 8, 240 and 239,
// 0, 255 and 8, 0, 0 stay as they are.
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
    // With nothing visible, the box is the single centre pixel: 10 / 2 = 5 and 7 / 2 = 3.
    EXPECT_EQ(util().GetBoundingBox(black.get()), (IRect{5, 3, 5, 3}));

    std::vector<uint16_t> words(70, 0);
    words[4 * 10 + 2] = 0x0020;  // only the lowest green bit: still reads black on 5-6-5
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{5, 3, 5, 3}));
    words[1 * 10 + 3] = 0x0001;
    // Right and bottom are inclusive, so a single pixel has equal edges. The word 0x0020 in row 4
    // is still there and still does not widen the box.
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{3, 1, 3, 1}));
    words[6 * 10 + 9] = 0xF800;
    words[2 * 10 + 0] = 0x0040;
    // Each new pixel moves other edges: (9, 6) sets right and bottom, (0, 2) sets left, and the
    // top stays at row 1. 0x0040 is the lowest green bit that counts.
    EXPECT_EQ(util().GetBoundingBox(Words(10, 7, words).get()), (IRect{0, 1, 9, 6}));
}

// A small random generator with its own state. It returns 15 bits from the upper half of the
// state, so values run from 0 to 32767.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : state(seed) {}
    uint32_t operator()() {
        state = state * 1103515245u + 12345u;
        return (state >> 16) & 0x7FFF;
    }

private:
    uint32_t state;
};

// The box a pixel-by-pixel look through GetPixel finds.
IRect PlainBoundingBox(const Image& image) {
    // Starts inside out, so the first visible pixel sets all four edges through min and max. If
    // none is found, right is still less than left, which marks the empty picture.
    IRect box{image.width, image.height, 0, 0};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((image.GetPixel(x, y) & 0x00FFFFFFu) != 0) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
    if (box.right < box.left) box = IRect{image.width / 2, image.height / 2, image.width / 2, image.height / 2};
    return box;
}

// The row scan of plain images must find exactly the box of the pixel-by-pixel
// look, on sparse random ink of each depth (and palettes with black entries).
TEST_F(ImageUtilTest, BoundingBoxOfEveryDepthMatchesAPixelByPixelLook) {
    Lcg next(12345);
    for (int depth : {1, 8, 16, 24, 32}) {
        for (int round = 0; round < 60; ++round) {
            const int width = 1 + static_cast<int>(next() % 37);
            const int height = 1 + static_cast<int>(next() % 23);
            // GetPixel() gives 0 at 24 bits, so for that depth the plain look, and with it the
            // expected result, is the centre box whatever the bytes hold.
            auto image = Make(width, height, depth, {});
            std::vector<uint8_t>& bytes = image->data;
            // 1-bit: set bits are black, so start all black and clear a few.
            if (depth == 1) std::fill(bytes.begin(), bytes.end(), uint8_t{0xFF});
            // Zero to three bytes are changed, so empty pictures turn up in the rounds as well.
            const int inked = static_cast<int>(next() % 4);
            for (int i = 0; i < inked; ++i) {
                // One spot may be picked twice. Deeper pictures get a value from 1 to 255, while
                // 1-bit ones have a single bit cleared to white.
                const size_t at = next() % bytes.size();
                bytes[at] = depth == 1 ? static_cast<uint8_t>(bytes[at] & ~(1u << next() % 8))
                                       : static_cast<uint8_t>(1 + next() % 255);
            }
            // Odd rounds give the palette random bytes, about a third of them zero. Index 0 may
            // then be visible and another index black, so testing the index against zero would
            // give a wrong box.
            if (depth == 8 && round % 2 == 1)
                for (int i = 0; i < 1024; ++i) image->palette[i] = next() % 3 == 0 ? 0 : static_cast<uint8_t>(next());
            EXPECT_EQ(util().GetBoundingBox(image.get()), PlainBoundingBox(*image))
                << depth << " bits, " << width << " x " << height;
        }
    }
}

TEST_F(ImageUtilTest, CopyRectCopiesRowsIntoPlace) {
    std::vector<uint16_t> source(12);
    for (int i = 0; i < 12; ++i) source[i] = static_cast<uint16_t>(100 + i);
    auto from = Words(4, 3, source);
    auto to = Words(3, 3, std::vector<uint16_t>(9, 7));
    // The rectangle includes both corners, so {1, 1, 2, 2} is two by two pixels: 105 and 106 from
    // row 1, 109 and 110 from row 2. They go to column 1, row 0.
    ASSERT_TRUE(util().CopyRect(from.get(), to.get(), IRect{1, 1, 2, 2}, 1, 0));
    // GetData() counts bytes, so this is the low byte of the first word, which the copy must leave
    // alone.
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
    // The black source bit moves from column 0 to column 1, so 0x80 becomes 0x40; the white pixel
    // leaves its bit clear.
    EXPECT_EQ(to.data[0], 0x40);
    // A 16-bit source is not converted to fit a 1-bit destination; unequal depths are refused.
    EXPECT_FALSE(util().CopyRect(from.get(), &to, IRect{0, 0, 1, 0}, 0, 0));
}

// A copy from a 4 x 4 source into a 3 x 3 destination that must fail, with the log line that tells
// why.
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
    // Kept to prove that the checks come before the first write, so a refused copy is not left
    // half done.
    std::vector<uint8_t> before = to->data;
    EXPECT_FALSE(util().CopyRect(from.get(), to.get(), c.rect, c.destX, c.destY));
    EXPECT_EQ(to->data, before);
    EXPECT_EQ(CountOf(Log(), c.log), 1u) << Log();
}

// The rectangles all lie inside the source, so the destination is what refuses them. For example,
// two columns placed at x = 2 would need columns 2 and 3, and the last one is 2.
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
    // 0xA0 is 101 in its top three bits, so the first and third pixels turn black and the middle
    // one keeps its value.
    ASSERT_TRUE(util().ApplyMask(image.get(), &mask));
    std::vector<uint16_t> got(3);
    std::memcpy(got.data(), image->data.data(), 6);
    EXPECT_EQ(got, (std::vector<uint16_t>{0, 0xFFFF, 0}));
}

TEST_F(ImageUtilTest, ApplyMaskOfAnotherSizeIsRefused) {
    auto image = Words(3, 1, {1, 2, 3});
    Image mask;
    ASSERT_TRUE(mask.Create(3, 2, 1));
    // Both have the same width but the mask has an extra row; sizes must be equal, and a larger
    // mask is refused too.
    EXPECT_FALSE(util().ApplyMask(image.get(), &mask));
    EXPECT_EQ(image->data, (std::vector<uint8_t>{1, 0, 2, 0, 3, 0}));
    EXPECT_NE(Log().find("Mask size must fit image size.\n"), std::string::npos);
}

// The mask's set bits against SetPixel(black) pixel by pixel, on the depths
// the loader masks (8-bit alpha maps whose black is not at index 0, 16-bit).
TEST_F(ImageUtilTest, ApplyMaskMatchesSettingBlackPixelByPixel) {
    Lcg next(5);
    for (int depth : {8, 16, 32}) {
        // 13 x 5 gives 65 mask bits in 9 bytes. As 13 is no multiple of 8, later rows start in the
        // middle of a mask byte.
        const int width = 13, height = 5;
        std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * depth / 8);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(next());
        auto fast = Make(width, height, depth, bytes);
        // Both copies start from the same bytes, so any difference at the end comes from the
        // masking.
        auto plain = Make(width, height, depth, bytes);
        if (depth == 8) {
            for (auto* image : {fast.get(), plain.get()}) image->GetPalette()[0] = 1;  // black is index 1
        }
        Image mask;
        ASSERT_TRUE(mask.Create(width, height, 1));
        for (uint8_t& b : mask.data) b = static_cast<uint8_t>(next());
        ASSERT_TRUE(util().ApplyMask(fast.get(), &mask));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (mask.GetPixel(x, y) == 0) plain->SetPixel(x, y, 0);
        EXPECT_EQ(fast->data, plain->data) << depth << " bits";
    }
}

TEST_F(ImageUtilTest, FindRunNeedsFourEqualPixels) {
    // The three 2s are passed over as too short, and the result is the index of the first 3.
    EXPECT_EQ(util().FindRun(Words(8, 1, {1, 2, 2, 2, 3, 3, 3, 3}).get(), 0), 4);
    EXPECT_EQ(util().FindRun(Words(4, 2, {1, 2, 3, 3, 3, 3, 4, 5}).get(), 0), 2) << "runs cross rows";
    // Starting inside the run leaves three 3s, which is too few. The result is then the pixel
    // count, 8, meaning no run was found.
    EXPECT_EQ(util().FindRun(Words(4, 2, {1, 2, 3, 3, 3, 3, 4, 5}).get(), 3), 8);
    EXPECT_EQ(util().FindRun(Words(5, 1, {1, 1, 1, 2, 2}).get(), 0), 5);
}

// Pixels of a one-row picture and the packets they should become. A negative header is followed by
// that many single pixels, a positive one by one pixel to be repeated.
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
        // A header is one signed byte: -3 is stored as 0xFD. The words after it are written low
        // byte first.
        want.push_back(static_cast<uint8_t>(static_cast<int8_t>(header)));
        for (uint16_t w : words) want.insert(want.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
    }
    EXPECT_EQ(image->data, want);
    // Encoding replaces only the data: width and depth still describe the decoded picture, so the
    // buffer size no longer follows from them.
    EXPECT_EQ(image->width, static_cast<int>(c.pixels.size()));
    EXPECT_EQ(image->bitsPerPixel, 16);

    std::vector<uint8_t> encoded = image->data;
    // Encoding again would take packets for pixels, so the rleEncoded flag has to stop it.
    // SetPixel() must stop as well, because a pixel's offset has no meaning among packets.
    util().EncodeRLE(image.get());
    EXPECT_EQ(image->data, encoded) << "an encoded image is left alone";
    image->SetPixel(0, 0, 0x00FFFFFF);
    EXPECT_EQ(image->data, encoded);
}

// Headers reach at most 127 either way. So 200 equal pixels split into 127 + 73, and 130 different
// ones into literals of 127 and 3. Three equal pixels stay inside a literal; four start a packet
// of their own.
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

// FindRun and EncodeRLE as written plainly with GetPixel, on few colours so
// that runs of every length occur, on 16-bit pixels that differ only in the
// low green bit GetPixel does not read (equal colours, unequal bytes) and on
// 32-bit pixels that differ only in the byte no channel uses.
int PlainFindRun(const Image& image, int start) {
    const int total = image.width * image.height;
    uint32_t reference = image.GetPixel(start % image.width, start / image.width);
    int count = 0;
    // Starts at the reference pixel itself, so that pixel counts as the first of the four. The row
    // is worked out from the running index, which lets runs cross row ends.
    for (int index = start; index < total; ++index) {
        uint32_t colour = image.GetPixel(index % image.width, index / image.width);
        if (colour == reference) {
            // The fourth match is three past the start of the run: for 1 2 2 2 3 3 3 3 it comes at
            // index 7 and gives 4.
            if (++count == 4) return index - 3;
        } else {
            reference = colour;
            count = 1;
        }
    }
    return total;
}

std::vector<uint8_t> PlainEncode(const Image& image) {
    const int total = image.width * image.height;
    const size_t p = static_cast<size_t>(image.bitsPerPixel / 8);
    const uint8_t* pixels = image.data.data();
    std::vector<uint8_t> out;
    int position = 0;
    while (position < total) {
        const int run = PlainFindRun(image, position);
        // Everything before the run goes out as literal packets of at most 127 pixels. If the run
        // starts right here, the loop does nothing.
        while (position < run) {
            const int n = std::min(run - position, 127);
            out.push_back(static_cast<uint8_t>(-n));
            out.insert(out.end(), pixels + position * p, pixels + (position + n) * p);
            position += n;
        }
        // No run was found, so the literals above have already covered the rest of the picture.
        if (run == total) break;
        // A run is found by colour but measured by bytes, so it may come out shorter than four. On
        // 32-bit pixels 0x00102030 followed by 0xFF102030, the length stays 1, and the next search
        // starts at the second pixel. The bounds are tested before the compare, so nothing past
        // the last pixel is read.
        int length = 1;
        while (length < 127 && run + length < total && std::memcmp(pixels + (run + length) * p, pixels + run * p, p) == 0)
            ++length;
        out.push_back(static_cast<uint8_t>(length));
        out.insert(out.end(), pixels + run * p, pixels + run * p + p);
        position = run + length;
    }
    return out;
}

TEST_F(ImageUtilTest, RunsAndPacketsMatchThePlainRule) {
    Use32(2, 1, 0, 3);
    const uint32_t words32[] = {0x00102030, 0xFF102030, 0x00405060, 0};
    Lcg next(77);
    for (int depth : {16, 32}) {
        // Use565() changes depth, shifts and masks but leaves the channel indices that Use32()
        // set.
        if (depth == 16) Use565();
        const uint16_t words16[] = {0x1234, 0x1234 | 0x0020, 0x4321, 0};
        for (int round = 0; round < 50; ++round) {
            const int width = 1 + static_cast<int>(next() % 40);
            const int height = 1 + static_cast<int>(next() % 9);
            auto image = Make(width, height, depth, {});
            // A new colour is picked with a chance of one in runLength. At 1 every pixel draws
            // again; near 300 whole pictures may be one colour, and with up to 360 pixels that
            // also exercises the split at 127.
            const int runLength = 1 + static_cast<int>(next() % 300);
            for (int i = 0, pick = 0; i < width * height; ++i) {
                if (next() % runLength == 0) pick = static_cast<int>(next() % 4);
                if (depth == 16)
                    std::memcpy(&image->data[2 * i], &words16[pick], 2);
                else
                    std::memcpy(&image->data[4 * i], &words32[pick], 4);
            }
            const int start = static_cast<int>(next()) % (width * height);
            EXPECT_EQ(util().FindRun(image.get(), start), PlainFindRun(*image, start));
            // Worked out before EncodeRLE(), which overwrites the pixels this needs.
            const std::vector<uint8_t> want = PlainEncode(*image);
            util().EncodeRLE(image.get());
            EXPECT_EQ(image->data, want) << depth << " bits, " << width << " x " << height;
            EXPECT_EQ(image->data.capacity(), image->data.size()) << "the packets are kept without spare room";
        }
    }
}

TEST_F(ImageUtilTest, RleRunsAreTakenAcrossRowEnds) {
    auto image = Words(3, 2, {1, 6, 6, 6, 6, 2});
    util().EncodeRLE(image.get());
    // Pixels 1 to 4 run from the first row into the second and form one packet of 4. The single
    // pixels on either side become literals with header -1, stored as 0xFF.
    EXPECT_EQ(image->data, (std::vector<uint8_t>{0xFF, 1, 0, 4, 6, 0, 0xFF, 2, 0}));
}

}  // namespace
