// The installed game: this build is installed into a scratch prefix and the
// installed binary is started from an unrelated working directory with a
// fresh home, on SDL's dummy drivers. It must find its data in the share
// folder, log into the XDG state directory, keep its scores in the XDG data
// directory, reach the title menu and end cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "resources/ResourceFixtures.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// Installs the build with CMake for every test and examines the result from outside: files on
// disk, exit codes, printed text and the log of a running game. SetUp creates the prefix, an empty
// home and an unrelated working directory, all below one temporary folder. The layout test only
// reads the installed tree, the SIGTERM test polls the log of a child process, and the option
// tests go through the shell and read captured output with this helper. TearDown makes the tree
// writable again, since a test may have locked it.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Width and height from a PNG's header chunk, 0 x 0 when it is no PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = ReadText(path);
    // A PNG opens with an 8-byte signature, then a 4-byte chunk length, the type IHDR at 12, the
    // width at 16 and the height at 20, so 24 bytes are the least that can be read.
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    // PNG numbers have the highest byte first: 00 00 01 00 is 256. Without the cast to unsigned
    // char, a byte of 128 or more could turn negative and spoil the sum.
    auto word = [&](size_t at) {
        return int((unsigned char)bytes[at]) << 24 | int((unsigned char)bytes[at + 1]) << 16 |
               int((unsigned char)bytes[at + 2]) << 8 | int((unsigned char)bytes[at + 3]);
    };
    return {word(16), word(20)};
}

void MakeReadOnly(const fs::path& root) {
    // Directories keep their execute bit, without which the walk could not enter them. Files lose
    // theirs, so a program inside the tree would no longer start.
    for (const auto& entry : fs::recursive_directory_iterator(root))
        chmod(entry.path().c_str(), entry.is_directory() ? 0555 : 0444);
    chmod(root.c_str(), 0555);
}

// Deleting a file needs write permission on its directory, so the directories matter most here.
// Files come back as 0644 without an execute bit, which makes this fit for cleaning up only.
void MakeWritable(const fs::path& root) {
    std::error_code error;
    chmod(root.c_str(), 0755);
    for (const auto& entry : fs::recursive_directory_iterator(root, error))
        chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
}

// The loading screen has drawn its last steps and nothing has been logged
// for a while: the game sits in the title menu's loop.
bool ReachedTitle(const std::string& log) {
    // Judges the text alone; the caller measures the silence. Either progress figure counts as the
    // end of loading, and a log that already holds the quit message does not count as waiting at
    // the title.
    return (log.find("RelProg: 0.99") != std::string::npos || log.find("RelProg: 1.00") != std::string::npos) &&
           log.find("Received WM_QUI") == std::string::npos;
}

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TARVELLION_CMAKE_COMMAND
        GTEST_SKIP() << "this build has no game binary to install";
#else
        build = TARVELLION_BINARY_DIR;
        if (!fs::exists(build / "data" / "config.txt")) GTEST_SKIP() << "this build has no generated data";
        ASSERT_FALSE(tmp.path.empty());
        prefix = tmp.path / "prefix";
        home = tmp.path / "home";
        elsewhere = tmp.path / "elsewhere";
        fs::create_directories(home);
        fs::create_directories(elsewhere);
        // The paths are quoted because they may contain spaces. The installer's output goes to a
        // file, which is shown only if the command fails.
        const std::string command = std::string("\"") + TARVELLION_CMAKE_COMMAND + "\" --install \"" + build.string() +
                                    "\" --prefix \"" + prefix.string() + "\" > \"" +
                                    (tmp.path / "install.log").string() + "\" 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << ReadText(tmp.path / "install.log");
#endif
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp. The prefix is then an empty path, which does
        // not exist, so nothing is touched.
        if (fs::exists(prefix)) MakeWritable(prefix);
    }

    // Starts the installed binary in `elsewhere` with only the variables a
    // desktop session would give it.
    bool Start(testsupport::ChildProcess& game) {
        // No arguments are passed, so the game has to find the installed data without --data-dir.
        return game.Start((prefix / "bin" / "tarvellion").string(), {}, testsupport::DesktopEnvironment(home.string()),
                          elsewhere.string(), tmp.path.string());
    }

    testfix::TempDir tmp;
    fs::path build, prefix, home, elsewhere;
};

TEST_F(InstallTest, LaysOutBinaryDataDesktopEntryMetainfoIconsAndManPage) {
    EXPECT_TRUE(fs::exists(prefix / "bin/tarvellion"));
    EXPECT_EQ(access((prefix / "bin/tarvellion").c_str(), X_OK), 0);
    const fs::path data = prefix / "share/tarvellion/data";
    EXPECT_TRUE(fs::exists(data / "config.txt"));
    EXPECT_TRUE(fs::exists(data / "icon.bmp"));
    EXPECT_TRUE(fs::exists(data / "iconAlpha.bmp"));
    // Playing from the build tree can leave such files in the data folder, and the install must
    // not carry them along.
    for (const char* private_ : {"HighScore.txt", "tarvellion.cfg", ".stamp", "debug.txt"})
        EXPECT_FALSE(fs::exists(data / private_)) << private_ << " belongs to a build-tree run";

    const std::string desktop = ReadText(prefix / "share/applications/tarvellion.desktop");
    EXPECT_NE(desktop.find("Exec=tarvellion"), std::string::npos);
    EXPECT_NE(desktop.find("Icon=tarvellion"), std::string::npos);
    EXPECT_NE(ReadText(prefix / "share/metainfo/io.github.tarvellion.Tarvellion.metainfo.xml")
                  .find("<launchable type=\"desktop-id\">tarvellion.desktop</launchable>"),
              std::string::npos);
    EXPECT_EQ(ReadText(prefix / "share/man/man6/tarvellion.6").rfind(".TH TARVELLION 6", 0), 0u);

    // The data tool draws the icons beside the data it writes, which may be
    // another build's (the data directory can be a link to it).
    ASSERT_TRUE(fs::exists(fs::canonical(build / "data").parent_path() / "icons/hicolor"));
    // Both sides must match the folder's name: 48x48 has to hold a picture of 48 by 48. A missing
    // or broken file gives 0 x 0 and fails as well.
    for (int size : {32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const fs::path icon = prefix / "share/icons/hicolor" / (side + "x" + side) / "apps/tarvellion.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
}

TEST_F(InstallTest, StartsFromAnyDirectoryWritesIntoTheXdgPlacesAndEndsCleanlyOnSigterm) {
    const fs::path data = prefix / "share/tarvellion/data";
    // Only the share folder is locked. Locking the whole prefix would take the execute bit from
    // the binary, and the game could not start.
    MakeReadOnly(prefix / "share/tarvellion");
    const fs::path log = home / ".local/state/tarvellion/debug.txt";

    testsupport::ChildProcess game;
    ASSERT_TRUE(Start(game));
    std::string text;
    bool title = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    size_t lastSize = 0;
    auto lastChange = std::chrono::steady_clock::now();
    while (!title && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        // A game that ended early stops the polling at once instead of using up the 60 seconds.
        // The text may then be out of date, so the log is read again after the wait.
        if (!game.Running()) break;
        text = ReadText(log);
        if (text.size() != lastSize) {
            lastSize = text.size();
            lastChange = std::chrono::steady_clock::now();
        }
        // If the log last grew at 1000 ms, the first poll later than 1250 ms accepts the title.
        // Any growth before that starts the quiet time afresh.
        title = ReachedTitle(text) && std::chrono::steady_clock::now() - lastChange > std::chrono::milliseconds(250);
    }
    if (title) game.Signal(SIGTERM);
    // The wait comes before the assertion on the title, because a fatal assertion leaves the test
    // and the log has to be complete by then.
    const int code = game.Wait(std::chrono::seconds(20));
    text = ReadText(log);
    ASSERT_TRUE(title) << "no title menu; log so far:\n" << text;
    EXPECT_EQ(code, 0) << text;

    // The temporary folder may be reached through a link, so the path is resolved before it is
    // compared with the one in the log.
    EXPECT_NE(text.find("Data directory <" + fs::weakly_canonical(data).string() + ">"), std::string::npos)
        << text.substr(0, 400);
    EXPECT_NE(text.find("Received WM_QUI.\n"), std::string::npos);
    EXPECT_EQ(text.find("Failed to update after loading"), std::string::npos) << "the quit met the loading screen";
    EXPECT_NE(text.rfind("Exiting.\n"), std::string::npos);
    EXPECT_FALSE(fs::exists(elsewhere / "debug.txt")) << "nothing lands in the working directory";
    EXPECT_TRUE(fs::is_empty(elsewhere));
    EXPECT_TRUE(fs::exists(home / ".local/share/tarvellion/HighScore.txt"));
    EXPECT_FALSE(fs::exists(data / "HighScore.txt"));
}

TEST_F(InstallTest, HelpNamesTheGamepadAndTheFilesAndAnUnusableDataDirIsRefused) {
    const std::string binary = (prefix / "bin/tarvellion").string();
    const std::string out = (tmp.path / "help.txt").string();
    // system returns 0 only when the shell ran and the command ended with 0, so no unpacking is
    // needed here.
    ASSERT_EQ(std::system(("\"" + binary + "\" --help > \"" + out + "\" 2>&1").c_str()), 0);
    const std::string help = ReadText(out);
    for (const char* word : {"--scale=sharp", "--refresh=HZ", "fixedStep", "--data-dir", "Gamepad", "F11",
                             "XDG_STATE_HOME"})
        EXPECT_NE(help.find(word), std::string::npos) << word;

    // A refresh rate the pacing cannot follow is refused before anything starts.
    for (const char* rate : {"--refresh=30", "--refresh=241", "--refresh=sixty", "--refresh=", "--refresh=60Hz"}) {
        // The values cover a rate below the range, one just above it, a word, nothing at all and a
        // number with letters after it.
        const std::string command = "\"" + binary + "\" " + rate + " > \"" + out + "\" 2>&1";
        const int status = std::system(command.c_str());
        // system returns a wait status and not the exit code itself, so the code 2 has to be
        // unpacked after checking for a normal exit.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << rate;
        EXPECT_NE(ReadText(out).find("--refresh wants a rate from 50 to 240 Hz"), std::string::npos) << rate;
    }

    // The assignment in front of the command sets HOME for that run alone. The folder given as
    // data exists but is empty.
    const std::string refused = "HOME=\"" + home.string() + "\" \"" + binary + "\" --data-dir \"" + elsewhere.string() +
                                "\" > \"" + out + "\" 2>&1";
    const int status = std::system(refused.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << ReadText(out);
    EXPECT_NE(ReadText(out).find("no game data"), std::string::npos) << ReadText(out);
}

TEST_F(InstallTest, TheVersionIsTheBuildsEverywhereAndAnUnknownOptionExitsWithTwo) {
    const std::string binary = (prefix / "bin/tarvellion").string();
    const std::string out = (tmp.path / "out.txt").string();
    ASSERT_EQ(std::system(("\"" + binary + "\" --version > \"" + out + "\" 2>&1").c_str()), 0);
    const std::string version = ReadText(out);
    ASSERT_EQ(version.rfind("Tarvellion ", 0), 0u) << version;
    // The name and its space take 11 characters, so the number runs from there to the line break:
    // in "Tarvellion 1.2" the break is at 14 and the length is 3. Rebuilding the line below proves
    // that nothing follows it.
    const std::string number = version.substr(11, version.find('\n') - 11);
    EXPECT_EQ(version, "Tarvellion " + number + "\n");
    EXPECT_NE(ReadText(prefix / "share/man/man6/tarvellion.6").find("\"Tarvellion " + number + "\""), std::string::npos);
    EXPECT_NE(ReadText(prefix / "share/metainfo/io.github.tarvellion.Tarvellion.metainfo.xml")
                  .find("<release version=\"" + number + "\""),
              std::string::npos);

    const int status = std::system(("HOME=\"" + home.string() + "\" \"" + binary + "\" --bogus > \"" + out + "\" 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << ReadText(out);
    EXPECT_EQ(ReadText(out),
              "tarvellion: unknown option --bogus\n"
              "Usage: tarvellion [--windowed] [--scale=sharp|smooth] [--refresh=HZ] [--data-dir DIR] [--version] "
              "[--help]\n");
    // The scratch home is still empty, so the option was refused before a log or score file was
    // created there.
    EXPECT_TRUE(fs::is_empty(home)) << "nothing started";
}

}  // namespace
