// The software surfaces: locking, loss, fills, and every copy checked pixel
// for pixel against the plain rule (the span cache and the SSE2 kernels must
// never change a pixel).
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/BlitKernels.h"
#include "platform/Surface.h"
#include "support/KernelSets.h"

using platform::Rect;
using platform::Surface;
using platform::SurfaceResult;

namespace {

// Reads the pixel memory directly, with no lock and no range check, so x and y must lie inside the
// surface. Rows are stepped by the pitch in pixels.
uint16_t Pixel(const Surface& s, int x, int y) { return s.Data()[y * s.PitchPixels() + x]; }

// Locks just the one pixel, so the returned pointer is the pixel itself and the write goes through
// the same path as any locked write. Right and bottom are exclusive, hence the + 1. A failed
// ASSERT leaves only this helper; the calling test runs on.
void Put(Surface& s, int x, int y, uint16_t v) {
    uint16_t* p = nullptr;
    int pitch = 0;
    Rect one{x, y, x + 1, y + 1};
    ASSERT_EQ(s.Lock(&one, p, pitch), SurfaceResult::Ok);
    *p = v;
    ASSERT_EQ(s.Unlock(), SurfaceResult::Ok);
}

// A source whose rows range from empty over a few solid runs to noise, so
// both the span path and the dense-row select are exercised.
void FillRandomSprite(Surface& s, std::mt19937& rng) {
    uint16_t* p = nullptr;
    int pitch = 0;
    ASSERT_EQ(s.Lock(nullptr, p, pitch), SurfaceResult::Ok);
    for (int y = 0; y < s.Height(); ++y) {
        // Each row draws its own style; style 0 matches none of the lines below and leaves the row
        // all key pixels (0).
        int style = static_cast<int>(rng() % 4);
        for (int x = 0; x < s.Width(); ++x) {
            uint16_t v = 0;
            // Gaps of 7 between runs of 14, shifted by row: in row 0 pixels 0 to 6 are blank, 7 to
            // 20 set, 21 to 27 blank. The 1 + keeps a set pixel from coming out as 0.
            if (style == 1) v = (x / 7 + y) % 3 == 0 ? 0 : static_cast<uint16_t>(1 + rng() % 65535);
            // About half the pixels are 0 with no pattern, which breaks the row into many short
            // runs.
            if (style == 2) v = rng() % 2 ? static_cast<uint16_t>(rng()) : 0;
            // One run in the middle: at width 40 it covers pixels 11 to 29. Very narrow rows get
            // none, as at width 1.
            if (style == 3) v = (x > s.Width() / 4 && x < 3 * s.Width() / 4) ? 0xF81F : 0;
            // Lock reports the pitch in bytes, and a pixel takes two.
            p[y * (pitch / 2) + x] = v;
        }
    }
    ASSERT_EQ(s.Unlock(), SurfaceResult::Ok);
}

// Copies the whole surface, so a comparison also catches stray writes outside the target area. The
// tests index the result by surface width, which holds only while the pitch in pixels equals the
// width.
std::vector<uint16_t> Snapshot(const Surface& s) {
    return std::vector<uint16_t>(s.Data(), s.Data() + s.PitchPixels() * s.Height());
}

}  // namespace

TEST(SurfaceTest, LockGivesTheAreaAndThePitch) {
    Surface s(10, 4);
    uint16_t* p = nullptr;
    int pitch = 0;
    Rect area{2, 1, 5, 3};
    ASSERT_EQ(s.Lock(&area, p, pitch), SurfaceResult::Ok);
    // The pitch is that of the whole surface, 10 pixels of 2 bytes, not of the 3 pixel wide area.
    EXPECT_EQ(pitch, 20);
    // The pointer starts at the area's corner: row 1 * 10 + column 2 = 12.
    EXPECT_EQ(p, s.Data() + 12);
    EXPECT_EQ(s.Lock(&area, p, pitch), SurfaceResult::SurfaceBusy);
    // Read while the lock is held, so the rise checked below has to come from Unlock and not from
    // Lock.
    uint64_t before = s.ContentVersion();
    EXPECT_EQ(s.Unlock(), SurfaceResult::Ok);
    EXPECT_GT(s.ContentVersion(), before);
    // The left edge is inside, but right is 11 on a surface 10 wide; the area is refused, not
    // clipped.
    Rect outside{8, 0, 11, 1};
    EXPECT_EQ(s.Lock(&outside, p, pitch), SurfaceResult::InvalidRect);
}

TEST(SurfaceTest, LostSurfaceRefusesUntilRestoredBlack) {
    Surface a(4, 4), b(4, 4);
    a.Fill(nullptr, 0x1234);
    b.Fill(nullptr, 0x1234);
    // Static, so it reaches both surfaces without being handed either.
    Surface::MarkAllLost();
    EXPECT_TRUE(a.IsLost());
    EXPECT_TRUE(b.IsLost());
    uint16_t* p = nullptr;
    int pitch = 0;
    EXPECT_EQ(a.Lock(nullptr, p, pitch), SurfaceResult::SurfaceLost);
    EXPECT_EQ(a.Fill(nullptr, 1), SurfaceResult::SurfaceLost);
    // Both sides are lost here, and the copy reports the loss like Lock and Fill do.
    EXPECT_EQ(b.CopyFrom(a, Rect{0, 0, 4, 4}, 0, 0, false), SurfaceResult::SurfaceLost);
    EXPECT_EQ(a.Restore(), SurfaceResult::Ok);
    EXPECT_FALSE(a.IsLost());
    // The fill of 0x1234 does not come back; whoever restores a surface has to paint it again.
    EXPECT_EQ(Pixel(a, 3, 3), 0);
}

TEST(SurfaceTest, KeyedCopyLeavesTargetWhereSourceIsBlack) {
    Surface src(3, 1), dst(3, 1);
    Put(src, 0, 0, 0x00FF);
    Put(src, 2, 0, 0xF800);
    // Pixel 1 of the source was never put and is still 0, so this background must show through
    // there after the keyed copy.
    dst.Fill(nullptr, 0x0841);
    ASSERT_EQ(dst.CopyFrom(src, Rect{0, 0, 3, 1}, 0, 0, true), SurfaceResult::Ok);
    EXPECT_EQ(Pixel(dst, 0, 0), 0x00FF);
    EXPECT_EQ(Pixel(dst, 1, 0), 0x0841);
    EXPECT_EQ(Pixel(dst, 2, 0), 0xF800);
    // Without the key, 0 is a colour like the others and overwrites the 0x0841 left by the first
    // copy.
    ASSERT_EQ(dst.CopyFrom(src, Rect{0, 0, 3, 1}, 0, 0, false), SurfaceResult::Ok);
    EXPECT_EQ(Pixel(dst, 1, 0), 0);
}

TEST(SurfaceTest, KeyedCopyFollowsChangedSourcePixels) {
    Surface src(16, 1), dst(16, 1);
    src.Fill(nullptr, 0x0001);
    // This first keyed copy sees a solid row and gets its spans cached, which is what makes the
    // next write a real test.
    dst.CopyFrom(src, Rect{0, 0, 16, 1}, 0, 0, true);
    Put(src, 5, 0, 0);  // the cached spans must be rebuilt
    // A fresh background tells a skipped pixel from a copied one: with the old spans pixel 5 would
    // arrive as 0 instead of staying 0x7777.
    dst.Fill(nullptr, 0x7777);
    dst.CopyFrom(src, Rect{0, 0, 16, 1}, 0, 0, true);
    EXPECT_EQ(Pixel(dst, 4, 0), 0x0001);
    EXPECT_EQ(Pixel(dst, 5, 0), 0x7777);
    EXPECT_EQ(Pixel(dst, 6, 0), 0x0001);
}

TEST(SurfaceTest, SwappedPixelsChangePlacesAndRefreshTheKeyedSpans) {
    Surface a(16, 1), b(16, 1), target(16, 1);
    a.Fill(nullptr, 0x0001);
    target.CopyFrom(a, Rect{0, 0, 16, 1}, 0, 0, true);  // a's spans are cached now
    Put(b, 3, 0, 0x0F0F);
    const uint64_t versionA = a.ContentVersion();
    // Swapping exchanges the pixels of two surfaces of equal size; each keeps its identity, so
    // whatever was derived from a's old pixels must be dropped.
    ASSERT_TRUE(a.SwapPixels(b));
    EXPECT_NE(a.ContentVersion(), versionA);
    EXPECT_EQ(Pixel(b, 0, 0), 0x0001);
    EXPECT_EQ(Pixel(a, 3, 0), 0x0F0F);
    target.Fill(nullptr, 0x7777);
    target.CopyFrom(a, Rect{0, 0, 16, 1}, 0, 0, true);
    // a is now black except at pixel 3. Its old spans called the whole row solid and would copy 0
    // here.
    EXPECT_EQ(Pixel(target, 0, 0), 0x7777) << "a's old spans must not be used for its new pixels";
    EXPECT_EQ(Pixel(target, 3, 0), 0x0F0F);

    // 8 by 2 holds the same 16 pixels as 16 by 1, so comparing pixel counts would not be enough to
    // refuse this swap.
    Surface other(8, 2);
    EXPECT_FALSE(a.SwapPixels(other)) << "sizes differ";
    uint16_t* pixels = nullptr;
    int pitch = 0;
    ASSERT_EQ(b.Lock(nullptr, pixels, pitch), SurfaceResult::Ok);
    EXPECT_FALSE(a.SwapPixels(b)) << "b is locked";
    b.Unlock();
    // After both refusals a still has its own pixels; a refused swap changes nothing.
    EXPECT_EQ(Pixel(a, 3, 0), 0x0F0F);
}

TEST(SurfaceTest, CopiesOutsideEitherSurfaceAreRefused) {
    Surface src(10, 10), dst(20, 20);
    EXPECT_EQ(dst.CopyFrom(src, Rect{0, 0, 11, 5}, 0, 0, true), SurfaceResult::InvalidRect);
    // The source area is fine, but 11 + 10 = 21 passes the target's width of 20.
    EXPECT_EQ(dst.CopyFrom(src, Rect{0, 0, 10, 10}, 11, 0, true), SurfaceResult::InvalidRect);
    EXPECT_EQ(dst.CopyFrom(src, Rect{-1, 0, 5, 5}, 0, 0, false), SurfaceResult::InvalidRect);
    // Targets so far out that their right or bottom edge would wrap round.
    EXPECT_EQ(dst.CopyFrom(src, Rect{0, 0, 10, 10}, 2147483647 - 5, 0, true), SurfaceResult::InvalidRect);
    EXPECT_EQ(dst.CopyFrom(src, Rect{0, 0, 10, 10}, 0, 2147483647 - 5, false), SurfaceResult::InvalidRect);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(dst.CopyFrom(src, Rect{0, 0, 10, 10}, -2147483647 - 1, 0, false), SurfaceResult::InvalidRect);
    EXPECT_EQ(dst.StretchFrom(src, Rect{0, 0, 10, 10}, Rect{0, 0, 21, 5}, false), SurfaceResult::InvalidRect);
}

TEST(SurfaceTest, CopyWithinOneSurfaceHandlesOverlap) {
    Surface s(8, 1);
    for (int x = 0; x < 8; ++x) Put(s, x, 0, static_cast<uint16_t>(x + 1));
    // Pixels 0 to 5 move to 2 to 7. A plain left to right loop would read pixels it had just
    // written and give 1 2 1 2 1 2 1 2.
    ASSERT_EQ(s.CopyFrom(s, Rect{0, 0, 6, 1}, 2, 0, false), SurfaceResult::Ok);
    const uint16_t expected[8] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(Pixel(s, x, 0), expected[x]) << x;
}

using testsupport::KernelSetTest;

// TEST_P bodies run only through an instantiation; Bool() runs each of them twice, with false and
// with true.
INSTANTIATE_TEST_SUITE_P(Surface, KernelSetTest, ::testing::Bool(), testsupport::KernelSetName);

TEST_P(KernelSetTest, RandomCopiesMatchThePerPixelRule) {
    // The fixed seed repeats the same rounds on each run of a build, so the round number in a
    // failure message can be found again.
    std::mt19937 rng(7);
    for (int round = 0; round < 60; ++round) {
        Surface src(1 + static_cast<int>(rng() % 150), 1 + static_cast<int>(rng() % 40));
        FillRandomSprite(src, rng);
        // Larger than the biggest source (150 by 40), so the offsets drawn below always have room.
        Surface dst(160, 50);
        // Several copies share one source, so later keyed copies also meet spans cached by earlier
        // ones.
        for (int copy = 0; copy < 4; ++copy) {
            dst.Fill(nullptr, static_cast<uint16_t>(rng()));
            Rect r;
            r.left = static_cast<int>(rng() % src.Width());
            r.top = static_cast<int>(rng() % src.Height());
            // Gives an area that is never empty and never passes the edge: with width 10 and left
            // 7, right is 8 to 10.
            r.right = r.left + 1 + static_cast<int>(rng() % (src.Width() - r.left));
            r.bottom = r.top + 1 + static_cast<int>(rng() % (src.Height() - r.top));
            // The + 1 lets the copy end exactly at the target's right edge.
            int dx = static_cast<int>(rng() % (dst.Width() - r.Width() + 1));
            int dy = static_cast<int>(rng() % (dst.Height() - r.Height() + 1));
            bool keyed = rng() % 4 != 0;
            // Taken after the fill and before the copy; the plain rule is then applied to it pixel
            // by pixel to form the expected picture.
            std::vector<uint16_t> expected = Snapshot(dst);
            for (int y = 0; y < r.Height(); ++y)
                for (int x = 0; x < r.Width(); ++x) {
                    uint16_t v = Pixel(src, r.left + x, r.top + y);
                    if (!keyed || v != 0) expected[(dy + y) * dst.Width() + dx + x] = v;
                }
            ASSERT_EQ(dst.CopyFrom(src, r, dx, dy, keyed), SurfaceResult::Ok);
            ASSERT_EQ(Snapshot(dst), expected) << "round " << round << " copy " << copy;
        }
    }
}

// The span cache is brought up to date for the rows written since the last
// keyed copy (a lock of some rows, a fill, a copy into the source, a swap):
// keyed copies after random partial changes still follow the plain rule.
TEST_P(KernelSetTest, KeyedCopiesFollowPartlyChangedSources) {
    std::mt19937 rng(23);
    // src and other must have equal sizes or the swap below would be refused. dst leaves 10
    // columns and 4 rows spare for the offsets.
    Surface src(70, 30), other(70, 30), dst(80, 34);
    FillRandomSprite(src, rng);
    FillRandomSprite(other, rng);
    for (int round = 0; round < 80; ++round) {
        const int top = static_cast<int>(rng() % 30);
        const int bottom = top + 1 + static_cast<int>(rng() % (30 - top));
        const int left = static_cast<int>(rng() % 70);
        const Rect area{left, top, left + 1 + static_cast<int>(rng() % (70 - left)), bottom};
        // Changes pile up over the rounds, so the cache is tested after mixed histories and not
        // only after one change.
        switch (rng() % 5) {
            case 0: {
                uint16_t* p = nullptr;
                int pitch = 0;
                ASSERT_EQ(src.Lock(&area, p, pitch), SurfaceResult::Ok);
                for (int y = 0; y < area.Height(); ++y)
                    for (int x = 0; x < area.Width(); ++x)
                        p[y * (pitch / 2) + x] = rng() % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
                ASSERT_EQ(src.Unlock(), SurfaceResult::Ok);
                break;
            }
            case 1: src.Fill(&area, rng() % 2 ? 0 : 0x1234); break;
            // Keyed or not at random; a keyed copy changes just some pixels of the area, those
            // where other is not 0.
            case 2: src.CopyFrom(other, area, area.left, area.top, rng() % 2 == 0); break;
            // other receives src's edited pixels, which case 2 may copy back in a later round.
            case 3: src.SwapPixels(other); break;
            default: break;  // unchanged: the cache is used as it is
        }
        // The lowest bit keeps the background from being 0, so a key pixel copied by mistake
        // cannot look like an untouched one.
        dst.Fill(nullptr, static_cast<uint16_t>(rng() | 1));
        const int dx = static_cast<int>(rng() % 11), dy = static_cast<int>(rng() % 5);
        // Left is 0 to 19 and right 51 to 70, so the part is at least 32 wide and often cuts
        // through spans at either side.
        Rect part{static_cast<int>(rng() % 20), 0, 70 - static_cast<int>(rng() % 20), 30};
        if (rng() % 2) part = Rect{0, 0, 70, 30};
        std::vector<uint16_t> expected = Snapshot(dst);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                if (uint16_t v = Pixel(src, part.left + x, y)) expected[(dy + y) * 80 + dx + x] = v;
        ASSERT_EQ(dst.CopyFrom(src, part, dx, dy, true), SurfaceResult::Ok);
        ASSERT_EQ(Snapshot(dst), expected) << "round " << round;
    }
}

TEST(SurfaceTest, StretchSamplesEachTargetPixelCentre) {
    // Columns hold their index: doubling repeats each, halving picks the odd ones.
    Surface src(8, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) Put(src, x, y, static_cast<uint16_t>(10 * y + x + 1));
    Surface big(16, 4);
    ASSERT_EQ(big.StretchFrom(src, Rect{0, 0, 8, 2}, Rect{0, 0, 16, 4}, false), SurfaceResult::Ok);
    // Target rows 0 and 1 show source row 0, and columns pair up the same way: pixel (5, 3) is 10
    // * 1 + 2 + 1 = 13.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 16; ++x) EXPECT_EQ(Pixel(big, x, y), 10 * (y / 2) + x / 2 + 1) << x << "," << y;
    Surface small(4, 1);
    ASSERT_EQ(small.StretchFrom(src, Rect{0, 0, 8, 2}, Rect{0, 0, 4, 1}, false), SurfaceResult::Ok);
    // Column x samples (2x + 1) * 8 / 8 = 2x + 1, and the single row samples (1 * 2) / 2 = 1, so
    // column 0 reads 10 + 1 + 1 = 12.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(Pixel(small, x, 0), 10 + 2 * x + 2) << x;
}

TEST(SurfaceTest, RandomStretchesMatchTheNearestRule) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        Surface src(1 + static_cast<int>(rng() % 90), 1 + static_cast<int>(rng() % 60));
        FillRandomSprite(src, rng);
        Surface dst(120, 80);
        dst.Fill(nullptr, 0x5555);
        Rect s{0, 0, src.Width(), src.Height()};
        Rect d;
        // Targets run from one pixel to the full 120 by 80 and sources up to 90 by 60, so rounds
        // both shrink and enlarge.
        d.left = static_cast<int>(rng() % 60);
        d.top = static_cast<int>(rng() % 40);
        d.right = d.left + 1 + static_cast<int>(rng() % (120 - d.left));
        d.bottom = d.top + 1 + static_cast<int>(rng() % (80 - d.top));
        bool keyed = rng() % 2 == 0;
        std::vector<uint16_t> expected = Snapshot(dst);
        for (int j = 0; j < d.Height(); ++j)
            for (int i = 0; i < d.Width(); ++i) {
                // The target pixel's centre, i + 1/2, scaled to the source and rounded down, with
                // both sides doubled to stay in integers. From 3 pixels to 2: i = 0 gives 3 / 4 =
                // 0 and i = 1 gives 9 / 4 = 2. The result stays below the source width.
                int sx = static_cast<int>((2 * int64_t{i} + 1) * s.Width() / (2 * int64_t{d.Width()}));
                int sy = static_cast<int>((2 * int64_t{j} + 1) * s.Height() / (2 * int64_t{d.Height()}));
                uint16_t v = Pixel(src, sx, sy);
                if (!keyed || v != 0) expected[(d.top + j) * 120 + d.left + i] = v;
            }
        ASSERT_EQ(dst.StretchFrom(src, s, d, keyed), SurfaceResult::Ok);
        ASSERT_EQ(Snapshot(dst), expected) << "round " << round;
    }
}

TEST(SurfaceTest, FillCoversExactlyTheArea) {
    Surface s(20, 3);
    // Right and bottom are exclusive: only row 1, pixels 3 to 16, may change.
    Rect area{3, 1, 17, 2};
    ASSERT_EQ(s.Fill(&area, 0xABCD), SurfaceResult::Ok);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x) EXPECT_EQ(Pixel(s, x, y), (y == 1 && x >= 3 && x < 17) ? 0xABCD : 0) << x;
}

TEST(BlitKernelsTest, KeyedSelectsOfEveryLengthFollowTheRule) {
    std::mt19937 rng(3);
    std::vector<uint16_t> src(90), before(90);
    for (uint16_t& v : src) v = rng() % 3 == 0 ? 0 : static_cast<uint16_t>(rng());
    for (uint16_t& v : before) v = static_cast<uint16_t>(rng());
    // Consecutive lengths from 0 up leave every possible remainder after the vector blocks. The
    // longest ends at index 80 of 90, so the pixels behind it show an overrun.
    for (int n = 0; n < 80; ++n) {
        std::vector<uint16_t> expected = before;
        for (int i = 0; i < n; ++i)
            if (src[i + 1] != 0) expected[i + 2] = src[i + 1];
        std::vector<uint16_t> sse2 = before;
        // Different offsets for target and source keep the two from sharing the same alignment.
        platform::blit::KeyedSelect(sse2.data() + 2, src.data() + 1, n);
        ASSERT_EQ(sse2, expected) << n;
#ifdef TARVELLION_AVX2_KERNELS
        // AVX2 instructions fault on a processor that lacks them, so the kernel is called only
        // when this says it may be.
        if (!platform::blit::Avx2Kernels()) continue;
        std::vector<uint16_t> avx2 = before;
        platform::blit::avx2::KeyedSelect(avx2.data() + 2, src.data() + 1, n);
        ASSERT_EQ(avx2, expected) << "avx2 " << n;
#endif
    }
}

TEST(BlitKernelsTest, SpanCopiesAndFillsOfEveryLengthTouchOnlyTheirPixels) {
    std::vector<uint8_t> src(200), dst(200);
    // 7 is odd, so the values do not repeat within 200 bytes and a copy shifted by even one byte
    // is noticed.
    for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 7 + 1);
    for (size_t offset = 0; offset < 3; ++offset)
        for (size_t n = 0; n < 100; ++n) {
            std::fill(dst.begin(), dst.end(), uint8_t{0xEE});
            platform::blit::CopyBytes(dst.data() + 5 + offset, src.data() + offset, n);
            for (size_t i = 0; i < dst.size(); ++i) {
                bool inside = i >= 5 + offset && i < 5 + offset + n;
                // Target byte 5 + offset + k comes from source byte offset + k, which makes the
                // source index i - 5 whatever the offset.
                ASSERT_EQ(dst[i], inside ? src[i - 5] : 0xEE) << n << " at " << i;
            }
        }
#ifdef TARVELLION_AVX2_KERNELS
    if (platform::blit::Avx2Kernels()) {
        // Runs to longer lengths than above, up to 139 bytes, which is past four 32 byte blocks.
        for (size_t offset = 0; offset < 3; ++offset)
            for (size_t n = 0; n < 140; ++n) {
                std::fill(dst.begin(), dst.end(), uint8_t{0xEE});
                platform::blit::avx2::CopyBytes(dst.data() + 5 + offset, src.data() + offset, n);
                for (size_t i = 0; i < dst.size(); ++i) {
                    bool inside = i >= 5 + offset && i < 5 + offset + n;
                    ASSERT_EQ(dst[i], inside ? src[i - 5] : 0xEE) << "avx2 " << n << " at " << i;
                }
            }
    }
#endif
    std::vector<uint16_t> pixels(80);
    for (int n = 0; n < 60; ++n) {
        std::fill(pixels.begin(), pixels.end(), uint16_t{1});
        // Length 0 must write nothing, and the 1s on both sides of the span catch a fill that
        // starts early or runs on.
        platform::blit::FillSpan(pixels.data() + 3, 0xBEEF, n);
        for (int i = 0; i < 80; ++i) ASSERT_EQ(pixels[i], (i >= 3 && i < 3 + n) ? 0xBEEF : 1) << n;
    }
}

namespace {

std::vector<Rect> Listed(const Surface& s, uint64_t token) {
    const std::vector<Rect>* written = s.WrittenSince(token);
    // A missing list becomes one impossible area, so Same can tell it from an empty list, which
    // means marked and not written since.
    return written != nullptr ? *written : std::vector<Rect>{{-1, -1, -1, -1}};
}

// Order counts: the areas must be listed in the order of the writes.
bool Same(const std::vector<Rect>& a, const std::vector<Rect>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].left != b[i].left || a[i].top != b[i].top || a[i].right != b[i].right || a[i].bottom != b[i].bottom)
            return false;
    return true;
}

}  // namespace

// A layer that repaints only what was drawn over must learn of every write:
// fills, copies (keyed or not), stretched copies and locked areas; the list
// goes with the pixels through a swap and is gone after a loss.
TEST(SurfaceTest, EveryWriteAfterAPaintMarkIsListedWithThePixels) {
    Surface target(40, 30), other(40, 30), source(10, 10);
    source.Fill(nullptr, 0x0001);
    EXPECT_EQ(target.WrittenSince(7), nullptr) << "never marked";
    target.Fill(nullptr, 0x1234);  // before the mark: not listed
    target.MarkPainted(7);
    EXPECT_TRUE(Same(Listed(target, 7), {}));
    EXPECT_EQ(target.WrittenSince(8), nullptr) << "another layer's token";

    const Rect fill{1, 2, 5, 6};
    target.Fill(&fill, 0x00FF);
    // What is listed is the target area, the source's size moved to the target position: 4 by 3 at
    // (20, 10) gives {20, 10, 24, 13}.
    target.CopyFrom(source, Rect{0, 0, 4, 3}, 20, 10, true);
    target.CopyFrom(source, Rect{2, 2, 10, 10}, 30, 20, false);
    target.StretchFrom(source, Rect{0, 0, 10, 10}, Rect{0, 10, 20, 30}, true);
    uint16_t* pixels = nullptr;
    int pitch = 0;
    const Rect locked{3, 4, 9, 7};
    // Nothing is written through the pointer, yet the area is listed: a lock counts as a write to
    // all of it.
    ASSERT_EQ(target.Lock(&locked, pixels, pitch), SurfaceResult::Ok);
    ASSERT_EQ(target.Unlock(), SurfaceResult::Ok);
    const std::vector<Rect> all = {fill, {20, 10, 24, 13}, {30, 20, 38, 28}, {0, 10, 20, 30}, locked};
    EXPECT_TRUE(Same(Listed(target, 7), all));

    // Gives the other side a mark of its own, to show that token and list travel both ways in the
    // swap.
    other.MarkPainted(9);
    ASSERT_TRUE(target.SwapPixels(other));
    EXPECT_TRUE(Same(Listed(other, 7), all)) << "the list follows the pixels";
    EXPECT_TRUE(Same(Listed(target, 9), {}));
    EXPECT_EQ(target.WrittenSince(7), nullptr);
    EXPECT_EQ(other.PaintedToken(), 7u);
    EXPECT_EQ(target.PaintedToken(), 9u);

    // The token is the same as before, so only the marking itself can have emptied the list.
    other.MarkPainted(7);
    EXPECT_TRUE(Same(Listed(other, 7), {})) << "a new mark starts a new list";
    other.MarkLost();
    EXPECT_EQ(other.WrittenSince(7), nullptr) << "lost pixels";
    // 0 is the token of a surface that carries no mark.
    EXPECT_EQ(other.PaintedToken(), 0u);
    other.Restore();
    EXPECT_EQ(other.WrittenSince(7), nullptr) << "restored pixels are black, not the painted picture";
    EXPECT_EQ(other.PaintedToken(), 0u);
}

TEST(SurfaceTest, MoreWritesThanAreListedForgetTheMark) {
    Surface target(8, 8);
    target.MarkPainted(3);
    const Rect one{0, 0, 1, 1};
    // Fills up to exactly the limit. The same area is listed again for each write, so repeats use
    // up room too.
    for (size_t i = 0; i < Surface::kMaxWrittenAreas; ++i) target.Fill(&one, 1);
    ASSERT_NE(target.WrittenSince(3), nullptr);
    EXPECT_EQ(target.WrittenSince(3)->size(), Surface::kMaxWrittenAreas);
    // One write more drops the whole list and the token, so the caller must repaint everything
    // instead of missing an area.
    target.Fill(&one, 1);
    EXPECT_EQ(target.WrittenSince(3), nullptr);
    EXPECT_EQ(target.PaintedToken(), 0u) << "nobody may take the unlisted writes for none";
}

TEST(SurfaceTest, OnlyASurfaceWithoutKeyPixelsHasNoKeyPixels) {
    // 33 is one more than a multiple of 8 and 16, so the last pixel of a row falls outside whole
    // blocks of those sizes.
    Surface s(33, 4);
    s.Fill(nullptr, 0x0101);
    EXPECT_TRUE(s.HasNoKeyPixels());
    Put(s, 32, 3, 0);
    EXPECT_FALSE(s.HasNoKeyPixels()) << "the last pixel";
    // The answer has to follow the pixels in both directions, so an earlier result may not be kept
    // across a write.
    Put(s, 32, 3, 5);
    EXPECT_TRUE(s.HasNoKeyPixels());
    Put(s, 0, 0, 0);
    EXPECT_FALSE(s.HasNoKeyPixels()) << "the first pixel";
}

// The bands cover the union of the written areas, every pixel of it once.
TEST(SurfaceTest, WrittenBandsCoverTheWrittenAreasOnce) {
    Surface target(64, 48);
    std::mt19937 random(4);
    for (int round = 0; round < 20; ++round) {
        const uint64_t token = Surface::NewPaintToken();
        target.MarkPainted(token);
        std::vector<int> written(64 * 48, 0);
        // Must not exceed Surface::kMaxWrittenAreas, since further writes would make the surface
        // forget the mark.
        for (int i = 0; i < 12; ++i) {
            const int left = int(random() % 64), top = int(random() % 48);
            const Rect area{left, top, left + 1 + int(random() % (64 - left)), top + 1 + int(random() % (48 - top))};
            target.Fill(&area, 1);
            for (int y = area.top; y < area.bottom; ++y)
                for (int x = area.left; x < area.right; ++x) written[y * 64 + x] = 1;
        }
        std::vector<Rect> bands;
        ASSERT_TRUE(target.WrittenBandsSince(token, bands));
        std::vector<int> covered(64 * 48, 0);
        for (const Rect& band : bands)
            for (int y = band.top; y < band.bottom; ++y)
                for (int x = band.left; x < band.right; ++x) ++covered[y * 64 + x];
        // Compares counts, not flags: a pixel in two bands gives 2 and a missed one 0, while the
        // number and order of the bands stay free.
        EXPECT_EQ(covered, written) << "round " << round;
    }
    std::vector<Rect> none;
    EXPECT_FALSE(target.WrittenBandsSince(Surface::NewPaintToken(), none)) << "another token";
}
