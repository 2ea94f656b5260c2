/*
 * Drives the frog with commands and checks the state, landing place and ride that follow on
 * ground, lilies, trunks and trucks. A command only enters commandQueue; a later Update in the
 * idle state takes it out and plans the jump. Many tests therefore call Update with 0 first, which
 * starts the move without advancing its clock, and then let RunUntilIdle play it out. Landings on
 * moving objects are planned for the moment the jump ends, 0.4 s later, so object positions in
 * these tests are chosen for that moment.
 */
#include <gtest/gtest.h>

#include "frog/FrogTestFixture.h"
#include "objects/WaterLily.h"
#include "world/InvisibleBlockObject.h"

namespace {

using frogtest::FrogTest;

TEST_F(FrogTest, ResetPutsTheFrogOnItsStartCellIdleWithFullTime) {
    EXPECT_FLOAT_EQ(frog().x, 420.0f);
    EXPECT_FLOAT_EQ(frog().y, 37.0f);
    EXPECT_EQ(frog().state, FS_IDLE);
    EXPECT_EQ(frog().width, 30);
    EXPECT_FLOAT_EQ(game().level.timeLeft, 60.0f);
    EXPECT_FLOAT_EQ(frog().rocketJumpLookAhead, 0.4f);
    // The array is indexed by the state minus one.
    EXPECT_EQ(frog().stateOffsets[FS_IDLE - 1], (Point{-20, 30}));
    EXPECT_EQ(frog().stateOffsets[FS_MOVE_UP - 1], (Point{-17, 40})) << "per-state offsets add to the default";
    EXPECT_EQ(frog().stateOffsets[FS_KNOCKED_OVER - 1], (Point{-20, 35}));
}

TEST_F(FrogTest, TheStartCellKeyFollowsWorldAndFirstArea) {
    game().level.worldIndex = 1;
    env.ClearLog();
    // The setting names that reach the log reveal which cell was looked up. The second number is
    // not always the first area itself: 4 and 6 are used as they are, but 7 leads to the keys of
    // 2.
    const std::pair<int, const char*> cases[] = {{6, "_01_06"}, {7, "_01_02"}, {0, "_01_00"}, {14, "_01_00"},
                                                 {20, "_01_00"}, {4, "_01_04"}};
    for (auto [firstArea, suffix] : cases) {
        game().level.firstArea = firstArea;
        frog().Reset();
        EXPECT_NE(env.Log().find(std::string("frogStartCellLat") + suffix), std::string::npos) << firstArea;
        EXPECT_NE(env.Log().find(std::string("frogStartCellLong") + suffix), std::string::npos) << firstArea;
    }
}

TEST_F(FrogTest, AJumpTakesFourFifthsOfItsAnimationAndLandsAFullRowUp) {
    frog().CommandMoveUp();
    frog().Update(0.0f);
    ASSERT_EQ(frog().state, FS_MOVE_UP);
    int ticks = 0;
    // The tick limit ends the loop with a failed count if the frog never becomes idle.
    while (frog().state != FS_IDLE && ticks < 100) {
        frog().Update(0.05f);
        ++ticks;
    }
    // Eight ticks of 0.05 s are 0.4 s, so the jump's clock runs at 1.25 times real time. The
    // landing is one row of 75 higher: 37 + 75 = 112.
    EXPECT_EQ(ticks, 8) << "0.5 s of animation in 0.4 s";
    EXPECT_FLOAT_EQ(frog().y, 112.0f);
    EXPECT_FLOAT_EQ(frog().x, 420.0f);

    frog().CommandCatchInsects();
    frog().Update(0.0f);
    ASSERT_EQ(frog().state, FS_CATCH_INSECT);
    ticks = 0;
    while (frog().state != FS_IDLE && ticks < 100) {
        frog().Update(0.05f);
        ++ticks;
    }
    EXPECT_EQ(ticks, 10) << "other animations run at their own speed";
}

TEST_F(FrogTest, ASecondUpPressIsQueuedOnlyPastFortyPerCentOfTheJump) {
    frog().CommandMoveUp();
    frog().Update(0.0f);
    frog().Update(0.12f);  // 0.15 of 0.5: 30 %
    frog().CommandMoveUp();
    EXPECT_TRUE(frog().commandQueue.empty()) << "pressed too early: lost";
    // The clock now stands at 0.20 x 1.25 = 0.25 of 0.5 s, past the 40 % from which a press is
    // kept.
    frog().Update(0.08f);  // 50 %
    frog().CommandMoveUp();
    ASSERT_EQ(frog().commandQueue.size(), 1u);
    RunUntilIdle(0.08f);
    EXPECT_FLOAT_EQ(frog().y, 112.0f);
    EXPECT_EQ(frog().commandQueue.size(), 1u) << "carried out in the first idle tick after the landing";
    frog().Update(0.02f);
    EXPECT_EQ(frog().state, FS_MOVE_UP);
    RunUntilIdle(0.05f);
    EXPECT_FLOAT_EQ(frog().y, 187.0f);
}

TEST_F(FrogTest, AKeyReplacesAPendingMoveOrCatchButNoKillOrPierce) {
    const int binding[] = {FS_PIERCED,           FS_KILL_TRUCK_AQUARIUM, FS_KILL_TRUCK_CEMENT_MIXER,
                           FS_KILL_TRUCK_CHEZ_FRED, FS_KILL_TRUCK_ELECTRIC, FS_KILL_TRUCK_GARBAGE,
                           FS_KILL_BOX_DROWN,     FS_KILL_BOX_BOMB,       FS_KILL_BOX_HAMMER,
                           FS_KILL_BOX_RED_BUTTON, FS_KILL_PIRANHA};
    for (int pending : binding) {
        // The queue must be emptied in each round, or the kill left from the round before would
        // refuse the next one.
        frog().commandQueue.clear();
        EXPECT_TRUE(frog().PushCommand(pending));
        frog().CommandMoveUp();
        frog().CommandMoveLeft();
        frog().CommandCatchInsects();
        // The pushed command differs from the pending one in each round, so the refusal cannot
        // come from the two being equal.
        EXPECT_FALSE(frog().PushCommand(FS_KILL_PIRANHA == pending ? FS_PIERCED : FS_KILL_PIRANHA))
            << "the first kill or pierce holds against objects too";
        ASSERT_EQ(frog().commandQueue.size(), 1u);
        EXPECT_EQ(frog().commandQueue.front(), pending);
    }
    for (int pending : {FS_MOVE_DOWN, FS_CATCH_INSECT}) {
        frog().commandQueue.clear();
        frog().PushCommand(pending);
        frog().CommandMoveUp();
        ASSERT_EQ(frog().commandQueue.size(), 1u);
        EXPECT_EQ(frog().commandQueue.front(), FS_MOVE_UP);
        EXPECT_TRUE(frog().PushCommand(FS_KILL_BOX_DROWN)) << "an object's kill replaces a move";
    }
}

TEST_F(FrogTest, SidewaysOnALilyIsRefusedButOnATrunkTheFrogJumpsAndDrifts) {
    TrackObject* lily = PlaceOn(6, TK_WATER_LILY, 420.0f);
    Ride(lily, 420.0f);
    frog().CommandMoveLeft();
    frog().Update(0.1f);
    EXPECT_EQ(frog().state, FS_IDLE) << "an anchored ride allows no sideways jumps";
    // The lane moves left at 50, so 0.1 s takes the lily and its rider from 420 to 415.
    EXPECT_FLOAT_EQ(frog().x, 415.0f) << "it only drifts with the lily";
    EXPECT_EQ(frog().ride, lily);

    TrackObject* trunk = PlaceOn(7, TK_TRUNK, 420.0f);
    Ride(trunk, 420.0f);
    frog().CommandMoveLeft();
    frog().Update(0.0f);
    ASSERT_EQ(frog().state, FS_MOVE_LEFT);
    EXPECT_EQ(frog().ride, trunk) << "a sideways jump keeps its ride";
    EXPECT_EQ(frog().landingTarget, trunk);
    RunUntilIdle(0.05f);
    // This comes to 360: the jump and the ride's motion add up because the frog never leaves the
    // trunk.
    EXPECT_FLOAT_EQ(frog().x, 420.0f - 40.0f - 50.0f * 0.4f) << "40 to the left plus the drift of 0.4 s";
    EXPECT_EQ(frog().ride, trunk);
}

TEST_F(FrogTest, UpOntoAnArrivingTruckBoardsItButDownOrSidewaysOntoATruckIsRefused) {
    // After the 0.4 s of an up jump the truck (moving right at 100) has its rear at 420.
    Truck* truck = static_cast<Truck*>(PlaceOn(1, TK_TRUCK_GARBAGE, 450.0f));
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_UP_TRUCK_UP);
    EXPECT_EQ(frog().landingTarget, truck);
    // The distances fit a truck ride 10 above the road. Boarding from the ground is one row and 10
    // more, 75 + 10 = 85; going up from a truck to the road is 75 - 10 = 65.
    EXPECT_EQ(Frog::MoveDistance(FS_MOVE_UP_TRUCK_UP), 85);

    PutFrog(420.0f, frogtest::FrogTest::RowY(2));
    frog().CommandMoveDown();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_IDLE);
    EXPECT_FALSE(frog().HasLandingTarget()) << "a refused truck landing keeps no target";

    PutFrog(460.0f, frogtest::FrogTest::RowY(1) + 0.0f);
    // A sideways jump covers 40, so from 500 it would end at 460, on the truck.
    frog().SetX(460.0f + 40.0f);
    frog().CommandMoveLeft();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_IDLE) << "sideways onto a truck's rear";
}

TEST_F(FrogTest, AJumpIntoABlockedCellIsRefused) {
    InvisibleBlockObject block;
    // The block sits in the cell one row above the start, at y 37 + 75 = 112.
    block.Init(420, 112, 10, 10);
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_IDLE);
    frog().CommandMoveDown();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_IDLE) << "below the bottom row is outside the world";
    frog().CommandMoveRight();
    frog().Update(0.0f);
    // The two refusals leave nothing behind: the next command starts at once.
    EXPECT_EQ(frog().state, FS_MOVE_RIGHT);
}

TEST_F(FrogTest, AFrogOutsideTheViewStartsNoGroundJump) {
    // The limits lie between 0.4 and 0.6 at the bottom edge and between 599 and 599.6 at the top.
    const std::pair<float, bool> cases[] = {{0.4f, false}, {0.6f, true}, {599.0f, true}, {599.6f, false}};
    for (auto [screenY, jumps] : cases) {
        // The frog is put back each time because a jump accepted in the round before would still
        // be running.
        PutFrog(420.0f, 37.0f);
        game().viewPos.y = 37.0f - screenY;
        frog().CommandMoveRight();
        frog().Update(0.0f);
        EXPECT_EQ(frog().state == FS_MOVE_RIGHT, jumps) << "frog " << screenY << " above the bottom edge";
    }
}

// Starts each test with the frog riding a garbage truck on row 1. The truck's centre is at 450 and
// the frog is placed at 400, the anchor 50 behind it. The truck belongs to its lane, so from is
// only a borrowed pointer.
class TruckJumpTest : public FrogTest {
protected:
    void SetUp() override {
        FrogTest::SetUp();
        from = static_cast<Truck*>(PlaceOn(1, TK_TRUCK_GARBAGE, 450.0f));
        Ride(from, 400.0f);
    }
    Truck* from = nullptr;
};

TEST_F(TruckJumpTest, UpFromATruckOverFreeRoadIsARocketJump) {
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_ROCKET_JUMP);
    EXPECT_EQ(frog().ride, nullptr) << "vertical jumps leave the ride";
    EXPECT_FALSE(from->frogOn);
    EXPECT_EQ(GameScore::Instance().score, 0);
    RunUntilIdle(0.05f);
    // Two rows are 150, less the 10 by which the frog comes down from the truck to the road.
    EXPECT_FLOAT_EQ(frog().y, 112.0f + 140.0f);
}

TEST_F(TruckJumpTest, ATruckArrivingTwoRowsUpMakesItABoardingJumpWithItsScore) {
    Truck* to = static_cast<Truck*>(PlaceOn(3, TK_TRUCK_GARBAGE, 420.0f));  // rear at 360 = 400 - 0.4 s x 100
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_ROCKET_JUMP_BOARDING);
    EXPECT_EQ(frog().landingTarget, to);
    // The points and the message come at take-off, before the frog has landed.
    EXPECT_EQ(GameScore::Instance().score, 100);
    EXPECT_TRUE(ScreenMessage::Instance().visible);
    RunUntilIdle(0.05f);
    // From truck to truck there is no difference in height, so the jump covers the full two rows
    // of 150.
    EXPECT_FLOAT_EQ(frog().y, 112.0f + 150.0f);
    EXPECT_EQ(frog().ride, to);
    EXPECT_FLOAT_EQ(frog().x, std::trunc(to->x + to->anchorOffsetX)) << "steered onto the anchor, 50 behind the centre";
}

TEST_F(TruckJumpTest, NoRoomTwoRowsUpFallsBackToOneStep) {
    InvisibleBlockObject block;
    // The block lies on row 3, at 37 + 3 x 75 = 262, exactly where a rocket jump would end. Row 2
    // stays free for the shorter jump.
    block.Init(400, 262, 20, 20);
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_UP_TRUCK_DOWN);
    RunUntilIdle(0.05f);
    EXPECT_FLOAT_EQ(frog().y, 112.0f + 65.0f);

    Truck* next = static_cast<Truck*>(PlaceOn(3, TK_TRUCK_GARBAGE, 450.0f));
    // The block still exists, so the truck on row 3 cannot be boarded and the one on row 2 is
    // taken. That is a jump between equal heights, hence plain FS_MOVE_UP.
    Truck* below = static_cast<Truck*>(PlaceOn(2, TK_TRUCK_GARBAGE, 450.0f));
    (void)next;
    Ride(from, 400.0f);
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_UP) << "one row onto the truck of the next lane";
    EXPECT_EQ(frog().landingTarget, below);
    EXPECT_EQ(GameScore::Instance().score, 100);
}

TEST_F(TruckJumpTest, WaterTwoRowsUpFallsBackToOneStep) {
    // From row 4 a rocket jump would end in the water of row 6, so the frog steps down onto row 5
    // instead.
    Truck* top = static_cast<Truck*>(PlaceOn(4, TK_TRUCK_GARBAGE, 450.0f));
    Ride(top, 400.0f);
    frog().CommandMoveUp();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_UP_TRUCK_DOWN) << "row 6 is river";
}

TEST_F(TruckJumpTest, DownOffATruckAndSidewaysOnIt) {
    frog().CommandMoveLeft();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_IDLE);
    EXPECT_EQ(frog().ride, from);
    frog().CommandMoveDown();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_DOWN_TRUCK_DOWN);
    RunUntilIdle(0.05f);
    // Going down, the row and the height of the truck add up: 75 + 10 = 85.
    EXPECT_FLOAT_EQ(frog().y, 112.0f - 85.0f);
}

TEST_F(TruckJumpTest, PiercingAndBoxOrPiranhaDeathsOnATruckAreCarriedOutAsOnTheGround) {
    const int commands[] = {FS_PIERCED, FS_KILL_BOX_DROWN, FS_KILL_BOX_BOMB, FS_KILL_PIRANHA};
    for (int command : commands) {
        // Each round mounts the truck again and sets the game back to playing, because a kill in
        // the round before left it in GS_FROG_DYING.
        Ride(from, 400.0f);
        game().state = GS_PLAYING;
        env.ClearLog();
        frog().PushCommand(command);
        frog().Update(0.0f);
        EXPECT_EQ(frog().state, command);
        EXPECT_EQ(env.Log().find("Invalid command detected."), std::string::npos);
        // Being pierced is not a death, so only the kills must change the game's state.
        if (command != FS_PIERCED) {
            EXPECT_EQ(game().state, GS_FROG_DYING);
        }
    }
}

TEST_F(TruckJumpTest, ATruckKillWaitsForTheTrucksAnimation) {
    // Gives the truck's kill animation a length of one second for the frog to wait on.
    worldtest::AddSprite("TRUCK_GARBAGE_KILL", 1.0f);
    frog().PushCommand(FS_KILL_TRUCK_GARBAGE);
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_KILL_TRUCK_GARBAGE);
    EXPECT_EQ(from->state, OS_TRUCK_KILL);
    EXPECT_EQ(game().state, GS_FROG_DYING);
    EXPECT_EQ(frog().GetSpriteLabel(), MakeLabel("FROG_KILL_TRUCK_RIGHT"));
    frog().Update(0.5f);
    // Only the frog was updated, so the truck is still in its kill state and the death cannot be
    // done, however long the frog's own clock runs.
    EXPECT_FALSE(frog().deathDone);
    from->Update(1.1f);
    // The 1.1 s above run past the end of the animation, and by the end of this further update the
    // truck is moving again. The frog learns of it only in its own next Update.
    from->Update(0.0f);
    EXPECT_EQ(from->state, OS_MOVING);
    frog().Update(0.0f);
    EXPECT_TRUE(frog().deathDone);
}

TEST_F(FrogTest, AnElectricTruckKillIsInvisibleAndAMixerOnALeftLaneShowsTheLeftLabel) {
    Truck* truck = static_cast<Truck*>(PlaceOn(1, TK_TRUCK_ELECTRIC, 450.0f));
    Ride(truck, 400.0f);
    frog().SetState(FS_KILL_TRUCK_ELECTRIC);
    EXPECT_EQ(frog().GetSpriteLabel(), MakeLabel("INVISIBLE_OBJECT"));
    // A negative speed means that the lane moves left, and the label follows the lane of the
    // ridden truck.
    Lane(1).speed = -100.0f;
    frog().SetState(FS_KILL_TRUCK_CEMENT_MIXER);
    EXPECT_EQ(frog().GetSpriteLabel(), MakeLabel("FROG_KILL_TRUCK_LEFT"));
    // Without a ride there is no lane to take a direction from, and the frog is not drawn.
    frog().AttachTo(nullptr);
    EXPECT_EQ(frog().GetSpriteLabel(), MakeLabel("INVISIBLE_OBJECT"));
}

TEST_F(FrogTest, SteeringBringsTheFrogOntoAnAnchoredTargetsCentre) {
    // During the 0.4 s of the jump the lily drifts from 430 to about 410, so the frog, starting at
    // 420, has to be steered left while it rises.
    TrackObject* lily = PlaceOn(6, TK_WATER_LILY, 430.0f);
    PutFrog(420.0f, RowY(5));
    frog().CommandMoveUp();
    frog().Update(0.0f);
    ASSERT_EQ(frog().state, FS_MOVE_UP);
    ASSERT_EQ(frog().landingTarget, lily);
    for (int i = 0; i < 20 && frog().state != FS_IDLE; ++i) {
        // The lily is moved by hand, 2.5 per tick, and before the frog, so that the frog steers
        // towards the current position.
        lily->MoveX(-50.0f * 0.05f);
        frog().Update(0.05f);
    }
    EXPECT_EQ(frog().state, FS_IDLE);
    EXPECT_FLOAT_EQ(frog().x, std::trunc(lily->x));
    EXPECT_EQ(frog().ride, lily);
    EXPECT_TRUE(lily->frogOn);
}

TEST_F(FrogTest, ALandingTargetDestroyedMidJumpIsForgottenSafely) {
    TrackObject* trunk = PlaceOn(6, TK_TRUNK, 420.0f);
    PutFrog(420.0f, RowY(5));
    frog().CommandMoveUp();
    frog().Update(0.0f);
    ASSERT_EQ(frog().landingTarget, trunk);
    // Destroys the trunk while the frog is in the air. The pointer clears itself, but
    // HasLandingTarget stays true, which keeps a lost target apart from a jump that never had one.
    Lane(6).objects.clear();
    EXPECT_EQ(frog().landingTarget, nullptr);
    EXPECT_TRUE(frog().HasLandingTarget());
    RunUntilIdle(0.05f);
    // With the target gone the jump still ends on its row, only without a ride.
    EXPECT_EQ(frog().ride, nullptr);
    EXPECT_FLOAT_EQ(frog().y, RowY(6));
    EXPECT_TRUE(frog().HasLandingTarget()) << "until the next planned jump";
    frog().CommandMoveDown();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_MOVE_DOWN);
    EXPECT_FALSE(frog().HasLandingTarget()) << "the new jump lands on the grass";
}

TEST_F(FrogTest, DisplacementFollowsTheJumpAndStopsAtItsDistance) {
    frog().SetState(FS_MOVE_LEFT);
    frog().stateTime = 0.25f;
    // Half of the 0.5 s animation gives half of the 40 to the left. The frog's x stays at 420
    // during the jump, and GetCurrentPixel adds the displacement to it, giving 400.
    EXPECT_EQ(frog().GetStateDisplacement(), (Point{-20, 0}));
    EXPECT_EQ(frog().GetCurrentPixel(), (Point{400, 37}));
    frog().SetState(FS_ROCKET_JUMP);
    frog().stateTime = 0.4f;
    EXPECT_EQ(frog().GetStateDisplacement(), (Point{0, 112})) << "trunc(0.8 x 140)";
    // The clock is far beyond the animation's end; the displacement stops at the full 140 and does
    // not grow with time.
    frog().stateTime = 3.0f;
    EXPECT_EQ(frog().GetStateDisplacement(), (Point{0, 140}));
    frog().SetState(FS_PIERCED);
    EXPECT_EQ(frog().GetStateDisplacement(), (Point{0, 0}));
}

TEST_F(FrogTest, SettingTheSameStateAgainKeepsItsClock) {
    frog().SetState(FS_CATCH_INSECT);
    frog().Update(0.2f);
    frog().SetState(FS_CATCH_INSECT);
    // Entering the state afresh would have set the clock back to 0. Catching runs at normal speed,
    // so the 0.2 s are counted unscaled.
    EXPECT_FLOAT_EQ(frog().stateTime, 0.2f);
}

}  // namespace
