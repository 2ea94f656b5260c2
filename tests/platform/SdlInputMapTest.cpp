/*
 * Checks the pure conversions between SDL's world and the game's: key codes to virtual keys, UTF-8
 * text to the game's character codes, window points to picture pixels, and 16-bit pixels to 32-bit
 * ones. No window or audio device is opened; the functions are called directly and most results
 * are compared with literal tables. Two tests cross-check instead: one sends mapped keys through
 * KeyBindings and back, the other holds the row converters against ToArgb8888, whose own values a
 * small table pins down.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

#include "game/KeyBindings.h"
#include "platform/GameCharacters.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlInputMap.h"
#include "platform/sdl/SdlPresenter.h"

namespace {

using platform::GameCharactersFromUtf8;
using platform::Letterbox;

// Letters come back as capitals whatever SDL calls them: SDLK_a is 97, the expected code is 'A',
// 65. Two keys may share a code, as Return and keypad Enter do with 13, and 0 stands for a key
// that has no mapping.
TEST(SdlInputMap, VirtualKeys) {
    struct Case {
        SDL_Keycode key;
        int virtualKey;
    };
    const Case cases[] = {
        {SDLK_ESCAPE, 27}, {SDLK_SPACE, 32},    {SDLK_LEFT, 37},   {SDLK_UP, 38},       {SDLK_RIGHT, 39},
        {SDLK_DOWN, 40},   {SDLK_a, 'A'},       {SDLK_m, 'M'},     {SDLK_z, 'Z'},       {SDLK_0, '0'},
        {SDLK_9, '9'},     {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13},
        // The keys a player may bind: function keys, the keypad, punctuation.
        {SDLK_F1, 112},    {SDLK_F5, 116},      {SDLK_F11, 122},   {SDLK_F12, 123},     {SDLK_KP_0, 96},
        {SDLK_KP_2, 98},   {SDLK_KP_4, 100},    {SDLK_KP_6, 102},  {SDLK_KP_8, 104},    {SDLK_KP_9, 105},
        {SDLK_KP_PLUS, 107}, {SDLK_KP_MINUS, 109}, {SDLK_KP_MULTIPLY, 106}, {SDLK_KP_DIVIDE, 111},
        {SDLK_KP_PERIOD, 110}, {SDLK_SEMICOLON, 186}, {SDLK_EQUALS, 187}, {SDLK_COMMA, 188}, {SDLK_MINUS, 189},
        {SDLK_PERIOD, 190}, {SDLK_SLASH, 191}, {SDLK_BACKQUOTE, 192}, {SDLK_LEFTBRACKET, 219},
        {SDLK_BACKSLASH, 220}, {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222}, {SDLK_TAB, 9}, {SDLK_LSHIFT, 16},
        {SDLK_RCTRL, 17}, {SDLK_HOME, 36}, {SDLK_DELETE, 46},
        // Keys nobody binds stay silent.
        {SDLK_CAPSLOCK, 0}, {SDLK_LALT, 0}, {SDLK_PRINTSCREEN, 0}, {SDLK_F13, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::VirtualKeyFromSdl(c.key), c.virtualKey) << SDL_GetKeyName(c.key);
}

// Whatever key reaches the game has a name, so the options screen can bind
// it and the settings file can store it.
TEST(SdlInputMap, EveryMappedKeyHasANameForTheBindings) {
    int mapped = 0;
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        const SDL_Keycode key = SDL_GetKeyFromScancode(SDL_Scancode(scancode));
        const int virtualKey = platform::VirtualKeyFromSdl(key);
        if (virtualKey == 0) continue;
        ++mapped;
        const char* name = KeyBindings::KeyName(virtualKey);
        // Fatal, because a null name would otherwise go on to KeyFromName and into the failure
        // stream.
        ASSERT_NE(name, nullptr) << SDL_GetKeyName(key);
        EXPECT_EQ(KeyBindings::KeyFromName(name), virtualKey) << name;
    }
    // Guards against an empty pass: if the mapping returned 0 for everything, the loop would skip
    // each key and check nothing.
    EXPECT_GT(mapped, 90) << "letters, digits, F keys, keypad, punctuation, editing keys";
}

TEST(SdlInputMap, NameLettersCyrillicAndAsciiGetTheGamesCodes) {
    struct Case {
        const char* utf8;
        std::vector<int> codes;
    };
    // Some literals are split before a, b, c or d because a hex escape takes in all the hex digits
    // that follow it. Cyrillic capitals lie in a row from 0x80: Я is U+042F, 31 after А at U+0410,
    // hence 0x80 + 31 = 0x9F. Input that is malformed or has no code yields nothing, and decoding
    // goes on with the next character.
    const Case cases[] = {
        {"Az ~!", {'A', 'z', ' ', '~', '!'}},
        {"\xC3\x84\xC3\x96\xC3\x9C\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF}},
        {"\xD0\x90\xD0\x91\xD0\xAF", {0x80, 0x81, 0x9F}},  // А Б Я
        {"\xD0\xB0\xD1\x8F", {0x80, 0x9F}},                 // lower-case а я: typed as the capitals the font has
        {"\xD0\x81\xD1\x91", {0x85, 0x85}},                 // Ё ё: drawn as Е
        {"\t\n\x7F", {}},                                  // control characters
        {"\xE2\x82\xAC"
         "a",
         {'a'}},  // € has no code
        {"\xF0\x9F\x90\xB8"
         "b",
         {'b'}},  // four-byte form
        {"\xC1\x81"
         "c",
         {'c'}},       // overlong "A" is not an A
        {"\xC3", {}},  // cut short
        {"\x80\xBF"
         "d",
         {'d'}},  // stray continuation bytes
    };
    for (const Case& c : cases) EXPECT_EQ(GameCharactersFromUtf8(c.utf8), c.codes) << c.utf8;
}

TEST(Letterbox, FitsTheFourToThreePictureCentred) {
    struct Case {
        int outerWidth, outerHeight;
        int x, y, width, height;
    };
    // The tighter side sets the scale and the rest is halved into bars, rounding down. For 1000 x
    // 700 the height decides: 700 * 800 / 600 = 933.3 gives width 933, and the 67 pixels left give
    // x = 33. For 800 x 1000 the width decides, so bars of 200 lie above and below.
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600},   {1024, 768, 0, 0, 1024, 768},  {1920, 1080, 240, 0, 1440, 1080},
        {1000, 700, 33, 0, 933, 700}, {800, 1000, 0, 200, 800, 600}, {1366, 768, 171, 0, 1024, 768},
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::Fit(c.outerWidth, c.outerHeight, 800, 600);
        EXPECT_EQ(box.x, c.x) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(box.y, c.y) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(box.width, c.width) << c.outerWidth << "x" << c.outerHeight;
        EXPECT_EQ(box.height, c.height) << c.outerWidth << "x" << c.outerHeight;
    }
    EXPECT_TRUE(Letterbox::Fit(0, 0, 800, 600).IsEmpty());
}

TEST(Letterbox, MapsWindowPointsOntoPicturePixels) {
    const Letterbox box = Letterbox::Fit(1920, 1080, 800, 600);  // scale 1.8 from x = 240
    int x = 0;
    int y = 0;
    box.ToLogical(240, 0, x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    box.ToLogical(241, 1, x, y);  // still inside the first pixel
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    box.ToLogical(242, 2, x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // The last picture column and row: 1439 * 800 / 1440 = 799.4 and 1079 * 600 / 1080 = 599.4,
    // both rounded down, so the far corner stays inside 800 x 600.
    box.ToLogical(240 + 1439, 1079, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
    box.ToLogical(5, -3, x, y);  // on the bar, and above the window
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    box.ToLogical(1919, 2000, x, y);
    EXPECT_EQ(x, 799);
    EXPECT_EQ(y, 599);
}

TEST(SdlPresenter, ConvertsTheGamesColoursToFullIntensity) {
    struct Case {
        uint16_t pixel;
        uint32_t argb;
    };
    // Green has six bits but the lowest is ignored: 0x07C0 and 0x07E0 both give full green. 0x8410
    // has 16 of 31 in each channel, counted that way, which becomes 0x84.
    const Case cases[] = {
        {0x0000, 0xFF000000}, {0xF800, 0xFFFF0000}, {0x07C0, 0xFF00FF00}, {0x07E0, 0xFF00FF00},
        {0x001F, 0xFF0000FF}, {0xFFDF, 0xFFFFFFFF}, {0x8410, 0xFF848484},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::SdlPresenter::ToArgb8888(c.pixel), c.argb) << std::hex << c.pixel;
    }
}

// The eight-at-a-time conversion gives every colour exactly the table's value,
// with either alpha, also in the tail of a row that is no multiple of eight;
// so does the streaming one, on a 16-byte boundary and off it.
TEST(SdlPresenter, RowConversionMatchesTheTableForEveryColour) {
    using Convert = void (*)(uint32_t*, const uint16_t*, int, uint32_t);
    struct Case {
        const char* name;
        Convert convert;
        size_t offset;  // pixels from a 64-byte boundary
    };
    const Case cases[] = {{"plain", platform::SdlPresenter::ConvertRowToXrgb, 0},
                          {"plain off a boundary", platform::SdlPresenter::ConvertRowToXrgb, 1},
                          {"streaming", platform::SdlPresenter::ConvertRowToXrgbStreaming, 0},
                          {"streaming off a boundary", platform::SdlPresenter::ConvertRowToXrgbStreaming, 1}};
    std::vector<uint16_t> every(65536);
    for (uint32_t p = 0; p < 65536; ++p) every[p] = static_cast<uint16_t>(p);
    std::vector<uint32_t, platform::LineAligned<uint32_t>> room(65536 + 16);
    for (const Case& c : cases) {
        uint32_t* out = room.data() + c.offset;
        for (uint32_t alpha : {0xFF000000u, 0x00000000u}) {
            c.convert(out, every.data(), 65536, alpha);
            int wrong = 0;
            for (uint32_t p = 0; p < 65536; ++p)
                if (out[p] != ((platform::SdlPresenter::ToArgb8888(static_cast<uint16_t>(p)) & 0x00FFFFFFu) | alpha))
                    ++wrong;
            EXPECT_EQ(wrong, 0) << c.name << std::hex << " alpha " << alpha;
        }
        // Eleven pixels are one group of eight plus a tail of three. The filler 7 has a zero top
        // byte, while converted pixels here carry alpha 0xFF, so an overrun into out[11] cannot
        // look like the filler.
        std::fill(out, out + 13, 7u);
        c.convert(out, every.data() + 0xF7F0, 11, 0xFF000000u);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(out[i], platform::SdlPresenter::ToArgb8888(static_cast<uint16_t>(0xF7F0 + i))) << c.name;
        EXPECT_EQ(out[11], 7u) << c.name << ": nothing written past the row";
    }
}

}  // namespace
