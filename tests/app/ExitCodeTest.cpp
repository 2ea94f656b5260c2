// The real game binary on SDL's dummy drivers, each run on a scratch view of
// the build's data with one fault: its exit code, what it says on standard
// error and how its log ends. The orderly end of a healthy run on SIGTERM
// (exit code 0) is the smoke test's (tests/smoke/run.sh).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "resources/ResourceFixtures.h"
#include "support/ChildProcess.h"
#include "support/ProgramHarness.h"

namespace fs = std::filesystem;

namespace {

// Checks how the game ends when its data, its pictures or its video driver let it down. SetUp
// fills the scratch data folder with links to the build's files, and a test then removes or
// overwrites one of them. RunGame starts the binary as a child process, returns its exit code and
// leaves standard error and the log in err and log, where ReportLine and EndsWithShutdown are
// compared with them. A test has to look at both before the next run replaces them. The shutdown
// lines stand in the order the log must show them.
const char* const kShutdownLines[] = {"Exiting game.\n", "Shutting down SoundEngine.\n", "Shutting down FileLoader.\n",
                                      "Shutting down DirectDraw.\n", "Exiting.\n"};

// A linear congruential generator with a fixed seed, so a failure repeats with the same bytes. The
// 32-bit arithmetic wraps by design, and the top byte is taken because the low bits of such a
// generator repeat quickly. The first step gives 5 * 1664525 + 1013904223 = 1022226848, whose top
// byte is 60, so the noise starts like neither a bitmap nor a JPEG.
std::string Noise(size_t size) {
    std::string bytes(size, '\0');
    uint32_t seed = 5;
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

class ExitCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef TARVELLION_GAME_BINARY
        GTEST_SKIP() << "this build has no game binary";
#else
        binary = TARVELLION_GAME_BINARY;
        // A skip or a failed assertion in SetUp keeps the test body from running, so no test meets
        // an empty binary or data path.
        if (!testsupport::HasBuildData()) GTEST_SKIP() << "this build has no generated data";
        ASSERT_FALSE(tmp.path.empty());
        data = tmp.path / "data";
        run = tmp.path / "run";
        home = tmp.path / "home";
        for (const fs::path& dir : {data, run, home}) fs::create_directories(dir);
        for (const auto& item : fs::directory_iterator(testsupport::BuildDataDirectory())) {
            const std::string name = item.path().filename().string();
            // rfind with position 0 is a prefix test, so names that only begin with these two are
            // left out as well. Each run starts with no scores or settings from the build's
            // folder.
            if (name.rfind("HighScore.txt", 0) != 0 && name.rfind("tarvellion.cfg", 0) != 0)
                fs::create_symlink(item.path(), data / name);
        }
#endif
    }

    // Runs the game in `run` on the scratch data; returns its exit code.
    int RunGame(const std::vector<std::string>& environment, const std::string& program = "") {
        testsupport::ChildProcess game;
        const std::string path = program.empty() ? binary : program;
        // Only the build's own binary is told where the data is. A program passed in by the caller
        // gets no arguments and has to search for itself.
        const std::vector<std::string> arguments = {"--windowed", "--data-dir", data.string()};
        // EXPECT rather than ASSERT, because a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_TRUE(game.Start(path, program.empty() ? arguments : std::vector<std::string>{}, environment,
                               run.string(), tmp.path.string()));
        const int code = game.Wait(std::chrono::seconds(60));
        err = game.Err();
        log = testsupport::ReadWholeFile((run / "debug.txt").string());
        return code;
    }
    int RunGame() { return RunGame(testsupport::DesktopEnvironment(home.string())); }

    void Replace(const std::string& name, const std::string& bytes) {
        // The entry is a link into the build's data. Writing without removing it first would
        // follow the link and overwrite the build's own file.
        fs::remove(data / name);
        ASSERT_TRUE(testsupport::WriteWholeFile((data / name).string(), bytes));
    }

    // The one line the game ends with: what failed and where it looked.
    std::string ReportLine(const std::string& cause) const {
        return "ERROR: Tarvellion stopped: " + cause + " It looked for its data in the data folder " + data.string() +
               "; the log is " + (run / "debug.txt").string() + ".\n";
    }

    ::testing::AssertionResult EndsWithShutdown() const {
        size_t at = 0;
        for (const char* line : kShutdownLines) {
            // Each search starts where the previous line was found, so the right lines in the
            // wrong order fail too.
            at = at == std::string::npos ? at : log.find(line, at);
            if (at == std::string::npos)
                return ::testing::AssertionFailure() << "no \"" << line << "\" in the shutdown of:\n" << log.substr(0, 3000);
        }
        // The last line is 9 characters long. The size is checked first because the unsigned
        // subtraction would wrap on a shorter log.
        if (log.size() < 9 || log.compare(log.size() - 9, 9, "Exiting.\n") != 0)
            return ::testing::AssertionFailure() << "the log goes on after the shutdown";
        return ::testing::AssertionSuccess();
    }

    testfix::TempDir tmp;
    std::string binary;
    fs::path data, run, home;
    std::string err, log;
};

TEST_F(ExitCodeTest, AFailureAtStartUpEndsWithOneAfterTheShutdownAndOneLineOnStandardError) {
    struct Case {
        const char* what;
        const char* file;
        bool remove;  // else replaced by noise
        std::string cause;
    };
    // A missing picture and a JPEG of noise give the same cause, which names the picture without
    // its extension. A bitmap of noise ends differently and has its own test below.
    const Case cases[] = {
        {"a font missing", "HUDFont.fnt", true, "Failed to open font definition file data\\HUDFont.fnt."},
        {"a picture missing", "barrelswimming.bmp", true, "Failed to load image barrelswimming from bmp or jpeg."},
        {"a JPEG picture of noise", "backgroundworld00.jpg", false,
         "Failed to load image backgroundworld00 from bmp or jpeg."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the size is used, so the noise is as long as the real picture. An empty original
        // would turn the noise into an empty file.
        const std::string original = testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/" + c.file);
        ASSERT_FALSE(original.empty()) << c.file;
        if (c.remove) {
            fs::remove(data / c.file);
        } else {
            Replace(c.file, Noise(original.size()));
        }
        EXPECT_EQ(RunGame(), 1);
        EXPECT_EQ(err, ReportLine(c.cause));
        EXPECT_TRUE(EndsWithShutdown());
        // All cases share one data folder, so the link is put back before the next. Removing a
        // file that is already gone is no error, while creating a link over an existing name would
        // throw.
        fs::remove(data / c.file);
        fs::create_symlink(fs::path(testsupport::BuildDataDirectory()) / c.file, data / c.file);
    }
}

TEST_F(ExitCodeTest, ABitmapTheGameCannotReadEndsAtOnceWithOneAndTheSameLine) {
    const std::string original = testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/barrelswimming.bmp");
    ASSERT_FALSE(original.empty());
    Replace("barrelswimming.bmp", Noise(original.size()));
    EXPECT_EQ(RunGame(), 1);
    // The report closes the cause with a full stop, while the log has the same words followed
    // directly by a line break.
    EXPECT_EQ(err, ReportLine("data\\barrelswimming.bmp: Bitmap has to be 8 Bit or 24 Bit uncompressed."));
    EXPECT_NE(log.find("Bitmap has to be 8 Bit or 24 Bit uncompressed\n"), std::string::npos);
    EXPECT_EQ(log.find("Exiting game.\n"), std::string::npos) << "it ends on the spot, without the shutdown";
}

TEST_F(ExitCodeTest, NoGameDataAnywhereExitsWithTwo) {
    // A copy of the game with no data beside it, started where there is none.
    const fs::path lonely = tmp.path / "bin" / "tarvellion";
    fs::create_directories(lonely.parent_path());
    fs::copy_file(binary, lonely);
    fs::permissions(lonely, fs::perms::owner_all);
    EXPECT_EQ(RunGame(testsupport::DesktopEnvironment(home.string()), lonely.string()), 2);
    EXPECT_EQ(err,
              "tarvellion: No game data found beside the program, in ../share/tarvellion/data, in "
              "../share/games/tarvellion/data or in ./data "
              "(try --data-dir DIR).\n");
}

TEST_F(ExitCodeTest, WithoutAWorkingVideoDriverTheWindowStepFailsWithMinusOne) {
    std::vector<std::string> environment = testsupport::DesktopEnvironment(home.string());
    // The equals sign belongs to the prefix, so a variable whose name merely starts the same way
    // is left alone.
    for (std::string& variable : environment)
        if (variable.rfind("SDL_VIDEODRIVER=", 0) == 0) variable = "SDL_VIDEODRIVER=no-such-driver";
    // The parent sees only the low 8 bits of an exit code, so -1 arrives as 255.
    EXPECT_EQ(RunGame(environment), 255);
    EXPECT_NE(err.find("could not create the game window"), std::string::npos) << err;
    EXPECT_NE(log.find("Could not create the game window"), std::string::npos) << log;
    EXPECT_EQ(log.find("Exiting game.\n"), std::string::npos) << "no shutdown sequence";
}

}  // namespace
