#include "platform/GameCharacters.h"

namespace platform {

int GameCharacterFromCodePoint(char32_t codePoint) {
    if (codePoint >= 0x20 && codePoint <= 0x7E) return static_cast<int>(codePoint);
    // Of Latin-1's upper half the fonts draw only the name letters
    // Ä Ö Ü ä ö ü ß, at their Latin-1 codes; anything else there would be a
    // blank in the name. 0x80..0x9F are control codes in Latin-1, which the
    // game uses for Cyrillic instead.
    switch (codePoint) {
    case 0xC4:
    case 0xD6:
    case 0xDC:
    case 0xE4:
    case 0xF6:
    case 0xFC:
    case 0xDF: return static_cast<int>(codePoint);
    case 0x0401:                           // Ё
    case 0x0451: return 0x80 + (0x0415 - 0x0410);  // ё: both drawn as Е
    default: break;
    }
    if (codePoint >= 0x0410 && codePoint <= 0x042F) return 0x80 + static_cast<int>(codePoint - 0x0410);
    if (codePoint >= 0x0430 && codePoint <= 0x044F) return 0x80 + static_cast<int>(codePoint - 0x0430);
    return -1;
}

std::vector<int> GameCharactersFromUtf8(const std::string& text, int* dropped) {
    std::vector<int> codes;
    int lost = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            length = 1;
            codePoint = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            ++i;  // a stray continuation byte or an invalid lead
            ++lost;
            continue;
        }
        bool valid = i + length <= text.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // An overlong form would smuggle in a character nobody wrote.
        static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && codePoint < kShortest[length]) valid = false;
        if (!valid) {
            ++i;
            ++lost;
            continue;
        }
        i += length;
        const int code = GameCharacterFromCodePoint(codePoint);
        if (code >= 0) {
            codes.push_back(code);
        } else {
            ++lost;
        }
    }
    if (dropped != nullptr) *dropped = lost;
    return codes;
}

}  // namespace platform
