// The head-up display over a level.
#include <string>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/Messages.h"
#include "game/ScreenMessage.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"

void Game::DrawHud(float dt, bool blinkLives, bool blinkGoalFrogs) {
    static const std::string starLabel = MakeLabel("STAR");
    static const std::string headLabel = MakeLabel("FROG_HEAD");
    static const std::string goalLabel = MakeLabel("FROG_TO_GOAL");
    static const std::string goalLeftLabel = MakeLabel("FROG_TO_GOAL_LEFT");
    static int pauseWidth = -1;
    static std::string pauseMeasured;

    const int W = DirectDraw::Instance().width;
    const int H = DirectDraw::Instance().height;
    HUDFont& font = HUDFont::Instance();
    SpriteManager& sprites = SpriteManager::Instance();
    const GameScore& score = GameScore::Instance();
    const uint32_t clock = platform::GetPlatform().GetTicks();
    std::string text;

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

    if (state == GS_PAUSED && (clock / 333) % 3 != 0) {
        // Measured once per language, not once per step.
        const std::string& pause = Messages::Instance().Get("hudPause");
        if (pauseWidth < 0 || pauseMeasured != pause) {
            pauseWidth = font.GetTextWidth(pause);
            pauseMeasured = pause;
        }
        font.DrawText((W - pauseWidth) / 2, 200, pause, false);
    } else {
        ScreenMessage::Instance().Update(dt);
    }
}
