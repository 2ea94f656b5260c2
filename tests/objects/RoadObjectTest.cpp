/*
 * Checks how cars and trucks behave on a road lane: what they block, where the frog rides, how
 * stars and kill timers work, and what gets drawn. The fixture loads a small config, starts a
 * level and builds one lane. A test then places vehicles on it, lands the frog with AttachTo or
 * steps time with Update, and reads back the vehicle's fields, the shared GameScore, the frog's
 * command queue or the draw records of test sprites. The config must be in place before a vehicle
 * is, because sizes and offsets come from it.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frog/Frog.h"
#include "game/GameScore.h"
#include "objects/Car.h"
#include "objects/TrackObjectFactory.h"
#include "objects/Truck.h"
#include "support/SoundProbe.h"
#include "world/WorldFixture.h"

namespace {

// The garbage truck's frog offset is 50 where the other kinds have 40, and its drawing offsets
// differ from the cement mixer's by a pixel or two. A truck that read another kind's key would
// therefore miss the expected number.
constexpr const char* kRoadConfig =
    "smallCarObjectWidth 100\n"
    "smallCarObjectHeight 50\n"
    "smallCarShadowOffsetX -45\n"
    "smallCarShadowOffsetY 20\n"
    "truckObjectWidth 220\n"
    "truckObjectHeight 60\n"
    "truckShadowOffsetX -100\n"
    "truckShadowOffsetY 25\n"
    "truckGarbageOffsetX -110\n"
    "truckGarbageOffsetY 30\n"
    "truckCementMixerOffsetX -112\n"
    "truckCementMixerOffsetY 31\n"
    "truckGarbageFrogOffsetX 50\n"
    "truckChezFredFrogOffsetX 40\n"
    "truckElectricFrogOffsetX 40\n"
    "truckAquariumFrogOffsetX 40\n"
    "truckCementMixerFrogOffsetX 40\n"
    "truckKillTimerInterval 3\n"
    "truckVerticalOffsetStar 30.7\n"
    "truckFrontEndNonBlockAreaWidth 40\n"
    "starScore 25\n"
    "numStarsForBonusLife 5\n";

class RoadTest : public worldtest::WorldTest {
protected:
    // The area gets its type before MakeLane hands its address to the track. GameScore is a shared
    // instance, so Init here keeps the points and stars of one test out of the next.
    void SetUp() override {
        WorldTest::SetUp();
        Configure(kRoadConfig);
        game().level.NewGame();
        game().level.UpdateAreasInLevel();
        ASSERT_TRUE(game().InitWorldGrid());
        GameScore::Instance().Init();
        area.areaType = AREA_ROAD;
        MakeLane(1);
    }

    // Starts from a fresh ObjectTrack, so vehicles of the previous lane are no longer found on it;
    // don't use their pointers after this call. Direction 1 drives right and 0 drives left.
    void MakeLane(int direction) {
        track = ObjectTrack();
        track.Init(0, &area, 1, direction, 100.0f, 0, SpawnIntervals{});
    }

    // The cast is unchecked: kind must be one of the truck kinds, because MakeRoadObject makes
    // cars as well and a car must not be used through a Truck pointer.
    Truck* PlaceTruck(int kind, float x) {
        return static_cast<Truck*>(Place(track, TrackObjectFactory::MakeRoadObject(kind), x));
    }

    // Declared before the track, which keeps a pointer to it. Members are destroyed in reverse
    // order, so the area outlives the track.
    Area area;
    ObjectTrack track;
};

// The box is lopsided: the rear keeps its full half width, so driving right it spans 400 - 110 =
// 290 to 490, and driving left 310 to 510. Both ends count as inside, and the centre column 400
// blocks in either direction.
TEST_F(RoadTest, OnlyTheFrontHalfOfATruckBlocksAndItsFrontEndIsShortened) {
    struct Case {
        int direction;
        int px;
        bool blocks;
        bool contains;
    };
    // Truck at x 400, 220 wide, front end shortened by 40: the front reaches 90 from the centre.
    const Case cases[] = {
        {1, 400, true, true},   {1, 401, true, true},   {1, 490, true, true},   {1, 491, false, false},
        {1, 399, false, true},  {1, 290, false, true},  {1, 289, false, false}, {0, 400, true, true},
        {0, 399, true, true},   {0, 310, true, true},   {0, 309, false, false}, {0, 401, false, true},
        {0, 510, false, true},  {0, 511, false, false},
    };
    // A new lane for each case leaves one truck at 400, so GetObjectAt cannot answer with the
    // truck of an earlier case.
    for (const Case& c : cases) {
        MakeLane(c.direction);
        Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
        EXPECT_EQ(truck->IsBlocking(c.px, 112), c.blocks) << "direction " << c.direction << " px " << c.px;
        EXPECT_EQ(truck->Contains(c.px, 112), c.contains) << "direction " << c.direction << " px " << c.px;
        EXPECT_EQ(track.GetObjectAt(c.px, 112) == truck, c.contains) << "the lane asks the truck's own box";
    }
}

// The lane moves at 100 per second, so 0.5 s shifts the point by 50. The car is 100 wide and
// reaches 450: 500 - 50 = 450 is still inside, while 501 - 50 = 451 is not.
TEST_F(RoadTest, LookAheadBlockingShiftsThePointBackByTheDistanceTravelled) {
    TrackObject* car = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 400.0f);
    auto* blocker = dynamic_cast<BlockingObject*>(car);
    ASSERT_NE(blocker, nullptr);
    EXPECT_TRUE(blocker->IsBlockingAfter(500, 112, 0.5f));
    EXPECT_FALSE(blocker->IsBlockingAfter(501, 112, 0.5f));
    EXPECT_FALSE(blocker->IsBlocking(500, 112));
    EXPECT_TRUE(BlockInfo::Instance().IsBlockedAfter(500, 112, 0.5f)) << "registered when attached";
}

// The config's frog offset is a positive distance: a right-moving truck negates it (50 becomes
// -50) and a left-moving one uses it as it is. The drawing offsets keep their sign in both
// directions, and the star offset 30.7 is cut to 30.
TEST_F(RoadTest, TrucksReadTheirAnchorSizeAndOffsetsByDirection) {
    Truck* right = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    EXPECT_TRUE(right->hasAnchor);
    EXPECT_FLOAT_EQ(right->anchorOffsetX, -50.0f) << "the frog rides behind the centre";
    EXPECT_EQ(right->width, 220);
    EXPECT_EQ(right->offsetX, -110);
    EXPECT_EQ(right->shadowOffsetX, -100);
    EXPECT_EQ(right->starVerticalOffset, 30);
    EXPECT_EQ(right->state, OS_MOVING);
    MakeLane(0);
    Truck* left = PlaceTruck(TK_TRUCK_CEMENT_MIXER, 400.0f);
    EXPECT_FLOAT_EQ(left->anchorOffsetX, 40.0f);
    EXPECT_EQ(left->offsetX, -112);
}

TEST_F(RoadTest, ATrucksStarIsCollectedOnTheFirstLandingOnly) {
    Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    frog().AttachTo(truck);
    EXPECT_EQ(GameScore::Instance().score, 25);
    EXPECT_EQ(GameScore::Instance().starsCollected, 1);
    EXPECT_FALSE(truck->hasStar);
    frog().AttachTo(nullptr);
    EXPECT_FALSE(truck->frogOn);
    frog().AttachTo(truck);
    EXPECT_EQ(GameScore::Instance().score, 25) << "a second landing adds nothing";
    EXPECT_EQ(GameScore::Instance().starsCollected, 1);
}

// The last expectation needs Started() to leave out what an earlier call has already reported;
// otherwise the first landing's sound would show up again.
TEST_F(RoadTest, PickingUpTheStarIsHeardOnceAndOnlyAsTheStarGoes) {
    testsupport::SoundProbe probe(env.machine, env.dataDir, {"SOUND_FROG_PICK_STAR"});
    Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    const std::set<std::string> star = {"SOUND_FROG_PICK_STAR"};
    EXPECT_EQ(probe.Started(), std::set<std::string>{}) << "a truck with its star is silent";
    frog().AttachTo(truck);
    EXPECT_EQ(probe.Started(), star) << "the landing takes the star";
    frog().AttachTo(nullptr);
    frog().AttachTo(truck);
    EXPECT_EQ(probe.Started(), std::set<std::string>{}) << "the star is gone";
}

// With an interval of 3, the 2.9 step must not fire. Adding 0.1 rounds to exactly 3.0 in float, so
// reaching the interval is enough, and firing sets the timer back to 0.
TEST_F(RoadTest, TheKillTimerRunsOnlyUnderTheFrogAndRestartsOnLanding) {
    Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    frog().AttachTo(truck);
    truck->Update(2.0f);
    frog().AttachTo(nullptr);
    truck->Update(5.0f);
    EXPECT_FLOAT_EQ(truck->killTimer, 2.0f) << "leaving stops the timer without resetting it";
    EXPECT_TRUE(frog().commandQueue.empty());
    frog().AttachTo(truck);
    EXPECT_FLOAT_EQ(truck->killTimer, 0.0f) << "landing restarts it";
    truck->Update(2.9f);
    EXPECT_TRUE(frog().commandQueue.empty());
    truck->Update(0.1f);
    ASSERT_EQ(frog().commandQueue.size(), 1u);
    EXPECT_EQ(frog().commandQueue.front(), FS_KILL_TRUCK_GARBAGE);
    EXPECT_FLOAT_EQ(truck->killTimer, 0.0f);
}

TEST_F(RoadTest, EachTruckKindKillsItsOwnWay) {
    const std::pair<int, int> cases[] = {{TK_TRUCK_GARBAGE, FS_KILL_TRUCK_GARBAGE},
                                         {TK_TRUCK_CHEZ_FRED, FS_KILL_TRUCK_CHEZ_FRED},
                                         {TK_TRUCK_ELECTRIC, FS_KILL_TRUCK_ELECTRIC},
                                         {TK_TRUCK_AQUARIUM, FS_KILL_TRUCK_AQUARIUM},
                                         {TK_TRUCK_CEMENT_MIXER, FS_KILL_TRUCK_CEMENT_MIXER}};
    for (auto [kind, command] : cases) {
        Truck* truck = PlaceTruck(kind, 400.0f);
        frog().AttachTo(truck);
        truck->Update(3.0f);
        ASSERT_EQ(frog().commandQueue.size(), 1u);
        EXPECT_EQ(frog().commandQueue.front(), command) << "kind " << kind;
        // Without detaching and emptying the queue, the next kind would find the old command still
        // there and fail the size check.
        frog().AttachTo(nullptr);
        frog().commandQueue.clear();
    }
}

// The end of the animation is noticed at the start of an update, before the new time is added.
// After 0.6 + 0.6 = 1.2 of a 1.0 long animation the truck is still in its kill state, and even a
// zero step then moves it on.
TEST_F(RoadTest, AKillAnimationRunsOnceAndTheTruckDrivesOn) {
    worldtest::AddSprite("TRUCK_GARBAGE_KILL", 1.0f);
    Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    truck->SetState(OS_TRUCK_KILL);
    truck->Update(0.6f);
    truck->Update(0.6f);
    EXPECT_EQ(truck->state, OS_TRUCK_KILL);
    truck->Update(0.0f);
    EXPECT_EQ(truck->state, OS_MOVING);
}

// World y grows upwards and screen y downwards on a 600 high picture, hence 600 - 112 - offset.
// Body and star share y 458, but the star sits at the anchor, x 350, and the body starts at 290.
TEST_F(RoadTest, ShadowsAreDrawnOnlyWhenSwitchedOnAndTheStarFloatsOverTheAnchor) {
    worldtest::SpritePair shadow = worldtest::AddSprite("SHADOW_TRUCK", 0.0f);
    worldtest::SpritePair body = worldtest::AddSprite("TRUCK_GARBAGE_DRIVE", 1.0f);
    worldtest::SpritePair star = worldtest::AddSprite("STAR_TRUCK", 1.0f);
    Truck* truck = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    game().shadowsOn = false;
    truck->Update(0.25f);
    EXPECT_EQ(shadow.plain->draws + shadow.mirrored->draws, 0);
    EXPECT_EQ(body.plain->draws, 1);
    EXPECT_EQ(body.plain->last.dstX, 400 - 110);
    EXPECT_EQ(body.plain->last.dstY, 600 - 30 - 112);
    EXPECT_FLOAT_EQ(body.plain->lastAnimTime, 0.25f);
    ASSERT_EQ(star.plain->draws, 1);
    EXPECT_TRUE(star.plain->last.flags & RF_CENTERED);
    EXPECT_EQ(star.plain->last.dstX, 400 - 50);
    EXPECT_EQ(star.plain->last.dstY, 600 - 112 - 30);
    game().shadowsOn = true;
    truck->Update(0.25f);
    ASSERT_EQ(shadow.plain->draws, 1);
    EXPECT_EQ(shadow.plain->last.dstX, 400 - 100);
    EXPECT_EQ(shadow.plain->last.dstY, 600 - 25 - 112);
}

TEST_F(RoadTest, OnlyACementMixerShowsTheFrogsLegAndOnlyDuringItsKill) {
    worldtest::SpritePair leg = worldtest::AddSprite("FROG_LEG", 1.0f);
    // The kill animations last 5.0, so the 0.1 steps below cannot end them and turn a truck back
    // to driving before the leg is checked.
    worldtest::AddSprite("TRUCK_CEMENT_MIXER_KILL", 5.0f);
    worldtest::AddSprite("TRUCK_GARBAGE_KILL", 5.0f);
    Truck* mixer = PlaceTruck(TK_TRUCK_CEMENT_MIXER, 400.0f);
    Truck* garbage = PlaceTruck(TK_TRUCK_GARBAGE, 400.0f);
    mixer->Update(0.1f);
    EXPECT_EQ(leg.plain->draws, 0);
    mixer->SetState(OS_TRUCK_KILL);
    garbage->SetState(OS_TRUCK_KILL);
    garbage->Update(0.1f);
    EXPECT_EQ(leg.plain->draws, 0);
    mixer->Update(0.1f);
    ASSERT_EQ(leg.plain->draws, 1);
    EXPECT_EQ(leg.plain->last.dstX, 400 - 112);
    EXPECT_EQ(leg.plain->last.dstY, 600 - 31 - 112);
}

// Shadows are not switched on here, so the test relies on them being on after the fixture's setup.
// The x offset is not mirrored for a left-moving car: 400 - 45 = 355.
TEST_F(RoadTest, ACarsShadowFollowsItsKind) {
    worldtest::SpritePair small = worldtest::AddSprite("SHADOW_SMALL_CAR", 0.0f);
    worldtest::SpritePair ragtop = worldtest::AddSprite("SHADOW_RAGTOP", 0.0f);
    MakeLane(0);
    TrackObject* car = Place(track, TrackObjectFactory::MakeRoadObject(TK_SMALL_CAR), 400.0f);
    car->Update(0.0f);
    EXPECT_EQ(small.mirrored->draws, 1) << "left-moving vehicles use the mirrored variant";
    EXPECT_EQ(small.plain->draws + ragtop.plain->draws + ragtop.mirrored->draws, 0);
    EXPECT_EQ(small.mirrored->last.dstX, 400 - 45);
}

}  // namespace
