// Where the game looks for its data and where it writes: built from a
// described process (UserPathsInput) over real directories in a scratch tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/UserPaths.h"
#include "resources/ResourceFixtures.h"
#include "support/FilePermissions.h"
#include "support/ProgramHarness.h"

namespace fs = std::filesystem;

namespace {

using Source = UserPaths::DataSource;

// Each test gets its own scratch tree, and the process is described by a UserPathsInput, so the
// real home directory plays no part in Resolve. Several tests call Resolve repeatedly on the one
// paths object, which therefore also shows that a new call replaces the results of the last.
class UserPathsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running. With an empty tmp.path the helpers
    // would build relative paths and create their folders in the real working directory.
    void SetUp() override { ASSERT_FALSE(tmp.path.empty()); }

    // A directory holding game data: `marker` is config.txt or the container.
    std::string DataDir(const std::string& relative, const std::string& marker = "config.txt") {
        const fs::path dir = tmp.path / relative;
        fs::create_directories(dir);
        // The unnamed stream closes at the end of the statement, so the marker is on disk before
        // the path is returned. The same text is written under the container's name, so the tests
        // depend on the file's name and not on valid container contents.
        std::ofstream(dir / marker) << "[default]\n";
        return dir.string();
    }
    std::string Dir(const std::string& relative) {
        fs::create_directories(tmp.path / relative);
        return (tmp.path / relative).string();
    }
    // Only the working directory and the home are filled in. Each test adds the program's folder,
    // the option or the XDG values it is about.
    UserPathsInput Input() {
        UserPathsInput input;
        input.workingDir = Dir("work");
        input.home = Dir("home");
        return input;
    }
    // Unlike Dir, this only builds the path and creates nothing, so it suits the expected values.
    std::string Home(const std::string& rest) const { return (tmp.path / "home" / rest).string(); }

    testfix::TempDir tmp;
    UserPaths paths;
};

TEST_F(UserPathsTest, DataIsFoundBesideTheProgramThenInTheShareFolderThenInTheWorkingDirectory) {
    UserPathsInput input = Input();
    input.executableDir = Dir("prefix/bin");

    // Nothing anywhere: the old place, so the game logs what it misses.
    ASSERT_TRUE(paths.Resolve(input));
    // Finding no data is not a failure of Resolve: it returns true, and the source tells the
    // caller.
    EXPECT_EQ(paths.source, Source::None);
    EXPECT_EQ(paths.dataDirectory, input.workingDir + "/data");

    // From here on, data folders are added from the weakest place to the strongest and none is
    // removed. Each new result therefore shows that the added place beats those found before it.
    DataDir("work/data");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::WorkingDirectory);

    // Debian's games layout: /usr/games/tarvellion and /usr/share/games/...
    const std::string games = DataDir("prefix/share/games/tarvellion/data");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::InstalledGames);
    EXPECT_EQ(paths.dataDirectory, games);
    EXPECT_EQ(paths.saveDirectory, Home(".local/share/tarvellion")) << "an installation is never written into";

    const std::string installed = DataDir("prefix/share/tarvellion/data");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::Installed);
    EXPECT_EQ(paths.dataDirectory, installed) << "no bin/.. left in the path";

    // The container alone is game data too, in any letter case.
    const std::string beside = DataDir("prefix/bin/data", "TARVELLION.DAT");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::BesideExecutable);
    EXPECT_EQ(paths.dataDirectory, beside);

    // A directory without config.txt or the container is not a data directory.
    UserPathsInput other = Input();
    // The folder beside this program exists but is empty, so it is passed over. The search ends at
    // work/data, which the start of the test created.
    other.executableDir = Dir("empty/bin");
    Dir("empty/bin/data");
    ASSERT_TRUE(paths.Resolve(other));
    EXPECT_EQ(paths.source, Source::WorkingDirectory);
}

TEST_F(UserPathsTest, TheDataDirOptionWinsAndMustHoldGameData) {
    UserPathsInput input = Input();
    input.executableDir = Dir("prefix/bin");
    // Valid data beside the program stays in place for the whole test. It gives Resolve something
    // to fall back to, so the refusals below are a choice and not a lack of data.
    DataDir("prefix/bin/data");
    const std::string mine = DataDir("work/mine");

    // The result is compared with an absolute path without a closing slash, so Resolve has to join
    // the option to the working directory and tidy it.
    input.dataDirOption = "mine/";  // relative to the working directory
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::Option);
    EXPECT_EQ(paths.dataDirectory, mine);

    // This folder exists but holds no marker; the next case names one that does not exist. Both
    // make Resolve return false.
    input.dataDirOption = Dir("nothing-here");
    EXPECT_FALSE(paths.Resolve(input)) << "no quiet fallback to another data set";
    EXPECT_NE(paths.error.find("nothing-here"), std::string::npos) << paths.error;

    input.dataDirOption = (tmp.path / "missing").string();
    EXPECT_FALSE(paths.Resolve(input));
}

// A folder that is there but cannot be listed is no "no game data": the
// player is told what stops the game.
TEST_F(UserPathsTest, AnUnreadableDataFolderIsReportedWithTheReason) {
    UserPathsInput input = Input();
    const std::string locked = DataDir("locked");
    input.executableDir = Dir("bin");
    const std::string beside = DataDir("bin/data");
    // The modes are taken away only after DataDir has written the markers, which would fail in a
    // closed folder.
    chmod(locked.c_str(), 0);
    chmod(beside.c_str(), 0);
    {
        // Root can read a folder of mode 0, so the checks in this block mean something only while
        // the process is bound by file modes. The test stops if that cannot be arranged, and the
        // block limits the effect to these calls.
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        input.dataDirOption = locked;
        EXPECT_FALSE(paths.Resolve(input));
        // A folder named by the option has no substitute, so the reason lands in error and Resolve
        // fails.
        EXPECT_EQ(paths.error, "cannot read " + locked + ": Permission denied");

        input.dataDirOption.clear();
        // A folder the search merely came across does not stop Resolve. It returns true with no
        // source, and the reason is kept in unreadableData for the caller to show.
        ASSERT_TRUE(paths.Resolve(input));
        EXPECT_EQ(paths.source, Source::None);
        EXPECT_EQ(paths.unreadableData, "cannot read " + beside + ": Permission denied");
    }
    // Opening the folders again lets the next Resolve read them and the scratch tree be removed.
    chmod(locked.c_str(), 0755);
    chmod(beside.c_str(), 0755);
    ASSERT_TRUE(paths.Resolve(input));
    // The reason from the previous call must be gone once the folder can be read, or the player
    // would be told of a problem that has passed.
    EXPECT_EQ(paths.unreadableData, "");
}

TEST_F(UserPathsTest, AWritableBuildTreeKeepsItsScoresAndLogButNotItsSettings) {
    UserPathsInput input = Input();
    input.executableDir = Dir("build");
    const std::string data = DataDir("build/data");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.source, Source::BesideExecutable);
    // An empty saveDirectory means that there is no separate place for saves;
    // WritableFilesDirectory then gives the data directory, as checked below.
    EXPECT_EQ(paths.saveDirectory, "");
    EXPECT_EQ(paths.logDirectory, "") << "debug.txt stays in the working directory";
    EXPECT_EQ(paths.WritableFilesDirectory(), data);
    EXPECT_EQ(paths.SettingsFilePath(), Home(".config/tarvellion/tarvellion.cfg")) << "settings are configuration";
}

TEST_F(UserPathsTest, SettingsGoToTheXdgConfigDirectory) {
    UserPathsInput input = Input();
    input.executableDir = Dir("usr/bin");
    DataDir("usr/share/tarvellion/data");
    const std::string xdgConfig = Dir("xdg-config");
    struct Case {
        std::string configHome;
        std::string want;
    };
    // A relative value is treated like an empty one, so both lead to .config under the home; only
    // an absolute value replaces that folder.
    const Case cases[] = {
        {"", Home(".config/tarvellion/tarvellion.cfg")},
        {xdgConfig, xdgConfig + "/tarvellion/tarvellion.cfg"},
        {"relative/config", Home(".config/tarvellion/tarvellion.cfg")},  // as good as unset
    };
    for (const Case& c : cases) {
        input.xdgConfigHome = c.configHome;
        ASSERT_TRUE(paths.Resolve(input));
        EXPECT_EQ(paths.SettingsFilePath(), c.want) << c.configHome;
    }
}

TEST_F(UserPathsTest, AnOldSettingsFileIsMovedOnceAndANewOneWins) {
    UserPathsInput input = Input();
    input.executableDir = Dir("build");
    const std::string data = DataDir("build/data");
    // Resolve has to come first, because the path of the settings file and the old places both
    // follow from its results.
    ASSERT_TRUE(paths.Resolve(input));
    const std::string target = paths.SettingsFilePath();

    // From the data directory of a build tree.
    std::ofstream(data + "/tarvellion.cfg") << "# mine\nscale sharp\n";
    std::vector<std::string> notes;
    paths.MoveOldSettings(notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NE(notes[0].find("Moved the settings from <" + data + "/tarvellion.cfg>"), std::string::npos) << notes[0];
    EXPECT_EQ(testsupport::ReadWholeFile(target), "# mine\nscale sharp\n") << "the bytes move unchanged";
    EXPECT_FALSE(fs::exists(data + "/tarvellion.cfg"));

    // Once moved, an old file that appears again is left alone.
    std::ofstream(data + "/tarvellion.cfg") << "scale smooth\n";
    // Emptied so that the check below sees only what the second call reports.
    notes.clear();
    paths.MoveOldSettings(notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_EQ(testsupport::ReadWholeFile(target), "# mine\nscale sharp\n");
    fs::remove(data + "/tarvellion.cfg");

    // From $XDG_DATA_HOME/tarvellion, where an installed game kept it.
    fs::remove(target);
    // Resolve fills userDataDirectory even for a build tree that saves beside its data, so
    // settings left there by an installed game can still be found.
    fs::create_directories(paths.userDataDirectory);
    std::ofstream(paths.userDataDirectory + "/tarvellion.cfg") << "music 0\n";
    paths.MoveOldSettings(notes);
    EXPECT_EQ(testsupport::ReadWholeFile(target), "music 0\n");
    EXPECT_FALSE(fs::exists(paths.userDataDirectory + "/tarvellion.cfg"));
    std::vector<std::string> names;
    // Listing the whole folder shows leftovers under any name, which a check for one expected
    // temporary name would miss.
    for (const auto& entry : fs::directory_iterator(fs::path(target).parent_path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"tarvellion.cfg"}) << "no temporary file stays";
}

// The move reads the old file by the settings' own rules and never writes
// through a link planted at the new place.
TEST_F(UserPathsTest, TheMoveRefusesAFifoAndLeavesAnythingAtTheNewPlace) {
    UserPathsInput input = Input();
    input.executableDir = Dir("build");
    const std::string data = DataDir("build/data");
    ASSERT_TRUE(paths.Resolve(input));
    const std::string target = paths.SettingsFilePath();
    const std::string old = data + "/tarvellion.cfg";

    // Nothing opens this FIFO for writing, so an ordinary open for reading would wait without end.
    ASSERT_EQ(mkfifo(old.c_str(), 0644), 0);
    std::vector<std::string> notes;
    paths.MoveOldSettings(notes);  // would hang on a blocking open
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0], "Cannot move the old settings <" + old + ">: it is a FIFO, not a regular file; left there.\n");
    EXPECT_TRUE(fs::is_fifo(old));
    // symlink_status looks at the name itself. Plain fs::exists follows links and would report a
    // dangling link as absent.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    // The FIFO must be gone before the next line, because opening it for writing would wait for a
    // reader.
    fs::remove(old);

    std::ofstream(old) << "scale sharp\n";
    const std::string elsewhere = (tmp.path / "elsewhere.cfg").string();
    fs::create_directories(fs::path(target).parent_path());
    // To fs::exists this name looks free, and opening it for writing would create elsewhere.cfg.
    // The move must judge the name itself: anything there, even a dangling link, counts as
    // settings already in place, so no note is left and the old file stays.
    fs::create_symlink(elsewhere, target);  // a dangling link at the new name
    notes.clear();
    paths.MoveOldSettings(notes);
    EXPECT_TRUE(notes.empty());
    EXPECT_FALSE(fs::exists(elsewhere)) << "nothing is written where the link points";
    EXPECT_EQ(testsupport::ReadWholeFile(old), "scale sharp\n");
}

TEST_F(UserPathsTest, AnInstalledGameWritesIntoTheXdgDirectories) {
    UserPathsInput input = Input();
    input.executableDir = Dir("usr/bin");
    DataDir("usr/share/tarvellion/data");  // writable here, yet an installation

    struct Case {
        const char* dataHome;
        const char* stateHome;
        std::string wantSave;
        std::string wantLog;
    };
    const std::string xdgData = Dir("xdg-data");
    const std::string xdgState = Dir("xdg-state");
    // The rows hold c_str() pointers, so xdgData and xdgState must stay alive and unchanged while
    // the table is used. The last row sets only one variable and shows that each falls back on its
    // own.
    const Case cases[] = {
        {"", "", Home(".local/share/tarvellion"), Home(".local/state/tarvellion")},
        {xdgData.c_str(), xdgState.c_str(), xdgData + "/tarvellion", xdgState + "/tarvellion"},
        // Relative values are as good as unset.
        {"rel/data", "rel/state", Home(".local/share/tarvellion"), Home(".local/state/tarvellion")},
        {xdgData.c_str(), "", xdgData + "/tarvellion", Home(".local/state/tarvellion")},
    };
    for (const Case& c : cases) {
        input.xdgDataHome = c.dataHome;
        input.xdgStateHome = c.stateHome;
        ASSERT_TRUE(paths.Resolve(input));
        EXPECT_EQ(paths.saveDirectory, c.wantSave) << c.dataHome;
        EXPECT_EQ(paths.logDirectory, c.wantLog) << c.stateHome;
    }
}

TEST_F(UserPathsTest, WithoutAHomeTheOldPlacesAreAllThatIsLeft) {
    UserPathsInput input = Input();
    // With no home and no XDG values there is no user folder to name, so saves and settings both
    // fall back to the data directory, although this is an installed layout.
    input.home.clear();
    input.executableDir = Dir("usr/bin");
    const std::string data = DataDir("usr/share/tarvellion/data");
    ASSERT_TRUE(paths.Resolve(input));
    EXPECT_EQ(paths.saveDirectory, "");
    EXPECT_EQ(paths.WritableFilesDirectory(), data);
    EXPECT_EQ(paths.SettingsFilePath(), data + "/tarvellion.cfg");
}

TEST_F(UserPathsTest, AReadOnlyDataDirectorySendsTheFilesToTheXdgDirectories) {
    UserPathsInput input = Input();
    input.executableDir = Dir("unpacked");
    const std::string data = DataDir("unpacked/data");
    // Mode 0555 lets the folder be listed and its files read but takes no new ones: the data is
    // still found, and only writing has to move elsewhere.
    ASSERT_EQ(chmod(data.c_str(), 0555), 0);
    // The outcome is measured and not assumed, because root may create files in spite of the mode.
    const bool blocked = !UserPaths::IsWritableDirectory(data);
    if (blocked) {
        ASSERT_TRUE(paths.Resolve(input));
        EXPECT_EQ(paths.source, Source::BesideExecutable);
        EXPECT_EQ(paths.saveDirectory, Home(".local/share/tarvellion"));
        EXPECT_EQ(paths.logDirectory, Home(".local/state/tarvellion"));
    }
    // The mode is restored before the skip, which returns from the test at once. A folder left
    // read-only could keep the scratch tree from being removed.
    chmod(data.c_str(), 0755);
    if (!blocked) GTEST_SKIP() << "permissions do not stop this user (root)";
}

TEST_F(UserPathsTest, WritabilityIsTriedForRealAndLeavesNothingBehind) {
    const std::string dir = Dir("probe");
    EXPECT_TRUE(UserPaths::IsWritableDirectory(dir));
    // The answer comes from a real attempt to write, so whatever was made for it has to be gone
    // again.
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_FALSE(UserPaths::IsWritableDirectory((tmp.path / "missing").string()));
    EXPECT_FALSE(UserPaths::IsWritableDirectory("/proc")) << "not even root creates files there";
}

TEST_F(UserPathsTest, MakeDirectoriesCreatesTheMissingParentsPrivately) {
    const std::string deep = (tmp.path / "a/b/c").string();
    ASSERT_TRUE(UserPaths::MakeDirectories(deep));
    struct stat info {};
    ASSERT_EQ(stat(deep.c_str(), &info), 0);
    // The mask strips the file type bits from st_mode and leaves the permissions: 0700, open to
    // the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(UserPaths::MakeDirectories(deep)) << "an existing directory is fine";

    std::ofstream(tmp.path / "file") << "x";
    // A regular file stands where a parent folder is needed, so nothing can be created below it.
    EXPECT_FALSE(UserPaths::MakeDirectories((tmp.path / "file/sub").string()));
    EXPECT_FALSE(UserPaths::MakeDirectories(""));
}

TEST_F(UserPathsTest, TheEnvironmentIsReadAsSetAndTheProgramFoundThroughProc) {
    const char* oldHome = std::getenv("HOME");
    // The text is copied because setenv may invalidate the pointer from getenv. The pointer is
    // used later only to tell whether HOME was set at all.
    const std::string savedHome = oldHome != nullptr ? oldHome : "";
    setenv("XDG_DATA_HOME", "/somewhere/data", 1);
    unsetenv("XDG_STATE_HOME");
    setenv("HOME", "/home/player", 1);
    // The program's folder is taken from /proc/self/exe here, so the second argument does not show
    // in the result.
    const UserPathsInput input = UserPathsInput::FromEnvironment("dir", "ignored");
    unsetenv("XDG_DATA_HOME");
    // A HOME that was unset is unset again and not left empty, because code run later may tell the
    // two apart.
    if (oldHome != nullptr) {
        setenv("HOME", savedHome.c_str(), 1);
    } else {
        unsetenv("HOME");
    }

    EXPECT_EQ(input.dataDirOption, "dir");
    EXPECT_EQ(input.xdgDataHome, "/somewhere/data");
    EXPECT_EQ(input.xdgStateHome, "");
    EXPECT_EQ(input.home, "/home/player");
    EXPECT_EQ(input.workingDir, fs::current_path().string());
    EXPECT_EQ(input.executableDir, fs::read_symlink("/proc/self/exe").parent_path().string());
}

}  // namespace
