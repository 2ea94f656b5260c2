// Which sprite every track object shows in each of its states, which states
// are reported as impossible, and how the piranha places, draws and leaves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Labels.h"
#include "objects/Box.h"
#include "objects/Car.h"
#include "objects/Piranha.h"
#include "objects/TrackObjectFactory.h"
#include "objects/Truck.h"
#include "world/WorldFixture.h"

namespace {

// One expectation: an object of this kind, put in this state, must give this label. An empty log
// means that the lookup must report nothing, so a legal state that starts to complain fails too.
struct LabelRow {
    int kind;
    int state;
    const char* label;
    const char* log;  // the whole debug output of the lookup
};

class SpriteLabelTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Configure("piranhaOffsetX -16\npiranhaOffsetY 16\n");
        game().level.NewGame();
        game().level.UpdateAreasInLevel();
        ASSERT_TRUE(game().InitWorldGrid());
        area.areaType = AREA_RIVER;
        area.areaIndex = 4;
    }

    // Relies on the order of the kind constants: road kinds run up to TK_TRUCK_CEMENT_MIXER and
    // larger ones go to the river maker. The piranha is built directly, ahead of that split.
    static std::unique_ptr<TrackObject> Make(int kind) {
        if (kind == TK_PIRANHA) return std::make_unique<Piranha>();
        return kind <= TK_TRUCK_CEMENT_MIXER ? TrackObjectFactory::MakeRoadObject(kind)
                                             : TrackObjectFactory::MakeRiverObject(kind);
    }

    void Check(const LabelRow& row, TrackObject& object) {
        // The qualified call bypasses overrides of SetState in the derived classes, so an object
        // can be forced into states it would not normally enter. The log is cleared afterwards, so
        // it holds just what the label lookup writes.
        object.GameObject::SetState(row.state);
        env.ClearLog();
        EXPECT_EQ(object.GetSpriteLabel(), MakeLabel(row.label)) << object.name << " in state " << row.state;
        EXPECT_EQ(env.Log(), row.log) << object.name << " in state " << row.state;
    }

    Area area;
    ObjectTrack track;
};

// An impossible state still yields a label, INVISIBLE_OBJECT, plus a message. The same label
// without a message marks a state in which the object is legally unseen, such as a submerged
// hippo. Kinds differ here: OS_NEW is reported for a truck but not for a small car.
TEST_F(SpriteLabelTest, EachObjectShowsTheSpriteOfItsStateAndReportsImpossibleStates) {
    const LabelRow rows[] = {
        {TK_RAGTOP_OPEN, OS_MOVING, "RAGTOP_OPEN_DRIVE", ""},
        {TK_RAGTOP_CLOSED, OS_MOVING, "RAGTOP_CLOSED_DRIVE", ""},
        {TK_SMALL_CAR, OS_MOVING, "SMALL_CAR_DRIVE", ""},
        {TK_SMALL_CAR, OS_NEW, "INVISIBLE_OBJECT", ""},
        {TK_TRUCK_GARBAGE, OS_MOVING, "TRUCK_GARBAGE_DRIVE", ""},
        {TK_TRUCK_GARBAGE, OS_TRUCK_KILL, "TRUCK_GARBAGE_KILL", ""},
        {TK_TRUCK_CHEZ_FRED, OS_MOVING, "TRUCK_CHEZ_FRED_DRIVE", ""},
        {TK_TRUCK_CHEZ_FRED, OS_TRUCK_KILL, "TRUCK_CHEZ_FRED_KILL", ""},
        {TK_TRUCK_ELECTRIC, OS_MOVING, "TRUCK_ELECTRIC_DRIVE", ""},
        {TK_TRUCK_ELECTRIC, OS_TRUCK_KILL, "TRUCK_ELECTRIC_KILL", ""},
        {TK_TRUCK_AQUARIUM, OS_MOVING, "TRUCK_AQUARIUM_DRIVE", ""},
        {TK_TRUCK_AQUARIUM, OS_TRUCK_KILL, "TRUCK_AQUARIUM_KILL", ""},
        {TK_TRUCK_CEMENT_MIXER, OS_MOVING, "TRUCK_CEMENT_MIXER_DRIVE", ""},
        {TK_TRUCK_CEMENT_MIXER, OS_TRUCK_KILL, "TRUCK_CEMENT_MIXER_KILL", ""},
        {TK_TRUCK_GARBAGE, OS_NEW, "INVISIBLE_OBJECT", "Invalid truck type detected.\n"},
        {TK_TRUNK, OS_MOVING, "TRUNK_SWIMMING", ""},
        {TK_TRUNK, OS_DIVING, "INVISIBLE_OBJECT", "Invalid state for Trunk detected.\n"},
        {TK_BARREL, OS_MOVING, "BARREL_SWIMMING", ""},
        {TK_BARREL, OS_SUBMERGED, "INVISIBLE_OBJECT", "Invalid state for Barrel detected.\n"},
        {TK_HIPPO, OS_MOVING, "HIPPO_SWIMMING", ""},
        {TK_HIPPO, OS_HIPPO_ANGRY, "HIPPO_SWIMMING", ""},
        {TK_HIPPO, OS_DIVING, "HIPPO_DIVING", ""},
        {TK_HIPPO, OS_SUBMERGED, "INVISIBLE_OBJECT", ""},
        {TK_HIPPO, OS_NEW, "INVISIBLE_OBJECT", "Invalid state for Hippo detected.\n"},
        {TK_WATER_LILY, OS_MOVING, "WATER_LILY_SWIMMING", ""},
        {TK_WATER_LILY, OS_DIVING, "WATER_LILY_DIVING", ""},
        {TK_WATER_LILY, OS_SUBMERGED, "INVISIBLE_OBJECT", ""},
        {TK_WATER_LILY, OS_NEW, "INVISIBLE_OBJECT", ""},
        {TK_BOX_HAMMER, OS_MOVING, "BOX_SWIMMING", ""},
        {TK_BOX_RED_BUTTON, OS_MOVING, "BOX_SWIMMING", ""},
        {TK_BOX_BOMB, OS_MOVING, "BOX_SWIMMING", ""},
        {TK_BOX_HAMMER, OS_BOX_DROWN_KILL, "BOX_DROWN_KILL", ""},
        {TK_BOX_HAMMER, OS_BOX_TRAP_KILL, "BOX_HAMMER_KILL", ""},
        {TK_BOX_RED_BUTTON, OS_BOX_TRAP_KILL, "BOX_RED_BUTTON_KILL", ""},
        {TK_BOX_BOMB, OS_BOX_TRAP_KILL, "BOX_BOMB_KILL", ""},
        {TK_BOX_BOMB, OS_BOX_DONE, "INVISIBLE_OBJECT", ""},
        {TK_BOX_BOMB, OS_DIVING, "INVISIBLE_OBJECT", "Invalid state for Box detected.\n"},
        {TK_PIRANHA, OS_MOVING, "PIRANHA_SWIMMING", ""},
        {TK_PIRANHA, OS_PIRANHA_STRIKE, "INVISIBLE_OBJECT", ""},
        {TK_PIRANHA, OS_NEW, "INVISIBLE_OBJECT", "Invalid piranha state detected"},
    };
    for (const LabelRow& row : rows) {
        // A fresh object for each row keeps the state of one row from influencing the next.
        std::unique_ptr<TrackObject> object = Make(row.kind);
        Check(row, *object);
    }
}

// The kind lookup fails first and falls through to the state report, so one call writes two
// messages. The first has no line break, which is why they run together in the expected text.
TEST_F(SpriteLabelTest, ATrapBoxOfAForeignKindReportsTheKindAndThenTheState) {
    Box box("Box", TK_TRUNK);
    Check({TK_TRUNK, OS_BOX_TRAP_KILL, "INVISIBLE_OBJECT",
           "Invalid box type detected.Invalid state for Box detected.\n"},
          box);
}

// A right-moving lane (1) puts the fish at 800 and a left-moving one (0) at 0, the ends where
// traffic drives out. It faces the oncoming traffic, so it uses the sprite variant opposite to the
// lane's.
TEST_F(SpriteLabelTest, APiranhaEntersWhereTheTrafficLeavesMirroredAgainstItAndLeapsAwayAfterAStrike) {
    worldtest::SpritePair look = worldtest::AddSprite("PIRANHA_SWIMMING", 1.0f);
    for (int direction : {1, 0}) {
        track = ObjectTrack();
        track.Init(0, &area, 1, direction, 80.0f, 4, SpawnIntervals{});
        // The fish lives on the stack and is gone at the end of each pass, before the track it was
        // attached to is replaced.
        Piranha fish;
        ASSERT_TRUE(fish.Attach(&track));
        EXPECT_FLOAT_EQ(fish.x, direction == 1 ? 800.0f : 0.0f) << direction;
        EXPECT_FLOAT_EQ(fish.y, 112.0f);
        EXPECT_EQ(fish.state, OS_MOVING);
        EXPECT_EQ(fish.width, 32);
        EXPECT_EQ(fish.height, 32);
        EXPECT_EQ(fish.offsetX, -16);

        // Both directions share the same two sprites, so the counts of the first pass must be
        // wiped before the second.
        look.plain->draws = 0;
        look.mirrored->draws = 0;
        fish.Update(0.1f);
        EXPECT_EQ(look.mirrored->draws, direction == 1 ? 1 : 0) << "mirrored exactly when the traffic is not";
        EXPECT_EQ(look.plain->draws, direction == 1 ? 0 : 1);
        EXPECT_FLOAT_EQ(fish.x, direction == 1 ? 800.0f : 0.0f) << "the track moves it, not its update";

        // This goes through the fish's own SetState, unlike Check. The steps 0.0, 0.02 and 0.04
        // add up to 0.06 s, which is three fiftieths: 3 x 1200 = 3600. The leap adds to x in both
        // lanes.
        fish.SetState(OS_PIRANHA_STRIKE);
        float before = fish.x;
        fish.Update(0.0f);
        fish.Update(0.02f);
        fish.Update(0.04f);
        EXPECT_FLOAT_EQ(fish.x, before + 3600.0f) << "1200 per 1/50 s whatever the direction";
    }
}

}  // namespace
