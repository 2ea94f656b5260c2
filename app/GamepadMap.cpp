#include "app/GamepadMap.h"

#include "game/Game.h"
#include "platform/Platform.h"

using platform::GamepadButton;

int GamepadKeyFor(GamepadButton button, GameState state) {
    const bool title = state == GS_TITLE_MENU;
    const bool menuWithBack = state == GS_HELP || state == GS_CREDITS || state == GS_HIGH_SCORE;
    switch (button) {
    case GamepadButton::Up: return platform::VK_UP_KEY;
    case GamepadButton::Down: return platform::VK_DOWN_KEY;
    case GamepadButton::Left: return platform::VK_LEFT_KEY;
    case GamepadButton::Right: return platform::VK_RIGHT_KEY;
    case GamepadButton::A: return title ? int('S') : int(platform::VK_SPACE_KEY);
    case GamepadButton::Start: return title ? 'S' : 'P';
    case GamepadButton::X: return title ? 'H' : state == GS_HELP ? 'C' : 0;
    case GamepadButton::Y: return title ? 'G' : 0;
    case GamepadButton::B: return menuWithBack ? int(platform::VK_ESCAPE_KEY) : 0;
    case GamepadButton::Back: return platform::VK_ESCAPE_KEY;
    }
    return 0;
}

int GamepadKeyForGame(GamepadButton button) { return GamepadKeyFor(button, Game::Instance().state); }
