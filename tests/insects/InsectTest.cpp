/*
 * Moves insects and their factory forward in chosen clock steps and checks how they fly, pierce
 * the frog, get swallowed, look and appear. SetUpWorld loads the settings and builds the level;
 * after it a test places an insect with AddInsect or lets the factory spawn one. Insect::Update
 * advances one insect and at most marks it for removal, while game().UpdateInsects also takes
 * marked insects out of the list that owns them. Where chance matters, draws are queued on the
 * shared Randomizer beforehand, so their number and order count.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/Geometry.h"
#include "app/Labels.h"
#include "app/Randomizer.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "insects/Insect.h"
#include "insects/InsectFactory.h"
#include "world/WorldFixture.h"

namespace {

// Equal minimum and maximum speeds and zero chances take the randomness out of flight: an insect
// moves at 100 and never turns unless a test says otherwise.
constexpr const char* kInsectConfig =
    "InsectMoveMinSpeed 100\n"
    "InsectMoveMaxSpeed 100\n"
    "maxPierceDist 150\n"
    "insectMaxApproachTime 1\n"
    "shrinkInterval 0.5\n"
    "perCentChanceToChangeDirVert 0\n"
    "perCentChancePierce 0\n"
    "InsectMoveOffsetGlobalX -20\n"
    "InsectMoveOffsetGlobalY 20\n"
    "piercingScore -50\n"
    "butterflyScore 30\n";

class InsectTest : public worldtest::WorldTest {
protected:
    // `extra` is placed in front of the common settings because the first value of a key is the
    // one that counts: "shrinkInterval 0" passed here holds against the 0.5 that follows.
    void SetUpWorld(const std::string& extra = "") {
        Configure(extra + kInsectConfig);
        BuildLevel();
        GameScore::Instance().Init();
        ScreenMessage::Instance().Init();
        worldtest::AddSprite("FROG_IDLE", 1.0f);
        worldtest::AddSprite("FROG_MOVE_UP", 0.5f);
        // Tests measure approaches against this spot. The mouth, to which a swallowed insect is
        // drawn, is 10 higher at (420, 47).
        PutFrog(420.0f, 37.0f);
    }

    Insect* AddInsect(int kind, float x, float y, int state) {
        auto insect = std::make_unique<Insect>();
        // Init comes first, so that the position and state given by the test replace whatever it
        // chose.
        insect->Init(kind);
        insect->x = x;
        insect->y = y;
        // The qualified name calls the base class version, whatever Insect itself declares, so the
        // state is set without going through Insect's own handling.
        insect->GameObject::SetState(state);
        // The list owns the insect once it is moved in. The raw pointer stays good until the list
        // drops it, so tests must not use it after a removal.
        Insect* raw = insect.get();
        game().insects.push_back(std::move(insect));
        return raw;
    }
};

TEST_F(InsectTest, AnApproachStepsAtMostOneAndAHalfTimesItsSpeedPerAxis) {
    SetUpWorld();
    // The gap is 100 on both axes, and one step may cover 100 * 0.1 * 1.5 = 15 on each, hence 505
    // and 122.
    Insect* bug = AddInsect(IK_BIG_BUG, 520.0f, 137.0f, INS_APPROACH);
    bug->Update(0.1f);
    EXPECT_FLOAT_EQ(bug->x, 505.0f);
    EXPECT_FLOAT_EQ(bug->y, 122.0f) << "a diagonal approach moves on both axes at once";
    EXPECT_EQ(bug->stepX, -15);
    bool mirrored = true;
    bug->GetSpriteLabel(mirrored);
    EXPECT_TRUE(mirrored) << "equal steps: the vertical rule applies, and a step down is mirrored";
    // The gap of 8 is smaller than the 15 allowed, so the insect lands exactly on the frog instead
    // of passing it. With no vertical step, the horizontal rule picks the picture.
    bug->x = 428.0f;
    bug->y = 37.0f;
    bug->Update(0.1f);
    EXPECT_FLOAT_EQ(bug->x, 420.0f) << "the last step is only the gap";
    EXPECT_EQ(bug->stepX, -8);
    bug->GetSpriteLabel(mirrored);
    EXPECT_FALSE(mirrored) << "a step to the left is the plain picture";
}

// A negative speed setting made the step's bounds cross (std::clamp's
// precondition); the step is bounded by the speed's size either way.
TEST_F(InsectTest, ANegativeSpeedStepsAsFarAsItsSize) {
    SetUpWorld();
    Insect* bug = AddInsect(IK_BIG_BUG, 520.0f, 137.0f, INS_APPROACH);
    bug->speed = -100.0f;
    bug->Update(0.1f);
    EXPECT_EQ(bug->stepX, -15);
    EXPECT_FLOAT_EQ(bug->x, 505.0f);
}

TEST_F(InsectTest, AnInsectAtABusyFrogWaitsAndGivesUpAtItsMaximumApproachTime) {
    SetUpWorld();
    Insect* bug = AddInsect(IK_TAXI_BUG, 420.0f, 37.0f, INS_APPROACH);
    frog().state = FS_MOVE_UP;
    // Nine steps make 0.9 s, still short of the limit of 1 s; the tenth reaches it.
    for (int i = 0; i < 9; ++i) bug->Update(0.1f);
    EXPECT_EQ(bug->state, INS_APPROACH) << "it waits on the spot";
    EXPECT_FLOAT_EQ(bug->x, 420.0f);
    bug->Update(0.1f);
    EXPECT_NE(bug->state, INS_APPROACH) << "1 s of approach is the limit";
    EXPECT_FLOAT_EQ(bug->approachTime, 0.0f);
    EXPECT_TRUE(frog().commandQueue.empty()) << "no piercing";
}

TEST_F(InsectTest, AnInsectReachingAnIdleFrogPiercesItAndCostsPoints) {
    SetUpWorld();
    worldtest::AddSprite("INSECT_BIG_BUG_PIERCING", 0.3f);
    // The piercing costs 50 points, taken when it ends: 80 - 50 = 30.
    GameScore::Instance().score = 80;
    Insect* bug = AddInsect(IK_BIG_BUG, 420.0f, 37.0f, INS_APPROACH);
    // The clock is not restarted when the piercing begins. The step that arrives already counts
    // 0.1 s, so two more steps reach the sprite's 0.3 s.
    bug->animTime = 0.0f;
    bug->Update(0.1f);
    EXPECT_EQ(bug->state, INS_PIERCING);
    // The insect does not change the frog's state itself; it queues a command for the frog to
    // carry out.
    ASSERT_EQ(frog().commandQueue.size(), 1u);
    EXPECT_EQ(frog().commandQueue.front(), FS_PIERCED);
    bug->Update(0.1f);
    EXPECT_EQ(bug->state, INS_PIERCING);
    bug->Update(0.1f);
    EXPECT_NE(bug->state, INS_PIERCING) << "the clock the flight left reached the piercing length";
    EXPECT_EQ(GameScore::Instance().score, 30);
}

TEST_F(InsectTest, AnEatenInsectShrinksIntoTheMouthAndIsRemovedAfterTheShrinkInterval) {
    SetUpWorld();
    // An animation of 10 s cannot wrap within this test.
    worldtest::SpritePair look = worldtest::AddSprite("INSECT_BUTTERFLY_FLY_LEFT", 10.0f);
    Insect* bug = AddInsect(IK_BUTTERFLY, 480.0f, 47.0f, INS_FLY_LEFT);
    bug->OnEaten(&frog());
    EXPECT_TRUE(bug->eaten);
    EXPECT_EQ(GameScore::Instance().score, 30);
    // In each 1/50 s it closes the fraction of the gap to the mouth at
    // (420, 47) that the time since it was eaten is of the 0.5 s.
    game().UpdateInsects(0.02f);
    // 0.02 of 0.5 s closes 0.04 of the gap of 60, leaving 57.6.
    EXPECT_FLOAT_EQ(bug->x, 420.0f + 60.0f * (1.0f - 0.04f));
    game().UpdateInsects(0.02f);
    // The share grows with the time since it was eaten: now 0.04 of 0.5 s, so 0.08 of the
    // remaining 57.6 is closed and 52.992 is left.
    EXPECT_FLOAT_EQ(bug->x, 420.0f + 60.0f * (1.0f - 0.04f) * (1.0f - 0.08f));
    EXPECT_FLOAT_EQ(bug->y, 47.0f);
    // Brings the time to 0.25 s, half the interval, so the sprite is drawn at half its size.
    game().UpdateInsects(0.21f);
    ASSERT_EQ(look.plain->draws, 3);
    EXPECT_TRUE(look.plain->last.flags & RF_SCALED);
    EXPECT_EQ(look.plain->last.dstW, 20) << "half way through, half the size";
    // The usual offset is -20. The sprite has lost 20 pixels of width, so it moves right by half
    // of that, 10, to stay centred.
    EXPECT_EQ(look.plain->last.dstX, 10 + RoundToPixel(bug->x) - 20) << "shrinks about its centre";
    // Exactly 0.5 s: the share is 1 and the whole gap closes, but removal needs more time than the
    // interval.
    game().UpdateInsects(0.25f);
    ASSERT_EQ(game().insects.size(), 1u) << "0.5 s is not past the interval";
    EXPECT_FLOAT_EQ(bug->x, 420.0f) << "at the end of the interval it is at the mouth";
    game().UpdateInsects(0.01f);
    EXPECT_TRUE(game().insects.empty());
}

// The swallowing runs on the clock: after 0.3 s the insect has closed the
// same share of its gap whatever the display's rate.
TEST_F(InsectTest, TheSwallowIsTheSameAtAnyRate) {
    SetUpWorld();
    std::vector<float> xs;
    for (double rate : {50.0, 60.0, 75.0, 120.0, 144.0, 7.0}) {
        game().insects.clear();
        Insect* bug = AddInsect(IK_BUTTERFLY, 480.0f, 47.0f, INS_FLY_LEFT);
        bug->OnEaten(&frog());
        // Truncated to whole steps: at 7 Hz, 0.3 * 7 = 2.1 gives 2 steps.
        const int steps = static_cast<int>(0.3 * rate);
        for (int i = 0; i < steps; ++i) bug->Update(static_cast<float>(1.0 / rate));
        // Fills up what the truncation left, so each run ends at 0.3 s and the positions can be
        // compared.
        bug->Update(0.3f - bug->shrinkTime);
        xs.push_back(bug->x);
    }
    for (size_t i = 1; i < xs.size(); ++i) EXPECT_NEAR(xs[i], xs[0], 0.01f) << i;
    EXPECT_GT(xs[0], 420.0f);
    EXPECT_LT(xs[0], 421.0f) << "0.3 of 0.5 s: within a pixel of the mouth";
}

// An attacking insect moves in fractions of a pixel: at 30 pixels a second
// it closes 45 a second on each axis, at 50 Hz as at 144 Hz (it used to
// stand still below 33 pixels a second at 50 Hz, its step truncated to 0).
TEST_F(InsectTest, ASlowInsectReachesTheFrogInTheSameTimeAtAnyRate) {
    for (double rate : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        SetUpWorld("InsectMoveMinSpeed 30\nInsectMoveMaxSpeed 30\ninsectMaxApproachTime 5\n");
        worldtest::AddSprite("INSECT_BIG_BUG_PIERCING", 0.3f);
        // The gap is 45 across and 27 up. At 30 * 1.5 = 45 a second the larger one takes 1 s, and
        // the vertical one is closed earlier, after 0.6 s.
        Insect* bug = AddInsect(IK_BIG_BUG, 465.0f, 37.0f + 27.0f, INS_APPROACH);
        const float dt = static_cast<float>(1.0 / rate);
        double elapsed = 0.0;
        // The limit of 3 s ends the loop if the insect never arrives. It is below the approach
        // limit of 5 s set above, so giving up can't be mistaken for arriving.
        while (bug->state == INS_APPROACH && elapsed < 3.0) {
            bug->Update(dt);
            elapsed += dt;
        }
        EXPECT_EQ(bug->state, INS_PIERCING) << rate << " Hz";
        // 45 pixels at 45 a second, and the step that finds it arrived.
        EXPECT_NEAR(elapsed, 1.0 + dt, dt + 1e-4) << rate << " Hz";
        game().insects.clear();
    }
}

// Turns are decided once a second of flight, not once per first step after
// it: 100 decisions in 100.5 s at any rate (starting afresh at each step gave
// 98 at 50 Hz).
TEST_F(InsectTest, DirectionDecisionsComeOnceASecondAtAnyRate) {
    SetUpWorld("perCentChanceToChangeDirVert 100\n");
    for (double rate : {50.0, 60.0, 75.0, 120.0, 144.0}) {
        Insect* bug = AddInsect(IK_BUTTERFLY, 400.0f, 300.0f, INS_FLY_LEFT);
        // Far more draws than the 200 needed, so the queue can't run dry. All are 0, which makes
        // each decision come out the same way.
        std::vector<int> draws(1000, 0);
        Randomizer::Instance().ReplayForTests(draws);
        // The extra half second keeps rounding errors from pushing the hundredth decision past the
        // end.
        const int steps = static_cast<int>(100.5 * rate);
        for (int i = 0; i < steps; ++i) bug->Update(static_cast<float>(1.0 / rate));
        // A decision draws twice: the chance, then the new heading.
        EXPECT_EQ((draws.size() - Randomizer::Instance().PendingReplays()) / 2, 100u) << rate << " Hz";
        // Throws away the unused draws, so that none of them reaches the next round.
        Randomizer::Instance().ReplayForTests({});
        game().insects.clear();
    }
}

TEST_F(InsectTest, WithoutASwallowingTimeAnEatenInsectVanishesAtOnce) {
    SetUpWorld("shrinkInterval 0\n");
    worldtest::SpritePair look = worldtest::AddSprite("INSECT_BUTTERFLY_FLY_LEFT", 10.0f);
    Insect* bug = AddInsect(IK_BUTTERFLY, 480.0f, 47.0f, INS_FLY_LEFT);
    bug->OnEaten(&frog());
    // A step of no time is enough to mark the insect. It stays in the list, and `bug` stays good,
    // until UpdateInsects clears it out.
    bug->Update(0.0f);
    EXPECT_FLOAT_EQ(bug->x, 480.0f) << "no fraction of the gap without a time to divide";
    EXPECT_TRUE(bug->removeMe);
    EXPECT_EQ(look.plain->draws, 0);
    game().UpdateInsects(0.0f);
    EXPECT_TRUE(game().insects.empty());
}

TEST_F(InsectTest, EachKindAndStateShowsItsLookMirroredByItsHeading) {
    SetUpWorld();
    const std::pair<int, const char*> kinds[] = {
        {IK_BIG_BUG, "BIG_BUG"},   {IK_BUSINESS_BUG, "BUSINESS_BUG"}, {IK_BUTTERFLY, "BUTTERFLY"},
        {IK_NEWS_BUG, "NEWS_BUG"}, {IK_TAXI_BUG, "TAXI_BUG"},         {IK_TOOL_BUG, "TOOL_BUG"},
        {IK_VOYAGER_BUG, "VOYAGER_BUG"}};
    struct Look {
        int state;
        const char* suffix;  // nullptr: invisible
        bool mirrored;
    };
    const Look looks[] = {{INS_FLY_LEFT, "_FLY_LEFT", false}, {INS_FLY_RIGHT, "_FLY_LEFT", true},
                          {INS_FLY_UP, "_FLY_LEFT", false},   {INS_FLY_DOWN, "_FLY_LEFT", true},
                          {INS_PIERCING, "_PIERCING", false}, {INS_NEW, nullptr, false}};
    for (auto [kind, name] : kinds) {
        // Neither initialised nor added to the world: the label depends only on the kind, the
        // state and the last step.
        Insect bug;
        bug.kind = kind;
        for (const Look& look : looks) {
            bug.GameObject::SetState(look.state);
            // Starts with the opposite of the expected value, so the check fails if GetSpriteLabel
            // leaves the flag unwritten.
            bool mirrored = !look.mirrored;
            std::string expected = look.suffix != nullptr ? std::string("INSECT_") + name + look.suffix
                                                          : std::string("INVISIBLE_OBJECT");
            EXPECT_EQ(bug.GetSpriteLabel(mirrored), MakeLabel(expected)) << name << " " << look.state;
            EXPECT_EQ(mirrored, look.mirrored) << name << " " << look.state;
        }
    }
    // Approaching, the larger component of the last step decides.
    const std::tuple<int, int, bool> steps[] = {{5, 1, true}, {-5, 1, false}, {1, -5, true}, {1, 5, false}};
    Insect bug;
    bug.kind = IK_TAXI_BUG;
    bug.GameObject::SetState(INS_APPROACH);
    for (auto [stepX, stepY, mirrored] : steps) {
        bug.stepX = stepX;
        bug.stepY = stepY;
        bool seen = !mirrored;
        EXPECT_EQ(bug.GetSpriteLabel(seen), MakeLabel("INSECT_TAXI_BUG_FLY_LEFT"));
        EXPECT_EQ(seen, mirrored) << stepX << ", " << stepY;
    }
}

TEST_F(InsectTest, TheFlightClockWrapsOncePerTickAndTheInsectIsDrawnAtItsOffsetCorner) {
    SetUpWorld();
    worldtest::SpritePair look = worldtest::AddSprite("INSECT_NEWS_BUG_FLY_LEFT", 0.5f);
    Insect* bug = AddInsect(IK_NEWS_BUG, 300.0f, 300.0f, INS_FLY_UP);
    bug->speed = 0.0f;
    // 0.4 + 0.2 = 0.6 is past the length of 0.5, so one length is taken off and 0.1 remains.
    bug->animTime = 0.4f;
    bug->Update(0.2f);
    EXPECT_NEAR(bug->animTime, 0.1f, 1e-5f);
    EXPECT_NEAR(look.plain->lastAnimTime, 0.1f, 1e-5f);
    EXPECT_EQ(look.plain->last.dstX, 300 - 20);
    // World y runs upwards and screen y downwards, so the offset of 20 is added before turning
    // over: 600 - (300 + 20) = 280.
    EXPECT_EQ(look.plain->last.dstY, 600 - 20 - 300);
    // 0.1 + 1.2 = 1.3 loses one length only, which leaves 0.8, still beyond the 0.5 of the
    // animation.
    bug->Update(1.2f);
    EXPECT_NEAR(bug->animTime, 0.8f, 1e-5f) << "at most one wrap per tick";
}

TEST_F(InsectTest, WithoutTurnsAnInsectKeepsFlyingUntilItLeavesTheWorld) {
    SetUpWorld();
    Insect* bug = AddInsect(IK_NEWS_BUG, 60.0f, 300.0f, INS_FLY_LEFT);
    // Five steps of 100 * 0.1 = 10 take it from 60 to 10. The next one, of 20, puts it at -10,
    // outside the world.
    for (int i = 0; i < 5; ++i) game().UpdateInsects(0.1f);
    EXPECT_FLOAT_EQ(bug->x, 10.0f);
    EXPECT_EQ(bug->state, INS_FLY_LEFT);
    game().UpdateInsects(0.2f);
    EXPECT_TRUE(game().insects.empty());
}

TEST_F(InsectTest, KindsFollowTheirWeights) {
    struct Case {
        const char* weights;
        std::vector<int> draws;
        int kind;
    };
    // The weights divide the range of the draw in the order of the keys. With 2 0 3 0 0 0 1, draws
    // 0 and 1 are the big bug, 2 to 4 the butterfly and 5 the voyager bug. A draw beyond the total
    // still gives a kind: 13 with a total of 7 is the last one.
    const Case cases[] = {
        {"1 0 0 0 0 0 0", {5}, IK_BIG_BUG},
        {"0 1 0 0 0 0 0", {5}, IK_BUSINESS_BUG},
        {"1 1 1 1 1 1 1", {6}, IK_VOYAGER_BUG},
        {"1 1 1 1 1 1 1", {13}, IK_VOYAGER_BUG},
        {"2 0 3 0 0 0 1", {2}, IK_BUTTERFLY},
        {"2 0 3 0 0 0 1", {5}, IK_VOYAGER_BUG},
    };
    const char* keys[] = {"relFrequencyBigBug",  "relFrequencyBusinessBug", "relFrequencyButterfly",
                          "relFrequencyNewsBug", "relFrequencyTaxiBug",     "relFrequencyToolBug",
                          "relFrequencyVoyagerBug"};
    for (const Case& c : cases) {
        // The factory and settings of the previous case must go, so that this case starts from its
        // own weights.
        DestroyAllSingletons();
        std::string config;
        std::istringstream weights(c.weights);
        for (const char* key : keys) {
            int w = 0;
            weights >> w;
            config += std::string(key) + " " + std::to_string(w) + "\n";
        }
        testsupport::GameTestEnvironment local;
        local.LoadConfig(config + kInsectConfig + worldtest::BaseConfig());
        Randomizer::Instance().ReplayForTests(c.draws);
        EXPECT_EQ(InsectFactory::Instance().ChooseKind(), c.kind) << c.weights;
    }
}

TEST_F(InsectTest, WeightsAddingUpToZeroSpawnNothingAndSaySoOnce) {
    // The common settings name no frequencies, so they add up to 0 here.
    SetUpWorld();
    // Leaves only what the two Spawn calls write for the count below.
    env.ClearLog();
    InsectFactory::Instance().Spawn();
    InsectFactory::Instance().Spawn();
    EXPECT_TRUE(game().insects.empty());
    const std::string log = env.Log();
    const std::string line = "The insect frequencies add up to 0: no insects are spawned.\n";
    ASSERT_NE(log.find(line), std::string::npos);
    // The first and last match are the same place only if the line occurs once. The check above
    // rules out that both are npos, which would compare equal too.
    EXPECT_EQ(log.find(line), log.rfind(line)) << "logged once";
}

TEST_F(InsectTest, NewInsectsEnterAtAnEdgeCellAndFlyInward) {
    SetUpWorld("relFrequencyButterfly 1\n");
    // The third draw is the row: 3 * 75 + 37 = 262. The fourth is the only other one that differs
    // between the two lists, so it picks the side.
    Randomizer::Instance().ReplayForTests({0, 0, 3, 4});
    InsectFactory::Instance().Spawn();
    Randomizer::Instance().ReplayForTests({0, 0, 9, 7});
    InsectFactory::Instance().Spawn();
    ASSERT_EQ(game().insects.size(), 2u);
    const Insect& left = *game().insects.front();
    EXPECT_EQ(left.kind, IK_BUTTERFLY);
    EXPECT_FLOAT_EQ(left.x, 20.0f);
    EXPECT_FLOAT_EQ(left.y, 262.0f);
    EXPECT_EQ(left.state, INS_FLY_RIGHT);
    const Insect& right = *game().insects.back();
    EXPECT_FLOAT_EQ(right.x, 780.0f);
    EXPECT_FLOAT_EQ(right.y, 9 * 75 + 37.0f);
    EXPECT_EQ(right.state, INS_FLY_LEFT);
}

TEST_F(InsectTest, BelowTheMinimumEveryAttemptSpawnsAndAtTheMaximumNoneDoes) {
    SetUpWorld(
        "relFrequencyButterfly 1\n"
        "minNumInsects 3\n"
        "maxNumInsects 5\n"
        "insectSpawnChancePerCent 100\n"
        "insectSpawnInterval 1\n");
    InsectFactory& factory = InsectFactory::Instance();
    factory.Init();
    // Half an interval spawns nothing. The second half completes 1 s and makes the first attempt.
    factory.Update(0.5f);
    EXPECT_TRUE(game().insects.empty());
    factory.Update(0.5f);
    EXPECT_EQ(game().insects.size(), 1u);
    factory.Update(1.0f);
    factory.Update(1.0f);
    EXPECT_EQ(game().insects.size(), 3u);
    factory.Update(1.0f);
    factory.Update(1.0f);
    EXPECT_EQ(game().insects.size(), 5u) << "chance 100 between the counts";
    // The count is already at the maximum of 5, so even a chance of 100 adds nothing.
    factory.Update(1.0f);
    EXPECT_EQ(game().insects.size(), 5u) << "at the maximum no attempt spawns";

    // Attempts keep their beat at any step length: in steps of 0.3 s they
    // come at 1.2, 2.1, 3.0, 4.2 and 5.1 s (not every 1.2 s).
    game().insects.clear();
    // Cleared so that the attempts below are counted from 0 and not from time left over.
    factory.spawnTimer = 0.0f;
    // 18 steps make 5.4 s and so five attempts. Restarting the timer at 0 after each one would
    // give an attempt every 1.2 s and only four insects.
    for (int i = 0; i < 18; ++i) factory.Update(0.3f);
    EXPECT_EQ(game().insects.size(), 5u);
}

TEST_F(InsectTest, ALevelStartsWithItsInitialInsects) {
    SetUpWorld("relFrequencyButterfly 1\nnumInitialInsects 4\n");
    // Already there when the level is reset. ResetInsects has to drop it, so the result is four
    // butterflies and not five insects.
    AddInsect(IK_NEWS_BUG, 100.0f, 100.0f, INS_FLY_LEFT);
    game().ResetInsects();
    EXPECT_EQ(game().insects.size(), 4u);
    for (const auto& insect : game().insects) EXPECT_EQ(insect->kind, IK_BUTTERFLY);
}

}  // namespace
