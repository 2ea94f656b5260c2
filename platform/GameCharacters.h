// The game's 8-bit character code: printable ASCII as is, the letters
// Ä Ö Ü ä ö ü ß at their Latin-1 codes and the capital Cyrillic letters at
// 0x80..0x9F in alphabetical order (А = 0x80 ... Я = 0x9F, without Ё): only
// what the HUD font can draw.
//
// Both the SDL backend (typed text) and the game's message tables (UTF-8
// files) turn Unicode into this code here, so a letter a player can type is
// exactly a letter a table can hold.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The game code of one Unicode code point, or -1 when the font has no letter
// for it. Lower-case Cyrillic letters become their capitals and Ё becomes Е:
// the font has the capitals only, and a Russian keyboard types lower case.
int GameCharacterFromCodePoint(char32_t codePoint);

// The game codes of a UTF-8 text, in order. Characters without a game code
// and malformed bytes are dropped; `dropped` (when given) counts them.
std::vector<int> GameCharactersFromUtf8(const std::string& text, int* dropped = nullptr);

}  // namespace platform
