// Animated sprites: frame choice, frames files, strips, run-length frames
// drawn from their packets and uploaded for scaled draws.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "graphics/AnimatedRLESprite.h"
#include "graphics/AnimatedSprite.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SurfaceSprite.h"
#include "resources/ImageUtil.h"
#include "support/KernelSets.h"

using gfx::GraphicsTest;
using gfx::Rgb565;

namespace {

// A strip of `frames` frames of w x h; frame f is filled with colour f + 1.
Image* Strip(int w, int h, int frames) {
    // Row y belongs to frame y / h: with h = 6, row 17 gives 17 / 6 + 1 = 3, the colour of frame
    // 2. Colours start at 1, so no pixel of a strip is black, the colour that keyed draws leave
    // out.
    return gfx::MakeImage16(w, h * frames, [h](int, int y) { return static_cast<uint16_t>(y / h + 1); });
}

// Runs of random lengths (half of them shorter than 4) of random colours,
// a third of them black when `black`.
std::vector<uint16_t> RandomRuns(std::mt19937& rng, size_t count, size_t longest, bool black) {
    std::vector<uint16_t> pixels(count);
    // No increment here: the inner loop advances i. Both loops check count, so the last run is cut
    // at the end of the picture. Runs take no notice of rows and may cross row ends.
    for (size_t i = 0; i < count;) {
        // Half the time 1 to 3 pixels, otherwise 1 to `longest`, which must not be 0.
        const size_t run = 1 + rng() % (rng() % 2 ? 3 : longest);
        const uint16_t colour = black && rng() % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
        for (size_t k = 0; k < run && i < count; ++k, ++i) pixels[i] = colour;
    }
    return pixels;
}

// Black, with a few rectangles of `runs` at random places.
std::vector<uint16_t> Blobs(std::mt19937& rng, int w, int h, const std::vector<uint16_t>& runs) {
    std::vector<uint16_t> pixels(runs.size(), 0);
    const int blobs = 1 + static_cast<int>(rng() % 12);
    for (int b = 0; b < blobs; ++b) {
        const int left = static_cast<int>(rng() % w), top = static_cast<int>(rng() % h);
        // At least one pixel and at most 40 wide and 20 high, cut at the picture's edges. Boxes
        // may overlap: each copies from the same place in `runs`, so the order does not matter.
        const int right = std::min(w, left + 1 + static_cast<int>(rng() % 40));
        const int bottom = std::min(h, top + 1 + static_cast<int>(rng() % 20));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) pixels[y * w + x] = runs[y * w + x];
    }
    return pixels;
}

// The smallest sprite that can be created: it reports the count it is given and draws nothing, so
// frame choice and frames files can be tested without a picture.
class FrameCounter : public BaseAnimatedSprite {
public:
    explicit FrameCounter(int frames) : frames(frames) {}
    int GetNumFrames() override { return frames; }
    void Render(const RenderParams&) override {}
    int GetWidth() override { return 0; }
    int GetHeight() override { return 0; }
    int frames;
};

}  // namespace

TEST(FrameIndexTest, TwentyFourFramesInOnePointTwoSeconds) {
    FrameCounter sprite(24);
    struct Case {
        float time;
        bool loop;
        int frame;
    } cases[] = {
        {0.0f, false, 0}, {0.6f, false, 12}, {1.2f, false, 23}, {5.0f, false, 23},
        {1.25f, true, 1}, {0.6f, true, 12},  {2.5f, true, 2},  {-0.1f, false, 0},
    };
    // GetFrameIndex takes the position as a share of the animation's length, not seconds. 0.6 /
    // 1.2 = 0.5, and 0.5 * 24 = 12. Looped, 1.25 / 1.2 = 1.04 keeps only 0.04, and 0.04 * 24 lands
    // in frame 1. Unlooped, positions past the end hold frame 23 and negative ones give frame 0.
    for (const Case& c : cases) EXPECT_EQ(sprite.GetFrameIndex(c.time / 1.2f, c.loop), c.frame) << c.time;
}

TEST(FrameIndexTest, SequenceReplacesTheFrameCount) {
    FrameCounter sprite(30);
    // The position now picks one of 4 entries, and the entry names the frame: 0.8 * 4 = 3.2 is
    // entry 3, which is frame 1. Counted in the sprite's 30 frames, 0.8 would be frame 24.
    sprite.frameSequence = {0, 1, 2, 1};
    const float times[] = {0.0f, 0.3f, 0.55f, 0.8f, 1.1f};
    const int frames[] = {0, 1, 2, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sprite.GetFrameIndex(times[i] / 1.0f, true), frames[i]) << times[i];
}

TEST(FrameIndexTest, ZeroLengthAnimationStillNamesAFrame) {
    FrameCounter sprite(5);
    // What dividing by a length of 0 gives: 0 / 0 is not a number, and a positive time / 0 is
    // infinite.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(sprite.GetFrameIndex(nan, true), 0);
    EXPECT_EQ(sprite.GetFrameIndex(inf, false), 4);
    // An infinite position has no fractional part to wrap to, so a looped animation falls back to
    // frame 0, while an unlooped one stays on its last frame.
    EXPECT_EQ(sprite.GetFrameIndex(inf, true), 0);
    // 1e30 * 5 does not fit in an int, so the position has to be limited before it is converted.
    EXPECT_EQ(sprite.GetFrameIndex(1e30f, false), 4);
    // Without frames the answer is still 0, which is then not the index of an existing frame.
    FrameCounter none(0);
    EXPECT_EQ(none.GetFrameIndex(0.5f, true), 0);
}

TEST_F(GraphicsTest, FramesFileEntriesOutsideTheFramesAreDropped) {
    WriteData("walkFrames.txt", "0\n1\n7\n2\n-1\n1\n");
    FrameCounter sprite(3);
    // The name "walk" leads to walkFrames.txt. Bad entries do not make the load fail: the rest
    // keep their order and their repeats, so the second 1 stays.
    EXPECT_TRUE(sprite.LoadFrameSequence("walk"));
    EXPECT_EQ(sprite.frameSequence, (std::vector<int>{0, 1, 2, 1}));
    EXPECT_TRUE(Logged("Frame 7 in the frames file of walk is not one of its 3 frames; dropped.\n"));
    EXPECT_TRUE(Logged("Frame -1 in the frames file of walk is not one of its 3 frames; dropped.\n"));
}

TEST_F(GraphicsTest, StripFramesTakeHeightDividedByCount) {
    // Each row holds its number + 1, so a pixel on the screen tells which picture row it came
    // from. The picture stays with the test, as the same one serves all three sprites.
    std::unique_ptr<Image> picture(gfx::MakeImage16(64, 300, [](int, int y) { return static_cast<uint16_t>(y + 1); }));
    AnimatedSprite three;
    ASSERT_TRUE(three.Create(picture.get(), nullptr, 3, 1.0f, false, true));
    EXPECT_EQ(three.GetNumFrames(), 3);
    EXPECT_EQ(three.GetWidth(), 64);
    EXPECT_EQ(three.GetHeight(), 100);
    AnimatedSprite seven;
    ASSERT_TRUE(seven.Create(picture.get(), nullptr, 7, 1.0f, false, true));
    // 300 / 7 is 42 with 6 rows over; those last rows belong to no frame.
    EXPECT_EQ(seven.GetHeight(), 42);
    // Frame 6 starts at picture row 252.
    seven.animTime = 0.95f;
    FillTarget(0);
    seven.Draw(0, 0);
    // 0.95 * 7 = 6.65 picks frame 6. Its first row, 6 * 42 = 252, holds 253, and its last, 252 +
    // 41 = 293, holds 294.
    EXPECT_EQ(At(0, 0), 253);
    EXPECT_EQ(At(63, 41), 294);

    AnimatedSprite tooMany;
    // With 301 frames each would be 300 / 301 = 0 rows high, so Create refuses.
    EXPECT_FALSE(tooMany.Create(picture.get(), nullptr, 301, 1.0f, false, true));
    EXPECT_TRUE(Logged("A picture of 300 rows cannot hold 301 frames.\n"));
}

TEST_F(GraphicsTest, AnimatedSpriteWithAlphaMapBlendsEachFrame) {
    std::unique_ptr<Image> picture(Strip(4, 2, 2));
    // The alpha map is a strip like the picture: rows 0 and 1 belong to frame 0 and are opaque,
    // rows 2 and 3 belong to frame 1 at 128 of 255.
    std::unique_ptr<Image> alpha(gfx::MakeImage8(4, 4, [](int, int y) { return y < 2 ? 255 : 128; }));
    AnimatedSprite sprite;
    ASSERT_TRUE(sprite.Create(picture.get(), alpha.get(), 2, 1.0f, false, false));
    FillTarget(Rgb565(31, 31, 31));
    sprite.animTime = 0.0f;
    sprite.Draw(0, 0);
    EXPECT_EQ(At(0, 0), 1);
    sprite.animTime = 0.6f;  // frame 1: colour 2 (blue 2) at half opacity over white
    sprite.Draw(10, 0);
    // Red and green keep 31 * 127 / 255 = 15.4 of the white; blue is (2 * 128 + 31 * 127) / 255 =
    // 16.4. The fractions are dropped.
    EXPECT_EQ(At(10, 0), Rgb565(15, 15, 16));
}

// A packet starts with a signed count: -n is followed by n pixels of their own, n by one pixel to
// repeat n times. 0xFE is -2 and 0xFF is -1. Pixels are stored low byte first.
TEST(RleDecodeTest, PacketsFillRowsAndStopAtEitherEnd) {
    // Literal 2, repeat 3 of 0x00AA, literal 1.
    const uint8_t packets[] = {0xFE, 0x11, 0x00, 0x22, 0x00, 0x03, 0xAA, 0x00, 0xFF, 0x33, 0x00};
    // The nines show any write past the limit of 6 pixels.
    uint16_t out[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    EXPECT_EQ(DecodeRLE16(packets, sizeof packets, out, 6), 6u);
    const uint16_t expected[8] = {0x11, 0x22, 0xAA, 0xAA, 0xAA, 0x33, 9, 9};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    uint16_t few[4] = {9, 9, 9, 9};
    // The literal gives two pixels, and the repeat of 3 is cut to one.
    EXPECT_EQ(DecodeRLE16(packets, sizeof packets, few, 3), 3u);  // stops at the pixels' end
    EXPECT_EQ(few[3], 9);
    uint16_t cut[8] = {};
    // Four bytes hold the header, one whole pixel and half of the next; the half pixel is not
    // written.
    EXPECT_EQ(DecodeRLE16(packets, 4, cut, 8), 1u);  // a literal cut short by the stream
    const uint8_t zero[] = {0x00, 0x05, 0x01};
    // A zero header ends the stream, whatever bytes follow it.
    EXPECT_EQ(DecodeRLE16(zero, sizeof zero, cut, 8), 0u);
}

TEST_F(GraphicsTest, RleFramesDecodeIntoTheSurfaceAcrossRowEnds) {
    // 5 x 2 frame: long runs that cross the row end.
    std::unique_ptr<Image> picture(gfx::MakeImage16(5, 2, [](int x, int y) {
        // The first 7 pixels cover row 0 and two pixels of row 1; the last three differ from each
        // other. None is 0, so the keyed draw must write all ten.
        return (y * 5 + x) < 7 ? uint16_t{0x0101} : static_cast<uint16_t>(0x0200 + x);
    }));
    AnimatedRLESprite sprite;
    ASSERT_TRUE(sprite.Create(picture.get(), 1, 1.0f, false, false));
    // Without encoded data the draw below would not go through the packets and the test would show
    // nothing.
    ASSERT_TRUE(sprite.frames[0]->rleEncoded);
    FillTarget(0);
    sprite.Draw(100, 100);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(At(100 + x, 100 + y), (y * 5 + x) < 7 ? 0x0101 : 0x0200 + x) << x << "," << y;
}

TEST_F(GraphicsTest, RleSpriteFillsASurfaceOnlyForScaledDrawsAndOnlyWhenTheFrameChanges) {
    std::unique_ptr<Image> picture(Strip(8, 6, 5));
    AnimatedRLESprite sprite;
    ASSERT_TRUE(sprite.Create(picture.get(), 5, 1.0f, false, true));
    // 0.65 * 5 = 3.25 picks frame 3, which the strip fills with colour 4.
    sprite.animTime = 0.65f;  // frame 3
    sprite.Draw(0, 0);
    sprite.Draw(20, 0);
    EXPECT_EQ(sprite.uploadCount, 0) << "drawn from the packets";
    EXPECT_EQ(At(20, 0), 4);
    sprite.DrawScaled(40, 0, 16, 12);
    sprite.DrawScaled(60, 0, 16, 12);
    // The first scaled draw fills the surface, and the second finds the same frame in it.
    EXPECT_EQ(sprite.uploadCount, 1);
    EXPECT_EQ(At(75, 11), 4);
    // The times alternate between frame 4 (0.85 * 5 = 4.25) and frame 3, starting with 4 while the
    // surface holds 3. Each of the four draws changes the frame: 1 + 4 = 5 uploads.
    for (int i = 0; i < 4; ++i) {
        sprite.animTime = i % 2 ? 0.65f : 0.85f;
        sprite.DrawScaled(0, 20, 16, 12);
    }
    EXPECT_EQ(sprite.uploadCount, 5);
    // The surface holds frame 3 and frame 3 is drawn next, yet Restore makes the sprite fill it
    // again.
    sprite.Restore();
    sprite.DrawScaled(0, 20, 16, 12);
    EXPECT_EQ(sprite.uploadCount, 6);
}

// Drawn straight from the packets, a frame gives the pixels of decoding it
// into a surface and copying that (the way scaled draws still go): any part,
// any place on or off the screen, centred, keyed or opaque, cropped frames,
// and streams cut short. Once with each kernel set.
// The packets read one pixel at a time: a literal cut short keeps the pixels
// it has, a zero header or the stream's end leaves the rest black.
std::vector<uint16_t> PlainDecode(const Image& frame) {
    // Does not call DecodeRLE16, so a mistake there cannot slip into the expected picture as well.
    std::vector<uint16_t> out(static_cast<size_t>(frame.width) * frame.height, 0);
    size_t at = 0, written = 0;
    while (at < frame.data.size() && written < out.size()) {
        // The byte must be read as signed: 0xFE is a literal of 2, not a repeat of 254. Widening
        // to int also lets abs(-128) give 128.
        const int header = static_cast<int8_t>(frame.data[at++]);
        if (header == 0) break;
        const bool literal = header < 0;
        for (int k = 0; k < std::abs(header) && written < out.size(); ++k) {
            // A literal steps two bytes with each pixel; a repeat reads the same two bytes each
            // time.
            const size_t from = literal ? at + 2 * static_cast<size_t>(k) : at;
            // Both bytes of a pixel must be there; a repeat whose pixel is cut off writes nothing.
            if (from + 2 > frame.data.size()) return out;
            out[written++] = static_cast<uint16_t>(frame.data[from] | frame.data[from + 1] << 8);
        }
        at += literal ? 2 * static_cast<size_t>(-header) : 2;
    }
    return out;
}

// Runs each test with the AVX2 kernels (true) and without them (false).
class RleDrawTest : public GraphicsTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // GTEST_SKIP leaves SetUp here, before the kernels are switched, and the test body does
        // not run.
        if (GetParam() && !platform::blit::Avx2Kernels()) GTEST_SKIP() << "no AVX2 on this processor";
        platform::blit::SetAvx2Kernels(GetParam());
    }
    void TearDown() override {
        // The choice is not part of the fixture and would outlast the test, so the tests after a
        // `false` run would inherit it.
        platform::blit::SetAvx2Kernels(true);
        GraphicsTest::TearDown();
    }
};

INSTANTIATE_TEST_SUITE_P(Animation, RleDrawTest, ::testing::Bool(), testsupport::KernelSetName);

// Each round paints a random background, blits the decoded frame and keeps the result, puts the
// background back and renders from the packets. The whole screen is compared, so a write outside
// the frame fails too.
TEST_P(RleDrawTest, FramesDrawnFromTheirPacketsMatchTheDecodedFrameCopied) {
    std::mt19937 rng(29);
    for (int round = 0; round < 120; ++round) {
        const int w = 1 + static_cast<int>(rng() % 260), h = 1 + static_cast<int>(rng() % 50);
        // Black runs too, many shorter than 4: literal packets hold black pixels.
        std::vector<uint16_t> pixels = RandomRuns(rng, static_cast<size_t>(w) * h, 400, true);
        // Every other round a few blobs on black, as a road layer's lamps:
        // the keyed draw then writes them box by box.
        if (round % 2 == 1) pixels = Blobs(rng, w, h, pixels);
        std::unique_ptr<Image> picture(gfx::MakeImage16(w, h, [&](int x, int y) { return pixels[y * w + x]; }));
        AnimatedRLESprite sprite;
        // A cropped sprite can have a frame smaller than w x h, so everything below uses the
        // frame's own size.
        ASSERT_TRUE(sprite.Create(picture.get(), 1, 1.0f, rng() % 2 == 0, false));
        Image& frame = *sprite.frames[0];
        // Cuts the stream after any number of bytes from none to all, also in the middle of a
        // pixel.
        if (rng() % 6 == 0) frame.data.resize(rng() % (frame.data.size() + 1));

        RenderParams params;
        params.flags = RF_DST_POS;
        // -250 to 849 across and -100 to 699 down, so frames cross each edge of the 800 x 600
        // screen or miss it.
        params.dstX = static_cast<int>(rng() % 1100) - 250;
        params.dstY = static_cast<int>(rng() % 800) - 100;
        if (rng() % 3 == 0) params.flags |= RF_CENTERED;
        if (rng() % 4 == 0) params.flags |= RF_OPAQUE;
        if (rng() % 3 == 0) {
            params.flags |= RF_SRC_POS | RF_SRC_SIZE;
            // Needs a frame at least one pixel wide and high. The part stays inside it: at width
            // 10 and srcX 7, srcW is 1 to 3.
            params.srcX = static_cast<int>(rng() % frame.width);
            params.srcY = static_cast<int>(rng() % frame.height);
            params.srcW = 1 + static_cast<int>(rng() % (frame.width - params.srcX));
            params.srcH = 1 + static_cast<int>(rng() % (frame.height - params.srcY));
        }

        platform::Surface& target = Target();
        uint16_t* p = nullptr;
        int pitch = 0;
        ASSERT_EQ(target.Lock(nullptr, p, pitch), platform::SurfaceResult::Ok);
        // The lowest bit is set so that no background pixel is 0: a black pixel written by mistake
        // shows. The loop ignores the pitch and relies on rows lying one after another.
        for (int i = 0; i < 800 * 600; ++i) p[i] = static_cast<uint16_t>(rng() | 1);
        target.Unlock();
        const std::vector<uint16_t> before(target.Data(), target.Data() + 800 * 600);

        Surface decoded;
        ASSERT_TRUE(decoded.Create(frame.width, frame.height));
        const std::vector<uint16_t> plain = PlainDecode(frame);
        ASSERT_EQ(decoded.Get()->Lock(nullptr, p, pitch), platform::SurfaceResult::Ok);
        std::copy(plain.begin(), plain.end(), p);
        decoded.Get()->Unlock();
        // A cropped frame is drawn at its place in the uncropped one, so Blit is given the frame's
        // left and top as offsets.
        SurfaceSprite::Blit(decoded, params, sprite.frameRects[0].left, sprite.frameRects[0].top);
        const std::vector<uint16_t> expected(target.Data(), target.Data() + 800 * 600);

        // Keyed draws leave background showing, so both ways must start from the same one.
        ASSERT_EQ(target.Lock(nullptr, p, pitch), platform::SurfaceResult::Ok);
        std::copy(before.begin(), before.end(), p);
        target.Unlock();
        sprite.Render(params);
        ASSERT_TRUE(std::equal(expected.begin(), expected.end(), target.Data()))
            << "round " << round << ": " << w << " x " << h << " at " << params.dstX << ", " << params.dstY
            << " flags " << params.flags;
    }
}

// A road layer the width of the screen with a lamp in each corner: a keyed
// draw lists the lamps' areas, not the whole layer, so that the background
// repaints only those next step.
TEST_F(GraphicsTest, KeyedRleDrawListsOnlyTheAreasItsPixelsWentTo) {
    constexpr int kW = 800, kH = 300;
    // Right and bottom lie just outside a lamp, as inLamp tests them.
    const platform::Rect lamps[] = {{0, 30, 82, 50}, {718, 30, 800, 50}, {0, 250, 82, 270}, {718, 250, 800, 270}};
    auto inLamp = [&](int x, int y) {
        for (const platform::Rect& r : lamps)
            if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
        return false;
    };
    std::unique_ptr<Image> picture(gfx::MakeImage16(kW, kH, [&](int x, int y) {
        return static_cast<uint16_t>(inLamp(x, y) ? Rgb565(200, 200, 100 + x % 50) : 0);
    }));
    AnimatedRLESprite sprite;
    ASSERT_TRUE(sprite.Create(picture.get(), 1, 1.0f, false, false));
    platform::Surface& target = Target();
    const uint64_t token = platform::Surface::NewPaintToken();

    struct Case {
        const char* what;
        int y;
        size_t areas;
    };
    for (const Case& c : {Case{"whole layer on screen", 100, 4}, Case{"top lamps above the screen", -100, 2}}) {
        SCOPED_TRACE(c.what);
        // Marking comes before each draw, so WrittenSince lists the areas of that draw alone.
        target.MarkPainted(token);
        sprite.Draw(0, c.y);
        const std::vector<platform::Rect>* written = target.WrittenSince(token);
        ASSERT_NE(written, nullptr);
        EXPECT_EQ(written->size(), c.areas);
        for (const platform::Rect& area : *written) {
            const bool matches = std::any_of(std::begin(lamps), std::end(lamps), [&](const platform::Rect& r) {
                // At y = -100 the top lamps would lie at rows -70 to -50 and must not be listed,
                // while the lower ones land at 150 to 170.
                return area.left == r.left && area.right == r.right && area.top == std::max(r.top + c.y, 0) &&
                       area.bottom == r.bottom + c.y;
            });
            EXPECT_TRUE(matches) << area.left << ", " << area.top << " - " << area.right << ", " << area.bottom;
        }
    }
}

TEST_F(GraphicsTest, CroppedRleFramesDrawAtTheirOffsets) {
    // Two frames of 10 x 10; frame 1 holds a 2 x 3 block at (6, 4).
    std::unique_ptr<Image> picture(gfx::MakeImage16(10, 20, [](int x, int y) {
        if (y < 10) return (x == 1 && y == 1) ? uint16_t{0x00F0} : uint16_t{0};
        return (x >= 6 && x < 8 && y - 10 >= 4 && y - 10 < 7) ? uint16_t{0x0F00} : uint16_t{0};
    }));
    AnimatedRLESprite sprite;
    ASSERT_TRUE(sprite.Create(picture.get(), 2, 1.0f, true, false));
    // In an IRect right and bottom belong to the area: columns 6 to 7 are 7 - 6 + 1 = 2 wide, rows
    // 4 to 6 are 3 high.
    EXPECT_EQ(sprite.frameRects[1], (IRect{6, 4, 7, 6}));
    sprite.animTime = 0.7f;
    // The size follows the current frame: 0.7 * 2 = 1.4 is frame 1. Frame 0, cropped to its one
    // pixel, would give 1 x 1.
    EXPECT_EQ(sprite.GetWidth(), 2);
    EXPECT_EQ(sprite.GetHeight(), 3);
    FillTarget(0x1111);
    sprite.Draw(300, 200);
    EXPECT_EQ(At(306, 204), 0x0F00);
    EXPECT_EQ(At(307, 206), 0x0F00);
    EXPECT_EQ(At(305, 204), 0x1111);
    EXPECT_EQ(At(306, 207), 0x1111);
}

TEST_F(GraphicsTest, EncodedPicturesDecodeToTheirOwnPixels) {
    std::mt19937 rng(17);
    for (int round = 0; round < 20; ++round) {
        const int w = 1 + static_cast<int>(rng() % 300), h = 1 + static_cast<int>(rng() % 40);
        const std::vector<uint16_t> pixels = RandomRuns(rng, static_cast<size_t>(w) * h, 300, false);
        std::unique_ptr<Image> picture(gfx::MakeImage16(w, h, [&](int x, int y) { return pixels[y * w + x]; }));
        // Encodes the picture in place, so the comparison below needs the separate `pixels`. A
        // signed count repeats at most 127 times, so a run of 300 takes at least three packets.
        ImageUtil::Instance().EncodeRLE(picture.get());
        ASSERT_TRUE(picture->rleEncoded);
        Surface surface;
        ASSERT_TRUE(surface.Create(w, h));
        surface.SetPixelsRLE(*picture);
        ASSERT_TRUE(std::equal(pixels.begin(), pixels.end(), surface.Get()->Data())) << "round " << round;
    }
}
