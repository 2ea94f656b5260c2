/*
 * Exercises the lilies, hippos and boxes that swim in a river lane: how they react to a frog
 * standing on them or passing one row below, which sounds they start and where they are drawn. The
 * fixture builds a small world from fixed settings with one lane, and each test places objects on
 * it, then feeds time in by hand, either to one object or to the whole lane. Boxes reach the frog
 * through its command queue, so tests read that queue or let the frog run it. Sprites are
 * registered with a chosen length before the object needs them, since the length decides when a
 * dive or a kill ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "frog/Frog.h"
#include "objects/Box.h"
#include "objects/Hippo.h"
#include "objects/TrackObjectFactory.h"
#include "objects/WaterLily.h"
#include "support/SoundProbe.h"
#include "world/WorldFixture.h"

namespace {

// The tests below depend on these numbers: hippos wait 2 seconds and a box drowns its rider after
// 1. The normal box offsets have fractions on purpose, because -30.8 must land on -30 where
// rounding would give -31.
constexpr const char* kRiverConfig =
    "waterLilyObjectWidth 60\n"
    "waterLilyObjectHeight 50\n"
    "hippoObjectWidth 160\n"
    "hippoObjectHeight 50\n"
    "hippoWaitBeforeDiveInterval 2\n"
    "boxObjectWidth 60\n"
    "boxObjectHeight 50\n"
    "boxOffsetX -30.8\n"
    "boxOffsetY 25.9\n"
    "boxKillDrownOffsetX -40\n"
    "boxKillDrownOffsetY 45\n"
    "boxWaitBeforeKillInterval 1\n";

class RiverTest : public worldtest::WorldTest {
protected:
    // Settings go in before the level and grid are built, and the area is filled in before the
    // lane receives its address. A failed grid assertion keeps the test body from running.
    void SetUp() override {
        WorldTest::SetUp();
        Configure(kRiverConfig);
        game().level.NewGame();
        game().level.UpdateAreasInLevel();
        ASSERT_TRUE(game().InitWorldGrid());
        area.areaType = AREA_RIVER;
        area.areaIndex = 1;
        // Lane on row 1, traffic to the left at 90 units per second.
        track.Init(1, &area, 1, 0, 90.0f, 0, SpawnIntervals{});
    }

    // The cast is unchecked, so T must be the class the factory makes for this kind.
    template <typename T>
    T* PlaceKind(int kind, float x) {
        return static_cast<T*>(Place(track, TrackObjectFactory::MakeRiverObject(kind), x));
    }

    // Declared before the track, which is given its address, so it is destroyed after it.
    Area area;
    ObjectTrack track;
};

TEST_F(RiverTest, AWaterLilyDivesAfterTheFrogStoodOnItLongEnough) {
    worldtest::AddSprite("WATER_LILY_DIVING", 0.5f);
    auto* lily = PlaceKind<WaterLily>(TK_WATER_LILY, 400.0f);
    EXPECT_TRUE(lily->hasAnchor);
    EXPECT_FLOAT_EQ(lily->anchorOffsetX, 0.0f);
    frog().AttachTo(lily);
    // 1.5 of the 2 seconds are used up here; had the count carried over, the 1.5 after the second
    // landing would already start the dive.
    lily->Update(1.5f);
    frog().AttachTo(nullptr);
    lily->Update(5.0f);
    EXPECT_EQ(lily->state, OS_MOVING) << "the clock stops while nobody stands on it";
    frog().AttachTo(lily);
    lily->Update(1.5f);
    EXPECT_EQ(lily->state, OS_MOVING) << "a new landing starts a fresh countdown";
    lily->Update(0.5f);
    EXPECT_EQ(lily->state, OS_DIVING);
    // Two quarters make up the 0.5 second sprite, and only its end submerges the lily.
    lily->Update(0.25f);
    EXPECT_EQ(lily->state, OS_DIVING);
    lily->Update(0.25f);
    EXPECT_EQ(lily->state, OS_SUBMERGED) << "the dive runs once";
    EXPECT_EQ(track.GetObjectAt(400, 112), lily) << "a submerged object keeps its box";
}

TEST_F(RiverTest, AHippoDivesAfterALandingEvenWhenTheFrogHasLeft) {
    auto* hippo = PlaceKind<Hippo>(TK_HIPPO, 400.0f);
    EXPECT_FALSE(hippo->hasAnchor);
    frog().AttachTo(hippo);
    EXPECT_EQ(hippo->state, OS_HIPPO_ANGRY);
    EXPECT_TRUE(hippo->frogOn);
    frog().AttachTo(nullptr);
    EXPECT_FALSE(hippo->frogOn);
    // The wait runs on without a rider, unlike the lily's: 1.9 + 0.1 reaches the 2 seconds.
    hippo->Update(1.9f);
    EXPECT_EQ(hippo->state, OS_HIPPO_ANGRY);
    hippo->Update(0.1f);
    EXPECT_EQ(hippo->state, OS_DIVING);
    hippo->SetState(OS_SUBMERGED);
    frog().AttachTo(hippo);
    EXPECT_EQ(hippo->state, OS_HIPPO_ANGRY) << "landing on it brings it up again";
    EXPECT_FLOAT_EQ(hippo->angryTimer, 0.0f);
}

// What a player hears from the divers: the hippo grumbles when it is landed
// on and both splash when they go under; a lily is silent when landed on.
TEST_F(RiverTest, TheHippoGrumblesWhenLandedOnAndTheDiversAreHeardGoingUnder) {
    testsupport::SoundProbe probe(env.machine, env.dataDir, {"SOUND_HIPPO_ANGRY", "SOUND_DIVE"});
    worldtest::AddSprite("HIPPO_DIVING", 0.5f);
    worldtest::AddSprite("WATER_LILY_DIVING", 0.5f);
    auto* hippo = PlaceKind<Hippo>(TK_HIPPO, 200.0f);
    auto* lily = PlaceKind<WaterLily>(TK_WATER_LILY, 600.0f);
    using Heard = std::set<std::string>;
    struct Step {
        const char* what;
        std::function<void()> act;
        Heard started;
    };
    // Order matters, as each step starts from the state the one before left. The probe is asked
    // after every act, so a sound must begin in the very step that names it.
    const Step steps[] = {
        {"both swim", [&] { track.UpdateObjects(0.5f, false); }, {}},
        {"the frog lands on the hippo", [&] { frog().AttachTo(hippo); }, {"SOUND_HIPPO_ANGRY"}},
        {"the hippo waits", [&] { hippo->Update(1.9f); }, {}},
        {"the hippo dives", [&] { hippo->Update(0.1f); }, {"SOUND_DIVE"}},
        {"the hippo goes under", [&] { hippo->Update(0.5f); }, {}},
        {"the frog lands on the lily", [&] { frog().AttachTo(lily); }, {}},
        {"the lily waits", [&] { lily->Update(1.9f); }, {}},
        {"the lily dives", [&] { lily->Update(0.1f); }, {"SOUND_DIVE"}},
        {"the lily goes under", [&] { lily->Update(0.5f); }, {}},
    };
    for (const Step& step : steps) {
        step.act();
        const Heard started = probe.Started();
        EXPECT_EQ(started, step.started) << step.what << ": heard " << testsupport::Joined(started);
    }
}

struct SweepCase {
    // The frog's column as the tick recorded it, set apart from its present x so that each can be
    // tested alone.
    int tickPixelX;
    float frogX;
    bool springs;
};

// The swept columns are 296 to 301, both ends included, and one of the frog's two columns inside
// is enough: 301 counts though the frog is now at 310, and 296.4 counts though the tick began at
// 290. 302 and 295 each miss by one.
TEST_F(RiverTest, ATrapSpringsWhenTheBoxSweepsAcrossTheFrogsColumnInTheRowBelow) {
    // Moving left from 300.7 to 296.2 in one tick: a = 301, b = 296.
    const SweepCase cases[] = {
        {296, 296.0f, true}, {301, 310.0f, true}, {302, 302.0f, false}, {290, 296.4f, true}, {295, 295.0f, false},
    };
    for (const SweepCase& c : cases) {
        auto* box = PlaceKind<Box>(TK_BOX_BOMB, 300.7f);
        box->MoveX(-4.5f);
        EXPECT_EQ(box->prevPixel.x, 301);
        PutFrog(c.frogX, 37.0f);
        frog().tickPixel.x = c.tickPixelX;
        EXPECT_EQ(box->FrogPassesUnder(), c.springs) << "tick pixel " << c.tickPixelX << " frog x " << c.frogX;
    }
}

TEST_F(RiverTest, ATrapNeverSpringsOnItsOwnRowTwoRowsUpOrOnAJumpingFrog) {
    auto* box = PlaceKind<Box>(TK_BOX_HAMMER, 300.7f);
    box->MoveX(-4.5f);
    // Column 298 lies inside the sweep, so only the row (112 is the box's own) or the frog's state
    // can hold the trap back.
    const std::pair<float, int> cases[] = {{112.0f, FS_IDLE}, {37.0f, FS_MOVE_UP}, {37.0f, FS_PIERCED}};
    for (auto [frogY, frogState] : cases) {
        PutFrog(298.0f, frogY);
        frog().state = frogState;
        EXPECT_FALSE(box->FrogPassesUnder()) << "frog y " << frogY << " state " << frogState;
    }
    // Same sweep, one lane further up, so only the distance in rows differs.
    ObjectTrack higher;
    higher.Init(2, &area, 2, 0, 90.0f, 0, SpawnIntervals{});
    auto* far = static_cast<Box*>(Place(higher, TrackObjectFactory::MakeRiverObject(TK_BOX_HAMMER), 300.7f));
    far->MoveX(-4.5f);
    PutFrog(298.0f, 37.0f);
    EXPECT_FALSE(far->FrogPassesUnder()) << "two rows above the frog";
    PutFrog(298.0f, 37.0f);
    frog().state = FS_CATCH_INSECT;
    EXPECT_TRUE(box->FrogPassesUnder()) << "catching insects is no protection";
}

TEST_F(RiverTest, ASprungBoxHoldsTheFrogUntilItsAnimationEndsThenItsLaneDeletesIt) {
    worldtest::AddSprite("BOX_HAMMER_KILL", 0.5f);
    auto* box = PlaceKind<Box>(TK_BOX_HAMMER, 301.0f);
    PutFrog(298.0f, 37.0f);
    track.Update(0.05f, true);  // 301 -> 296.5
    EXPECT_EQ(box->state, OS_BOX_TRAP_KILL);
    EXPECT_EQ(frog().killingBox, box);
    ASSERT_EQ(frog().commandQueue.size(), 1u);
    EXPECT_EQ(frog().commandQueue.front(), FS_KILL_BOX_HAMMER);
    // Emptied by hand, so that a second spring would show as a new command.
    frog().commandQueue.clear();
    track.Update(0.3f, true);
    ASSERT_EQ(track.objects.size(), 1u);
    EXPECT_TRUE(frog().commandQueue.empty()) << "a sprung box does not spring again";
    // 0.3 + 0.3 passes the 0.5 second sprite and the lane deletes the box; the pointer must not be
    // followed after this.
    track.Update(0.3f, true);
    EXPECT_TRUE(track.objects.empty()) << "deleted in the tick its animation ends";
    EXPECT_EQ(frog().killingBox, nullptr);
}

TEST_F(RiverTest, ABoxSinksWithItsRiderThenSurfacesWithItsNormalOffsets) {
    worldtest::SpritePair drown = worldtest::AddSprite("BOX_DROWN_KILL", 1.0f);
    worldtest::SpritePair swim = worldtest::AddSprite("BOX_SWIMMING", 1.0f);
    worldtest::AddSprite("FROG_IDLE", 1.0f);
    auto* box = PlaceKind<Box>(TK_BOX_RED_BUTTON, 400.0f);
    PutFrog(400.0f, 112.0f);
    frog().AttachTo(box);
    box->Update(0.5f);
    box->Update(0.5f);
    ASSERT_EQ(frog().commandQueue.size(), 1u);
    EXPECT_EQ(frog().commandQueue.front(), FS_KILL_BOX_DROWN);
    EXPECT_FLOAT_EQ(box->frogOnTimer, 0.0f);
    EXPECT_EQ(swim.plain->last.dstX, 400 - 30) << "truncated float offsets";
    EXPECT_EQ(swim.plain->last.dstY, 600 - 25 - 112);

    // A step of no time makes the frog take up the queued command without advancing a clock.
    frog().Update(0.0f);
    EXPECT_EQ(frog().state, FS_KILL_BOX_DROWN);
    EXPECT_EQ(game().state, GS_FROG_DYING);
    EXPECT_EQ(box->state, OS_BOX_DROWN_KILL);
    // The drowning picture has its own offsets, 40 and 45, giving 360 and 443 instead of 370 and
    // 463. Two halves then end its 1 second.
    box->Update(0.5f);
    EXPECT_EQ(drown.plain->last.dstX, 400 - 40);
    EXPECT_EQ(drown.plain->last.dstY, 600 - 45 - 112);
    box->Update(0.5f);
    EXPECT_EQ(box->state, OS_MOVING);
    // Counted first, so the check proves a fresh swimming draw and not a leftover position from
    // before the sinking.
    int swimDraws = swim.plain->draws;
    box->Update(0.0f);
    EXPECT_EQ(swim.plain->draws, swimDraws + 1);
    EXPECT_EQ(swim.plain->last.dstX, 400 - 30);
}

// The lane runs left, the direction in which the hippo uses its mirrored sprite while the lily
// keeps the plain one.
TEST_F(RiverTest, RiverObjectsAreNeverMirrored) {
    worldtest::SpritePair lily = worldtest::AddSprite("WATER_LILY_SWIMMING", 1.0f);
    worldtest::SpritePair hippo = worldtest::AddSprite("HIPPO_SWIMMING", 1.0f);
    PlaceKind<WaterLily>(TK_WATER_LILY, 400.0f)->Update(0.1f);
    PlaceKind<Hippo>(TK_HIPPO, 400.0f)->Update(0.1f);
    EXPECT_EQ(lily.plain->draws, 1);
    EXPECT_EQ(lily.mirrored->draws, 0);
    EXPECT_EQ(hippo.mirrored->draws, 1) << "except the hippo, which turns with its lane";
}

}  // namespace
