// The whole program on the headless platform with the generated data: the
// entry point, the main loop, loading, the keys and the mouse, played by the
// autopilot.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/DebugLog.h"
#include "app/GamepadMap.h"
#include "app/Labels.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "game/MessageTable.h"
#include "game/ScreenMessage.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObject.h"
#include "platform/Surface.h"
#include "sound/SoundEngine.h"
#include "support/Autopilot.h"
#include "support/ProgramHarness.h"

using testsupport::Autopilot;
using testsupport::ProgramRun;

namespace {

constexpr int kEscape = 27;

// In a level the first Escape opens the pause panel; the second abandons.
void AbandonGame(ProgramRun& r) {
    // Both presses go out in the same step, so the menu is not there yet when this returns.
    // Callers switch to a phase of their own and wait for GS_TITLE_MENU before they quit. Call it
    // while a level is being played: from an open pause panel the first press would already
    // abandon the game.
    r.Key(kEscape);
    r.Key(kEscape);
}

// The sounds that must be loaded once the title shows. There are 39 entries, and the loading test
// adds that same 39 to the sprite count when it checks the progress lines in the log, so a label
// added or removed here needs that number changed too.
const char* const kSoundLabels[] = {
    "SOUND_HIGHSCORE", "SOUND_FROG_DROWN", "SOUND_FROG_EAT", "SOUND_FROG_MOVE", "SOUND_FROG_JUMP",
    "SOUND_FROG_KNOCKED_OVER", "SOUND_FROG_BLOCKED_MOVE", "SOUND_FROG_PICK_STAR", "SOUND_FROG_PIERCED",
    "SOUND_FROG_IDLE", "SOUND_LEVEL_FINISHED", "SOUND_LEVEL_FINISHED_FULL_LEVEL", "SOUND_MENU_BUTTON_CLICK",
    "SOUND_GAME_OVER", "SOUND_BONUS_LIFE", "SOUND_LOSE_LIFE", "SOUND_COUNT_DOWN", "SOUND_RAGTOP_CLOSED_CRASH",
    "SOUND_RAGTOP_OPEN_CRASH", "SOUND_SMALL_CAR_CRASH", "SOUND_TRUCK_CRASH", "SOUND_FROG_KILL_BOX_DROWN",
    "SOUND_FROG_KILL_BOX_HAMMER", "SOUND_FROG_KILL_CHEZ_FRED", "SOUND_FROG_KILL_GARBAGE", "SOUND_TRUCK_BREAK",
    "SOUND_DIVE", "SOUND_HIPPO_ANGRY", "SOUND_FROG_KILL_BOX_RED_BUTTON", "SOUND_FROG_KILL_AQUARIUM",
    "SOUND_FROG_KILL_BOX_BOMB", "SOUND_FROG_KILL_CEMENT_MIXER", "SOUND_FROG_KILL_ELECTRIC",
    "SOUND_FROG_KILL_PIRANHA", "SOUND_THEME", "SOUND_AMBIENT_RIVER", "SOUND_AMBIENT_ROAD",
    "SOUND_AMBIENT_INSECTS", "SOUND_AMBIENT_ROAD_UNDERGROUND",
};

// Overlapping matches count separately, because the search resumes one character after the last
// hit: "aa" is found twice in "aaa".
int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// Prefix and suffix are tested independently of each other, so in a short line they may share
// characters: the line "ab" counts for prefix "ab" and suffix "b".
int CountLines(const std::string& text, const std::string& prefix, const std::string& suffix) {
    int count = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // rfind with position 0 can match at the very start of the line and nowhere else, which
        // makes it a starts-with test. The length check must come before the compare, since size()
        // - suffix.size() is unsigned and would wrap around for a line shorter than the suffix.
        if (line.rfind(prefix, 0) == 0 && line.size() >= suffix.size() &&
            line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++count;
        // After an unterminated last line this is one past the end of the text, which ends the
        // loop.
        start = end + 1;
    }
    return count;
}

// A hash of a rectangle of the presented frame.
uint64_t RegionHash(ProgramRun& run, int left, int top, int right, int bottom) {
    // XOR followed by a multiplication that wraps at 64 bits makes the result depend on the order
    // of the pixels, not just on which colours occur. Right and bottom are exclusive, and two
    // hashes can be compared usefully only when they were taken over the same rectangle.
    uint64_t hash = 1469598103934665603ull;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            hash ^= run.PresentedPixel(x, y);
            hash *= 1099511628211ull;
        }
    return hash;
}

// Looks at one pixel in seven in both directions, so the result is a lower bound: the full 800 x
// 600 frame gives 115 x 86 = 9890 samples. That is enough to tell a drawn picture from a blank or
// nearly plain screen.
int DistinctColours(ProgramRun& run, int left, int top, int right, int bottom) {
    std::set<uint32_t> colours;
    for (int y = top; y < bottom; y += 7)
        for (int x = left; x < right; x += 7) colours.insert(run.PresentedPixel(x, y));
    return static_cast<int>(colours.size());
}

// Lines of a run's log that say a picture, sprite or state went missing.
void ExpectNoMissingPieces(const std::string& log) {
    // The phrases are case sensitive. The log's "could not load", written when a sound is tried
    // under its first extension, is deliberately not matched by "Failed to load" here; the loading
    // test looks at that case by itself.
    for (const char* missing : {"SpriteInfo for label", "Failed to load", "Invalid", "could not open", "can't open",
                                "Could not find"})
        EXPECT_EQ(CountOf(log, missing), 0) << missing;
}

// The result of one comparison, with shown at most glyphPixels. Both stay 0 when nothing could be
// compared, and then "shown equals glyphPixels" holds for no reason, so a caller has to demand a
// minimum of glyphPixels as well.
struct TextCheck {
    int glyphPixels = 0;
    int shown = 0;
};

// Whether the presented frame shows `text` in the HUD font at (x, y): the
// text is drawn alone into the back buffer (the next step draws the whole
// frame anew), once over black and once over white; the pixels that come out
// the same both times are the glyphs' opaque ones, and every one of them must
// be on the screen. Nothing but the screen messages is drawn after the HUD,
// so insects and traffic never cover it.
TextCheck HudTextShown(ProgramRun& run, int x, int y, const std::string& text, bool rightAligned) {
    TextCheck check;
    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* back = display.GetDrawSurface();
    platform::Surface* front = run.machine.GetPrimarySurface();
    // In a transition the presented frame is a mixture, and without both surfaces there is nothing
    // to compare. The zeros returned here fail the caller's minimum on glyphPixels.
    if (display.fading || back == nullptr || front == nullptr) return check;
    // Counted with the pitch, not the width, so that the copy covers whole rows including any
    // padding and can be indexed in the same way as the surface.
    const size_t count = static_cast<size_t>(back->Height()) * back->PitchPixels();
    std::vector<uint16_t> overBlack;
    for (uint16_t ground : {uint16_t{0x0000}, uint16_t{0xFFFF}}) {
        back->Fill(nullptr, ground);
        HUDFont::Instance().DrawText(x, y, text, rightAligned);
        // An empty copy marks the first pass: the text over black is stored and the loop goes on
        // to white. The comparison below therefore runs once, with the white version still in the
        // back buffer.
        if (overBlack.empty()) {
            overBlack.assign(back->Data(), back->Data() + count);
            continue;
        }
        for (int row = 0; row < back->Height(); ++row)
            for (int column = 0; column < back->Width(); ++column) {
                const size_t at = static_cast<size_t>(row) * back->PitchPixels() + column;
                // A pixel that differs between the passes is bare ground or a blended glyph edge.
                // Its colour on the screen depends on the scene behind the text, so it cannot be
                // predicted and is left out.
                if (back->Data()[at] != overBlack[at]) continue;
                ++check.glyphPixels;
                // The front surface is indexed with its own pitch, which need not equal that of
                // the back buffer. It is only read, so several texts can be checked against the
                // same presented frame within one step.
                if (front->Data()[static_cast<size_t>(row) * front->PitchPixels() + column] == back->Data()[at])
                    ++check.shown;
            }
    }
    return check;
}

class GameFlowTest : public ::testing::Test {
protected:
    // A skip raised in SetUp keeps the test body from running, so no ProgramRun is started without
    // the generated data.
    void SetUp() override {
        if (!testsupport::HasBuildData()) GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    }

    // Steps spent in the current state (counted by the scripts).
    static bool Settled(ProgramRun& run, int& since, int steps) {
        (void)run;
        // The counter moves with each call, not with each step of the game. Callers put the state
        // test before it with && or ||, so that short-circuiting leaves it untouched in other
        // states. With steps = 30 the 31st call is the first to return true. Nothing here resets
        // it when the state changes.
        return ++since > steps;
    }
};

// The script waits on the title menu, takes its measurements once and leaves with Escape, so the
// ordinary way out of the program is tested too. The log is examined after Run has returned, when
// the shutdown lines are in it.
TEST_F(GameFlowTest, LoadingReachesTheTitleMenuWithEverySpriteAndSound) {
    ProgramRun run;
    size_t labelCount = 0;
    int missingSprites = -1, missingSounds = -1, colours = 0;
    int since = 0;
    int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        if (game.state != GS_TITLE_MENU || !Settled(r, since, 40)) return;
        // The initial -1 doubles as the "not measured yet" mark. Later steps skip the block, and
        // Escape is sent a single time.
        if (missingSprites < 0) {
            std::list<std::string> labels;
            SpriteManager::Instance().GetLabels(labels);
            labelCount = labels.size();
            missingSprites = 0;
            // A label being known to the manager does not prove that its sprite exists, so each
            // one is looked up and the failures are counted.
            for (const std::string& label : labels)
                if (SpriteManager::Instance().GetSprite(label, false) == nullptr) ++missingSprites;
            missingSounds = 0;
            for (const char* label : kSoundLabels)
                if (SoundEngine::Instance().GetSfx(MakeLabel(label)) == nullptr) ++missingSounds;
            colours = DistinctColours(r, 0, 0, 800, 600);
            r.Key(kEscape);
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    EXPECT_GT(labelCount, 50u);
    EXPECT_EQ(missingSprites, 0);
    EXPECT_EQ(missingSounds, 0);
    EXPECT_GT(colours, 20) << "the title picture is on the screen";
    const std::string log = run.Log();
    EXPECT_EQ(CountOf(log, "Could not find setting"), 0) << log.substr(0, 4000);
    EXPECT_EQ(CountOf(log, "Failed to load"), 0);
    EXPECT_EQ(CountOf(log, "Invalid"), 0);
    // No picture, mask or file is missing (a sound kept as ".ogg" is first
    // tried as ".wav", which fails; its ".ogg" may not).
    for (const char* missing : {"could not open", "can't open", "Could not find file", "SpriteInfo for label",
                                "does not fit", ".ogg\n" "SoundEngine::Load could not load"})
        EXPECT_EQ(CountOf(log, missing), 0) << missing;
    // One "Loading ...ellipsis" line per sprite label: fewer means a sprite was skipped, more
    // means one was loaded twice.
    EXPECT_EQ(CountLines(log, "Loading ", "..."), static_cast<int>(labelCount));
    // One progress line for each sprite and for each of the 39 sounds in kSoundLabels. With 60
    // sprite labels, for example, 99 lines are expected.
    EXPECT_EQ(CountOf(log, "RelProg: "), static_cast<int>(labelCount) + 39);
    // The three lines are searched as one string, so they must follow each other directly and in
    // this order.
    size_t quit = log.find("Received WM_QUI.\nExiting game.\nShutting down SoundEngine.\n");
    EXPECT_NE(quit, std::string::npos);
    // "Exiting.\n" is nine characters long, and nothing may be logged after it.
    EXPECT_EQ(log.substr(log.size() - 9), "Exiting.\n");
}

// The same key switches the music both ways. It is pressed once before the run starts and once
// more on the title, and the setting and the actual playback are checked separately, since either
// could be right without the other.
TEST_F(GameFlowTest, MusicTurnedOffDuringLoadingStaysOffUntilTurnedOnAgain) {
    ProgramRun run;
    // Taken at the first progress update, while the sounds load.
    run.Key('U');
    bool offAtTitle = false, silentAtTitle = false, onAgain = false, playsAgain = false;
    int since = 0;
    int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        if (game.state != GS_TITLE_MENU) return;
        ++since;
        // Reading at the tenth title step, and again ten steps after the second key press, leaves
        // time for the theme to start or for the key to be taken.
        if (since == 10) {
            offAtTitle = !game.musicOn;
            silentAtTitle = !SoundEngine::Instance().IsPlaying("SOUND_THEME");
            r.Key('U');
        } else if (since == 20) {
            onAgain = game.musicOn;
            playsAgain = SoundEngine::Instance().IsPlaying("SOUND_THEME");
            r.Quit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(offAtTitle) << "the title shows the music off";
    EXPECT_TRUE(silentAtTitle) << "and the theme does not play";
    EXPECT_TRUE(onAgain);
    EXPECT_TRUE(playsAgain);
}

// Phase 0 starts the game, phase 1 notes the starting values, phase 2 lets the autopilot play the
// first level while frogs coming home are counted, and phase 3 waits for the title after the game
// was abandoned. Progress is detected by comparing the game's fields from one step to the next.
TEST_F(GameFlowTest, FrogsReachTheGoalAndALevelIsFinished) {
    ProgramRun run;
    Autopilot pilot;
    int phase = 0, since = 0;
    int lastFrogsLeft = -1;
    int goals = 0, scoreBefore = 0, bonusSeen = 0, popupsSeen = 0, frogsPerLevel = 0;
    float firstSpeed = 0.0f, speedAfterFirstFrog = 0.0f, expectedFactor = 0.0f;
    int levelAfter = -1, areasAfter = -1, firstAreaAfter = -1;
    int code = run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            if (phase == 0) {
                if (game.state == GS_TITLE_MENU && Settled(r, since, 30)) {
                    r.Key('S');
                    phase = 1;
                }
                return;
            }
            if (phase == 1) {
                if (game.state != GS_PLAYING) return;
                // A failed ASSERT inside the script leaves just this lambda, not the test. The
                // phase stays 1 and the step is tried again. It also requires the lambda to return
                // void.
                ASSERT_FALSE(game.areas.empty());
                ASSERT_FALSE(game.areas[0].tracks.empty());
                // The speed of the first lane before any frog is home, the base for the later
                // speed comparison.
                firstSpeed = game.areas[0].tracks[0].speed;
                lastFrogsLeft = game.level.frogsLeft;
                frogsPerLevel = game.level.numFrogsToGoal;
                // There is no return here, so the autopilot already plays in this same step.
                phase = 2;
            }
            // Lives are not what this test is about.
            if (game.level.lives < 2) game.level.lives = 5;
            // A drop in frogsLeft means that a frog came home. The level index is tested as well,
            // because the next level brings its own count, which must not be mixed with this one.
            if (game.level.frogsLeft < lastFrogsLeft && game.level.levelIndex == 0) {
                ++goals;
                if (GameScore::Instance().score > scoreBefore) ++bonusSeen;
                if (!ScreenMessage::Instance().popups.empty()) ++popupsSeen;
                lastFrogsLeft = game.level.frogsLeft;
            }
            // Updated after the comparison above, so that at a homecoming it still holds the score
            // of the previous step. Moved further up, no bonus would ever be seen.
            scoreBefore = GameScore::Instance().score;
            // The new speed need not show in the step in which the frog comes home, so this keeps
            // looking until the first lane differs from its base speed. The 0.0f means "not
            // recorded yet", and the size test protects the access to the second factor.
            if (goals >= 1 && speedAfterFirstFrog == 0.0f && game.level.levelIndex == 0 && !game.areas.empty() &&
                game.areas[0].tracks[0].speed != firstSpeed && game.level.frogSpeedFactors.size() > 1) {
                speedAfterFirstFrog = game.areas[0].tracks[0].speed;
                expectedFactor = game.level.frogSpeedFactors[1];
            }
            // Taken in the first step that reports the second level, while its areas are in place
            // and before the game is abandoned.
            if (game.level.levelIndex == 1 && levelAfter < 0) {
                levelAfter = game.level.levelIndex;
                areasAfter = static_cast<int>(game.areas.size());
                firstAreaAfter = game.level.firstArea;
                AbandonGame(r);
                phase = 3;
                return;
            }
            if (phase == 3) {
                if (game.state == GS_TITLE_MENU) r.Quit();
                return;
            }
            pilot.Step(r);
        },
        150000);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut()) << "frogs home: " << goals;
    ExpectNoMissingPieces(run.Log());
    EXPECT_GE(goals, 1);
    EXPECT_EQ(goals, frogsPerLevel) << "every frog of the first level came home";
    EXPECT_EQ(bonusSeen, goals) << "every frog home brings a time bonus";
    EXPECT_EQ(popupsSeen, goals);
    EXPECT_EQ(levelAfter, 1);
    EXPECT_EQ(areasAfter, 3) << "levels 0 to 4 have three areas";
    EXPECT_EQ(firstAreaAfter, 1);
    // With a single frog per level there is no second one to meet other traffic, and with a factor
    // of 1 no change could be observed. Otherwise the factor applies to the base speed: a lane at
    // 40 with a factor of 1.1 should run at 44.
    if (frogsPerLevel > 1 && expectedFactor != 1.0f) {
        EXPECT_NEAR(speedAfterFirstFrog, firstSpeed * expectedFactor, 1e-3f) << "the next frog meets faster traffic";
    }
}

}  // namespace

namespace {

// The phases follow the game's own states: title, first playing step, last frog brought home,
// world done, show-down and the next world's first level. The autopilot steps in phase 2 alone, so
// the show-down has to end by its own timer.
TEST_F(GameFlowTest, AFinishedWorldShowsTheShowDownAndGoesOnInTheNextWorld) {
    ProgramRun run;
    Autopilot pilot;
    int phase = 0, since = 0;
    double showDownStart = 0.0, showDownSeconds = 0.0;
    float showDownTimer = 0.0f;
    int livesAtWorldDone = -1, firstAreaAtWorldDone = -1, areasAtWorldDone = -1;
    int nextLevel = -1, nextAreas = -1, nextFirstArea = -1;
    int code = run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            switch (phase) {
                case 0:
                    if (game.state == GS_TITLE_MENU && Settled(r, since, 30)) {
                        r.Key('S');
                        phase = 1;
                    }
                    return;
                case 1:
                    if (game.state != GS_PLAYING) return;
                    // The last level of the first world, with one frog left to bring home.
                    game.level.levelIndex = 4;
                    // The level index and first area are set before SetUpLevel, which builds the
                    // level from them. The frog and life counts are written after it, so they
                    // stand whatever the setup puts there.
                    game.level.firstArea = 4;
                    game.SetUpLevel();
                    game.level.frogsLeft = 1;
                    // Deliberately below three, so that the raise to three at the end of the world
                    // can be observed.
                    game.level.lives = 2;
                    phase = 2;
                    return;
                case 2:
                    // Read in the first step that shows this state, before the show-down can
                    // change the values.
                    if (game.state == GS_WORLD_DONE) {
                        livesAtWorldDone = game.level.lives;
                        firstAreaAtWorldDone = game.level.firstArea;
                        areasAtWorldDone = static_cast<int>(game.areas.size());
                        phase = 3;
                        return;
                    }
                    // Fewer than three lives, but never the last one.
                    if (game.state == GS_FROG_DYING && game.level.lives < 2) game.level.lives = 2;
                    pilot.Step(r);
                    return;
                case 3:
                    if (game.state == GS_SHOW_DOWN) {
                        showDownStart = r.Seconds();
                        phase = 4;
                    }
                    return;
                case 4:
                    if (game.state == GS_PLAYING) {
                        // Measured from the first step seen in GS_SHOW_DOWN to the first seen in
                        // GS_PLAYING, independently of the game's own timer, which is read beside
                        // it.
                        showDownSeconds = r.Seconds() - showDownStart;
                        showDownTimer = game.showDownTimer;
                        nextLevel = game.level.levelIndex;
                        nextAreas = static_cast<int>(game.areas.size());
                        nextFirstArea = game.level.firstArea;
                        AbandonGame(r);
                        phase = 5;
                    }
                    return;
                default:
                    if (game.state == GS_TITLE_MENU) r.Quit();
                    return;
            }
        },
        150000);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut()) << "phase " << phase;
    ExpectNoMissingPieces(run.Log());
    EXPECT_EQ(livesAtWorldDone, 3) << "a new world starts with at least three lives (it had one or two)";
    EXPECT_EQ(firstAreaAtWorldDone, 6);
    EXPECT_EQ(areasAtWorldDone, 0) << "the show-down scene has no traffic";
    // The timer counts up and stops in the step that passes fifteen seconds, so it ends just above
    // 15, by no more than the length of a step.
    EXPECT_GT(showDownTimer, 15.0f);
    EXPECT_LE(showDownTimer, 15.05f);
    EXPECT_NEAR(showDownSeconds, 15.0, 0.05) << "fifteen seconds of the game's clock";
    EXPECT_EQ(nextLevel, 5);
    EXPECT_EQ(nextAreas, 4) << "the next world's first level has one more area";
    EXPECT_EQ(nextFirstArea, 0);
}

// Dies by traffic, by water and by running out of time, then gives the name
// for the new high score; a second start reads the table back.
TEST_F(GameFlowTest, DeathsCostLivesAndTheGameOverEntersTheHighScore) {
    // Carries the high score file from the first run to the two later ones. Each run lives in its
    // own block, so one program is torn down before the next is started.
    std::string savedTable;
    {
        ProgramRun run;
        Autopilot pilot;
        int phase = 0, since = 0;
        std::set<int> causes;  // the frog's state when a death began
        bool timeOutMessage = false, nameEntry = false, guardValid = false;
        // Set on the first step of a death and cleared once play resumes or the game ends, so a
        // death lasting many steps is recorded once.
        bool dying = false;
        int livesAtDeath = 0;
        std::vector<std::pair<int, int>> livesBeforeAfter;
        int livesAtGameOver = -1;
        std::string file;
        int code = run.Run(
            [&](ProgramRun& r) {
                Game& game = Game::Instance();
                Frog& frog = game.frog;
                if (phase == 0) {
                    if (game.state == GS_TITLE_MENU && Settled(r, since, 30)) {
                        r.Key('S');
                        phase = 1;
                    }
                    return;
                }
                if (phase == 1) {
                    if (game.state == GS_FROG_DYING && !dying) {
                        dying = true;
                        // At this first step the life has not been taken yet. The count is read
                        // again when the dying state is left, and a death at two lives thus gives
                        // the pair (2, 1).
                        livesAtDeath = game.level.lives;
                        causes.insert(frog.state);
                        const ScreenMessage& messages = ScreenMessage::Instance();
                        if (messages.visible && messages.line1 == MessageTable::Instance().Text("message.timeOut"))
                            timeOutMessage = true;
                        return;
                    }
                    // This pair is stored before the code further down may raise the lives for the
                    // next attempt, so that help never distorts a recorded pair.
                    if (dying && (game.state == GS_PLAYING || game.state == GS_GAME_OVER)) {
                        dying = false;
                        livesBeforeAfter.emplace_back(livesAtDeath, game.level.lives);
                    }
                    if (game.state == GS_GAME_OVER && livesAtGameOver < 0) livesAtGameOver = game.level.lives;
                    if (game.state == GS_HIGH_SCORE) {
                        // The name entry takes keys from half a second after it opened.
                        nameEntry = HighScore::Instance().IsEditing();
                        // Characters sent before the entry takes keys would be lost, so the phase
                        // stays and the next step tries again.
                        if (nameEntry && !r.NameEntryTakesKeys()) return;
                        for (char c : std::string("Tester")) r.Char(static_cast<unsigned char>(c));
                        r.Char(13);
                        phase = 2;
                        return;
                    }
                    if (game.state != GS_PLAYING) return;
                    // The causes are worked through in order: until the frog has been run over it
                    // looks for traffic, then for water, and with both seen it waits for the
                    // clock. A frog that happens to drown during the first stage counts as well,
                    // and the second stage is then skipped.
                    const bool traffic = causes.count(FS_KNOCKED_OVER) == 0;
                    const bool water = !traffic && causes.count(FS_DROWN) == 0;
                    // Only the time-outs may take the last life.
                    if ((traffic || water) && game.level.lives < 2) game.level.lives = 2;
                    // World y grows upward: the row ahead of the frog is one cell height added to
                    // this position.
                    Point p = frog.GetCurrentPixel();
                    int row = game.worldGrid.CellIndexOf(p.x, p.y).y;
                    const Area* area = game.GetAreaAt(p.x, p.y);
                    if (traffic) {
                        // Walk onto a road lane and stand there.
                        bool onRoadLane = area != nullptr && area->areaType != AREA_RIVER && row >= area->longStart &&
                                          row <= area->longEnd && frog.ride == nullptr;
                        // Careful brings the frog on until it stands on a lane itself rather than
                        // on something it rides; Still then leaves it in the way of the traffic.
                        pilot.mode = onRoadLane ? Autopilot::Mode::Still : Autopilot::Mode::Careful;
                    } else if (water) {
                        // From the row below a river, jump when nothing floats there.
                        int up = p.y + game.worldGrid.cellHeight;
                        // May be null where no area covers the point, hence the test before its
                        // type and rows are read.
                        const Area* above = game.GetAreaAt(p.x, up);
                        bool riverAhead = above != nullptr && above->areaType == AREA_RIVER &&
                                          game.worldGrid.CellIndexOf(p.x, up).y >= above->longStart &&
                                          frog.ride == nullptr;
                        // Holding the autopilot still at the bank matters, as it would otherwise
                        // take its own route across. The jump below is sent by hand.
                        pilot.mode = riverAhead ? Autopilot::Mode::Still : Autopilot::Mode::Careful;
                        // Jumps only from rest and with nothing queued, so that one key press
                        // means one jump. The landing place has to be free both 0.2 and 0.5
                        // seconds ahead; if something is due there, the frog waits and asks again
                        // in the next step.
                        if (riverAhead && frog.state == FS_IDLE && frog.commandQueue.empty() &&
                            game.GetTrackObjectAfter(p.x, up, 0.5f) == nullptr &&
                            game.GetTrackObjectAfter(p.x, up, 0.2f) == nullptr)
                            r.Key(38);
                    } else {
                        // Time-outs on the start strip until the game is over.
                        pilot.mode = Autopilot::Mode::Still;
                        // Shortens the clock but never lengthens it, so each further death is
                        // about two seconds away. The lives are no longer topped up in this stage
                        // and run out.
                        if (game.level.timeLeft > 2.0f) game.level.timeLeft = 2.0f;
                        // Written again on each playing step, so the points gained on the way do
                        // not matter and the saved entry has a known score.
                        GameScore::Instance().score = 4321;
                    }
                    pilot.Step(r);
                    return;
                }
                // The file is read once the entry has closed, when the name has been accepted.
                if (phase == 2 && !HighScore::Instance().IsEditing()) {
                    file = testsupport::ReadWholeFile(r.HighScorePath());
                    size_t separator = file.find("---------------------------------\n");
                    // The 34 skips the separator line, dashes and newline. What remains must equal
                    // the guard line computed from the text before the separator, so a stray byte
                    // after the guard fails this too.
                    guardValid = separator != std::string::npos &&
                                 file.substr(separator + 34) == HighScore::GuardLine(file.substr(0, separator));
                    r.Key(kEscape);
                    phase = 3;
                    return;
                }
                if (phase == 3 && game.state == GS_TITLE_MENU) r.Quit();
            },
            200000);
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(run.TimedOut()) << "phase " << phase << " deaths " << livesBeforeAfter.size();
        ExpectNoMissingPieces(run.Log());
        EXPECT_EQ(causes.count(FS_KNOCKED_OVER), 1u) << "run over";
        EXPECT_EQ(causes.count(FS_DROWN), 1u) << "drowned";
        EXPECT_TRUE(timeOutMessage);
        // At least one death for each of the three causes.
        ASSERT_GE(livesBeforeAfter.size(), 3u);
        for (auto [before, after] : livesBeforeAfter) EXPECT_EQ(after, before - 1) << "every death costs one life";
        EXPECT_EQ(livesAtGameOver, 0);
        EXPECT_TRUE(nameEntry);
        EXPECT_NE(file.find("*4321:Tester\n"), std::string::npos) << file;
        EXPECT_TRUE(guardValid);
        savedTable = file;
    }
    {
        // The new run starts with the saved text as its high score file, and the first title step
        // is enough to read the loaded table.
        ProgramRun again(savedTable);
        std::string topName;
        int topScore = 0;
        again.Run([&](ProgramRun& r) {
            if (Game::Instance().state != GS_TITLE_MENU) return;
            topScore = HighScore::Instance().entries.front().score;
            topName = HighScore::Instance().entries.front().name;
            r.Quit();
        });
        EXPECT_EQ(topScore, 4321);
        EXPECT_EQ(topName, "Tester");
        EXPECT_EQ(again.Log().find("cheated"), std::string::npos);
    }
    {
        std::string edited = savedTable;
        size_t at = edited.find("*4321:");
        ASSERT_NE(at, std::string::npos);
        // The replacement has the same six characters in length, so just one digit of the score
        // changes while the guard line stays as it was computed for 4321.
        edited.replace(at, 6, "*9321:");
        ProgramRun cheat(edited);
        int topScore = 0;
        cheat.Run([&](ProgramRun& r) {
            if (Game::Instance().state != GS_TITLE_MENU) return;
            topScore = HighScore::Instance().entries.front().score;
            r.Quit();
        });
        // The message is compared letter for letter with the log, spelling included.
        EXPECT_NE(cheat.Log().find("You cheated you high scores! - lets reset.\n"), std::string::npos);
        // The top score of the table after the reset: neither the edited 9321 nor the genuine 4321
        // survives.
        EXPECT_EQ(topScore, 1000);
        // The reset also reaches the file, so the edited score cannot come back at the next start.
        EXPECT_EQ(testsupport::ReadWholeFile(cheat.HighScorePath()).find("9321"), std::string::npos);
    }
}

// A player with only a game controller: the buttons become the keys the SDL
// backend's mapper names, one press per step.
TEST_F(GameFlowTest, APadOnlyPlayerStartsAGameAndSavesANamedScore) {
    using platform::GamepadButton;
    ProgramRun run;
    int phase = 0, since = 0;
    bool gameOverSeen = false, clickAtTheLimit = false;
    std::vector<GamepadButton> presses;
    std::string nameAtTheLimit, file;
    // Sends the key that the mapper assigns to the button, so the mapping is tested along with the
    // screens.
    auto pad = [](ProgramRun& r, GamepadButton button) { r.Key(GamepadKeyForGame(button)); };
    // One queued press per step; false when none is left.
    auto pressNext = [&](ProgramRun& r) {
        // Returning false on an empty queue lets a phase go on in a step of its own, after the
        // last press has been handled.
        if (presses.empty()) return false;
        pad(r, presses.front());
        presses.erase(presses.begin());
        return true;
    };
    int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        ++since;
        switch (phase) {
            case 0:
                if (game.state == GS_TITLE_MENU && since > 30) {
                    pad(r, GamepadButton::A);
                    phase = 1;
                }
                return;
            case 1:
                // The limits are applied on each step of the level, so a fresh clock or an extra
                // life cannot prolong the game.
                if (Game::IsLevelState(game.state)) {
                    // The last life and a clock about to run out.
                    if (game.level.lives > 1) game.level.lives = 1;
                    if (game.level.timeLeft > 1.0f) game.level.timeLeft = 1.0f;
                    GameScore::Instance().score = 9876;
                }
                if (game.state == GS_GAME_OVER) gameOverSeen = true;
                if (game.state == GS_HIGH_SCORE && r.NameEntryTakesKeys()) {
                    // A, up to B, then B up to the limit of ten letters.
                    presses = {GamepadButton::A, GamepadButton::Up, GamepadButton::A};
                    // The first A enters "A", Up moves the choice to B and the next A enters it.
                    // These eight add eight more: 1 + 1 + 8 = 10 letters, "ABBBBBBBBB".
                    for (int i = 0; i < 8; ++i) presses.push_back(GamepadButton::A);
                    phase = 2;
                }
                return;
            case 2:
                if (pressNext(r)) return;
                nameAtTheLimit = HighScore::Instance().enteredName;
                // The headless mixer is not pumped here, so the click of the
                // title's A (Enter) would still count as playing.
                SoundEngine::Instance().Stop("SOUND_MENU_BUTTON_CLICK");
                pad(r, GamepadButton::A);  // the eleventh letter
                phase = 3;
                return;
            case 3:
                // Looked at one step after the press, when the refused letter has been handled.
                // The click was stopped just before that press, so a playing one belongs to it.
                clickAtTheLimit = SoundEngine::Instance().IsPlaying("SOUND_MENU_BUTTON_CLICK");
                EXPECT_EQ(HighScore::Instance().enteredName, nameAtTheLimit) << "the cursor stops";
                // Eight deletions take the ten letters down to "AB", and Start confirms the name.
                for (int i = 0; i < 8; ++i) presses.push_back(GamepadButton::B);
                presses.push_back(GamepadButton::Start);
                phase = 4;
                return;
            case 4:
                if (pressNext(r)) return;
                if (!HighScore::Instance().IsEditing()) {
                    file = testsupport::ReadWholeFile(r.HighScorePath());
                    // Leaves the high score table for the title, where the last phase ends the
                    // run.
                    pad(r, GamepadButton::B);
                    phase = 5;
                }
                return;
            default:
                if (game.state == GS_TITLE_MENU) r.Quit();
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut()) << "phase " << phase;
    EXPECT_TRUE(gameOverSeen);
    EXPECT_EQ(nameAtTheLimit, "ABBBBBBBBB");
    EXPECT_TRUE(clickAtTheLimit) << "the menu click says the name is full";
    EXPECT_NE(file.find("*9876:AB\n"), std::string::npos) << file;
    EXPECT_EQ(HighScore::Instance().entries.front().name, "AB");
}

// Values are taken before the pause, during it and after it, and each phase counts its own steps
// from zero. A display loss is forced halfway through the pause. At the end two Escapes are sent
// several steps apart, so that the state after each can be seen.
TEST_F(GameFlowTest, PauseFreezesTheLevelSurvivesADisplayLossAndEscapeAbandonsTheGame) {
    ProgramRun run;
    int phase = 0, since = 0;
    float timeAtPause = 0.0f, timeDuringPause = -1.0f, timeAfter = 0.0f;
    float objectAtPause = 0.0f, objectDuringPause = -1.0f;
    // The two scene hashes start out different, as -1 does for the times and positions, so a phase
    // that was never reached fails the equality checks instead of passing them.
    uint64_t hudBefore = 0, hudLater = 0, sceneBeforeLoss = 0, sceneAfterLoss = 1;
    int scrollAtLoss = 0;
    int colours = 0;
    std::string timeText, scoreText, starsText;
    TextCheck timeShown, scoreShown, starsShown, otherTimeShown;
    GameState afterFirstEscape = GS_LOADING, afterEscape = GS_LOADING;
    // The x of the first object on the first lane that has one, or -1 when the traffic is empty.
    // It stands for the whole traffic when checking that nothing moves.
    auto firstObjectX = []() {
        for (Area& area : Game::Instance().areas)
            for (ObjectTrack& track : area.tracks)
                if (!track.objects.empty()) return track.objects.front()->x;
        return -1.0f;
    };
    int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        ++since;
        switch (phase) {
            case 0:
                if (game.state == GS_TITLE_MENU && since > 30) {
                    r.Key('S');
                    phase = 1;
                    since = 0;
                }
                return;
            case 1:
                if (game.state == GS_PLAYING && since > 40) {
                    hudBefore = RegionHash(r, 0, 0, 120, 50);
                    colours = DistinctColours(r, 0, 60, 800, 540);
                    // The fraction is cut off, as the HUD text must match exactly: 83.7 seconds
                    // left become 83 and the text "1:23".
                    const int seconds = static_cast<int>(game.level.timeLeft);
                    FormatString(timeText, "%d:%02d", seconds / 60, seconds % 60);
                    // The score being displayed is what the HUD draws, and it is kept apart from
                    // the real score.
                    FormatString(scoreText, "%d", static_cast<int>(GameScore::Instance().displayedScore));
                    FormatString(starsText, "%d", GameScore::Instance().starsCollected);
                    timeShown = HudTextShown(r, 10, 10, timeText, false);
                    scoreShown = HudTextShown(r, 789, 10, scoreText, true);
                    starsShown = HudTextShown(r, 750, 555, starsText, true);
                    // The counter-check: a wrong time must not be found on the screen. When the
                    // seconds are 08 the other text is used, so its seconds differ from those
                    // shown.
                    otherTimeShown = HudTextShown(r, 10, 10, seconds % 60 == 8 ? "8:07" : "8:08", false);
                    phase = 2;
                    since = 0;
                }
                return;
            case 2:
                // Onto the strip between road and river, so that the view scrolls.
                if (since == 1) game.frog.y = 487.0f;
                if (since > 60) {
                    hudLater = RegionHash(r, 0, 0, 120, 50);
                    // Read before the pause key is sent, so these are the values the pause has to
                    // preserve.
                    timeAtPause = game.level.timeLeft;
                    objectAtPause = firstObjectX();
                    r.Key('P');
                    phase = 3;
                    since = 0;
                }
                return;
            case 3:
                // A lost screen in the middle of the pause comes back as it was
                // (below the blinking pause line) with the band scrolled up.
                if (since == 20) {
                    scrollAtLoss = game.background.scrollY;
                    // Hashed before the surfaces are marked lost. The second hash follows 25 steps
                    // later, still within the pause, so the two differ only if the picture was not
                    // restored.
                    sceneBeforeLoss = RegionHash(r, 0, 260, 800, 500);
                    platform::Surface::MarkAllLost();
                }
                if (since == 45) sceneAfterLoss = RegionHash(r, 0, 260, 800, 500);
                if (since > 50) {
                    timeDuringPause = game.level.timeLeft;
                    objectDuringPause = firstObjectX();
                    r.Key('P');
                    phase = 4;
                    since = 0;
                }
                return;
            case 4:
                if (since > 25) {
                    timeAfter = game.level.timeLeft;
                    r.Key(kEscape);
                    phase = 5;
                    since = 0;
                }
                return;
            case 5:
                // A few steps pass between the two Escapes, so the state reached by the first is
                // stable when it is noted.
                if (since > 5) {
                    afterFirstEscape = game.state;
                    r.Key(kEscape);
                    phase = 6;
                    since = 0;
                }
                return;
            default:
                if (since > 5) {
                    afterEscape = game.state;
                    r.Quit();
                }
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(colours, 20) << "the playfield is drawn";
    ExpectNoMissingPieces(run.Log());
    EXPECT_NE(hudBefore, hudLater) << "the level time on the HUD counts down";
    // The HUD's digits: the level time at the top left, the score at the top
    // right and the star count beside the star.
    for (const auto& [check, text] : {std::pair{timeShown, timeText}, std::pair{scoreShown, scoreText},
                                      std::pair{starsShown, starsText}}) {
        EXPECT_GT(check.glyphPixels, 40) << text;
        EXPECT_EQ(check.shown, check.glyphPixels) << text;
    }
    // Another time may share the colon or parts of digits with the real one, so some of its pixels
    // do match. Of 200 glyph pixels, fewer than 180 may be found.
    EXPECT_LT(otherTimeShown.shown, otherTimeShown.glyphPixels * 9 / 10) << "another time is not what the HUD shows";
    EXPECT_EQ(timeDuringPause, timeAtPause);
    EXPECT_EQ(objectDuringPause, objectAtPause);
    // Makes the restore check meaningful: at scroll 0 a background copied back without its scroll
    // position would look right too.
    EXPECT_GT(scrollAtLoss, 0);
    EXPECT_EQ(sceneAfterLoss, sceneBeforeLoss) << "the background is copied in again after a display loss";
    EXPECT_NE(run.Log().find("Restoring surfaces done.\n"), std::string::npos);
    // The 26 steps or so since the pause ended come to about half a second. A clock that had
    // caught up on the paused time would be lower by far more than the tolerance.
    EXPECT_NEAR(timeAfter, timeAtPause - 0.5f, 0.05f);
    EXPECT_EQ(afterFirstEscape, GS_PAUSED) << "the first Escape in a level only pauses";
    EXPECT_EQ(afterEscape, GS_TITLE_MENU) << "Escape in the pause abandons the game";
}

TEST_F(GameFlowTest, EveryScreenButtonWorksByMouse) {
    ProgramRun run;
    // A position to click and the state the game must be in when the next action is due.
    struct Click {
        int x, y;
        GameState expected;
    };
    // The order matters, because the same spot is a different button on another screen: (400, 540)
    // leads from the credits to the title, but from the title to the high scores. Each entry
    // starts on the screen that the previous one expects.
    const Click clicks[] = {
        {300, 540, GS_HELP},       {330, 540, GS_CREDITS},     {400, 540, GS_TITLE_MENU}, {300, 540, GS_HELP},
        {450, 540, GS_TITLE_MENU}, {400, 540, GS_HIGH_SCORE},  {400, 540, GS_TITLE_MENU}, {100, 540, GS_PLAYING},
    };
    size_t next = 0;
    int since = 0;
    bool musicAfter = true, musicBack = false, shadowsAfter = true;
    uint64_t plain = 0, highlighted = 0;
    std::map<int, uint64_t> screenHash;
    int phase = 0;
    size_t checked = 0;
    int code = run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        ++since;
        // The script acts once in 35 steps, which gives a click and the following transition time
        // to finish before the result is read.
        if (since < 35) return;
        since = 0;
        if (phase == 0) {
            r.MoveMouse(300, 300);
            phase = 1;
            return;
        }
        if (phase == 1) {
            // The same strip of the start button is hashed with the pointer elsewhere and then
            // with the pointer on it, so a difference comes from the highlight.
            plain = RegionHash(r, 72, 513, 200, 520);
            r.MoveMouse(140, 560);
            phase = 2;
            return;
        }
        if (phase == 2) {
            highlighted = RegionHash(r, 72, 513, 200, 520);
            r.Click(637, 130);
            phase = 3;
            return;
        }
        if (phase == 3) {
            musicAfter = game.musicOn;
            // A second click on the same button has to switch the music back on.
            r.Click(640, 140);
            phase = 4;
            return;
        }
        if (phase == 4) {
            musicBack = game.musicOn;
            r.Click(700, 200);
            phase = 5;
            return;
        }
        if (phase == 5) {
            shadowsAfter = game.shadowsOn;
            // The title is hashed here, and without a return the first click of the table is sent
            // in the same step.
            screenHash[GS_TITLE_MENU] = r.PresentedHash();
            phase = 6;
        }
        // next counts the clicks sent and checked those already judged, so next - 1 is the latest
        // click. After the first one next is 1 and checked 0: entry 0 is compared with the current
        // state, and only then does entry 1 go out.
        if (next > checked) {
            EXPECT_EQ(game.state, clicks[next - 1].expected) << "click " << next;
            screenHash[game.state] = r.PresentedHash();
            checked = next;
        }
        if (next < sizeof clicks / sizeof clicks[0]) {
            r.Click(clicks[next].x, clicks[next].y);
            ++next;
            return;
        }
        // The last click starts a game. It is abandoned first, and on the following turn, back on
        // the title, the exit button is clicked.
        if (game.state == GS_PLAYING) {
            AbandonGame(r);
            return;
        }
        r.Click(650, 540);  // exit
    });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    EXPECT_NE(plain, highlighted) << "the start button lights up under the pointer";
    ExpectNoMissingPieces(run.Log());
    EXPECT_FALSE(musicAfter);
    EXPECT_TRUE(musicBack);
    EXPECT_FALSE(shadowsAfter);
    EXPECT_EQ(next, sizeof clicks / sizeof clicks[0]);
    std::set<uint64_t> distinct;
    for (auto& [state, hash] : screenHash) distinct.insert(hash);
    // The map holds one hash per state, the latest visit replacing earlier ones. The five states
    // are title, help, credits, high scores and play; two that looked alike would shrink the set
    // of distinct hashes.
    EXPECT_EQ(distinct.size(), screenHash.size()) << "every screen looks different";
    EXPECT_EQ(screenHash.size(), 5u);
}

}  // namespace
