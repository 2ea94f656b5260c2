/*
 * Checks how a level's object files and goal settings become blocks, water cells and a goal on the
 * grid. A test typically writes settings and an object file into its environment, has Game load
 * them, and reads the outcome back from the grid, the block registry, the goal and the log. Game
 * and the other singletons are shared, so the fixture sets level, grid size and random seed before
 * each test. A test that needs another grid must set it up before loading, because water is kept
 * as a flag in the grid's cells. Bad entries are expected to be logged and skipped, with a goal
 * placed all the same.
 */
#include <gtest/gtest.h>

#include "app/Randomizer.h"
#include "game/Game.h"
#include "world/BlockInfo.h"
#include "world/WaterLilyGoal.h"
#include "support/GameTestEnvironment.h"

namespace {

// A three-area level of 20 x 20 cells of 40 x 75 units.
class LevelObjectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game& game = Game::Instance();
        game.level.areasInLevel = 3;
        game.level.worldIndex = 0;
        game.level.firstArea = 0;
        game.level.levelIndex = 0;
        game.worldGrid.Init(20, 20, 40, 75);
        Randomizer::Instance().Seed(7);
    }
    // Sets the goal for column 00 of the tables only. The tests whose level reads another column
    // load their own text.
    void Config(int goalLat, int goalLong) {
        env.LoadConfig("GoalCellLat_00_00 " + std::to_string(goalLat) + "\nGoalCellLong_00_00 " +
                       std::to_string(goalLong) + "\n");
    }
    bool IsWater(int lat, int lng) {
        // CellAt takes a position in world units, not cell numbers, hence the way through the
        // cell's centre.
        Point c = Game::Instance().worldGrid.CellCenter(lat, lng);
        return (Game::Instance().worldGrid.CellAt(c.x, c.y) & CELL_WATER) != 0;
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(LevelObjectsTest, BlocksAndWaterComeFromTheFile) {
    Config(10, 19);
    // The lines cover a comment, a block, a commented-out water cell, water without spaces and
    // with a CR, a line that cannot be parsed, and an unknown type. The good lines must still load
    // around the bad ones.
    env.WriteDataFile("ArbitraryObjects_00_00.txt",
                      "# a comment\n"
                      "1, 5, 2, 40, 75\n"
                      "#2, 0, 0, 0, 0\n"
                      "2,3,4,0,0\r\n"
                      "not a line\n"
                      "7, 1, 1, 1, 1\n");
    Game& game = Game::Instance();
    ASSERT_TRUE(game.LoadLevelObjects());
    Point c = game.worldGrid.CellCenter(5, 2);
    EXPECT_TRUE(BlockInfo::Instance().IsBlocked(c.x, c.y));
    // The centre of cell (5, 2) is x 5 * 40 + 20 = 220, y 2 * 75 + 37 = 187. A block 40 wide
    // reaches 20 to each side with its edge included, so x 240 is blocked and x 241 is free.
    EXPECT_TRUE(BlockInfo::Instance().IsBlocked(c.x + 20, c.y - 37));
    EXPECT_FALSE(BlockInfo::Instance().IsBlocked(c.x + 21, c.y));
    EXPECT_TRUE(IsWater(3, 4));
    // The commented-out line would have put water here.
    EXPECT_FALSE(IsWater(0, 0));
    EXPECT_NE(env.Log().find(" Invalid arbitrary object type 7.\n"), std::string::npos);
    ASSERT_NE(game.goal, nullptr);
    EXPECT_EQ(game.goal->x, 10 * 40 + 20.0f);
    EXPECT_EQ(game.goal->y, 19 * 75 + 37.0f);
    // The block and the goal. Water is only a flag in its cell and adds no object.
    EXPECT_EQ(game.levelObjects.size(), 2u);

    game.ClearLevelObjects();
    EXPECT_EQ(game.goal, nullptr);
    EXPECT_FALSE(BlockInfo::Instance().IsBlocked(c.x, c.y)) << "blocks unregister when deleted";
}

TEST_F(LevelObjectsTest, TheFileOfAHigherAreaIsPlacedSixRowsUp) {
    Config(10, 19);
    Game& game = Game::Instance();
    // One area more than the fixture's three, so the grid also needs six more rows, 26 instead of
    // 20.
    game.level.areasInLevel = 4;
    game.worldGrid.Init(20, 26, 40, 75);
    env.WriteDataFile("ArbitraryObjects_00_01.txt", "2, 3, 4, 0, 0\n");
    game.LoadLevelObjects();
    // Row 4 of the second file lands in row 4 + 6 = 10.
    EXPECT_TRUE(IsWater(3, 10));
    EXPECT_FALSE(IsWater(3, 4));
}

TEST_F(LevelObjectsTest, CellsOutsideTheGridAreRejected) {
    Config(25, 19);
    env.WriteDataFile("ArbitraryObjects_00_00.txt", "2, 20, 0, 0, 0\n2, -1, 3, 0, 0\n1, 2, 20, 40, 75\n");
    Game& game = Game::Instance();
    game.LoadLevelObjects();
    std::string log = env.Log();
    EXPECT_NE(log.find("cell (20, 0) lies outside the grid"), std::string::npos) << log;
    EXPECT_NE(log.find("cell (-1, 3) lies outside the grid"), std::string::npos);
    EXPECT_NE(log.find("cell (2, 20) lies outside the grid"), std::string::npos);
    // With 20 cells to a row, (20, 0) would be cell 20, which is (0, 1), and (-1, 3) would be cell
    // 59, which is (19, 2). Each coordinate therefore needs its own check, not just the combined
    // index.
    EXPECT_FALSE(IsWater(0, 1)) << "a lat of 20 must not wrap into the next row";
    EXPECT_FALSE(IsWater(19, 2)) << "nor a lat of -1 into the row below";
    EXPECT_EQ(game.levelObjects.size(), 1u) << "only the goal";
    EXPECT_NE(log.find("Goal cell (25, 19)"), std::string::npos);
    ASSERT_NE(game.goal, nullptr) << "a random goal is placed instead";
    EXPECT_EQ(game.goal->y, 19 * 75 + 37.0f);
}

TEST_F(LevelObjectsTest, AHugeGoalRowIsRejectedWithoutOverflowing) {
    Game& game = Game::Instance();
    game.level.levelIndex = 5;  // one extra area: the row is shifted by 6
    // The row is the largest 32-bit int, so adding the shift of 6 to it unchecked would overflow.
    env.LoadConfig("GoalCellLat_00_01 5\nGoalCellLong_00_01 2147483647\n");
    game.LoadLevelObjects();
    const std::string log = env.Log();
    // The logged row is 20 + 6 = 26: the huge value is cut to the grid's height before the shift.
    EXPECT_NE(log.find("Goal cell (5, 26) of GoalCellLat_00_01 lies outside the grid"), std::string::npos) << log;
    // The random goal's row is shifted too, 19 + 6 = 25, and the grid here still has only 20 rows.
    EXPECT_NE(log.find("Faulty level data: goal row 25 lies outside the grid of 20 rows"), std::string::npos);
    ASSERT_NE(game.goal, nullptr);
    EXPECT_EQ(game.goal->y, 19 * 75 + 37.0f) << "the random goal falls back to the top row";
}

TEST_F(LevelObjectsTest, ARandomGoalIsNeverOnWaterOrInABlock) {
    Config(-1, -1);
    std::string file;
    // Odd columns get a block and even ones water, leaving column 9 as the only free cell from 2
    // to 17. Columns 0, 1, 18 and 19 stay free in the file, so the test also pins that a random
    // goal keeps off the two outermost columns on each side.
    for (int col = 2; col <= 17; ++col) {
        if (col == 9) continue;
        file += (col % 2 ? "1, " : "2, ") + std::to_string(col) + ", 19, 40, 75\n";
    }
    env.WriteDataFile("ArbitraryObjects_00_00.txt", file);
    Game& game = Game::Instance();
    for (int run = 0; run < 5; ++run) {
        // Several seeds, so that a single lucky draw cannot pass the test.
        Randomizer::Instance().Seed(100 + run);
        game.worldGrid.Init(20, 20, 40, 75);
        game.LoadLevelObjects();
        ASSERT_NE(game.goal, nullptr);
        EXPECT_EQ(game.goal->x, 9 * 40 + 20.0f);
        EXPECT_EQ(game.goal->y, 19 * 75 + 37.0f);
    }
}

TEST_F(LevelObjectsTest, AGoalRowWithoutAFreeCellIsReportedNotLoopedOn) {
    Config(-1, -1);
    std::string file;
    // Every cell of the row is water, so drawing again until a free one turns up would never end.
    for (int col = 0; col < 20; ++col) file += "2, " + std::to_string(col) + ", 19, 0, 0\n";
    env.WriteDataFile("ArbitraryObjects_00_00.txt", file);
    Game& game = Game::Instance();
    ASSERT_TRUE(game.LoadLevelObjects());
    EXPECT_NE(env.Log().find("Faulty level data: no free goal cell in row 19"), std::string::npos);
    ASSERT_NE(game.goal, nullptr);
    // With nothing free the goal goes to column 10, x 10 * 40 + 20 = 420, even though that cell is
    // water.
    EXPECT_EQ(game.goal->x, 10 * 40 + 20.0f);
}

TEST_F(LevelObjectsTest, TheTablesUseTheirLastColumnFromLevelFourteenOn) {
    Game& game = Game::Instance();
    env.LoadConfig("GoalCellLat_00_04 4\nGoalCellLong_00_04 1\n");
    // 44 rows leave room for four extra areas of six rows on top of the usual 20.
    game.worldGrid.Init(20, 44, 40, 75);
    for (int level : {14, 20}) {
        game.level.levelIndex = level;
        game.level.areasInLevel = 3;
        game.LoadLevelObjects();
        ASSERT_NE(game.goal, nullptr);
        // Both levels read column 04 and shift its row 1 by 6 * 4, giving row 25 and y 25 * 75 +
        // 37 = 1912.
        EXPECT_EQ(game.goal->y, (1 + 6 * 4) * 75 + 37.0f) << level;
    }
}

}  // namespace
