#include "support/Autopilot.h"

#include <cmath>
#include <cstdlib>

#include "app/Labels.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObject.h"
#include "objects/Truck.h"
#include "world/BlockInfo.h"
#include "world/WaterLilyGoal.h"

namespace testsupport {

namespace {
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
}

float Autopilot::JumpSeconds() const {
    SpriteInfo* info = SpriteManager::Instance().GetSpriteInfo(MakeLabel("FROG_MOVE_UP"));
    // The frog's clock runs at 1.25 times the game's during a jump.
    return info != nullptr ? info->animLength * 0.8f : 0.4f;
}

bool Autopilot::IsLaneRow(int row) const {
    for (Area& area : Game::Instance().areas)
        for (const ObjectTrack& track : area.tracks)
            if (track.row == row) return true;
    return false;
}

bool Autopilot::IsRiverRow(int row) const {
    for (Area& area : Game::Instance().areas)
        for (const ObjectTrack& track : area.tracks)
            if (track.row == row) return track.IsRiver();
    return false;
}

bool Autopilot::SafeAt(int px, int py, float arrival, float hold) const {
    Game& game = Game::Instance();
    if (game.worldGrid.IsOutside(px, py)) return false;
    if (px < 50 || px > game.worldGrid.totalWidth - 50) return false;
    BlockInfo& blocks = BlockInfo::Instance();
    const int row = game.worldGrid.CellIndexOf(px, py).y;
    const bool water = (game.worldGrid.CellAt(px, py) & CELL_WATER) != 0;
    if (water || IsRiverRow(row)) {
        TrackObject* ride = game.GetTrackObjectAfter(px, py, arrival);
        if (ride == nullptr) return false;
        if (ride->kind == TK_HIPPO || ride->kind >= TK_BOX_HAMMER) return false;
        // The ride must carry the frog a while without taking it off the world.
        float drift = ride->GetTrackSpeed() * (arrival + 0.6f);
        float endX = static_cast<float>(px) + drift;
        if (endX < 25.0f || endX > static_cast<float>(game.worldGrid.totalWidth - 25)) return false;
        return game.GetTrackObjectAfter(px, py, arrival + 0.15f) == ride;
    }
    if (blocks.IsBlocked(px, py)) return false;
    if (IsLaneRow(row)) {
        for (float s = 0.0f; s <= arrival + hold; s += 0.04f)
            if (blocks.IsBlockedAfter(px, py, s)) return false;
        TrackObject* object = game.GetTrackObjectAfter(px, py, arrival);
        if (object != nullptr && dynamic_cast<Truck*>(object) != nullptr) return false;
    }
    return true;
}

int Autopilot::Step(ProgramRun& run) {
    Game& game = Game::Instance();
    if (game.state != GS_PLAYING) return 0;
    Frog& frog = game.frog;
    if (cooldown > 0) {
        --cooldown;
        if (frog.state != FS_IDLE) cooldown = 0;
        return 0;
    }
    if (frog.state != FS_IDLE || !frog.commandQueue.empty() || game.goal == nullptr) return 0;
    if (mode == Mode::Still) return 0;

    auto press = [&](int key) {
        run.Key(key);
        ++keysPressed;
        cooldown = 3;
        return key;
    };
    const int px = static_cast<int>(std::trunc(frog.x));
    const int py = static_cast<int>(std::trunc(frog.y));
    if (mode == Mode::Reckless) return press(kUp);

    const float jump = JumpSeconds();
    const float hold = jump + 0.25f;
    const int cellHeight = game.worldGrid.cellHeight;
    const int row = game.worldGrid.CellIndexOf(px, py).y;
    const int goalRow = game.worldGrid.CellIndexOf(static_cast<int>(game.goal->x), static_cast<int>(game.goal->y)).y;
    const float dx = game.goal->x - frog.x;
    const bool aligned = std::fabs(dx) <= 20.0f;
    const bool onDryRow = !IsLaneRow(row) && frog.ride == nullptr;
    const int toward = dx < 0 ? kLeft : kRight;
    const int towardX = px + (dx < 0 ? -40 : 40);

    // Line up with the goal wherever the ground holds still, except while
    // walking round something: lining up would lead straight back under it.
    const bool detouring = onDryRow && detour > 0;
    const bool towardOk = SafeAt(towardX, py, 0.0f, hold);
    if (onDryRow && !aligned && towardOk && !detouring) return press(toward);

    // Below the goal row only an aligned frog goes up, unless the way sideways
    // is closed here (it may be open on the goal row) or it is walking round.
    const bool nextIsGoalRow = row + 1 == goalRow;
    const bool upOk = SafeAt(px, py + cellHeight, jump, hold);
    if (upOk && (!nextIsGoalRow || aligned || detouring || (onDryRow && !towardOk))) {
        detour = 0;
        return press(kUp);
    }
    if (row == goalRow && !aligned && towardOk) return press(toward);

    // Stuck on dry ground for a while: walk a few cells the other way round
    // whatever is in the way, then try again.
    if (onDryRow && detour > 0) {
        const int awayKey = detourLeft ? kLeft : kRight;
        const int awayX = px + (detourLeft ? -40 : 40);
        --detour;
        if (SafeAt(awayX, py, 0.0f, hold)) return press(awayKey);
        detourLeft = !detourLeft;
    }
    if (onDryRow && px == lastX && py == lastY) {
        if (++stuck > 40) {
            stuck = 0;
            detour = 3;
            detourLeft = dx > 0;
        }
    } else if (!onDryRow) {
        stuck = 0;
        detour = 0;
    }
    lastX = px;
    lastY = py;

    // Staying put must be safe too; otherwise take any way out.
    const bool stayOk = frog.ride != nullptr ? SafeAt(px, py, 0.0f, hold) : (onDryRow || SafeAt(px, py, 0.0f, hold));
    if (stayOk) return 0;
    if (towardOk) return press(toward);
    const int awayX = px + (dx < 0 ? 40 : -40);
    if (SafeAt(awayX, py, 0.0f, hold)) return press(toward == kLeft ? kRight : kLeft);
    if (SafeAt(px, py - cellHeight, jump, hold)) return press(kDown);
    return 0;
}

}  // namespace testsupport
