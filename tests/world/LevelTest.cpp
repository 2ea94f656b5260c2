/*
 * Walks the level rules without any objects on the lanes: which areas a level shows, how long it
 * lasts, and what a new game reads from the settings. A level shows a window of consecutive areas,
 * given by firstArea and areasInLevel, which NextLevel slides or widens. NewGame has to come first
 * in each test, as it loads the layout and counters the other calls work on.
 */
#include <gtest/gtest.h>

#include "game/GameScore.h"
#include "game/Level.h"
#include "world/WorldFixture.h"

namespace {

using worldtest::WorldTest;

TEST_F(WorldTest, LevelsWidenTheirWindowAndEndWorldsAsTheTableSays) {
    Configure();
    Level& level = game().level;
    level.NewGame();
    level.UpdateAreasInLevel();
    struct Step {
        int levelIndex;
        int areas;
        int firstArea;
    };
    // The level just started, and whether finishing the one before ended a world.
    const Step expected[] = {
        {0, 3, 0},  {1, 3, 1},  {2, 3, 2},  {3, 3, 3},  {4, 3, 4},  {5, 4, 0},  {6, 4, 1},
        {7, 4, 2},  {8, 4, 3},  {9, 5, 0},  {10, 5, 1}, {11, 5, 2}, {12, 6, 0}, {13, 6, 1},
        {14, 7, 0}, {15, 7, 0}, {16, 7, 0}, {17, 7, 0}, {18, 7, 0}, {19, 7, 0}, {20, 7, 0},
    };
    // A world ends when the window reaches the last of the seven area types, so firstArea + areas
    // is 7: level 4 has 4 + 3, level 8 has 3 + 4. The next level starts again at area 0 with one
    // area more. From level 14 the window holds all seven, so each level ends a world.
    const int worldEndsAfter[] = {4, 8, 11, 13, 14, 15, 16, 17, 18, 19, 20};
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(level.levelIndex, expected[i].levelIndex);
        EXPECT_EQ(level.areasInLevel, expected[i].areas) << "level " << level.levelIndex;
        EXPECT_EQ(level.firstArea, expected[i].firstArea) << "level " << level.levelIndex;
        int finished = level.levelIndex;
        bool goesOn = level.NextLevel();
        bool ends = std::find(std::begin(worldEndsAfter), std::end(worldEndsAfter), finished) != std::end(worldEndsAfter);
        EXPECT_EQ(goesOn, !ends) << "finishing level " << finished;
        // The frogs are refilled whether or not a world has just ended.
        EXPECT_EQ(level.frogsLeft, level.numFrogsToGoal);
    }
}

TEST_F(WorldTest, LevelTimeFollowsTheSettingUntilLevelFiveThenTheTable) {
    Configure();
    Level& level = game().level;
    level.NewGame();
    // The first and last level of each band; from level 5 the time grows by 45 s per band.
    const std::pair<int, float> cases[] = {{0, 60.0f},   {4, 60.0f},   {5, 135.0f},  {8, 135.0f},
                                           {9, 180.0f},  {11, 180.0f}, {12, 225.0f}, {13, 225.0f},
                                           {14, 270.0f}, {20, 270.0f}};
    for (const auto& [index, seconds] : cases) {
        level.levelIndex = index;
        // A value no case expects, so a ResetTime that changed nothing would fail.
        level.timeLeft = 1.0f;
        level.ResetTime();
        EXPECT_EQ(level.timeLeft, seconds) << "level " << index;
    }
}

TEST_F(WorldTest, ANewGameReadsLayoutAreaTypesAndOneSpeedFactorPerFrog) {
    Configure(
        "frogSpeedFactor00 1.0\n"
        "frogSpeedFactor01 1.2\n"
        "frogSpeedFactor02 1.5\n"
        "frogSpeedFactor03 9.0\n");
    Level& level = game().level;
    level.NewGame();
    EXPECT_EQ(level.cellsPerArea, 3);
    EXPECT_EQ(level.lives, 3);
    EXPECT_EQ(level.frogsLeft, 3);
    // Seven entries, as many as the widest window shows.
    EXPECT_EQ(level.areaTypes, (std::vector<int>{1, 2, 0, 2, 2, 1, 2}));
    EXPECT_EQ(level.frogSpeedFactors, (std::vector<float>{1.0f, 1.2f, 1.5f})) << "only numFrogsToGoal keys";
    level.UpdateAreasInLevel();
    EXPECT_EQ(level.GetNumLongCells(), 10);
}

TEST_F(WorldTest, NoFrogsToGoalReadsNoSpeedFactor) {
    Configure("numFrogsToGoal 0\nfrogSpeedFactor00 1.0\n");
    game().level.NewGame();
    EXPECT_TRUE(game().level.frogSpeedFactors.empty());
}

TEST_F(WorldTest, BonusLivesRunOutIntoStarPoints) {
    Configure();
    Level& level = game().level;
    level.NewGame();
    // The score lives in a singleton, so it is cleared before the bonus points are measured.
    GameScore::Instance().score = 0;
    level.AwardBonusLife();
    level.AwardBonusLife();
    EXPECT_EQ(level.lives, 5);
    EXPECT_EQ(level.bonusLivesLeft, 0);
    EXPECT_EQ(GameScore::Instance().score, 0);
    level.AwardBonusLife();
    EXPECT_EQ(level.lives, 5) << "the third bonus gives no life";
    EXPECT_EQ(GameScore::Instance().score, 200);
}

}  // namespace
