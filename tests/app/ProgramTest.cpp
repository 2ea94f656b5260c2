#include "app/Program.h"

#include <gtest/gtest.h>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "resources/FileLoader.h"
#include "support/ProgramHarness.h"

namespace {

ProgramOptions WindowedOptions() {
    ProgramOptions options;
    options.fullScreen = false;
    return options;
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

TEST_F(ProgramTest, WithoutADisplayTheWindowStepFailsWithMinusOne) {
    machine.SetDisplayAvailable(false);
    EXPECT_EQ(RunProgram(machine), -1);
    EXPECT_NE(Log().find("Could not create the game window"), std::string::npos);
    EXPECT_EQ(Log().find("Exiting game.\n"), std::string::npos) << "no shutdown sequence";
}

TEST_F(ProgramTest, ALogThatCannotBeCreatedEndsWithOne) {
    SetDebugLogDirectory(dir + "/missing/deeper");
    EXPECT_EQ(RunProgram(machine), 1);
    EXPECT_FALSE(machine.HasWindow());
}

TEST_F(ProgramTest, AFailedLoadSkipsTheLoopAndShutsDownInOrder) {
    testsupport::WriteWholeFile(dir + "/debug.txt", "a line of an earlier run\n");
    EXPECT_EQ(RunProgram(machine, WindowedOptions()), 0);
    const std::string log = Log();
    EXPECT_EQ(log.find("earlier run"), std::string::npos) << "the log starts empty";
    EXPECT_NE(log.find("Failed to initialize game.\n"), std::string::npos);
    EXPECT_FALSE(machine.LastWindowOptions().fullScreen);
    EXPECT_EQ(machine.LastWindowOptions().title, "Tarvellion");
    const char* lines[] = {"Exiting game.\n", "Shutting down SoundEngine.\n", "Shutting down FileLoader.\n",
                           "Shutting down DirectDraw.\n", "Exiting.\n"};
    size_t at = 0;
    for (const char* line : lines) {
        size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n" << log;
        at = found + 1;
    }
    EXPECT_EQ(log.substr(log.size() - 9), "Exiting.\n");
    EXPECT_EQ(machine.WaitCount(), 0) << "the main loop never ran";
}

}  // namespace
