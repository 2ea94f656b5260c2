// The full-screen pictures: title menu, help, high scores, credits with its
// frame, the loading screen and its progress bar, the button highlights and
// the two studio logos. Buttons are painted into the screens at the
// rectangles the game tests; each highlight is exactly its rectangle's size.
#include <cmath>
#include <string>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/PictureFiles.h"
#include "pictures/Strip.h"

namespace {

struct Rect {
    int left, top, right, bottom;
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

const Rect kStart{71, 512, 204, 571};
const Rect kHelp{228, 512, 340, 571};
const Rect kHighScores{373, 512, 579, 589};
const Rect kExit{610, 512, 726, 573};
const Rect kMusic{636, 107, 786, 157};
const Rect kShadow{623, 156, 786, 237};
const Rect kHelpBack{416, 522, 497, 560};
const Rect kHelpCredits{281, 522, 378, 560};
const Rect kBack{359, 523, 440, 561};
constexpr int kCheckX = 738, kMusicCheckY = 113, kShadowCheckY = 151;

const Rgb kInk = Hex(0x1d3b12);
const Rgb kCream = Hex(0xfff6dc);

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
    for (int k = 0; k < static_cast<int>(w * h / 260); ++k) {
        double tx = x + s.Uniform(0, w), ty = y + s.Uniform(0, h);
        bool light = s.Next() % 3 == 0;
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, tx + b * 2, ty);
            cairo_line_to(cr, tx + b * 3.5, ty - 5);
        }
        SetColour(cr, light ? Hex(0x8fd65a) : Hex(0x3b7f2a), 0.55);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    for (int k = 0; k < static_cast<int>(w * h / 9000); ++k) {
        double fx = x + s.Uniform(0, w), fy = y + s.Uniform(0, h);
        Rgb petal = (s.Next() % 2) ? Hex(0xffffff) : Hex(0xffd84a);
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
    const double x = r.left + 2, y = r.top + 2, w = r.Width() - 4, h = r.Height() - 4;
    if (!lit) {
        RoundedRect(cr, x + 2, y + 4, w, h - 2, h / 2.6);
        FillFlat(cr, Hex(0x000000), 0.3);
    }
    RoundedRect(cr, x, y, w, h - 2, h / 2.6);
    FillLit(cr, lit ? Hex(0xffc83a) : Hex(0x3f9a52), 3);
    RoundedRect(cr, x + 5, y + 4, w - 10, (h - 2) * 0.42, h / 4);
    FillFlat(cr, Hex(0xffffff), lit ? 0.35 : 0.18);
    DrawTitleText(cr, label, x + w / 2, y + h / 2 + textSize * 0.36, textSize, lit ? Hex(0x6a3a0a) : kCream,
                  lit ? Hex(0xfff2c0) : kInk, 4);
}

bool SaveHighlight(const std::string& dir, const char* label, const Rect& r, const std::string& text, double size) {
    cairo_surface_t* s = RenderStrip(r.Width(), r.Height(), 1, [&](cairo_t* cr, int, int) {
        cairo_translate(cr, -r.left, -r.top);
        Button(cr, r, text, true, size);
    });
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false);
    cairo_surface_destroy(s);
    return ok;
}

// The option labels on the title. The highlight only lights the words and
// rings the box, so the check mark drawn under it stays visible.
void OptionLabel(cairo_t* cr, const Rect& r, int checkY, const std::string& text, bool lit) {
    double cy = checkY + 18;
    DrawTitleText(cr, text, (r.left + kCheckX - 6) / 2.0, cy + 7, 19, lit ? Hex(0xffd84a) : kCream,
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

bool SaveOptionHighlight(const std::string& dir, const char* label, const Rect& r, int checkY,
                         const std::string& text) {
    cairo_surface_t* s = RenderStrip(r.Width(), r.Height(), 1, [&](cairo_t* cr, int, int) {
        cairo_translate(cr, -r.left, -r.top);
        OptionLabel(cr, r, checkY, text, true);
    });
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false);
    cairo_surface_destroy(s);
    return ok;
}

// The top-down landscape behind the title: meadow, a road and a river.
void Landscape(cairo_t* cr, uint32_t seed) {
    Meadow(cr, 0, 0, 800, 600, seed);
    // River band.
    cairo_rectangle(cr, 0, 300, 800, 110);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 300, 0, 410);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.16, 0.55, 0.64);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.11, 0.42, 0.52);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(seed + 1);
    for (int k = 0; k < 60; ++k) {
        double x = s.Uniform(0, 800), y = s.Uniform(308, 402);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y + 3, x + 18, y);
        SetColour(cr, Hex(0xbff3f7), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 0, 296, 800, 6);
    cairo_rectangle(cr, 0, 408, 800, 6);
    FillFlat(cr, Hex(0xd8c48a));
    PaintRiverThing(cr, 170, 355, 0);
    PaintRiverThing(cr, 520, 340, 2);
    PaintRiverThing(cr, 640, 372, 3);
    // Road band.
    cairo_rectangle(cr, 0, 430, 800, 70);
    FillFlat(cr, Hex(0x55585e));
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

void TitleMenu(cairo_t* cr) {
    Landscape(cr, 11);
    // The title on a banner.
    RoundedRect(cr, 40, 28, 540, 120, 26);
    FillFlat(cr, Hex(0x000000), 0.25);
    RoundedRect(cr, 34, 22, 540, 120, 26);
    FillLit(cr, Hex(0x2a9db0), 4);
    DrawTitleText(cr, "TARVELLION", 304, 108, 72, Hex(0x9be05a), kInk, 9);
    DrawTitleText(cr, "a frog's long way home", 304, 138, 18, kCream, Hex(0x1d4f5a), 4);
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
    OptionLabel(cr, kMusic, kMusicCheckY, "MUSIC", false);
    OptionLabel(cr, kShadow, kShadowCheckY, "SHADOWS", false);
    DrawTitleText(cr, "U / T", 700, 236, 13, Hex(0x8a6a3a), kCream, 0);
    Button(cr, kStart, "START", false, 26);
    Button(cr, kHelp, "HELP", false, 24);
    Button(cr, kHighScores, "HIGH SCORES", false, 24);
    Button(cr, kExit, "EXIT", false, 24);
}

void KeyCap(cairo_t* cr, double x, double y, double w, const std::string& text) {
    RoundedRect(cr, x, y, w, 30, 7);
    FillLit(cr, Hex(0xf2f2f2), 2.5);
    DrawTitleText(cr, text, x + w / 2, y + 21, 15, Hex(0x3a3a3a), Hex(0xffffff), 0);
}

// A key cap with an arrow on it; `angle` 0 points up, positive turns clockwise.
void ArrowCap(cairo_t* cr, double x, double y, double w, double angle) {
    RoundedRect(cr, x, y, w, 30, 7);
    FillLit(cr, Hex(0xf2f2f2), 2.5);
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + 15);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -8);
    cairo_line_to(cr, 7.5, 0);
    cairo_line_to(cr, 2.8, 0);
    cairo_line_to(cr, 2.8, 8);
    cairo_line_to(cr, -2.8, 8);
    cairo_line_to(cr, -2.8, 0);
    cairo_line_to(cr, -7.5, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
    SetColour(cr, Hex(0x3a3a3a));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1.5);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

void HelpLine(cairo_t* cr, double x, double y, const std::string& text, double size = 15) {
    SelectBoldFont(cr, size);
    cairo_move_to(cr, x, y);
    SetColour(cr, Hex(0x3a2a10));
    cairo_show_text(cr, text.c_str());
}

void Help(cairo_t* cr) {
    Meadow(cr, 0, 0, 800, 600, 23);
    Panel(cr, 20, 16, 760, 494);
    DrawTitleText(cr, "HOW TO PLAY", 400, 62, 38, Hex(0x9be05a), kInk, 7);
    // Keys.
    ArrowCap(cr, 50, 84, 34, -kPi / 2);
    ArrowCap(cr, 88, 84, 34, 0);
    ArrowCap(cr, 126, 84, 34, kPi);
    ArrowCap(cr, 164, 84, 34, kPi / 2);
    HelpLine(cr, 208, 104, "hop one cell: left, up, down or right");
    KeyCap(cr, 50, 122, 148, "SPACE");
    HelpLine(cr, 208, 142, "flick the tongue: eat the insects in reach");
    KeyCap(cr, 50, 160, 34, "P");
    HelpLine(cr, 92, 180, "pause");
    KeyCap(cr, 160, 160, 34, "U");
    HelpLine(cr, 202, 180, "music");
    KeyCap(cr, 280, 160, 46, "ESC");
    HelpLine(cr, 334, 180, "back to the menu");
    HelpLine(cr, 520, 180, "Bring 3 frogs to the");
    HelpLine(cr, 520, 198, "goal lily in time!");
    // Hazards, each with its picture.
    cairo_save(cr);
    cairo_translate(cr, 70, 236);
    cairo_scale(cr, 0.55, 0.55);
    PaintCar(cr, 0, 0, 0);
    cairo_restore(cr);
    HelpLine(cr, 118, 232, "Cars run you over. Watch both");
    HelpLine(cr, 118, 250, "directions and wait for a gap.");
    cairo_save(cr);
    cairo_translate(cr, 80, 300);
    cairo_scale(cr, 0.38, 0.38);
    PaintTruck(cr, 0, 0, 0);
    cairo_restore(cr);
    HelpLine(cr, 134, 292, "Ride a truck's back to grab its");
    HelpLine(cr, 134, 310, "star - then hop off in time!");
    cairo_save(cr);
    cairo_translate(cr, 80, 360);
    cairo_scale(cr, 0.3, 0.3);
    PaintRiverThing(cr, 0, 0, 0);
    cairo_restore(cr);
    HelpLine(cr, 134, 354, "Water drowns you: ride trunks,");
    HelpLine(cr, 134, 372, "barrels, lilies and hippos.");
    cairo_save(cr);
    cairo_translate(cr, 74, 420);
    cairo_scale(cr, 0.5, 0.5);
    PaintRiverThing(cr, 0, 0, 3);
    cairo_restore(cr);
    HelpLine(cr, 134, 414, "Hippos and lilies dive away");
    HelpLine(cr, 134, 432, "when you stand on them too long.");
    cairo_save(cr);
    cairo_translate(cr, 440, 240);
    cairo_scale(cr, 0.7, 0.7);
    PaintRiverThing(cr, 0, 0, 4);
    cairo_restore(cr);
    HelpLine(cr, 480, 232, "Boxes are traps: never wait");
    HelpLine(cr, 480, 250, "right below one, nor ride it long.");
    cairo_save(cr);
    cairo_translate(cr, 448, 300);
    PaintRiverThing(cr, 0, 0, 5);
    cairo_restore(cr);
    HelpLine(cr, 480, 292, "Piranhas eat frogs that sit");
    HelpLine(cr, 480, 310, "still on the water. Keep moving!");
    PaintInsect(cr, 434, 354, 2, 0.5);
    PaintInsect(cr, 454, 370, 3, -0.5);
    HelpLine(cr, 480, 354, "Catch flies, butterflies and");
    HelpLine(cr, 480, 372, "friends with SPACE for points.");
    PaintInsect(cr, 434, 416, 0, 0.5);
    PaintInsect(cr, 455, 430, 4, -0.5);
    HelpLine(cr, 480, 414, "Red beetles and taxi bugs sting:");
    HelpLine(cr, 480, 432, "they cost you points.");
    HelpLine(cr, 70, 478, "Five stars give a bonus life. Trees, rocks and ponds block the meadows.", 14);
    Button(cr, kHelpCredits, "CREDITS", false, 17);
    Button(cr, kHelpBack, "BACK", false, 17);
}

void HighScoreScreen(cairo_t* cr) {
    Meadow(cr, 0, 0, 800, 600, 37);
    Panel(cr, 150, 14, 500, 500);
    DrawTitleText(cr, "HIGH SCORES", 400, 78, 44, Hex(0xffd21f), Hex(0x5a2a00), 8);
    for (int i = 0; i < 10; ++i) {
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
    Button(cr, kBack, "BACK", false, 17);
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
        double x = s.Uniform(40, 760), y = s.Uniform(40, 560);
        cairo_save(cr);
        cairo_translate(cr, x - 40, y - 40);
        cairo_scale(cr, 1.2, 1.2);
        cairo_restore(cr);
        cairo_move_to(cr, x, y);
        cairo_arc(cr, x, y, s.Uniform(14, 26), 0.4, 2 * kPi - 0.1);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x3f8f3a), 2, 0.55);
    }
}

void CreditsMask(cairo_t* cr) {
    // A wooden frame around the window through which the credits scroll.
    cairo_rectangle(cr, 0, 0, 800, 600);
    RoundedRect(cr, 60, 112, 680, 392, 24);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 800, 600);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.55, 0.36, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.36, 0.22, 0.12);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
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
    RoundedRect(cr, 60, 112, 680, 392, 24);
    SetColour(cr, Hex(0xf6c431));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    DrawTitleText(cr, "CREDITS", 400, 82, 52, Hex(0x9be05a), kInk, 8);
    FrogPose p1;
    p1.x = 120, p1.y = 60, p1.scale = 1.2, p1.angle = 0.4;
    DrawFrog(cr, p1);
    FrogPose p2 = p1;
    p2.x = 680, p2.angle = -0.4;
    p2.eyes = FrogPose::EYES_HAPPY;
    DrawFrog(cr, p2);
    Button(cr, kBack, "BACK", false, 17);
}

// Loading: a glass tube fills with glowing pond water.
constexpr double kTubeX = 376, kTubeW = 48, kTubeTop = 150, kTubeBottom = 470;

void Preload(cairo_t* cr) {
    Meadow(cr, 0, 0, 800, 600, 53);
    DrawTitleText(cr, "TARVELLION", 400, 92, 64, Hex(0x9be05a), kInk, 8);
    RoundedRect(cr, kTubeX - 10, kTubeTop - 14, kTubeW + 20, kTubeBottom - kTubeTop + 28, 24);
    FillLit(cr, Hex(0xd8e8f0), 3);
    RoundedRect(cr, kTubeX, kTubeTop, kTubeW, kTubeBottom - kTubeTop, 14);
    FillFlat(cr, Hex(0x2a3a44));
    for (int k = 1; k < 10; ++k) {
        double y = kTubeTop + k * (kTubeBottom - kTubeTop) / 10;
        cairo_move_to(cr, kTubeX + kTubeW + 12, y);
        cairo_line_to(cr, kTubeX + kTubeW + 22, y);
    }
    SetColour(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    DrawTitleText(cr, "LOADING...", 400, 530, 30, kCream, kInk, 6);
    FrogPose p;
    p.x = 300, p.y = 470, p.scale = 1.5, p.angle = 0.5;
    DrawFrog(cr, p);
}

void ProgressBar(cairo_t* cr) {
    // Picture origin = screen (0, 111).
    const double top = kTubeTop - 111, bottom = kTubeBottom - 111;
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
        double y = s.Uniform(top + 12, bottom - 12), x = s.Uniform(kTubeX + 10, kTubeX + kTubeW - 10);
        EllipsePath(cr, x, y, 2.5, 2.5);
        SetColour(cr, Hex(0xeaffea), 0.8);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, kTubeX + 9, top + 8, 5, bottom - top - 16);
    FillFlat(cr, Hex(0xffffff), 0.5);
}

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

bool SaveScreen(const std::string& dir, const char* label, int w, int h, void (*draw)(cairo_t*)) {
    cairo_surface_t* s = RenderStrip(w, h, 1, [&](cairo_t* cr, int, int) { draw(cr); });
    bool ok = SaveSprite(dir, NormalisedLabel(label), s, false);
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

void AddScreenJobs(JobList& jobs) {
    jobs.push_back({"TITLE_MENU", [](const std::string& d) { return SaveScreen(d, "TITLE_MENU", 800, 600, TitleMenu); }});
    jobs.push_back({"HELP", [](const std::string& d) { return SaveScreen(d, "HELP", 800, 600, Help); }});
    jobs.push_back(
        {"HIGH_SCORE", [](const std::string& d) { return SaveScreen(d, "HIGH_SCORE", 800, 600, HighScoreScreen); }});
    jobs.push_back({"CREDITS", [](const std::string& d) {
                        return SaveScreen(d, "CREDITS", 800, 600, CreditsBackground) &&
                               SaveScreen(d, "CREDITS_MASK", 800, 600, CreditsMask);
                    }});
    jobs.push_back({"PRELOAD", [](const std::string& d) {
                        return SaveScreen(d, "PRELOAD", 800, 600, Preload) &&
                               SaveScreen(d, "PROGRESS_BAR", 800, 489, ProgressBar);
                    }});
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
    jobs.push_back({"highlights", [](const std::string& d) {
                        return SaveHighlight(d, "BUTTON_START_HIGH_LIGHT", kStart, "START", 26) &&
                               SaveHighlight(d, "BUTTON_HELP_HIGH_LIGHT", kHelp, "HELP", 24) &&
                               SaveHighlight(d, "BUTTON_HIGH_SCORE_HIGH_LIGHT", kHighScores, "HIGH SCORES", 24) &&
                               SaveHighlight(d, "BUTTON_EXIT_HIGH_LIGHT", kExit, "EXIT", 24) &&
                               SaveOptionHighlight(d, "BUTTON_MUSIC_HIGH_LIGHT", kMusic, kMusicCheckY, "MUSIC") &&
                               SaveOptionHighlight(d, "BUTTON_SHADOW_HIGH_LIGHT", kShadow, kShadowCheckY, "SHADOWS") &&
                               SaveHighlight(d, "BUTTON_BACK_HELP_HIGH_LIGHT", kHelpBack, "BACK", 17) &&
                               SaveHighlight(d, "BUTTON_CREDITS_HIGH_LIGHT", kHelpCredits, "CREDITS", 17) &&
                               SaveHighlight(d, "BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", kBack, "BACK", 17) &&
                               SaveHighlight(d, "BUTTON_BACK_CREDITS_HIGH_LIGHT", kBack, "BACK", 17);
                    }});
}
