// The remembered display settings: the file's round trip and how a damaged
// or hand-edited file falls back to the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/UserSettings.h"
#include "resources/ResourceFixtures.h"
#include "support/FilePermissions.h"

namespace fs = std::filesystem;

namespace {

using Scaling = UserSettings::Scaling;

// The whole literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path.empty());
        SetDebugLogDirectory(tmp.path.string());
        ResetDebugLog();
    }
    void TearDown() override { SetDebugLogDirectory(""); }

    std::string Write(const std::string& text) {
        const fs::path file = tmp.path / "tarvellion.cfg";
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Log() const {
        std::ifstream in(tmp.path / "debug.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void ExpectDefaults(const UserSettings& s) {
        const UserSettings defaults;
        EXPECT_EQ(s.Text(), defaults.Text());
    }

    testfix::TempDir tmp;
};

TEST_F(UserSettingsTest, SavedValuesComeBackAndNoTemporaryFileIsLeft) {
    UserSettings saved;
    saved.fullScreen = false;
    saved.windowWidth = 1366;
    saved.windowHeight = 701;
    saved.scaling = Scaling::Sharp;
    saved.fixedStep = true;
    const std::string path = (tmp.path / "tarvellion.cfg").string();
    ASSERT_TRUE(saved.Save(path));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp.path)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"debug.txt", "tarvellion.cfg"})) << "a temporary file stayed";

    UserSettings loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_FALSE(loaded.fullScreen);
    EXPECT_EQ(loaded.windowWidth, 1366);
    EXPECT_EQ(loaded.windowHeight, 701);
    EXPECT_EQ(loaded.scaling, Scaling::Sharp);
    EXPECT_TRUE(loaded.fixedStep);
    EXPECT_TRUE(loaded.loadNotes.empty());
}

TEST_F(UserSettingsTest, TheFixedStepIsOnOnlyForAOne) {
    struct Case {
        std::string text;
        bool fixedStep;
        size_t notes;
    };
    const Case cases[] = {
        {"fixedStep 1\n", true, 0}, {"fixedStep 0\n", false, 0}, {"", false, 0},
        {"fixedStep 2\n", false, 1}, {"fixedStep yes\n", false, 1}, {"fixedStep\n", false, 1},
    };
    for (const Case& c : cases) {
        UserSettings s;
        ASSERT_TRUE(s.Load(Write(c.text)));
        EXPECT_EQ(s.fixedStep, c.fixedStep) << c.text;
        EXPECT_EQ(s.loadNotes.size(), c.notes) << c.text;
    }
}

TEST_F(UserSettingsTest, AMissingFileMeansDefaultsSilently) {
    UserSettings s;
    EXPECT_FALSE(s.Load((tmp.path / "none.cfg").string()));
    ExpectDefaults(s);
    EXPECT_TRUE(s.fullScreen) << "desktop full screen is the default";
    EXPECT_EQ(s.scaling, Scaling::Smooth);
    EXPECT_TRUE(s.loadNotes.empty());
}

TEST_F(UserSettingsTest, UnusableLinesKeepTheirDefaultsAndLeaveANote) {
    struct Case {
        std::string text;
        int width, height;
        bool fullScreen;
        Scaling scaling;
        int skipped;
    };
    const Case cases[] = {
        // Hand edits: comments, blanks, CR LF, tabs, letter case of the word.
        {"# mine\n\n  windowWidth\t1024\r\nwindowHeight 768  \nscale SHARP\nfullScreen 0\n", 1024, 768, false,
         Scaling::Sharp, 0},
        // Out of range, on both ends, and a number with rubbish after it.
        {"windowWidth 199\nwindowHeight 149\n", 800, 600, true, Scaling::Smooth, 2},
        {"windowWidth 16385\nwindowHeight 99999999999999999999\n", 800, 600, true, Scaling::Smooth, 2},
        {"windowWidth 200\nwindowHeight 16384\n", 200, 16384, true, Scaling::Smooth, 0},
        {"windowWidth 12abc\nwindowHeight -600\nfullScreen 2\nscale blurry\nfoo 1\n", 800, 600, true, Scaling::Smooth,
         5},
        // Binary rubbish.
        {Bytes("\x01\x02\xff\xfe windowWidth\n\x00\x00 1\n"), 800, 600, true, Scaling::Smooth, 2},
    };
    for (const Case& c : cases) {
        UserSettings s;
        ASSERT_TRUE(s.Load(Write(c.text)));
        EXPECT_EQ(s.windowWidth, c.width) << c.text;
        EXPECT_EQ(s.windowHeight, c.height) << c.text;
        EXPECT_EQ(s.fullScreen, c.fullScreen) << c.text;
        EXPECT_EQ(s.scaling, c.scaling) << c.text;
        if (c.skipped == 0) {
            EXPECT_TRUE(s.loadNotes.empty()) << c.text;
        } else {
            ASSERT_EQ(s.loadNotes.size(), 1u) << c.text;
            EXPECT_NE(s.loadNotes[0].find("skipped " + std::to_string(c.skipped) + " unusable lines"),
                      std::string::npos)
                << s.loadNotes[0];
            EXPECT_EQ(s.loadNotes[0].back(), '\n');
        }
    }
}

TEST_F(UserSettingsTest, AnOversizedFileIsReadOnlyUpToItsLimit) {
    std::string text = "scale sharp\n";
    while (text.size() < 5000) text += "# padding padding padding padding\n";
    text += "windowWidth 1024\n";  // beyond the limit
    UserSettings s;
    ASSERT_TRUE(s.Load(Write(text)));
    EXPECT_EQ(s.scaling, Scaling::Sharp);
    EXPECT_EQ(s.windowWidth, 800);
    ASSERT_EQ(s.loadNotes.size(), 1u) << "the cut line fragment is not counted as unusable";
    EXPECT_NE(s.loadNotes[0].find("longer than 4096 bytes"), std::string::npos) << s.loadNotes[0];
}

TEST_F(UserSettingsTest, AFailedSaveLogsAndKeepsTheOldFile) {
    const std::string path = Write("scale sharp\n");
    UserSettings s;
    EXPECT_FALSE(s.Save((tmp.path / "missing-dir" / "tarvellion.cfg").string()));
    EXPECT_NE(Log().find("UserSettings: could not write"), std::string::npos) << Log();

    // A directory that takes no new file: the temporary file cannot be made.
    fs::permissions(tmp.path, fs::perms::owner_read | fs::perms::owner_exec);
    {
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        EXPECT_FALSE(s.Save(path));
    }
    fs::permissions(tmp.path, fs::perms::owner_all);
    EXPECT_NE(Log().find("UserSettings: could not write <" + path + ">: Permission denied.\n"), std::string::npos)
        << Log();
    UserSettings old;
    old.Load(path);
    EXPECT_EQ(old.scaling, Scaling::Sharp);
}

// A FIFO never hangs the start, a link to the player's own file (a dotfile
// set-up) is read and written through, and the link stays.
TEST_F(UserSettingsTest, AFifoIsRefusedAndALinkToTheOwnFileIsWrittenThrough) {
    const std::string path = (tmp.path / "tarvellion.cfg").string();
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    UserSettings s;
    EXPECT_FALSE(s.Load(path));
    ASSERT_EQ(s.loadNotes.size(), 1u);
    EXPECT_EQ(s.loadNotes[0], "UserSettings: cannot read <" + path + ">: it is a FIFO, not a regular file.\n");
    s.scaling = Scaling::Sharp;
    EXPECT_FALSE(s.Save(path));
    EXPECT_TRUE(fs::is_fifo(path));
    fs::remove(path);

    const fs::path target = tmp.path / "dotfiles.cfg";
    std::ofstream(target) << "scale sharp\n";
    fs::create_symlink(target, path);
    UserSettings linked;
    ASSERT_TRUE(linked.Load(path));
    EXPECT_EQ(linked.scaling, Scaling::Sharp);
    linked.windowWidth = 1024;
    ASSERT_TRUE(linked.Save(path));
    EXPECT_TRUE(fs::is_symlink(path));
    UserSettings again;
    again.Load(target.string());
    EXPECT_EQ(again.windowWidth, 1024);
}

TEST_F(UserSettingsTest, ScaleWordsAreSharpAndSmoothOnly) {
    Scaling out = Scaling::Smooth;
    EXPECT_TRUE(UserSettings::ParseScaling("Sharp", out));
    EXPECT_EQ(out, Scaling::Sharp);
    EXPECT_TRUE(UserSettings::ParseScaling("smooth", out));
    EXPECT_EQ(out, Scaling::Smooth);
    for (const char* bad : {"", "sharper", "nearest", " sharp"}) {
        out = Scaling::Sharp;
        EXPECT_FALSE(UserSettings::ParseScaling(bad, out)) << bad;
        EXPECT_EQ(out, Scaling::Sharp) << "a bad word changes nothing";
    }
}

}  // namespace
