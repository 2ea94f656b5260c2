// Where a frame differs from the one on screen: the parts of rows handed over
// for converting and the rectangles handed to the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/FrameDamage.h"

namespace {

using platform::FrameDamage;
using platform::Rect;

struct Part {
    int y, x, n;
    bool operator==(const Part& other) const { return y == other.y && x == other.x && n == other.n; }
};

struct Frames {
    Frames(int width, int height, int pitch)
        : width(width), height(height), pitch(pitch), now(size_t(pitch) * height, 0x1234),
          shown(size_t(pitch) * height, 0x1234) {}
    void Change(int x, int y) { now[size_t(y) * pitch + x] ^= 0x0801; }
    bool Find(FrameDamage& damage, int top, int bottom) {
        parts.clear();
        return damage.Find(now.data(), shown.data(), width, pitch, top, bottom,
                           [&](int y, int x, int n) { parts.push_back(Part{y, x, n}); });
    }
    int width, height, pitch;
    std::vector<uint16_t> now, shown;
    std::vector<Part> parts;
};

std::string Describe(const std::vector<Rect>& rects) {
    std::ostringstream text;
    for (const Rect& r : rects) text << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "} ";
    return text.str();
}

// One changed pixel gives its block's part of its row and the block's part of
// its band; at the right edge the block is as narrow as what is left.
TEST(FrameDamage, OneChangedPixelGivesItsBlockInItsBand) {
    struct Case {
        int x, y;
        Part part;
        Rect rect;
    };
    // 70 pixels wide (blocks of 32, 32 and 6), 20 rows (bands of 8, 8 and 4),
    // rows 72 pixels apart.
    const Case cases[] = {
        {0, 0, {0, 0, 32}, {0, 0, 32, 8}},       {31, 7, {7, 0, 32}, {0, 0, 32, 8}},
        {32, 8, {8, 32, 32}, {32, 8, 64, 16}},   {63, 15, {15, 32, 32}, {32, 8, 64, 16}},
        {64, 16, {16, 64, 6}, {64, 16, 70, 20}}, {69, 19, {19, 64, 6}, {64, 16, 70, 20}},
    };
    FrameDamage damage;
    for (const Case& c : cases) {
        Frames frames(70, 20, 72);
        frames.Change(c.x, c.y);
        ASSERT_TRUE(frames.Find(damage, 0, 20)) << c.x << ", " << c.y;
        EXPECT_EQ(frames.parts, std::vector<Part>{c.part}) << c.x << ", " << c.y;
        ASSERT_EQ(damage.Rects().size(), 1u) << c.x << ", " << c.y << ": " << Describe(damage.Rects());
        const Rect& r = damage.Rects()[0];
        EXPECT_EQ((std::vector<int>{r.left, r.top, r.right, r.bottom}),
                  (std::vector<int>{c.rect.left, c.rect.top, c.rect.right, c.rect.bottom}))
            << c.x << ", " << c.y;
    }
    Frames same(70, 20, 72);
    EXPECT_FALSE(same.Find(damage, 0, 20));
    EXPECT_TRUE(damage.Rects().empty());
    EXPECT_TRUE(same.parts.empty());
}

// A car's edges: two columns changing down several bands give one tall
// rectangle each; a run of neighbouring blocks is one rectangle, and one that
// widens in the next band starts another there.
TEST(FrameDamage, RunsOfChangedBlocksGrowDownwardsWhileTheirColumnsStayTheSame) {
    Frames frames(256, 40, 256);
    for (int y = 3; y < 29; ++y) {
        frames.Change(40, y);   // block 1
        frames.Change(200, y);  // block 6
    }
    frames.Change(100, 33);  // blocks 3 and 4, band 4
    frames.Change(130, 35);
    FrameDamage damage;
    ASSERT_TRUE(frames.Find(damage, 0, 40));
    EXPECT_EQ(Describe(damage.Rects()), "{32,0,64,32} {192,0,224,32} {96,32,160,40} ");
    EXPECT_EQ(frames.parts.size(), 2u * 26u + 2u) << "each row's changed blocks, once";

    // Rows outside top..bottom are not looked at; a first band cut short
    // starts at top.
    ASSERT_TRUE(frames.Find(damage, 5, 12));
    EXPECT_EQ(Describe(damage.Rects()), "{32,5,64,12} {192,5,224,12} ");
}

// Limited to the areas written since both frames were painted whole, only
// blocks those areas touch are compared (elsewhere the frames are known to
// be equal); the limit holds for one Find.
TEST(FrameDamage, ALimitedSearchLooksOnlyWhereEitherFrameWasWritten) {
    Frames frames(128, 32, 128);
    frames.Change(10, 2);   // inside the area written in the new frame
    frames.Change(100, 20); // inside the area written in the shown frame
    frames.Change(60, 12);  // in neither
    FrameDamage damage;
    damage.LimitTo({Rect{5, 1, 20, 4}}, {Rect{96, 17, 110, 25}}, 128, 32);
    ASSERT_TRUE(frames.Find(damage, 0, 32));
    EXPECT_EQ(Describe(damage.Rects()), "{0,0,32,8} {96,16,128,24} ");
    ASSERT_TRUE(frames.Find(damage, 0, 32));
    EXPECT_EQ(Describe(damage.Rects()), "{0,0,32,8} {32,8,64,16} {96,16,128,24} ") << "the next search looks everywhere";
}

// Scattered changes of every shape: the rectangles never overlap and hold
// every differing pixel, and the parts handed over are exactly the row parts
// that differ.
TEST(FrameDamage, RectanglesHoldEveryDifferenceAndNeverOverlap) {
    std::mt19937 random(7);
    FrameDamage damage;
    for (int round = 0; round < 40; ++round) {
        const int width = 1 + int(random() % 300);
        const int height = 1 + int(random() % 70);
        Frames frames(width, height, width + int(random() % 5));
        const int changes = int(random() % 60);
        for (int i = 0; i < changes; ++i) frames.Change(int(random() % width), int(random() % height));
        const bool any = frames.Find(damage, 0, height);
        std::vector<int> cover(size_t(width) * height, 0);
        for (const Rect& r : damage.Rects()) {
            ASSERT_TRUE(r.left >= 0 && r.right <= width && r.top >= 0 && r.bottom <= height && r.left < r.right &&
                        r.top < r.bottom)
                << Describe(damage.Rects());
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < r.right; ++x) ++cover[size_t(y) * width + x];
        }
        std::vector<Part> expected;
        for (int y = 0; y < height; ++y)
            for (int x0 = 0; x0 < width; x0 += FrameDamage::kBlockPixels) {
                const int n = std::min(FrameDamage::kBlockPixels, width - x0);
                bool differs = false;
                for (int x = x0; x < x0 + n; ++x) {
                    const size_t i = size_t(y) * frames.pitch + x;
                    const int covered = cover[size_t(y) * width + x];
                    ASSERT_LE(covered, 1) << "overlapping rectangles at " << x << ", " << y;
                    if (frames.now[i] != frames.shown[i]) {
                        differs = true;
                        ASSERT_EQ(covered, 1) << "a difference outside every rectangle at " << x << ", " << y;
                    }
                }
                if (differs) expected.push_back(Part{y, x0, n});
            }
        EXPECT_EQ(frames.parts, expected) << "round " << round;
        EXPECT_EQ(any, !expected.empty());
    }
}

}  // namespace
