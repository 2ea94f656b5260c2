// The full-screen pictures: title menu, help, high scores, credits with its
// frame, the options screen, the loading screen and its progress bar, the
// button highlights and the two studio logos. Buttons are painted into the
// screens at the rectangles the game tests; each highlight is exactly its
// rectangle's size. Every picture with words is painted once per language
// (ScreenTexts.h); the game draws the keys and the options' rows itself.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/PictureFiles.h"
#include "pictures/ScreenTexts.h"
#include "pictures/Strip.h"

namespace {

// Both edges belong to the rectangle, so a size is the difference plus one: kStart runs from 71 to
// 204 and from 512 to 571, which makes 134 by 60 pixels. Without the +1 each highlight would lose
// a column and a row.
struct Rect {
    int left, top, right, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

// Positions are in pixels of the 800 by 600 screens. One rectangle serves both the button painted
// into a screen and its separate highlight picture, so the two move together; kBack serves the
// high scores, the credits and the options alike.
const Rect kStart{71, 512, 204, 571};
const Rect kHelp{228, 512, 340, 571};
const Rect kHighScores{373, 512, 579, 589};
const Rect kExit{610, 512, 726, 573};
const Rect kMusic{636, 107, 786, 157};
const Rect kShadow{623, 156, 786, 237};
const Rect kHelpBack{416, 522, 497, 560};
const Rect kHelpCredits{281, 522, 378, 560};
const Rect kBack{359, 523, 440, 561};
const Rect kOptions{623, 252, 786, 300};
constexpr int kCheckX = 738, kMusicCheckY = 113, kShadowCheckY = 151;
// The options rows' highlight (game/GameOptions.cpp draws it at x 90).
constexpr int kOptionsRowWidth = 620, kOptionsRowHeight = 38;
// The help screen's key rows: the game draws the bound keys in the plates
// (game/KeyLabels.cpp, HelpKeyPlateOf: the same numbers).
constexpr int kKeyRowTop = 82, kKeyRowStep = 27, kKeyPlateHeight = 25;
constexpr double kKeyPlateLeft = 228, kKeyPlateRight = 560, kKeyLabelX = 48;

const Rgb kInk = Hex(0x1d3b12);
const Rgb kCream = Hex(0xfff6dc);
const Rgb kBoard = Hex(0x245e66);

// A text is fitted to its box: it may shrink to 80 % of its size (a button's
// word to 70 %, the boxes being fixed). One that still does not fit fails
// the picture it belongs to, and names itself.
thread_local bool textsFit = true;

double Fit(cairo_t* cr, const std::string& text, double maxWidth, double size, double smallest = 0.8) {
    for (double tried = size; tried >= size * smallest; tried -= 0.25)
        if (TextWidth(cr, text, tried) <= maxWidth) return tried;
    std::fprintf(stderr, "tarvellion-data: \"%s\" is %.0f px wide, its box %.0f px\n", text.c_str(),
                 TextWidth(cr, text, size * smallest), maxWidth);
    textsFit = false;
    return size * smallest;
}

// Grass with a scatter of darker and lighter tufts.
void Meadow(cairo_t* cr, double x, double y, double w, double h, uint32_t seed) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.47, 0.74, 0.31);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.33, 0.6, 0.24);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(seed);
    // The number of tufts follows the area, one per 260 square pixels: a full 800 by 600 screen
    // gets 480000 / 260 = 1846 of them.
    for (int k = 0; k < static_cast<int>(w * h / 260); ++k) {
        // The position is drawn before the shade, and x before y. An extra or reordered draw from
        // the Scatter shifts every tuft and flower after it.
        double tx = x + s.Uniform(0, w), ty = y + s.Uniform(0, h);
        bool light = s.Next() % 3 == 0;
        // Three blades fan out from roots 2 pixels apart to tips 3.5 pixels apart. They are
        // stroked as one path, so the half-transparent colour does not add up where they touch.
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, tx + b * 2, ty);
            cairo_line_to(cr, tx + b * 3.5, ty - 5);
        }
        SetColour(cr, light ? Hex(0x8fd65a) : Hex(0x3b7f2a), 0.55);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    // Flowers are much rarer, one per 9000 square pixels, or 53 on a full screen, and come after
    // the tufts so that no grass crosses them.
    for (int k = 0; k < static_cast<int>(w * h / 9000); ++k) {
        double fx = x + s.Uniform(0, w), fy = y + s.Uniform(0, h);
        Rgb petal = (s.Next() % 2) ? Hex(0xffffff) : Hex(0xffd84a);
        // Five small circles, evenly spaced 2.5 pixels from the middle, form the petals and are
        // filled together; the orange centre is painted over them afterwards.
        for (int q = 0; q < 5; ++q) {
            double a = q * 2 * kPi / 5;
            EllipsePath(cr, fx + 2.5 * std::cos(a), fy + 2.5 * std::sin(a), 2, 2);
        }
        FillFlat(cr, petal, 0.9);
        EllipsePath(cr, fx, fy, 1.3, 1.3);
        FillFlat(cr, Hex(0xf08a24));
    }
}

void Panel(cairo_t* cr, double x, double y, double w, double h, double alpha = 0.92) {
    RoundedRect(cr, x + 6, y + 8, w, h, 18);
    FillFlat(cr, Hex(0x000000), 0.25);
    RoundedRect(cr, x, y, w, h, 18);
    FillLit(cr, Hex(0xf7ecd0), 3, alpha);
    RoundedRect(cr, x + 8, y + 8, w - 16, h - 16, 12);
    SetColour(cr, Hex(0xc9a66b), alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A menu button filling its rectangle (inset so that its outline stays inside).
void Button(cairo_t* cr, const Rect& r, const std::string& label, bool lit, double textSize) {
    // For kStart this gives x 73, y 514, w 130 and h 56. The shadow below then ends at 75 + 130 =
    // 205 and 518 + 54 = 572, exactly the outer edges of the rectangle; a larger offset would be
    // cut off in a picture of that size.
    const double x = r.left + 2, y = r.top + 2, w = r.Width() - 4, h = r.Height() - 4;
    // A lit button is laid over the one in the screen, whose shadow is already there; a second one
    // would darken it.
    if (!lit) {
        RoundedRect(cr, x + 2, y + 4, w, h - 2, h / 2.6);
        FillFlat(cr, Hex(0x000000), 0.3);
    }
    RoundedRect(cr, x, y, w, h - 2, h / 2.6);
    FillLit(cr, lit ? Hex(0xffc83a) : Hex(0x3f9a52), 3);
    RoundedRect(cr, x + 5, y + 4, w - 10, (h - 2) * 0.42, h / 4);
    FillFlat(cr, Hex(0xffffff), lit ? 0.35 : 0.18);
    // The word keeps 7 pixels free on each side, which leaves 116 pixels on the start button. The
    // text's y is its baseline, so it is lowered by about a third of the fitted size to centre the
    // letters; using textSize there would push a shrunken word too low.
    const double size = Fit(cr, label, w - 14, textSize, 0.7);
    DrawTitleText(cr, label, x + w / 2, y + h / 2 + size * 0.36, size, lit ? Hex(0x6a3a0a) : kCream,
                  lit ? Hex(0xfff2c0) : kInk, 4);
}

// Paints the lit button on a canvas of just its rectangle. A translation equal to the English word
// is skipped and counts as success, so the chain of highlights in AddScreenJobs goes on. The
// folder test exempts the English set, whose words are equal to themselves.
bool SaveHighlight(const std::string& dir, const char* label, const Rect& r, const std::string& text, double size,
                   const std::string& english) {
    // A word that is the same in English needs no picture of its own: the
    // game falls back to the English one.
    if (dir.find("/lang/") != std::string::npos && text == english) return true;
    // The flag must be reset before RenderStrip, because Fit clears it while the callback paints
    // and nothing else sets it again: one misfit would otherwise fail every later picture on this
    // thread. Being per thread, it does not mix up pictures painted side by side.
    textsFit = true;
    cairo_surface_t* s = RenderStrip(r.Width(), r.Height(), 1, [&](cairo_t* cr, int, int) {
        // Moves the rectangle's corner to the canvas origin, so Button works with the same screen
        // coordinates as in the full picture and both versions line up to the pixel.
        cairo_translate(cr, -r.left, -r.top);
        Button(cr, r, text, true, size);
    });
    // SaveSprite stands first, so the picture is written even when its text did not fit and can be
    // looked at, while the result still reports the failure.
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false) && textsFit;
    cairo_surface_destroy(s);
    return ok;
}

// The option labels on the title. The highlight only lights the words and
// rings the box, so the check mark drawn under it stays visible.
void OptionLabel(cairo_t* cr, const Rect& r, int checkY, const std::string& text, bool lit) {
    // The box reaches from checkY - 1 to checkY + 37, so its middle is at checkY + 18: for the
    // music row 112 to 150, with the middle at 131 and the baseline of the word at 138.
    double cy = checkY + 18;
    // The word gets the space from the rectangle's left edge to 10 pixels before kCheckX: 738 - 10
    // - 636 = 92 pixels for the music, 105 for the shadows.
    const double size = Fit(cr, text, kCheckX - 10 - r.left, 19);
    DrawTitleText(cr, text, (r.left + kCheckX - 6) / 2.0, cy + 7, size, lit ? Hex(0xffd84a) : kCream,
                  lit ? Hex(0x5a2a00) : kInk, 4);
    RoundedRect(cr, kCheckX - 1, checkY - 1, 40, 38, 7);
    if (lit) {
        SetColour(cr, Hex(0xffd84a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    } else {
        FillLit(cr, Hex(0xfffbea), 3);
    }
}

// Works like SaveHighlight, but takes no English word to compare with, so this picture is written
// for each language even when the words are equal.
bool SaveOptionHighlight(const std::string& dir, const char* label, const Rect& r, int checkY,
                         const std::string& text) {
    textsFit = true;
    cairo_surface_t* s = RenderStrip(r.Width(), r.Height(), 1, [&](cairo_t* cr, int, int) {
        cairo_translate(cr, -r.left, -r.top);
        OptionLabel(cr, r, checkY, text, true);
    });
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false) && textsFit;
    cairo_surface_destroy(s);
    return ok;
}

// The top-down landscape behind the title: meadow, a road and a river.
void Landscape(cairo_t* cr, uint32_t seed) {
    // The meadow covers the whole picture and the bands are painted over it, so it has to come
    // first. Grass stays visible between the lower river bank, which ends at 414, and the upper
    // kerb, which starts at 426.
    Meadow(cr, 0, 0, 800, 600, seed);
    // River band.
    cairo_rectangle(cr, 0, 300, 800, 110);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 300, 0, 410);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.55, 0.64);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.11, 0.42, 0.52);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The waves have a generator of their own, so changing the number of tufts in Meadow does not
    // move them.
    Scatter s(seed + 1);
    for (int k = 0; k < 60; ++k) {
        // The range keeps the waves, which swing by a few pixels, inside the water between 300 and
        // 410. Those starting near the right edge run out of the picture and are cut there.
        double x = s.Uniform(0, 800), y = s.Uniform(308, 402);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y + 3, x + 18, y);
        SetColour(cr, Hex(0xbff3f7), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The banks overlap the water by 2 pixels at the top and at the bottom and are painted after
    // it, which hides the seam.
    cairo_rectangle(cr, 0, 296, 800, 6);
    cairo_rectangle(cr, 0, 408, 800, 6);
    FillFlat(cr, Hex(0xd8c48a));
    PaintRiverThing(cr, 170, 355, 0);
    PaintRiverThing(cr, 520, 340, 2);
    PaintRiverThing(cr, 640, 372, 3);
    // Road band.
    cairo_rectangle(cr, 0, 430, 800, 70);
    FillFlat(cr, Hex(0x55585e));
    // Dashes of 30 pixels with gaps of 30, their middle at 465, halfway between the road's edges
    // at 430 and 500. The last one starts at 790 and is cut off by the picture's edge.
    for (int x = 10; x < 800; x += 60) {
        cairo_rectangle(cr, x, 463, 30, 4);
        FillFlat(cr, Hex(0xf4f0e0));
    }
    cairo_rectangle(cr, 0, 426, 800, 5);
    cairo_rectangle(cr, 0, 499, 800, 5);
    FillFlat(cr, Hex(0xc9c9c9));
    PaintCar(cr, 120, 448, 2);
    PaintTruck(cr, 520, 482, 3);
}

// Paints from back to front: landscape, banner, frog and insects, options board, buttons. Moving a
// step changes what covers what.
void TitleMenu(cairo_t* cr, const ScreenTexts& t) {
    Landscape(cr, 11);
    // The title on a banner.
    RoundedRect(cr, 40, 28, 540, 120, 26);
    FillFlat(cr, Hex(0x000000), 0.25);
    RoundedRect(cr, 34, 22, 540, 120, 26);
    FillLit(cr, Hex(0x2a9db0), 4);
    DrawTitleText(cr, "TARVELLION", 304, 108, 72, Hex(0x9be05a), kInk, 9);
    // The banner spans 34 to 574, so 304 is its middle, and 500 pixels of text leave 20 free at
    // each end. Only the subtitle is fitted, since the name above it is the same in every
    // language.
    DrawTitleText(cr, t.subtitle, 304, 138, Fit(cr, t.subtitle, 500, 18), kCream, Hex(0x1d4f5a), 4);
    // Hero frog, mid-leap over the meadow.
    FrogPose hero;
    hero.x = 300, hero.y = 230;
    hero.scale = 2.3;
    hero.stretch = 0.7;
    hero.arms = 0.8;
    hero.lift = 30;
    hero.eyes = FrogPose::EYES_OPEN;
    DrawFrog(cr, hero);
    PaintInsect(cr, 420, 190, 2, 0.6);
    PaintInsect(cr, 160, 260, 3, -0.3);
    // Options board.
    Panel(cr, 606, 92, 190, 156);
    OptionLabel(cr, kMusic, kMusicCheckY, t.music, false);
    OptionLabel(cr, kShadow, kShadowCheckY, t.shadows, false);
    DrawTitleText(cr, "U / T", 700, 236, 13, Hex(0x8a6a3a), kCream, 0);
    // The text sizes of these buttons are repeated in the highlights job of AddScreenJobs. Change
    // both together, or the word changes its size when the button lights up.
    Button(cr, kStart, t.start, false, 26);
    Button(cr, kHelp, t.help, false, 24);
    Button(cr, kHighScores, t.highScores, false, 24);
    Button(cr, kExit, t.exit, false, 24);
    Button(cr, kOptions, t.options, false, 20);
}

// Writes from x to the right, with y as the baseline, and does not check the width: callers pass a
// size that Fit has already approved.
void PaintLine(cairo_t* cr, double x, double y, const std::string& text, double size) {
    SelectBoldFont(cr, size);
    cairo_move_to(cr, x, y);
    SetColour(cr, Hex(0x3a2a10));
    cairo_show_text(cr, text.c_str());
}

void HelpLine(cairo_t* cr, double x, double y, const std::string& text, double maxWidth, double size = 15) {
    PaintLine(cr, x, y, text, Fit(cr, text, maxWidth, size));
}

// A hazard's two lines beside its picture, both at the size the longer fits.
void HazardLines(cairo_t* cr, const ScreenTexts& t, int pair, double x, double y, double right) {
    // Pair p uses the entries 2p and 2p + 1, so the last pair, 7, reads 14 and 15. The index is
    // not checked, so each language must supply all 16 lines, an empty string where there is
    // nothing to say.
    const std::string& first = t.hazards[size_t(2 * pair)];
    const std::string& second = t.hazards[size_t(2 * pair + 1)];
    // Each line is fitted by itself, so a misfit in either one is reported. Taking the smaller
    // size keeps the two lines looking like one text.
    const double size = std::min(Fit(cr, first, right - x, 15), Fit(cr, second, right - x, 15));
    PaintLine(cr, x, y, first, size);
    PaintLine(cr, x, y + 18, second, size);
}

void Help(cairo_t* cr, const ScreenTexts& t) {
    Meadow(cr, 0, 0, 800, 600, 23);
    Panel(cr, 20, 16, 760, 494);
    DrawTitleText(cr, t.howToPlay, 400, 62, Fit(cr, t.howToPlay, 700, 38), Hex(0x9be05a), kInk, 7);
    // The six key rows: the label here, the keys drawn by the game on the
    // plate; the keys nobody can change beside them.
    for (int row = 0; row < 6; ++row) {
        // The tops run from 82 in steps of 27 to 217. With plates 25 high, 2 pixels stay free
        // between the rows and the last plate ends at 242.
        const double top = kKeyRowTop + kKeyRowStep * row;
        RoundedRect(cr, kKeyPlateLeft, top, kKeyPlateRight - kKeyPlateLeft, kKeyPlateHeight, 8);
        FillLit(cr, kBoard, 2);
        // The label has the space from 48 to 8 pixels before the plate: 228 - 48 - 8 = 172 pixels.
        // Both keyRows and fixedKeys need six entries, as they are read by row without a check.
        HelpLine(cr, kKeyLabelX, top + 18, t.keyRows[size_t(row)], kKeyPlateLeft - kKeyLabelX - 8);
        HelpLine(cr, 578, top + 18, t.fixedKeys[size_t(row)], 770 - 578, 13.5);
    }
    // Hazards, each with its picture.
    const double shift = 20;
    // Each scaled picture is painted at the origin and placed by the translation. The restore has
    // to come before HazardLines, or the text would be moved and shrunk along with the picture.
    cairo_save(cr);
    cairo_translate(cr, 70, 248 + shift);
    cairo_scale(cr, 0.55, 0.55);
    PaintCar(cr, 0, 0, 0);
    cairo_restore(cr);
    HazardLines(cr, t, 0, 118, 244 + shift, 414);
    cairo_save(cr);
    cairo_translate(cr, 80, 306 + shift);
    cairo_scale(cr, 0.38, 0.38);
    PaintTruck(cr, 0, 0, 0);
    cairo_restore(cr);
    HazardLines(cr, t, 1, 130, 298 + shift, 414);
    cairo_save(cr);
    cairo_translate(cr, 80, 360 + shift);
    cairo_scale(cr, 0.3, 0.3);
    PaintRiverThing(cr, 0, 0, 0);
    cairo_restore(cr);
    HazardLines(cr, t, 2, 130, 352 + shift, 414);
    cairo_save(cr);
    cairo_translate(cr, 74, 412 + shift);
    cairo_scale(cr, 0.5, 0.5);
    PaintRiverThing(cr, 0, 0, 3);
    cairo_restore(cr);
    HazardLines(cr, t, 3, 130, 406 + shift, 414);
    cairo_save(cr);
    cairo_translate(cr, 440, 252 + shift);
    cairo_scale(cr, 0.7, 0.7);
    PaintRiverThing(cr, 0, 0, 4);
    cairo_restore(cr);
    // The right column's text runs from 480 to 770, which gives 290 pixels; the left one ends at
    // 414, before the pictures of this column.
    HazardLines(cr, t, 4, 480, 244 + shift, 770);
    cairo_save(cr);
    cairo_translate(cr, 448, 306 + shift);
    PaintRiverThing(cr, 0, 0, 5);
    cairo_restore(cr);
    HazardLines(cr, t, 5, 480, 298 + shift, 770);
    PaintInsect(cr, 434, 354 + shift, 2, 0.5);
    PaintInsect(cr, 454, 370 + shift, 3, -0.5);
    HazardLines(cr, t, 6, 480, 352 + shift, 770);
    PaintInsect(cr, 434, 410 + shift, 0, 0.5);
    PaintInsect(cr, 455, 424 + shift, 4, -0.5);
    HazardLines(cr, t, 7, 480, 406 + shift, 770);
    HelpLine(cr, 70, 486, t.closing, 680, 14);
    Button(cr, kHelpCredits, t.credits, false, 17);
    Button(cr, kHelpBack, t.back, false, 17);
}

// Paints only the empty table: ten numbered bands without names or points.
void HighScoreScreen(cairo_t* cr, const ScreenTexts& t) {
    Meadow(cr, 0, 0, 800, 600, 37);
    Panel(cr, 150, 14, 500, 500);
    // Centred at 400, a width of 330 holds the heading between 235 and 565, between the two stars
    // centred at 215 and 585.
    DrawTitleText(cr, t.highScoreHeading, 400, 78, Fit(cr, t.highScoreHeading, 330, 44), Hex(0xffd21f),
                  Hex(0x5a2a00), 8);
    for (int i = 0; i < 10; ++i) {
        // The step of 35 and the band height of 32 leave 3 pixels between bands: the first covers
        // 117 to 149, the last 432 to 464. The rank stands at 160, to the left of the band, which
        // starts at 184.
        double y = 120 + 35 * i;
        RoundedRect(cr, 184, y - 3, 432, 32, 10);
        FillFlat(cr, i % 2 ? Hex(0xe8d8b0) : Hex(0xd8e8b8), 0.8);
        SelectBoldFont(cr, 16);
        std::string rank = std::to_string(i + 1) + ".";
        cairo_move_to(cr, 160, y + 21);
        SetColour(cr, Hex(0x8a6a3a));
        cairo_show_text(cr, rank.c_str());
    }
    StarPath(cr, 215, 60, 16, 7, 0);
    FillLit(cr, Hex(0xffd21f), 2);
    StarPath(cr, 585, 60, 16, 7, 0);
    FillLit(cr, Hex(0xffd21f), 2);
    Button(cr, kBack, t.back, false, 17);
}

void CreditsBackground(cairo_t* cr) {
    // The scrolling text passes over a calm pond.
    cairo_rectangle(cr, 0, 0, 800, 600);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 600);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.1, 0.38, 0.47);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.07, 0.26, 0.36);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(41);
    for (int k = 0; k < 140; ++k) {
        double x = s.Uniform(0, 800), y = s.Uniform(0, 600);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 8, y - 3, x + 16, y + 3, x + 24, y);
        SetColour(cr, Hex(0x9fe3ea), 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 9; ++k) {
        // The margin of 40 is larger than the largest radius, 26, so a pad is never cut by the
        // picture's edge.
        double x = s.Uniform(40, 760), y = s.Uniform(40, 560);
        cairo_save(cr);
        cairo_translate(cr, x - 40, y - 40);
        cairo_scale(cr, 1.2, 1.2);
        cairo_restore(cr);
        cairo_move_to(cr, x, y);
        // The arc leaves out half a radian, about 29 degrees. Starting at the centre and closing
        // the path back to it turns that gap into the notch of a lily pad.
        cairo_arc(cr, x, y, s.Uniform(14, 26), 0.4, 2 * kPi - 0.1);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x3f8f3a), 2, 0.55);
    }
}

void CreditsMask(cairo_t* cr, const ScreenTexts& t) {
    // A wooden frame around the window through which the credits scroll.
    cairo_rectangle(cr, 0, 0, 800, 600);
    // The window lies inside the outer rectangle in the same path. Under the even-odd rule a point
    // within both outlines counts as outside, so the wood is filled around the window and the
    // window itself stays open. Filling the two separately would cover it.
    RoundedRect(cr, 60, 112, 680, 392, 24);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 800, 600);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.36, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.22, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The fill rule stays set on the context, so it has to go back to winding: the frogs and the
    // button are painted later, and overlapping shapes in one path would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Scatter s(5);
    for (int k = 0; k < 40; ++k) {
        double y = s.Uniform(0, 600);
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 200, y + s.Uniform(-6, 6), 600, y + s.Uniform(-6, 6), 800, y);
        SetColour(cr, Hex(0x2a160a), 0.25);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The same outline as the window, stroked 5 pixels wide, covers the cut edge of the wood.
    RoundedRect(cr, 60, 112, 680, 392, 24);
    SetColour(cr, Hex(0xf6c431));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    DrawTitleText(cr, t.creditsHeading, 400, 82, Fit(cr, t.creditsHeading, 420, 52), Hex(0x9be05a), kInk, 8);
    FrogPose p1;
    p1.x = 120, p1.y = 60, p1.scale = 1.2, p1.angle = 0.4;
    DrawFrog(cr, p1);
    // The copy keeps scale and height equal. The place is mirrored about the middle, 800 - 120 =
    // 680, and the tilt is reversed, so the frogs form a symmetrical pair.
    FrogPose p2 = p1;
    p2.x = 680, p2.angle = -0.4;
    p2.eyes = FrogPose::EYES_HAPPY;
    DrawFrog(cr, p2);
    Button(cr, kBack, t.back, false, 17);
}

// The options: a board for the rows the game writes, the heading and the
// back button.
void Options(cairo_t* cr, const ScreenTexts& t) {
    Meadow(cr, 0, 0, 800, 600, 61);
    Panel(cr, 50, 14, 700, 500);
    DrawTitleText(cr, t.optionsHeading, 400, 74, Fit(cr, t.optionsHeading, 600, 44), Hex(0x9be05a), kInk, 8);
    // The board spans 80 to 720. A row highlight of 620 pixels drawn at x 90 ends at 710, which
    // leaves 10 pixels on both sides.
    RoundedRect(cr, 80, 112, 640, 388, 16);
    FillLit(cr, kBoard, 3);
    Button(cr, kBack, t.back, false, 17);
}

// The ring around the highlighted options row; its inside stays clear so the
// row's words show through.
void OptionsRowHighlight(cairo_t* cr) {
    // The line is 4 pixels wide and centred on the path, so it reaches 2 pixels outwards. The
    // inset of 3 keeps it whole, with 1 pixel to spare.
    RoundedRect(cr, 3, 3, kOptionsRowWidth - 6, kOptionsRowHeight - 6, 12);
    SetColour(cr, Hex(0xffd84a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Loading: a glass tube fills with glowing pond water.
constexpr double kTubeX = 376, kTubeW = 48, kTubeTop = 150, kTubeBottom = 470;

void Preload(cairo_t* cr, const ScreenTexts& t) {
    Meadow(cr, 0, 0, 800, 600, 53);
    DrawTitleText(cr, "TARVELLION", 400, 92, 64, Hex(0x9be05a), kInk, 8);
    RoundedRect(cr, kTubeX - 10, kTubeTop - 14, kTubeW + 20, kTubeBottom - kTubeTop + 28, 24);
    FillLit(cr, Hex(0xd8e8f0), 3);
    RoundedRect(cr, kTubeX, kTubeTop, kTubeW, kTubeBottom - kTubeTop, 14);
    FillFlat(cr, Hex(0x2a3a44));
    // Nine marks divide the 320 pixels of the tube into tenths, from 182 to 438 in steps of 32.
    // They gather in one path, stroked once after the loop.
    for (int k = 1; k < 10; ++k) {
        double y = kTubeTop + k * (kTubeBottom - kTubeTop) / 10;
        cairo_move_to(cr, kTubeX + kTubeW + 12, y);
        cairo_line_to(cr, kTubeX + kTubeW + 22, y);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawTitleText(cr, t.loading, 400, 530, Fit(cr, t.loading, 500, 30), kCream, kInk, 6);
    FrogPose p;
    // Left of the word, whose length the language decides.
    p.x = 240, p.y = 470, p.scale = 1.5, p.angle = 0.5;
    DrawFrog(cr, p);
}

void ProgressBar(cairo_t* cr) {
    // Picture origin = screen (0, 111).
    const double top = kTubeTop - 111, bottom = kTubeBottom - 111;
    // Inset by 4 pixels, the filling covers 380 to 420 across, so a dark rim of the tube stays
    // visible around it. It is painted at full height.
    RoundedRect(cr, kTubeX + 4, top + 4, kTubeW - 8, bottom - top - 8, 10);
    cairo_pattern_t* p = cairo_pattern_create_linear(kTubeX, 0, kTubeX + kTubeW, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.5, 0.95, 0.55);
    cairo_pattern_add_color_stop_rgb(p, 0.4, 0.35, 0.85, 0.4);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.6, 0.3);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(9);
    for (int k = 0; k < 18; ++k) {
        // The bubbles' centres stay between 386 and 414, so with a radius of 2.5 they do not touch
        // the filling's sides.
        double y = s.Uniform(top + 12, bottom - 12), x = s.Uniform(kTubeX + 10, kTubeX + kTubeW - 10);
        EllipsePath(cr, x, y, 2.5, 2.5);
        SetColour(cr, Hex(0xeaffea), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, kTubeX + 9, top + 8, 5, bottom - top - 16);
    FillFlat(cr, Hex(0xffffff), 0.5);
}

// The flag wave chooses both the emblem, three waves or a leaf, and the second word under the
// name.
void Logo(cairo_t* cr, const std::string& name, Rgb colour, bool wave) {
    RoundedRect(cr, 4, 4, 172, 92, 16);
    FillLit(cr, Hex(0xfaf4e4), 3);
    EllipsePath(cr, 44, 50, 30, 30);
    FillLit(cr, colour, 2.5);
    if (wave) {
        for (int k = 0; k < 3; ++k) {
            cairo_move_to(cr, 22, 40 + k * 10);
            cairo_curve_to(cr, 32, 32 + k * 10, 44, 48 + k * 10, 66, 38 + k * 10);
        }
        SetColour(cr, Hex(0xffffff));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    } else {
        // Two curves run from the tip at 24 down to 78 and back up the other side, which closes
        // the leaf; the vein is stroked over it.
        cairo_move_to(cr, 44, 24);
        cairo_curve_to(cr, 70, 40, 60, 70, 44, 78);
        cairo_curve_to(cr, 28, 70, 18, 40, 44, 24);
        FillLit(cr, Hex(0x8be04a), 2);
        cairo_move_to(cr, 44, 30);
        cairo_line_to(cr, 44, 74);
        SetColour(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    DrawTitleText(cr, name, 124, 58, 22, colour, kInk, 4);
    DrawTitleText(cr, wave ? "SOUND" : "GAMES", 124, 78, 12, Hex(0x6a5a3a), Hex(0xfaf4e4), 0);
}

// Saves one picture of any size as a single-frame strip, with the same handling of textsFit as in
// SaveHighlight. Pictures without fitted words leave the flag true, so for them only the saving
// decides.
bool SaveScreen(const std::string& dir, const char* label, int w, int h, const std::function<void(cairo_t*)>& draw) {
    textsFit = true;
    cairo_surface_t* s = RenderStrip(w, h, 1, [&](cairo_t* cr, int, int) { draw(cr); });
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false) && textsFit;
    cairo_surface_destroy(s);
    return ok;
}

// Where a language's pictures go: the data folder for English, else its
// own folder under lang/.
std::string FolderFor(const std::string& dataDir, const ScreenTexts& t) {
    // A data folder "data" and the code "de" give "data/lang/de". SaveHighlight recognises a
    // translation by the "/lang/" in this path, so the two must change together.
    if (t.code == "en") return dataDir;
    const std::string folder = dataDir + "/lang/" + t.code;
    std::error_code error;
    // Each job of a language comes through here, so the folder usually exists already, which is no
    // error for this call. With the error code passed in, it does not throw for file system
    // errors.
    std::filesystem::create_directories(folder, error);
    return folder;
}

}  // namespace

// Only queues the work; nothing is painted until a job is called with the data folder. Pictures
// with words get a job per language, those without words a single one at the end.
void AddScreenJobs(JobList& jobs) {
    for (const ScreenTexts& texts : AllScreenTexts()) {
        // The jobs keep this pointer and use it after the loop has ended, so the list behind
        // AllScreenTexts has to stay alive and unchanged until the last job is done.
        const ScreenTexts* t = &texts;
        auto screen = [t](const char* label, int w, int h, void (*draw)(cairo_t*, const ScreenTexts&)) {
            // Captures by value, because the parameters of screen are gone when the job runs. The
            // inner callback may capture by reference, since SaveScreen finishes with it before
            // returning.
            return [t, label, w, h, draw](const std::string& d) {
                return SaveScreen(FolderFor(d, *t), label, w, h, [&](cairo_t* cr) { draw(cr, *t); });
            };
        };
        // The suffix only tells the jobs apart, as in "HELP de". The picture's label is the same
        // for each language; the folder makes the difference.
        const std::string suffix = " " + t->code;
        jobs.push_back({"TITLE_MENU" + suffix, screen("TITLE_MENU", 800, 600, TitleMenu)});
        jobs.push_back({"HELP" + suffix, screen("HELP", 800, 600, Help)});
        jobs.push_back({"HIGH_SCORE" + suffix, screen("HIGH_SCORE", 800, 600, HighScoreScreen)});
        jobs.push_back({"CREDITS_MASK" + suffix, screen("CREDITS_MASK", 800, 600, CreditsMask)});
        jobs.push_back({"PRELOAD" + suffix, screen("PRELOAD", 800, 600, Preload)});
        jobs.push_back({"OPTIONS" + suffix, screen("OPTIONS", 800, 600, Options)});
        jobs.push_back({"highlights" + suffix, [t](const std::string& data) {
                            const std::string d = FolderFor(data, *t);
                            // The first set in the list has to be the English one, as its words
                            // decide which translated highlights are skipped.
                            const ScreenTexts& en = AllScreenTexts().front();
                            // The chain stops at the first failure, so the highlights after it are
                            // not painted in that run.
                            return SaveHighlight(d, "BUTTON_START_HIGH_LIGHT", kStart, t->start, 26, en.start) &&
                                   SaveHighlight(d, "BUTTON_HELP_HIGH_LIGHT", kHelp, t->help, 24, en.help) &&
                                   SaveHighlight(d, "BUTTON_HIGH_SCORE_HIGH_LIGHT", kHighScores, t->highScores, 24, en.highScores) &&
                                   SaveHighlight(d, "BUTTON_EXIT_HIGH_LIGHT", kExit, t->exit, 24, en.exit) &&
                                   SaveHighlight(d, "BUTTON_OPTIONS_HIGH_LIGHT", kOptions, t->options, 20, en.options) &&
                                   SaveOptionHighlight(d, "BUTTON_MUSIC_HIGH_LIGHT", kMusic, kMusicCheckY, t->music) &&
                                   SaveOptionHighlight(d, "BUTTON_SHADOW_HIGH_LIGHT", kShadow, kShadowCheckY,
                                                       t->shadows) &&
                                   SaveHighlight(d, "BUTTON_BACK_HELP_HIGH_LIGHT", kHelpBack, t->back, 17, en.back) &&
                                   SaveHighlight(d, "BUTTON_CREDITS_HIGH_LIGHT", kHelpCredits, t->credits, 17, en.credits) &&
                                   SaveHighlight(d, "BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", kBack, t->back, 17, en.back) &&
                                   SaveHighlight(d, "BUTTON_BACK_CREDITS_HIGH_LIGHT", kBack, t->back, 17, en.back) &&
                                   SaveHighlight(d, "BUTTON_BACK_OPTIONS_HIGH_LIGHT", kBack, t->back, 17, en.back);
                        }});
    }
    jobs.push_back({"CREDITS", [](const std::string& d) { return SaveScreen(d, "CREDITS", 800, 600, CreditsBackground); }});
    jobs.push_back({"PROGRESS_BAR", [](const std::string& d) { return SaveScreen(d, "PROGRESS_BAR", 800, 489, ProgressBar); }});
    jobs.push_back({"OPTIONS_ROW_HIGH_LIGHT", [](const std::string& d) {
                        return SaveScreen(d, "OPTIONS_ROW_HIGH_LIGHT", kOptionsRowWidth, kOptionsRowHeight,
                                          OptionsRowHighlight);
                    }});
    // The names are fixed and painted without Fit, so this job does not look at textsFit. Both
    // surfaces are released whether or not the saving succeeds.
    jobs.push_back({"logos", [](const std::string& d) {
                        cairo_surface_t* a = RenderStrip(180, 100, 1, [](cairo_t* cr, int, int) {
                            Logo(cr, "OLBEK", Hex(0xf08a24), false);
                        });
                        cairo_surface_t* b = RenderStrip(180, 100, 1, [](cairo_t* cr, int, int) {
                            Logo(cr, "VANTREL", Hex(0x2a9db0), true);
                        });
                        bool ok = SaveSprite(d, "logoolbek", a, false) && SaveSprite(d, "logovantrel", b, false);
                        cairo_surface_destroy(a);
                        cairo_surface_destroy(b);
                        return ok;
                    }});
}
