// Sideways jumps from random places on trunks and hippos toward a barrel, a
// lily or a box floating beside them, at random lane speeds, directions and
// tick lengths, with the lane updated before or after the frog (the game does
// both). Every jump aimed at the anchored object must end on it, riding it,
// and stay there while both drift on: at its anchor, give or take the
// truncated pixel and, when the frog ticks first, the one tick its lane moves
// after the frog has landed.
//
// TARVELLION_TEST_SEED=n picks another draw, TARVELLION_SIDEWAYS_JUMPS=n
// another number of jumps (3000 by default).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

#include "frog/FrogTestFixture.h"

namespace {

int EnvironmentNumber(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::atoi(value) : fallback;
}

class SidewaysSoakTest : public frogtest::FrogTest {
protected:
    std::string ExtraConfig() const override {
        return "barrelObjectWidth 60\n"
               "barrelObjectHeight 50\n"
               "hippoObjectWidth 160\n"
               "hippoObjectHeight 50\n";
    }

    void SetUp() override {
        FrogTest::SetUp();
        for (const char* label : {"TRUNK_SWIMMING", "BARREL_SWIMMING", "HIPPO_SWIMMING", "HIPPO_DIVING",
                                  "WATER_LILY_SWIMMING", "WATER_LILY_DIVING", "BOX_SWIMMING"})
            worldtest::AddSprite(label, 0.5f);
    }

    // One tick of the frog and of its lane, in either order.
    void Tick(ObjectTrack& lane, float dt, bool frogFirst) {
        if (frogFirst) frog().Update(dt);
        lane.UpdateObjects(dt, true);
        if (!frogFirst) frog().Update(dt);
    }
};

TEST_F(SidewaysSoakTest, EveryJumpAimedAtAFloatingThingLandsOnItsAnchor) {
    const int jumps = EnvironmentNumber("TARVELLION_SIDEWAYS_JUMPS", 3000);
    std::mt19937 random(static_cast<uint32_t>(EnvironmentNumber("TARVELLION_TEST_SEED", 14)));
    auto uniform = [&](float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); };
    auto pick = [&](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };
    const int sources[] = {TK_TRUNK, TK_HIPPO};
    const int targets[] = {TK_BARREL, TK_WATER_LILY, TK_BOX_HAMMER, TK_BOX_RED_BUTTON, TK_BOX_BOMB};

    int aimed = 0;
    int missed = 0;
    std::ostringstream firstMisses;
    for (int i = 0; i < jumps; ++i) {
        const int row = 6 + pick(4);
        ObjectTrack& lane = Lane(row);
        lane.objects.clear();
        lane.speed = (pick(2) == 0 ? -1.0f : 1.0f) * uniform(20.0f, 120.0f);
        game().viewPos.y = RowY(row) - 300.0f;
        const int direction = pick(2) == 0 ? -1 : 1;

        const float sourceX = uniform(250.0f, 550.0f);
        TrackObject* source = PlaceOn(row, sources[pick(2)], sourceX);
        const int targetKind = targets[pick(5)];
        TrackObject* target = PlaceOn(row, targetKind, 0.0f);
        const float gap = uniform(0.0f, 30.0f);
        target->SetX(sourceX + static_cast<float>(direction) *
                                   (static_cast<float>(source->width + target->width) / 2.0f + gap));
        // Somewhere on the source's last 70 units toward the target.
        const float frogX = sourceX + static_cast<float>(direction) *
                                          (static_cast<float>(source->width) / 2.0f - uniform(0.0f, 70.0f));
        Ride(source, frogX);
        if (direction < 0) {
            frog().CommandMoveLeft();
        } else {
            frog().CommandMoveRight();
        }
        // Aimed at it means the jump plans to land on it: the frog plans after
        // its own drift, so the update order decides the borderline cases.
        bool jumped = false;
        float landingTick = 0.0f;
        for (int tick = 0; tick < 200 && !(jumped && frog().state == FS_IDLE); ++tick) {
            landingTick = uniform(0.008f, 0.04f);
            Tick(lane, landingTick, pick(2) == 0);
            jumped = jumped || Frog::IsJumpState(frog().state);
            if (jumped && frog().landingTarget != target) break;
        }
        if (frog().landingTarget != target) continue;
        ++aimed;
        for (int tick = 0; tick < 3; ++tick) Tick(lane, uniform(0.008f, 0.04f), pick(2) == 0);

        const float anchor = target->x + target->anchorOffsetX;
        const float slack = 1.0f + std::fabs(lane.speed) * landingTick;
        const Point seen = ToPixel(frog().x, frog().y);
        const bool onIt = jumped && frog().state == FS_IDLE && frog().ride == target && target->frogOn &&
                          std::fabs(frog().x - anchor) <= slack && target->Contains(seen.x, seen.y);
        if (!onIt && ++missed <= 5) {
            firstMisses << "jump " << i << ": kind " << targetKind << ", speed " << lane.speed << ", direction "
                        << direction << ", frog from " << frogX << " ended at " << frog().x << " in state "
                        << frog().state << ", the anchor at " << anchor
                        << (frog().ride == target ? ", riding it" : ", not riding it") << "\n";
        }
    }
    EXPECT_GT(aimed, jumps / 4) << "the draw aims too few jumps at a floating thing";
    EXPECT_EQ(missed, 0) << missed << " of " << aimed << " aimed jumps missed:\n" << firstMisses.str();
}

}  // namespace
