// Translation of SDL's keys and text into what the game's window procedure
// understands: Windows virtual-key numbers and the game's 8-bit character
// code (printable ASCII as is, the letters Ä Ö Ü ä ö ü ß at their Latin-1
// codes, the capital Cyrillic letters at 0x80..0x9F in alphabetical order):
// only what the fonts can draw.
//
// Plain functions so that the tables can be tested without a window.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

// The virtual-key number for an SDL key, or 0 when the game has no use for
// the key (it then posts nothing).
int VirtualKeyFromSdl(SDL_Keycode key);

// The game code of one Unicode code point, or -1 when the game's fonts have
// no letter for it.
int GameCharacterFromCodePoint(char32_t codePoint);

// The game codes of a UTF-8 text, in order. Characters without a game code
// and malformed bytes are dropped.
std::vector<int> GameCharactersFromUtf8(const std::string& text);

}  // namespace platform
