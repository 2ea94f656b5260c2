/*
 * Sets up the three car kinds and draws them. Attach loads size, shadow offset and sprite offset
 * by kind, and Draw later combines them with the label from GetSpriteLabel. The kind must be one
 * of the three named here, or Attach asks the program to quit.
 */
#include "objects/Car.h"

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"

bool Car::Attach(ObjectTrack* newTrack) {
    bool result = RoadObject::Attach(newTrack);
    // The key families spell their prefixes differently; each is used as it is.
    switch (kind) {
        case TK_RAGTOP_OPEN:
            ReadSize("ragTopOpen");
            ReadShadowOffset("ragtop");
            ReadOffset("ragtopOpen");
            break;
        case TK_RAGTOP_CLOSED:
            ReadSize("ragTopClosed");
            ReadShadowOffset("ragtop");
            ReadOffset("ragtopClosed");
            break;
        case TK_SMALL_CAR:
            ReadSize("smallCar");
            ReadShadowOffset("smallCar");
            ReadOffset("smallCar");
            break;
        default:
            DebugLog("Invalid Car type detected.\n");
            // The quit is only requested: Attach still returns the base class's result to its
            // caller.
            PostQuit(-1);
            break;
    }
    return result;
}

const std::string& Car::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    static const std::string ragtopOpen = MakeLabel("RAGTOP_OPEN_DRIVE");
    static const std::string ragtopClosed = MakeLabel("RAGTOP_CLOSED_DRIVE");
    static const std::string smallCar = MakeLabel("SMALL_CAR_DRIVE");
    // Cars have just one visible state; in any other the label is the invisible one.
    if (state != OS_MOVING) return invisible;
    switch (kind) {
        case TK_RAGTOP_OPEN: return ragtopOpen;
        case TK_RAGTOP_CLOSED: return ragtopClosed;
        case TK_SMALL_CAR: return smallCar;
        default: return invisible;
    }
}

void Car::Draw(float animTime, bool mirrored) {
    static const std::string smallCarShadow = MakeLabel("SHADOW_SMALL_CAR");
    static const std::string ragtopShadow = MakeLabel("SHADOW_RAGTOP");
    // The shadow is drawn first so that the car covers it. Both ragtops share one shadow sprite.
    if (Game::Instance().shadowsOn) DrawShadow(kind == TK_SMALL_CAR ? smallCarShadow : ragtopShadow, mirrored);
    VisualObject::Draw(animTime, mirrored);
}

// RoadObject::IsBlockingAfter also ends up here, with a shifted point.
bool Car::IsBlocking(int px, int py) { return Contains(px, py); }
