// The script runner of the screen tests: the real program on the generated
// data with a fixed seed and the harness's clock (20 ms per step), driven by a
// list of steps, each called once per game step until it says it is done.
//
//     TEST_F(ScreenTest, Help) {
//         Play({Settled(GS_TITLE_MENU), Key('H'), Settled(GS_HELP), Capture("help")});
//     }
//
// Capture() compares the frame the last step presented with
// tests/screens/golden/<name>.png (see tests/support/GoldenScreen.h); given a
// period, a count and a phase it waits for the frame whose clock is in that
// phase, for things that blink. Game state can be read and arranged from
// Do() and Until(): a step runs between two game steps, on the game's thread.
// The pointer rests at (700, 330), away from every button, unless MouseAt()
// moves it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Randomizer.h"
#include "app/UserSettings.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "support/GoldenScreen.h"
#include "support/ProgramHarness.h"

namespace screentest {

using testsupport::ProgramRun;

constexpr uint32_t kSeed = 20240611u;

using Step = std::function<bool(ProgramRun&)>;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData())
            GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    }

    // Runs the steps in order on a fresh program, then quits; the game speaks
    // `language` (its user settings say so).
    void Play(const std::vector<Step>& steps, const std::string& withHighScore = "",
              const std::string& language = "en") {
        ProgramRun run(withHighScore);
        run.language = language;  // the pictures hold this language's texts
        // With vsync every present is a wait, so the steps also run while
        // the game loads.
        run.machine.SetVsync(stepWhileLoading);
        // Whatever TARVELLION_TEST_SEED says: a golden picture has one layout.
        Randomizer::Instance().Seed(kSeed);
        run.MoveMouse(700, 330);
        size_t next = 0;
        uint64_t lastCall = UINT64_MAX;
        int code = run.Run(
            [&](ProgramRun& r) {
                // A key posted here wakes the loop, which handles it and waits
                // again before the next game step is due: the clock has not
                // moved then, and that frame is still the one from before the
                // key. Steps run once per game step.
                const uint64_t now = r.machine.GetMicroseconds();
                if (now == lastCall) return;
                lastCall = now;
                if (next < steps.size() && steps[next](r)) ++next;
                if (next == steps.size()) r.Quit();
            },
            20000);
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(run.TimedOut()) << "stuck at step " << next << " of " << steps.size();
    }

    bool stepWhileLoading = false;

    // The state has been reached and its screen transition is over for a few frames.
    static Step Settled(GameState state) {
        auto frames = std::make_shared<int>(0);
        return [state, frames](ProgramRun&) {
            if (Game::Instance().state != state || DirectDraw::Instance().fading) {
                *frames = 0;
                return false;
            }
            return ++*frames >= 3;
        };
    }

    static Step Key(int key) {
        return [key](ProgramRun& r) {
            r.Key(key);
            return true;
        };
    }

    static Step MouseAt(int x, int y) {
        return [x, y](ProgramRun& r) {
            r.MoveMouse(x, y);
            return true;
        };
    }

    static Step Do(std::function<void()> action) {
        return [action](ProgramRun&) {
            action();
            return true;
        };
    }

    static Step Until(std::function<bool()> condition) {
        return [condition](ProgramRun&) { return condition(); };
    }

    // The frame drawn with a clock in phase `phase` of `count` phases of `periodMs`.
    static Step Capture(const std::string& golden, uint32_t periodMs = 1, uint32_t count = 1, uint32_t phase = 0) {
        return [=](ProgramRun& r) {
            if ((r.machine.GetTicks() / periodMs) % count != phase) return false;
            EXPECT_TRUE(testsupport::MatchesGoldenScreen(golden, testsupport::CapturePresented(r)))
                << "at " << r.machine.GetTicks() << " ms";
            return true;
        };
    }

    // Starts a game from the title menu and waits for the first level.
    static std::vector<Step> StartGame() { return {Settled(GS_TITLE_MENU), Key('S'), Settled(GS_PLAYING)}; }
};

}  // namespace screentest
