#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObjectFactory.h"
#include "support/GameTestEnvironment.h"
#include "world/WorldFixture.h"

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game& game = Game::Instance();
        game.scrollAcceleration = 400.0f;
        game.background.height = 1575;
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(CameraTest, ATargetWithinOnePixelSnaps) {
    Game& game = Game::Instance();
    game.viewPos = Vec2f{0.0f, 99.4f};
    game.scrollVelocity = Vec2f{0.0f, 30.0f};
    game.viewTarget = Point{0, 100};
    game.UpdateCamera(0.02f);
    EXPECT_EQ(game.viewPos.y, 100.0f);
    EXPECT_EQ(game.scrollVelocity.y, 0.0f);
}

// A view still moving fast when the target comes near (the frog turned back)
// stops on the target in the step that would carry it past, instead of
// overshooting and swinging back.
TEST_F(CameraTest, AFastViewThatWouldPassItsTargetInOneStepStopsOnIt) {
    struct Case {
        float from, speed;
        int to;
    };
    // 3 and 5 px short at 300 px/s, which covers 6 px a step; downwards too.
    const Case cases[] = {{297.0f, 300.0f, 300}, {295.0f, 300.0f, 300}, {603.0f, -300.0f, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " at " + std::to_string(c.speed));
        Game& game = Game::Instance();
        game.viewPos = Vec2f{0.0f, c.from};
        game.scrollVelocity = Vec2f{0.0f, c.speed};
        game.viewTarget = Point{0, c.to};
        game.UpdateCamera(0.02f);
        EXPECT_EQ(game.viewPos.y, static_cast<float>(c.to));
        EXPECT_EQ(game.scrollVelocity.y, 0.0f);
    }
}

TEST_F(CameraTest, FromRestItAcceleratesThenBrakesAndArrives) {
    Game& game = Game::Instance();
    game.viewTarget = Point{0, 600};
    game.UpdateCamera(0.02f);
    EXPECT_FLOAT_EQ(game.scrollVelocity.y, 0.02f * 400.0f);
    EXPECT_FLOAT_EQ(game.viewPos.y, 0.02f * 8.0f);
    float previous = game.viewPos.y;
    for (int i = 0; i < 1000 && game.viewPos.y != 600.0f; ++i) {
        game.UpdateCamera(0.02f);
        EXPECT_GE(game.viewPos.y, previous);
        previous = game.viewPos.y;
    }
    EXPECT_EQ(game.viewPos.y, 600.0f);
    EXPECT_EQ(game.scrollVelocity.y, 0.0f);
}

// From rest toward a target D away with acceleration a, in 20 ms steps: the
// view speeds up by a per second until its speed s has s² = a × distance left,
// then brakes at a / 2, which just stops it at the target (near that curve a
// step may speed up again). Continuously it would pass a third of the way
// speeding up, peak at sqrt(2aD/3) and arrive after sqrt(6D/a) seconds; the
// steps, which move at the new speed, arrive a little earlier.
TEST_F(CameraTest, ItSpeedsUpAtItsAccelerationBrakesAtHalfOfItAndArrivesOnTime) {
    struct Case {
        float from, to, acceleration;
    };
    const Case cases[] = {{0, 600, 400}, {0, 150, 900}, {1350, 0, 900}, {300, 1200, 900}};
    const float dt = 0.02f;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " at " + std::to_string(c.acceleration));
        Game& game = Game::Instance();
        game.background.height = 3000;
        game.scrollAcceleration = c.acceleration;
        game.scrollVelocity = Vec2f{0.0f, 0.0f};
        game.viewPos = Vec2f{0.0f, c.from};
        game.viewTarget = Point{0, static_cast<int>(c.to)};
        const float sign = c.to > c.from ? 1.0f : -1.0f;
        const float distance = std::abs(c.to - c.from);
        int steps = 0, speedingUp = 0, braking = 0;
        float peak = 0.0f, previous = 0.0f;
        while (game.viewPos.y != c.to && steps < 1000) {
            game.UpdateCamera(dt);
            ++steps;
            const float speed = sign * game.scrollVelocity.y;
            const float change = speed - previous;
            previous = speed;
            peak = std::max(peak, speed);
            if (speed == 0.0f) break;  // arrived: the view snaps onto the target
            if (std::abs(change - dt * c.acceleration) < 1e-3f) {
                ++speedingUp;
            } else if (std::abs(change + 0.5f * dt * c.acceleration) < 1e-3f) {
                ++braking;
            } else {
                ADD_FAILURE() << "step " << steps << " changed the speed by " << change;
            }
            EXPECT_LE(sign * (game.viewPos.y - c.to), 0.0f) << "it never overshoots";
        }
        EXPECT_EQ(game.viewPos.y, c.to);
        EXPECT_EQ(game.scrollVelocity.y, 0.0f);
        const float arrival = std::sqrt(6.0f * distance / c.acceleration);
        EXPECT_GT(steps * dt, 0.85f * arrival);
        EXPECT_LE(steps * dt, arrival);
        EXPECT_NEAR(peak, std::sqrt(2.0f * c.acceleration * distance / 3.0f), dt * c.acceleration);
        EXPECT_GT(braking, speedingUp) << "braking at half the acceleration takes longer than speeding up";
    }
}

TEST_F(CameraTest, TheViewStaysWithinTheBackground) {
    Game& game = Game::Instance();
    game.viewPos = Vec2f{0.0f, 970.0f};
    game.scrollVelocity = Vec2f{0.0f, 5000.0f};
    game.viewTarget = Point{0, 5000};
    game.UpdateCamera(0.1f);
    EXPECT_EQ(game.viewPos.y, 975.0f);
    game.viewPos = Vec2f{0.0f, 3.0f};
    game.scrollVelocity = Vec2f{0.0f, -5000.0f};
    game.viewTarget = Point{0, -300};
    game.UpdateCamera(0.1f);
    EXPECT_EQ(game.viewPos.y, 0.0f);
}

TEST_F(CameraTest, TopLayerOffsetsFollowTheFirstArea) {
    env.LoadConfig(
        "numSpritesInTopLayer 2\n"
        "topLayerOffsetX00 10\ntopLayerOffsetY00 1000\n"
        "topLayerOffsetX01 20\ntopLayerOffsetY01 2000\n"
        "numSpritesInRoadTopLayer 1\nroadTopLayerOffsetX00 5\nroadTopLayerOffsetY00 500\n");
    Game& game = Game::Instance();
    game.level.firstArea = 2;
    game.LoadRoadTopLayer();
    game.LoadTopLayer();
    ASSERT_EQ(game.topLayerOffsets.size(), 2u);
    EXPECT_EQ(game.topLayerOffsets[1], (Point{20, 1100}));
    ASSERT_EQ(game.roadTopLayerOffsets.size(), 1u);
    EXPECT_EQ(game.roadTopLayerOffsets[0], (Point{5, -400}));
}

// A top-layer sprite is placed by its bottom-left corner at its world
// offset (lowered by 450 per area the level starts above the world's first),
// in the view rounded to whole pixels. A number without a sprite is skipped.
TEST_F(CameraTest, TopLayersStandOnTheirOffsetsInTheRoundedView) {
    env.LoadConfig(
        "numSpritesInTopLayer 3\n"
        "topLayerOffsetX00 10\ntopLayerOffsetY00 1000\n"
        "topLayerOffsetX01 300\ntopLayerOffsetY01 1100\n"
        "topLayerOffsetX02 50\ntopLayerOffsetY02 700\n"
        "numSpritesInRoadTopLayer 1\nroadTopLayerOffsetX00 5\nroadTopLayerOffsetY00 500\n");
    worldtest::SpritePair top0 = worldtest::AddSprite("TOP_LAYER_00", 0.0f);
    worldtest::SpritePair top1 = worldtest::AddSprite("TOP_LAYER_01", 0.0f);
    worldtest::SpritePair road = worldtest::AddSprite("ROAD_TOP_LAYER_00", 0.0f);
    top0.plain->spriteHeight = 40;
    top1.plain->spriteHeight = 120;
    road.plain->spriteHeight = 60;
    struct Case {
        int firstArea;
        float viewY;
        std::pair<int, int> top0, top1, road;  // top-left corners on the screen
    };
    const Case cases[] = {
        {0, 500.0f, {10, 60}, {300, -120}, {5, 540}}, {0, 449.5f, {10, 10}, {300, -170}, {5, 490}},
        {0, 449.4f, {10, 9}, {300, -171}, {5, 489}},  {2, 0.0f, {10, 460}, {300, 280}, {5, 940}},
        {2, 80.0f, {10, 540}, {300, 360}, {5, 1020}},
    };
    Game& game = Game::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE("first area " + std::to_string(c.firstArea) + ", view " + std::to_string(c.viewY));
        game.level.firstArea = c.firstArea;
        game.LoadRoadTopLayer();
        game.LoadTopLayer();
        game.viewPos = Vec2f{0.0f, c.viewY};
        const int draws = top0.plain->draws;
        game.DrawTopLayers(0.0f);
        game.DrawRoadTopLayers();
        EXPECT_EQ(top0.plain->draws, draws + 1) << "each sprite once";
        EXPECT_EQ(std::make_pair(top0.plain->last.dstX, top0.plain->last.dstY), c.top0);
        EXPECT_EQ(std::make_pair(top1.plain->last.dstX, top1.plain->last.dstY), c.top1);
        EXPECT_EQ(std::make_pair(road.plain->last.dstX, road.plain->last.dstY), c.road);
    }
}

// In a play step the road's layer covers the lanes and, when traffic covers
// the frog, the frog as well; the top layer covers everything.
class PlayStepLayerTest : public worldtest::WorldTest {};

TEST_F(PlayStepLayerTest, TheTopLayerCoversTheFrogAndTheRoadLayerOnlyAFrogUnderTheTraffic) {
    Configure(
        "trunkObjectWidth 200\ntrunkObjectHeight 50\n"
        "numSpritesInTopLayer 1\ntopLayerOffsetX00 0\ntopLayerOffsetY00 300\n"
        "numSpritesInRoadTopLayer 1\nroadTopLayerOffsetX00 0\nroadTopLayerOffsetY00 200\n");
    BuildLevel();
    worldtest::AddAllWorldSprites(1.0f);
    std::vector<std::string> drawn;
    for (const char* label : {"FROG_IDLE", "TRUNK_SWIMMING", "ROAD_TOP_LAYER_00", "TOP_LAYER_00"})
        worldtest::AddSprite(label, 1.0f).plain->drawLog = &drawn;
    game().LoadRoadTopLayer();
    game().LoadTopLayer();
    TrackObject* trunk = Place(Track(1, 0), TrackObjectFactory::MakeRiverObject(TK_TRUNK), 420.0f);

    struct Case {
        const char* where;
        float y;
        bool rides;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {"on the start strip", 37.0f, false, {"ROAD_TOP_LAYER_00", "FROG_IDLE", "TOP_LAYER_00"}},
        {"on a road lane", 112.0f, false, {"FROG_IDLE", "ROAD_TOP_LAYER_00", "TOP_LAYER_00"}},
        {"riding a trunk", 337.0f, true, {"TRUNK_SWIMMING", "ROAD_TOP_LAYER_00", "FROG_IDLE", "TOP_LAYER_00"}},
    };
    for (const Case& c : cases) {
        PutFrog(420.0f, c.y);
        frog().AttachTo(c.rides ? trunk : nullptr);
        game().state = GS_PLAYING;
        drawn.clear();
        game().RunStateHandler(0.02f);
        EXPECT_EQ(game().state, GS_PLAYING) << c.where;
        if (!c.rides) std::erase(drawn, "TRUNK_SWIMMING");
        // After the top layer comes the HUD, which draws the frog once more
        // over its bottom band: not the world's order.
        auto top = std::find(drawn.begin(), drawn.end(), "TOP_LAYER_00");
        if (top != drawn.end()) drawn.erase(top + 1, drawn.end());
        EXPECT_EQ(drawn, c.order) << c.where;
    }
}

}  // namespace
