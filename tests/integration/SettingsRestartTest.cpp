// The user settings across a restart of the whole program: a key bound on
// the options screen is in tarvellion.cfg when the game ends, and after the
// next start that key moves the frog while the old one does nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/UserSettings.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "platform/Platform.h"
#include "support/ProgramHarness.h"

namespace {

using namespace platform;
using testsupport::ProgramRun;

// Gives each test its own temporary directory holding a settings file, so a run can rewrite the
// file without touching any other.
class SettingsRestartTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
        scratch = testsupport::MakeTempDirectory("restart");
        path = scratch + "/tarvellion.cfg";
        testsupport::WriteWholeFile(path, "# kept by hand\nlanguage en\nsomethingNew 1\n");
    }
    void TearDown() override { testsupport::RemoveTree(scratch); }

    std::string scratch;
    std::string path;
};

TEST_F(SettingsRestartTest, ARemappedKeyMovesTheFrogAfterARestart) {
    {
        // The enclosing braces destroy this program before the file is read back and the second
        // one is built.
        ProgramRun run;
        ASSERT_TRUE(run.UseSettingsFile(path));
        int step = 0;
        const int code = run.Run([&](ProgramRun& r) {
            Game& game = Game::Instance();
            // Waiting out loading and fades keeps a step from being used up while the screen is
            // still changing.
            if (game.state == GS_LOADING || DirectDraw::Instance().fading) return;
            switch (step++) {
            case 0: r.Key('O'); break;
            case 1:
                // A failed assertion leaves only this callback. The step has already moved on, so
                // later calls still reach Quit.
                ASSERT_EQ(game.state, GS_OPTIONS);
                for (int i = 0; i < 7; ++i) r.Key(VK_DOWN_KEY);
                r.Key(VK_RETURN_KEY);  // the keys page
                r.Key(VK_RETURN_KEY);  // hop up waits for its key
                r.Key('I');
                // One Escape leaves the keys page and the other the options screen, which is why
                // the next step expects the title menu.
                r.Key(VK_ESCAPE_KEY);
                r.Key(VK_ESCAPE_KEY);
                break;
            case 2: EXPECT_EQ(game.state, GS_TITLE_MENU); break;
            default: r.Quit(); break;
            }
        });
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(run.TimedOut());
    }
    const std::string saved = testsupport::ReadWholeFile(path);
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the hand-written lines, unknown key included, still open the file.
    EXPECT_EQ(saved.rfind("# kept by hand\nlanguage en\nsomethingNew 1\n", 0), 0u) << saved;
    EXPECT_NE(saved.find("\nkeyUp I W Keypad8\n"), std::string::npos) << saved;

    ProgramRun run;
    ASSERT_TRUE(run.UseSettingsFile(path));
    Point start{};
    Point afterOldKey{};
    Point afterNewKey{};
    int phase = 0;
    int waits = 0;
    const int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        // A command still queued would move the frog later, so an empty queue is part of being
        // idle.
        const bool idle = game.frog.state == FS_IDLE && game.frog.commandQueue.empty();
        switch (phase) {
        case 0:
            if (game.state == GS_TITLE_MENU && !DirectDraw::Instance().fading) {
                r.Key('S');
                phase = 1;
            }
            break;
        case 1:
            // The level has settled and the frog sits on its start cell.
            if (game.state == GS_PLAYING && idle && ++waits > 60) {
                // The count rises only in callbacks that find the level playing and the frog idle;
                // the 61st gets here.
                start = game.frog.GetCurrentPixel();
                r.Key(VK_UP_KEY);
                waits = 0;
                phase = 2;
            }
            break;
        case 2:
            // This count ignores idleness: a frog caught in mid-hop would also show up as a
            // changed position.
            if (++waits > 40) {
                afterOldKey = game.frog.GetCurrentPixel();
                r.Key('I');
                waits = 0;
                phase = 3;
            }
            break;
        case 3:
            // The frog may still look idle just after the press, so the first five callbacks are
            // passed over before idle is taken as landed.
            if (++waits > 5 && idle) {
                afterNewKey = game.frog.GetCurrentPixel();
                phase = 4;
                r.Quit();
            }
            break;
        default: break;
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    // In an earlier phase some points would still be zero and the comparisons below would mean
    // nothing.
    ASSERT_EQ(phase, 4);
    EXPECT_EQ(afterOldKey.x, start.x);
    EXPECT_EQ(afterOldKey.y, start.y) << "the up arrow no longer moves the frog";
    EXPECT_EQ(afterNewKey.x, start.x);
    EXPECT_GT(afterNewKey.y, start.y) << "I hops one cell up (world y grows upward)";
}

}  // namespace
