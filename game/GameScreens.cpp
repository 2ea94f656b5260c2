// The four menu screens, their buttons and the key table (with the keys of
// the pause panel and of the name entry, which come first).
#include <string>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "graphics/DirectDraw.h"
#include "graphics/AnimatedRLESprite.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

namespace {

enum ButtonAction {
    BA_TOGGLE_MUSIC,
    BA_TOGGLE_SHADOWS,
    BA_START,
    BA_HELP,
    BA_HIGH_SCORES,
    BA_EXIT,
    BA_BACK_TO_TITLE,
    BA_CREDITS,
    BA_FINISH_HIGH_SCORE,
};

// The buttons are painted into the screen pictures; the program only knows
// their rectangles (a point is inside when strictly between the edges) and
// the highlight pictures drawn over them.
struct Button {
    GameState state;
    int left, top, right, bottom;
    ButtonAction action;
    const char* highlight;
    int highlightX, highlightY;

    bool Contains(int x, int y) const { return left < x && x < right && top < y && y < bottom; }
};

// In the order a release tests them.
const Button kButtons[] = {
    {GS_TITLE_MENU, 636, 107, 786, 157, BA_TOGGLE_MUSIC, "BUTTON_MUSIC_HIGH_LIGHT", 636, 107},
    {GS_TITLE_MENU, 623, 156, 786, 237, BA_TOGGLE_SHADOWS, "BUTTON_SHADOW_HIGH_LIGHT", 623, 156},
    {GS_TITLE_MENU, 71, 512, 204, 571, BA_START, "BUTTON_START_HIGH_LIGHT", 71, 512},
    {GS_TITLE_MENU, 228, 512, 340, 571, BA_HELP, "BUTTON_HELP_HIGH_LIGHT", 228, 512},
    {GS_TITLE_MENU, 373, 512, 579, 589, BA_HIGH_SCORES, "BUTTON_HIGH_SCORE_HIGH_LIGHT", 373, 512},
    {GS_TITLE_MENU, 610, 512, 726, 573, BA_EXIT, "BUTTON_EXIT_HIGH_LIGHT", 610, 512},
    {GS_HELP, 416, 522, 497, 560, BA_BACK_TO_TITLE, "BUTTON_BACK_HELP_HIGH_LIGHT", 416, 522},
    {GS_HELP, 281, 522, 378, 560, BA_CREDITS, "BUTTON_CREDITS_HIGH_LIGHT", 281, 522},
    {GS_HIGH_SCORE, 359, 523, 440, 561, BA_FINISH_HIGH_SCORE, "BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", 359, 523},
    {GS_CREDITS, 359, 523, 440, 561, BA_BACK_TO_TITLE, "BUTTON_BACK_CREDITS_HIGH_LIGHT", 359, 523},
};

Sprite* SpriteFor(const char* name) { return SpriteManager::Instance().GetSprite(MakeLabel(name), false); }

void DrawSprite(const char* name, int x, int y) {
    if (Sprite* sprite = SpriteFor(name)) sprite->Draw(x, y);
}

void StopIdleSound() { SoundEngine::Instance().Stop("SOUND_FROG_IDLE"); }

}  // namespace

void Game::StepTitleMenu(float /*dt*/) {
    StopIdleSound();
    DrawSprite("TITLE_MENU", 0, 0);
    if (musicOn) DrawSprite("CHECK_MUSIC", 738, 113);
    if (shadowsOn) DrawSprite("CHECK_SHADOW", 738, 151);
    DrawButtonHighlights();
    DrawCursor();
    UpdateAmbientSounds(true);
}

void Game::StepHelp(float /*dt*/) {
    StopIdleSound();
    DrawSprite("HELP", 0, 0);
    DrawButtonHighlights();
    DrawCursor();
    UpdateAmbientSounds(true);
}

void Game::StepHighScore(float /*dt*/) {
    StopIdleSound();
    DrawSprite("HIGH_SCORE", 0, 0);
    HighScore::Instance().Draw();
    DrawButtonHighlights();
    DrawCursor();
    UpdateAmbientSounds(true);
}

void Game::StepEnterHighScore(float /*dt*/) {
    StopIdleSound();
    HighScore::Instance().EnterScore(GameScore::Instance().score);
    SoundEngine::Instance().PlayLooped("SOUND_HIGHSCORE");
    SoundEngine::Instance().Stop("SOUND_THEME");
    DirectDraw::Instance().StartFade(true);
    SetState(GS_HIGH_SCORE);
    UpdateAmbientSounds(true);
}

std::vector<Game::CreditsItem> Game::CreditsLayout() {
    std::vector<CreditsItem> items;
    HUDFont& font = HUDFont::Instance();
    int y = static_cast<int>(creditsOffset + 500.0f);
    for (size_t i = 0; i < creditLines.size(); ++i) {
        if (y > 0) items.push_back({static_cast<int>(i), nullptr, (800 - font.GetTextWidth(creditLines[i])) / 2, y});
        y += 30;
        if (y > 600) break;
    }
    // content/credits.txt keeps four empty lines under "PUBLISHED BY" for them.
    if (SpriteFor("LOGO_OLBEK") != nullptr && SpriteFor("LOGO_VANTREL") != nullptr) {
        const int logoY = static_cast<int>(creditsOffset + 1650.0f);
        items.push_back({-1, "LOGO_OLBEK", 200, logoY});
        items.push_back({-1, "LOGO_VANTREL", 400, logoY});
    }
    return items;
}

void Game::AdvanceCredits(float dt) { creditsOffset -= 25.0f * dt; }

void Game::WrapCredits() {
    if (creditsOffset < -2000.0f) creditsOffset = 0.0f;
}

void Game::StepCredits(float /*dt*/) {
    StopIdleSound();
    DrawCreditsBackground();
    HUDFont& font = HUDFont::Instance();
    for (const CreditsItem& item : CreditsLayout()) {
        if (item.line >= 0) {
            font.DrawText(item.x, item.y, creditLines[static_cast<size_t>(item.line)], false);
        } else {
            DrawSprite(item.logo, item.x, item.y);
        }
    }
    DrawSprite("CREDITS_MASK", 0, 0);
    WrapCredits();
    DrawButtonHighlights();
    DrawCursor();
    UpdateAmbientSounds(true);
}

// The mask covers the picture everywhere but in its window: the picture is
// drawn only where it shows through (the mask's transparent pixels' box).
void Game::DrawCreditsBackground() {
    Sprite* picture = SpriteFor("CREDITS");
    if (picture == nullptr) return;
    auto* mask = dynamic_cast<AnimatedRLESprite*>(SpriteFor("CREDITS_MASK"));
    IRect window;
    if (mask == nullptr || !mask->TransparentBox(window) || window.right >= picture->GetWidth() ||
        window.bottom >= picture->GetHeight()) {
        picture->Draw(0, 0);
        return;
    }
    picture->DrawPart(window, window.left, window.top);
}

void Game::DrawButtonHighlights() {
    platform::MouseState mouse = platform::GetPlatform().GetMouseState();
    for (const Button& button : kButtons) {
        if (button.state == state && button.Contains(mouse.x, mouse.y))
            DrawSprite(button.highlight, button.highlightX, button.highlightY);
    }
}

void Game::DrawCursor() {
    platform::MouseState mouse = platform::GetPlatform().GetMouseState();
    DrawSprite(mouse.leftDown ? "CURSOR_DOWN" : "CURSOR", mouse.x - 10, mouse.y);
}

void Game::ToggleMusic() {
    bool wasOn = musicOn;
    musicOn = !musicOn;
    if (wasOn)
        SoundEngine::Instance().Stop("SOUND_THEME");
    else
        SoundEngine::Instance().PlayLooped("SOUND_THEME");
}

void Game::OnMouseDown(int x, int y) {
    if (state == GS_PAUSED) {
        OnPausePanelMouse(x, y, false);
        return;
    }
    for (const Button& button : kButtons) {
        if (button.state == state && button.Contains(x, y)) {
            SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
            return;
        }
    }
}

void Game::OnMouseUp(int x, int y) {
    const GameState atRelease = state;
    if (atRelease == GS_PAUSED) {
        OnPausePanelMouse(x, y, true);
        return;
    }
    for (const Button& button : kButtons) {
        if (button.state != atRelease || !button.Contains(x, y)) continue;
        switch (button.action) {
            case BA_TOGGLE_MUSIC: ToggleMusic(); break;
            case BA_TOGGLE_SHADOWS: shadowsOn = !shadowsOn; break;
            case BA_START:
                NewGame();
                SetState(GS_PLAYING);
                break;
            case BA_HELP: SetState(GS_HELP); break;
            case BA_HIGH_SCORES: SetState(GS_HIGH_SCORE); break;
            case BA_EXIT: PostQuit(0); break;
            case BA_BACK_TO_TITLE: SetState(GS_TITLE_MENU); break;
            case BA_CREDITS: SetState(GS_CREDITS); break;
            case BA_FINISH_HIGH_SCORE: FinishHighScore(); break;
        }
        return;
    }
}

void Game::FinishHighScore() {
    HighScore::Instance().Save();
    SetState(GS_TITLE_MENU);
    SoundEngine& sound = SoundEngine::Instance();
    sound.Stop("SOUND_HIGHSCORE");
    if (!sound.IsPlaying("SOUND_THEME") && musicOn) sound.PlayLooped("SOUND_THEME");
}

namespace {

// Held keys repeat only where repeating means something: the frog's hops
// and catches, the pause highlight and the offered letter. Every other key
// changes a screen or an option, once per press.
bool RepeatCounts(int key) {
    return (key >= platform::VK_LEFT_KEY && key <= platform::VK_DOWN_KEY) || key == platform::VK_SPACE_KEY;
}

}  // namespace

bool Game::OnNameEntryKey(int key) {
    HighScore& table = HighScore::Instance();
    switch (key) {
        case platform::VK_UP_KEY: table.StepOfferedLetter(1); return true;
        case platform::VK_DOWN_KEY: table.StepOfferedLetter(-1); return true;
        case platform::VK_GAMEPAD_A_KEY: table.AddOfferedLetter(); return true;
        case platform::VK_GAMEPAD_B_KEY: table.DeleteLastLetter(); return true;
        case platform::VK_GAMEPAD_MENU_KEY: table.StoreName(); return true;
        default: return false;
    }
}

void Game::OnKeyDown(int key, bool repeat) {
    if (repeat && !RepeatCounts(key)) return;
    if (state == GS_PAUSED && OnPausePanelKey(key)) return;
    if (state == GS_HIGH_SCORE && HighScore::Instance().IsEditing() && OnNameEntryKey(key)) return;
    const GameState s = state;
    switch (key) {
        case 27:
            // In a level the first Escape only pauses; the panel's Escape abandons.
            if (s == GS_TITLE_MENU || s == GS_LOADING)
                PostQuit(0);
            else if (s == GS_HIGH_SCORE)
                FinishHighScore();
            else if (IsLevelState(s))
                EnterPause();
            else
                SetState(GS_TITLE_MENU);
            break;
        case 32: frog.CommandCatchInsects(); break;
        case 37: frog.CommandMoveLeft(); break;
        case 38: frog.CommandMoveUp(); break;
        case 39: frog.CommandMoveRight(); break;
        case 40: frog.CommandMoveDown(); break;
        case 'C':
            if (s == GS_HELP) SetState(GS_CREDITS);
            break;
        case 'E':
            if (s == GS_TITLE_MENU) PostQuit(0);
            break;
        case 'G':
            if (s == GS_TITLE_MENU) SetState(GS_HIGH_SCORE);
            break;
        case 'H':
            if (s == GS_TITLE_MENU) SetState(GS_HELP);
            break;
        case 'M':
            // Each test sees the state the previous one left.
            if (state == GS_HELP) SetState(GS_TITLE_MENU);
            if (state == GS_HIGH_SCORE && !HighScore::Instance().IsEditing()) FinishHighScore();
            if (state == GS_CREDITS) SetState(GS_TITLE_MENU);
            break;
        case 'P':
            if (IsLevelState(s)) {
                EnterPause();
            } else if (s == GS_PAUSED) {
                SetState(pausedState);
            }
            break;
        case 'S':
            if (s == GS_TITLE_MENU) {
                NewGame();
                SetState(GS_PLAYING);
            }
            break;
        case 'T':
            if (s == GS_TITLE_MENU) shadowsOn = !shadowsOn;
            break;
        case 'U':
            if (s == GS_TITLE_MENU || s == GS_LOADING) ToggleMusic();
            break;
        default: break;
    }
}

void Game::OnChar(int character, bool repeat) { HighScore::Instance().OnChar(character, repeat); }
