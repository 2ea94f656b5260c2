/*
 * Puts the frog in the way of traffic, water, the world's edge, the clock, trap boxes and insects,
 * and checks which of them harm it and how. CheckFrogDeath judges the first four at the moment it
 * is called and changes the frog's state itself. Boxes and insects work in two steps: their own
 * Update pushes a command into the frog's queue, and the frog's next Update carries it out. Those
 * tests therefore update the lane or the insect first and the frog second, and what happens
 * between the two is a case of its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "frog/FrogTestFixture.h"
#include "insects/Insect.h"
#include "objects/WaterLily.h"
#include "support/SoundProbe.h"

namespace {

using frogtest::FrogTest;

// Two things spare the frog under a car: a rocket jump state, or a landing target that is already
// set. The target counts even for an idle frog, as the last case shows.
TEST_F(FrogTest, ACarCoveringTheSeenPointRunsTheFrogOverUnlessItIsAboveTheTraffic) {
    struct Case {
        int state;
        bool landingTarget;
        bool dies;
    };
    const Case cases[] = {
        {FS_IDLE, false, true},          {FS_MOVE_UP, false, true},         {FS_CATCH_INSECT, false, true},
        {FS_ROCKET_JUMP, false, false},  {FS_ROCKET_JUMP_BOARDING, false, false},
        {FS_MOVE_UP, true, false},       {FS_IDLE, true, false},
    };
    PlaceOn(1, TK_SMALL_CAR, 420.0f);
    for (const Case& c : cases) {
        PutFrog(420.0f, RowY(1));
        // Writing the field instead of calling SetState skips what entering a state would do, such
        // as leaving a ride or playing a sound. The zero clock keeps a jump from shifting the seen
        // point away from the car.
        frog().state = c.state;
        frog().stateTime = 0.0f;
        frog().landingTargetSet = c.landingTarget;
        EXPECT_EQ(game().CheckFrogDeath(), c.dies) << "state " << c.state << " target " << c.landingTarget;
        EXPECT_EQ(frog().state == FS_KNOCKED_OVER, c.dies);
    }
}

TEST_F(FrogTest, BeingRunOverIsHeardAsTheCrashOfTheVehiclesKind) {
    // The exact sets compared below rely on Started() reporting just what began since the previous
    // call. If it kept adding up, the second kind would also show the first kind's crash.
    testsupport::SoundProbe probe(env.machine, env.dataDir,
                                  {"SOUND_RAGTOP_OPEN_CRASH", "SOUND_RAGTOP_CLOSED_CRASH", "SOUND_SMALL_CAR_CRASH",
                                   "SOUND_TRUCK_CRASH", "SOUND_FROG_KNOCKED_OVER"});
    const std::pair<int, const char*> cases[] = {
        {TK_RAGTOP_OPEN, "SOUND_RAGTOP_OPEN_CRASH"},   {TK_RAGTOP_CLOSED, "SOUND_RAGTOP_CLOSED_CRASH"},
        {TK_SMALL_CAR, "SOUND_SMALL_CAR_CRASH"},       {TK_TRUCK_GARBAGE, "SOUND_TRUCK_CRASH"},
        {TK_TRUCK_CEMENT_MIXER, "SOUND_TRUCK_CRASH"},
    };
    for (auto [kind, crash] : cases) {
        // The previous vehicle must go, or it would still cover the same point. Further down, kind
        // >= TK_TRUCK_GARBAGE takes that kind and those numbered above it for trucks, so the order
        // of the enum matters here.
        Lane(1).objects.clear();
        // A truck blocks with the front half of its body only.
        PlaceOn(1, kind, kind >= TK_TRUCK_GARBAGE ? 390.0f : 420.0f);
        PutFrog(420.0f, RowY(1));
        ASSERT_TRUE(game().CheckFrogDeath()) << "kind " << kind;
        const std::set<std::string> started = probe.Started();
        EXPECT_EQ(started, (std::set<std::string>{crash, "SOUND_FROG_KNOCKED_OVER"}))
            << "kind " << kind << ": heard " << testsupport::Joined(started);
    }
    Lane(1).objects.clear();
    PutFrog(420.0f, RowY(1));
    EXPECT_FALSE(game().CheckFrogDeath());
    EXPECT_EQ(probe.Started(), std::set<std::string>{}) << "an empty lane is quiet";
}

TEST_F(FrogTest, ARideProtectsFromTheTrafficOfItsLane) {
    Truck* truck = static_cast<Truck*>(PlaceOn(1, TK_TRUCK_GARBAGE, 400.0f));
    Ride(truck, 400.0f);
    EXPECT_FALSE(game().CheckFrogDeath()) << "the centre column blocks, but the frog rides";
    // The frog stays at the same spot, so losing the ride is the one difference between the two
    // checks.
    frog().AttachTo(nullptr);
    EXPECT_TRUE(game().CheckFrogDeath());
}

TEST_F(FrogTest, AFrogDrownsOnlyWhenIdleInWaterWithoutFooting) {
    struct Case {
        int state;
        int ride;  // 0 none, 1 lily, 2 submerged lily
        bool drowns;
    };
    // A submerged lily is no footing, so idling on it drowns the frog like having no ride. A
    // pierced frog on the same lily survives, because the state has to be idle as well.
    const Case cases[] = {{FS_IDLE, 0, true},  {FS_MOVE_UP, 0, false}, {FS_CATCH_INSECT, 0, false},
                          {FS_IDLE, 1, false}, {FS_IDLE, 2, true},     {FS_PIERCED, 2, false}};
    for (const Case& c : cases) {
        Lane(6).objects.clear();
        TrackObject* lily = PlaceOn(6, TK_WATER_LILY, 420.0f);
        PutFrog(420.0f, RowY(6));
        frog().state = c.state;
        frog().stateTime = 0.0f;
        if (c.ride > 0) frog().AttachTo(lily);
        if (c.ride == 2) lily->SetState(OS_SUBMERGED);
        EXPECT_EQ(game().CheckFrogDeath(), c.drowns) << "state " << c.state << " ride " << c.ride;
        EXPECT_EQ(frog().state == FS_DROWN, c.drowns);
        // The ride is let go before the next round clears the lane that holds the lily. A case
        // with ride 0 attaches nothing itself and relies on this.
        frog().AttachTo(nullptr);
    }
}

// The trunk gives footing in the river, but x = 800 already counts as outside, and footing does
// not help there.
TEST_F(FrogTest, CarriedOutOfTheWorldTheFrogIsKnockedOverNotDrowned) {
    TrackObject* trunk = PlaceOn(6, TK_TRUNK, 800.0f);
    Ride(trunk, 800.0f);
    EXPECT_TRUE(game().CheckFrogDeath());
    EXPECT_EQ(frog().state, FS_KNOCKED_OVER);
}

TEST_F(FrogTest, ASeenPointOutsideTheGridCountsAsDry) {
    // The position is inside, the jump is seen beyond the left edge, over the river.
    PutFrog(10.0f, RowY(6));
    TrackObject* trunk = PlaceOn(6, TK_TRUNK, 100.0f);
    frog().AttachTo(trunk);
    frog().SetState(FS_MOVE_LEFT);
    frog().stateTime = 0.5f;
    EXPECT_LT(frog().GetCurrentPixel().x, 0);
    EXPECT_FALSE(game().CheckFrogDeath());
    frog().AttachTo(nullptr);
    // Setting the state directly ends the jump without landing it, so no jump shift is left
    // between the position and the seen point.
    frog().state = FS_IDLE;
    frog().SetX(-0.6f);
    EXPECT_TRUE(game().CheckFrogDeath());
    EXPECT_EQ(frog().state, FS_KNOCKED_OVER) << "the position itself outside: knocked over";
}

TEST_F(FrogTest, ATimeOutKnocksTheFrogOverWhereItsJumpWasSeen) {
    frog().CommandMoveUp();
    // A tick of no length carries out the queued jump without using up time, so the 0.2 s of the
    // next tick count in full from the start of the jump.
    frog().Update(0.0f);
    frog().Update(0.2f);  // half the jump: 37 of 75
    game().level.timeLeft = -0.01f;
    EXPECT_TRUE(game().CheckFrogDeath());
    EXPECT_EQ(frog().state, FS_KNOCKED_OVER);
    // Half of 75 is 37.5, kept as the whole number 37. Without this offset the frog would be drawn
    // back where it jumped off.
    EXPECT_EQ(frog().knockOverOffset, (Point{0, 37}));
    EXPECT_TRUE(ScreenMessage::Instance().visible);
    frog().Update(0.0f);
    ASSERT_GT(knockedOver.plain->draws, 0);
    EXPECT_EQ(knockedOver.plain->last.dstX, 420 - 20);
    // The sum is 600 - 72 - 37 = 491. The two 37s differ: the one in the brackets is the jump's
    // offset, the other the frog's own y.
    EXPECT_EQ(knockedOver.plain->last.dstY, 600 - (35 + 37) - 37) << "default 30 + own 5 + the jump's 37";
    frog().Update(0.5f);
    EXPECT_TRUE(frog().deathDone);
}

TEST_F(FrogTest, AHammerBoxDrawsItsHammerUntilItsAnimationEnds) {
    worldtest::SpritePair hammer = worldtest::AddSprite("HAMMER_DOWN", 0.5f);
    worldtest::AddSprite("BOX_HAMMER_KILL", 0.6f);
    Box* box = static_cast<Box*>(PlaceOn(2, TK_BOX_HAMMER, 421.0f));
    PutFrog(420.0f, RowY(1));
    Lane(2).speed = -100.0f;
    // At speed -100 the lane moves 2 units left in 0.02 s, enough to take a box at 421 past the
    // frog at 420, which springs it. The box only names itself as killingBox and pushes its
    // command; the frog's state changes in its own tick.
    Lane(2).Update(0.02f, true);
    ASSERT_EQ(frog().killingBox, box);
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_KILL_BOX_HAMMER);
    EXPECT_EQ(game().state, GS_FROG_DYING);
    EXPECT_EQ(frog().GetLanePixel(), ToPixel(box->x, box->y));
    frog().Update(0.1f);
    EXPECT_EQ(hammer.plain->draws, 2) << "drawn over the frog in both ticks";
    EXPECT_FALSE(frog().deathDone);
    // 0.7 s outlasts the 0.6 s kill animation, so the box leaves its lane and clears killingBox.
    // The frog's death waits for that.
    Lane(2).Update(0.7f, false);
    EXPECT_EQ(frog().killingBox, nullptr);
    EXPECT_TRUE(Lane(2).objects.empty());
    frog().Update(0.02f);
    EXPECT_TRUE(frog().deathDone) << "in the first frog tick after the box let go";
    EXPECT_EQ(hammer.plain->draws, 2) << "no hammer once the box is gone";
}

// The key arrives after the object has pushed its command and started its
// part, before the frog's next tick carries the command out.
class PushedCommandTest : public FrogTest {
protected:
    std::string ExtraConfig() const override { return "piercingScore -50\n"; }

    static constexpr int kKeys[] = {37, 38, 39, 40, 32};

    // The game owns the insect, so the returned pointer holds until the insect is removed from the
    // list. The qualified GameObject::SetState runs the base class version even where Insect has
    // its own. Placed exactly on the frog, the insect can start piercing in its next Update.
    Insect* AddBugAtTheFrog() {
        auto insect = std::make_unique<Insect>();
        insect->Init(IK_BIG_BUG);
        insect->x = frog().x;
        insect->y = frog().y;
        insect->GameObject::SetState(INS_APPROACH);
        game().insects.push_back(std::move(insect));
        return game().insects.back().get();
    }
};

TEST_F(PushedCommandTest, AKeyAfterATrapSprangLeavesTheFrogUnderItsHammerOrExplosion) {
    worldtest::AddSprite("BOX_HAMMER_KILL", 0.6f);
    worldtest::AddSprite("BOX_BOMB_KILL", 0.6f);
    for (int kind : {TK_BOX_HAMMER, TK_BOX_BOMB}) {
        for (int key : kKeys) {
            SCOPED_TRACE("box " + std::to_string(kind) + ", key " + std::to_string(key));
            Lane(2).objects.clear();
            frog().Reset();
            PutFrog(420.0f, RowY(1));
            // The round before ended in GS_FROG_DYING, which Reset on the frog is not relied on to
            // undo.
            game().state = GS_PLAYING;
            Box* box = static_cast<Box*>(PlaceOn(2, kind, 421.0f));
            Lane(2).speed = -100.0f;
            Lane(2).Update(0.02f, true);
            ASSERT_EQ(frog().killingBox, box);
            game().OnKeyDown(key);
            frog().Update(0.02f);
            EXPECT_EQ(frog().state, box->TrapCommand());
            EXPECT_EQ(game().state, GS_FROG_DYING);
            EXPECT_FLOAT_EQ(frog().x, 420.0f);
            EXPECT_FLOAT_EQ(frog().y, RowY(1));
        }
    }
}

TEST_F(PushedCommandTest, AKeyAfterAnInsectStartedPiercingLetsTheFrogBePiercedForItsPoints) {
    worldtest::SpritePair pierced = worldtest::AddSprite("FROG_PIERCED", 0.5f);
    worldtest::AddSprite("INSECT_BIG_BUG_PIERCING", 0.3f);
    for (int key : kKeys) {
        SCOPED_TRACE("key " + std::to_string(key));
        game().insects.clear();
        frog().Reset();
        GameScore::Instance().score = 200;
        Insect* bug = AddBugAtTheFrog();
        bug->animTime = 0.0f;
        bug->Update(0.02f);
        ASSERT_EQ(bug->state, INS_PIERCING);
        game().OnKeyDown(key);
        // The sprite keeps counting over all the keys, so the test compares with the count before
        // this tick.
        int drawsBefore = pierced.plain->draws;
        frog().Update(0.02f);
        EXPECT_EQ(frog().state, FS_PIERCED);
        EXPECT_GT(pierced.plain->draws, drawsBefore);
        EXPECT_FLOAT_EQ(frog().x, 420.0f) << "it did not jump away";
        // Twenty ticks make 0.4 s, more than the 0.3 s piercing animation; the limit keeps a stuck
        // insect from looping forever. The frog is not updated meanwhile, so its own 0.5 s
        // animation cannot run out. The -50 from the config turns 200 into 150.
        for (int i = 0; i < 20 && bug->state == INS_PIERCING; ++i) bug->Update(0.02f);
        EXPECT_NE(bug->state, INS_PIERCING);
        EXPECT_EQ(GameScore::Instance().score, 150);
        EXPECT_EQ(frog().state, FS_PIERCED) << "the points are taken while the frog shows its piercing";
    }
}

TEST_F(PushedCommandTest, AnObjectWhoseCommandIsRefusedStartsNothing) {
    worldtest::AddSprite("INSECT_BIG_BUG_PIERCING", 0.3f);
    PutFrog(420.0f, RowY(1));
    Insect* bug = AddBugAtTheFrog();
    bug->Update(0.02f);
    ASSERT_EQ(bug->state, INS_PIERCING);
    Box* box = static_cast<Box*>(PlaceOn(2, TK_BOX_HAMMER, 421.0f));
    Lane(2).speed = -100.0f;
    Lane(2).Update(0.02f, true);
    EXPECT_EQ(box->state, OS_MOVING) << "the box does not spring on a frog an insect is piercing";
    EXPECT_EQ(frog().killingBox, nullptr);

    // Now the other way round: a box's command is already waiting, so the new insect must neither
    // replace it nor begin to pierce.
    frog().commandQueue.assign({FS_KILL_BOX_HAMMER});
    Insect* second = AddBugAtTheFrog();
    second->Update(0.02f);
    EXPECT_EQ(second->state, INS_APPROACH) << "it waits like at a busy frog";
    EXPECT_EQ(frog().commandQueue.front(), FS_KILL_BOX_HAMMER);
}

TEST_F(FrogTest, OneCatchReachesEveryEdibleInsectInRangeAndThePiercingKindsAttack) {
    struct Bug {
        int kind;
        float dx;
        bool eaten;
        bool attacks;
    };
    // The reach ends just short of 60: a butterfly at 59 is eaten, one at 60 flies on. The two
    // piercing kinds are well within reach but turn to attack instead of being eaten.
    const Bug bugs[] = {{IK_BUTTERFLY, 59.0f, true, false}, {IK_NEWS_BUG, -30.0f, true, false},
                        {IK_BUTTERFLY, 60.0f, false, false}, {IK_BIG_BUG, 10.0f, false, true},
                        {IK_TAXI_BUG, 0.0f, false, true}};
    for (const Bug& bug : bugs) {
        auto insect = std::make_unique<Insect>();
        insect->Init(bug.kind);
        insect->x = 420.0f + bug.dx;
        insect->y = 37.0f;
        insect->GameObject::SetState(INS_FLY_LEFT);
        game().insects.push_back(std::move(insect));
    }
    frog().CommandCatchInsects();
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_CATCH_INSECT);
    size_t i = 0;
    // Matching by index works because the insects were added in the order of the table and eaten
    // ones are only marked, still in the list after the frog's tick.
    for (const auto& insect : game().insects) {
        EXPECT_EQ(insect->eaten, bugs[i].eaten) << "bug " << i;
        EXPECT_EQ(insect->state == INS_APPROACH, bugs[i].attacks) << "bug " << i;
        ++i;
    }
    // The 70 points come from the two eaten insects together.
    EXPECT_EQ(GameScore::Instance().score, 70);
}

}  // namespace
