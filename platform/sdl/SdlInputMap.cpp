#include "platform/sdl/SdlInputMap.h"

#include "platform/Platform.h"

namespace platform {

int VirtualKeyFromSdl(SDL_Keycode key) {
    // SDL names letters by their lower-case character; the virtual keys are
    // the capitals, whatever the shift state.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    switch (key) {
    case SDLK_ESCAPE: return VK_ESCAPE_KEY;
    case SDLK_SPACE: return VK_SPACE_KEY;
    case SDLK_LEFT: return VK_LEFT_KEY;
    case SDLK_UP: return VK_UP_KEY;
    case SDLK_RIGHT: return VK_RIGHT_KEY;
    case SDLK_DOWN: return VK_DOWN_KEY;
    case SDLK_BACKSPACE: return VK_BACK_KEY;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN_KEY;
    case SDLK_F11: return VK_F11_KEY;
    default: return 0;
    }
}

}  // namespace platform
