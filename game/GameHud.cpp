// The head-up display over a level: two translucent bands, top and bottom,
// so the numbers and icons read over any lane, and the frog drawn again over
// the bottom band so the HUD never hides it.
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "game/TextLayout.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/ScreenShade.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"

void Game::DrawHudBands() {
    using namespace text_layout;
    static const std::vector<uint16_t> top =
        screen_shade::BandProfile(kBandRows, kBandEdgeRows, kBandDarkeningPercent);
    static const std::vector<uint16_t> bottom(top.rbegin(), top.rend());
    const int height = DirectDraw::Instance().height;
    screen_shade::ShadeRowsGraded(0, top);
    screen_shade::ShadeRowsGraded(height - static_cast<int>(bottom.size()), bottom);
}

void Game::DrawHud(float dt, bool blinkLives, bool blinkGoalFrogs) {
    static const std::string starLabel = MakeLabel("STAR");
    // The lives icon keeps the label it always had; the picture is a heart.
    static const std::string headLabel = MakeLabel("FROG_HEAD");
    static const std::string goalLabel = MakeLabel("FROG_TO_GOAL");
    static const std::string goalLeftLabel = MakeLabel("FROG_TO_GOAL_LEFT");

    const int W = DirectDraw::Instance().width;
    const int H = DirectDraw::Instance().height;
    HUDFont& font = HUDFont::Instance();
    SpriteManager& sprites = SpriteManager::Instance();
    const GameScore& score = GameScore::Instance();
    const uint32_t clock = platform::GetPlatform().GetTicks();
    std::string text;

    DrawHudBands();
    int seconds = static_cast<int>(level.timeLeft);
    if (seconds < 0) seconds = 0;
    FormatString(text, "%d:%02d", seconds / 60, seconds % 60);
    font.DrawText(10, 10, text, false);

    FormatString(text, "%d", static_cast<int>(score.displayedScore));
    font.DrawText(W - 11, 10, text, true);

    FormatString(text, "%d", score.starsCollected);
    font.DrawText(W - 50, H - 45, text, true);

    if (Sprite* star = sprites.GetSprite(starLabel, false))
        star->Draw(W - star->GetWidth() - 15, H - star->GetHeight() - 15);

    if (Sprite* head = sprites.GetSprite(headLabel, false)) {
        int n = level.lives;
        if (blinkLives && (clock / 500) % 2 == 1) n -= 1;
        for (int i = 0; i < n; ++i) head->Draw(10 + 50 * i, H - head->GetHeight() - 11);
    }

    Sprite* toGoal = sprites.GetSprite(goalLabel, false);
    Sprite* toGoalLeft = sprites.GetSprite(goalLeftLabel, false);
    if (toGoal != nullptr && toGoalLeft != nullptr) {
        int n = level.frogsLeft;
        if (blinkGoalFrogs && (clock / 500) % 2 == 1) n += 1;
        const int y = H - toGoal->GetHeight() - 11;
        for (int i = 0; i < n; ++i) toGoal->Draw(550 + 50 * i, y);
        for (int k = n; k < level.numFrogsToGoal; ++k) toGoalLeft->Draw(550 + 50 * k, y);
    }

    // The frog is above the bottom band and its icons; after the game over
    // there is no frog to draw.
    if (state != GS_GAME_OVER) frog.RedrawFrom(text_layout::kBottomBandTop);

    // The pause panel carries the word "Pause" now; the frozen messages stay
    // under it.
    ScreenMessage::Instance().Update(dt);
}
