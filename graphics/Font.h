// Bitmap fonts: a picture holding every glyph (an ordinary sprite, drawn part
// by part) and a definition file (".fnt") giving each character's rectangle
// in it. Text is a string of bytes; each byte is its own character code, so
// the 8-bit codes 0x80 and above pick the extra glyphs the file defines.
//
// Definition file, line by line: two unused numbers; texture width and
// height; an unused number and the glyph height; the glyph count; two unused
// numbers; then one line per glyph "low high x0 yBottom x1 unused" (codes in
// hex, y counted from the picture's bottom). Glyphs in the top row of the
// picture have their x values moved right by 4, wrapping at the texture width.
// A file that ends before its count is read up to its end; a rectangle
// reaching outside the picture is cut to it.
//
// HUDFont (HUD, menus, messages) and ScoreFont (score popups) are the two
// fonts, each loaded once at start-up.
#pragma once

#include <string>
#include <unordered_map>

#include "app/Geometry.h"
#include "app/Singleton.h"

class Font {
public:
    virtual ~Font() = default;

    bool Load(const std::string& path, const std::string& spriteLabel);
    // False only when the font picture is missing. With rightAligned, x is
    // the right end of the text.
    bool DrawText(int x, int y, const std::string& text, bool rightAligned);
    // At smallFactor size, left-aligned, up to the first carriage return.
    bool DrawTextScaled(int x, int y, const std::string& text);
    // Up to the end or the first carriage return.
    int GetTextWidth(const std::string& text);
    int GetScaledTextWidth(const std::string& text);
    // The rectangle of a character code; an unknown code gets (0, 0, 0, 0).
    const IRect& Glyph(int code) { return glyphs[code]; }

    float smallFactor = 1.0f;
    int textureWidth = 0;
    int textureHeight = 0;
    int glyphHeight = 0;
    int glyphCount = 0;
    int unused[4] = {0, 0, 0, 0};
    std::string spriteLabel;
    int spacing = 1;
    int spaceWidth = 8;
    std::unordered_map<int, IRect> glyphs;
};

class HUDFont : public Font, public Singleton<HUDFont> {};

class ScoreFont : public Font, public Singleton<ScoreFont> {};
