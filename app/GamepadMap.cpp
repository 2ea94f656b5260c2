#include "app/GamepadMap.h"

#include "game/Game.h"
#include "game/HighScore.h"
#include "platform/Platform.h"

using platform::GamepadButton;

int GamepadKeyFor(GamepadButton button, GameState state, bool naming) {
    const bool title = state == GS_TITLE_MENU;
    const bool menuWithBack = state == GS_HELP || state == GS_CREDITS || state == GS_HIGH_SCORE;
    naming = naming && state == GS_HIGH_SCORE;
    switch (button) {
    case GamepadButton::Up: return platform::VK_UP_KEY;
    case GamepadButton::Down: return platform::VK_DOWN_KEY;
    case GamepadButton::Left: return platform::VK_LEFT_KEY;
    case GamepadButton::Right: return platform::VK_RIGHT_KEY;
    case GamepadButton::A:
        if (title) return 'S';
        if (state == GS_PAUSED) return platform::VK_RETURN_KEY;
        return naming ? int(platform::VK_GAMEPAD_A_KEY) : int(platform::VK_SPACE_KEY);
    case GamepadButton::Start:
        if (title) return 'S';
        return naming ? int(platform::VK_GAMEPAD_MENU_KEY) : int('P');
    case GamepadButton::X: return title ? 'H' : state == GS_HELP ? 'C' : 0;
    case GamepadButton::Y: return title ? 'G' : 0;
    case GamepadButton::B:
        if (naming) return platform::VK_GAMEPAD_B_KEY;
        return menuWithBack ? int(platform::VK_ESCAPE_KEY) : 0;
    case GamepadButton::Back: return platform::VK_ESCAPE_KEY;
    }
    return 0;
}

int GamepadKeyForGame(GamepadButton button) {
    return GamepadKeyFor(button, Game::Instance().state, HighScore::Instance().IsEditing());
}
