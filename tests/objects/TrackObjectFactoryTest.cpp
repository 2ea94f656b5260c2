/*
 * Pins down which kind of vehicle or river object TrackObjectFactory picks for a lane. The fixture
 * loads percentage tables from a config into the shared factory; RoadKind and RiverKind then
 * script the shared Randomizer's draws, ask the factory for one object and check that the draws
 * were used up. The kind follows from the area, the number of frogs home, the lane index for river
 * objects, and the draws, so a change in the number or order of draws breaks these tests.
 */
#include <gtest/gtest.h>

#include "objects/TrackObjectFactory.h"
#include "world/WorldFixture.h"

namespace {

// The number after A is the table row (world area) and the one after F the column (frogs home).
// Keys left out read as 0.
constexpr const char* kFactoryConfig =
    "relFrequTruckPerCent_A00_F00 30\n"
    "relFrequTruckPerCent_A00_F01 0\n"
    "relFrequTruckPerCent_A00_F02 100\n"
    "relFrequTruckPerCent_A01_F00 100\n"
    "relFrequTruckPerCent_A02_F00 100.9\n"
    "relFrequTruckPerCent_A06_F00 0\n"
    "relFrequTruckPerCent_A06_F02 55\n"
    "relFrequBoxPerCent_A01_F00 100\n"
    "relFrequBoxPerCent_A01_F02 40\n";

class FactoryTest : public worldtest::WorldTest {
protected:
    // The tables are filled from the config, so loading comes after Configure. Reloading before
    // each test also restores the shared factory after a test that has emptied a table.
    void SetUp() override {
        WorldTest::SetUp();
        Configure(kFactoryConfig);
        game().level.NewGame();
        TrackObjectFactory::Instance().LoadFrequencies();
    }

    // The kind the factory makes for a lane of world area `areaIndex` with these draws.
    int RoadKind(int areaIndex, std::vector<int> draws) {
        area.areaIndex = areaIndex;
        track.area = &area;
        Randomizer::Instance().ReplayForTests(draws);
        auto object = TrackObjectFactory::Instance().CreateRoadObject(&track);
        EXPECT_EQ(Randomizer::Instance().PendingReplays(), 0u) << "every draw used, no more";
        // A failed EXPECT does not stop the test, so leftover draws are dropped here before they
        // can steer the next call.
        Randomizer::Instance().ReplayForTests({});
        return object->kind;
    }

    // Track index 0 is the bottom lane, which skips the box roll and so needs one draw fewer than
    // a higher lane that gets no box. The name is stored when a pointer is given.
    int RiverKind(int areaIndex, int trackIndex, std::vector<int> draws, std::string* name = nullptr) {
        area.areaIndex = areaIndex;
        track.area = &area;
        track.trackIndex = trackIndex;
        Randomizer::Instance().ReplayForTests(draws);
        auto object = TrackObjectFactory::Instance().CreateRiverObject(&track);
        EXPECT_EQ(Randomizer::Instance().PendingReplays(), 0u) << "every draw used, no more";
        Randomizer::Instance().ReplayForTests({});
        if (name != nullptr) *name = object->name;
        return object->kind;
    }

    Area area;
    ObjectTrack track;
};

TEST_F(FactoryTest, TablesHaveOneRowPerWorldAreaAndOneColumnPerFrog) {
    const TrackObjectFactory& factory = TrackObjectFactory::Instance();
    ASSERT_EQ(factory.truckPercent.size(), 7u);
    ASSERT_EQ(factory.truckPercent[0].size(), 3u);
    EXPECT_EQ(factory.truckPercent[2][0], 100) << "truncated float";
    EXPECT_EQ(factory.boxPercent[1][2], 40);
    EXPECT_EQ(factory.truckPercent[3][1], 0) << "missing keys read as 0";
}

// The first draw modulo 100 is compared with the percentage. The second picks among the candidates
// by remainder: 5 % 3 = 2 is the small car, and 9 % 5 = 4 the cement mixer in area 2. A lane with
// one truck kind takes no second draw, hence the single value in area 0.
TEST_F(FactoryTest, RoadKindsFollowTheTruckPercentageAndTheAreasTruckKinds) {
    EXPECT_EQ(RoadKind(0, {29}), TK_TRUCK_GARBAGE) << "29 < 30; area 0 only has garbage trucks";
    EXPECT_EQ(RoadKind(0, {129}), TK_TRUCK_GARBAGE) << "129 % 100 = 29";
    EXPECT_EQ(RoadKind(0, {30, 0}), TK_RAGTOP_OPEN);
    EXPECT_EQ(RoadKind(0, {99, 4}), TK_RAGTOP_CLOSED);
    EXPECT_EQ(RoadKind(0, {30, 5}), TK_SMALL_CAR);
    EXPECT_EQ(RoadKind(1, {0, 2}), TK_TRUCK_ELECTRIC);
    EXPECT_EQ(RoadKind(1, {0, 3}), TK_TRUCK_GARBAGE) << "area 1: garbage, chez fred, electric only";
    EXPECT_EQ(RoadKind(2, {99, 3}), TK_TRUCK_AQUARIUM);
    EXPECT_EQ(RoadKind(2, {0, 4}), TK_TRUCK_CEMENT_MIXER);
    EXPECT_EQ(RoadKind(2, {0, 9}), TK_TRUCK_CEMENT_MIXER);
}

// The column is 3 minus frogsLeft. With no frogs left that gives 3, which is held at the last
// column, 2.
TEST_F(FactoryTest, FrogsHomeChooseTheColumnAndTheLastFrogUsesTheLastOne) {
    Level& level = game().level;
    level.frogsLeft = 2;  // one frog home: column 1 (0 per cent)
    EXPECT_EQ(RoadKind(0, {0, 2}), TK_SMALL_CAR);
    level.frogsLeft = 1;  // two home: column 2 (100 per cent)
    EXPECT_EQ(RoadKind(0, {99}), TK_TRUCK_GARBAGE);
    level.frogsLeft = 0;  // the last frog celebrates: one past the table, its last column applies
    EXPECT_EQ(RoadKind(0, {99}), TK_TRUCK_GARBAGE);
    EXPECT_EQ(TrackObjectFactory::Instance().TruckPercent(0, 3), 100);
}

// Area 9 is held at row 6, where column 2 has 55: a draw of 54 gives a truck and 55 a car.
TEST_F(FactoryTest, AnAreaPastTheTablesUsesTheirLastRow) {
    game().level.frogsLeft = 1;
    EXPECT_EQ(TrackObjectFactory::Instance().TruckPercent(9, 2), 55);
    EXPECT_EQ(RoadKind(9, {54, 0}), TK_TRUCK_GARBAGE);
    EXPECT_EQ(RoadKind(9, {55, 0}), TK_RAGTOP_OPEN);
    EXPECT_EQ(TrackObjectFactory::Instance().TruckPercent(-3, 0), 30) << "and below them the first";
}

// Above the bottom lane the first draw decides on a box and the next one modulo 3 picks its type,
// so 5 gives the bomb. Without a box two draws follow: r1 picks the kind and r2 can override it
// with a trunk.
TEST_F(FactoryTest, RiverKindsBoxesOnlyAboveTheBottomLane) {
    std::string name;
    EXPECT_EQ(RiverKind(1, 0, {0, 99}), TK_TRUNK) << "bottom lane: no box roll, r1 % 4 = 0";
    EXPECT_EQ(RiverKind(1, 0, {1, 99}), TK_BARREL);
    EXPECT_EQ(RiverKind(1, 0, {2, 5}), TK_HIPPO);
    EXPECT_EQ(RiverKind(1, 0, {3, 5}, &name), TK_WATER_LILY);
    EXPECT_EQ(name, "WaterLily");
    EXPECT_EQ(RiverKind(1, 0, {3, 4}), TK_TRUNK) << "r2 % 100 below 5 always gives a trunk";
    EXPECT_EQ(RiverKind(1, 1, {0, 0}, &name), TK_BOX_HAMMER);
    EXPECT_EQ(name, "BoxHammer");
    EXPECT_EQ(RiverKind(1, 1, {99, 1}, &name), TK_BOX_RED_BUTTON);
    EXPECT_EQ(name, "BoxRedButton");
    EXPECT_EQ(RiverKind(1, 1, {0, 5}, &name), TK_BOX_BOMB);
    EXPECT_EQ(name, "BoxBomb");
    EXPECT_EQ(RiverKind(0, 1, {0, 1, 99}), TK_BARREL) << "0 per cent boxes in area 0";
}

// A bad kind is logged and replaced by a plain small car or trunk, so the caller gets an object
// and not null.
TEST_F(FactoryTest, AnImpossibleKindQuitsButStillGivesTheLaneAnObject) {
    env.ClearLog();
    auto road = TrackObjectFactory::MakeRoadObject(12);
    EXPECT_EQ(road->name, "Maleformed");
    EXPECT_EQ(road->kind, TK_SMALL_CAR);
    auto river = TrackObjectFactory::MakeRiverObject(3);
    EXPECT_EQ(river->name, "Maleformed");
    EXPECT_EQ(river->kind, TK_TRUNK);
    EXPECT_EQ(env.Log(), "Invalid type specified for road object.\nInvalid type specified for river object.\n");
}

// An empty table counts as 0 per cent, but the truck roll is still drawn; the 1 then picks the
// closed ragtop.
TEST_F(FactoryTest, EmptyTablesGiveNoTrucks) {
    TrackObjectFactory::Instance().truckPercent.clear();
    EXPECT_EQ(RoadKind(0, {0, 1}), TK_RAGTOP_CLOSED);
}

}  // namespace
