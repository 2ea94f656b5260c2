// Alpha blending and shadows: the worked examples of the 5-6-5 arithmetic,
// and every fast path against a plain per-pixel loop on random sprites,
// positions and alpha maps.
#include <random>

#include "graphics/AlphaSprite.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/PixelLoops.h"
#include "graphics/ScreenShade.h"
#include "graphics/ShadowSprite.h"
#include "support/KernelSets.h"

using gfx::GraphicsTest;
using gfx::Rgb565;

namespace {

// The rule, written as plainly as possible.
uint32_t ReferenceBlend(uint32_t s, uint32_t d, int a, const ChannelFormat& f) {
    // The two ends are copied whole and not computed. With a = 255 the formula would turn 31 over
    // 0 into 30, and both ends would lose the bits that lie in no channel mask, such as green's
    // lowest.
    if (a == 0) return d;
    if (a == 255) return s;
    // Blends one channel, moved down to bit 0 and then back. floor() rounds negative differences
    // down: 0 over 10 with a = 1 gives -10 / 256, rounded to -1, so 9, where an integer division
    // would leave 10. The result stays between the two inputs, so it cannot spill into the next
    // channel.
    auto channel = [&](uint32_t mask, int shift) {
        int sc = static_cast<int>(((s & mask) >> shift) & 255);
        int dc = static_cast<int>(((d & mask) >> shift) & 255);
        int r = static_cast<int>(std::floor((sc - dc) * a / 256.0)) + dc;
        return static_cast<uint32_t>(r) << shift;
    };
    return channel(f.maskR, f.shiftR) | channel(f.maskG, f.shiftG) | channel(f.maskB, f.shiftB);
}

// Sends a single pixel through the row loop. The opacity is read as the first byte of the int,
// which is its low byte on a little-endian machine, so a has to be 0 to 255.
uint16_t Blend565(uint16_t s, uint16_t d, int a) {
    uint16_t out = d;
    pixel::BlendRow16(&out, &s, reinterpret_cast<const uint8_t*>(&a), 1, ChannelFormat{});
    return out;
}

// Five bits for each channel and the top bit unused. Green starts right above blue here, while the
// default format leaves bit 5 between them out of its green mask.
ChannelFormat Format555() {
    ChannelFormat f;
    f.maskR = 0x7C00;
    f.maskG = 0x03E0;
    f.maskB = 0x001F;
    f.shiftR = 10;
    f.shiftG = 5;
    f.shiftB = 0;
    return f;
}

// Eight bits for each channel; the top byte belongs to no mask.
ChannelFormat Format8888() {
    ChannelFormat f;
    f.maskR = 0x00FF0000;
    f.maskG = 0x0000FF00;
    f.maskB = 0x000000FF;
    f.shiftR = 16;
    f.shiftG = 8;
    f.shiftB = 0;
    return f;
}

// Opacities as the data tool makes them: mostly 0 and 255, soft edges.
uint8_t RandomAlpha(std::mt19937& rng) {
    // Three cases in eight give 0, three give 255 and two a random byte, so that runs of empty and
    // solid pixels meet soft ones within a row.
    int r = static_cast<int>(rng() % 8);
    if (r < 3) return 0;
    if (r < 6) return 255;
    return static_cast<uint8_t>(rng());
}

}  // namespace

TEST(AlphaArithmeticTest, WorkedExamples) {
    const uint16_t white = Rgb565(31, 31, 31);
    // 31 * 128 / 256 is 15.5, rounded down to 15. The other way round, -15.5 becomes -16, and 31 -
    // 16 is 15 again.
    EXPECT_EQ(Blend565(white, 0, 128), (15 << 11) | (15 << 6) | 15);
    EXPECT_EQ(Blend565(0, white, 128), (15 << 11) | (15 << 6) | 15);
    // a = 1: a brighter picture leaves the channel, a darker one lowers it by one.
    EXPECT_EQ(Blend565(Rgb565(31, 31, 31), Rgb565(10, 10, 10), 1), Rgb565(10, 10, 10));
    EXPECT_EQ(Blend565(Rgb565(0, 0, 0), Rgb565(10, 10, 10), 1), Rgb565(9, 9, 9));
    EXPECT_EQ(Blend565(0x1234, 0xFFFF, 0), 0xFFFF);
    // 0x1235 has green's lowest bit, 0x20, set. It survives because full opacity copies the pixel
    // as it is.
    EXPECT_EQ(Blend565(0x1235, 0xFFFF, 255), 0x1235);
    // Blended pixels lose green's lowest bit even where the screen had it.
    EXPECT_EQ(Blend565(0xFFFF, 0xFFFF, 100) & 0x20, 0);
}

TEST(AlphaArithmeticTest, ShadowHalvesEveryChannel) {
    uint16_t white = Rgb565(31, 31, 31);
    uint8_t shadow = 0xFF;
    // Halving shifts the whole pixel right by one, which pushes red's lowest bit onto bit 10 and
    // that of the five-bit green onto bit 5. The mask clears both, so 31 becomes 15 in each
    // channel with nothing carried over from the one above.
    pixel::DarkenRow16(&white, &shadow, 1, pixel::HalfMask16(ChannelFormat{}));
    EXPECT_EQ(white, Rgb565(15, 15, 15));
    EXPECT_EQ(white & ((1 << 10) | (1 << 5)), 0);
    EXPECT_EQ(pixel::HalfMask16(ChannelFormat{}), 0x7BDF);
    // In 5-5-5 the bits to clear are 9 and 4, so the mask has to be built from the format in use.
    EXPECT_EQ(pixel::HalfMask16(Format555()), 0x7DEF);
}

using RowLoopTest = testsupport::KernelSetTest;

// Runs each TEST_P of this suite twice, with the parameter false and true. The test bodies do not
// read it; they expect the same pixels both times.
INSTANTIATE_TEST_SUITE_P(AlphaArithmetic, RowLoopTest, ::testing::Bool(), testsupport::KernelSetName);

TEST_P(RowLoopTest, RowLoopsMatchTheRuleInEveryFormat) {
    // The fixed seed gives the same numbers on each run, so a failing round can be repeated.
    std::mt19937 rng(3);
    const ChannelFormat formats16[] = {ChannelFormat{}, Format555()};
    for (const ChannelFormat& f : formats16)
        for (int round = 0; round < 300; ++round) {
            // Lengths from 0 to 99 include the empty row and rows that leave a remainder after
            // whole blocks.
            int n = static_cast<int>(rng() % 100);
            std::vector<uint16_t> src(n), dst(n), expected(n);
            std::vector<uint8_t> alpha(n), shadow(n);
            for (int i = 0; i < n; ++i) {
                src[i] = static_cast<uint16_t>(rng());
                dst[i] = static_cast<uint16_t>(rng());
                alpha[i] = RandomAlpha(rng);
                shadow[i] = rng() % 3 ? 0xFF : 0;
                // Computed before the blend, which overwrites dst in place.
                expected[i] = static_cast<uint16_t>(ReferenceBlend(src[i], dst[i], alpha[i], f));
            }
            // Keeps the background from before the blend, so that darkening is tested on raw
            // random pixels, including bits that a blend would clear.
            std::vector<uint16_t> darkened = dst;
            pixel::BlendRow16(dst.data(), src.data(), alpha.data(), n, f);
            ASSERT_EQ(dst, expected);
            std::vector<uint16_t> before = darkened;
            pixel::DarkenRow16(darkened.data(), shadow.data(), n, pixel::HalfMask16(f));
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(darkened[i], shadow[i] ? static_cast<uint16_t>((before[i] >> 1) & pixel::HalfMask16(f)) : before[i]);
        }
    const ChannelFormat f32 = Format8888();
    for (int round = 0; round < 100; ++round) {
        int n = static_cast<int>(rng() % 40);
        std::vector<uint32_t> src(n), dst(n), expected(n);
        std::vector<uint8_t> alpha(n);
        for (int i = 0; i < n; ++i) {
            // Limited to the three channels, so the unused top byte has no part in the comparison.
            src[i] = rng() & 0xFFFFFF;
            dst[i] = rng() & 0xFFFFFF;
            alpha[i] = RandomAlpha(rng);
            expected[i] = ReferenceBlend(src[i], dst[i], alpha[i], f32);
        }
        pixel::BlendRow32(dst.data(), src.data(), alpha.data(), n, f32);
        ASSERT_EQ(dst, expected);
    }
    uint32_t grey = 0x00FFFFFF;
    uint8_t on = 0xFF;
    pixel::DarkenRow32(&grey, &on, 1, pixel::HalfMask32(f32));
    // 255 is halved to 127, or 0x7F, in each byte. Without the mask, the shift would carry red's
    // and green's lowest bits into the byte below.
    EXPECT_EQ(grey, 0x007F7F7Fu);
}

// Draws the same sprite twice, once with ReferenceBlend into a copy of the screen and once with
// Draw(), and compares the two.
TEST_F(GraphicsTest, AlphaSpritesMatchThePlainLoopAnywhereOnScreen) {
    std::mt19937 rng(21);
    for (int round = 0; round < 60; ++round) {
        const int w = 1 + static_cast<int>(rng() % 120), h = 1 + static_cast<int>(rng() % 70);
        std::vector<uint16_t> colours(static_cast<size_t>(w) * h);
        std::vector<uint8_t> opacities(colours.size());
        // Every other round a blob with soft edges and empty rows: rows are
        // kept only between their first and last visible pixel.
        const bool blob = round % 2 == 1;
        for (size_t i = 0; i < colours.size(); ++i) {
            // 0xFFDF clears green's lowest bit, so the result does not depend on whether a sprite
            // keeps that bit.
            colours[i] = static_cast<uint16_t>(rng() & 0xFFDF);
            // dx reaches 1 at the sides, but dy already at a third of the height from the middle.
            // About a sixth of the rows at the top and at the bottom are therefore empty: with h =
            // 60, rows 0 to 9 have no visible pixel.
            const float dx = (static_cast<float>(i % w) - w / 2.0f) / (w / 2.0f);
            const float dy = (static_cast<float>(i / w) - h / 2.0f) / (h / 3.0f);
            const float d = dx * dx + dy * dy;
            // In a blob, d above 1 is empty, below 0.5 solid, and the ring between gets random
            // opacities.
            opacities[i] = !blob ? RandomAlpha(rng) : d > 1.0f ? 0 : d < 0.5f ? 255 : static_cast<uint8_t>(rng());
        }
        AlphaSprite sprite;
        ASSERT_TRUE(sprite.Create(gfx::MakeImage16(w, h, [&](int x, int y) { return colours[y * w + x]; }),
                                  gfx::MakeImage8(w, h, [&](int x, int y) { return opacities[y * w + x]; }), w, h, 0,
                                  0, false));
        platform::Surface& target = Target();
        uint16_t* p = nullptr;
        int pitch = 0;
        ASSERT_EQ(target.Lock(nullptr, p, pitch), platform::SurfaceResult::Ok);
        // Fills the surface as one run of 800 * 600 pixels, which relies on its rows following
        // each other without padding.
        for (int i = 0; i < 800 * 600; ++i) p[i] = static_cast<uint16_t>(rng());
        target.Unlock();
        // Taken after the fill and before Draw(), so both results start from the same background.
        std::vector<uint16_t> expected(target.Data(), target.Data() + 800 * 600);

        // x runs from -100 to 799 and y from -80 to 619, so sprites are cut at each edge and some
        // miss the screen.
        int x = static_cast<int>(rng() % 900) - 100, y = static_cast<int>(rng() % 700) - 80;
        int cx = x, cy = y;
        IRect src{0, 0, w - 1, h - 1};
        // Clipping changes cx, cy and src together, while x and y stay as they are for Draw(). The
        // right and bottom of src are inclusive. If nothing is visible, expected remains the plain
        // background.
        if (ClipToScreen(cx, cy, src))
            for (int r = src.top; r <= src.bottom; ++r)
                for (int c = src.left; c <= src.right; ++c) {
                    uint16_t& d = expected[(cy + r - src.top) * 800 + cx + c - src.left];
                    d = static_cast<uint16_t>(ReferenceBlend(colours[r * w + c], d, opacities[r * w + c], ChannelFormat{}));
                }
        sprite.Draw(x, y);
        // The whole screen is compared, so a pixel written outside the sprite also fails.
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), target.Data())) << "round " << round;
    }
}

TEST_F(GraphicsTest, ShadowSpritesMatchTheBitRuleAndCentreOnTheUntrimmedSize) {
    std::mt19937 rng(8);
    for (int round = 0; round < 30; ++round) {
        const int w = 2 + static_cast<int>(rng() % 130), h = 2 + static_cast<int>(rng() % 80);
        // A blob with ragged edges inside a margin, so the shape gets trimmed.
        int mx = static_cast<int>(rng() % (w / 2 + 1)), my = static_cast<int>(rng() % (h / 2 + 1));
        // The generator moves on with each pixel made, so the ragged bits cannot be worked out a
        // second time; the reference reads them back from the picture.
        std::unique_ptr<Image> picture(gfx::MakeImage1(w, h, [&](int x, int y) {
            return x >= mx && y >= my && (rng() % 5 != 0);
        }));
        ShadowSprite sprite;
        ASSERT_TRUE(sprite.Create(picture.get(), w, h));
        // The width reported is the picture's own, even when the stored shape was trimmed.
        ASSERT_EQ(sprite.GetWidth(), w);
        FillTarget(0);
        platform::Surface& target = Target();
        uint16_t* p = nullptr;
        int pitch = 0;
        ASSERT_EQ(target.Lock(nullptr, p, pitch), platform::SurfaceResult::Ok);
        for (int i = 0; i < 800 * 600; ++i) p[i] = static_cast<uint16_t>(rng());
        target.Unlock();
        std::vector<uint16_t> expected(target.Data(), target.Data() + 800 * 600);

        const int x = static_cast<int>(rng() % 900) - 100, y = static_cast<int>(rng() % 700) - 80;
        // Reference straight from the picture's own bits, placed by the
        // untrimmed size and clipped by the screen rule.
        int dx = x - w / 2 + sprite.drawOffsetX, dy = y - h / 2 + sprite.drawOffsetY;
        IRect src{0, 0, w - 1, h - 1};
        if (ClipToScreen(dx, dy, src)) {
            // The clip used the full picture size from the trimmed corner, so it can reach past
            // the stored shape. With w = 100 and 30 columns trimmed on the left, only 70 are left
            // to draw. A count of zero or less skips the loop.
            int columns = std::min(src.Width(), sprite.shape->width - src.left);
            int rows = std::min(src.Height(), sprite.shape->height - src.top);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    // Adding the draw offset turns a column or row of the trimmed shape back into
                    // one of the picture.
                    if (picture->GetPixel(sprite.drawOffsetX + src.left + c, sprite.drawOffsetY + src.top + r) == 0)
                        continue;  // black: no shadow
                    uint16_t& d = expected[(dy + r) * 800 + dx + c];
                    d = static_cast<uint16_t>((d >> 1) & 0x7BDF);
                }
        }
        sprite.DrawCentered(x, y);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), target.Data())) << "round " << round;
    }
}

// DrawScaled() does return: it logs its message and posts a quit with exit code -1, which takes
// effect when the messages are read.
TEST_F(GraphicsTest, ScaledAlphaOrShadowDrawEndsTheProgram) {
    AlphaSprite alpha;
    alpha.Create(gfx::MakeImage16(4, 4, [](int, int) { return uint16_t{1}; }),
                 gfx::MakeImage8(4, 4, [](int, int) { return 255; }), 4, 4, 0, 0, false);
    alpha.DrawScaled(0, 0, 8, 8);
    EXPECT_TRUE(Logged("Scaled blit not supported by alpha sprites.\n"));
    ShadowSprite shadow;
    std::unique_ptr<Image> shape(gfx::MakeImage1(4, 4, [](int, int) { return true; }));
    shadow.Create(shape.get(), 4, 4);
    shadow.DrawScaled(0, 0, 8, 8);
    EXPECT_TRUE(Logged("Scaled blit not supported by shadow sprites.\n"));
    platform::Message message;
    int quits = 0;
    // Passing true takes each message off the queue, which is what ends this loop. One quit is
    // expected from each of the two sprites.
    while (machine->PeekMessage(message, true))
        if (message.type == platform::MessageType::Quit && message.exitCode == -1) ++quits;
    EXPECT_EQ(quits, 2);
}

TEST_F(GraphicsTest, MismatchedAlphaMapIsReportedAndNotDrawn) {
    AlphaSprite sprite;
    // The map is 3 wide and the picture 4. Create() reports it, and Draw() has to notice it again
    // and leave the screen's 0x4208 untouched, since a blend would read past the map's rows.
    sprite.Create(gfx::MakeImage16(4, 4, [](int, int) { return uint16_t{0x1234}; }),
                  gfx::MakeImage8(3, 4, [](int, int) { return 255; }), 4, 4, 0, 0, true);
    EXPECT_TRUE(Logged("image and alpha map sizes do not match.\n"));
    FillTarget(uint16_t{0x4208});
    sprite.Draw(0, 0);
    EXPECT_TRUE(Logged("diffuse and alpha image sizes do not match.\n Skipping rendering.\n"));
    EXPECT_EQ(At(1, 1), uint16_t{0x4208});
}

// The bands' darkening, 8 or 16 pixels at a time, against the rule written
// per pixel, for every keep factor and row lengths around the block sizes.
TEST_P(RowLoopTest, ShadedRowsMatchTheRule) {
    std::mt19937 rng(41);
    // Goes through each factor from 0 to 260, then 280 and 300. Factors above 256 count as 256,
    // which leaves the pixel unchanged.
    for (int keep = 0; keep <= 300; keep += (keep < 260 ? 1 : 20)) {
        const int n = static_cast<int>(rng() % 70);
        // One spare pixel at each end of the row. They stay in the comparison, so a block that
        // writes before or after its n pixels is noticed.
        std::vector<uint16_t> row(static_cast<size_t>(n) + 2), expected;
        for (uint16_t& p : row) p = static_cast<uint16_t>(rng());
        expected = row;
        const uint32_t k = static_cast<uint32_t>(std::min(keep, 256));
        for (int i = 1; i <= n; ++i) {
            const uint32_t p = expected[i];
            // Adding 128 before the shift rounds to the nearest value: 31 at k = 128 gives (3968 +
            // 128) >> 8 = 16, where a shadow gives 15. Green uses its full six bits here.
            expected[i] = static_cast<uint16_t>(((((p >> 11) * k + 128) >> 8) << 11) |
                                                (((((p >> 5) & 0x3F) * k + 128) >> 8) << 5) |
                                                (((p & 0x1F) * k + 128) >> 8));
        }
        // Gets keep and not k, so the limit of 256 has to be applied inside ShadeRow().
        screen_shade::ShadeRow(row.data() + 1, n, static_cast<uint16_t>(keep));
        ASSERT_EQ(row, expected) << "keep " << keep << ", " << n << " pixels";
    }
}
