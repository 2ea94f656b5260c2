// The two bitmap fonts: glyphs of DejaVu Sans Bold with an outline, packed
// into one picture per font, and the definition file that names each
// character's rectangle.
//
// Definition file quirks the writer honours: y is counted from the bottom
// of the picture, and the game moves every rectangle of the picture's top
// row of glyphs 4 pixels to the right, so the x values of that row are
// written 4 smaller. Each rectangle is the glyph's ink followed by one clear
// column: the game advances by the rectangle's width, so that column is the
// letter spacing, and the outlines of neighbouring letters nearly touch, as
// lettering with a heavy outline needs to read as words.
#include <cmath>
#include <string>
#include <vector>

#include "pictures/Catalogue.h"
#include "pictures/FontFace.h"
#include "pictures/Jobs.h"
#include "pictures/Paint.h"
#include "pictures/PictureFiles.h"

namespace {

struct FontStyle {
    const char* fntName;
    const char* label;
    double size;
    int cellHeight;
    double outline;
    Rgb top, bottom, edge;
};

struct GlyphCode {
    int code;
    std::string utf8;
};

std::string Utf8(unsigned cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

std::vector<GlyphCode> HudCodes() {
    std::vector<GlyphCode> codes;
    for (int c = 0x21; c <= 0x7E; ++c) codes.push_back({c, Utf8(c)});
    // 0x80 + n is the n-th capital of the Russian alphabet (А .. Я, without Ё).
    for (int n = 0; n < 32; ++n) codes.push_back({0x80 + n, Utf8(0x410 + n)});
    for (int c : {0xC4, 0xD6, 0xDC, 0xE4, 0xF6, 0xFC, 0xDF}) codes.push_back({c, Utf8(c)});
    return codes;
}

std::vector<GlyphCode> ScoreCodes() {
    std::vector<GlyphCode> codes;
    for (int c = '0'; c <= '9'; ++c) codes.push_back({c, Utf8(c)});
    codes.push_back({'-', "-"});
    codes.push_back({'+', "+"});
    return codes;
}

void GlyphPath(cairo_t* cr, const FontStyle& st, const std::string& text, double x, double baseline) {
    cairo_set_font_face(cr, BoldFontFace());
    cairo_set_font_size(cr, st.size);
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    cairo_text_path(cr, text.c_str());
}

void PaintGlyph(cairo_t* cr, const FontStyle& st, const std::string& text, double x, double top) {
    const double baseline = top + st.outline + 1 + std::ceil(st.size * 0.93);
    GlyphPath(cr, st, text, x, baseline);
    SetColour(cr, st.edge);
    cairo_set_line_width(cr, 2 * st.outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - st.size * 0.75, 0, baseline);
    cairo_pattern_add_color_stop_rgb(p, 0, st.top.r, st.top.g, st.top.b);
    cairo_pattern_add_color_stop_rgb(p, 1, st.bottom.r, st.bottom.g, st.bottom.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Ink columns of a glyph drawn with its pen at x = margin in a scratch cell.
// The faintest fringe of the outline's smoothing does not count: it is cut
// off when the glyph is packed, so that it cannot widen the spacing.
bool InkSpan(const FontStyle& st, const std::string& text, int& inkLeft, int& inkRight, int margin, int width) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, st.cellHeight);
    cairo_t* cr = cairo_create(s);
    PaintGlyph(cr, st, text, margin, 0);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    inkLeft = width, inkRight = -1;
    for (int y = 0; y < st.cellHeight; ++y)
        for (int x = 0; x < width; ++x)
            if (data[static_cast<size_t>(stride) * y + 4 * x + 3] >= 64) {  // alpha byte (little-endian ARGB)
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
    cairo_surface_destroy(s);
    return inkRight >= inkLeft;
}

bool MakeFont(const std::string& dir, const FontStyle& st, const std::vector<GlyphCode>& codes, int textureWidth) {
    struct Placed {
        int code;
        std::string utf8;
        int penX, row, left, right;
    };
    std::vector<Placed> placed;
    const int margin = static_cast<int>(st.size), scratch = static_cast<int>(st.size * 3);
    int x = 0, row = 0;
    for (const GlyphCode& g : codes) {
        int inkL, inkR;
        if (!InkSpan(st, g.utf8, inkL, inkR, margin, scratch)) {
            std::fprintf(stderr, "tarvellion-data: the font has no ink for code 0x%x\n", g.code);
            return false;
        }
        const int w = inkR - inkL + 2;  // ink plus one clear column after it
        if (x + w > textureWidth) x = 0, ++row;
        placed.push_back({g.code, g.utf8, x - (inkL - margin), row, x, x + w - 1});
        x += w + 1;
    }
    const int rows = row + 1, textureHeight = rows * st.cellHeight;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, textureWidth, textureHeight);
    cairo_t* cr = cairo_create(s);
    std::string fnt = "1 0\n" + std::to_string(textureWidth) + " " + std::to_string(textureHeight) + "\n0 " +
                      std::to_string(st.cellHeight) + "\n" + std::to_string(placed.size()) + "\n0 0\n";
    for (const Placed& p : placed) {
        const int top = p.row * st.cellHeight;
        cairo_save(cr);
        cairo_rectangle(cr, p.left, top, p.right - p.left, st.cellHeight);  // the spacing column stays clear
        cairo_clip(cr);
        PaintGlyph(cr, st, p.utf8, p.penX, top);
        cairo_restore(cr);
        const int yBottom = textureHeight - st.cellHeight - top;
        const int shift = top == 0 ? 4 : 0;
        char line[96];
        std::snprintf(line, sizeof line, "%x %x %d %d %d 0\n", p.code & 0xFF, (p.code >> 8) & 0xFF, p.left - shift,
                      yBottom, p.right - shift);
        fnt += line;
    }
    cairo_destroy(cr);
    bool ok = SaveSprite(dir, NormalisedLabel(st.label), s, true) && WriteText(dir + "/" + st.fntName, fnt);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

void AddFontJobs(JobList& jobs) {
    jobs.push_back({"fonts", [](const std::string& dir) {
                        static const FontStyle hud{"HUDFont.fnt", "HUD_FONT", 22, 34, 2.5,
                                                   Hex(0xffffff), Hex(0xe6f59a), Hex(0x17331a)};
                        static const FontStyle score{"ScoreFont.fnt", "SCORE_FONT", 20, 31, 2.5,
                                                     Hex(0xfff4a0), Hex(0xffa81c), Hex(0x4a2200)};
                        return MakeFont(dir, hud, HudCodes(), 512) && MakeFont(dir, score, ScoreCodes(), 256);
                    }});
}
