// Still screens on the real data: a step whose picture would not change
// keeps the frame on screen (nothing drawn, nothing presented, a long wait
// instead of one per refresh), and every change of what the screen shows
// brings a new frame, the same one a full redraw gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "graphics/AnimatedRLESprite.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "support/ProgramHarness.h"

namespace {

using testsupport::ProgramRun;

class StillScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData())
            GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    }

    // Runs the steps in order, each called at the waits until it returns
    // true; then quits.
    void Play(ProgramRun& run, std::vector<std::function<bool(ProgramRun&)>> steps) {
        size_t next = 0;
        run.Run(
            [&](ProgramRun& r) {
                if (next < steps.size() && steps[next](r)) ++next;
                if (next == steps.size()) r.Quit();
            },
            5000);
        EXPECT_EQ(next, steps.size()) << "the script stopped at step " << next;
        EXPECT_FALSE(run.TimedOut());
    }

    static bool Settled(GameState state) {
        return Game::Instance().state == state && !DirectDraw::Instance().fading && Game::Instance().KeptFrame();
    }

    // From the title menu through help to the credits.
    static std::vector<std::function<bool(ProgramRun&)>> ToCredits() {
        return {
            [](ProgramRun& r) {
                if (!Settled(GS_TITLE_MENU)) return false;
                r.Key('H');
                return true;
            },
            [](ProgramRun& r) {
                if (!Settled(GS_HELP)) return false;
                r.Key('C');
                return true;
            },
        };
    }
};

TEST_F(StillScreenTest, TheTitleKeepsItsFrameUntilWhatItShowsChanges) {
    ProgramRun run;
    int presents = 0, kept = 0, waits = 0;
    uint64_t frame = 0;
    double since = 0.0;
    auto remember = [&](ProgramRun& r) {
        presents = r.machine.PresentCount();
        kept = r.machine.KeptCount();
        waits = r.Waits();
        frame = r.PresentedHash();
        since = r.Seconds();
    };
    Play(run, {
                  [&](ProgramRun& r) {
                      if (!Settled(GS_TITLE_MENU)) return false;
                      remember(r);
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.Waits() < waits + 10) return false;
                      EXPECT_EQ(r.machine.PresentCount(), presents) << "nothing new to show";
                      EXPECT_GE(r.machine.KeptCount(), kept + 9);
                      EXPECT_GE(r.Seconds() - since, 9 * 0.2) << "a wait lasts until a message or a quarter second";
                      EXPECT_EQ(r.PresentedHash(), frame);
                      // Surfaces restored: the next step draws the screen anew.
                      DirectDraw::Instance().RestoreAll();
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() == presents) return false;
                      EXPECT_EQ(r.machine.PresentCount(), presents + 1);
                      EXPECT_EQ(r.PresentedHash(), frame) << "the frame kept is the frame a redraw draws";
                      r.MoveMouse(130, 540);  // over the start button: highlight and pointer
                      remember(r);
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() == presents) return false;
                      EXPECT_NE(r.PresentedHash(), frame);
                      remember(r);
                      r.Key('U');  // the music's check mark goes
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() == presents) return false;
                      EXPECT_FALSE(Game::Instance().musicOn);
                      EXPECT_NE(r.PresentedHash(), frame);
                      remember(r);
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.Waits() < waits + 5) return false;
                      EXPECT_EQ(r.machine.PresentCount(), presents) << "kept again";
                      return true;
                  },
              });
}

TEST_F(StillScreenTest, TheNameEntryShowsEveryBlinkAndNothingBetween) {
    ProgramRun run;
    std::vector<double> presentedAt;
    int presents = 0;
    double start = 0.0;
    Play(run, {
                  [&](ProgramRun&) {
                      if (!Settled(GS_TITLE_MENU)) return false;
                      HighScore::Instance().EnterScore(999999);
                      Game::Instance().SetState(GS_HIGH_SCORE);
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (!Settled(GS_HIGH_SCORE)) return false;
                      presents = r.machine.PresentCount();
                      start = r.Seconds();
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() != presents) {
                          presents = r.machine.PresentCount();
                          presentedAt.push_back(r.Seconds() - start);
                      }
                      return r.Seconds() - start > 3.0;
                  },
              });
    // Shown for two of every three thirds of a second, hidden for one: two
    // changes a second, each within a step of its time.
    ASSERT_GE(presentedAt.size(), 5u);
    ASSERT_LE(presentedAt.size(), 7u);
    for (size_t i = 1; i < presentedAt.size(); ++i) {
        const double gap = presentedAt[i] - presentedAt[i - 1];
        EXPECT_TRUE((gap > 0.30 && gap < 0.36) || (gap > 0.63 && gap < 0.70)) << "gap " << gap;
    }
}

TEST_F(StillScreenTest, ThePausePanelKeepsItsFrameAndShowsItsHighlightMove) {
    ProgramRun run;
    int presents = 0;
    uint64_t frame = 0;
    Play(run, {
                  [&](ProgramRun& r) {
                      if (!Settled(GS_TITLE_MENU)) return false;
                      r.Key('S');
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (Game::Instance().state != GS_PLAYING || DirectDraw::Instance().fading) return false;
                      r.Key('P');
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (!Settled(GS_PAUSED)) return false;
                      presents = r.machine.PresentCount();
                      frame = r.PresentedHash();
                      DirectDraw::Instance().RestoreAll();
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() == presents) return false;
                      EXPECT_EQ(r.PresentedHash(), frame) << "the frame kept is the frame a redraw draws";
                      presents = r.machine.PresentCount();
                      r.Key(platform::VK_DOWN_KEY);
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.machine.PresentCount() == presents) return false;
                      EXPECT_EQ(Game::Instance().pauseItem, Game::PAUSE_BACK_TO_TITLE);
                      EXPECT_NE(r.PresentedHash(), frame);
                      return true;
                  },
              });
}

// A still screen sleeps up to a quarter second between steps. The level a
// player returns to goes on from where it stood: its first step after the
// pause takes one refresh of time, not the time the panel slept.
TEST_F(StillScreenTest, AResumedLevelTakesOneStepOfTimeNotThePausesSleep) {
    ProgramRun run;
    int waits = 0;
    double timeLeftWhenPaused = 0.0;
    Play(run, {
                  [](ProgramRun& r) {
                      if (!Settled(GS_TITLE_MENU)) return false;
                      r.Key('S');
                      return true;
                  },
                  [](ProgramRun& r) {
                      if (Game::Instance().state != GS_PLAYING || DirectDraw::Instance().fading) return false;
                      r.Key('P');
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (!Settled(GS_PAUSED)) return false;
                      waits = r.Waits();
                      timeLeftWhenPaused = Game::Instance().level.timeLeft;
                      return true;
                  },
                  [&](ProgramRun& r) {
                      if (r.Waits() < waits + 4) return false;  // about a second asleep
                      EXPECT_EQ(Game::Instance().level.timeLeft, timeLeftWhenPaused) << "the level stands still";
                      r.machine.AdvanceMicroseconds(200000);  // the player presses P well into a sleep
                      r.Key('P');
                      return true;
                  },
                  [&](ProgramRun&) {
                      const Game& game = Game::Instance();
                      if (game.state != GS_PLAYING || game.level.timeLeft == timeLeftWhenPaused) return false;
                      const double lost = timeLeftWhenPaused - game.level.timeLeft;
                      const double longestPeriod = 1.0 / FramePacer::kLowestRate;
                      EXPECT_LE(lost, longestPeriod * 1.01) << "the first step after the pause took the time the panel slept";
                      return true;
                  },
              });
}

// The credits' text moves half a pixel a step at 50 Hz: every other step
// shows a new frame. The picture behind the text is drawn only inside the
// mask's window, which gives the frame of drawing all of it.
TEST_F(StillScreenTest, TheCreditsShowANewFrameWhenTheTextMovesAPixel) {
    ProgramRun run;
    int presents = 0, kept = 0, waits = 0;
    std::vector<std::function<bool(ProgramRun&)>> steps = ToCredits();
    steps.insert(steps.end(),
                 {
                     [&](ProgramRun& r) {
                         if (Game::Instance().state != GS_CREDITS || DirectDraw::Instance().fading) return false;
                         presents = r.machine.PresentCount();
                         kept = r.machine.KeptCount();
                         waits = r.Waits();
                         return true;
                     },
                     [&](ProgramRun& r) {
                         if (r.Waits() < waits + 40) return false;
                         EXPECT_NEAR(r.machine.PresentCount() - presents, 20, 2);
                         EXPECT_NEAR(r.machine.KeptCount() - kept, 20, 2);
                         // The whole picture, then the mask over it, against
                         // the picture inside the window only.
                         SpriteManager& sprites = SpriteManager::Instance();
                         Sprite* picture = sprites.GetSprite(MakeLabel("CREDITS"), false);
                         auto* mask =
                             dynamic_cast<AnimatedRLESprite*>(sprites.GetSprite(MakeLabel("CREDITS_MASK"), false));
                         IRect window;
                         EXPECT_TRUE(mask != nullptr && mask->TransparentBox(window));
                         platform::Surface& target = *DirectDraw::Instance().GetDrawSurface();
                         target.Fill(nullptr, 0x1234);
                         picture->Draw(0, 0);
                         mask->Draw(0, 0);
                         const std::vector<uint16_t> whole(target.Data(), target.Data() + 800 * 600);
                         target.Fill(nullptr, 0x4321);
                         picture->DrawPart(window, window.left, window.top);
                         mask->Draw(0, 0);
                         EXPECT_TRUE(std::equal(whole.begin(), whole.end(), target.Data()));
                         EXPECT_LT(window.Width() * window.Height(), 800 * 600 * 3 / 4) << "the window is smaller";
                         return true;
                     },
                 });
    Play(run, steps);
}

// The mask drawn again only where the step drew something gives the frames
// that drawing it whole gives: two runs of the credits, one each way.
TEST_F(StillScreenTest, TheCreditsMaskOverWhatWasDrawnGivesTheFramesOfTheWholeMask) {
    auto creditsFrames = [&](bool repaintWrittenOnly) {
        std::vector<uint64_t> frames;
        ProgramRun run;
        std::vector<std::function<bool(ProgramRun&)>> steps = ToCredits();
        steps.insert(steps.begin(), [&](ProgramRun&) {
            Game::Instance().creditsMask.repaintWrittenOnly = repaintWrittenOnly;
            return true;
        });
        steps.push_back([&](ProgramRun& r) {
            if (Game::Instance().state != GS_CREDITS || DirectDraw::Instance().fading) return false;
            if (r.machine.PresentCount() > 0 && (frames.empty() || frames.back() != r.PresentedHash()))
                frames.push_back(r.PresentedHash());
            return frames.size() >= 60;
        });
        Play(run, steps);
        return frames;
    };
    const std::vector<uint64_t> repainted = creditsFrames(true);
    const std::vector<uint64_t> whole = creditsFrames(false);
    ASSERT_EQ(repainted.size(), 60u);
    EXPECT_EQ(repainted, whole);
}

}  // namespace
