// What the world costs a play step: one Game::UpdateWorld of the busiest
// level (seven areas of the shipped configuration, after the level start's
// pre-run), without drawing. Every sprite the traffic asks for is a sprite
// that draws nothing, so the figure is the world's own logic plus the sprite
// lookups, not the blitters (BlitBench and GameBench measure those).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <string>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/Randomizer.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObjectFactory.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"

namespace {

class NullSprite : public Sprite {
public:
    void Render(const RenderParams& /*params*/) override {}
    int GetWidth() override { return 1; }
    int GetHeight() override { return 1; }
};

void RegisterWorldSprites() {
    static const char* const labels[] = {
        "RAGTOP_OPEN_DRIVE", "RAGTOP_CLOSED_DRIVE", "SMALL_CAR_DRIVE", "TRUCK_GARBAGE_DRIVE",
        "TRUCK_CHEZ_FRED_DRIVE", "TRUCK_ELECTRIC_DRIVE", "TRUCK_AQUARIUM_DRIVE", "TRUCK_CEMENT_MIXER_DRIVE",
        "TRUCK_GARBAGE_KILL", "TRUCK_CHEZ_FRED_KILL", "TRUCK_ELECTRIC_KILL", "TRUCK_AQUARIUM_KILL",
        "TRUCK_CEMENT_MIXER_KILL", "SHADOW_RAGTOP", "SHADOW_SMALL_CAR", "SHADOW_TRUCK", "STAR_TRUCK", "FROG_LEG",
        "TRUNK_SWIMMING", "BARREL_SWIMMING", "HIPPO_SWIMMING", "HIPPO_DIVING", "WATER_LILY_SWIMMING",
        "WATER_LILY_DIVING", "BOX_SWIMMING", "BOX_DROWN_KILL", "BOX_HAMMER_KILL", "BOX_RED_BUTTON_KILL",
        "BOX_BOMB_KILL", "PIRANHA_SWIMMING", "INVISIBLE_OBJECT", "FROG_IDLE",
    };
    SpriteManager& sprites = SpriteManager::Instance();
    for (const char* name : labels) {
        std::string label = MakeLabel(name);
        SpriteInfo info;
        info.name = label;
        info.type = 2;
        info.animLength = 1.0f;
        sprites.RegisterSpriteInfo(info);
        sprites.AddSprite(new NullSprite, label, false);
        sprites.AddSprite(new NullSprite, label, true);
    }
}

// The build maps source paths out of __FILE__, so the tree is named by CMake.
std::string SourceDirectory() { return TARVELLION_SOURCE_DIR; }

void BM_WorldUpdateBusiestLevel(benchmark::State& state) {
    DestroyAllSingletons();
    char pattern[] = "/tmp/tarvellion-worldbench-XXXXXX";
    std::string scratch = mkdtemp(pattern) != nullptr ? pattern : "";
    SetDebugLogDirectory(scratch);
    ResetDebugLog();
    platform::HeadlessPlatform machine;
    platform::SetPlatform(&machine);
    platform::WindowOptions options;
    machine.CreateGameWindow(options);
    DirectDraw::Instance().Init(800, 600, 16, true);
    FileLoader::SetHostDataDirectory(SourceDirectory() + "/content");
    if (!SettingsManager::Instance().LoadSettings("data\\config.txt")) {
        state.SkipWithError("content/config.txt not found");
        return;
    }
    RegisterWorldSprites();
    Randomizer::Instance().Seed(20240601);

    Game& game = Game::Instance();
    game.level.NewGame();
    game.level.levelIndex = 14;  // from level 14 on a level shows all seven areas
    game.level.firstArea = 0;
    game.level.UpdateAreasInLevel();
    TrackObjectFactory::Instance().LoadFrequencies();
    if (!game.InitWorldGrid()) {
        state.SkipWithError("the world grid could not be built");
        return;
    }
    game.areas.clear();
    game.areas.resize(static_cast<size_t>(game.level.areasInLevel));
    for (size_t i = 0; i < game.areas.size(); ++i) game.areas[i].Init(static_cast<int>(i));
    game.frog.Reset();
    for (float t = SettingsManager::Instance().GetFloat("initInterval"); t > 0.0f; t -= 0.1f) {
        game.UpdateWorld(0.1f, true);
    }

    size_t objects = 0;
    for (const Area& area : game.areas) {
        for (const ObjectTrack& track : area.tracks) objects += track.objects.size() + (track.piranha ? 1 : 0);
    }
    for (auto _ : state) game.UpdateWorld(0.02f, true);
    state.counters["areas"] = static_cast<double>(game.areas.size());
    state.counters["objects"] = static_cast<double>(objects);

    DestroyAllSingletons();
    platform::SetPlatform(nullptr);
    SetDebugLogDirectory("");
    FileLoader::SetHostDataDirectory("data");
    if (!scratch.empty()) {
        std::string command = "rm -rf '" + scratch + "'";
        if (std::system(command.c_str()) != 0) scratch.clear();
    }
}

}  // namespace

BENCHMARK(BM_WorldUpdateBusiestLevel)->Unit(benchmark::kMicrosecond);
