/*
 * Reads a table of glyph rectangles from a text file and draws strings by copying those parts out
 * of one sprite that holds the whole character set. Load must run first, as it sets the sprite
 * label, the spacing and the small-size factor that the drawing and measuring methods share. The
 * sprite is looked up by label at each draw, so nothing is held between calls, and a missing
 * sprite makes the draw return false.
 */
#include "graphics/Font.h"

#include <algorithm>
#include <cstdio>

#include "app/DebugLog.h"
#include "config/SettingsManager.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "resources/File.h"

bool Font::Load(const std::string& path, const std::string& label) {
    smallFactor = SettingsManager::Instance().GetFloat("smallFontSizeFactor");
    spriteLabel = label;
    spacing = 1;
    spaceWidth = 8;
    glyphs.clear();

    File file;
    if (!file.OpenData(path, DataKind::Text)) {
        DebugLog("Failed to open font definition file %s.\n", path.c_str());
        PostQuit(-1);
        return false;
    }
    char line[1024];
    // A missing line reads as empty, so sscanf finds nothing and leaves the field at its earlier
    // value.
    auto next = [&]() -> const char* { return file.ReadLine(line, sizeof line) != nullptr ? line : ""; };
    int notUsed = 0;
    std::sscanf(next(), "%d %d", &unused[0], &unused[1]);
    std::sscanf(next(), "%d %d", &textureWidth, &textureHeight);
    std::sscanf(next(), "%d %d", &notUsed, &glyphHeight);
    unused[2] = notUsed;
    std::sscanf(next(), "%d", &glyphCount);
    std::sscanf(next(), "%d %d", &unused[3], &notUsed);
    if (textureWidth <= 0 || textureHeight <= 0) {
        // The glyph positions wrap at the texture width.
        DebugLog("Invalid texture size %d x %d in font definition file %s.\n", textureWidth, textureHeight,
                 path.c_str());
        file.Close();
        PostQuit(-1);
        return false;
    }

    for (int i = 0; i < glyphCount; ++i) {
        if (file.ReadLine(line, sizeof line) == nullptr) break;  // fewer lines than counted
        unsigned low = 0, high = 0;
        int x0 = 0, yBottom = 0, x1 = 0, last = 0;
        // Five numbers are enough; the sixth may be absent.
        if (std::sscanf(line, "%x %x %d %d %d %d", &low, &high, &x0, &yBottom, &x1, &last) < 5) {
            DebugLog("Skipping malformed glyph line %d in font definition file %s.\n", i + 1, path.c_str());
            continue;
        }
        // The second number is the high byte: 41 and 01 in hexadecimal give 0x141. A code listed
        // twice keeps the later rectangle. The methods below look up single bytes, so they reach
        // codes 0 to 255.
        const int code = static_cast<int>(((high & 0xFFu) << 8) | (low & 0xFFu));
        // In 64 bits: every number of the file may be anything an int holds
        // ("0 - -2147483648" overflowed).
        const long long top = static_cast<long long>(textureHeight) - glyphHeight - yBottom;
        // yBottom counts up from the lower edge of the texture: with a texture 256 high, glyphs 16
        // high and yBottom 240, the glyph covers rows 0 to 15.
        const long long bottom = static_cast<long long>(textureHeight) - yBottom - 1;
        // Glyphs that start in row 0 are taken four columns further right, wrapping at the edge:
        // x0 = 254 in a texture 256 wide becomes column 2.
        const int shift = top == 0 ? 4 : 0;
        const long long left = (static_cast<long long>(x0) + shift) % textureWidth;
        const long long right = (static_cast<long long>(x1) + shift) % textureWidth;
        // Keeps the rectangle within the texture; a negative remainder, which % gives for negative
        // input, becomes 0.
        auto inside = [](long long v, int size) { return static_cast<int>(std::clamp<long long>(v, 0, size - 1)); };
        IRect r;
        r.left = inside(left, textureWidth);
        r.right = inside(right, textureWidth);
        r.top = inside(top, textureHeight);
        r.bottom = inside(bottom, textureHeight);
        glyphs[code] = r;
    }
    file.Close();
    return true;
}

bool Font::DrawText(int x, int y, const std::string& text, bool rightAligned) {
    Sprite* sprite = SpriteManager::Instance().GetSprite(spriteLabel, false);
    if (sprite == nullptr) return false;
    if (!rightAligned) {
        for (unsigned char c : text) {
            if (c == ' ') {
                x += spaceWidth;
                continue;
            }
            const IRect r = glyphs[c];
            sprite->DrawPart(r, x, y);
            // The edges are inclusive, so columns 10 to 17 differ by 7, and with spacing 1 the pen
            // moves 8, the glyph's full width.
            x += (r.right - r.left) + spacing;
        }
        return true;
    }
    // x is the right end of the text here, so the string is walked backwards and x moves before
    // each draw: from x = 100 a glyph 8 wide is drawn at 92.
    for (auto it = text.rbegin(); it != text.rend(); ++it) {
        const unsigned char c = static_cast<unsigned char>(*it);
        if (c == ' ') {
            x -= spaceWidth;
            continue;
        }
        const IRect r = glyphs[c];
        x -= (r.right - r.left) + spacing;
        sprite->DrawPart(r, x, y);
    }
    return true;
}

// Stops at a carriage return, which DrawText does not. The position is cut to a whole pixel after
// each character, and the spacing is added unscaled.
bool Font::DrawTextScaled(int x, int y, const std::string& text) {
    Sprite* sprite = SpriteManager::Instance().GetSprite(spriteLabel, false);
    if (sprite == nullptr) return false;
    const float f = smallFactor;
    for (unsigned char c : text) {
        if (c == '\r') break;
        if (c == ' ') {
            x = static_cast<int>(static_cast<float>(x) + static_cast<float>(spaceWidth) * f);
            continue;
        }
        const IRect r = glyphs[c];
        // Scales the distance between the edges: columns 10 to 17 at factor 0.5 and x = 100 end at
        // 103.5, cut to 103.
        const IRect destination{x, y, static_cast<int>(static_cast<float>(r.right - r.left) * f + static_cast<float>(x)),
                                static_cast<int>(static_cast<float>(r.bottom - r.top) * f + static_cast<float>(y))};
        sprite->DrawPartScaled(r, destination);
        x = static_cast<int>(static_cast<float>(x) + static_cast<float>(r.right - r.left) * f + static_cast<float>(spacing));
    }
    return true;
}

// Adds up the same steps as DrawText, including the spacing after the last glyph, but ends at a
// carriage return.
int Font::GetTextWidth(const std::string& text) {
    int width = 0;
    for (unsigned char c : text) {
        if (c == '\r') break;
        if (c == ' ') {
            width += spaceWidth;
            continue;
        }
        const IRect& r = glyphs[c];
        width += (r.right - r.left) + spacing;
    }
    return width;
}

// Scales the sum once, spacing included, so it can differ from the distance DrawTextScaled covers:
// ten glyphs with a step of 8 at factor 0.6 measure 48 but advance by 50.
int Font::GetScaledTextWidth(const std::string& text) {
    return static_cast<int>(static_cast<float>(GetTextWidth(text)) * smallFactor);
}
