/*
 * Plays one level with random key presses and checks on each tick that the frog's pointers still
 * match objects held by the tracks. The test builds the grid, areas, frog and insects by hand from
 * the real configuration, lets the world run in, then steps frog, world, death check and insects
 * itself. A dead frog is reset inside the loop, so the run carries on through deaths.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "config/SettingsManager.h"
#include "frog/Frog.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "insects/Insect.h"
#include "objects/Box.h"
#include "objects/TrackObjectFactory.h"
#include "world/WorldFixture.h"

namespace {

// Compares addresses only and never reads through object, so a pointer whose target is already
// deleted can be passed in.
bool IsLive(const TrackObject* object) {
    for (Area& area : Game::Instance().areas) {
        for (ObjectTrack& track : area.tracks) {
            for (auto& listed : track.objects) {
                if (listed.get() == object) return true;
            }
        }
    }
    return false;
}

// The shipped configuration's busiest level, played for a minute by a frog
// that presses random keys and is reset after every death: the frog's
// pointers must only ever name objects that their tracks still hold.
class WorldSoakTest : public worldtest::WorldTest {};

TEST_F(WorldSoakTest, AMinuteOfRandomPlayNeverLeavesTheFrogPointingAtADeletedObject) {
    std::ifstream file(std::string(TARVELLION_SOURCE_DIR) + "/content/config.txt");
    ASSERT_TRUE(file.good());
    std::stringstream config;
    config << file.rdbuf();
    env.LoadConfig(config.str());
    worldtest::AddAllWorldSprites(0.5f);
    Randomizer::Instance().Seed(77);

    Game& g = game();
    g.level.NewGame();
    g.level.levelIndex = 14;
    g.level.UpdateAreasInLevel();
    TrackObjectFactory::Instance().LoadFrequencies();
    GameScore::Instance().Init();
    ScreenMessage::Instance().Init();
    ASSERT_TRUE(g.InitWorldGrid());
    g.areas.resize(static_cast<size_t>(g.level.areasInLevel));
    for (size_t i = 0; i < g.areas.size(); ++i) g.areas[i].Init(static_cast<int>(i));
    g.frog.Reset();
    g.ResetInsects();
    g.state = GS_PLAYING;
    // Thirty steps of 0.1 s run the world for 3 s before the frog's first update.
    for (int i = 0; i < 30; ++i) g.UpdateWorld(0.1f, true);

    int ridingTicks = 0;
    int deaths = 0;
    // 3000 ticks of 0.02 s make the 60 s; a key is pressed every seventh tick, or every 0.14 s.
    for (int tick = 0; tick < 3000; ++tick) {
        if (tick % 7 == 0) {
            switch (rand32767() % 6) {
                case 0:
                case 1: g.frog.CommandMoveUp(); break;
                case 2: g.frog.CommandMoveLeft(); break;
                case 3: g.frog.CommandMoveRight(); break;
                case 4: g.frog.CommandMoveDown(); break;
                default: g.frog.CommandCatchInsects(); break;
            }
        }
        // Keep the frog on screen so that every kind of jump stays possible.
        g.viewPos.y = std::max(0.0f, g.frog.y - 150.0f);
        // Sampled before the updates, so the world step and the death check both use the state the
        // tick began with.
        bool playing = g.state == GS_PLAYING;
        // Refilled each tick so the level clock cannot run down over the run.
        g.level.timeLeft = 60.0f;
        g.frog.Update(0.02f);
        g.UpdateWorld(0.02f, playing);
        if (playing && g.CheckFrogDeath()) g.state = GS_FROG_DYING;
        g.UpdateInsects(0.02f);
        if (g.state == GS_FROG_DYING && g.frog.deathDone) {
            ++deaths;
            g.frog.Reset();
            g.state = GS_PLAYING;
        }
        if (g.frog.ride != nullptr) {
            ++ridingTicks;
            ASSERT_TRUE(IsLive(g.frog.ride)) << "tick " << tick;
            // Reads through the pointer only after the assertion above has found it in a track.
            ASSERT_TRUE(g.frog.ride->frogOn);
        }
        if (g.frog.landingTarget != nullptr) {
            ASSERT_TRUE(IsLive(g.frog.landingTarget)) << "tick " << tick;
        }
        if (g.frog.killingBox != nullptr) {
            ASSERT_TRUE(IsLive(g.frog.killingBox)) << "tick " << tick;
        }
    }
    EXPECT_EQ(env.Log().find("Invalid"), std::string::npos) << env.Log();
    // Without a ride the checks on it would never have run, and the test would pass while proving
    // nothing.
    EXPECT_GT(ridingTicks, 0) << "the run should have ridden something";
    EXPECT_GT(deaths, 0) << "and died at least once";
}

}  // namespace
