// The goal test's consequences and the wait after a death, on a small
// configuration without pictures (nothing here needs to be seen).
#include <gtest/gtest.h>

#include <memory>

#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "support/GameTestEnvironment.h"
#include "world/WaterLilyGoal.h"

namespace {

// Each test starts in GS_PLAYING with a new game, a reset score and message state and one lily as
// the goal. A test then only sets the frog and the counters it is about.
class PlayCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The numbers expected below come from these settings: 3 frogs and 3 lives, 90 seconds for
        // a frog, 5 points for a second left and 200 points for a finished level.
        env.LoadConfig(
            "numAreas 7\nnumTracksPerArea 4\nnumCellsStartStrip 2\nnumCellsPerTrack 1\nnumCellsPerGrassStrip 2\n"
            "numFrogsToGoal 3\nnumFrogLifes 3\nlevelTimeSeconds 90\nscorePerSecLeft 5\nareaDoneScore 200\n"
            "gridWidthUnits 800\nnumLatCells 20\nmessageInterval 2\n");
        Game& game = Game::Instance();
        game.level.NewGame();
        game.level.UpdateAreasInLevel();
        game.InitWorldGrid();
        GameScore::Instance().Init();
        ScreenMessage::Instance().Init();
        env.UseLanguage("en");
        game.inGoalDistance = 30.0f;
        auto lily = std::make_unique<WaterLilyGoal>();
        lily->Place(420, 1400);
        // game.goal is a plain pointer to an object that levelObjects owns. It must be taken
        // before the move, which leaves lily null; the object itself stays where it is.
        game.goal = lily.get();
        game.levelObjects.push_back(std::move(lily));
        game.state = GS_PLAYING;
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(PlayCycleTest, AnIdleFrogAtTheGoalIsCountedHomeWithItsTimeBonus) {
    Game& game = Game::Instance();
    // The frog is 20 units off on both axes, and the root of 800 is below inGoalDistance, 30.
    game.frog.SetPosition(400.0f, 1380.0f);  // 28.3 from the lily
    game.frog.state = FS_IDLE;
    // 12.7 * 5 is 63.5, cut to 63. The cut comes after the multiplication: whole seconds first
    // would give 12 * 5 = 60.
    game.level.timeLeft = 12.7f;
    EXPECT_TRUE(game.CheckFrogInGoal());
    EXPECT_EQ(game.level.frogsLeft, 2);
    EXPECT_EQ(game.frog.state, FS_FINISH);
    EXPECT_EQ(GameScore::Instance().score, 63) << "5 points for each of 12.7 seconds, truncated";
    ASSERT_EQ(ScreenMessage::Instance().popups.size(), 1u);
    EXPECT_EQ(ScreenMessage::Instance().popups.front().points, 63);
    EXPECT_FALSE(ScreenMessage::Instance().visible) << "the level-done message waits for the last frog";

    // Celebrating counts nothing more.
    EXPECT_TRUE(game.CheckFrogInGoal());
    // True only says that the frog is at the goal. The count drops on the step from FS_IDLE to
    // FS_FINISH, or one celebration would use up several frogs.
    EXPECT_EQ(game.level.frogsLeft, 2);

    // The last frog of the level also brings the level's points and message.
    game.level.frogsLeft = 1;
    // Back to idle, because a frog in FS_FINISH is not counted again.
    game.frog.state = FS_IDLE;
    game.level.timeLeft = 0.5f;
    EXPECT_TRUE(game.CheckFrogInGoal());
    EXPECT_EQ(game.level.frogsLeft, 0);
    // 63 from the first frog, 0.5 * 5 = 2.5 cut to 2, and areaDoneScore.
    EXPECT_EQ(GameScore::Instance().score, 63 + 2 + 200);
    EXPECT_TRUE(ScreenMessage::Instance().visible);
    EXPECT_EQ(ScreenMessage::Instance().line1, "LEVEL CLEARED!");
    EXPECT_EQ(ScreenMessage::Instance().line2, "200 POINTS!");

    // The vertical offset alone, 31, is over the limit of 30.
    game.frog.SetPosition(400.0f, 1369.0f);  // 31.4 away
    game.frog.state = FS_IDLE;
    EXPECT_FALSE(game.CheckFrogInGoal());
}

TEST_F(PlayCycleTest, TheLastFrogOfAWorldGivesAtLeastThreeLivesAndTheEmptyScene) {
    struct Case {
        int livesBefore, livesAfter;
    };
    // Lives are raised to 3 but not cut down to it: 1 becomes 3, while 5 stays 5.
    for (Case c : {Case{1, 3}, Case{2, 3}, Case{3, 3}, Case{5, 5}}) {
        Game& game = Game::Instance();
        // The round before left GS_WORLD_DONE and moved the level on, so the starting point is set
        // again in full.
        game.state = GS_PLAYING;
        game.level.levelIndex = 4;
        game.level.firstArea = 4;
        game.level.areasInLevel = 3;
        game.level.frogsLeft = 0;
        game.level.lives = c.livesBefore;
        // The first round uses the lily from SetUp(). Finishing the world empties levelObjects and
        // clears goal, so later rounds need a new one.
        if (game.goal == nullptr) {
            auto lily = std::make_unique<WaterLilyGoal>();
            lily->Place(420, 1400);
            game.goal = lily.get();
            game.levelObjects.push_back(std::move(lily));
        }
        game.frog.SetPosition(420.0f, 1400.0f);
        game.frog.state = FS_IN_GOAL;
        EXPECT_TRUE(game.CheckFrogInGoal());
        EXPECT_EQ(game.state, GS_WORLD_DONE);
        EXPECT_EQ(game.level.lives, c.livesAfter) << c.livesBefore;
        EXPECT_EQ(game.level.firstArea, 6);
        EXPECT_EQ(game.level.levelIndex, 5) << "the next world starts with the next level";
        EXPECT_EQ(game.level.areasInLevel, 3);
        EXPECT_TRUE(game.areas.empty());
        EXPECT_TRUE(game.levelObjects.empty());
        EXPECT_EQ(game.goal, nullptr) << "the scene has no goal";
        // With goal null the check has to answer false without looking at a lily.
        EXPECT_FALSE(game.CheckFrogInGoal());
    }
}

// With frogs left, FS_IN_GOAL continues the same level. frogsLeft stays 2 because this frog was
// already taken off the count when it reached FS_FINISH.
TEST_F(PlayCycleTest, TheNextFrogStartsWithTheFullTimeAndTheCameraGoesBackDown) {
    Game& game = Game::Instance();
    game.level.frogsLeft = 2;
    // Time, camera and frog start away from their reset values, so that a reset left out would
    // show.
    game.level.timeLeft = 10.0f;
    game.viewTarget = Point{0, 900};
    game.frog.SetPosition(420.0f, 1400.0f);
    game.frog.state = FS_IN_GOAL;
    EXPECT_TRUE(game.CheckFrogInGoal());
    EXPECT_EQ(game.state, GS_PLAYING);
    EXPECT_EQ(game.level.frogsLeft, 2);
    EXPECT_FLOAT_EQ(game.level.timeLeft, 90.0f);
    EXPECT_EQ(game.viewTarget.y, 0);
    EXPECT_LT(game.frog.y, 200.0f) << "the frog is back on the start strip";
}

}  // namespace

namespace {

TEST_F(PlayCycleTest, TheWaitAfterADeathStandsStillWhilePaused) {
    Game& game = Game::Instance();
    game.waitAfterFrogDeath = 1.0f;
    game.level.lives = 3;
    game.deathTimer = 0.0f;
    game.state = GS_FROG_DEAD;
    auto key = [&](int k) { game.OnKeyDown(k); };
    game.RunStateHandler(0.6f);
    key('P');
    ASSERT_EQ(game.state, GS_PAUSED);
    // Five seconds are far more than the wait of 1.0, so the frog would be replaced at once if
    // deathTimer ran in GS_PAUSED.
    game.RunStateHandler(5.0f);
    key('P');
    // The second press returns to the state that was paused, not simply to GS_PLAYING.
    ASSERT_EQ(game.state, GS_FROG_DEAD);
    game.RunStateHandler(0.3f);
    EXPECT_EQ(game.state, GS_FROG_DEAD) << "0.9 s of waiting, the paused time not counted";
    EXPECT_EQ(game.level.lives, 3);
    game.RunStateHandler(0.2f);
    // 0.6 + 0.3 + 0.2 = 1.1 seconds pass the wait. Only now is the life taken; at 0.9 there were
    // still 3.
    EXPECT_EQ(game.state, GS_PLAYING);
    EXPECT_EQ(game.level.lives, 2) << "one life used up";
    EXPECT_EQ(game.deathTimer, 0.0f);
    EXPECT_FLOAT_EQ(game.level.timeLeft, 90.0f) << "the next life starts with the full time";
}

}  // namespace
