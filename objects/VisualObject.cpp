/*
 * Draws an object's sprite relative to the camera, tests points against its box and reads its
 * measures from the settings. Subclasses choose the sprite through GetSpriteLabel and the setting
 * names through the prefix they pass.
 */
#include "objects/VisualObject.h"

#include <cmath>

#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"

void VisualObject::Draw(float animTime, bool mirrored) {
    Sprite* sprite = SpriteManager::Instance().GetSprite(GetSpriteLabel(), mirrored);
    if (sprite == nullptr) return;
    sprite->animTime = animTime;
    Point p = ToPixel(x, y);
    Point v = ToPixel(Game::Instance().viewPos);
    int screenHeight = DirectDraw::Instance().height;
    // World y grows upward, screen y downward.
    sprite->Draw(ClampToFar(static_cast<long long>(p.x) - v.x + offsetX),
                 ClampToFar(static_cast<long long>(screenHeight) + v.y - offsetY - p.y));
}

bool VisualObject::Contains(int px, int py) {
    // Doubling the distance avoids halving an odd width: width 5 reaches 2.5 units either side, so
    // 2 is inside and 3 is not.
    return static_cast<float>(width) >= 2.0f * std::fabs(static_cast<float>(px) - x) &&
           static_cast<float>(height) >= 2.0f * std::fabs(static_cast<float>(py) - y);
}

void VisualObject::ReadSize(const std::string& prefix) {
    SettingsManager& settings = SettingsManager::Instance();
    width = settings.GetInt(prefix + "ObjectWidth");
    height = settings.GetInt(prefix + "ObjectHeight");
}

void VisualObject::ReadOffset(const std::string& prefix) {
    SettingsManager& settings = SettingsManager::Instance();
    offsetX = settings.GetInt(prefix + "OffsetX");
    offsetY = settings.GetInt(prefix + "OffsetY");
}
