/*
 * Moves the machine's clock by hand and checks when Game::Tick runs a step, how much time that
 * step gets and which state changes begin a transition. The timing tests park the game in a state
 * without a handler, so the log lines count the steps. Their first Tick only starts the clock and
 * runs no step, so it has to come after the clock is set and before it is advanced. Where a test
 * reads fadeTime, it zeroes it after that call, so that it holds the time of the measured steps
 * alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Labels.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "support/GameTestEnvironment.h"

namespace {

class GameTickTest : public ::testing::Test {
protected:
    testsupport::GameTestEnvironment env;

    // Counts the steps since the environment was set up, as the log is never cleared in between.
    int InvalidLines() {
        std::string log = env.Log();
        int count = 0;
        for (size_t at = log.find("Invalid GameState 0\n"); at != std::string::npos;
             at = log.find("Invalid GameState 0\n", at + 1))
            ++count;
        return count;
    }
};

TEST_F(GameTickTest, CallsFiveMillisecondsApartStepOnEveryFourthCall) {
    Game& game = Game::Instance();
    game.state = GS_LOADING;  // a state without a handler: each step logs once
    env.machine.SetTicks(10000);
    game.Tick(true);
    std::vector<int> stepsAfterCall;
    for (int call = 1; call <= 12; ++call) {
        env.machine.AdvanceTicks(5);
        game.Tick(true);
        stepsAfterCall.push_back(InvalidLines());
    }
    // At 5 ms a call, the 20 ms step falls due on calls 4, 8 and 12.
    EXPECT_EQ(stepsAfterCall, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));
    EXPECT_EQ(env.machine.PresentCount(), 3) << "a step still flips";
}

// Called every millisecond for 200 ms: a step at each refresh of the
// display, 50 Hz where it says nothing, every 20 ms with the fixed step; each
// step gets the real time since the one before.
TEST(GameTickRateTest, StepsFollowTheDisplaysRefreshUnlessTheStepIsFixed) {
    struct Case {
        double displayRate;
        bool fixedStep;
        int steps;
        uint64_t lastStep;  // microseconds after the start
    };
    // The last step is the step count times the whole-microsecond period: at 60 Hz 11 * 16667 =
    // 183337, and a twelfth would fall at 200004, past the end. A 30 Hz display gets the same 20
    // ms steps as one that reports no rate.
    const Case cases[] = {
        {0, false, 10, 200000},   {60, false, 11, 183337}, {75, false, 15, 199995},
        {144, false, 28, 194432}, {144, true, 10, 200000}, {30, false, 10, 200000},
    };
    for (const Case& c : cases) {
        // A new environment for each case, since the log and the present count must start from
        // nothing.
        testsupport::GameTestEnvironment env;
        Game& game = Game::Instance();
        game.state = GS_LOADING;  // each step logs "Invalid GameState 0"
        game.pacer.SetFixedStep(c.fixedStep);
        env.machine.SetDisplayRefreshRate(c.displayRate);
        env.machine.SetMicroseconds(7000000);
        game.Tick(true);
        DirectDraw::Instance().fadeTime = 0.0f;
        for (int ms = 1; ms <= 200; ++ms) {
            env.machine.AdvanceMicroseconds(1000);
            game.Tick(true);
        }
        const std::string what = std::to_string(c.displayRate) + (c.fixedStep ? " Hz, fixed" : " Hz");
        size_t steps = 0;
        const std::string log = env.Log();
        for (size_t at = log.find("Invalid GameState 0\n"); at != std::string::npos;
             at = log.find("Invalid GameState 0\n", at + 1))
            ++steps;
        EXPECT_EQ(steps, static_cast<size_t>(c.steps)) << what;
        EXPECT_EQ(env.machine.PresentCount(), c.steps) << what;
        // Calls land on whole milliseconds: each step comes at the first call
        // at or after its time, and the steps' dt add up to the last one.
        const uint64_t lastCall = (c.lastStep + 999) / 1000 * 1000;
        // At 60 Hz the last step is due at 183337 and runs on the call at 184000, so the sum is
        // 0.184 s. The tolerance is a tenth of the 1 ms between calls, so a step one call off
        // fails.
        EXPECT_NEAR(DirectDraw::Instance().fadeTime, static_cast<float>(lastCall) * 1e-6f, 1e-4f) << what;
    }
}

TEST_F(GameTickTest, AFreezeGivesOneLongStepButTheTransitionClockOnlyATenth) {
    Game& game = Game::Instance();
    game.state = GS_LOADING;
    env.machine.SetTicks(5000);
    game.Tick(true);
    DirectDraw::Instance().fadeTime = 0.0f;
    env.machine.AdvanceTicks(3000);
    game.Tick(true);
    // The 3 s gap is neither caught up in 150 steps of 20 ms nor passed on whole to the
    // transition.
    EXPECT_FLOAT_EQ(DirectDraw::Instance().fadeTime, 0.1f);
    EXPECT_EQ(InvalidLines(), 1);
}

TEST_F(GameTickTest, NoTimeIsCountedWhileTheWindowLacksTheFocus) {
    Game& game = Game::Instance();
    game.state = GS_LOADING;
    env.machine.SetTicks(100);
    game.Tick(true);
    for (int i = 0; i < 60; ++i) {
        env.machine.AdvanceTicks(1000);
        game.Tick(false);
    }
    env.machine.AdvanceTicks(5);
    game.Tick(true);
    EXPECT_EQ(InvalidLines(), 0);
    EXPECT_EQ(env.machine.PresentCount(), 0);
    // Only the 5 ms since the last unfocused call count, which leaves 15 of the 20 ms; the minute
    // without focus adds nothing.
    EXPECT_EQ(game.MicrosecondsToNextStep(), 15000u);
}

TEST_F(GameTickTest, OnlyScreenChangesAndTheGameStartBeginATransition) {
    struct Case {
        GameState from, to;
        bool fades;
    };
    const Case cases[] = {
        {GS_TITLE_MENU, GS_HELP, true},       {GS_HELP, GS_CREDITS, true},
        {GS_CREDITS, GS_CREDITS, false},      {GS_TITLE_MENU, GS_PLAYING, true},
        {GS_FROG_DEAD, GS_PLAYING, false},    {GS_SHOW_DOWN, GS_PLAYING, false},
        {GS_PLAYING, GS_PAUSED, false},       {GS_PLAYING, GS_TITLE_MENU, true},
        {GS_ENTER_HIGH_SCORE, GS_HIGH_SCORE, true},
    };
    Game& game = Game::Instance();
    for (const Case& c : cases) {
        // Cleared for each case, or a transition begun by an earlier one would pass for this
        // one's.
        DirectDraw::Instance().fading = false;
        game.state = c.from;
        // A value the credits never start from, so the 0 checked below can only come from
        // SetState.
        game.creditsOffset = -99.0f;
        game.SetState(c.to);
        EXPECT_EQ(game.state, c.to);
        EXPECT_EQ(DirectDraw::Instance().fading, c.fades) << c.from << " -> " << c.to;
        if (c.to == GS_CREDITS) {
            EXPECT_EQ(game.creditsOffset, 0.0f) << "credits restart even without a change";
        }
    }
}

}  // namespace
