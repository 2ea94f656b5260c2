/*
 * Drives single traffic lanes by hand to check when objects spawn, how they move and when they
 * leave, and how piranhas and the frog interact with them. Most tests rebuild one lane with
 * MakeLane, set its timers directly, script the random draws and then call Spawn or Update once.
 * Scripted draws are consumed in the order the code asks for them: piranha roll, spawn chance,
 * then the factory's choice, with steps that do not apply taking none. The last test builds a
 * whole level instead and checks that areas place their lanes on the grid and read their settings.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "objects/Car.h"
#include "objects/Piranha.h"
#include "objects/TrackObjectFactory.h"
#include "objects/Trunk.h"
#include "world/WorldFixture.h"

namespace {

// Keys with two numbers name the area and then the lane in it: direction_01_00 belongs to lane 0
// of area 1, which is the river in the layout test. The vehicles are 100 wide and the trunk 200,
// and the edge positions in the tests rest on these sizes.
constexpr const char* kLaneConfig =
    "ragTopOpenObjectWidth 100\n"
    "ragTopOpenObjectHeight 50\n"
    "ragTopClosedObjectWidth 100\n"
    "ragTopClosedObjectHeight 50\n"
    "smallCarObjectWidth 100\n"
    "smallCarObjectHeight 50\n"
    "trunkObjectWidth 200\n"
    "trunkObjectHeight 50\n"
    "piranhaSpeed 50\n"
    "spawnPiranhaChancePerMill 5\n"
    "MaxNumObjectsPerTrack 4\n"
    "direction_01_00 1\n"
    "trackSpeed_00_00 100\n"
    "trackSpeed_01_00 60\n"
    "MinSpawnInterval_01_00 2\n"
    "MaxSpawnInterval_01_00 4\n";

// One hand-made lane on row 1 of a road area (or of the given type and index).
class LaneTest : public worldtest::WorldTest {
protected:
    // The order matters: NewGame loads the layout, UpdateAreasInLevel picks the areas shown, and
    // the grid takes its row count from them.
    void SetUp() override {
        WorldTest::SetUp();
        Configure(kLaneConfig);
        game().level.NewGame();
        game().level.UpdateAreasInLevel();
        ASSERT_TRUE(game().InitWorldGrid());
        MakeLane(AREA_ROAD, 0, 1, 1.0f, 3.0f, 4);
    }

    // Replaces the lane with a fresh one, which drops its objects, piranha and timers, so a loop
    // can call this for each case. Speed is fixed at 100 to the right for direction 1 and to the
    // left for direction 0. A maxObjects of 0 keeps ordinary traffic out, which the piranha tests
    // use.
    void MakeLane(int type, int areaIndex, int direction, float minInterval, float maxInterval, int maxObjects) {
        area.areaType = type;
        area.areaIndex = areaIndex;
        SpawnIntervals intervals;
        intervals.minSpawnInterval = minInterval;
        intervals.maxSpawnInterval = maxInterval;
        track = ObjectTrack();
        track.Init(0, &area, 1, direction, 100.0f, maxObjects, intervals);
    }

    // Declared before track and so destroyed after it, because the lane keeps a pointer to its
    // area.
    Area area;
    ObjectTrack track;
};

TEST_F(LaneTest, TheFirstSpawnWaitsForBothTheMinimumAndTheAttemptInterval) {
    // The maximum of 0.6 s is long past when the first attempt comes, so the spawn is certain and
    // no draw has to be scripted.
    MakeLane(AREA_ROAD, 0, 1, 0.5f, 0.6f, 4);
    for (int tick = 1; tick <= 8; ++tick) {
        track.Update(0.25f, true);
        EXPECT_TRUE(track.objects.empty()) << "tick " << tick << ": the attempt timer is not past 2.0 yet";
    }
    // The ninth tick brings the clock to 2.25 s, the first value above 2.0; eight ticks make
    // exactly 2.0, which is not enough.
    track.Update(0.25f, true);
    ASSERT_EQ(track.objects.size(), 1u);
    // The attempt was due at 2.0 s, a quarter of a second ago: both clocks
    // keep that part of the step.
    EXPECT_FLOAT_EQ(track.intervals.spawnTimer, 0.25f);
    EXPECT_FLOAT_EQ(track.intervals.attemptTimer, 0.25f);
    const TrackObject& car = *track.objects.front();
    EXPECT_EQ(car.state, OS_MOVING);
    EXPECT_FLOAT_EQ(car.x, -100.0f + 25.0f) << "one full width outside the left edge, then moved in the same tick";
    EXPECT_FLOAT_EQ(car.y, 112.0f);
}

TEST_F(LaneTest, TheChanceRisesLinearlyBetweenTheIntervals) {
    struct Case {
        int draw;
        bool spawns;
    };
    // Midway between 2 and 4 seconds: p = 50, so r % 101 from 0 to 49 spawns.
    const Case cases[] = {{0, true}, {49, true}, {50, false}, {100, false}, {150, true}, {151, false}};
    // The draw is taken modulo 101: 150 gives 49 and spawns, 151 gives 50 and does not. The two
    // zeros after it are for the factory and stay unused when the chance fails.
    for (const Case& c : cases) {
        MakeLane(AREA_ROAD, 0, 1, 2.0f, 4.0f, 4);
        track.intervals.spawnTimer = 3.0f;
        track.intervals.attemptTimer = 2.5f;
        Randomizer::Instance().ReplayForTests({c.draw, 0, 0});
        track.Spawn(0.0f);
        EXPECT_EQ(track.objects.size(), c.spawns ? 1u : 0u) << "r = " << c.draw;
        // The clock was 0.5 s overdue, but a step of no time leaves nothing to carry over, so it
        // restarts at exactly 0.
        EXPECT_EQ(track.intervals.attemptTimer, 0.0f) << "every attempt restarts the attempt clock";
    }
}

TEST_F(LaneTest, EqualIntervalsSpawnAtTheFirstAttemptWithoutAChanceDraw) {
    // With both limits at 2.0 the span is 0 and the linear formula would divide by it, so this
    // case has to bypass the chance.
    MakeLane(AREA_ROAD, 0, 1, 2.0f, 2.0f, 4);
    track.intervals.spawnTimer = 2.01f;
    track.intervals.attemptTimer = 2.01f;
    // Only the factory draws: no truck (empty tables), then kind 1.
    Randomizer::Instance().ReplayForTests({0, 1});
    track.Spawn(0.0f);
    ASSERT_EQ(track.objects.size(), 1u);
    EXPECT_EQ(track.objects.front()->kind, TK_RAGTOP_CLOSED);
    // Both scripted draws are gone and the right kind came out, which shows that no chance draw
    // was taken ahead of the factory's.
    EXPECT_EQ(Randomizer::Instance().PendingReplays(), 0u);
}

TEST_F(LaneTest, AChanceFarPastAHairlineSpanIsACertaintyNotAnOverflow) {
    // Long past the maximum the formula's percentage exceeds every integer.
    MakeLane(AREA_ROAD, 0, 1, 1.0f, 1.000001f, 4);
    track.intervals.spawnTimer = 500.0f;
    track.intervals.attemptTimer = 2.01f;
    // About 499 s over a span of a millionth of a second is some 5e10 per cent, beyond a 32-bit
    // int. 100 is the highest remainder modulo 101, so only a chance above 100 lets it through.
    Randomizer::Instance().ReplayForTests({100, 0, 1});
    track.Spawn(0.0f);
    EXPECT_EQ(track.objects.size(), 1u);
}

TEST_F(LaneTest, ANewObjectWaitsUntilTheNewestIsWhollyOnScreen) {
    // The car reaches 50 to each side of x and both its edges must lie strictly inside 0 to 800:
    // at 50 the left edge is on 0, at 750 the right edge is on 800, and both make the next object
    // wait.
    for (auto [x, spawns] : {std::pair{50.0f, false}, {51.0f, true}, {749.0f, true}, {750.0f, false}}) {
        MakeLane(AREA_ROAD, 0, 1, 1.0f, 1.0f, 4);
        Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), x);
        track.intervals.spawnTimer = 100.0f;
        track.intervals.attemptTimer = 100.0f;
        // Equal intervals need no chance draw, so both numbers go to the factory.
        Randomizer::Instance().ReplayForTests({0, 2});
        track.Spawn(0.0f);
        EXPECT_EQ(track.objects.size(), spawns ? 2u : 1u) << "newest at " << x;
        EXPECT_EQ(track.intervals.attemptTimer, spawns ? 0.0f : 100.0f) << "the timers keep counting while it waits";
    }
}

TEST_F(LaneTest, ObjectsLeaveBeyondOneWidthOutsideTheWorldOnePerTick) {
    TrackObject* first = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 900.0f);
    Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 950.0f);
    (void)first;
    // A step of 0 moves nothing and brings no spawn, which leaves the removal rule alone to act.
    // At 900 the car is no longer below 800 + 100.
    track.Update(0.0f, true);
    ASSERT_EQ(track.objects.size(), 1u) << "only the oldest leaves in a tick";
    EXPECT_FLOAT_EQ(track.objects.front()->x, 950.0f);
    track.Update(0.0f, true);
    EXPECT_TRUE(track.objects.empty());

    Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 899.4f);
    Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), -100.0f);
    track.Update(0.0f, true);
    EXPECT_EQ(track.objects.size(), 2u) << "899 < 800 + 100 stays; -100 is not below -100";
    // The front car is the one from 899.4; moved to the other side, it tests the left limit.
    track.objects.front()->SetX(-100.6f);
    track.Update(0.0f, true);
    EXPECT_EQ(track.objects.size(), 1u) << "rounded -101 < -100 leaves";
}

TEST_F(LaneTest, PiranhasStartBeyondTheExitEdgeOnlyInRiverAreasFromIndexFour) {
    struct Case {
        int type;
        int areaIndex;
        int direction;
        bool created;
        float x;
        float speed;
    };
    // The start lies 200 beyond the edge the traffic runs towards: 800 + 200 = 1000 for direction
    // 1, and -200 for direction 0.
    const Case cases[] = {
        {AREA_RIVER, 4, 1, true, 1000.0f, -50.0f}, {AREA_RIVER, 6, 0, true, -200.0f, 50.0f},
        {AREA_RIVER, 3, 1, false, 0.0f, 0.0f},     {AREA_ROAD, 5, 1, false, 0.0f, 0.0f},
        {AREA_ROAD_UNDERGROUND, 5, 1, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        MakeLane(c.type, c.areaIndex, c.direction, 1.0f, 2.0f, 0);
        track.intervals.attemptTimer = 2.5f;
        // A piranha roll takes two draws.
        Randomizer::Instance().ReplayForTests({0, 4});
        track.Spawn(0.02f);
        ASSERT_EQ(track.piranha != nullptr, c.created) << "type " << c.type << " area " << c.areaIndex;
        // Clears draws left over when no roll was made, so they cannot reach later code.
        Randomizer::Instance().ReplayForTests({});
        if (!c.created) continue;
        EXPECT_FLOAT_EQ(track.piranha->x, c.x);
        EXPECT_FLOAT_EQ(track.piranha->y, 112.0f);
        EXPECT_EQ(track.piranha->width, 32);
        EXPECT_FLOAT_EQ(track.piranhaSpeed, c.speed) << "against the traffic";
        EXPECT_FLOAT_EQ(track.intervals.attemptTimer, 2.52f) << "the piranha roll resets no timer";
    }
    // In a step of 1/50 s the chance is the setting's 5 per mill: a draw of
    // 0.00497 hits, one of 0.00513 does not, and a step of no time never does.
    for (auto [high, step, hits] : {std::tuple{163, 0.02f, true}, {168, 0.02f, false}, {0, 0.0f, false}}) {
        MakeLane(AREA_RIVER, 4, 1, 1.0f, 2.0f, 0);
        track.intervals.attemptTimer = 2.5f;
        // The first draw carries the upper part of the number: 163 / 32768 = 0.00497 and 168 /
        // 32768 = 0.00513, on either side of 0.005.
        Randomizer::Instance().ReplayForTests({high, 0});
        track.Spawn(step);
        EXPECT_EQ(track.piranha != nullptr, hits) << high << " " << step;
        Randomizer::Instance().ReplayForTests({});
    }
}

// While a lane may have a piranha, one comes after the same time on average
// at any step length (rolled once per step, the chance would bring them 2.9
// times as often at 144 Hz).
TEST_F(LaneTest, APiranhaComesAfterTheSameWaitAtAnyRate) {
    for (double rate : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        const float dt = static_cast<float>(1.0 / rate);
        const int trials = 4000;
        double waited = 0.0;
        for (int trial = 0; trial < trials; ++trial) {
            MakeLane(AREA_RIVER, 4, 1, 1.0f, 2.0f, 0);
            track.intervals.attemptTimer = 2.5f;
            int steps = 0;
            // The cap ends the loop if no piranha ever comes; the mean would then be far off and
            // the test fails instead of hanging.
            while (!track.piranha && steps < 100000) {
                track.Spawn(dt);
                ++steps;
            }
            waited += steps * static_cast<double>(dt);
        }
        // 5 per mill per 1/50 s: 0.02 / 0.005 = 4 s on average (3.99 s when
        // the steps are short); 4000 waits put the mean within 1.6 % (1 sigma).
        EXPECT_NEAR(waited / trials, 4.0, 0.2) << rate << " Hz";
    }
}

// Spawn attempts come every attemptInterval seconds, not every first step
// after it: a lane whose every attempt fails makes 500 in 1000.5 s whatever
// the step (attempts that start afresh at the step came 2.02 s apart at 50 Hz).
TEST_F(LaneTest, SpawnAttemptsKeepTheirBeatAtAnyRate) {
    for (double rate : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        // The tiny minimum is passed within the first step at each rate. Even after 1000.5 s the
        // chance is only about 0.1 %, less than one whole per cent, so no attempt spawns.
        MakeLane(AREA_ROAD, 0, 1, 0.001f, 1.0e6f, 4);  // p stays 0 for days
        // Attempts fall due at 2, 4, up to 1000 s; the extra half second keeps rounding in the
        // summed steps from losing the last one.
        const int steps = static_cast<int>(1000.5 * rate);
        int attempts = 0;
        for (int i = 0; i < steps; ++i) {
            const float before = track.intervals.attemptTimer;
            track.Spawn(static_cast<float>(1.0 / rate));
            // Only an attempt sets the clock back, so a drop in its value counts one.
            if (track.intervals.attemptTimer < before) ++attempts;
        }
        EXPECT_EQ(attempts, 500) << rate << " Hz";
        EXPECT_TRUE(track.objects.empty());
    }
}

TEST_F(LaneTest, APiranhaIsNotCountedAgainstTheObjectLimit) {
    MakeLane(AREA_RIVER, 4, 1, 1.0f, 1.0f, 1);
    track.intervals.attemptTimer = 2.5f;
    track.intervals.spawnTimer = 2.5f;
    // Piranha roll (two draws), then the river factory (bottom lane: no box
    // roll) r1, r2.
    Randomizer::Instance().ReplayForTests({0, 0, 0, 99});
    // The lane allows one object, yet this single call creates both the piranha and the trunk.
    track.Spawn(0.02f);
    EXPECT_NE(track.piranha, nullptr);
    ASSERT_EQ(track.objects.size(), 1u);
    EXPECT_EQ(track.objects.front()->kind, TK_TRUNK);
    EXPECT_EQ(track.GetObjectAt(1000, 112), nullptr) << "the piranha is never returned";
}

TEST_F(LaneTest, APiranhaStrikesOnlyAnIdleFrogOnItsRow) {
    struct Case {
        int frogState;
        float frogY;
        bool strikes;
    };
    // The lane runs along y 112, so 187 is the row above it in the grid's numbering.
    const Case cases[] = {{FS_IDLE, 112.0f, true},
                          {FS_MOVE_UP, 112.0f, false},
                          {FS_CATCH_INSECT, 112.0f, false},
                          {FS_IDLE, 187.0f, false}};
    for (const Case& c : cases) {
        MakeLane(AREA_RIVER, 4, 1, 100.0f, 200.0f, 0);
        track.piranha = std::make_unique<Piranha>();
        track.piranha->Attach(&track);
        // 0.1 s at -50 takes it from 405 to 400, exactly the frog's x, before the strike is
        // decided.
        track.piranha->SetX(405.0f);
        PutFrog(400.0f, c.frogY);
        frog().state = c.frogState;
        // Only moves the objects and does not remove any, so the piranha can still be inspected
        // after its leap to 6400; the Update below then deletes it.
        track.UpdateObjects(0.1f, true);
        EXPECT_FLOAT_EQ(track.piranha->x, 400.0f + (c.strikes ? 6000.0f : 0.0f))
            << "moved by dt x -50 first, then 0.1 s of the strike's 60000 units a second";
        EXPECT_EQ(track.piranha->state, c.strikes ? OS_PIRANHA_STRIKE : OS_MOVING);
        EXPECT_EQ(frog().commandQueue.size(), c.strikes ? 1u : 0u);
        if (c.strikes) {
            EXPECT_EQ(frog().commandQueue.front(), FS_KILL_PIRANHA);
        }
        track.Update(0.0f, true);
        EXPECT_EQ(track.piranha == nullptr, c.strikes) << "after its leap it is out of the band and deleted";
    }
}

TEST_F(LaneTest, WhileTheFrogDiesItsLaneStandsStillButStillDraws) {
    // Both cars share this sprite, so its draw count covers the two lanes together.
    worldtest::SpritePair car = worldtest::AddSprite("SMALL_CAR_DRIVE", 0.0f);
    Area other;
    other.areaType = AREA_ROAD;
    ObjectTrack upper;
    upper.Init(1, &other, 2, 1, 100.0f, 0, SpawnIntervals{});
    MakeLane(AREA_ROAD, 0, 1, 100.0f, 200.0f, 0);
    TrackObject* frozen = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 300.0f);
    TrackObject* running = Place(upper, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 300.0f);
    // The frog is on row 1, the lane of track, while upper is on row 2. Only the frog's own lane
    // stops when the flag is false.
    PutFrog(500.0f, 112.0f);
    frog().state = FS_KNOCKED_OVER;
    track.Update(0.5f, false);
    upper.Update(0.5f, false);
    EXPECT_FLOAT_EQ(frozen->x, 300.0f);
    EXPECT_FLOAT_EQ(running->x, 350.0f);
    EXPECT_EQ(car.plain->draws, 2) << "both are drawn";
    EXPECT_FLOAT_EQ(frozen->stateTime, 0.5f) << "animations run on";
    track.Update(0.5f, true);
    EXPECT_FLOAT_EQ(frozen->x, 350.0f);
}

TEST_F(LaneTest, SpeedFactorsCompound) {
    MakeLane(AREA_ROAD, 0, 0, 2.25f, 4.5f, 4);
    // Two factors of 1.5 make 2.25: speed goes from -100 to -225 and the intervals are divided by
    // it, 2.25 to 1 and 4.5 to 2, so the distance between spawns stays the same.
    track.ScaleSpeed(1.5f);
    track.ScaleSpeed(1.5f);
    EXPECT_FLOAT_EQ(track.speed, -225.0f);
    EXPECT_FLOAT_EQ(track.intervals.minSpawnInterval, 1.0f);
    EXPECT_FLOAT_EQ(track.intervals.maxSpawnInterval, 2.0f);
    EXPECT_FLOAT_EQ(track.piranhaSpeed, 50.0f) << "not scaled";
}

TEST_F(LaneTest, LookAheadQueriesShiftThePointBackAlongTheTraffic) {
    Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 400.0f);  // covers 350 .. 450
    // Speed 100 for 0.5 s is a shift of 50. Asking about the point 50 further back is the same as
    // moving the car ahead, and the car's edges count as hits.
    EXPECT_EQ(track.GetObjectAfter(330, 112, 0.5f), nullptr) << "330 - 50 = 280";
    EXPECT_NE(track.GetObjectAfter(500, 112, 0.5f), nullptr) << "500 - 50 = 450";
    EXPECT_EQ(track.GetObjectAfter(501, 112, 0.5f), nullptr);
    EXPECT_NE(track.GetObjectAfter(451, 112, 0.005f), nullptr) << "450.5 truncates to 450";
    EXPECT_EQ(track.GetObjectAt(400, 138), nullptr) << "height 50: 2 x 26 > 50";
    EXPECT_NE(track.GetObjectAt(400, 137), nullptr);
}

TEST_F(LaneTest, DestroyingALaneLeavesTheFrogWithoutRideOrDanglingTarget) {
    TrackObject* car = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 400.0f);
    // The frog now holds two pointers to the car, ride and landingTarget, and both must be cleared
    // when the car is destroyed.
    frog().AttachTo(car);
    frog().landingTarget = car;
    frog().landingTargetSet = true;
    EXPECT_TRUE(car->frogOn);
    EXPECT_EQ(BlockInfo::Instance().objects.size(), 1u);
    // Assigning an empty lane destroys the old lane's objects, which also takes the car out of
    // BlockInfo.
    track = ObjectTrack();
    EXPECT_EQ(frog().ride, nullptr);
    EXPECT_EQ(frog().landingTarget, nullptr);
    EXPECT_TRUE(frog().HasLandingTarget()) << "still counts as set until the next planned jump";
    EXPECT_TRUE(BlockInfo::Instance().objects.empty());
}

TEST_F(LaneTest, AnUnknownAreaTypeCreatesNothingAndSaysSo) {
    // 7 matches no area type. The timers are past due and the intervals equal, so the attempt does
    // reach the factory.
    MakeLane(7, 0, 1, 1.0f, 1.0f, 4);
    track.intervals.spawnTimer = 5.0f;
    track.intervals.attemptTimer = 5.0f;
    env.ClearLog();
    track.Spawn(0.0f);
    EXPECT_TRUE(track.objects.empty());
    EXPECT_EQ(env.Log(), "Invalid area type specified for trackobject creation.\n");
}

TEST_F(LaneTest, MovingALaneKeepsItsObjectsPointingAtIt) {
    TrackObject* car = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 400.0f);
    // Each object points back to its lane and reads its speed through it, so the move has to
    // redirect that pointer to the new lane.
    ObjectTrack moved(std::move(track));
    EXPECT_EQ(car->track, &moved);
    EXPECT_FLOAT_EQ(car->GetTrackSpeed(), 100.0f);
}

class AreaLayoutTest : public worldtest::WorldTest {};

TEST_F(AreaLayoutTest, AreasLayTheirLanesOnTheGridAndReadTheirSettings) {
    Configure(kLaneConfig);
    BuildLevel();
    ASSERT_EQ(game().areas.size(), 3u);
    const Area& river = game().areas[1];
    EXPECT_EQ(river.areaType, AREA_RIVER);
    // Row 0 is the start strip and each area takes three rows, two lanes and then grass: the first
    // covers 1 to 3, so the river's lanes are on 4 and 5.
    EXPECT_EQ(river.longStart, 4);
    EXPECT_EQ(river.longEnd, 5);
    ASSERT_EQ(river.tracks.size(), 2u);
    const ObjectTrack& lane = river.tracks[0];
    EXPECT_EQ(lane.area, &river);
    EXPECT_EQ(lane.row, 4);
    // 4 * 75 + 37 = 337, the centre of row 4.
    EXPECT_EQ(lane.rowY, 337);
    EXPECT_EQ(lane.direction, 0) << "direction flag 1";
    EXPECT_FLOAT_EQ(lane.speed, -60.0f);
    // Positive because the traffic here runs left and the piranha swims against it.
    EXPECT_FLOAT_EQ(lane.piranhaSpeed, 50.0f);
    EXPECT_EQ(lane.maxObjects, 4);
    // 2 * 0.85 = 1.7 and 4 * 0.85 = 3.4.
    EXPECT_FLOAT_EQ(lane.intervals.minSpawnInterval, 1.7f) << "river intervals x 0.85";
    EXPECT_FLOAT_EQ(lane.intervals.maxSpawnInterval, 3.4f);
    EXPECT_FLOAT_EQ(game().areas[0].tracks[0].speed, 100.0f);

    Grid2D<int, WorldCell>& grid = game().worldGrid;
    for (int lat = 0; lat < 20; ++lat) {
        EXPECT_EQ(grid.CellAt(lat * 40, 4 * 75), CELL_WATER);
        EXPECT_EQ(grid.CellAt(lat * 40, 5 * 75), CELL_WATER);
        EXPECT_EQ(grid.CellAt(lat * 40, 3 * 75), 0) << "grass between areas";
        EXPECT_EQ(grid.CellAt(lat * 40, 1 * 75), 0) << "road";
    }
    EXPECT_EQ(game().GetAreaAt(100, 5 * 75), &game().areas[1]);
    EXPECT_EQ(game().GetAreaAt(100, 3 * 75), nullptr);
    // Counts rows to the nearest lane of the area: 4 - 1 = 3 from below, 9 - 5 = 4 from above, 0
    // inside.
    EXPECT_EQ(game().areas[1].RowDistance(1), 3);
    EXPECT_EQ(game().areas[1].RowDistance(9), 4);
    EXPECT_EQ(game().areas[1].RowDistance(5), 0);

    // tracks[1] is row 5, so the same x one row lower finds nothing.
    TrackObject* trunk = Place(game().areas[1].tracks[1], TrackObjectFactory::MakeRiverObject(TK_TRUNK), 400.0f);
    EXPECT_EQ(game().GetTrackObjectAt(400, 5 * 75 + 37), trunk);
    EXPECT_EQ(game().GetTrackObjectAt(400, 4 * 75 + 37), nullptr);
    EXPECT_EQ(game().GetTrackObjectAfter(400 - 30, 5 * 75 + 37, 0.5f), trunk);
}

}  // namespace
