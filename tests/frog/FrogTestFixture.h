// A level for the frog: 20 columns, and per area four lanes and a grass row
// above a one-row start strip. Area 0 (rows 1-4) is road with every lane
// running right at 100; area 1 (rows 6-9) is river, running left at 50.
#pragma once

#include "frog/Frog.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "objects/Box.h"
#include "objects/TrackObjectFactory.h"
#include "objects/Truck.h"
#include "world/WorldFixture.h"

namespace frogtest {

constexpr const char* kFrogConfig =
    "numTracksPerArea 4\n"
    "direction_01_00 1\n"
    "direction_01_01 1\n"
    "direction_01_02 1\n"
    "direction_01_03 1\n"
    "trackSpeed_00_00 100\n"
    "trackSpeed_00_01 100\n"
    "trackSpeed_00_02 100\n"
    "trackSpeed_00_03 100\n"
    "trackSpeed_01_00 50\n"
    "trackSpeed_01_01 50\n"
    "trackSpeed_01_02 50\n"
    "trackSpeed_01_03 50\n"
    "frogDefaultOffsetX -20\n"
    "frogDefaultOffsetY 30\n"
    "frogmoveupOffsetX 3\n"
    "frogmoveupOffsetY 10\n"
    "frogknockedoverOffsetY 5\n"
    "truckObjectWidth 220\n"
    "truckObjectHeight 60\n"
    "truckGarbageFrogOffsetX 50\n"
    "truckKillTimerInterval 30\n"
    "truckFrontEndNonBlockAreaWidth 40\n"
    "smallCarObjectWidth 100\n"
    "smallCarObjectHeight 50\n"
    "trunkObjectWidth 240\n"
    "trunkObjectHeight 50\n"
    "waterLilyObjectWidth 60\n"
    "waterLilyObjectHeight 50\n"
    "hippoWaitBeforeDiveInterval 20\n"
    "boxObjectWidth 60\n"
    "boxObjectHeight 50\n"
    "boxWaitBeforeKillInterval 20\n"
    "truckToTruckTravelScore 100\n"
    "butterflyScore 30\n"
    "newsBugScore 40\n"
    "maxPierceDist 100\n"
    "insectMaxApproachTime 1\n";

class FrogTest : public worldtest::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Configure(ExtraConfig() + kFrogConfig);
        BuildLevel();
        GameScore::Instance().Init();
        ScreenMessage::Instance().Init();
        // Jumps and the other frog animations last 0.5 s, idling 1 s.
        for (const char* label :
             {"FROG_MOVE_LEFT", "FROG_MOVE_RIGHT", "FROG_MOVE_UP", "FROG_MOVE_DOWN", "FROG_MOVE_DOWN_TRUCK_DOWN",
              "FROG_MOVE_UP_TRUCK_UP", "FROG_MOVE_UP_TRUCK_DOWN", "FROG_ROCKET_JUMP", "FROG_ROCKET_JUMP_BOARDING",
              "FROG_CATCH_INSECT", "FROG_PIERCED", "FROG_DROWN", "FROG_FINISH", "FROG_IN_GOAL",
              "FROG_KILL_BOX_DROWN", "FROG_KILL_BOX_BOMB", "FROG_KILL_BOX_HAMMER", "FROG_KILL_BOX_RED_BUTTON",
              "FROG_KILL_PIRANHA", "FROG_KILL_TRUCK_LEFT", "FROG_KILL_TRUCK_RIGHT", "FROG_SHOW_DOWN_WAIT",
              "INVISIBLE_OBJECT", "HAMMER_DOWN", "EXPLOSION"}) {
            worldtest::AddSprite(label, 0.5f);
        }
        worldtest::AddSprite("FROG_IDLE", 1.0f);
        knockedOver = worldtest::AddSprite("FROG_KNOCKED_OVER", 0.5f);
        frog().Reset();
        game().state = GS_PLAYING;
    }

    // Lines a test adds in front of the frog's settings (they win).
    virtual std::string ExtraConfig() const { return ""; }

    static float RowY(int row) { return static_cast<float>(row * 75 + 37); }

    ObjectTrack& Lane(int row) {
        int areaIndex = row <= 5 ? 0 : 1;
        return Track(static_cast<size_t>(areaIndex), static_cast<size_t>(row - (areaIndex == 0 ? 1 : 6)));
    }

    TrackObject* PlaceOn(int row, int kind, float x) {
        std::unique_ptr<TrackObject> object = kind <= TK_TRUCK_CEMENT_MIXER
                                                  ? TrackObjectFactory::MakeRoadObject(kind)
                                                  : TrackObjectFactory::MakeRiverObject(kind);
        return Place(Lane(row), std::move(object), x);
    }

    // The frog sits on a ride at its anchor (or the given x).
    void Ride(TrackObject* object, float x) {
        PutFrog(x, object->y);
        frog().AttachTo(object);
    }

    // Frog updates of dt until it is idle again (at most `limit` ticks).
    void RunUntilIdle(float dt, int limit = 100) {
        for (int i = 0; i < limit && frog().state != FS_IDLE; ++i) frog().Update(dt);
    }

    worldtest::SpritePair knockedOver;
};

}  // namespace frogtest
