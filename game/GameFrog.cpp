// The Game's side of the frog: the per-tick hazard test, catching insects,
// the on-screen test for jumps, and the insect list.
#include <cmath>

#include "game/Game.h"
#include "game/ScreenMessage.h"
#include "insects/Insect.h"
#include "insects/InsectFactory.h"
#include "config/SettingsManager.h"
#include "objects/RiverObject.h"
#include "objects/RoadObject.h"
#include "sound/SoundEngine.h"
#include "world/BlockInfo.h"

bool Game::CheckFrogDeath() {
    Point c = frog.GetCurrentPixel();
    if (level.timeLeft < 0.0f) {
        // Drawn where the jump had got to.
        frog.StoreKnockOverOffset();
        frog.SetState(FS_KNOCKED_OVER);
        ScreenMessage::Instance().ShowTimeOut();
        return true;
    }
    // In mid-air on a rocket jump, on a ride or jumping toward one, the frog
    // is above the traffic.
    bool airborne = frog.state == FS_ROCKET_JUMP || frog.state == FS_ROCKET_JUMP_BOARDING;
    if (!airborne && frog.ride == nullptr && !frog.HasLandingTarget() && BlockInfo::Instance().IsBlocked(c.x, c.y)) {
        frog.StoreKnockOverOffset();
        RoadObject* vehicle = dynamic_cast<RoadObject*>(GetTrackObjectAt(c.x, c.y));
        if (vehicle != nullptr) {
            const std::string& crash = CrashSoundOf(vehicle->kind);
            if (!crash.empty()) SoundEngine::Instance().Play(crash, vehicle->x);
        }
        frog.SetState(FS_KNOCKED_OVER);
        return true;
    }
    Point position = ToPixel(frog.x, frog.y);
    if (worldGrid.IsOutside(position.x, position.y)) {
        frog.SetState(FS_KNOCKED_OVER);
        return true;
    }
    // A seen point outside the grid has no cell: it counts as dry.
    bool water = !worldGrid.IsOutside(c.x, c.y) && (worldGrid.CellAt(c.x, c.y) & CELL_WATER) != 0;
    if (water && frog.state == FS_IDLE) {
        // Only river objects go under water (the truck's kill state shares the number).
        RiverObject* floating = dynamic_cast<RiverObject*>(frog.ride);
        bool noFooting = frog.ride == nullptr || (floating != nullptr && floating->state == OS_SUBMERGED);
        if (noFooting) {
            frog.SetState(FS_DROWN);
            return true;
        }
    }
    return false;
}

void Game::CatchInsects() {
    Point c = frog.GetCurrentPixel();
    // One catch reaches every insect within the distance.
    for (auto& insect : insects) {
        Point q = ToPixel(insect->x, insect->y);
        long long dx = c.x - q.x;
        long long dy = c.y - q.y;
        double distance = std::sqrt(static_cast<double>(dx * dx + dy * dy));
        if (distance < static_cast<double>(frog.catchInsectsDistance)) insect->OnEaten(&frog);
    }
}

bool Game::IsFrogOnScreen() {
    int screenY = static_cast<int>(std::floor(frog.y - static_cast<float>(RoundToPixel(viewPos.y)) + 0.5f));
    return screenY >= 1 && screenY <= 599;
}

void Game::UpdateInsects(float dt) {
    for (auto it = insects.begin(); it != insects.end();) {
        Insect* insect = it->get();
        insect->Update(dt);
        if (insect->cell == -1 || insect->removeMe) {
            it = insects.erase(it);
        } else {
            ++it;
        }
    }
    InsectFactory::Instance().Update(dt);
}

void Game::ResetInsects() {
    insects.clear();
    InsectFactory& factory = InsectFactory::Instance();
    factory.Init();
    int count = SettingsManager::Instance().GetInt("numInitialInsects");
    for (int i = 0; i < count; ++i) factory.Spawn();
}
