/*
 * Runs a trap box through swimming, sinking with the frog and springing its trap. Each move first
 * saves the old pixel, and Update then uses the stretch between old and new position to see
 * whether the box passed over the frog. The box acts on the frog by pushing commands to it and by
 * entering itself as killingBox, which also keeps other boxes from springing. That pointer is
 * released when the trap animation ends or the box is destroyed.
 */
#include "objects/Box.h"

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "frog/Frog.h"
#include "game/Game.h"

Box::~Box() {
    if (!Game::Exists()) return;
    Frog& frog = Game::Instance().frog;
    // Only this box's own claim is cleared; ~TrackObject runs afterwards and does the same for the
    // ride and the landing target.
    if (frog.killingBox == this) frog.killingBox = nullptr;
}

bool Box::Attach(ObjectTrack* newTrack) {
    bool result = RiverObject::Attach(newTrack);
    hasAnchor = true;
    ReadSize("box");
    ReadOffset("box");
    SettingsManager& settings = SettingsManager::Instance();
    waitBeforeKill = settings.GetFloat("boxWaitBeforeKillInterval");
    normalOffset = Point{TruncateToInt(settings.GetFloat("boxOffsetX")), TruncateToInt(settings.GetFloat("boxOffsetY"))};
    drownOffset = Point{TruncateToInt(settings.GetFloat("boxKillDrownOffsetX")),
                        TruncateToInt(settings.GetFloat("boxKillDrownOffsetY"))};
    // The base Attach went through SetPosition, which saved the pixel from before the placement.
    // Starting from the entry point keeps the first sweep from spanning that jump.
    prevPixel = ToPixel(x, y);
    return result;
}

int Box::TrapCommand() const {
    switch (kind) {
        case TK_BOX_HAMMER: return FS_KILL_BOX_HAMMER;
        case TK_BOX_RED_BUTTON: return FS_KILL_BOX_RED_BUTTON;
        case TK_BOX_BOMB: return FS_KILL_BOX_BOMB;
        // Update reads 0 as a box without a trap.
        default: return 0;
    }
}

void Box::Update(float dt) {
    RiverObject::Update(dt);
    Frog& frog = Game::Instance().frog;
    if (state == OS_BOX_DROWN_KILL) {
        // The base Update has already advanced stateTime. A label without a registered sprite has
        // length 0, so the state then ends at once.
        if (stateTime >= AnimLengthOf(GetSpriteLabel())) SetState(OS_MOVING);
    } else if (state == OS_BOX_TRAP_KILL) {
        if (stateTime >= AnimLengthOf(GetSpriteLabel())) {
            // The frog is released before the box is done, and only if it still belongs to this
            // box.
            if (frog.killingBox == this) frog.killingBox = nullptr;
            SetState(OS_BOX_DONE);
        }
    }
    // A box springs once; a second box must not take over a frog that is
    // already being killed.
    bool armed = state == OS_MOVING || state == OS_BOX_DROWN_KILL;
    int trap = TrapCommand();
    // PushCommand stands last because it acts on the frog: it is reached only when every other
    // test has passed, and if it returns false the box stays armed.
    if (armed && trap != 0 && frog.killingBox == nullptr && FrogPassesUnder() && frog.PushCommand(trap)) {
        frog.killingBox = this;
        SetState(OS_BOX_TRAP_KILL);
    }
    if (frogOn && state == OS_MOVING) {
        frogOnTimer += dt;
        if (frogOnTimer >= waitBeforeKill) {
            frog.PushCommand(FS_KILL_BOX_DROWN);
            // Starting again from 0 means another command needs another full wait.
            frogOnTimer = 0.0f;
        }
    }
}

bool Box::FrogPassesUnder() {
    Frog& frog = Game::Instance().frog;
    if (frog.state != FS_IDLE && frog.state != FS_CATCH_INSECT) return false;
    int a = prevPixel.x;
    int b = static_cast<int>(x);
    // Sorting the two ends makes the test work for both directions: a box going from 104 to 100
    // sweeps a frog at 102 just as one going from 100 to 104 does.
    int low = a < b ? a : b;
    int high = a < b ? b : a;
    int frogX = static_cast<int>(frog.x);
    bool swept = (low <= frog.tickPixel.x && frog.tickPixel.x <= high) || (low <= frogX && frogX <= high);
    if (!swept) return false;
    int cellHeight = Game::Instance().worldGrid.cellHeight;
    // Guards the divisions below against a cell height of 0.
    if (cellHeight <= 0) cellHeight = LONG_CELL_HEIGHT;
    // With cells 40 high, a box at y 130 is in row 3 and matches a frog in row 2, y 80 to 119.
    return ToPixel(x, y).y / cellHeight - 1 == ToPixel(frog.x, frog.y).y / cellHeight;
}

void Box::OnFrogLands(Frog* /*frog*/) {
    frogOn = true;
    // Each landing gets the full wait, whatever time an earlier one had used up.
    frogOnTimer = 0.0f;
}

const std::string& Box::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string swimming = MakeLabel("BOX_SWIMMING");
    static const std::string drownKill = MakeLabel("BOX_DROWN_KILL");
    static const std::string hammerKill = MakeLabel("BOX_HAMMER_KILL");
    static const std::string redButtonKill = MakeLabel("BOX_RED_BUTTON_KILL");
    static const std::string bombKill = MakeLabel("BOX_BOMB_KILL");
    switch (state) {
        case OS_MOVING: return swimming;
        case OS_BOX_DROWN_KILL: return drownKill;
        case OS_BOX_TRAP_KILL:
            switch (kind) {
                case TK_BOX_HAMMER: return hammerKill;
                case TK_BOX_RED_BUTTON: return redButtonKill;
                case TK_BOX_BOMB: return bombKill;
                default: DebugLog("Invalid box type detected."); break;
            }
            break;
        case OS_BOX_DONE: return invisible;
        default: break;
    }
    DebugLog("Invalid state for Box detected.\n");
    return invisible;
}

void Box::Draw(float animTime, bool /*mirrored*/) {
    // Chosen at every draw, since the state may have changed since the last one.
    const Point& offset = state == OS_BOX_DROWN_KILL ? drownOffset : normalOffset;
    offsetX = offset.x;
    offsetY = offset.y;
    VisualObject::Draw(animTime, false);
}

void Box::SetPosition(float newX, float newY) {
    // Must come before the base call, which changes x and y.
    prevPixel = ToPixel(x, y);
    RiverObject::SetPosition(newX, newY);
}

void Box::MoveBy(float dx, float dy) {
    prevPixel = ToPixel(x, y);
    RiverObject::MoveBy(dx, dy);
}

void Box::MoveX(float dx) {
    prevPixel = ToPixel(x, y);
    RiverObject::MoveX(dx);
}

void Box::MoveY(float dy) {
    prevPixel = ToPixel(x, y);
    RiverObject::MoveY(dy);
}
