// The software path's smooth scaling: a linear filter with the pixel centres
// aligned and the edges clamped, and the rows it must redraw for a change.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/BilinearScale.h"
#include "support/KernelSets.h"

namespace {

using platform::BilinearScale;

TEST(BilinearScale, TwoPixelsGrowIntoARampWithClampedEnds) {
    const std::vector<uint32_t> source = {0x000000, 0xFFFFFF};
    BilinearScale scale;
    scale.Prepare(2, 1, 4, 1);
    std::vector<uint32_t> target(4, 0);
    scale.ScaleRows(source.data(), 2, target.data(), 4, 0, 0, 0xFF000000u);
    EXPECT_EQ(target, (std::vector<uint32_t>{0xFF000000u, 0xFF3F3F3Fu, 0xFFBFBFBFu, 0xFFFFFFFFu}));
}

TEST(BilinearScale, TheSameSizeCopiesAndEachChannelMixesOnItsOwn) {
    const std::vector<uint32_t> source = {0xFF0000, 0x00FF00, 0x0000FF, 0x123456};
    BilinearScale scale;
    scale.Prepare(2, 2, 2, 2);
    std::vector<uint32_t> target(4, 0);
    scale.ScaleRows(source.data(), 2, target.data(), 2, 0, 1, 0);
    EXPECT_EQ(target, source);

    // Red over green, halfway: no channel bleeds into its neighbour.
    const std::vector<uint32_t> column = {0xFF0000, 0x00FF00};
    scale.Prepare(1, 2, 1, 4);
    std::vector<uint32_t> tall(4, 0);
    scale.ScaleRows(column.data(), 1, tall.data(), 1, 0, 3, 0);
    EXPECT_EQ(tall[0], 0xFF0000u);
    EXPECT_EQ(tall[1], 0xBF3F00u);
    EXPECT_EQ(tall[2], 0x3FBF00u);
    EXPECT_EQ(tall[3], 0x00FF00u);
}

TEST(BilinearScale, AChangedSourceRowRedrawsEveryTargetRowThatReadsIt) {
    BilinearScale scale;
    scale.Prepare(800, 600, 1440, 1080);
    int first = 0;
    int last = 0;
    scale.RowsReading(300, 300, first, last);
    // Target rows whose two taps include source row 300: a band of about
    // two source rows' height, 1.8 target rows each.
    EXPECT_GT(last, first);
    EXPECT_LE(last - first + 1, 5);
    EXPECT_NEAR((first + last) / 2.0, 300 * 1.8 + 0.4, 2.0);
    scale.RowsReading(0, 599, first, last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 1079);
}

// The filter's rule one pixel at a time: the target centre between two
// source centres (clamped at the edges), each 8-bit channel mixed in 1/256
// steps across, then down.
struct Tap {
    int near, far;
    uint32_t fraction;
};

Tap PlainTap(int t, int source, int target) {
    const int64_t at = std::clamp<int64_t>(((int64_t(2 * t + 1) * source * 256) / (2 * int64_t(target))) - 128, 0,
                                           int64_t(source - 1) * 256);
    return Tap{int(at >> 8), std::min(int(at >> 8) + 1, source - 1), uint32_t(at & 255)};
}

uint32_t PlainMix(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t out = 0;
    for (int shift : {0, 8, 16})
        out |= ((((a >> shift) & 255) * (256 - f) + ((b >> shift) & 255) * f) >> 8) << shift;
    return out;
}

class BilinearScaleKernels : public testsupport::KernelSetTest {};

TEST_P(BilinearScaleKernels, EverySizeGivesThePixelsOfThePlainRule) {
    struct Size {
        int sw, sh, tw, th;
    };
    const Size sizes[] = {{800, 600, 1440, 1080}, {800, 600, 1000, 750}, {800, 600, 1067, 800},
                          {37, 5, 101, 13},       {9, 3, 16, 7},         {800, 600, 500, 375}, {7, 2, 30, 3}};
    std::mt19937 random(19);
    for (const Size& size : sizes) {
        std::vector<uint32_t> source(size_t(size.sw) * size.sh);
        for (uint32_t& p : source) p = random();  // the alpha byte too, which must not leak
        BilinearScale scale;
        scale.Prepare(size.sw, size.sh, size.tw, size.th);
        const int pitch = size.tw + 3;
        std::vector<uint32_t> target(size_t(pitch) * size.th, 0xDEADBEEFu);
        scale.ScaleRows(source.data(), size.sw, target.data(), pitch, 0, size.th - 1, 0xFF000000u);
        for (int y = 0; y < size.th; ++y) {
            const Tap down = PlainTap(y, size.sh, size.th);
            for (int x = 0; x < size.tw; ++x) {
                const Tap across = PlainTap(x, size.sw, size.tw);
                auto widened = [&](int row) {
                    const uint32_t* in = source.data() + size_t(row) * size.sw;
                    return PlainMix(in[across.near], in[across.far], across.fraction);
                };
                const uint32_t want = PlainMix(widened(down.near), widened(down.far), down.fraction) | 0xFF000000u;
                ASSERT_EQ(target[size_t(y) * pitch + x], want)
                    << size.sw << "x" << size.sh << " to " << size.tw << "x" << size.th << " at " << x << ", " << y;
            }
            EXPECT_EQ(target[size_t(y) * pitch + size.tw], 0xDEADBEEFu) << "past the row's end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EitherKernelSet, BilinearScaleKernels, ::testing::Bool(), testsupport::KernelSetName);

}  // namespace
