// The two panels over a level: the pause panel (Resume, Back to the title)
// over the dimmed frozen frame, and the game-over card with the final and
// the best score.
#include <algorithm>
#include <string>

#include "app/Labels.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "game/MessageTable.h"
#include "game/TextLayout.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/ScreenShade.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

using namespace text_layout;

namespace {

// How much darker the frozen level is behind the pause panel.
constexpr int kPauseDimPercent = 45;

Sprite* SpriteFor(const char* name) { return SpriteManager::Instance().GetSprite(MakeLabel(name), false); }

void DrawCard() {
    if (Sprite* card = SpriteFor("MESSAGE_PANEL")) card->Draw(kPanelLeft, kPanelTop);
}

void DrawCentred(const std::string& text, int y) {
    HUDFont& font = HUDFont::Instance();
    font.DrawText(kPanelLeft + (kPanelWidth - font.GetTextWidth(text)) / 2, y, text, false);
}

// The rectangle of a pause item (its highlight), for the mouse.
bool InPauseItem(int item, int x, int y) {
    const int top = kPanelLineY[item] - kHighlightAbove;
    return x > kHighlightLeft && x < kHighlightLeft + kHighlightWidth && y > top && y < top + kHighlightHeight;
}

}  // namespace

void Game::EnterPause() {
    pausedState = state;
    pauseItem = PAUSE_RESUME;
    pauseBackdropStale = true;
    SetState(GS_PAUSED);
}

void Game::OnFocusLost() {
    if (IsLevelState(state)) EnterPause();
}

bool Game::OnPausePanelKey(int key) {
    switch (key) {
        case platform::VK_UP_KEY:
        case platform::VK_DOWN_KEY: {
            const PauseItem wanted = key == platform::VK_UP_KEY ? PAUSE_RESUME : PAUSE_BACK_TO_TITLE;
            if (wanted != pauseItem) SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
            pauseItem = wanted;
            return true;
        }
        case platform::VK_LEFT_KEY:
        case platform::VK_RIGHT_KEY: return true;
        case platform::VK_RETURN_KEY: ChoosePauseItem(); return true;
        default: break;
    }
    // The key bound to pause resumes; while the panel is shown no other key
    // reaches the frog: a move queued now would jump the moment the game
    // resumes.
    const int action = Keys().ActionFor(key);
    if (action == GA_PAUSE) SetState(pausedState);
    return action >= 0;
}

void Game::ChoosePauseItem() {
    if (pauseItem == PAUSE_RESUME) {
        SetState(pausedState);
    } else {
        SetState(GS_TITLE_MENU);
    }
}

bool Game::OnPausePanelMouse(int x, int y, bool release) {
    for (int item : {PAUSE_RESUME, PAUSE_BACK_TO_TITLE}) {
        if (!InPauseItem(item, x, y)) continue;
        if (!release) {
            SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
            return true;
        }
        pauseItem = static_cast<PauseItem>(item);
        ChoosePauseItem();
        return true;
    }
    return false;
}

void Game::KeepPauseBackdrop() {
    platform::Surface* frame = DirectDraw::Instance().GetDrawSurface();
    if (frame == nullptr) return;
    screen_shade::ShadeRows(0, frame->Height(), screen_shade::KeepForDarkening(kPauseDimPercent));
    if (!pauseBackdrop || pauseBackdrop->Width() != frame->Width() || pauseBackdrop->Height() != frame->Height())
        pauseBackdrop = std::make_unique<platform::Surface>(frame->Width(), frame->Height());
    if (pauseBackdrop->IsLost()) pauseBackdrop->Restore();
    const platform::Rect whole{0, 0, frame->Width(), frame->Height()};
    pauseBackdropStale = pauseBackdrop->CopyFrom(*frame, whole, 0, 0, false) != platform::SurfaceResult::Ok;
}

bool Game::ShowPauseBackdrop() {
    platform::Surface* frame = DirectDraw::Instance().GetDrawSurface();
    if (pauseBackdropStale || !pauseBackdrop || pauseBackdrop->IsLost() || frame == nullptr) return false;
    const platform::Rect whole{0, 0, pauseBackdrop->Width(), pauseBackdrop->Height()};
    return frame->CopyFrom(*pauseBackdrop, whole, 0, 0, false) == platform::SurfaceResult::Ok;
}

void Game::DrawPausePanel() {
    MessageTable& texts = MessageTable::Instance();
    DrawCard();
    DrawCentred(texts.Text("pause.title"), kPanelTitleY);
    if (Sprite* highlight = SpriteFor("MESSAGE_PANEL_HIGH_LIGHT"))
        highlight->Draw(kHighlightLeft, kPanelLineY[pauseItem] - kHighlightAbove);
    DrawCentred(texts.Text("pause.resume"), kPanelLineY[PAUSE_RESUME]);
    DrawCentred(texts.Text("pause.backToTitle"), kPanelLineY[PAUSE_BACK_TO_TITLE]);
    DrawCursor();
}

void Game::DrawGameOverCard() {
    MessageTable& texts = MessageTable::Instance();
    // The final score is shown whether or not it enters the table.
    const int final = GameScore::Instance().score;
    const int best = std::max(final, HighScore::Instance().BestScore());
    DrawCard();
    DrawCentred(texts.Text("gameOver.title"), kPanelTitleY);
    DrawCentred(MessageTable::Format(texts.Text("gameOver.score"), final), kPanelLineY[0]);
    DrawCentred(MessageTable::Format(texts.Text("gameOver.best"), best), kPanelLineY[1]);
}
