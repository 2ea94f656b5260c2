/*
 * Translates a gamepad button into a virtual key code, or 0 for none. GamepadKeyFor works from its
 * arguments alone, while GamepadKeyForGame supplies the running game's state, its key bindings and
 * whether a high-score name is being edited. These are read anew at every call, so the same button
 * can give another key as soon as the state changes.
 */
#include "app/GamepadMap.h"

#include "game/Game.h"
#include "game/HighScore.h"
#include "platform/Platform.h"

using platform::GamepadButton;

namespace {

// An action with no key bound gives 0, the same answer as a button that means nothing.
int FirstKey(const KeyBindings& keys, GameAction action) {
    const std::vector<int>& list = keys.Keys(action);
    return list.empty() ? 0 : list.front();
}

}  // namespace

int GamepadKeyFor(GamepadButton button, GameState state, const KeyBindings& keys, bool naming) {
    const bool title = state == GS_TITLE_MENU;
    const bool menuWithBack = state == GS_HELP || state == GS_CREDITS || state == GS_HIGH_SCORE || state == GS_OPTIONS;
    // The pause panel walks its items like a menu.
    const bool menu = title || menuWithBack || state == GS_PAUSED;
    // The flag counts on the high-score screen only; set in a level, it leaves A as the catch key.
    naming = naming && state == GS_HIGH_SCORE;
    switch (button) {
    case GamepadButton::Up: return menu ? int(platform::VK_UP_KEY) : FirstKey(keys, GA_UP);
    case GamepadButton::Down: return menu ? int(platform::VK_DOWN_KEY) : FirstKey(keys, GA_DOWN);
    case GamepadButton::Left: return menu ? int(platform::VK_LEFT_KEY) : FirstKey(keys, GA_LEFT);
    case GamepadButton::Right: return menu ? int(platform::VK_RIGHT_KEY) : FirstKey(keys, GA_RIGHT);
    case GamepadButton::A:
        if (naming) return platform::VK_GAMEPAD_A_KEY;
        return menu ? int(platform::VK_RETURN_KEY) : FirstKey(keys, GA_CATCH);
    case GamepadButton::Start:
        if (title) return 'S';
        return naming ? int(platform::VK_GAMEPAD_MENU_KEY) : FirstKey(keys, GA_PAUSE);
    case GamepadButton::X: return title ? 'H' : state == GS_HELP ? 'C' : 0;
    case GamepadButton::Y: return title ? 'G' : 0;
    case GamepadButton::B:
        if (naming) return platform::VK_GAMEPAD_B_KEY;
        // GS_PAUSED is in `menu` but not in `menuWithBack`, so B gives 0 on the pause panel.
        return menuWithBack ? int(platform::VK_ESCAPE_KEY) : 0;
    case GamepadButton::Back: return platform::VK_ESCAPE_KEY;
    }
    return 0;
}

int GamepadKeyForGame(GamepadButton button) {
    Game& game = Game::Instance();
    return GamepadKeyFor(button, game.state, game.Keys(), HighScore::Instance().IsEditing());
}
