// The frog and what it rides or is caught by: which states carry it along
// with its ride, that a reset lets go of the ride for good, and the overlay
// each trap box draws over the frog.
#include <gtest/gtest.h>

#include <string>

#include "frog/FrogTestFixture.h"
#include "objects/WaterLily.h"

namespace {

using frogtest::FrogTest;

TEST_F(FrogTest, OnlyIdlingCatchingAndBeingPiercedCarryTheFrogAlongWithItsRide) {
    // River lanes run left at 50: a tenth of a second carries a rider 5 to the left.
    TrackObject* trunk = PlaceOn(7, TK_TRUNK, 420.0f);
    const std::pair<int, bool> states[] = {
        {FS_IDLE, true},   {FS_CATCH_INSECT, true},  {FS_PIERCED, true},         {FS_KNOCKED_OVER, false},
        {FS_DROWN, false}, {FS_KILL_PIRANHA, false}, {FS_KILL_BOX_DROWN, false}, {FS_FINISH, false},
    };
    for (auto [state, drifts] : states) {
        Ride(trunk, 420.0f);
        frog().SetState(state);
        frog().Update(0.1f);
        EXPECT_EQ(frog().state, state);
        EXPECT_FLOAT_EQ(frog().x, drifts ? 415.0f : 420.0f) << "state " << state;
    }
    // Pierced the way an insect does it: the command is carried out in an idle tick.
    Ride(trunk, 420.0f);
    frog().PushCommand(FS_PIERCED);
    frog().Update(0.1f);
    ASSERT_EQ(frog().state, FS_PIERCED);
    for (int tick = 0; tick < 3; ++tick) frog().Update(0.1f);
    EXPECT_FLOAT_EQ(frog().x, 420.0f - 4 * 5.0f) << "it drifts in every tick of being pierced";
    EXPECT_EQ(frog().ride, trunk);
}

TEST_F(FrogTest, AResetLetsGoOfTheRideSoItNeitherDivesNorKillsTheNewFrog) {
    // Each ride counts the time the frog stands on it: a lily dives, a box
    // drowns the frog, a truck kills it. Standing 15 s, then a reset, then
    // 20 s more would pass each of their waits (20, 20 and 30 s).
    const int kinds[] = {TK_WATER_LILY, TK_BOX_BOMB, TK_TRUCK_GARBAGE};
    for (int kind : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        const int row = kind == TK_TRUCK_GARBAGE ? 3 : 8;
        Lane(row).objects.clear();
        TrackObject* ride = PlaceOn(row, kind, 420.0f);
        Ride(ride, 420.0f);
        ride->Update(15.0f);
        ASSERT_TRUE(frog().commandQueue.empty());
        frog().Reset();
        EXPECT_EQ(frog().ride, nullptr);
        EXPECT_FALSE(ride->frogOn) << "the ride knows the frog is gone";
        ride->Update(20.0f);
        EXPECT_EQ(ride->state, OS_MOVING) << "no dive, no kill";
        EXPECT_TRUE(frog().commandQueue.empty()) << "nothing reaches the frog at the start";
    }
}

class TrapOverlayTest : public FrogTest {
protected:
    std::string ExtraConfig() const override {
        return "HammerDownOffsetX -12.9\nHammerDownOffsetY 80\nexplosionOffsetX -55\nexplosionOffsetY 95.5\n";
    }
};

TEST_F(TrapOverlayTest, EachTrapBoxDrawsItsOwnOverlayOverTheFrogInAScrolledView) {
    struct Case {
        int kind;
        const char* overlay;  // nullptr: none
        Point offset;
    };
    const Case cases[] = {
        {TK_BOX_HAMMER, "HAMMER_DOWN", {-12, 80}},
        {TK_BOX_BOMB, "EXPLOSION", {-55, 95}},
        {TK_BOX_RED_BUTTON, nullptr, {0, 0}},
    };
    worldtest::AddSprite("BOX_HAMMER_KILL", 0.6f);
    worldtest::AddSprite("BOX_BOMB_KILL", 0.6f);
    worldtest::AddSprite("BOX_RED_BUTTON_KILL", 0.6f);
    game().viewPos = Vec2f{0.0f, 30.4f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlay != nullptr ? c.overlay : "no overlay");
        worldtest::SpritePair hammer = worldtest::AddSprite("HAMMER_DOWN", 0.5f);
        worldtest::SpritePair explosion = worldtest::AddSprite("EXPLOSION", 0.5f);
        game().state = GS_PLAYING;
        Lane(2).objects.clear();
        Box* box = static_cast<Box*>(PlaceOn(2, c.kind, 421.0f));
        PutFrog(420.6f, RowY(1));
        Lane(2).speed = -100.0f;
        Lane(2).Update(0.02f, true);
        ASSERT_EQ(frog().killingBox, box) << "the box sprang";
        frog().Update(0.0f);
        frog().Update(0.1f);
        EXPECT_EQ(hammer.plain->draws + explosion.plain->draws, c.overlay != nullptr ? 2 : 0)
            << "one overlay at the most, in both ticks";
        if (c.overlay == nullptr) continue;
        const worldtest::RecordingSprite* shown = c.kind == TK_BOX_BOMB ? explosion.plain : hammer.plain;
        EXPECT_EQ(shown->draws, 2);
        // Column P(x - P(vx)) + offset x, row 600 - offset y - P(y - P(vy)).
        EXPECT_EQ(shown->last.dstX, 421 + c.offset.x);
        EXPECT_EQ(shown->last.dstY, 600 - c.offset.y - (112 - 30));
        EXPECT_FLOAT_EQ(shown->lastAnimTime, frog().stateTime) << "it runs on the frog's clock";
        Lane(2).Update(0.7f, false);
        frog().Update(0.02f);
        EXPECT_EQ(shown->draws, 2) << "gone with the box";
    }
}

}  // namespace
