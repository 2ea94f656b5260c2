// The level play cycle: starting a game, building levels and the end-of-world
// scene, and the handlers of the states that show a level.
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "graphics/DirectDraw.h"
#include "insects/Insect.h"
#include "objects/TrackObject.h"
#include "objects/TrackObjectFactory.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"
#include "world/BlockInfo.h"
#include "world/WaterLilyGoal.h"

// Starts a game from scratch. The level counters are reset before SetUpLevel, which builds the
// areas from them. BA_START calls this before SetState(GS_PLAYING), so the first playing step
// finds a built level.
void Game::NewGame() {
    BlockInfo::Instance().Clear();
    level.NewGame();
    GameScore::Instance().Init();
    TrackObjectFactory::Instance().LoadFrequencies();
    SetUpLevel();
    viewTarget = Point{0, 0};
    UpdateCamera(5.0f);
    ScreenMessage::Instance().Clear();
    worldDoneTimer = 0.0f;
    showDownTimer = 0.0f;
}

// Rebuilds all that belongs to one level and is used for the first level, each next one and the
// restart after the show-down. SetUpAreas has to run before the pre-run below, since UpdateWorld
// moves what is in `areas`. Speed factors are not applied here; callers that need them call
// ApplySpeedFactor afterwards.
void Game::SetUpLevel() {
    level.UpdateAreasInLevel();
    InitWorldGrid();
    background.SetUp();
    SetUpAreas();
    LoadLevelObjects();
    frog.Reset();
    ResetInsects();
    LoadRoadTopLayer();
    LoadTopLayer();
    viewTarget = Point{0, 0};
    DirectDraw::Instance().StartFade(true);
    // The pre-run: the tracks are already populated when the level is first shown.
    float t = SettingsManager::Instance().GetFloat("initInterval");
    // Runs whole steps of 0.1 s until the interval is used up, so it can overshoot: 0.25 gives
    // three steps, 0.3 s in all. The frog, insects and level clock stand still meanwhile.
    while (t > 0.0f) {
        t -= 0.1f;
        UpdateWorld(0.1f, true);
    }
    // The world picture read for the band and the level's files are gone.
    platform::ReturnFreedMemory();
}

void Game::SetUpAreas() {
    areas.clear();
    areas.resize(static_cast<size_t>(std::max(0, level.areasInLevel)));
    // Area i of the level is number firstArea + i of the world: with firstArea 6 and three areas,
    // 6, 7 and 8.
    for (size_t i = 0; i < areas.size(); ++i) areas[i].Init(level.firstArea + static_cast<int>(i));
}

// Builds the end-of-world scene, which has no areas, level objects or insects. StepWorldDone and
// StepShowDown therefore update only the background and the frog, and both of their timers start
// from 0 here.
void Game::SetUpShowDown() {
    scrollVelocity = Vec2f{0.0f, 0.0f};
    worldDoneTimer = 0.0f;
    showDownTimer = 0.0f;
    level.areasInLevel = 3;
    InitWorldGrid();
    background.SetUp();
    viewPos = Vec2f{0.0f, 0.0f};
    frog.Reset();
    ClearLevelObjects();
    insects.clear();
    areas.clear();
    viewTarget = Point{0, 0};
    DirectDraw::Instance().StartFade(true);
}

// Sets the pace of the traffic for the frog now being played. The index is the number of frogs
// already home, so the first frog takes factor 0; outside the table the speeds stay as they are.
void Game::ApplySpeedFactor() {
    int index = level.numFrogsToGoal - level.frogsLeft;
    if (index < 0 || index >= static_cast<int>(level.frogSpeedFactors.size())) {
        DebugLog("No speed factor for frog %d of the level.\n", index);
        return;
    }
    float f = level.frogSpeedFactors[static_cast<size_t>(index)];
    // Up to level index 14 the factor is used as it stands, then each level adds a quarter: index
    // 15 gives 1.25 and index 18 gives 2.0.
    float m = level.levelIndex <= 14 ? 1.0f : static_cast<float>(level.levelIndex - 14) * 0.25f + 1.0f;
    for (Area& area : areas) area.ScaleSpeed(m * f);
}

void Game::UpdateWorld(float dt, bool moveAll) {
    for (Area& area : areas) area.Update(dt, moveAll);
    DrawRoadTopLayers();
    for (auto& object : levelObjects) object->Update(dt);
}

// Runs the clock down except while the frog is finishing or in the goal. The tick sounds when the
// whole second drops to 9 or lower: 10.02 to 9.98 plays it, 11.02 to 10.98 does not.
void Game::UpdateLevelTime(float dt) {
    int old = static_cast<int>(level.timeLeft);
    if (frog.state != FS_FINISH && frog.state != FS_IN_GOAL) level.timeLeft -= dt;
    int now = static_cast<int>(level.timeLeft);
    if (now < old && now < 10) SoundEngine::Instance().Play("SOUND_COUNT_DOWN");
}

// Aims the view two cells above the frog and keeps it within the background. With cells 50 pixels
// high, a frog at y 400 gives 300, and one at y 60 gives 0.
void Game::UpdateScrollTarget() {
    Point p = frog.GetCurrentPixel();
    int y = std::max(0, p.y - 2 * worldGrid.cellHeight);
    y = std::min(y, background.height - DirectDraw::Instance().height);
    viewTarget = Point{0, y};
}

namespace {

// The nearest of the things a bed stands for; it places the bed in the
// stereo field, so traffic passing the frog moves from one side to the other.
struct Nearest {
    float distance = FLT_MAX;
    // The middle of the field, kept when nothing was offered.
    float x = SoundEngine::kFieldWidth * 0.5f;

    // On equal distances the first one offered stays. Distances are only compared within one
    // Nearest, so any measure will do as long as all its offers use the same one.
    void Offer(float candidateDistance, float candidateX) {
        if (candidateDistance >= distance) return;
        distance = candidateDistance;
        x = candidateX;
    }
    void Offer(const Area& area, float px, float py) {
        if (const TrackObject* object = area.NearestObject(px, py))
            Offer(std::hypot(object->x - px, object->y - py), object->x);
    }
};

}  // namespace

// Sets the volume of each ambient loop by the nearest thing that makes the sound, and its stereo
// place by that thing's x. With `stop` the loops end, and the theme returns to full volume unless
// the game is paused, where it keeps its reduced level.
void Game::UpdateAmbientSounds(bool stop) {
    SoundEngine& sound = SoundEngine::Instance();
    const float themeVolume = (100.0f - themeVolumeCut) * 0.01f;
    if (stop) {
        sound.Stop("SOUND_AMBIENT_RIVER");
        sound.Stop("SOUND_AMBIENT_ROAD");
        sound.Stop("SOUND_AMBIENT_ROAD_UNDERGROUND");
        sound.Stop("SOUND_AMBIENT_INSECTS");
        sound.SetVolume("SOUND_THEME", state == GS_PAUSED ? themeVolume : 1.0f);
        return;
    }
    sound.SetVolume("SOUND_THEME", themeVolume);
    Point position = ToPixel(frog.x, frog.y);
    int row = worldGrid.CellIndexOf(position.x, position.y).y;
    Point pixel = frog.GetCurrentPixel();
    Vec2f p{static_cast<float>(pixel.x), static_cast<float>(pixel.y)};
    float river = 0.0f, road = 0.0f, underground = 0.0f, buzz = 0.0f;
    Nearest riverPlace, roadPlace, undergroundPlace, buzzPlace;
    for (Area& area : areas) {
        if (area.areaType == AREA_RIVER) {
            // 1.0 at distance 0, falling smoothly and never reaching 0: a distance of 40 gives
            // 0.5, 120 gives 0.25. The loudest area wins; volumes are not added up.
            river = std::max(river, 40.0f / (area.RowDistance(row) + 40.0f));
            riverPlace.Offer(area, p.x, p.y);
        } else {
            float v = 3000.0f / (area.DistanceToNearestObject(p.x, p.y) + 3000.0f);
            road = std::max(road, v);
            roadPlace.Offer(area, p.x, p.y);
            // An underground road feeds both loops, the common road sound and its own.
            if (area.areaType == AREA_ROAD_UNDERGROUND) {
                underground = std::max(underground, v);
                undergroundPlace.Offer(area, p.x, p.y);
            }
        }
    }
    for (auto& insect : insects) {
        Point at = ToPixel(insect->x, insect->y);
        float dx = static_cast<float>(at.x) - p.x;
        float dy = static_cast<float>(at.y) - p.y;
        // The squared distance is enough here, as the buzz formula is built on it: 20000, about
        // 141 pixels away, gives half volume.
        const float e = dx * dx + dy * dy;
        buzz = std::max(buzz, 20000.0f / (e + 20000.0f));
        buzzPlace.Offer(e, static_cast<float>(at.x));
    }
    static const char* const loops[] = {"SOUND_AMBIENT_RIVER", "SOUND_AMBIENT_ROAD", "SOUND_AMBIENT_ROAD_UNDERGROUND",
                                        "SOUND_AMBIENT_INSECTS"};
    for (const char* loop : loops) {
        if (!sound.IsPlaying(loop)) sound.PlayLooped(loop);
    }
    sound.SetVolume(loops[0], river);
    sound.SetVolume(loops[1], road);
    sound.SetVolume(loops[2], underground);
    sound.SetVolume(loops[3], buzz);
    sound.SetPlace(loops[0], riverPlace.x);
    sound.SetPlace(loops[1], roadPlace.x);
    sound.SetPlace(loops[2], undergroundPlace.x);
    sound.SetPlace(loops[3], buzzPlace.x);
}

// Tells whether the frog belongs beneath the traffic in this step, which decides the order in
// UpdateFrogAndWorld. On the river, on a ride, with a landing target or in one of the listed truck
// and rocket states it goes on top.
bool Game::IsFrogUnderObjects() {
    Point p = frog.GetCurrentPixel();
    Area* area = GetAreaAt(p.x, p.y);
    if (area == nullptr || area->areaType == AREA_RIVER) return false;
    int s = frog.state;
    if (s == FS_MOVE_DOWN_TRUCK_DOWN || s == FS_MOVE_UP_TRUCK_DOWN || s == FS_ROCKET_JUMP ||
        s == FS_ROCKET_JUMP_BOARDING)
        return false;
    return frog.ride == nullptr && !frog.HasLandingTarget();
}

// Brings a frog home in two stages, as StepPlaying calls this every step. An idle frog within
// reach is counted and paid once, because FS_FINISH keeps later steps out of that branch. When the
// frog has reached FS_IN_GOAL, the next frog, the next level or the end-of-world scene is set up.
bool Game::CheckFrogInGoal() {
    if (goal == nullptr) return false;
    float dx = frog.x - goal->x;
    float dy = frog.y - goal->y;
    float d = std::sqrt(dx * dx + dy * dy);
    // Written as a negated test so that a NaN distance also counts as not in the goal.
    if (!(d <= inGoalDistance)) return false;

    if (frog.state == FS_IDLE) {
        level.frogsLeft -= 1;
        GameScore::Instance().AddTimeBonus();
        if (level.frogsLeft == 0) {
            ScreenMessage::Instance().ShowAreaDone(GameScore::Instance().AddAreaDone());
        }
        frog.SetState(FS_FINISH);
        return true;
    }
    if (frog.state == FS_IN_GOAL) {
        if (level.frogsLeft > 0) {
            frog.Reset();
            ApplySpeedFactor();
            viewTarget = Point{0, 0};
        } else if (level.NextLevel()) {
            SetUpLevel();
            // Must follow SetUpLevel, which has just replaced the areas whose speed is scaled.
            ApplySpeedFactor();
        } else {
            SetState(GS_WORLD_DONE);
            level.firstArea = 6;
            if (level.lives < 3) level.lives = 3;
            SetUpShowDown();
        }
    }
    return true;
}

void Game::UpdateFrogAndWorld(float dt, bool moveAll, bool under) {
    if (under) frog.Update(dt);
    UpdateWorld(dt, moveAll);
    if (!under) frog.Update(dt);
}

// One step of normal play. The layer is chosen before the frog moves, so its place in the drawing
// order follows the state it had when the step began.
void Game::StepPlaying(float dt) {
    bool under = IsFrogUnderObjects();
    UpdateLevelTime(dt);
    // StepFrogDead takes the life and returns to GS_PLAYING, so a lost last life is noticed here,
    // one step later.
    if (level.lives == 0) {
        SetState(GS_GAME_OVER);
        return;
    }
    UpdateScrollTarget();
    UpdateCamera(dt);
    background.Update(dt);
    UpdateFrogAndWorld(dt, true, under);
    if (CheckFrogDeath()) {
        SetState(GS_FROG_DYING);
        return;
    }
    DrawTopLayers(dt);
    bool inGoal = CheckFrogInGoal();
    UpdateInsects(dt);
    GameScore::Instance().Update(dt);
    DrawHud(dt, false, inGoal);
    UpdateAmbientSounds(false);
}

// A dying frog is drawn after the traffic, so the player sees what happened
// to it instead of a pair of legs under a car.
void Game::StepFrogDying(float dt) {
    if (frog.deathDone) {
        // The life is only taken in StepFrogDead, so a count of 1 here means the last one is being
        // lost.
        SoundEngine::Instance().Play(level.lives == 1 ? "SOUND_GAME_OVER" : "SOUND_LOSE_LIFE");
        SetState(GS_FROG_DEAD);
        return;
    }
    UpdateScrollTarget();
    UpdateCamera(dt);
    background.Update(dt);
    UpdateFrogAndWorld(dt, false, false);
    DrawTopLayers(dt);
    UpdateInsects(dt);
    GameScore::Instance().Update(dt);
    DrawHud(dt, true, false);
    UpdateAmbientSounds(false);
}

// Holds the dead frog for waitAfterFrogDeath seconds, then takes a life and puts a fresh frog at
// play. The rest of the step still runs after the switch, so the frame is drawn in full.
void Game::StepFrogDead(float dt) {
    deathTimer += dt;
    if (deathTimer > waitAfterFrogDeath) {
        level.lives -= 1;
        SetState(GS_PLAYING);
        frog.Reset();
        deathTimer = 0.0f;
    }
    UpdateScrollTarget();
    UpdateCamera(dt);
    background.Update(0.0f);
    UpdateFrogAndWorld(dt, false, false);
    DrawTopLayers(dt);
    UpdateInsects(dt);
    GameScore::Instance().Update(dt);
    DrawHud(dt, true, false);
    UpdateAmbientSounds(false);
}

// Keeps the traffic moving behind the card for two seconds without a frog, then goes on to the
// high score entry. The timer is cleared for the next game.
void Game::StepGameOver(float dt) {
    SoundEngine::Instance().Stop("SOUND_FROG_IDLE");
    gameOverTimer += dt;
    if (gameOverTimer > 2.0f) {
        gameOverTimer = 0.0f;
        SetState(GS_ENTER_HIGH_SCORE);
    }
    background.Update(dt);
    UpdateWorld(dt, true);
    DrawHud(dt, true, false);
    DrawGameOverCard();
    UpdateAmbientSounds(false);
}

// The level frozen and dimmed under the pause panel. The frozen frame is
// drawn once with zero time and kept; later steps show the kept copy.
void Game::StepPaused(float /*dt*/) {
    SoundEngine::Instance().Stop("SOUND_FROG_IDLE");
    // False on the first paused step, and again whenever the kept copy is stale or lost. The frame
    // is then redrawn with zero time, dimmed and stored. The panel is drawn afterwards, so it is
    // neither dimmed nor part of the copy.
    if (!ShowPauseBackdrop()) {
        background.Update(0.0f);
        UpdateWorld(0.0f, true);
        frog.Update(0.0f);
        DrawTopLayers(0.0f);
        UpdateInsects(0.0f);
        GameScore::Instance().Update(0.0f);
        DrawHud(0.0f, false, false);
        KeepPauseBackdrop();
    }
    DrawPausePanel();
    UpdateAmbientSounds(true);
}

// Holds the frog idle until waitBeforeScrollUp has passed, then aims the view at the bottom of the
// world, moves the frog to its show-down position and hands over to StepShowDown.
void Game::StepWorldDone(float dt) {
    SoundEngine::Instance().Stop("SOUND_FROG_IDLE");
    worldDoneTimer += dt;
    UpdateCamera(dt);
    background.Update(dt);
    if (worldDoneTimer < waitBeforeScrollUp) {
        frog.SetState(FS_IDLE);
        frog.Update(0.0f);
    } else {
        viewTarget = Point{0, worldGrid.totalHeight - DirectDraw::Instance().height};
        SettingsManager& settings = SettingsManager::Instance();
        frog.SetPosition(static_cast<float>(settings.GetInt("frogPosShowDownPixX")),
                         static_cast<float>(settings.GetInt("frogPosShowDownPixY")));
        frog.SetState(FS_SHOW_DOWN_WAIT);
        SetState(GS_SHOW_DOWN);
    }
    GameScore::Instance().Update(dt);
    DrawHud(dt, false, false);
    UpdateAmbientSounds(false);
}

void Game::StepShowDown(float dt) {
    SoundEngine::Instance().Stop("SOUND_FROG_IDLE");
    showDownTimer += dt;
    UpdateCamera(dt);
    background.Update(dt);
    frog.Update(dt);
    GameScore::Instance().Update(dt);
    DrawHud(dt, false, false);
    if (showDownTimer > 15.0f) {
        SetState(GS_PLAYING);
        // The world starts over at its first area. This has to be set before SetUpLevel, which
        // numbers the areas from it.
        level.firstArea = 0;
        SetUpLevel();
        ApplySpeedFactor();
    }
}
