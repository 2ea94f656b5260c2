/*
 * Checks where logged text ends up: in debug.txt under the chosen directory and in the debug text
 * that the headless platform records, including the cases where one of the two is unavailable.
 * String formatting and the error box are tested as well. The fixture installs `machine` and
 * starts each test with an empty log in a temporary directory, so the tests can compare whole
 * texts instead of searching in them.
 */
#include "app/DebugLog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "support/ProgramHarness.h"

namespace {

class DebugLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::MakeTempDirectory("debuglog");
        SetDebugLogDirectory(dir);
        platform::SetPlatform(&machine);
        ASSERT_TRUE(ResetDebugLog());
    }
    // The platform and the log directory are global settings that outlive the fixture, so both are
    // put back before the directory is removed.
    void TearDown() override {
        platform::SetPlatform(nullptr);
        SetDebugLogDirectory("");
        testsupport::RemoveTree(dir);
    }
    std::string Log() const { return testsupport::ReadWholeFile(dir + "/debug.txt"); }

    platform::HeadlessPlatform machine;
    std::string dir;
};

TEST_F(DebugLogTest, EachCallAppendsItsTextUnchangedToTheFileAndTheDebuggerChannel) {
    struct Case {
        std::string argument;
        std::string written;
    };
    // Longer than one call keeps. The cut text has no newline, so the next case's text follows it
    // directly, and `expected` grows without separators.
    const std::string longText(3000, 'x');
    const Case cases[] = {
        {"plain\n", "plain\n"},
        {"100% sure of %d and %s\n", "100% sure of %d and %s\n"},  // formatted once only
        {"", ""},
        {longText, std::string(2047, 'x')},  // one line keeps 2047 characters
        {"after the long one\n", "after the long one\n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        DebugLog("%s", c.argument.c_str());
        expected += c.written;
        // Closed after every line: what was logged is on disk at once.
        EXPECT_EQ(Log(), expected) << c.argument.substr(0, 40);
    }
    EXPECT_EQ(machine.DebugText(), expected);
}

TEST_F(DebugLogTest, ResetEmptiesTheLogOfAnEarlierRun) {
    DebugLog("Exiting.\n");
    ASSERT_EQ(Log(), "Exiting.\n");
    EXPECT_TRUE(ResetDebugLog());
    EXPECT_EQ(Log(), "");
    DebugLog("Received WM_QUI.\n");
    EXPECT_EQ(Log(), "Received WM_QUI.\n");
}

TEST_F(DebugLogTest, ALogThatCannotBeWrittenStillReachesTheDebuggerChannel) {
    // Nothing creates this directory, so the log cannot be opened there. Log() still reads the
    // file in `dir`, which SetUp emptied.
    SetDebugLogDirectory(dir + "/missing");
    EXPECT_FALSE(ResetDebugLog());
    DebugLog("Shutting down %s.\n", "FileLoader");
    EXPECT_EQ(machine.DebugText(), "Shutting down FileLoader.\n");
    EXPECT_EQ(Log(), "") << "the old log is untouched";
}

// The entry point's handler logs after the exception unwound past the
// platform it had installed.
TEST_F(DebugLogTest, ALineLoggedAfterThePlatformWentAwayReachesOnlyTheFile) {
    try {
        // Takes the place of `machine`. The throw destroys `local` before the handler runs, which
        // leaves no platform installed; `machine` does not come back by itself, so its text stays
        // empty.
        platform::HeadlessPlatform local;
        platform::SetPlatform(&local);
        throw std::runtime_error("out of memory");
    } catch (const std::exception& error) {
        EXPECT_FALSE(platform::HasPlatform());
        DebugLog("%s\n", error.what());
    }
    EXPECT_EQ(Log(), "out of memory\n");
    EXPECT_EQ(machine.DebugText(), "");
    {
        platform::HeadlessPlatform other;  // never installed
    }
    EXPECT_FALSE(platform::HasPlatform());
    platform::SetPlatform(&machine);
    {
        platform::HeadlessPlatform other;
    }
    EXPECT_EQ(&platform::GetPlatform(), &machine) << "only the installed platform uninstalls itself";
}

TEST_F(DebugLogTest, FormatStringFormatsIntoAStringOf16383CharactersAtMost) {
    // Starts with old text, so that appending instead of replacing would show.
    std::string out = "old";
    FormatString(out, "topLayerOffsetX%02d", 7);
    EXPECT_EQ(out, "topLayerOffsetX07");
    FormatString(out, "%s", std::string(20000, 'y').c_str());
    EXPECT_EQ(out, std::string(16383, 'y'));
    FormatString(out, "%s", "");
    EXPECT_EQ(out, "");
}

TEST_F(DebugLogTest, ShowErrorOpensABoxCaptionedError) {
    ShowError("SetDisplayMode FAILED");
    ASSERT_EQ(machine.MessageBoxes().size(), 1u);
    EXPECT_EQ(machine.MessageBoxes()[0].text, "SetDisplayMode FAILED");
    EXPECT_EQ(machine.MessageBoxes()[0].caption, "ERROR");
}

}  // namespace
