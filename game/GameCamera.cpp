// The view's motion toward its target, and the two layers of decoration
// sprites drawn over the lanes and over the frog.
#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"

namespace {

// A level starting at the world's first area is the one the offsets are given for.
constexpr int kAreaHeight = 450;

// Rebuilds both lists from scratch, so a repeated load leaves no old entries. out and labels grow
// together, and DrawLayer relies on index i meaning the same sprite in both.
void LoadOffsets(const char* countKey, const char* xKey, const char* yKey, const char* labelPrefix, int firstArea,
                 std::vector<Point>& out, std::vector<std::string>& labels) {
    SettingsManager& settings = SettingsManager::Instance();
    int n = settings.GetInt(countKey);
    out.clear();
    labels.clear();
    std::list<std::string> registered;
    SpriteManager::Instance().GetLabels(registered);
    std::string keyX, keyY, number;
    for (int i = 0; i < n; ++i) {
        FormatString(keyX, xKey, i);
        FormatString(keyY, yKey, i);
        // Moves the offset from world height to height above the level's first area: with
        // firstArea 2, a y of 1000 becomes 1000 - 900 = 100.
        out.push_back(Point{settings.GetInt(keyX), settings.GetInt(keyY) - kAreaHeight * firstArea});
        FormatString(number, "%02d", i);
        std::string label = MakeLabel(labelPrefix) + number;
        bool known = std::find(registered.begin(), registered.end(), label) != registered.end();
        // An unregistered sprite still gets an empty entry, which keeps later labels in step with
        // their offsets; DrawLayer skips it.
        labels.push_back(known ? label : std::string());
    }
}

void DrawLayer(const std::vector<Point>& offsets, const std::vector<std::string>& labels, const Vec2f& viewPos) {
    const int H = DirectDraw::Instance().height;
    // The view is rounded once for the whole layer, so its sprites never shift against each other
    // by a pixel.
    const int vx = static_cast<int>(std::floor(viewPos.x + 0.5f));
    const int vy = static_cast<int>(std::floor(viewPos.y + 0.5f));
    SpriteManager& sprites = SpriteManager::Instance();
    for (size_t i = 0; i < offsets.size() && i < labels.size(); ++i) {
        if (labels[i].empty()) continue;
        Sprite* sprite = sprites.GetSprite(labels[i], false);
        if (sprite == nullptr) continue;
        // World y grows upward and screen y downward, so the offset names the sprite's bottom-left
        // corner. With H 480, vy 100, offset y 150 and height 40 the top lands at 390 and the
        // bottom at 430, 50 pixels above the screen's lower edge.
        sprite->Draw(offsets[i].x - vx, H + vy - offsets[i].y - sprite->GetHeight());
    }
}

}  // namespace

void Game::UpdateCamera(float dt) {
    const float a = scrollAcceleration;
    Point view = ToPixel(viewPos);
    Vec2f d{static_cast<float>(viewTarget.x - view.x), static_cast<float>(viewTarget.y - view.y)};
    float dist = std::sqrt(d.x * d.x + d.y * d.y);
    Vec2f dir = Normalize(d);

    // Close enough to snap; returning here also keeps dir, which has no direction at zero
    // distance, from being used.
    if (dist <= 1.0f) {
        scrollVelocity = Vec2f{0.0f, 0.0f};
        viewPos = Vec2f{static_cast<float>(viewTarget.x), static_cast<float>(viewTarget.y)};
        background.ScrollTo(viewTarget.x, viewTarget.y);
        return;
    }
    // A positive dot product means the view is already moving toward the target, and also that s
    // is above zero for the division below.
    if (scrollVelocity.x * d.x + scrollVelocity.y * d.y > 0.0f) {
        float s = std::sqrt(scrollVelocity.x * scrollVelocity.x + scrollVelocity.y * scrollVelocity.y);
        float t = dist / s;
        // The target would be passed within this step. With the velocity zeroed, the addition
        // further down leaves the snapped position alone.
        if (t < dt) {
            scrollVelocity = Vec2f{0.0f, 0.0f};
            viewPos = Vec2f{static_cast<float>(viewTarget.x), static_cast<float>(viewTarget.y)};
            Point snapped = ToPixel(viewPos);
            background.ScrollTo(snapped.x, snapped.y);
        } else if (s - t * a < 0.0f) {
            // Speeds up while s * s < a * dist. Braking at a / 2 needs s * s / a pixels to stop,
            // so with a 100 and dist 50 a speed of 60 still accelerates and 80 brakes.
            scrollVelocity.x += dt * a * dir.x;
            scrollVelocity.y += dt * a * dir.y;
        } else {
            // Braking at half the acceleration.
            scrollVelocity.x -= 0.5f * dt * a * dir.x;
            scrollVelocity.y -= 0.5f * dt * a * dir.y;
        }
    } else {
        // At rest or moving away: every scroll starts here, since a zero velocity gives a zero dot
        // product.
        scrollVelocity.x += dt * a * dir.x;
        scrollVelocity.y += dt * a * dir.y;
    }
    viewPos.x += dt * scrollVelocity.x;
    viewPos.y += dt * scrollVelocity.y;

    // The highest view that still fills the screen with background.
    const float top = static_cast<float>(background.height - DirectDraw::Instance().height);
    if (viewPos.y > top) viewPos.y = top;
    // Last, so that a view without a band (height still 0) never goes below the world.
    if (viewPos.y < 0.0f) viewPos.y = 0.0f;
    Point moved = ToPixel(viewPos);
    background.ScrollTo(moved.x, moved.y);
}

// Depends on level.firstArea, so that must be set before the call.
bool Game::LoadTopLayer() {
    LoadOffsets("numSpritesInTopLayer", "topLayerOffsetX%02d", "topLayerOffsetY%02d", "TOP_LAYER_", level.firstArea,
                topLayerOffsets, topLayerLabels);
    return true;
}

bool Game::LoadRoadTopLayer() {
    LoadOffsets("numSpritesInRoadTopLayer", "roadTopLayerOffsetX%02d", "roadTopLayerOffsetY%02d", "ROAD_TOP_LAYER_",
                level.firstArea, roadTopLayerOffsets, roadTopLayerLabels);
    return true;
}

void Game::DrawTopLayers(float /*dt*/) { DrawLayer(topLayerOffsets, topLayerLabels, viewPos); }

void Game::DrawRoadTopLayers() { DrawLayer(roadTopLayerOffsets, roadTopLayerLabels, viewPos); }
