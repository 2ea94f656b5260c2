// A level drawn the quick way — the background repainted only where the
// last frame on that surface was drawn over, the HUD's bottom band kept and
// drawn again only in the columns something crossed — gives the frames of
// drawing every step whole. The frog starts inside the bottom band, dies
// (the lives blink), climbs (the view scrolls) and is brought back.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "support/Autopilot.h"
#include "support/ProgramHarness.h"

namespace {

using testsupport::Autopilot;
using testsupport::ProgramRun;

struct LevelRun {
    std::vector<uint64_t> frames;
    int deaths = 0;
    int keys = 0;
};

LevelRun PlayLevel(bool repaintWrittenOnly, Autopilot::Mode mode, size_t frameCount) {
    LevelRun result;
    ProgramRun run;
    Autopilot pilot;
    pilot.mode = mode;
    bool started = false;
    int lastPresent = 0;
    int lastLives = -1;
    run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            game.background.repaintWrittenOnly = repaintWrittenOnly;
            if (!started) {
                if (game.state == GS_TITLE_MENU && !DirectDraw::Instance().fading) {
                    r.Key('S');
                    started = true;
                }
                return;
            }
            if (r.machine.PresentCount() != lastPresent) {
                lastPresent = r.machine.PresentCount();
                result.frames.push_back(r.PresentedHash());
            }
            if (lastLives >= 0 && game.level.lives < lastLives) ++result.deaths;
            lastLives = game.level.lives;
            if (game.state == GS_PLAYING && !DirectDraw::Instance().fading) pilot.Step(r);
            if (result.frames.size() >= frameCount || game.state == GS_GAME_OVER) r.Quit();
        },
        20000);
    result.keys = pilot.keysPressed;
    return result;
}

TEST(LevelFramesTest, TheQuickWayGivesTheFramesOfDrawingEveryStepWhole) {
    if (!testsupport::HasBuildData())
        GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    struct Case {
        const char* what;
        Autopilot::Mode mode;
        size_t frames;
    };
    const Case cases[] = {
        {"a frog that jumps into the traffic", Autopilot::Mode::Reckless, 900},
        {"a frog that climbs the level", Autopilot::Mode::Careful, 900},
    };
    for (const Case& c : cases) {
        const LevelRun quick = PlayLevel(true, c.mode, c.frames);
        const LevelRun whole = PlayLevel(false, c.mode, c.frames);
        ASSERT_GT(quick.keys, 10) << c.what << ": the frog has to move";
        ASSERT_EQ(quick.frames.size(), whole.frames.size()) << c.what;
        size_t firstDifferent = quick.frames.size();
        for (size_t i = 0; i < quick.frames.size() && firstDifferent == quick.frames.size(); ++i)
            if (quick.frames[i] != whole.frames[i]) firstDifferent = i;
        EXPECT_EQ(firstDifferent, quick.frames.size()) << c.what << ": frame " << firstDifferent << " differs";
        if (c.mode == Autopilot::Mode::Reckless) {
            EXPECT_GT(quick.deaths, 0) << c.what;
        }
    }
}

}  // namespace
