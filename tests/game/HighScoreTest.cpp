#include "game/HighScore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resources/FileLoader.h"
#include "support/GameTestEnvironment.h"
#include "support/ProgramHarness.h"

using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

namespace {

class HighScoreTest : public ::testing::Test {
protected:
    testsupport::GameTestEnvironment env;
    std::string FilePath() const { return env.dataDir + "/HighScore.txt"; }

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
    ASSERT_EQ(file.rfind("Tarvellion - Highscores\n\n*1000:", 0), 0u) << file;
    size_t separator = file.find("---------------------------------\n");
    ASSERT_NE(separator, std::string::npos);
    std::string text = file.substr(0, separator);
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
    table.enteredName = "Zo\xc3\xe4";  // 0xC3 is not allowed in a name, 0xE4 is
    ASSERT_TRUE(table.EnterScore(650));
    table.OnChar(13);
    std::string saved = ReadWholeFile(FilePath());
    EXPECT_NE(saved.find("*650:Zo\xc3\xe4\n"), std::string::npos);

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
    ASSERT_TRUE(FileLoader::Instance().UsesContainer());
    HighScore::Instance().Init();
    EXPECT_EQ(Scores().front(), 1000) << "the container's copy is not the table";
    ASSERT_TRUE(HighScore::Instance().EnterScore(5555));
    HighScore::Instance().Save();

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
    EXPECT_FALSE(table.EnterScore(5));
    EXPECT_TRUE(table.EnterScore(6));
    EXPECT_EQ(Scores().back(), 6);
}

TEST_F(HighScoreTest, AnEditedFileIsResetWithTheCheatingLine) {
    HighScore::Instance().Init();
    std::string file = ReadWholeFile(FilePath());
    size_t at = file.find("*1000:");
    ASSERT_NE(at, std::string::npos);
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

TEST_F(HighScoreTest, AFailedSaveLeavesTheOldFileAsItWas) {
    HighScore& table = HighScore::Instance();
    table.Init();
    const std::string before = ReadWholeFile(FilePath());
    // The temporary file cannot be created when a directory has its name.
    ASSERT_EQ(mkdir((FilePath() + ".tmp").c_str(), 0755), 0);
    table.EnterScore(4242);
    EXPECT_FALSE(table.Save());
    EXPECT_EQ(ReadWholeFile(FilePath()), before);
    EXPECT_NE(env.Log().find("HighScore::Save could not write"), std::string::npos);
    rmdir((FilePath() + ".tmp").c_str());
    EXPECT_TRUE(table.Save());
    EXPECT_NE(ReadWholeFile(FilePath()).find("*4242:"), std::string::npos);
    struct stat info {};
    EXPECT_NE(stat((FilePath() + ".tmp").c_str(), &info), 0) << "no temporary file stays behind";
}

// The browser build keeps the table in lasting storage only when the
// platform hears of each save; a failed save must not be reported.
TEST_F(HighScoreTest, EverySavedTableAndOnlyASavedOneIsReportedToThePlatform) {
    HighScore& table = HighScore::Instance();
    table.Init();
    ASSERT_EQ(env.machine.SavedPlayerFiles(), std::vector<std::string>{FilePath()}) << "the defaults written at start";
    ASSERT_EQ(mkdir((FilePath() + ".tmp").c_str(), 0755), 0);
    table.EnterScore(4242);
    EXPECT_FALSE(table.Save());
    EXPECT_EQ(env.machine.SavedPlayerFiles().size(), 1u);
    rmdir((FilePath() + ".tmp").c_str());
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
    EXPECT_EQ(table.editedEntry, &table.entries.back());

    // An equal score goes after the entry it equals.
    table.OnChar(13);
    table.enteredName = "Later";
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

TEST_F(HighScoreTest, AllowedCharactersAreExactlyTheDesignedSet) {
    int count = 0;
    for (int c = 0; c < 256; ++c) count += HighScore::IsAllowedNameChar(c) ? 1 : 0;
    EXPECT_EQ(count, 101);
    EXPECT_FALSE(HighScore::IsAllowedNameChar('%'));
    EXPECT_TRUE(HighScore::IsAllowedNameChar(0xFC));
}

}  // namespace
