// The same game at any refresh rate: the whole program on the headless
// platform with the generated data, one run per display rate (50, 60, 75,
// 120 and 144 Hz), each the same seeded game. What a player meets must not
// depend on the rate: how often the lanes bring objects, how fast they move,
// how far and how long a hop is, how much time is left, where a route of
// key presses ends. And a key pressed before a refresh is acted on in the
// step of that refresh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/Geometry.h"
#include "app/Randomizer.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "objects/TrackObject.h"
#include "support/ProgramHarness.h"
#include "world/Area.h"
#include "world/ObjectTrack.h"

using testsupport::ProgramRun;

namespace {

constexpr double kRates[] = {50.0, 60.0, 75.0, 120.0, 144.0};
constexpr int kStartKey = 'S';
constexpr int kUpKey = 38;

// A level without traffic or insects: nothing but the frog moves.
constexpr const char* kEmptyLevel =
    "MaxNumObjectsPerTrack 0\n"
    "numInitialInsects 0\n"
    "minNumInsects 0\n"
    "insectSpawnChancePerCent 0\n";

class RefreshRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData())
            GTEST_SKIP() << "the data tool has not written " << testsupport::BuildDataDirectory();
    }
};

// One program plays a game at each rate in turn, as if the window moved from
// display to display: on the title menu the display's rate changes and the
// generator is seeded as the run began, S starts the game, and `play` sees
// every step of it (the rate's index, the seconds since the game's first
// step and the length of the last step) until it answers false; then the
// game goes back to the title menu for the next rate.
void PlayAtEachRate(ProgramRun& run, const std::function<bool(size_t, double, double)>& play) {
    size_t rate = 0;
    bool pressed = false;
    double lastClock = 0.0, playingSince = -1.0;
    run.Run([&](ProgramRun& r) {
        Game& game = Game::Instance();
        const double now = r.Seconds();
        if (now == lastClock) return;  // the same moment again (a message was taken)
        const double stepSeconds = now - lastClock;
        lastClock = now;
        if (!pressed) {
            if (game.state != GS_TITLE_MENU || now < 2.0) return;
            r.machine.SetDisplayRefreshRate(kRates[rate]);
            Randomizer::Instance().Seed(r.seed);
            r.Key(kStartKey);
            pressed = true;
            playingSince = -1.0;
            return;
        }
        if (playingSince < 0.0) {
            if (game.state != GS_PLAYING) return;
            // The game's time began with the step that just ran.
            playingSince = now - stepSeconds;
        }
        if (play(rate, now - playingSince, stepSeconds)) return;
        game.SetState(GS_TITLE_MENU);
        pressed = false;
        if (++rate == std::size(kRates)) r.Quit();
    });
}

// What a first level left alone shows in its first two minutes.
struct LevelAtRest {
    std::map<std::pair<size_t, size_t>, int> spawns;  // per lane (area, track)
    float timeLeftAfter30s = 0.0f;
    double worstSpeedError = 0.0;  // relative, of any object between two steps
    int speedSamples = 0;
};

std::vector<LevelAtRest> WatchLevels() {
    constexpr double kWatchSeconds = 120.0;
    std::vector<LevelAtRest> levels(std::size(kRates));
    GameState stateBefore = GS_TITLE_MENU;
    size_t lastRate = std::size(kRates);
    std::map<std::pair<size_t, size_t>, float> spawnTimers;
    std::map<std::pair<size_t, size_t>, std::pair<const TrackObject*, float>> fronts;
    ProgramRun run;
    PlayAtEachRate(run, [&](size_t rate, double t, double stepSeconds) {
        Game& game = Game::Instance();
        LevelAtRest& seen = levels[rate];
        if (rate != lastRate) {  // a new game: forget the last one's lanes
            spawnTimers.clear();
            fronts.clear();
            lastRate = rate;
        }
        if (seen.timeLeftAfter30s == 0.0f && t >= 30.0) seen.timeLeftAfter30s = static_cast<float>(game.level.timeLeft);
        for (size_t a = 0; a < game.areas.size(); ++a) {
            for (size_t k = 0; k < game.areas[a].tracks.size(); ++k) {
                const ObjectTrack& track = game.areas[a].tracks[k];
                const auto lane = std::make_pair(a, k);
                // The spawn clock only ever grows, except at a spawn.
                auto timer = spawnTimers.find(lane);
                if (timer != spawnTimers.end() && track.intervals.spawnTimer < timer->second) ++seen.spawns[lane];
                spawnTimers[lane] = track.intervals.spawnTimer;
                if (track.objects.empty()) continue;
                const TrackObject* front = track.objects.front().get();
                auto before = fronts.find(lane);
                // (The step that ends a death animation updates no lane: skip it.)
                if (before != fronts.end() && before->second.first == front && track.speed != 0.0f &&
                    game.state == stateBefore) {
                    const double speed = (front->x - before->second.second) / stepSeconds;
                    seen.worstSpeedError = std::max(seen.worstSpeedError, std::fabs(speed / track.speed - 1.0));
                    ++seen.speedSamples;
                }
                fronts[lane] = {front, front->x};
            }
        }
        stateBefore = game.state;
        return t < kWatchSeconds;
    });
    EXPECT_FALSE(run.TimedOut());
    return levels;
}

TEST_F(RefreshRateTest, LanesBringTheSameTrafficAtTheSameSpeedAndTheLevelTimeRunsOnTheClock) {
    const std::vector<LevelAtRest> runs = WatchLevels();
    const LevelAtRest& base = runs.front();
    ASSERT_FALSE(base.spawns.empty());
    for (size_t i = 0; i < runs.size(); ++i) {
        const double rate = kRates[i];
        const LevelAtRest& run = runs[i];
        // Every lane: the level's 90 s, 30 s gone, to within one refresh.
        EXPECT_NEAR(run.timeLeftAfter30s, 60.0f, 1.0 / rate + 1e-3) << rate << " Hz";
        EXPECT_GT(run.speedSamples, 1000) << rate << " Hz";
        EXPECT_LT(run.worstSpeedError, 1e-3) << rate << " Hz";
        // Spawns per lane: the runs draw their random numbers in another
        // order, so only the statistics agree; within three standard
        // deviations of a count of that size (a doubled rate fails).
        int total = 0, baseTotal = 0;
        for (const auto& [lane, count] : base.spawns) {
            const int other = run.spawns.count(lane) ? run.spawns.at(lane) : 0;
            EXPECT_LE(std::abs(other - count), 3.0 * std::sqrt((other + count) / 2.0) + 1.0)
                << rate << " Hz, area " << lane.first << " lane " << lane.second << ": " << other << " against "
                << count << " at 50 Hz";
            total += other;
            baseTotal += count;
        }
        EXPECT_LE(std::abs(total - baseTotal), 3.0 * std::sqrt((total + baseTotal) / 2.0)) << rate << " Hz, all lanes";
    }
}

// One hop, then a route of hops on the empty first level, each key pressed
// while the frog sits idle.
struct Hops {
    std::vector<int> keys;          // in the order taken
    std::vector<Point> moves;       // how far each hop went, in world pixels
    std::vector<double> durations;  // seconds from the step that took the key to the one that landed
    std::vector<double> expected;   // 0.8 x the jump's animation length
    int keysActedOnLate = 0;        // keys the frog had not taken in the next step
    Point start, end;               // cells
};

std::vector<Hops> HopAlong(const std::string& route) {
    std::vector<Hops> all(std::size(kRates));
    ProgramRun run;
    run.OverrideSettings(kEmptyLevel);
    enum Phase { kWaitForLevel, kIdle, kPressed, kJumping } phase = kWaitForLevel;
    size_t next = 0;
    double jumpStarted = 0.0;
    Vec2f before;
    auto cellOf = [](const Frog& frog) {
        return Game::Instance().worldGrid.CellIndexOf(RoundToPixel(frog.x), RoundToPixel(frog.y));
    };
    PlayAtEachRate(run, [&](size_t rate, double t, double) {
        Frog& frog = Game::Instance().frog;
        Hops& seen = all[rate];
        switch (phase) {
        case kWaitForLevel:
            if (frog.state != FS_IDLE || DirectDraw::Instance().fading) break;
            seen.start = cellOf(frog);
            next = 0;
            phase = kIdle;
            break;
        case kIdle:
            if (next == route.size()) {
                seen.end = cellOf(frog);
                phase = kWaitForLevel;
                return false;
            }
            before = Vec2f{frog.x, frog.y};
            run.Key(route[next] == 'U' ? kUpKey : route[next] == 'D' ? 40 : route[next] == 'L' ? 37 : 39);
            seen.keys.push_back(route[next++]);
            phase = kPressed;
            break;
        case kPressed:
            // The key came before this refresh: its step has taken it.
            if (frog.state == FS_IDLE) ++seen.keysActedOnLate;
            jumpStarted = t;
            seen.expected.push_back(0.8 * frog.GetStateAnimLength());
            phase = kJumping;
            break;
        case kJumping:
            if (frog.state != FS_IDLE) break;
            seen.durations.push_back(t - jumpStarted);
            seen.moves.push_back(Point{static_cast<int>(frog.x - before.x), static_cast<int>(frog.y - before.y)});
            phase = kIdle;
            break;
        }
        return true;
    });
    EXPECT_FALSE(run.TimedOut());
    return all;
}

TEST_F(RefreshRateTest, HopsGoAsFarAndTakeAsLongAndARouteEndsInTheSameCell) {
    const std::string route = "UULLURUUDRRU";
    const std::vector<Hops> runs = HopAlong(route);
    std::vector<Point> ends;
    for (size_t r = 0; r < runs.size(); ++r) {
        const double rate = kRates[r];
        const Hops& hops = runs[r];
        ASSERT_EQ(hops.moves.size(), route.size()) << rate << " Hz";
        EXPECT_EQ(hops.keysActedOnLate, 0) << rate << " Hz";
        for (size_t i = 0; i < route.size(); ++i) {
            const Point expected = route[i] == 'U'   ? Point{0, 75}
                                   : route[i] == 'D' ? Point{0, -75}
                                   : route[i] == 'L' ? Point{-40, 0}
                                                     : Point{40, 0};
            EXPECT_EQ(hops.moves[i], expected) << rate << " Hz, hop " << i << " (" << route[i] << ")";
            // A hop ends in the first step at or after its length: at most one refresh late.
            EXPECT_GE(hops.durations[i], hops.expected[i] - 1e-6) << rate << " Hz, hop " << i;
            EXPECT_LT(hops.durations[i], hops.expected[i] + 1.0 / rate + 1e-6) << rate << " Hz, hop " << i;
        }
        EXPECT_EQ(hops.end, (Point{hops.start.x + 1, hops.start.y + 5})) << rate << " Hz";
        ends.push_back(hops.end);
    }
    for (const Point& end : ends) EXPECT_EQ(end, ends.front());
}

}  // namespace
