// The user settings: the file's round trip with the player's own lines kept,
// and how a damaged or hand-edited file falls back to the defaults.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/UserSettings.h"
#include "platform/Platform.h"
#include "resources/ResourceFixtures.h"
#include "support/FilePermissions.h"
#include "support/ProgramHarness.h"

namespace fs = std::filesystem;

namespace {

using Scaling = UserSettings::Scaling;

// The whole literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&text)[N]) {
    // N counts the closing zero of the literal, hence N - 1. Built from the pointer alone, the
    // string would end at the first NUL byte inside the text.
    return std::string(text, N - 1);
}

// Settings file and debug log share one scratch folder per test. Tests can therefore read back
// what a failed Save logged, and they see every file it leaves behind.
class UserSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(tmp.path.empty());
        // The folder is chosen before the reset, so that the reset applies to the log in the
        // scratch tree.
        SetDebugLogDirectory(tmp.path.string());
        ResetDebugLog();
    }
    // The log folder is shared state that outlives the fixture. Without this, later code would go
    // on logging to a folder that belonged to this test.
    void TearDown() override { SetDebugLogDirectory(""); }

    std::string Write(const std::string& text) {
        const fs::path file = tmp.path / "tarvellion.cfg";
        // Opening truncates, so each call replaces the file before it and a loop of cases can
        // share one path. Binary mode keeps line ends and NUL bytes as given.
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }
    std::string Log() const {
        std::ifstream in(tmp.path / "debug.txt");
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void ExpectDefaults(const UserSettings& s) {
        const UserSettings defaults;
        // Comparing the written form covers each value that reaches the file in one step, but not
        // loadNotes, which tests check separately.
        EXPECT_EQ(s.Text(), defaults.Text());
    }

    testfix::TempDir tmp;
};

TEST_F(UserSettingsTest, SavedValuesComeBackAndNoTemporaryFileIsLeft) {
    UserSettings saved;
    // All five values differ from the defaults, so one that was not written or not read back would
    // show up below.
    saved.fullScreen = false;
    saved.windowWidth = 1366;
    saved.windowHeight = 701;
    saved.scaling = Scaling::Sharp;
    saved.fixedStep = true;
    const std::string path = (tmp.path / "tarvellion.cfg").string();
    ASSERT_TRUE(saved.Save(path));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(tmp.path)) names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order, so the names are sorted before the comparison.
    // debug.txt is among them because the fixture sends the log to the same folder.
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
    // A missing line is normal and leaves no note, while a line whose value is absent or is
    // neither 0 nor 1 keeps the default and leaves one.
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
    // Load returns false, yet adds no note, because a first start has no file. A file that is
    // there but cannot be read is reported, as later tests show.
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
    // A refused line costs only its own key. Widths 200 and height 16384 are still accepted, 199
    // and 16385 are not, and the twenty-digit height must be refused and not wrapped into range.
    // In the row with foo, four known keys have bad values and the unknown key adds nothing, so
    // the count is 4.
    const Case cases[] = {
        // Hand edits: comments, blanks, CR LF, tabs, letter case of the word.
        {"# mine\n\n  windowWidth\t1024\r\nwindowHeight 768  \nscale SHARP\nfullScreen 0\n", 1024, 768, false,
         Scaling::Sharp, 0},
        // Out of range, on both ends, and a number with rubbish after it.
        {"windowWidth 199\nwindowHeight 149\n", 800, 600, true, Scaling::Smooth, 2},
        {"windowWidth 16385\nwindowHeight 99999999999999999999\n", 800, 600, true, Scaling::Smooth, 2},
        {"windowWidth 200\nwindowHeight 16384\n", 200, 16384, true, Scaling::Smooth, 0},
        // Unknown keys are the player's and are not counted.
        {"windowWidth 12abc\nwindowHeight -600\nfullScreen 2\nscale blurry\nfoo 1\n", 800, 600, true, Scaling::Smooth,
         4},
        // Binary rubbish: a key of our own with a rubbish value.
        {Bytes("\x01\x02\xff\xfe windowWidth\n\x00\x00 1\nwindowWidth \x01\n"), 800, 600, true, Scaling::Smooth, 1},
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
            // All skipped lines of a file share one note that carries their count, so a badly
            // damaged file does not flood the log.
            ASSERT_EQ(s.loadNotes.size(), 1u) << c.text;
            EXPECT_NE(s.loadNotes[0].find("skipped " + std::to_string(c.skipped) + " unusable lines"),
                      std::string::npos)
                << s.loadNotes[0];
            EXPECT_EQ(s.loadNotes[0].back(), '\n');
        }
    }
}

TEST_F(UserSettingsTest, AnOversizedFileIsReadOnlyUpToItsLimitAndNeverRewritten) {
    std::string text = "scale sharp\n";
    while (text.size() < 70000) text += "# padding padding padding padding\n";
    text += "windowWidth 1024\n";  // beyond the limit
    const std::string path = Write(text);
    UserSettings s;
    ASSERT_TRUE(s.Load(path));
    EXPECT_EQ(s.scaling, Scaling::Sharp);
    EXPECT_EQ(s.windowWidth, 800);
    ASSERT_EQ(s.loadNotes.size(), 1u) << "the cut line fragment is not counted as unusable";
    EXPECT_NE(s.loadNotes[0].find("longer than 65536 bytes"), std::string::npos) << s.loadNotes[0];

    // With a changed value there is something to write, so the refusal below cannot be put down to
    // unchanged settings.
    s.musicOn = false;
    EXPECT_FALSE(s.Save(path)) << "its end would be lost";
    EXPECT_EQ(testsupport::ReadWholeFile(path), text);
    EXPECT_NE(Log().find("is not rewritten"), std::string::npos) << Log();
}

TEST_F(UserSettingsTest, AFileUnderTheLimitIsReadWhole) {
    std::string text;
    while (text.size() < 60000) text += "# padding padding padding padding\n";
    // The value stands at the very end of about 60000 bytes, so a read that stopped early would
    // leave the width at 800.
    text += "windowWidth 1024\n";
    UserSettings s;
    ASSERT_TRUE(s.Load(Write(text)));
    EXPECT_EQ(s.windowWidth, 1024) << "the old 4 KiB limit is gone";
    EXPECT_TRUE(s.loadNotes.empty());
}

TEST_F(UserSettingsTest, RewritingKeepsCommentsUnknownLinesAndTheirPlaces) {
    const std::string path = Write(
        "# my settings, by hand\r\n"
        "scale sharp\n"
        "\n"
        "futureOption  yes please\n"
        "  # indented note\n"
        "music 1\n"
        "scale smooth\n");  // a repeat: the last one counts, the first place is kept
    UserSettings s;
    ASSERT_TRUE(s.Load(path));
    EXPECT_EQ(s.scaling, Scaling::Smooth);
    s.musicOn = false;
    s.musicVolume = 40;
    s.language = "ru";
    ASSERT_TRUE(s.keys.Bind(GA_UP, 'I'));
    ASSERT_TRUE(s.Save(path));

    // Lines that were loaded keep their places, with the current value at a key's first place and
    // its repeats dropped. Keys the file lacked follow at the end in a fixed order. The CR LF of
    // the first line becomes a plain LF, while the spacing of the unknown line is untouched.
    const std::string expected =
        "# my settings, by hand\n"
        "scale smooth\n"
        "\n"
        "futureOption  yes please\n"
        "  # indented note\n"
        "music 0\n"
        "fullScreen 1\n"
        "windowWidth 800\n"
        "windowHeight 600\n"
        "# 1: a step every 20 ms instead of a picture at every refresh of the display.\n"
        "fixedStep 0\n"
        "shadows 1\n"
        "musicVolume 40\n"
        "effectsVolume 100\n"
        "language ru\n"
        "keyUp I W Keypad8\n"
        "keyDown Down S Keypad2\n"
        "keyLeft Left A Keypad4\n"
        "keyRight Right D Keypad6\n"
        "keyCatch Space Enter\n"
        "keyPause P\n";
    EXPECT_EQ(testsupport::ReadWholeFile(path), expected);

    UserSettings again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_FALSE(again.musicOn);
    EXPECT_EQ(again.musicVolume, 40);
    EXPECT_EQ(again.language, "ru");
    EXPECT_EQ(again.keys.ActionFor('I'), GA_UP);
    EXPECT_EQ(again.keys.ActionFor(platform::VK_UP_KEY), -1);
    // The explanatory line above fixedStep is the likely one to pile up: if it were added on each
    // save, this comparison would fail.
    EXPECT_EQ(again.Text(), expected) << "a second round changes nothing";
}

TEST_F(UserSettingsTest, EveryOptionValueIsCheckedOnTheWayIn) {
    struct Case {
        const char* line;
        bool usable;
    };
    // Usable means that the line leaves no note, not that the value is kept exactly: 75 passes
    // here and is rounded below. Escape and F11 are refused for an action, as are a repeated key,
    // four keys at once, an unknown key name and an empty list.
    const Case cases[] = {
        {"musicVolume 70", true},   {"musicVolume 75", true},  {"musicVolume 101", false}, {"musicVolume -10", false},
        {"effectsVolume 0", true},  {"music 2", false},        {"shadows 0", true},        {"language DE", true},
        {"language fr", false},     {"keyPause F5", true},     {"keyPause Escape", false}, {"keyPause F11", false},
        {"keyUp Up Up", false},     {"keyUp A B C D", false},  {"keyCatch Nowhere", false}, {"keyCatch", false},
    };
    for (const Case& c : cases) {
        UserSettings s;
        ASSERT_TRUE(s.Load(Write(std::string(c.line) + "\n")));
        EXPECT_EQ(s.loadNotes.empty(), c.usable) << c.line;
    }
    UserSettings s;
    ASSERT_TRUE(s.Load(Write("musicVolume 75\neffectsVolume 4\nlanguage DE\nkeyPause F5\n")));
    // The nearest ten is taken, with halves going up: 75 becomes 80 and 4 becomes 0.
    EXPECT_EQ(s.musicVolume, 80) << "volumes move in steps of 10";
    EXPECT_EQ(s.effectsVolume, 0);
    EXPECT_EQ(s.language, "de");
    // Function keys have consecutive codes, so F5 is four past F1. The loaded list replaces the
    // default one, which is why P no longer pauses.
    EXPECT_EQ(s.keys.ActionFor(platform::VK_F1_KEY + 4), GA_PAUSE);
    EXPECT_EQ(s.keys.ActionFor('P'), -1);
}

TEST_F(UserSettingsTest, AFailedSaveLogsAndKeepsTheOldFile) {
    const std::string path = Write("scale sharp\n");
    UserSettings s;
    // Save does not create missing folders by itself; the next test shows UserSettingsFile doing
    // that.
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
    // The message can still be logged in the closed folder because debug.txt already exists there,
    // and writing to an existing file needs no write access to its folder.
    EXPECT_NE(Log().find("UserSettings: could not write <" + path + ">: Permission denied.\n"), std::string::npos)
        << Log();
    UserSettings old;
    old.Load(path);
    EXPECT_EQ(old.scaling, Scaling::Sharp);
}

TEST_F(UserSettingsTest, TheSharedFileIsWrittenOnlyWhenSomethingChangedIntoFoldersItMakes) {
    const std::string path = (tmp.path / "config" / "tarvellion" / "tarvellion.cfg").string();
    UserSettingsFile file;
    EXPECT_FALSE(file.Load(path));
    // True means that nothing went wrong, not that a file was written: the values equal those held
    // since Load, so there is nothing to save.
    EXPECT_TRUE(file.SaveIfChanged());
    EXPECT_FALSE(fs::exists(path)) << "nothing to keep yet";
    file.values.effectsVolume = 30;
    ASSERT_TRUE(file.SaveIfChanged());
    EXPECT_NE(testsupport::ReadWholeFile(path).find("effectsVolume 30\n"), std::string::npos);
    const auto written = fs::last_write_time(path);
    // The time is set back by an hour so that a second write would be noticed even on a file
    // system with coarse time stamps.
    fs::last_write_time(path, written - std::chrono::hours(1));
    EXPECT_TRUE(file.SaveIfChanged());
    EXPECT_EQ(fs::last_write_time(path), written - std::chrono::hours(1)) << "unchanged values are not written again";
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
    // Replacing the FIFO with a regular file would destroy something that is not a settings file,
    // so Save refuses it as Load did.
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
    // Renaming a finished file onto this path would replace the link itself. The save has to reach
    // the file behind it, which is why that file is loaded by its own name below.
    ASSERT_TRUE(linked.Save(path));
    EXPECT_TRUE(fs::is_symlink(path));
    UserSettings again;
    again.Load(target.string());
    EXPECT_EQ(again.windowWidth, 1024);
}

// A file that is there but cannot be read may hold the player's lines: it is
// left as it is rather than replaced by the defaults.
TEST_F(UserSettingsTest, AnUnreadableFileIsNeverReplaced) {
    const std::string path = Write("# mine\nscale sharp\n");
    fs::permissions(path, fs::perms::none);
    // Declared outside the block because the object must remember the failed load when Save is
    // called later.
    UserSettings s;
    {
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        EXPECT_FALSE(s.Load(path));
    }
    // The file can be read and written again before Save runs, so the refusal below comes from
    // what Load met and not from the file's present mode.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_EQ(s.loadNotes.size(), 1u);
    EXPECT_EQ(s.loadNotes[0], "UserSettings: cannot read <" + path + ">: Permission denied.\n");
    s.musicOn = false;
    EXPECT_FALSE(s.Save(path));
    EXPECT_EQ(testsupport::ReadWholeFile(path), "# mine\nscale sharp\n");
    EXPECT_NE(Log().find("could not be read and is not rewritten"), std::string::npos) << Log();
}

TEST_F(UserSettingsTest, ScaleWordsAreSharpAndSmoothOnly) {
    Scaling out = Scaling::Smooth;
    EXPECT_TRUE(UserSettings::ParseScaling("Sharp", out));
    EXPECT_EQ(out, Scaling::Sharp);
    EXPECT_TRUE(UserSettings::ParseScaling("smooth", out));
    EXPECT_EQ(out, Scaling::Smooth);
    // The whole word has to match apart from letter case: a longer word that begins with "sharp"
    // is refused, and so is a leading space.
    for (const char* bad : {"", "sharper", "nearest", " sharp"}) {
        // Set to the value that is not the default, so a parser that fell back to Smooth on a bad
        // word would be caught.
        out = Scaling::Sharp;
        EXPECT_FALSE(UserSettings::ParseScaling(bad, out)) << bad;
        EXPECT_EQ(out, Scaling::Sharp) << "a bad word changes nothing";
    }
}

}  // namespace
