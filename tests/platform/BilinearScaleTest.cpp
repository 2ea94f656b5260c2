// The software path's smooth scaling: a linear filter with the pixel centres
// aligned and the edges clamped, and the rows it must redraw for a change.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/BilinearScale.h"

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

}  // namespace
