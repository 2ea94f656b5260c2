/*
 * Gives road vehicles their shared behaviour: registering as obstacles, predicting where they will
 * block, drawing shadows and naming crash sounds. Derived classes supply IsBlocking and choose the
 * shadow settings and label.
 */
#include "objects/RoadObject.h"

#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "world/BlockInfo.h"

bool RoadObject::Attach(ObjectTrack* newTrack) {
    bool result = TrackObject::Attach(newTrack);
    BlockInfo::Instance().Add(this);
    SetState(OS_MOVING);
    return result;
}

bool RoadObject::IsBlockingAfter(int px, int py, float seconds) {
    // Instead of moving the vehicle forward, the point is moved back. At speed 50, x 300 in 2
    // seconds is tested as x 200 now. A negative speed shifts the point to the right.
    return IsBlocking(static_cast<int>(static_cast<float>(px) - seconds * GetTrackSpeed()), py);
}

void RoadObject::ReadShadowOffset(const std::string& prefix) {
    SettingsManager& settings = SettingsManager::Instance();
    shadowOffsetX = settings.GetInt(prefix + "ShadowOffsetX");
    shadowOffsetY = settings.GetInt(prefix + "ShadowOffsetY");
}

void RoadObject::DrawShadow(const std::string& label, bool mirrored) {
    Sprite* sprite = SpriteManager::Instance().GetSprite(label, mirrored);
    if (sprite == nullptr) return;
    Point p = ToPixel(x, y);
    Point v = ToPixel(Game::Instance().viewPos);
    int screenHeight = DirectDraw::Instance().height;
    // World y grows upwards and screen y downwards, hence the subtraction: with height 480, y 100,
    // view 0 and offset 10 the result is 370.
    sprite->Draw(p.x - v.x + shadowOffsetX, screenHeight - shadowOffsetY - (p.y - v.y));
}

const std::string& CrashSoundOf(int kind) {
    // The strings are static because the function returns references to them.
    static const std::string none;
    static const std::string ragtopOpen = "SOUND_RAGTOP_OPEN_CRASH";
    static const std::string ragtopClosed = "SOUND_RAGTOP_CLOSED_CRASH";
    static const std::string smallCar = "SOUND_SMALL_CAR_CRASH";
    static const std::string truck = "SOUND_TRUCK_CRASH";
    switch (kind) {
        case TK_RAGTOP_OPEN: return ragtopOpen;
        case TK_RAGTOP_CLOSED: return ragtopClosed;
        case TK_SMALL_CAR: return smallCar;
        case TK_TRUCK_GARBAGE:
        case TK_TRUCK_CHEZ_FRED:
        case TK_TRUCK_ELECTRIC:
        case TK_TRUCK_AQUARIUM:
        case TK_TRUCK_CEMENT_MIXER: return truck;
        default: return none;
    }
}
