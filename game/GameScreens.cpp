// The menu screens, their buttons, the highlight the arrow keys move and the
// key table (after the keys of the options screen, the pause panel and the
// name entry, which come first).
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/UserSettings.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "game/KeyLabels.h"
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
    BA_OPTIONS,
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
    {GS_TITLE_MENU, 623, 252, 786, 300, BA_OPTIONS, "BUTTON_OPTIONS_HIGH_LIGHT", 623, 252},
};

// The order in which the arrow keys walk a screen's buttons (indices into
// kButtons), the first one highlighted when the screen opens.
struct Navigation {
    GameState state;
    std::vector<int> order;
};
const Navigation kNavigation[] = {
    {GS_TITLE_MENU, {2, 3, 4, 5, 0, 1, 10}},
    {GS_HELP, {6, 7}},
    {GS_HIGH_SCORE, {8}},
    {GS_CREDITS, {9}},
};

const std::vector<int>* NavigationOf(GameState state) {
    for (const Navigation& navigation : kNavigation)
        if (navigation.state == state) return &navigation.order;
    return nullptr;
}

Sprite* SpriteFor(const char* name) { return SpriteManager::Instance().GetSprite(MakeLabel(name), false); }

void DrawSprite(const char* name, int x, int y) {
    if (Sprite* sprite = SpriteFor(name)) sprite->Draw(x, y);
}

void StopIdleSound() { SoundEngine::Instance().Stop("SOUND_FROG_IDLE"); }

void DrawHelpKeys(const KeyBindings& keys) {
    HUDFont& font = HUDFont::Instance();
    for (int row = 0; row < GA_COUNT; ++row) {
        const HelpKeyPlate plate = HelpKeyPlateOf(GameAction(row));
        const std::string text = HelpKeysText(keys, GameAction(row));
        font.DrawText((plate.left + plate.right) / 2 - font.GetTextWidth(text) / 2, plate.top - 4, text, false);
    }
}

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
    DrawHelpKeys(Keys());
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
    DrawCreditsMask();
    WrapCredits();
    DrawButtonHighlights();
    DrawCursor();
    UpdateAmbientSounds(true);
}

// The mask is the same every step: over a screen that still holds it (marked
// with the mask's token after it was drawn), it is drawn again only where
// something was drawn since: the picture's window, the lines, the pointer
// and highlights of the step before. Everywhere else the screen already
// shows the mask's pixels, since the mask is opaque outside the window.
void Game::DrawCreditsMask() {
    Sprite* mask = SpriteFor("CREDITS_MASK");
    if (mask == nullptr) return;
    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    if (target == nullptr) return;
    if (mask != creditsMask.sprite || creditsMask.token == 0) {
        creditsMask.sprite = mask;
        creditsMask.token = platform::Surface::NewPaintToken();
    }
    thread_local std::vector<platform::Rect> bands;
    if (creditsMask.repaintWrittenOnly && target->WrittenBandsSince(creditsMask.token, bands)) {
        const int width = target->Width();
        const int height = target->Height();
        for (platform::Rect band : bands) {
            // A sprite draws no part one pixel high or wide: such a band takes
            // in its neighbour, which already shows the mask there.
            if (band.Height() == 1) band.bottom < height ? ++band.bottom : --band.top;
            if (band.Width() == 1) band.right < width ? ++band.right : --band.left;
            mask->DrawPart(IRect{band.left, band.top, band.right - 1, band.bottom - 1}, band.left, band.top);
        }
    } else {
        mask->Draw(0, 0);
    }
    target->MarkPainted(creditsMask.token);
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
    for (size_t i = 0; i < std::size(kButtons); ++i) {
        const Button& button = kButtons[i];
        // The keys' highlight, until the pointer moves: then the one under it.
        const bool lit = menuFocus >= 0 ? menuFocus == int(i) : button.Contains(mouse.x, mouse.y);
        if (button.state == state && lit)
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
    RememberSettings();
}

void Game::OnMouseDown(int x, int y) {
    if (state == GS_OPTIONS) {
        if (IsOptionsRowAt(x, y)) SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
        return;
    }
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
    if (atRelease == GS_OPTIONS) {
        OnOptionsClick(x, y);
        return;
    }
    if (atRelease == GS_PAUSED) {
        OnPausePanelMouse(x, y, true);
        return;
    }
    for (const Button& button : kButtons) {
        if (button.state != atRelease || !button.Contains(x, y)) continue;
        PressButton(button.action);
        return;
    }
}

void Game::OnMouseMove(int x, int y) {
    // The pointer is the player's choice now; the highlight follows it.
    menuFocus = -1;
    if (state == GS_OPTIONS) OnOptionsPointer(x, y);
}

void Game::PressButton(int action) {
    switch (action) {
        case BA_TOGGLE_MUSIC: ToggleMusic(); break;
        case BA_TOGGLE_SHADOWS:
            shadowsOn = !shadowsOn;
            RememberSettings();
            break;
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
        case BA_OPTIONS: SetState(GS_OPTIONS); break;
        default: break;
    }
}

bool Game::OnMenuNavigationKey(int key) {
    const std::vector<int>* order = NavigationOf(state);
    if (order == nullptr || order->empty()) return false;
    // While a name is typed, Enter stores it and the arrows do nothing here.
    if (state == GS_HIGH_SCORE && HighScore::Instance().IsEditing()) return false;
    const auto at = std::find(order->begin(), order->end(), menuFocus);
    const int position = at == order->end() ? -1 : int(at - order->begin());
    const int count = int(order->size());
    switch (key) {
        case platform::VK_LEFT_KEY:
        case platform::VK_UP_KEY:
            menuFocus = (*order)[position < 0 ? 0 : (position + count - 1) % count];
            return true;
        case platform::VK_RIGHT_KEY:
        case platform::VK_DOWN_KEY:
            menuFocus = (*order)[position < 0 ? 0 : (position + 1) % count];
            return true;
        case platform::VK_RETURN_KEY:
            // Nothing highlighted: the screen's first button (START on the
            // title), so Enter and the pad's A start a game at once.
            SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
            PressButton(kButtons[position < 0 ? order->front() : menuFocus].action);
            return true;
        default: return false;
    }
}

void Game::TogglePause() {
    if (IsLevelState(state)) {
        EnterPause();
    } else if (state == GS_PAUSED) {
        SetState(pausedState);
    }
}

void Game::FinishHighScore() {
    HighScore::Instance().Save();
    SetState(GS_TITLE_MENU);
    SoundEngine& sound = SoundEngine::Instance();
    sound.Stop("SOUND_HIGHSCORE");
    if (!sound.IsPlaying("SOUND_THEME") && musicOn) sound.PlayLooped("SOUND_THEME");
}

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

// A held key's auto-repeat changes no screen and no option: only the arrows
// keep moving a highlight (a menu's, the pause panel's, the options' rows
// and values, the name entry's offered letter) and the keys bound to the
// frog's hops and catches keep hopping and catching.
void Game::OnHeldKey(int key) {
    const bool arrow = key >= platform::VK_LEFT_KEY && key <= platform::VK_DOWN_KEY;
    switch (state) {
        case GS_PAUSED:
            if (arrow) OnPausePanelKey(key);
            return;
        case GS_OPTIONS:
            if (arrow && options.waitingAction < 0) OnOptionsKey(key);
            return;
        case GS_HIGH_SCORE:
            if (arrow && HighScore::Instance().IsEditing()) OnNameEntryKey(key);
            else if (arrow) OnMenuNavigationKey(key);
            return;
        default: break;
    }
    if (arrow && OnMenuNavigationKey(key)) return;
    if (Keys().ActionFor(key) != GA_PAUSE) CommandFrog(key);
}

void Game::CommandFrog(int key) {
    // The frog hears its keys in every state and decides itself.
    switch (Keys().ActionFor(key)) {
        case GA_UP: frog.CommandMoveUp(); break;
        case GA_DOWN: frog.CommandMoveDown(); break;
        case GA_LEFT: frog.CommandMoveLeft(); break;
        case GA_RIGHT: frog.CommandMoveRight(); break;
        case GA_CATCH: frog.CommandCatchInsects(); break;
        case GA_PAUSE: TogglePause(); break;
        default: break;
    }
}

void Game::OnKeyDown(int key, bool repeat) {
    if (repeat) {
        OnHeldKey(key);
        return;
    }
    const GameState s = state;
    if (s == GS_OPTIONS) {
        OnOptionsKey(key);
        return;
    }
    if (s == GS_PAUSED && OnPausePanelKey(key)) return;
    // While a name is typed the letters only write it (as characters);
    // Escape stores it and leaves.
    if (s == GS_HIGH_SCORE && HighScore::Instance().IsEditing() && key != platform::VK_ESCAPE_KEY) {
        OnNameEntryKey(key);
        return;
    }
    if (key == platform::VK_ESCAPE_KEY) {
        // In a level the first Escape only pauses; the panel's Escape abandons.
        if (s == GS_TITLE_MENU || s == GS_LOADING)
            PostQuit(0);
        else if (s == GS_HIGH_SCORE)
            FinishHighScore();
        else if (IsLevelState(s))
            EnterPause();
        else
            SetState(GS_TITLE_MENU);
        return;
    }
    // On a menu screen the arrows and Enter are the highlight's; the menu
    // letters stay what they are whatever keys the frog was given.
    if (OnMenuNavigationKey(key) || OnMenuLetter(key)) return;
    CommandFrog(key);
}

bool Game::OnMenuLetter(int key) {
    const GameState s = state;
    switch (key) {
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
            if (state == GS_HIGH_SCORE) FinishHighScore();
            if (state == GS_CREDITS) SetState(GS_TITLE_MENU);
            break;
        case 'O':
            if (s == GS_TITLE_MENU) {
                SetState(GS_OPTIONS);
                return true;
            }
            break;
        case 'S':
            if (s == GS_TITLE_MENU) {
                NewGame();
                SetState(GS_PLAYING);
                return true;
            }
            break;
        case 'T':
            if (s == GS_TITLE_MENU) {
                shadowsOn = !shadowsOn;
                RememberSettings();
            }
            break;
        case 'U':
            if (s == GS_TITLE_MENU || s == GS_LOADING) ToggleMusic();
            break;
        default: break;
    }
    return false;
}

void Game::OnChar(int character, bool repeat) { HighScore::Instance().OnChar(character, repeat); }
