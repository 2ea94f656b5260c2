/*
 * Pins down how world pixels turn into grid cells and how invisible blocks stop movement. The
 * Grid2D tests build 20 by 10 cells of 40 by 75 pixels and look up points inside, on and beyond
 * the edges, then check what is left after a refused Init or none at all. The WorldTest cases go
 * through the game's settings instead: they check the grid a level asks for and the shared
 * BlockInfo registry, which a block enters once and leaves when destroyed.
 */
#include <gtest/gtest.h>

#include "world/Grid2D.h"
#include "world/InvisibleBlockObject.h"
#include "world/WorldFixture.h"

namespace {

using worldtest::WorldTest;

// A world pixel and the cell expected for it; lat is the column (x), lng the row (y).
struct CellCase {
    int px;
    int py;
    int lat;
    int lng;
};

TEST(Grid2DTest, EveryPointMapsToAValidCell) {
    Grid2D<int, WorldCell> grid;
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    // Points outside end in the nearest edge cell: -41 / 40 gives -1, held at column 0, and 1300 /
    // 40 gives 32, held at column 19.
    const CellCase cases[] = {
        {0, 0, 0, 0},        {39, 74, 0, 0},   {40, 75, 1, 1},   {-1, -1, 0, 0},  // -1 / 40 truncates to 0
        {-41, -76, 0, 0},    {799, 749, 19, 9}, {800 + 500, 5000, 19, 9},
    };
    for (const CellCase& c : cases) {
        Point cell = grid.CellIndexOf(c.px, c.py);
        EXPECT_EQ(cell.x, c.lat) << c.px << "," << c.py;
        EXPECT_EQ(cell.y, c.lng) << c.px << "," << c.py;
    }
}

TEST(Grid2DTest, OutsideIsTheHalfOpenWorldRectangle) {
    Grid2D<int, WorldCell> grid;
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    EXPECT_FALSE(grid.IsOutside(grid.totalWidth - 1, 0));
    EXPECT_TRUE(grid.IsOutside(grid.totalWidth, 0));
    EXPECT_TRUE(grid.IsOutside(0, -1));
    EXPECT_FALSE(grid.IsOutside(0, grid.totalHeight - 1));
    EXPECT_TRUE(grid.IsOutside(0, grid.totalHeight));
    EXPECT_EQ(grid.totalWidth, 800);
    EXPECT_EQ(grid.totalHeight, 750);
}

TEST(Grid2DTest, RebuildingDriesEveryCellAndCentresUseIntegerHalves) {
    Grid2D<int, WorldCell> grid;
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    grid.CellAt(100, 100) |= CELL_WATER;
    grid.CellAt(-5000, 99999) |= CELL_WATER;  // clamped to column 0 of the top row
    EXPECT_EQ(grid.CellAt(119, 149) & CELL_WATER, CELL_WATER) << "same cell as (100, 100)";
    // Same sizes as before, so an Init that kept cells of an unchanged grid would leave the water
    // in place and fail here.
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    for (int lng = 0; lng < 10; ++lng) {
        for (int lat = 0; lat < 20; ++lat) EXPECT_EQ(grid.CellAt(lat * 40, lng * 75), 0);
    }
    // 3 * 40 + 20 = 140 and 2 * 75 + 37 = 187, since 75 / 2 drops its half.
    EXPECT_EQ(grid.CellCenter(3, 2), (Point{140, 187}));
}

// Counts and sizes come from the settings: a grid whose pixel size does not
// fit an int is refused, and centres of any index are taken in 64 bits.
TEST(Grid2DTest, AGridTooLargeForItsPixelsIsRefused) {
    Grid2D<int, WorldCell> grid;
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    // 2000000000 * 40 does not fit an int. The refusal also discards the good grid built just
    // before, so no old cells stay reachable.
    EXPECT_FALSE(grid.Init(2000000000, 10, 40, LONG_CELL_HEIGHT));
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.totalWidth, 0);
    EXPECT_EQ(grid.latCount, 0);
    EXPECT_FALSE(grid.Init(20, 10, 40, 2147483647));
    EXPECT_EQ(grid.CellAt(10, 10), 0);
    ASSERT_TRUE(grid.Init(20, 10, 40, LONG_CELL_HEIGHT));
    EXPECT_EQ(grid.CellCenter(2147483647, -2147483647 - 1), (Point{kFarPixel, -kFarPixel}));
}

TEST(Grid2DTest, AGridWithoutCellsAnswersWithoutTouchingMemory) {
    Grid2D<int, WorldCell> grid;
    EXPECT_FALSE(grid.HasCells());
    EXPECT_EQ(grid.CellAt(10, 10), 0);
    EXPECT_TRUE(grid.IsOutside(0, 0));
}

TEST_F(WorldTest, InvisibleBlocksIncludeTheirEdgesAndEmptyRegistryBlocksNothing) {
    Configure();
    BlockInfo& blocks = BlockInfo::Instance();
    EXPECT_FALSE(blocks.IsBlocked(0, 0));
    EXPECT_FALSE(blocks.IsBlockedAfter(0, 0, 1.0f));
    {
        // The inner scope ends the block's life before the registry is checked again.
        InvisibleBlockObject block;
        EXPECT_EQ(block.name, "ArbitraryObject");
        block.Init(100, 200, 40, 30);
        block.Init(100, 200, 40, 30);
        EXPECT_EQ(blocks.objects.size(), 1u) << "added once";
        EXPECT_TRUE(blocks.IsBlocked(120, 215)) << "2|dx| == width and 2|dy| == height";
        EXPECT_FALSE(blocks.IsBlocked(121, 200));
        EXPECT_FALSE(blocks.IsBlocked(100, 216));
        EXPECT_TRUE(blocks.IsBlockedAfter(80, 185, 10.0f)) << "invisible blocks do not move";
    }
    EXPECT_TRUE(blocks.objects.empty()) << "a destroyed block leaves the registry";
    EXPECT_FALSE(blocks.IsBlocked(100, 200));
}

TEST_F(WorldTest, MisalignedLateralCellsKeepTheOldGrid) {
    Configure("gridWidthUnits 810\n");
    game().level.NewGame();
    game().level.UpdateAreasInLevel();
    // A 4 by 4 grid that no setting asks for shows whether the old one was kept; 810 units leave
    // the remainder of 10 that the log reports.
    game().worldGrid.Init(4, 4, 10, 75);
    env.ClearLog();
    EXPECT_FALSE(game().InitWorldGrid());
    EXPECT_EQ(env.Log(), "The lateral world cells are not aligned to world units. Ramainder 10 ");
    EXPECT_EQ(game().worldGrid.latCount, 4);
    EXPECT_EQ(game().worldGrid.cellWidth, 10);
}

TEST_F(WorldTest, TheLevelGridHasOneRowPerLaneGrassAndStartStrip) {
    Configure();
    BuildLevel();
    const Grid2D<int, WorldCell>& grid = game().worldGrid;
    EXPECT_EQ(grid.latCount, 20);
    EXPECT_EQ(grid.cellWidth, 40);
    EXPECT_EQ(grid.cellHeight, 75);
    EXPECT_EQ(grid.longCount, game().level.GetNumLongCells());
    EXPECT_EQ(grid.longCount, 3 * 3 + 1);
}

}  // namespace
