#include "app/Program.h"

#include <gtest/gtest.h>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "app/WindowProc.h"
#include "game/Game.h"
#include "resources/FileLoader.h"
#include "support/GameTestEnvironment.h"
#include "support/ProgramHarness.h"

namespace {

ProgramOptions WindowedOptions() {
    ProgramOptions options;
    options.fullScreen = false;
    return options;
}

int CountOf(const std::string& text, const std::string& what) {
    int count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The program on an empty data directory: it cannot initialise or load, so
// it goes straight from the loading to the shutdown.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyAllSingletons();
        dir = testsupport::MakeTempDirectory("program");
        FileLoader::SetHostDataDirectory(dir + "/nodata");
        SetDebugLogDirectory(dir);
        machine.SetAdvanceClockOnWait(true);
    }
    void TearDown() override {
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
        SetDebugLogDirectory("");
        FileLoader::SetHostDataDirectory("data");
        testsupport::RemoveTree(dir);
    }
    std::string Log() { return testsupport::ReadWholeFile(dir + "/debug.txt"); }

    platform::HeadlessPlatform machine;
    std::string dir;
};

const char* const kShutdownLines[] = {"Exiting game.\n", "Shutting down SoundEngine.\n", "Shutting down FileLoader.\n",
                                      "Shutting down DirectDraw.\n", "Exiting.\n"};

TEST_F(ProgramTest, WithoutADisplayTheWindowStepFailsWithMinusOne) {
    machine.SetDisplayAvailable(false);
    EXPECT_EQ(RunProgram(machine), -1);
    EXPECT_NE(Log().find("Could not create the game window"), std::string::npos);
    EXPECT_EQ(Log().find("Exiting game.\n"), std::string::npos) << "no shutdown sequence";
}

TEST_F(ProgramTest, ADisplayThatCannotBeSetUpEndsWithMinusOneAndAnErrorBox) {
    machine.SetDisplayModeAvailable(false);
    EXPECT_EQ(RunProgram(machine), -1);
    EXPECT_TRUE(machine.HasWindow());
    ASSERT_EQ(machine.MessageBoxes().size(), 1u);
    EXPECT_EQ(machine.MessageBoxes()[0].caption, "ERROR");
    const std::string log = Log();
    for (const char* line : kShutdownLines) EXPECT_EQ(log.find(line), std::string::npos) << line;
}

TEST_F(ProgramTest, ALogThatCannotBeCreatedEndsWithOne) {
    SetDebugLogDirectory(dir + "/missing/deeper");
    EXPECT_EQ(RunProgram(machine), 1);
    EXPECT_FALSE(machine.HasWindow());
}

// Game::Init fails and posts the quit message with -1; the loading meets it
// at its first progress update. The shutdown follows, then the report of
// the first failure and exit code 1.
TEST_F(ProgramTest, AFailedInitStopsTheLoadingSkipsTheLoopAndShutsDownInOrderThenReports) {
    testsupport::WriteWholeFile(dir + "/debug.txt", "a line of an earlier run\n");
    EXPECT_EQ(RunProgram(machine, WindowedOptions()), 1);
    ASSERT_EQ(machine.MessageBoxes().size(), 1u);
    EXPECT_EQ(machine.MessageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(machine.MessageBoxes()[0].text,
              "Tarvellion stopped: Failed to open font definition file data\\HUDFont.fnt.\nIt looked for its data in "
              "the data folder " + dir + "/nodata;\nthe log is " + dir + "/debug.txt.");
    const std::string log = Log();
    EXPECT_EQ(log.find("earlier run"), std::string::npos) << "the log starts empty";
    EXPECT_FALSE(machine.LastWindowOptions().fullScreen);
    EXPECT_EQ(machine.LastWindowOptions().title, "Tarvellion");
    EXPECT_EQ(machine.LastWindowOptions().width, 800);
    EXPECT_EQ(machine.LastWindowOptions().height, 600);
    size_t at = log.find("Failed to initialize game.\n");
    ASSERT_NE(at, std::string::npos) << log;
    at = log.find("Received WM_QUI.\n", at);
    ASSERT_NE(at, std::string::npos) << "the loading takes the quit message\n" << log;
    EXPECT_EQ(CountOf(log, "Received WM_QUI.\n"), 1);
    for (const char* line : kShutdownLines) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found + 1;
    }
    EXPECT_EQ(log.substr(log.size() - 9), "Exiting.\n");
    EXPECT_EQ(machine.WaitCount(), 0) << "the main loop never ran";
}

// The main loop on a game left in GS_LOADING: a state without a handler, so
// every step shows in the log as "Invalid GameState 0" and still flips.
class MainLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetWindowFocus(false);
        Game::Instance().state = GS_LOADING;
        env.machine.SetTicks(1000);
        env.machine.SetAdvanceClockOnWait(true);
        env.ClearLog();
    }
    void TearDown() override { SetWindowFocus(false); }
    void Post(platform::MessageType type) {
        platform::Message message;
        message.type = type;
        env.machine.PostMessage(message);
    }
    int Steps() { return CountOf(env.Log(), "Invalid GameState 0\n"); }
    // Posts the quit message (carrying -1, which ends the loop like any
    // other code) at the n-th wait of the loop.
    void QuitAtWait(int n) {
        env.machine.SetIdleHandler([this, n] {
            if (env.machine.WaitCount() == n) env.machine.PostQuit(-1);
        });
    }

    testsupport::GameTestEnvironment env;
};

TEST_F(MainLoopTest, WaitingMessagesComeFirstAndThePassWithTheQuitStillTicks) {
    Game& game = Game::Instance();
    game.Tick(true);  // the first call only starts the clock
    env.machine.AdvanceTicks(40);
    Post(platform::MessageType::FocusGained);
    Post(platform::MessageType::MouseMove);
    Post(platform::MessageType::FocusLost);
    Post(platform::MessageType::FocusGained);
    env.machine.PostQuit(0);
    RunMainLoop(env.machine, game);
    EXPECT_EQ(env.Log(), "Received WM_QUI.\nInvalid GameState 0\n") << "no step between the messages";
    EXPECT_TRUE(WindowHasFocus());
    EXPECT_EQ(env.machine.PresentCount(), 1);
    EXPECT_EQ(env.machine.WaitCount(), 0);
    EXPECT_EQ(env.machine.PendingMessageCount(), 0u);
}

TEST_F(MainLoopTest, TheLoopWaitsForTheNextStepInsteadOfSpinning) {
    Post(platform::MessageType::FocusGained);
    QuitAtWait(10);
    RunMainLoop(env.machine, Game::Instance());
    // Each wait lasts exactly until the next step is due: one step per wait
    // after the first, 20 ms apart.
    EXPECT_EQ(env.machine.WaitCount(), 10);
    EXPECT_EQ(Steps(), 9);
    EXPECT_EQ(env.machine.GetTicks(), 1000u + 9 * 20);
    EXPECT_EQ(env.machine.PresentCount(), 9);
}

TEST_F(MainLoopTest, AtSixtyHertzTheLoopWaitsUntilEachRefresh) {
    env.machine.SetDisplayRefreshRate(60);
    env.machine.SetMicroseconds(1000000);
    Post(platform::MessageType::FocusGained);
    QuitAtWait(10);
    RunMainLoop(env.machine, Game::Instance());
    EXPECT_EQ(env.machine.WaitCount(), 10);
    EXPECT_EQ(Steps(), 9);
    EXPECT_EQ(env.machine.GetMicroseconds(), 1000000u + 9 * 16667);
}

// Where the present waits for the display's refresh, the display sets the
// beat: the loop makes the next frame as soon as a present returns and never
// waits on its own clock on top.
TEST_F(MainLoopTest, WithVsyncThePresentIsTheOnlyWait) {
    env.machine.SetDisplayRefreshRate(100);
    env.machine.SetVsync(true);
    env.machine.SetMicroseconds(1000000);
    Post(platform::MessageType::FocusGained);
    QuitAtWait(10);
    RunMainLoop(env.machine, Game::Instance());
    // The first wait is the loop's (until the first frame is due), every
    // later one a present; the quit comes at the tenth wait and the pass that
    // takes it still makes a frame.
    EXPECT_EQ(env.machine.WaitCount(), 11);
    EXPECT_EQ(Steps(), 10);
    EXPECT_EQ(env.machine.GetMicroseconds(), 1010000u + 10 * 10000) << "one refresh per frame";
}

TEST_F(MainLoopTest, WithoutTheFocusNothingStepsAndTheQueueIsLookedAtEvery20Ms) {
    QuitAtWait(5);
    RunMainLoop(env.machine, Game::Instance());
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(env.machine.PresentCount(), 0);
    EXPECT_EQ(env.machine.GetTicks(), 1000u + 4 * 20);
    EXPECT_EQ(env.Log(), "Received WM_QUI.\n");
}

}  // namespace
