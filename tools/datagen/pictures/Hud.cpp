// Head-up display icons, the card of the pause panel and the game over with
// its highlight, the goal lily, the mouse cursors, the option check marks,
// the invisible sprite and the window icon.
#include <cmath>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/PictureFiles.h"
#include "pictures/SpriteLayout.h"
#include "pictures/Strip.h"

using namespace layout;

namespace {

void Star(cairo_t* cr, int, int) {
    Glow(cr, 18, 18, 18, Hex(0xfff2a0), 0.5);
    StarPath(cr, 18, 18, 14, 6, 0);
    FillLit(cr, Hex(0xffcc1f), 2);
    StarPath(cr, 16.5, 16.5, 6, 2.5, 0);
    FillFlat(cr, Hex(0xfff6c4), 0.7);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
    cairo_move_to(cr, cx, cy + 0.95 * s);
    cairo_curve_to(cr, cx - 1.35 * s, cy + 0.1 * s, cx - 0.95 * s, cy - 1.0 * s, cx, cy - 0.42 * s);
    cairo_curve_to(cr, cx + 0.95 * s, cy - 1.0 * s, cx + 1.35 * s, cy + 0.1 * s, cx, cy + 0.95 * s);
    cairo_close_path(cr);
}

void FrogHead(cairo_t* cr, int, int) {
    // A life: a red heart, so that nobody takes the row of lives for frogs
    // (the label is the one the lives icon always had).
    SoftShadow(cr, 23, 33, 15, 4, 0.35);
    HeartPath(cr, 22, 21, 16);
    FillLit(cr, Hex(0xe8323c), 2.5);
    EllipsePath(cr, 15, 14, 4.5, 3);
    FillFlat(cr, Hex(0xffffff), 0.55);
}

void MessagePanel(cairo_t* cr, int, int) {
    const double w = kMessagePanelW, h = kMessagePanelH;
    // Dark and a little translucent, so the HUD font's light letters read on
    // it and the frozen level still shows through at the edges.
    RoundedRect(cr, 8, 10, w - 14, h - 14, 20);
    FillFlat(cr, Hex(0x000000), 0.3);
    RoundedRect(cr, 3, 3, w - 12, h - 12, 20);
    FillLit(cr, Hex(0x1d4a3a), 3, 0.92);
    RoundedRect(cr, 11, 11, w - 28, h - 28, 14);
    SetColour(cr, Hex(0xe9c46a), 0.9);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void MessagePanelHighlight(cairo_t* cr, int, int) {
    const double w = kMessagePanelHighlightW, h = kMessagePanelHighlightH;
    RoundedRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2.0);
    FillLit(cr, Hex(0xf0a81c), 2, 0.75);
    RoundedRect(cr, 8, 5, w - 16, (h - 4) * 0.4, (h - 4) / 4.0);
    FillFlat(cr, Hex(0xffffff), 0.25);
}

void LilyIcon(cairo_t* cr, double cx, double cy, double r) {
    cairo_move_to(cr, cx, cy);
    cairo_arc(cr, cx, cy, r, 0.35, 2 * kPi - 0.1);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x4fae3c), 2);
}

void FrogToGoal(cairo_t* cr, int, int) {
    // A frog still to bring home: a bright little frog on its way.
    FrogPose p;
    p.x = 20, p.y = 21;
    p.scale = 0.78;
    p.shadow = true;
    DrawFrog(cr, p);
}

void FrogToGoalLeft(cairo_t* cr, int, int) {
    // A frog already home: its lily with a golden tick.
    LilyIcon(cr, 20, 22, 16);
    cairo_move_to(cr, 11, 21);
    cairo_line_to(cr, 18, 28);
    cairo_line_to(cr, 30, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x5a3a0a));
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffd21f));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void GoalLily(cairo_t* cr, int, int) {
    // The goal: a big lily in its own little pond, with a flag on a stick.
    const double c = kGoalLilyCanvas / 2.0;
    EllipsePath(cr, c, c + 2, 37, 33);
    FillLit(cr, Hex(0x2a9db0), 2.5);
    EllipsePath(cr, c, c + 2, 30, 27);
    FillFlat(cr, Hex(0x6fd4e0), 0.35);
    Glow(cr, c, c, 30, Hex(0xfff4a0), 0.35);
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, 25, 0.4, 2 * kPi - 0.1);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x5cc040), 2);
    for (int k = 0; k < 8; ++k) {
        double a = k * kPi / 4;
        EllipsePath(cr, c - 6 + 6 * std::cos(a), c - 6 + 6 * std::sin(a), 5, 5);
    }
    FillLit(cr, Hex(0xffffff), 1.2);
    EllipsePath(cr, c - 6, c - 6, 4, 4);
    FillFlat(cr, Hex(0xffd21f));
    cairo_move_to(cr, c + 12, c + 8);
    cairo_line_to(cr, c + 12, c - 30);
    SetColour(cr, Hex(0x5a3a1a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, c + 12, c - 30);
    cairo_line_to(cr, c + 30, c - 24);
    cairo_line_to(cr, c + 12, c - 18);
    cairo_close_path(cr);
    FillLit(cr, Hex(0xe8323c), 1.5);
}

void Arrow(cairo_t* cr, double dx, double dy, Rgb colour) {
    cairo_move_to(cr, 10 + dx, 0 + dy);
    cairo_line_to(cr, 10 + dx, 26 + dy);
    cairo_line_to(cr, 16 + dx, 20 + dy);
    cairo_line_to(cr, 21 + dx, 30 + dy);
    cairo_line_to(cr, 26 + dx, 28 + dy);
    cairo_line_to(cr, 21 + dx, 18 + dy);
    cairo_line_to(cr, 29 + dx, 18 + dy);
    cairo_close_path(cr);
    FillLit(cr, colour, 2);
}

void Cursor(cairo_t* cr, int, int) {
    // Hot spot at (10, 0): the game draws the cursor 10 pixels left of the pointer.
    SoftShadow(cr, 22, 20, 11, 14, 0.3);
    Arrow(cr, 0, 1, Hex(0x7fd24a));
}

void CursorDown(cairo_t* cr, int, int) {
    EllipsePath(cr, 10, 1, 8, 8);
    SetColour(cr, Hex(0xfff07a), 0.9);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    Arrow(cr, 1, 2, Hex(0xf6c431));
}

void Check(cairo_t* cr, int, int) {
    cairo_move_to(cr, 7, 18);
    cairo_line_to(cr, 16, 28);
    cairo_line_to(cr, 33, 6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x1d3b12));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0x8be04a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Nothing(cairo_t*, int, int) {}

}  // namespace

void DrawGameIcon(cairo_t* cr, double size) {
    // Laid out on 64 x 64; other sizes scale the same strokes, so the design
    // and its 2 px outline keep their proportions.
    cairo_save(cr);
    cairo_scale(cr, size / 64.0, size / 64.0);
    EllipsePath(cr, 32, 32, 30, 30);
    FillLit(cr, Hex(0x2a9db0), 2);
    DrawFrogFace(cr, 32, 34, 48, true);
    cairo_restore(cr);
}

void AddHudJobs(JobList& jobs) {
    struct Row {
        const char* label;
        int w, h;
        bool alpha;
        void (*draw)(cairo_t*, int, int);
    };
    static const Row rows[] = {
        {"STAR", 36, 36, true, Star},
        {"FROG_HEAD", 44, 40, true, FrogHead},
        {"FROG_TO_GOAL", 40, 40, true, FrogToGoal},
        {"FROG_TO_GOAL_LEFT", 40, 40, false, FrogToGoalLeft},
        {"MESSAGE_PANEL", kMessagePanelW, kMessagePanelH, true, MessagePanel},
        {"MESSAGE_PANEL_HIGH_LIGHT", kMessagePanelHighlightW, kMessagePanelHighlightH, true, MessagePanelHighlight},
        {"WATER_LILY_GOAL", kGoalLilyCanvas, kGoalLilyCanvas, true, GoalLily},
        {"CURSOR", 34, 34, true, Cursor},
        {"CURSOR_DOWN", 34, 34, true, CursorDown},
        {"CHECK_MUSIC", 38, 36, false, Check},
        {"CHECK_SHADOW", 38, 36, false, Check},
        {"INVISIBLE_OBJECT", 4, 4, false, Nothing},
    };
    for (const Row& r : rows)
        jobs.push_back({r.label, [&r](const std::string& dir) {
                            return SaveStrip(dir, r.label, r.w, r.h, 1, r.alpha, r.draw);
                        }});
    // Not a catalogue label: the picture the window shows as its icon.
    jobs.push_back({"icon", [](const std::string& dir) {
                        cairo_surface_t* s = RenderStrip(64, 64, 1, [](cairo_t* cr, int, int) { DrawGameIcon(cr, 64); });
                        bool ok = SaveSprite(dir, "icon", s, true);
                        cairo_surface_destroy(s);
                        return ok;
                    }});
}
