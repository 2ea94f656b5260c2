// Shared set-up for the world, object, frog and insect tests: a fresh game on
// the headless machine with a small settings file, sprites that record where
// they were drawn instead of drawing, and helpers to lay out a level or a
// single lane by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "app/Randomizer.h"
#include "game/Game.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObject.h"
#include "support/GameTestEnvironment.h"
#include "world/Area.h"
#include "world/BlockInfo.h"
#include "world/ObjectTrack.h"

namespace worldtest {

// Remembers its draw calls; draws nothing. With a drawLog, each draw also
// appends the sprite's name to it (for tests of the drawing order).
class RecordingSprite : public Sprite {
public:
    void Render(const RenderParams& params) override {
        ++draws;
        last = params;
        lastAnimTime = animTime;
        if (drawLog != nullptr) drawLog->push_back(name);
    }
    int GetWidth() override { return spriteWidth; }
    int GetHeight() override { return spriteHeight; }

    int draws = 0;
    RenderParams last;
    float lastAnimTime = 0.0f;
    int spriteWidth = 40;
    int spriteHeight = 40;
    std::string name;
    std::vector<std::string>* drawLog = nullptr;
};

struct SpritePair {
    RecordingSprite* plain = nullptr;
    RecordingSprite* mirrored = nullptr;
};

// Registers a label (upper-case name) with an animation length and a plain
// and a mirrored recording sprite.
inline SpritePair AddSprite(const std::string& name, float animLength) {
    SpriteManager& sprites = SpriteManager::Instance();
    std::string label = MakeLabel(name);
    SpriteInfo info;
    info.name = label;
    info.type = 2;
    info.animLength = animLength;
    sprites.RegisterSpriteInfo(info);
    SpritePair pair;
    pair.plain = new RecordingSprite;
    pair.mirrored = new RecordingSprite;
    pair.plain->animLength = animLength;
    pair.mirrored->animLength = animLength;
    pair.plain->name = name;
    pair.mirrored->name = name;
    sprites.AddSprite(pair.plain, label, false);
    sprites.AddSprite(pair.mirrored, label, true);
    return pair;
}

// Every label the world, the frog and the insects draw, with one animation length.
inline void AddAllWorldSprites(float animLength) {
    static const char* const names[] = {
        "RAGTOP_OPEN_DRIVE", "RAGTOP_CLOSED_DRIVE", "SMALL_CAR_DRIVE", "TRUCK_GARBAGE_DRIVE",
        "TRUCK_CHEZ_FRED_DRIVE", "TRUCK_ELECTRIC_DRIVE", "TRUCK_AQUARIUM_DRIVE", "TRUCK_CEMENT_MIXER_DRIVE",
        "TRUCK_GARBAGE_KILL", "TRUCK_CHEZ_FRED_KILL", "TRUCK_ELECTRIC_KILL", "TRUCK_AQUARIUM_KILL",
        "TRUCK_CEMENT_MIXER_KILL", "SHADOW_RAGTOP", "SHADOW_SMALL_CAR", "SHADOW_TRUCK", "STAR_TRUCK", "FROG_LEG",
        "TRUNK_SWIMMING", "BARREL_SWIMMING", "HIPPO_SWIMMING", "HIPPO_DIVING", "WATER_LILY_SWIMMING",
        "WATER_LILY_DIVING", "BOX_SWIMMING", "BOX_DROWN_KILL", "BOX_HAMMER_KILL", "BOX_RED_BUTTON_KILL",
        "BOX_BOMB_KILL", "PIRANHA_SWIMMING", "INVISIBLE_OBJECT", "FROG_IDLE", "FROG_MOVE_LEFT", "FROG_MOVE_RIGHT",
        "FROG_MOVE_UP", "FROG_MOVE_DOWN", "FROG_MOVE_DOWN_TRUCK_DOWN", "FROG_MOVE_UP_TRUCK_UP",
        "FROG_MOVE_UP_TRUCK_DOWN", "FROG_ROCKET_JUMP", "FROG_ROCKET_JUMP_BOARDING", "FROG_CATCH_INSECT",
        "FROG_PIERCED", "FROG_KNOCKED_OVER", "FROG_DROWN", "FROG_FINISH", "FROG_IN_GOAL", "FROG_KILL_BOX_DROWN",
        "FROG_KILL_BOX_BOMB", "FROG_KILL_BOX_HAMMER", "FROG_KILL_BOX_RED_BUTTON", "FROG_KILL_PIRANHA",
        "FROG_KILL_TRUCK_LEFT", "FROG_KILL_TRUCK_RIGHT", "FROG_SHOW_DOWN_WAIT", "HAMMER_DOWN", "EXPLOSION",
    };
    for (const char* name : names) AddSprite(name, animLength);
    for (const char* bug : {"BIG_BUG", "BUSINESS_BUG", "BUTTERFLY", "NEWS_BUG", "TAXI_BUG", "TOOL_BUG", "VOYAGER_BUG"}) {
        AddSprite(std::string("INSECT_") + bug + "_FLY_LEFT", animLength);
        AddSprite(std::string("INSECT_") + bug + "_PIERCING", animLength);
    }
}

// A world of 20 columns of 40 units; every area is two lanes and a grass row
// above a one-row start strip, so area i (of the level) has its lanes on rows
// 1 + 3i and 2 + 3i.
inline const char* BaseConfig() {
    return "gridWidthUnits 800\n"
           "numLatCells 20\n"
           "numWorlds 3\n"
           "numAreas 7\n"
           "numVisibleAreas 3\n"
           "numTracksPerArea 2\n"
           "numCellsStartStrip 1\n"
           "numCellsPerTrack 1\n"
           "numCellsPerGrassStrip 1\n"
           "levelTimeSeconds 60\n"
           "numFrogsToGoal 3\n"
           "numFrogLifes 3\n"
           "maxNumBonusLifes 2\n"
           "starScoreBonus 200\n"
           "areaType00 1\n"
           "areaType01 2\n"
           "areaType02 0\n"
           "areaType03 2\n"
           "areaType04 2\n"
           "areaType05 1\n"
           "areaType06 2\n"
           "frogStartCellLat_00_00 10\n"
           "frogStartCellLong_00_00 0\n"
           "frogObjectWidth 30\n"
           "frogObjectHeight 30\n"
           "catchInsectsDistance 60\n"
           "frogRocketJumpInterval 0.5\n";
}

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { Randomizer::Instance().Seed(1234); }

    // The test's own lines come first, so they win over the base values.
    void Configure(const std::string& extra = "") { env.LoadConfig(extra + BaseConfig()); }

    Game& game() { return Game::Instance(); }
    Frog& frog() { return Game::Instance().frog; }

    // Level 0 of a new game: grid and areas as the level start builds them.
    void BuildLevel() {
        Game& g = Game::Instance();
        g.level.NewGame();
        g.level.UpdateAreasInLevel();
        ASSERT_TRUE(g.InitWorldGrid());
        g.areas.clear();
        g.areas.resize(static_cast<size_t>(g.level.areasInLevel));
        for (size_t i = 0; i < g.areas.size(); ++i) g.areas[i].Init(g.level.firstArea + static_cast<int>(i));
    }

    // Puts an object on a lane at x (attached, so it stands on the lane's row).
    template <typename T>
    T* Place(ObjectTrack& track, std::unique_ptr<T> object, float x) {
        T* raw = object.get();
        track.objects.push_back(std::move(object));
        raw->Attach(&track);
        raw->SetX(x);
        return raw;
    }

    ObjectTrack& Track(size_t area, size_t track) { return Game::Instance().areas[area].tracks[track]; }

    // Puts the idle frog on the centre of a cell, with nothing queued.
    void PutFrog(float x, float y) {
        Frog& f = Game::Instance().frog;
        f.SetPosition(x, y);
        f.SetState(FS_IDLE);
        f.commandQueue.clear();
        f.tickPixel = ToPixel(x, y);
    }

    testsupport::GameTestEnvironment env;
};

}  // namespace worldtest
