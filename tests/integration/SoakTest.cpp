// The soak: the whole program on the headless machine plays for a long time
// of game time (the manual clock runs as fast as the machine does), driven by
// the autopilot with random keys, characters and mouse clicks mixed in. It
// starts a new game whenever one ends, enters names in the high-score table,
// visits the screens, pauses and abandons games.
//
// Five minutes of game time by default; TARVELLION_SOAK_MINUTES=180 for the
// three-hour run (under the sanitizers: build-asan/tests/test_integration
// --gtest_filter='Soak*'). TARVELLION_SOAK_SEED repeats a run's input.
//
// Memory must stay flat once the first level is over: the live heap (what
// the allocator hands out, which does not count the sanitizer's quarantine)
// may not grow beyond a small allowance, and without sanitizers neither may
// the resident size. Leaks at the end are LeakSanitizer's to report. The run
// starts with a tour of the screens (help, credits, high scores, each back to
// the title menu): a screen's transition makes a full-screen buffer the first
// time it is left and keeps it, and those belong in the baseline.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game/Game.h"
#include "game/HighScore.h"
#include "support/Autopilot.h"
#include "support/ProgramHarness.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TARVELLION_SOAK_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TARVELLION_SOAK_ASAN 1
#endif
#ifdef TARVELLION_SOAK_ASAN
// libasan exports it under both compilers; GCC ships no header for it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

using testsupport::Autopilot;
using testsupport::ProgramRun;

namespace {

constexpr int kEscape = 27;
constexpr int kEnter = 13;
const int kPlayKeys[] = {32, 37, 38, 39, 40, 32, 37, 38, 39, 40, 'P', 'C', 'G', 'H', 'M', 'T', 'U', 'A', 'Z', kEscape};
// Keys that do something on the title menu; never E (it quits) nor Escape.
const int kTitleKeys[] = {'S', 'S', 'S', 'G', 'H', 'T', 'U', 37, 38, 'C', 'M', 'P'};
// From the title menu through every screen and back.
const int kTour[] = {'H', 'M', 'H', 'C', 'M', 'G', 'M'};
constexpr size_t kMiB = 1024 * 1024;

double EnvNumber(const char* name, double fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    double value = std::strtod(text, &end);
    return end != text && value > 0 ? value : fallback;
}

size_t ResidentBytes() {
    long pages = 0, resident = 0;
    FILE* file = std::fopen("/proc/self/statm", "r");
    if (file == nullptr) return 0;
    if (std::fscanf(file, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(file);
    return static_cast<size_t>(resident) * 4096;
}

size_t LiveHeapBytes() {
#ifdef TARVELLION_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

struct MemorySample {
    double seconds = 0;
    size_t resident = 0;
    size_t heap = 0;
    size_t harnessText = 0;  // the headless machine's record of the log
};

struct SoakCounts {
    int games = 0;
    int levelsFinished = 0;
    int deaths = 0;
    int namesEntered = 0;
    int randomInputs = 0;
};

// One decision per wait of the main loop: what a restless player would do
// in the current state.
class SoakPlayer {
public:
    SoakPlayer(unsigned seed, double limitSeconds) : random(seed), limit(limitSeconds) {}

    void Step(ProgramRun& r) {
        Game& game = Game::Instance();
        if (r.Seconds() >= limit) {
            r.Quit();
            return;
        }
        TrackProgress(r, game);
        if (game.state != lastState) {
            lastState = game.state;
            stepsInState = 0;
        }
        ++stepsInState;
        if (toured < sizeof kTour / sizeof kTour[0]) {
            if (stepsInState > 30) r.Key(kTour[toured++]);
            return;
        }
        switch (game.state) {
            case GS_TITLE_MENU: OnTitle(r); break;
            case GS_PLAYING: OnPlaying(r); break;
            case GS_PAUSED:
                if (stepsInState > 25) r.Key('P');
                break;
            case GS_HIGH_SCORE: OnHighScore(r); break;
            case GS_HELP:
            case GS_CREDITS:
                if (stepsInState > 40) Chance(2) ? r.Key('M') : r.Key(kEscape);
                else if (Chance(10)) RandomClick(r, true);
                break;
            default:
                // Dying, game over, world done, show-down: mostly wait; now
                // and then a key that these states must ignore or handle.
                if (Chance(30)) RandomPlayKey(r);
                break;
        }
    }

    MemorySample afterFirstLevel;
    MemorySample end;
    SoakCounts counts;

private:
    bool Chance(int oneIn) { return std::uniform_int_distribution<int>(0, oneIn - 1)(random) == 0; }
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    static MemorySample Sample(ProgramRun& r) {
        return MemorySample{r.Seconds(), ResidentBytes(), LiveHeapBytes(), r.machine.DebugText().size()};
    }

    void TrackProgress(ProgramRun& r, Game& game) {
        if (game.state == GS_FROG_DYING && lastState != GS_FROG_DYING) ++counts.deaths;
        const int level = game.level.worldIndex * 100 + game.level.levelIndex;
        if (game.state == GS_PLAYING && level != lastLevel) {
            if (lastLevel >= 0 && level > lastLevel) ++counts.levelsFinished;
            lastLevel = level;
        }
        // Flat "after the first level": from the first finished level, or
        // from the third game minute when the player has not finished one.
        if (afterFirstLevel.seconds == 0 && (counts.levelsFinished > 0 || r.Seconds() > 180))
            afterFirstLevel = Sample(r);
        end = Sample(r);
    }

    void OnTitle(ProgramRun& r) {
        if (stepsInState < 30) return;
        lastLevel = -1;
        if (Chance(8)) {
            ++counts.randomInputs;
            r.Key(kTitleKeys[Pick(sizeof kTitleKeys / sizeof kTitleKeys[0])]);
        } else if (Chance(6)) {
            RandomClick(r, true);
        } else {
            ++counts.games;
            Chance(2) ? r.Key('S') : r.Click(137, 540);
        }
    }

    // Calm stretches of careful play, so that levels get finished, and
    // restless ones of random input (15 s of every 90), so that the game
    // meets keys in every state of the frog.
    void OnPlaying(ProgramRun& r) {
        const bool restless = std::fmod(r.Seconds(), 90.0) >= 75.0;
        if (restless && Chance(4)) {
            int key = kPlayKeys[Pick(sizeof kPlayKeys / sizeof kPlayKeys[0])];
            // Abandoning a game with Escape stays rare.
            if (key == kEscape && !Chance(20)) key = 38;
            ++counts.randomInputs;
            r.Key(key);
            if (Chance(3)) r.Char(Pick(256));
            return;
        }
        if (restless && Chance(10)) {
            RandomClick(r, false);
            return;
        }
        pilot.mode = restless && Chance(3) ? Autopilot::Mode::Reckless : Autopilot::Mode::Careful;
        pilot.Step(r);
    }

    void OnHighScore(ProgramRun& r) {
        if (HighScore::Instance().IsEditing()) {
            // The entry takes no keys in its first half second.
            if (stepsInState < 5 || !r.NameEntryTakesKeys()) return;
            if (typed < 14 && !Chance(5)) {
                ++typed;
                r.Char(Chance(10) ? 8 : 32 + Pick(224));
                return;
            }
            typed = 0;
            ++counts.namesEntered;
            r.Char(kEnter);
            return;
        }
        if (stepsInState > 40) Chance(2) ? r.Key(kEscape) : r.Click(400, 542);
    }

    void RandomPlayKey(ProgramRun& r) {
        int key = kPlayKeys[Pick(sizeof kPlayKeys / sizeof kPlayKeys[0])];
        if (key == kEscape) key = 32;
        ++counts.randomInputs;
        r.Key(key);
    }

    // Anywhere on the screen; on the title menu never on the exit button.
    void RandomClick(ProgramRun& r, bool menu) {
        int x = Pick(800), y = Pick(600);
        if (menu && Game::Instance().state == GS_TITLE_MENU && x >= 600 && y >= 500) x -= 300;
        ++counts.randomInputs;
        r.MoveMouse(x, y);
        r.Click(x, y);
    }

    std::mt19937 random;
    double limit;
    Autopilot pilot;
    GameState lastState = GS_LOADING;
    int stepsInState = 0;
    int lastLevel = -1;
    int typed = 0;
    size_t toured = 0;
};

double MiB(size_t bytes) { return static_cast<double>(bytes) / static_cast<double>(kMiB); }

TEST(SoakTest, PlaysForMinutesOfGameTimeWithFlatMemory) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    const double minutes = EnvNumber("TARVELLION_SOAK_MINUTES", 5.0);
    const unsigned seed = static_cast<unsigned>(EnvNumber("TARVELLION_SOAK_SEED", 20240611));
    const double limit = minutes * 60.0;

    ProgramRun run;
    SoakPlayer player(seed, limit);
    const size_t residentAtStart = ResidentBytes();
    // 20 ms a step and a few waits a step at most: the bound only ends a
    // run whose clock stopped.
    const int maxWaits = static_cast<int>(limit * 50.0 * 4.0) + 20000;
    int code = run.Run([&](ProgramRun& r) { player.Step(r); }, maxWaits);

    const MemorySample& from = player.afterFirstLevel;
    const MemorySample& to = player.end;
    std::printf("soak: seed %u, %.0f s of game time, %d games, %d levels finished, %d deaths, %d names, %d random inputs\n",
                seed, run.Seconds(), player.counts.games, player.counts.levelsFinished, player.counts.deaths,
                player.counts.namesEntered, player.counts.randomInputs);
    std::printf("soak: resident %.1f MiB at start, %.1f MiB at %.0f s, %.1f MiB at %.0f s; live heap %.1f -> %.1f MiB;"
                " log kept by the harness %.1f -> %.1f MiB\n",
                MiB(residentAtStart), MiB(from.resident), from.seconds, MiB(to.resident), to.seconds, MiB(from.heap),
                MiB(to.heap), MiB(from.harnessText), MiB(to.harnessText));

    EXPECT_EQ(code, 0);
    EXPECT_FALSE(run.TimedOut()) << "the clock stopped at " << run.Seconds() << " s";
    EXPECT_GE(run.Seconds(), limit);
    EXPECT_GE(player.counts.games, 1);
    EXPECT_GT(player.counts.deaths, 0);
    ASSERT_GT(from.seconds, 0) << "the run ended before the first level was over";

    // The harness keeps every log line in memory; that is the test's, not
    // the game's, so it is taken off the growth.
    const double heapGrowth = MiB(to.heap) - MiB(from.heap) - (MiB(to.harnessText) - MiB(from.harnessText));
    EXPECT_LT(heapGrowth, 2.0) << "the live heap grew while playing";
#ifndef TARVELLION_SOAK_ASAN
    EXPECT_LT(MiB(to.resident) - MiB(from.resident) - (MiB(to.harnessText) - MiB(from.harnessText)), 8.0)
        << "the resident size grew while playing";
#endif
    // The log names every fault; a soak provokes none of these.
    const std::string log = run.Log();
    EXPECT_EQ(log.find("Invalid state"), std::string::npos);
    EXPECT_EQ(log.find("Invalid GameState"), std::string::npos);
    EXPECT_EQ(log.find("DirectX Error"), std::string::npos);
    EXPECT_EQ(log.find("exception"), std::string::npos);
}

}  // namespace
