// The game's 8-bit character code: printable ASCII as is, the letters
// Ä Ö Ü ä ö ü ß at their Latin-1 codes, the capital Cyrillic letters at
// 0x80..0x9F in alphabetical order: only what the fonts can draw. Typed text
// (the SDL backend) and the message tables (written in UTF-8) come in
// through here.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The game code of one Unicode code point, or -1 when the game's fonts have
// no letter for it.
int GameCharacterFromCodePoint(char32_t codePoint);

// The game codes of a UTF-8 text, in order. Characters without a game code
// and malformed bytes are dropped.
std::vector<int> GameCharactersFromUtf8(const std::string& text);

}  // namespace platform
