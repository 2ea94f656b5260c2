#include "platform/sdl/SdlInputMap.h"

#include "platform/Platform.h"

namespace platform {

int VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL names letters by their lower-case character; the virtual keys are
    // the capitals, whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1_KEY + (key - SDLK_F1);
    // The keypad digits keep their own keys whatever Num Lock says, so the
    // keypad arrows move the frog with the light on or off.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return VK_NUMPAD0_KEY + 1 + (key - SDLK_KP_1);
    switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE_KEY;
    case SDLK_SPACE: return VK_SPACE_KEY;
    case SDLK_LEFT: return VK_LEFT_KEY;
    case SDLK_UP: return VK_UP_KEY;
    case SDLK_RIGHT: return VK_RIGHT_KEY;
    case SDLK_DOWN: return VK_DOWN_KEY;
    case SDLK_BACKSPACE: return VK_BACK_KEY;
    case SDLK_TAB: return VK_TAB_KEY;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN_KEY;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT_KEY;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL_KEY;
    case SDLK_PAGEUP: return VK_PRIOR_KEY;
    case SDLK_PAGEDOWN: return VK_NEXT_KEY;
    case SDLK_END: return VK_END_KEY;
    case SDLK_HOME: return VK_HOME_KEY;
    case SDLK_INSERT: return VK_INSERT_KEY;
    case SDLK_DELETE: return VK_DELETE_KEY;
    case SDLK_KP_0: return VK_NUMPAD0_KEY;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY_KEY;
    case SDLK_KP_PLUS: return VK_ADD_KEY;
    case SDLK_KP_MINUS: return VK_SUBTRACT_KEY;
    case SDLK_KP_PERIOD: return VK_DECIMAL_KEY;
    case SDLK_KP_DIVIDE: return VK_DIVIDE_KEY;
    case SDLK_SEMICOLON: return VK_OEM_1_KEY;
    case SDLK_EQUALS: return VK_OEM_PLUS_KEY;
    case SDLK_COMMA: return VK_OEM_COMMA_KEY;
    case SDLK_MINUS: return VK_OEM_MINUS_KEY;
    case SDLK_PERIOD: return VK_OEM_PERIOD_KEY;
    case SDLK_SLASH: return VK_OEM_2_KEY;
    case SDLK_BACKQUOTE: return VK_OEM_3_KEY;
    case SDLK_LEFTBRACKET: return VK_OEM_4_KEY;
    case SDLK_BACKSLASH: return VK_OEM_5_KEY;
    case SDLK_RIGHTBRACKET: return VK_OEM_6_KEY;
    case SDLK_QUOTE: return VK_OEM_7_KEY;
    default: return 0;
    }
}

}  // namespace platform
