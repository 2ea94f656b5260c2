#include <gtest/gtest.h>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "support/GameTestEnvironment.h"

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

}  // namespace
