/*
 * Checks the high-score table from outside: scores are entered, names typed and tables saved, and
 * the result is compared in memory and on disk. Several tests plant or damage HighScore.txt in the
 * environment's data folder and then call Init or Load. An entry normally goes through EnterScore,
 * a wait of kNameInputGraceMs on the simulated clock, and OnChar, where Enter (13) stores the name
 * and saves. The table is a singleton, so a new program start is imitated by destroying the
 * singletons, setting the test machine as platform again and calling Init.
 */
#include "game/HighScore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/DebugLog.h"
#include "resources/FileLoader.h"
#include "support/FilePermissions.h"
#include "support/GameTestEnvironment.h"
#include "support/ProgramHarness.h"

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

// Builds one entry as the table file spells it: 950 and "There" give "*950:There" and a newline.
// The guard covers the whole text before the separator, so it must be computed after the last such
// line is added.
std::string FormatLine(int score, const std::string& name) {
    std::string line;
    FormatString(line, "*%d:%s\n", score, name.c_str());
    return line;
}

// Goes on one character past the last hit, so overlapping matches count too: "aa" is found twice
// in "aaa". The merge test needs the exact number to tell an entry written once from one written
// twice.
size_t Count(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// GoogleTest builds a new fixture object for each test, so env is constructed before the body runs
// and destroyed after it. A reference to the table must be fetched again once a body has called
// DestroyAllSingletons.
class HighScoreTest : public ::testing::Test {
protected:
    testsupport::GameTestEnvironment env;
    std::string FilePath() const { return env.dataDir + "/HighScore.txt"; }

    // Asks for the instance on each call, so after a restart it reads the new table. The scores
    // keep the order of entries, which lets one comparison check sorting and length as well as
    // values.
    std::vector<int> Scores() {
        std::vector<int> scores;
        for (const auto& entry : HighScore::Instance().entries) scores.push_back(entry.score);
        return scores;
    }
};

TEST_F(HighScoreTest, FreshStartWritesTheDefaultsWithAValidGuard) {
    HighScore& table = HighScore::Instance();
    ASSERT_TRUE(table.Init());
    EXPECT_EQ(Scores(), (std::vector<int>{1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}));

    std::string file = ReadWholeFile(FilePath());
    // rfind with start 0 can match only at position 0, which makes this a prefix test.
    ASSERT_EQ(file.rfind("Tarvellion - Highscores\n\n*1000:", 0), 0u) << file;
    size_t separator = file.find("---------------------------------\n");
    ASSERT_NE(separator, std::string::npos);
    std::string text = file.substr(0, separator);
    // The separator is 33 dashes and a newline, so 34 characters are skipped to reach the guard.
    // The guard is computed over the text before the separator, without the separator itself.
    std::string guard = file.substr(separator + 34);
    EXPECT_EQ(guard, HighScore::GuardLine(text));
    EXPECT_EQ(guard.find('\n'), std::string::npos);
    // "%x%x---%x": lower-case hex around the three dashes.
    EXPECT_NE(guard.find("---"), std::string::npos);
    EXPECT_EQ(guard.find_first_not_of("0123456789abcdef-"), std::string::npos);
}

TEST_F(HighScoreTest, ASavedTableIsReadBackExactly) {
    HighScore& table = HighScore::Instance();
    table.Init();
    // Set directly, the name bypasses the check OnChar makes on typed characters. That is how a
    // byte nobody could type gets into the file, for Load to filter out.
    table.enteredName = "Zo\xc3\xe4";  // 0xC3 is not allowed in a name, 0xE4 is
    ASSERT_TRUE(table.EnterScore(650));
    // Enter is ignored until the grace period has passed; without this step the name would not be
    // stored and the 650 would not reach the file.
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    table.OnChar(13);
    std::string saved = ReadWholeFile(FilePath());
    EXPECT_NE(saved.find("*650:Zo\xc3\xe4\n"), std::string::npos);

    // Emptying the list first shows that the scores below come from the file and not from memory.
    table.entries.clear();
    ASSERT_TRUE(table.Load());
    EXPECT_EQ(Scores(), (std::vector<int>{1000, 900, 800, 700, 650, 600, 500, 400, 300, 200}));
    auto it = table.entries.begin();
    std::advance(it, 4);
    // The name keeps only its allowed characters.
    EXPECT_EQ(it->name, "Zo\xe4");
}

// The container is packed by the pack tool from a folder whose own, valid
// table tops out at 7000; the game must neither read that copy nor miss the
// one it saved on disk.
TEST_F(HighScoreTest, LoadReadsTheDiskFileAlsoWhenTheContainerIsInUse) {
    const std::string tool = std::string(TARVELLION_BINARY_DIR) + "/tarvellion-pack";
    struct stat info {};
    ASSERT_EQ(stat(tool.c_str(), &info), 0) << "build the tarvellion-pack target first: " << tool;

    HighScore& table = HighScore::Instance();
    table.Init();
    // Saving 7000 through the table itself gives the packed copy a valid guard. A game that read
    // the container's copy would therefore accept it and show 7000 on top, which the checks below
    // would catch.
    table.EnterScore(7000);
    table.Save();
    const std::string source = env.dir + "/packed";
    ASSERT_EQ(mkdir(source.c_str(), 0755), 0);
    WriteWholeFile(source + "/HighScore.txt", ReadWholeFile(FilePath()));
    WriteWholeFile(source + "/config.txt", "enableSound 0\n");
    const std::string command = "'" + tool + "' pack '" + source + "' '" + env.dataDir + "/Tarvellion.dat' >/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    ASSERT_EQ(std::remove(FilePath().c_str()), 0);

    DestroyAllSingletons();
    platform::SetPlatform(&env.machine);
    // Without this check the test could pass for the wrong reason, by running without the
    // container.
    ASSERT_TRUE(FileLoader::Instance().UsesContainer());
    HighScore::Instance().Init();
    EXPECT_EQ(Scores().front(), 1000) << "the container's copy is not the table";
    ASSERT_TRUE(HighScore::Instance().EnterScore(5555));
    HighScore::Instance().Save();

    // The second restart covers the other half: 5555 can come only from the file saved on disk,
    // since the container's copy tops out at 7000.
    DestroyAllSingletons();
    platform::SetPlatform(&env.machine);
    ASSERT_TRUE(FileLoader::Instance().UsesContainer());
    HighScore::Instance().Init();
    EXPECT_EQ(Scores().front(), 5555) << "the saved score is read back from the disk";
    EXPECT_EQ(Scores().size(), 10u);
}

TEST_F(HighScoreTest, AValidFileListedOutOfOrderIsSortedSoTheLowestStaysLast) {
    std::string text = "Tarvellion - Highscores\n\n";
    for (int score : {5, 70, 20, 10, 90, 30, 60, 40, 80, 50}) {
        text += '*';
        text += std::to_string(score);
        text += ":n\n";
    }
    WriteWholeFile(FilePath(), text + "---------------------------------\n" + HighScore::GuardLine(text));
    HighScore& table = HighScore::Instance();
    table.Init();
    EXPECT_EQ(Scores(), (std::vector<int>{90, 80, 70, 60, 50, 40, 30, 20, 10, 5}));
    // The last entry decides who gets in: 5 only equals it and is refused, 6 beats it and takes
    // its place. Left in file order, the last entry would be 50 and the 6 would be turned away.
    EXPECT_FALSE(table.EnterScore(5));
    EXPECT_TRUE(table.EnterScore(6));
    EXPECT_EQ(Scores().back(), 6);
}

TEST_F(HighScoreTest, AnEditedFileIsResetWithTheCheatingLine) {
    HighScore::Instance().Init();
    std::string file = ReadWholeFile(FilePath());
    size_t at = file.find("*1000:");
    ASSERT_NE(at, std::string::npos);
    // Six characters replace six, so only the leading digit changes and the layout stays valid.
    // The old guard no longer fits the text, which is what sets an edited table apart from an
    // incomplete one.
    file.replace(at, 6, "*9000:");
    WriteWholeFile(FilePath(), file);
    env.ClearLog();
    DestroyAllSingletons();
    platform::SetPlatform(&env.machine);

    HighScore::Instance().Init();
    EXPECT_NE(env.Log().find("You cheated you high scores! - lets reset.\n"), std::string::npos);
    EXPECT_EQ(Scores().front(), 1000);
    EXPECT_EQ(ReadWholeFile(FilePath()).find("*9000:"), std::string::npos);
}

TEST_F(HighScoreTest, IncompleteFilesFallBackToTheDefaultsSilently) {
    // The texts break off at successive stages of the format: too few entries, ten entries without
    // a separator, a separator with nothing after it. None of them has a guard that could
    // mismatch, so the cheating line must not appear.
    const std::vector<std::string> files = {
        "Tarvellion - Highscores\n\n*5:a\n*4:b\n",                       // fewer than ten entries
        "Tarvellion - Highscores\n\n*9:a\n*8:a\n*7:a\n*6:a\n*5:a\n*4:a\n*3:a\n*2:a\n*1:a\n*0:a\n",  // no separator
        "Tarvellion - Highscores\n\n*9:a\n*8:a\n*7:a\n*6:a\n*5:a\n*4:a\n*3:a\n*2:a\n*1:a\n*0:a\n"
        "---------------------------------\n",  // no guard
    };
    for (const std::string& text : files) {
        WriteWholeFile(FilePath(), text);
        env.ClearLog();
        HighScore::Instance().Init();
        EXPECT_EQ(Scores().front(), 1000) << text;
        EXPECT_EQ(env.Log().find("cheated"), std::string::npos) << text;
        EXPECT_TRUE(HighScore::Instance().Load()) << "the defaults were written back";
    }
}

// A full disk or a read-only folder: the old file stays, the table says so
// until a save works again, and no temporary file stays behind.
TEST_F(HighScoreTest, AFailedSaveLeavesTheOldFileAsItWas) {
    HighScore& table = HighScore::Instance();
    table.Init();
    const std::string before = ReadWholeFile(FilePath());
    table.EnterScore(4242);
    // Mode 0555 takes away the right to create or rename files in the folder, while the table in
    // it stays readable. The save therefore fails on writing and not on reading.
    ASSERT_EQ(chmod(env.dataDir.c_str(), 0555), 0);
    {
        // Root is not bound by mode bits, so in a run as root the save could succeed and the test
        // would prove nothing. Hence the check that permissions really are obeyed before Save is
        // tried.
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        EXPECT_FALSE(table.Save());
    }
    chmod(env.dataDir.c_str(), 0755);
    EXPECT_TRUE(table.LastSaveFailed());
    EXPECT_TRUE(table.HasUnsavedEntries()) << "the score waits for the next save";
    EXPECT_EQ(ReadWholeFile(FilePath()), before);
    EXPECT_NE(env.Log().find("HighScore::Save could not write <" + FilePath() + ">: Permission denied\n"),
              std::string::npos)
        << env.Log();

    EXPECT_TRUE(table.Save());
    EXPECT_FALSE(table.LastSaveFailed());
    EXPECT_NE(ReadWholeFile(FilePath()).find("*4242:"), std::string::npos);
    for (const auto& item : std::filesystem::directory_iterator(env.dataDir)) {
        const std::string name = item.path().filename().string();
        EXPECT_TRUE(name == "HighScore.txt" || name == "HighScore.txt.lock") << name << " stayed behind";
    }
}

// Only a table that was read and found wrong may be reset. One that cannot
// be read at all keeps every score it holds: the game plays with the
// defaults and never saves over it.
TEST_F(HighScoreTest, ATableThatCannotBeReadIsLeftAloneAndNeverSavedOver) {
    // Ten entries from 9000 down to 8991 with a matching guard. Nothing is wrong with this table
    // except that it cannot be opened, so resetting it would destroy real scores.
    std::string text = "Tarvellion - Highscores\n\n";
    for (int i = 0; i < 10; ++i) text += FormatLine(9000 - i, "Mine");
    const std::string history = text + "---------------------------------\n" + HighScore::GuardLine(text);
    // One way to make the path unreadable, with the texts expected in the log. The save message
    // differs between a regular file without read permission and a path that is no regular file.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
        const char* saveLine;  // before the path, then the reason
    };
    const Case cases[] = {
        {"no read permission",
         [&](const std::string& path) {
             WriteWholeFile(path, history);
             chmod(path.c_str(), 0);
         },
         "Permission denied", "HighScore::Save cannot read <%s> (%s) and leaves it as it is\n"},
        {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0644); }, "it is a FIFO, not a regular file",
         "HighScore::Save will not write <%s>: %s\n"},
        {"a directory", [](const std::string& path) { mkdir(path.c_str(), 0755); },
         "it is a directory, not a regular file", "HighScore::Save will not write <%s>: %s\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the FIFO or directory of the previous case, which the next case could not
        // simply write over.
        std::filesystem::remove_all(FilePath());
        c.make(FilePath());
        DestroyAllSingletons();
        platform::SetPlatform(&env.machine);
        env.ClearLog();
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        HighScore& table = HighScore::Instance();
        ASSERT_TRUE(table.Init());
        EXPECT_EQ(Scores().front(), 1000) << "the defaults play";
        EXPECT_NE(env.Log().find("HighScore: cannot read <" + FilePath() + ">: " + c.reason +
                                 "; the default table plays and the file is left as it is.\n"),
                  std::string::npos)
            << env.Log();

        ASSERT_TRUE(table.EnterScore(5000));
        env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
        table.OnChar(13);
        EXPECT_TRUE(table.LastSaveFailed());
        std::string saveLine;
        FormatString(saveLine, c.saveLine, FilePath().c_str(), c.reason.c_str());
        EXPECT_NE(env.Log().find(saveLine), std::string::npos) << env.Log();
        chmod(FilePath().c_str(), 0644);
        // Only this case has contents to compare. Opening the FIFO for reading would block with no
        // writer at the other end, and a directory holds no text.
        if (c.reason == "Permission denied") {
            EXPECT_EQ(ReadWholeFile(FilePath()), history);
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
}

// What another copy of the game saved meanwhile stays, and an entry is
// written once however often the table is saved.
TEST_F(HighScoreTest, SavingMergesWithTheTableOnDiskAndWritesEachEntryOnce) {
    HighScore& table = HighScore::Instance();
    table.Init();
    table.enteredName = "Here";
    ASSERT_TRUE(table.EnterScore(950));

    // The other copy's save, made while this one was being named.
    std::string text = "Tarvellion - Highscores\n\n";
    for (int score : {3000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}) text += FormatLine(score, "There");
    WriteWholeFile(FilePath(), text + "---------------------------------\n" + HighScore::GuardLine(text));

    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    table.OnChar(13);
    // Only the unsaved 950 joins the table from disk, and 200 falls off the end. The defaults held
    // in memory are not added again, or 1000 would stand here twice.
    EXPECT_EQ(Scores(), (std::vector<int>{3000, 1000, 950, 900, 800, 700, 600, 500, 400, 300}));
    EXPECT_FALSE(table.HasUnsavedEntries());
    const std::string saved = ReadWholeFile(FilePath());
    ASSERT_TRUE(table.Save()) << "the high-score screen closes and saves again";
    EXPECT_EQ(ReadWholeFile(FilePath()), saved);
    EXPECT_EQ(Count(saved, "*950:Here\n"), 1u);
    EXPECT_EQ(Count(saved, "*3000:There\n"), 1u);

    // A table on disk that fails its guard gives way to this game's table.
    WriteWholeFile(FilePath(), "Tarvellion - Highscores\n\n*99999:Forged\n");
    // The file on disk is unusable at this point, so the save has only the table in memory to go
    // by: 2000 takes second place, 300 drops out, and the forged entry disappears.
    ASSERT_TRUE(table.EnterScore(2000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    table.OnChar(13);
    EXPECT_EQ(Scores(), (std::vector<int>{3000, 2000, 1000, 950, 900, 800, 700, 600, 500, 400}));
    EXPECT_EQ(ReadWholeFile(FilePath()).find("Forged"), std::string::npos);
    ASSERT_TRUE(table.Load());
}

// Two copies of the game save 500 different scores each at the same time:
// every save merges under the lock, so the table ends with exactly the ten
// best of all 1,000. (Before, each copy wrote the table it had read at
// start, and the last writer won.)
TEST_F(HighScoreTest, TwoProcessesSavingAtOnceEndWithTheTopTenOfBoth) {
    constexpr int kScoresEach = 500;
    HighScore::Instance().Init();
    // The pipe serves as a starting gate, with both children blocked reading it until the write
    // end is closed.
    int start[2];
    ASSERT_EQ(pipe(start), 0);
    pid_t children[2];
    for (int copy = 0; copy < 2; ++copy) {
        children[copy] = fork();
        ASSERT_GE(children[copy], 0);
        if (children[copy] != 0) continue;
        // The child inherited its own copy of the write end. Left open, it would keep the read
        // below from ever reaching end of file.
        close(start[1]);
        char go = 0;
        (void)!read(start[0], &go, 1);  // both start when the parent closes the pipe
        DestroyAllSingletons();
        platform::SetPlatform(&env.machine);
        HighScore& table = HighScore::Instance();
        table.Init();
        // The name matches the parity of the scores: copy 0 enters 10000, 10002 and so on, copy 1
        // enters 10001, 10003 and so on. No score occurs twice, and a name attached to the wrong
        // entry shows.
        table.enteredName = copy == 0 ? "Even" : "Odd";
        int failures = 0;
        // Rising scores, so that most of them make the table. One that the
        // other copy's saves have already pushed below its lowest entry is
        // refused, as it would be in play.
        for (int i = 0; i < kScoresEach; ++i) {
            if (!table.EnterScore(10000 + 2 * i + copy)) continue;
            env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
            table.OnChar(13);
            if (table.LastSaveFailed()) ++failures;
        }
        // _exit ends the child without running destructors or returning into GoogleTest, so the
        // fixture's cleanup and the test report are left to the parent.
        _exit(failures == 0 ? 0 : 1);
    }
    close(start[0]);
    close(start[1]);
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    HighScore& table = HighScore::Instance();
    ASSERT_TRUE(table.Load());
    std::vector<int> expected;
    // The highest score entered is 10000 + 2 * 500 - 1 = 10999, from the odd copy. The expected
    // table therefore runs from 10999 down to 10990, five entries from each copy.
    for (int score = 10000 + 2 * kScoresEach - 1; expected.size() < 10; --score) expected.push_back(score);
    EXPECT_EQ(Scores(), expected);
    for (const auto& entry : table.entries) EXPECT_EQ(entry.name, entry.score % 2 == 0 ? "Even" : "Odd");
}

// The browser build keeps the table in lasting storage only when the
// platform hears of each save; a failed save must not be reported.
TEST_F(HighScoreTest, EverySavedTableAndOnlyASavedOneIsReportedToThePlatform) {
    HighScore& table = HighScore::Instance();
    table.Init();
    // The write Init makes for a missing table counts as a save, so the list starts with one path
    // and is not empty.
    ASSERT_EQ(env.machine.SavedPlayerFiles(), std::vector<std::string>{FilePath()}) << "the defaults written at start";
    table.EnterScore(4242);
    ASSERT_EQ(chmod(env.dataDir.c_str(), 0555), 0);
    {
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        EXPECT_FALSE(table.Save());
    }
    chmod(env.dataDir.c_str(), 0755);
    EXPECT_EQ(env.machine.SavedPlayerFiles().size(), 1u);
    EXPECT_TRUE(table.Save());
    EXPECT_EQ(env.machine.SavedPlayerFiles(), (std::vector<std::string>{FilePath(), FilePath()}));
}

TEST_F(HighScoreTest, EnterScoreBeatsOnlyTheLowestEntry) {
    HighScore& table = HighScore::Instance();
    table.Init();
    EXPECT_FALSE(table.EnterScore(100));
    EXPECT_FALSE(table.IsEditing());
    EXPECT_EQ(Scores().back(), 100);

    EXPECT_TRUE(table.EnterScore(101));
    EXPECT_TRUE(table.IsEditing());
    EXPECT_EQ(Scores().back(), 101);
    // editedEntry points at the element inside entries and not at a copy, so it is compared by
    // address.
    EXPECT_EQ(table.editedEntry, &table.entries.back());

    // An equal score goes after the entry it equals.
    table.OnChar(13);
    table.enteredName = "Later";
    // The entries from 1000 to 500 take indexes 0 to 5, so the new 500 goes to index 6, right
    // behind its equal, and the 101 is pushed off the end.
    EXPECT_TRUE(table.EnterScore(500));
    auto it = table.entries.begin();
    std::advance(it, 6);
    EXPECT_EQ(it->score, 500);
    EXPECT_EQ(&*it, table.editedEntry);
    std::advance(it, -1);
    EXPECT_EQ(it->score, 500);
    EXPECT_NE(it->name, "Later");
}

TEST_F(HighScoreTest, NameEntryTakesOnlyAllowedCharactersUpToTen) {
    HighScore& table = HighScore::Instance();
    table.Init();
    table.OnChar('x');
    EXPECT_EQ(table.enteredName, "") << "ignored while nothing is edited";

    ASSERT_TRUE(table.EnterScore(2000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    // Of these seven, the %, the tab and 0x7F are refused, which leaves four characters. Six of
    // the digits below then fill the name to ten, and the 7 is dropped.
    for (int c : {int('A'), int('%'), int('\t'), 0xDF, 0x7F, 0xC4, int(' ')}) table.OnChar(c);
    EXPECT_EQ(table.enteredName, "A\xdf\xc4 ");
    for (int c : {'1', '2', '3', '4', '5', '6', '7'}) table.OnChar(c);
    EXPECT_EQ(table.enteredName, "A\xdf\xc4 123456");
    table.OnChar(8);
    EXPECT_EQ(table.enteredName, "A\xdf\xc4 12345");
    EXPECT_EQ(table.editedEntry->name, "A\xdf\xc4 12345");
    table.OnChar(13);
    EXPECT_FALSE(table.IsEditing());
    EXPECT_NE(ReadWholeFile(FilePath()).find("*2000:A\xdf\xc4 12345\n"), std::string::npos);
    EXPECT_EQ(table.enteredName, "A\xdf\xc4 12345") << "the next entry starts with the last name";
}

// The pause key held into the table typed "pp" into names: for half a second
// after the entry opens nothing goes in, and a key held since before types
// nothing until a fresh press.
TEST_F(HighScoreTest, KeysFromBeforeTheTableOpenedNeverSpellTheName) {
    HighScore& table = HighScore::Instance();
    table.Init();
    // Fixed clock values show the edges: the entry opens at 10000, input is still ignored at 10499
    // and is taken from 10500 on.
    env.machine.SetTicks(10000);
    ASSERT_TRUE(table.EnterScore(3000));
    env.machine.SetTicks(10100);
    table.OnChar('p');
    table.OnChar('p', true);
    table.OnChar(13);
    EXPECT_TRUE(table.IsEditing()) << "an Enter from the game's last moments stores nothing";
    env.machine.SetTicks(10499);
    table.OnChar('x');
    table.StepOfferedLetter(1);
    table.AddOfferedLetter();
    EXPECT_EQ(table.enteredName, "");
    env.machine.SetTicks(10500);
    // P was pressed within the grace period and is still held. Its repeats stay without effect
    // after the period ends, because no fresh press has come since.
    for (int i = 0; i < 5; ++i) table.OnChar('p', true);
    EXPECT_EQ(table.enteredName, "") << "the held P repeats on, typing nothing";
    table.OnChar('a');
    table.OnChar('a', true);
    table.OnChar('a', true);
    EXPECT_EQ(table.enteredName, "aaa") << "after a fresh press a held key repeats";
    table.OnChar(8, true);
    EXPECT_EQ(table.enteredName, "aa") << "and so does a held Backspace";
    table.OnChar(13, true);
    EXPECT_TRUE(table.IsEditing()) << "a held Enter does not store";
    table.OnChar(13);
    EXPECT_FALSE(table.IsEditing());
}

TEST_F(HighScoreTest, TheEleventhLetterStopsAtTheCursorAndCyrillicCapitalsAreKept) {
    HighScore& table = HighScore::Instance();
    table.Init();
    table.enteredName.clear();
    ASSERT_TRUE(table.EnterScore(4000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    // ИВАН ПЕТРОВ in the font's code: 11 letters with the space.
    const std::string name = "\x88\x82\x80\x8d \x8f\x85\x92\x90\x8e\x82";
    // Taken as unsigned char because the Cyrillic codes lie above 0x7F and would turn negative
    // where char is signed. The eleventh byte, 0x82, finds the name full and is dropped.
    for (unsigned char c : name) table.OnChar(c);
    EXPECT_EQ(table.enteredName, name.substr(0, 10));
    table.OnChar(13);
    const std::string file = ReadWholeFile(FilePath());
    EXPECT_NE(file.find("*4000:" + name.substr(0, 10) + "\n"), std::string::npos) << "the file keeps the 8-bit code";
    table.entries.clear();
    ASSERT_TRUE(table.Load()) << "the guard holds over the Cyrillic bytes";
    EXPECT_EQ(table.entries.front().name, name.substr(0, 10));
}

TEST_F(HighScoreTest, TheControllersLetterStepsThroughTheAllowedLettersAndWraps) {
    HighScore& table = HighScore::Instance();
    table.Init();
    env.UseLanguage("en");
    ASSERT_TRUE(table.EnterScore(4000));
    EXPECT_FALSE(table.letterOffered) << "no letter is shown before the player steps";
    EXPECT_EQ(table.offeredLetter, 'A');
    table.StepOfferedLetter(25);
    EXPECT_EQ(table.offeredLetter, 'Z');
    table.StepOfferedLetter(1);
    EXPECT_EQ(table.offeredLetter, 0xC4) << "Ä after Z";
    // Ä stands 26 places after A: 25 steps to Z and one more. Going back 27 passes A by one and
    // wraps round to the other end of the letters.
    table.StepOfferedLetter(-(1 + 25 + 1));
    EXPECT_EQ(table.offeredLetter, 0x9F) << "Я before A";
    table.StepOfferedLetter(static_cast<int>(HighScore::OfferedLetters().size()));
    EXPECT_EQ(table.offeredLetter, 0x9F) << "a whole turn comes back";
    EXPECT_TRUE(table.letterOffered);
    table.OnChar(13);
    env.UseLanguage("ru");
    ASSERT_TRUE(table.EnterScore(4500));
    EXPECT_EQ(table.offeredLetter, 0x80) << "a Russian player starts at А";
}

TEST_F(HighScoreTest, AllowedCharactersAreExactlyTheDesignedSet) {
    int count = 0;
    // The 95 printable ASCII characters less the % are 94, the seven German letters make 101, and
    // the codes 0x80 to 0x9F add 32, in total 133.
    for (int c = 0; c < 256; ++c) count += HighScore::IsAllowedNameChar(c) ? 1 : 0;
    EXPECT_EQ(count, 101 + 32) << "printable ASCII but %, the seven German letters, the Cyrillic capitals";
    EXPECT_FALSE(HighScore::IsAllowedNameChar('%'));
    EXPECT_TRUE(HighScore::IsAllowedNameChar(0xFC));
    EXPECT_TRUE(HighScore::IsAllowedNameChar(0x80)) << "А";
    EXPECT_TRUE(HighScore::IsAllowedNameChar(0x9F)) << "Я";
    EXPECT_FALSE(HighScore::IsAllowedNameChar(0xA0));
    // The controller offers every allowed letter exactly once.
    std::vector<int> offered = HighScore::OfferedLetters();
    EXPECT_EQ(offered.size(), static_cast<size_t>(count));
    // adjacent_find sees only equal neighbours, so the list is sorted first. The same size, no
    // duplicates and only allowed letters together prove that the two sets are equal.
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(std::adjacent_find(offered.begin(), offered.end()), offered.end());
    for (int c : offered) EXPECT_TRUE(HighScore::IsAllowedNameChar(c)) << c;
}

}  // namespace
