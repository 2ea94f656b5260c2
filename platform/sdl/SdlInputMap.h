// Translation of SDL's keys into what the game's window procedure
// understands: Windows virtual-key numbers. Typed text becomes the game's
// 8-bit character code through platform/GameCharacters.
//
// Plain functions so that the tables can be tested without a window.
#pragma once

#include <SDL.h>

#include "platform/GameCharacters.h"

namespace platform {

// The virtual-key number for an SDL key, or 0 when the game has no use for
// the key (it then posts nothing).
int VirtualKeyFromSdl(SDL_Keycode key);

}  // namespace platform
