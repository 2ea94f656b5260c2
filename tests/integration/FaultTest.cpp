// Faults the game must survive, each on the whole program with the build's
// generated data: a data file missing, a data file cut short or replaced by
// noise (loose and inside the data container), no sound device, a data
// directory where the high-score file cannot be written, a high-score file
// that is noise, huge or a directory, and an impossible state in play. Never
// a crash: the designed log line, then the game goes on or takes the orderly
// way out (the shutdown lines in their order).
//
// The missing-file and damaged-file tests take one file of every kind. The
// loss of a picture, a font or the settings changes the whole start-up, so
// each of those has a run of its own; the kinds the game reads past (alpha
// maps, sounds, frame orders, level objects, the credits) do not touch each
// other's code path, so one run takes all of them at once and plays a
// little, as level objects are read when a level starts. A failure that
// posts the quit message with -1 (a missing picture or font, a damaged
// picture, an invalid state during play) ends with exit code 1 and one
// report naming the cause and where the game looked for its data. With
// TARVELLION_FAULT_EVERY_FILE=1 the missing-file test takes every file of
// the data in turn, one run each.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <map>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "game/TextLayout.h"
#include "resources/BmpLoader.h"
#include "support/Autopilot.h"
#include "support/FilePermissions.h"
#include "support/ProgramHarness.h"

using testsupport::Autopilot;
using testsupport::ProgramRun;

namespace {

constexpr int kEscape = 27;
const char* const kShutdownLines[] = {"Exiting game.\n", "Shutting down SoundEngine.\n", "Shutting down FileLoader.\n",
                                      "Shutting down DirectDraw.\n", "Exiting.\n"};
const char* const kSeparator = "---------------------------------\n";

// A bitmap the game cannot use ends the real process with exit code 1; here
// the call is counted and loading takes its refusal path.
int fatalBitmapCalls = 0;
int lastFatalCode = 0;
void CountFatalBitmap(int code) {
    ++fatalBitmapCalls;
    lastFatalCode = code;
}

std::string Lower(std::string text) {
    ToLower(text);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::string BaseName(const std::string& file) { return file.substr(0, file.rfind('.')); }

// Every file of the data, those of its folders (the message tables, the
// pictures and credits of each language) as "folder/name".
std::vector<std::string> DataFiles(const std::string& folder = "") {
    std::vector<std::string> names;
    const std::string path = testsupport::BuildDataDirectory() + (folder.empty() ? "" : "/" + folder);
    if (DIR* dir = opendir(path.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            // Hidden files are the data tool's own (its stamp), not the game's.
            if (name[0] == '.' || name.rfind("HighScore.txt", 0) == 0) continue;
            struct stat info {};
            if (stat((path + "/" + name).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
                const std::string inside = folder.empty() ? name : folder + "/" + name;
                for (const std::string& inner : DataFiles(inside)) names.push_back(name + "/" + inner);
            } else {
                names.push_back(name);
            }
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

enum class Kind { Picture, Alpha, Mask, Frames, Font, Sound, Settings, LevelObjects, Messages, Other };

Kind KindOf(const std::string& name) {
    if (name == "config.txt") return Kind::Settings;
    if (name.rfind("lang/", 0) == 0) return Kind::Messages;
    if (EndsWith(name, ".fnt")) return Kind::Font;
    if (EndsWith(name, ".wav") || EndsWith(name, ".ogg")) return Kind::Sound;
    if (EndsWith(name, "Frames.txt")) return Kind::Frames;
    if (name.rfind("ArbitraryObjects_", 0) == 0) return Kind::LevelObjects;
    if (EndsWith(name, "_Mask.bmp")) return Kind::Mask;
    if (EndsWith(name, "Alpha.bmp") || EndsWith(name, "Alpha.jpg")) return Kind::Alpha;
    if (EndsWith(name, ".bmp") || EndsWith(name, ".jpg")) return Kind::Picture;
    return Kind::Other;
}

// Kinds whose loss or damage start-up reads past: their files can share a run.
bool ReadPast(Kind kind) {
    return kind == Kind::Alpha || kind == Kind::Sound || kind == Kind::Frames || kind == Kind::LevelObjects ||
           kind == Kind::Messages || kind == Kind::Other;
}

// Level objects are read when a level starts, frame orders are used while
// the frog plays: such runs start a game.
bool NeedsPlay(const std::vector<std::string>& group) {
    return std::any_of(group.begin(), group.end(), [](const std::string& name) {
        return KindOf(name) == Kind::LevelObjects || KindOf(name) == Kind::Frames;
    });
}

// Each file in a run of its own, except that every read-past file joins one
// shared run (the last group).
std::vector<std::vector<std::string>> GroupRuns(const std::vector<std::string>& files, bool share) {
    std::vector<std::vector<std::string>> groups;
    std::vector<std::string> shared;
    for (const std::string& name : files) {
        if (share && ReadPast(KindOf(name)))
            shared.push_back(name);
        else
            groups.push_back({name});
    }
    if (!shared.empty()) groups.push_back(shared);
    return groups;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

bool EveryFileInTurn() {
    const char* every = std::getenv("TARVELLION_FAULT_EVERY_FILE");
    return every != nullptr && std::string(every) == "1";
}

// One file of each kind and extension (the first by name), or all of them.
std::vector<std::string> FilesToRemove() {
    std::vector<std::string> all = DataFiles();
    if (EveryFileInTurn()) return all;
    std::vector<std::string> chosen;
    std::map<std::string, bool> seen;
    for (const std::string& name : all) {
        std::string key = std::to_string(static_cast<int>(KindOf(name))) + name.substr(name.rfind('.'));
        if (KindOf(name) == Kind::Font || KindOf(name) == Kind::Other || !seen[key]) chosen.push_back(name);
        seen[key] = true;
    }
    return chosen;
}

struct Outcome {
    int code = 0;
    bool timedOut = false;
    bool reachedTitle = false;
    std::string log;
    std::string report;  // the text of the failure's "ERROR" box, "" when none
    int errorBoxes = 0;
};

void TakeReport(const ProgramRun& run, Outcome& outcome) {
    for (const auto& box : run.machine.MessageBoxes()) {
        if (box.caption != "ERROR") continue;
        ++outcome.errorBoxes;
        outcome.report = box.text;
    }
}

// Runs the program up to the title menu (then quits) or to its own end.
// `play`: from the title, start a game and play this many seconds first.
Outcome RunToTitle(ProgramRun& run, double play = 0.0) {
    Outcome outcome;
    Autopilot pilot;
    int since = 0;
    bool started = false;
    double startedAt = 0;
    outcome.code = run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            if (game.state == GS_TITLE_MENU) outcome.reachedTitle = true;
            if (!outcome.reachedTitle || ++since < 20) return;
            if (play <= 0.0 || (started && r.Seconds() - startedAt > play)) {
                r.Quit();
                return;
            }
            if (!started && game.state == GS_TITLE_MENU) {
                started = true;
                startedAt = r.Seconds();
                r.Key('S');
                return;
            }
            if (game.state == GS_PLAYING) pilot.Step(r);
        },
        60000);
    outcome.timedOut = run.TimedOut();
    outcome.log = run.Log();
    TakeReport(run, outcome);
    return outcome;
}

// A failure ends with exit code 1 and one report naming `cause` and where
// the game looked; a run without one ends with 0 and no box.
::testing::AssertionResult EndsAs(const Outcome& outcome, bool failed, const std::string& where,
                                  const std::string& cause = "") {
    if (!failed) {
        if (outcome.code == 0 && outcome.errorBoxes == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "exit code " << outcome.code << " and the report \"" << outcome.report
                                             << "\" after a run without a failure";
    }
    if (outcome.code != 1 || outcome.errorBoxes != 1)
        return ::testing::AssertionFailure() << "exit code " << outcome.code << " and " << outcome.errorBoxes
                                             << " error boxes after a failure; the log ends with:\n"
                                             << outcome.log.substr(outcome.log.size() > 600 ? outcome.log.size() - 600 : 0);
    const std::string report = Lower(outcome.report);
    for (const std::string& part : {std::string("tarvellion stopped: "), Lower(cause), Lower(where)})
        if (report.find(part) == std::string::npos)
            return ::testing::AssertionFailure() << "the report \"" << outcome.report << "\" does not name \"" << part
                                                 << "\"";
    return ::testing::AssertionSuccess();
}

// The shutdown lines, in their order, end the log (the display's own
// release lines come between its two last ones).
::testing::AssertionResult EndsWithShutdown(const std::string& log) {
    size_t at = log.rfind(kShutdownLines[0]);
    for (const char* line : kShutdownLines) {
        at = at == std::string::npos ? at : log.find(line, at);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "no \"" << line << "\" in the shutdown; the log ends with:\n"
                                                 << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    }
    if (!EndsWith(log, kShutdownLines[4]))
        return ::testing::AssertionFailure() << "the log goes on after the shutdown:\n"
                                             << log.substr(log.size() > 600 ? log.size() - 600 : 0);
    return ::testing::AssertionSuccess();
}

void ReplaceDataFile(ProgramRun& run, const std::string& name, const std::string& bytes) {
    std::string path = run.dataDir + "/" + name;
    unlink(path.c_str());
    ASSERT_TRUE(testsupport::WriteWholeFile(path, bytes)) << path;
}

std::string Noise(size_t size, uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// The container format of the game: 500 slots of 64 bytes (48-byte name,
// offset, size), then the entries' bytes.
std::string PackContainer(const std::vector<std::string>& names) {
    std::string directory(500 * 64, '\0');
    std::string body;
    size_t slot = 0;
    for (const std::string& name : names) {
        std::string bytes = testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/" + name);
        if (bytes.empty() || slot >= 500) continue;
        std::string stored = Lower("data\\" + name);
        uint32_t offset = static_cast<uint32_t>(directory.size() + body.size());
        uint32_t size = static_cast<uint32_t>(bytes.size());
        char* at = directory.data() + slot * 64;
        std::copy(stored.begin(), stored.begin() + static_cast<long>(std::min<size_t>(stored.size(), 47)), at);
        for (int i = 0; i < 4; ++i) {
            at[48 + i] = static_cast<char>(offset >> (8 * i));
            at[52 + i] = static_cast<char>(size >> (8 * i));
        }
        body += bytes;
        ++slot;
    }
    return directory + body;
}

// One line of the high-score table.
std::string FormatEntry(int score, const std::string& name) {
    std::string line = "*";
    line += std::to_string(score);
    line += ':';
    line += name;
    line += '\n';
    return line;
}

// The strip of the presented high-score screen below the back button, where
// a failed save is reported.
uint64_t MessageBandHash(ProgramRun& run) {
    uint64_t hash = 1469598103934665603ull;
    for (int y = text_layout::kSaveFailedY - 2; y < 600; ++y)
        for (int x = 10; x < 790; ++x) hash = (hash ^ run.PresentedPixel(x, y)) * 1099511628211ull;
    return hash;
}

std::string DefaultTable() {
    static const char* const names[10] = {"Jonas", "Ilse", "Hugo", "Greta", "Felix", "Elsa", "Dmitri", "Clara", "Boris", "Ada"};
    std::string text = "Tarvellion - Highscores\n\n";
    for (int i = 0; i < 10; ++i) text += FormatEntry(1000 - 100 * i, names[i]);
    return text;
}

// The designed log line and exit of one missing file; `outcome` is of the
// run without it (and maybe others that start-up reads past), `where` the
// place the report must name.
void CheckMissingFile(const std::string& name, const Outcome& outcome, const std::string& where) {
    SCOPED_TRACE(name);
    const std::string lowerLog = Lower(outcome.log);
    const std::string base = Lower(BaseName(name));
    // A file whose loss stops the game is named in the log.
    if (!outcome.reachedTitle) {
        EXPECT_NE(lowerLog.find(base), std::string::npos) << "the log does not name the missing file";
    }
    switch (KindOf(name)) {
        case Kind::Picture:
            EXPECT_FALSE(outcome.reachedTitle);
            EXPECT_NE(lowerLog.find("failed to load image " + base + " from bmp or jpeg.\n"), std::string::npos);
            EXPECT_TRUE(EndsAs(outcome, true, where, "failed to load image " + base + " from bmp or jpeg."));
            break;
        case Kind::Font:
            EXPECT_FALSE(outcome.reachedTitle);
            EXPECT_NE(outcome.log.find("Failed to open font definition file"), std::string::npos);
            EXPECT_TRUE(EndsAs(outcome, true, where, "Failed to open font definition file data\\" + name + "."));
            break;
        case Kind::Sound:
            // The game goes on without that one sound.
            EXPECT_TRUE(outcome.reachedTitle);
            EXPECT_NE(lowerLog.find(base), std::string::npos);
            EXPECT_TRUE(EndsAs(outcome, false, where));
            break;
        case Kind::Settings:
            EXPECT_NE(outcome.log.find("Settings::Load could not open file <data\\config.txt>\n"), std::string::npos);
            EXPECT_TRUE(EndsAs(outcome, !outcome.reachedTitle, where));
            break;
        case Kind::Messages:
            // The texts fall back to English, or to their keys without it; a
            // language's pictures and credits to the English ones.
            EXPECT_TRUE(outcome.reachedTitle);
            if (name == "lang/en.txt") {
                EXPECT_NE(outcome.log.find("Could not read the message table <data\\lang\\en.txt>.\n"),
                          std::string::npos);
            }
            EXPECT_TRUE(EndsAs(outcome, false, where));
            break;
        default: EXPECT_TRUE(EndsAs(outcome, !outcome.reachedTitle, where)); break;
    }
}

class FaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData()) GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
        fatalBitmapCalls = 0;
        lastFatalCode = 0;
        savedFatal = BmpLoader::onFatal;
        BmpLoader::onFatal = &CountFatalBitmap;
    }
    void TearDown() override { BmpLoader::onFatal = savedFatal; }

    BmpLoader::FatalHandler savedFatal = nullptr;
};

TEST_F(FaultTest, EachMissingDataFileGivesItsLogLineAndAnOrderlyEnd) {
    const std::vector<std::string> files = FilesToRemove();
    ASSERT_FALSE(files.empty());
    for (const std::vector<std::string>& group : GroupRuns(files, !EveryFileInTurn())) {
        SCOPED_TRACE("without " + Joined(group));
        ProgramRun run;
        for (const std::string& name : group) ASSERT_EQ(unlink((run.dataDir + "/" + name).c_str()), 0) << name;
        fatalBitmapCalls = 0;
        Outcome outcome = RunToTitle(run, NeedsPlay(group) ? 10.0 : 0.0);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_TRUE(EndsWithShutdown(outcome.log));
        if (group.size() > 1) {
            EXPECT_TRUE(outcome.reachedTitle) << "start-up reads past each of these files";
        }
        for (const std::string& name : group) CheckMissingFile(name, outcome, "the data folder " + run.dataDir);
    }
}

TEST_F(FaultTest, ADamagedFileOfEachTypeIsRefusedOrReadAsFarAsItGoes) {
    // One real file of each type, and a mask for the JPEG picture (the data
    // tool writes none) made from a real bitmap.
    const std::vector<std::string> files = DataFiles();
    auto first = [&](Kind kind, const std::string& extension) {
        for (const std::string& name : files)
            if (KindOf(name) == kind && EndsWith(name, extension)) return name;
        return std::string();
    };
    const std::string jpeg = first(Kind::Picture, ".jpg");
    std::map<std::string, std::string> sourceOf;  // damaged file -> the data file it is made from
    for (const std::string& name :
         {first(Kind::Picture, ".bmp"), jpeg, first(Kind::Alpha, ".bmp"), first(Kind::Sound, ".wav"),
          first(Kind::Sound, ".ogg"), std::string("HUDFont.fnt"), std::string("config.txt"),
          first(Kind::Frames, ".txt"), std::string("ArbitraryObjects_00_00.txt"), std::string("credits.txt")})
        if (!name.empty()) sourceOf[name] = name;
    ASSERT_FALSE(jpeg.empty());
    sourceOf[BaseName(jpeg) + "_Mask.bmp"] = first(Kind::Picture, ".bmp");
    std::vector<std::string> names;
    for (const auto& entry : sourceOf) names.push_back(entry.first);

    for (bool truncate : {true, false}) {
        for (const std::vector<std::string>& group : GroupRuns(names, true)) {
            SCOPED_TRACE(std::string(truncate ? "cut short: " : "noise: ") + Joined(group));
            ProgramRun run;
            for (const std::string& name : group) {
                const std::string original =
                    testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/" + sourceOf[name]);
                ASSERT_FALSE(original.empty()) << sourceOf[name];
                ReplaceDataFile(run, name, truncate ? original.substr(0, original.size() / 2) : Noise(original.size(), 7));
            }
            fatalBitmapCalls = 0;
            Outcome outcome = RunToTitle(run, NeedsPlay(group) ? 10.0 : 0.0);
            EXPECT_FALSE(outcome.timedOut);
            EXPECT_TRUE(EndsWithShutdown(outcome.log));
            // Sounds, alpha maps, frame orders, level objects and the
            // credits are refused or read as far as they go; the game goes on.
            if (group.size() > 1) {
                EXPECT_TRUE(outcome.reachedTitle) << "start-up reads past each of these files";
            }
            // A refused bitmap ends the real process with 1 at once; here its
            // handler returns, and the run still ends with 1 and its report.
            const bool failed = !outcome.reachedTitle || fatalBitmapCalls > 0;
            std::string cause = group.size() == 1 && failed ? Lower(BaseName(group.front())) : "";
            for (const std::string& name : group) {
                if (EndsWith(name, ".bmp") && fatalBitmapCalls > 0) {
                    cause = "data\\" + name + ": Bitmap has to be 8 Bit or 24 Bit uncompressed.";
                    break;
                }
                if (EndsWith(name, ".jpg") && KindOf(name) == Kind::Picture)
                    cause = "Failed to load image " + BaseName(name) + " from bmp or jpeg.";
            }
            EXPECT_TRUE(EndsAs(outcome, failed, "the data folder " + run.dataDir, cause));
            const std::string& name = group.front();
            if (EndsWith(name, ".bmp") && (KindOf(name) == Kind::Picture || KindOf(name) == Kind::Mask)) {
                // Rows missing or a header that makes no sense: refused.
                EXPECT_EQ(fatalBitmapCalls, 1);
                EXPECT_EQ(lastFatalCode, 1);
                EXPECT_NE(outcome.log.find("Bitmap has to be 8 Bit or 24 Bit uncompressed\n"), std::string::npos);
            }
            if (KindOf(name) == Kind::Picture) {
                EXPECT_FALSE(outcome.reachedTitle);
            }
            if (EndsWith(name, ".jpg") && KindOf(name) == Kind::Picture) {
                EXPECT_NE(outcome.log.find("error while decoding\n"), std::string::npos);
            }
        }
    }
}

TEST_F(FaultTest, ADamagedDataContainerNeverReadsOutsideItself) {
    const std::vector<std::string> files = DataFiles();
    const std::string whole = PackContainer(files);
    {
        SCOPED_TRACE("the whole container");
        ProgramRun run;
        ReplaceDataFile(run, "Tarvellion.dat", whole);
        Outcome outcome = RunToTitle(run);
        EXPECT_TRUE(outcome.reachedTitle) << outcome.log.substr(0, 2000);
        EXPECT_TRUE(EndsAs(outcome, false, ""));
    }
    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string noisyDirectory = whole;
    std::string noise = Noise(500 * 64, 11);
    std::copy(noise.begin(), noise.end(), noisyDirectory.begin());
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"cut inside the directory", whole.substr(0, 10000)},
        {"a directory of noise", noisyDirectory},
        {"all noise", Noise(200000, 3)},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        ReplaceDataFile(run, "Tarvellion.dat", c.bytes);
        fatalBitmapCalls = 0;
        Outcome outcome = RunToTitle(run);
        EXPECT_FALSE(outcome.timedOut);
        EXPECT_FALSE(outcome.reachedTitle) << "data that is not there cannot be loaded";
        EXPECT_TRUE(EndsAs(outcome, true, "the container " + run.dataDir + "/Tarvellion.dat"));
        EXPECT_TRUE(EndsWithShutdown(outcome.log));
    }
}

TEST_F(FaultTest, AnInvalidStateDuringPlayEndsWithOneAfterTheShutdownAndNamesIt) {
    ProgramRun run;
    bool broken = false;
    int since = 0;
    Outcome outcome;
    outcome.code = run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            if (game.state == GS_TITLE_MENU && !broken && ++since == 20) r.Key('S');
            if (game.state == GS_PLAYING && !broken && r.Seconds() > 5) {
                game.frog.state = NUM_FROG_STATES + 3;
                broken = true;
            }
        },
        20000);
    outcome.log = run.Log();
    TakeReport(run, outcome);
    EXPECT_TRUE(broken);
    EXPECT_FALSE(run.TimedOut()) << "the invalid state did not end the game";
    EXPECT_TRUE(EndsWithShutdown(outcome.log));
    EXPECT_TRUE(EndsAs(outcome, true, "the data folder " + run.dataDir, "Invalid frog state detected."));
    EXPECT_NE(outcome.report.find("the log is " + run.dir + "/debug.txt."), std::string::npos) << outcome.report;
}

TEST_F(FaultTest, WithoutASoundDeviceTheGamePlaysSilently) {
    ProgramRun run;
    run.machine.SetAudioAvailable(false);
    Autopilot pilot;
    bool played = false;
    int moves = 0;
    Point start{};
    int since = 0;
    int code = run.Run(
        [&](ProgramRun& r) {
            Game& game = Game::Instance();
            if (game.state == GS_TITLE_MENU && !played) {
                if (++since > 20) r.Key('S');
                return;
            }
            if (game.state == GS_PLAYING) {
                if (!played) start = game.frog.GetCurrentPixel();
                played = true;
                if (pilot.Step(r) != 0) ++moves;
                if (r.Seconds() > 40) r.Quit();
            }
        },
        20000);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    EXPECT_FALSE(run.machine.IsAudioOpen());
    EXPECT_TRUE(played);
    EXPECT_GT(moves, 3);
    const std::string log = run.Log();
    EXPECT_NE(log.find("SoundEngine: DirectSoundCreate\n"), std::string::npos);
    EXPECT_NE(log.find("Disabling Sound due to invalid device.\n"), std::string::npos);
    EXPECT_TRUE(EndsWithShutdown(log));
}

// Plays a run from the title menu to a game over with `score` points (the
// last life, a level clock about to run out). Step() is called from the
// script on every wait; true once the new high score's name is typed.
class GameOverWithScore {
public:
    explicit GameOverWithScore(int points) : points(points) {}
    bool Step(ProgramRun& r) {
        Game& game = Game::Instance();
        if (!started) {
            if (game.state == GS_TITLE_MENU && ++waits > 20) {
                r.Key('S');
                started = true;
            }
            return false;
        }
        if (game.state == GS_PLAYING || game.state == GS_FROG_DYING || game.state == GS_FROG_DEAD) {
            if (game.level.lives > 1) game.level.lives = 1;
            if (game.level.timeLeft > 1.0f) game.level.timeLeft = 1.0f;
            GameScore::Instance().score = points;
        }
        return game.state == GS_HIGH_SCORE && r.NameEntryTakesKeys();
    }

private:
    int points;
    bool started = false;
    int waits = 0;
};

// A new high score while the file cannot be written: the table keeps it in
// memory, the old file stays as it was, the log and the high-score screen
// say so.
TEST_F(FaultTest, AnUnwritableDataDirectoryKeepsTheNewScoreInMemoryAndTheOldFile) {
    std::string low = "Tarvellion - Highscores\n\n";
    for (int i = 0; i < 10; ++i) low += FormatEntry(10 - i, "Old" + std::to_string(i));
    const std::string oldFile = low + kSeparator + HighScore::GuardLine(low);
    ProgramRun run(oldFile);
    // The lock file is made at the first save: it is there, as after any
    // earlier run, and the folder takes no new file.
    testsupport::WriteWholeFile(run.HighScorePath() + ".lock", "");
    chmod(run.dataDir.c_str(), 0555);
    testsupport::ObeyFilePermissions obey;
    ASSERT_TRUE(obey.Active());

    GameOverWithScore gameOver(777);
    int since = 0;
    bool typed = false;
    bool failedOnScreen = false;
    std::string fileAfterFailure;
    uint64_t bandAfterFailure = 0, bandAfterSave = 0;
    int code = run.Run(
        [&](ProgramRun& r) {
            if (!typed && gameOver.Step(r)) {
                for (char c : std::string("Keeper")) r.Char(c);
                r.Char(13);
                typed = true;
                since = 0;
                return;
            }
            // Once the screen's transition is over: the failure is shown;
            // then the folder takes files again, a save works, and the
            // line goes.
            if (typed && ++since == 60) {
                failedOnScreen = HighScore::Instance().LastSaveFailed();
                bandAfterFailure = MessageBandHash(r);
                fileAfterFailure = testsupport::ReadWholeFile(run.HighScorePath());
                chmod(run.dataDir.c_str(), 0755);
                HighScore::Instance().Save();
            }
            if (typed && since == 63) {
                bandAfterSave = MessageBandHash(r);
                r.Quit();
            }
        },
        40000);
    chmod(run.dataDir.c_str(), 0755);

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut());
    EXPECT_TRUE(typed);
    const HighScore& table = HighScore::Instance();
    ASSERT_FALSE(table.entries.empty());
    EXPECT_EQ(table.entries.front().score, 777);
    EXPECT_EQ(table.entries.front().name, "Keeper");
    EXPECT_EQ(fileAfterFailure, oldFile) << "the old file was changed";
    EXPECT_NE(run.Log().find("HighScore::Save could not write <"), std::string::npos);
    EXPECT_TRUE(failedOnScreen);
    EXPECT_FALSE(HighScore::Instance().LastSaveFailed());
    EXPECT_NE(bandAfterFailure, bandAfterSave) << "the screen does not say that the save failed";
    EXPECT_NE(testsupport::ReadWholeFile(run.HighScorePath()).find("*777:Keeper\n"), std::string::npos);
    EXPECT_TRUE(EndsWithShutdown(run.Log()));
}

// Closing the window, Ctrl+C and SIGTERM all arrive as the quit message:
// taken while a new high score is named, it keeps the score with the
// letters typed so far, as Esc does.
TEST_F(FaultTest, AQuitWhileTheNameIsTypedSavesTheScoreWithWhatWasTyped) {
    ProgramRun run;
    GameOverWithScore gameOver(4321);
    int phase = 0;
    int code = run.Run(
        [&](ProgramRun& r) {
            if (phase == 0 && gameOver.Step(r)) {
                for (char c : std::string("Qui")) r.Char(c);
                phase = 1;
                return;
            }
            if (phase == 1) r.Quit();
        },
        40000);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut()) << "phase " << phase;
    const std::string file = testsupport::ReadWholeFile(run.HighScorePath());
    EXPECT_EQ(file.rfind("Tarvellion - Highscores\n\n*4321:Qui\n*1000:Jonas\n", 0), 0u) << file;
    EXPECT_TRUE(EndsWithShutdown(run.Log()));
}

TEST_F(FaultTest, AHighScoreFileOfNoiseOrHugeOrADirectoryGivesTheDefaultTable) {
    struct Case {
        const char* what;
        std::string bytes;
        bool directory;
        bool rewritten;  // the defaults replace it on disk
    };
    // Ten valid lines, then a separator that never comes: every byte is read.
    std::string huge = DefaultTable();
    huge.reserve(48u << 20);
    while (huge.size() < (48u << 20)) huge += std::string(1000, 'x') + "\n";
    const Case cases[] = {
        {"noise", Noise(4096, 5), false, true},
        {"a line without end", std::string(3u << 20, '*'), false, true},
        {"huge", huge, false, true},
        {"a directory", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramRun run;
        if (c.directory) {
            ASSERT_EQ(mkdir(run.HighScorePath().c_str(), 0755), 0);
        } else {
            ASSERT_TRUE(testsupport::WriteWholeFile(run.HighScorePath(), c.bytes));
        }
        Outcome outcome = RunToTitle(run);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_TRUE(outcome.reachedTitle);
        EXPECT_TRUE(EndsWithShutdown(outcome.log));
        const HighScore& table = HighScore::Instance();
        ASSERT_EQ(table.entries.size(), 10u);
        EXPECT_EQ(table.entries.front().score, 1000);
        EXPECT_EQ(table.entries.back().score, 100);
        struct stat info {};
        ASSERT_EQ(stat(run.HighScorePath().c_str(), &info), 0);
        if (c.directory) {
            EXPECT_TRUE(S_ISDIR(info.st_mode)) << "the directory was replaced";
            EXPECT_NE(outcome.log.find("HighScore: cannot read <" + run.HighScorePath() +
                                       ">: it is a directory, not a regular file;"),
                      std::string::npos);
        }
        if (c.rewritten) {
            const std::string file = testsupport::ReadWholeFile(run.HighScorePath());
            const std::string text = DefaultTable();
            EXPECT_EQ(file, text + kSeparator + HighScore::GuardLine(text));
        }
    }
}

}  // namespace
