// The world picture BACKGROUND_WORLD_00 (800 x 4200 JPEG) and the decoration
// layers drawn over the lanes (ROAD_TOP_LAYER_xx) and over the frog
// (TOP_LAYER_xx). Heights below are counted from the picture's bottom, as the
// world counts them; Top() turns them into picture rows.
#include <algorithm>
#include <cmath>
#include <string>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/LevelLayout.h"
#include "pictures/PictureFiles.h"
#include "pictures/SpriteLayout.h"
#include "pictures/Strip.h"

using namespace layout;

namespace {

// Cairo's rows count downward, so a band's upper edge comes from its larger height: a strip from
// 3300 to 3375 covers the rows 825 to 900 of the 4200.
double Top(double fromBottom) { return kWorldHeight - fromBottom; }

const Rgb kInk = Hex(0x1d3b12);

// Fills the world between heights yb0 and yb1. Tufts and flowers draw on one random sequence
// started from `seed`, so adding or removing a single draw rearranges whatever comes later in the
// band.
void GrassBand(cairo_t* cr, double yb0, double yb1, uint32_t seed) {
    const double top = Top(yb1), h = yb1 - yb0;
    cairo_rectangle(cr, 0, top, kWorldWidth, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.73, 0.3);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.38, 0.66, 0.26);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(seed);
    // Mown stripes, tufts and flowers.
    for (int k = 0; k < kWorldWidth / 80; k += 2) {
        cairo_rectangle(cr, k * 80, top, 80, h);
        FillFlat(cr, Hex(0xffffff), 0.035);
    }
    // The number of tufts follows the area, which keeps the density equal for low and high bands:
    // 800 x 150 px gives 500 tufts and, further down, 17 flowers.
    for (int k = 0; k < static_cast<int>(kWorldWidth * h / 240); ++k) {
        double tx = s.Uniform(0, kWorldWidth), ty = top + s.Uniform(4, h - 2);
        bool light = s.Next() % 3 == 0;
        for (int b = -1; b <= 1; ++b) {
            cairo_move_to(cr, tx + b * 2, ty);
            cairo_line_to(cr, tx + b * 3.5, ty - 5);
        }
        SetColour(cr, light ? Hex(0x94d860) : Hex(0x356f24), 0.5);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
    for (int k = 0; k < static_cast<int>(kWorldWidth * h / 7000); ++k) {
        double fx = s.Uniform(0, kWorldWidth), fy = top + s.Uniform(6, h - 6);
        Rgb petal = (s.Next() % 3) ? Hex(0xffffff) : Hex(0xffd84a);
        for (int q = 0; q < 5; ++q) {
            double a = q * 2 * kPi / 5;
            EllipsePath(cr, fx + 2.3 * std::cos(a), fy + 2.3 * std::sin(a), 1.9, 1.9);
        }
        FillFlat(cr, petal, 0.9);
        EllipsePath(cr, fx, fy, 1.2, 1.2);
        FillFlat(cr, Hex(0xf08a24));
    }
}

// Paints four lanes upward from height yb0. The surface comes first, then speckles, wheel tracks
// and lines, and at the end the borders, which reach past the lanes onto the neighbouring grass.
void Road(cairo_t* cr, double yb0, bool tunnel, uint32_t seed) {
    const double top = Top(yb0 + 4 * kRow), h = 4 * kRow;
    cairo_rectangle(cr, 0, top, kWorldWidth, h);
    SetColour(cr, tunnel ? Hex(0x3d3f45) : Hex(0x595c63));
    cairo_fill(cr);
    Scatter s(seed);
    for (int k = 0; k < 2600; ++k) {
        EllipsePath(cr, s.Uniform(0, kWorldWidth), top + s.Uniform(0, h), s.Uniform(0.6, 1.6), s.Uniform(0.6, 1.6));
        FillFlat(cr, (s.Next() % 2) ? Hex(0x7a7d85) : Hex(0x3a3c42), 0.35);
    }
    // Worn wheel tracks along each lane.
    for (int lane = 0; lane < 4; ++lane) {
        // Rows are counted downward from the top edge here, so lane 0 is the uppermost one. The
        // tracks lie 17 px on either side of the lane's centre and are 10 px wide.
        double cy = top + lane * kRow + kRow / 2.0;
        for (int side = -1; side <= 1; side += 2) {
            cairo_rectangle(cr, 0, cy + side * 17 - 5, kWorldWidth, 10);
            FillFlat(cr, Hex(0x000000), 0.06);
        }
    }
    const Rgb line = tunnel ? Hex(0xf2c12e) : Hex(0xf4f0e0);
    // Three broken lines separate the four lanes, with dashes of 30 px and gaps of 26. The outer
    // edges get solid lines afterwards.
    for (int k = 1; k < 4; ++k) {
        double y = top + k * kRow;
        for (double x = 8; x < kWorldWidth; x += 56) {
            RoundedRect(cr, x, y - 2, 30, 4, 2);
            FillFlat(cr, line, 0.9);
        }
    }
    for (int e = 0; e < 2; ++e) {
        double y = e ? top + h - 8 : top + 4;
        cairo_rectangle(cr, 0, y, kWorldWidth, 4);
        FillFlat(cr, line, 0.9);
    }
    if (tunnel) {
        // Concrete walls and the warm glow of the ceiling lamps.
        for (int e = 0; e < 2; ++e) {
            // A wall overlaps the road by 2 px and the grass by 10, so it covers the joint between
            // them.
            double y = e ? top + h - 2 : top - 10;
            cairo_rectangle(cr, 0, y, kWorldWidth, 12);
            FillLit(cr, Hex(0x9a9ca2), 0);
        }
        for (double x = 40; x < kWorldWidth; x += 120) {
            Glow(cr, x, top + h / 2, 90, Hex(0xffc46a), 0.12);
            RoundedRect(cr, x - 12, top - 6, 24, 6, 2);
            RoundedRect(cr, x - 12, top + h, 24, 6, 2);
            FillFlat(cr, Hex(0xffe6a0));
        }
    } else {
        // Kerbs.
        for (int e = 0; e < 2; ++e) {
            double y = e ? top + h : top - 6;
            for (double x = 0; x < kWorldWidth; x += 20) {
                cairo_rectangle(cr, x, y, 20, 6);
                // Blocks alternate by their index: x = 0 is red, x = 20 light grey, x = 40 red
                // again. The kerb lies entirely outside the lanes.
                FillFlat(cr, (static_cast<int>(x / 20) % 2) ? Hex(0xd8d8d8) : Hex(0xb02a2a));
            }
        }
    }
}

// Four rows of water like Road's four lanes. The colour gradient is the same at both banks and
// darkest halfway, so the river looks deepest in the middle.
void River(cairo_t* cr, double yb0, uint32_t seed) {
    const double top = Top(yb0 + 4 * kRow), h = 4 * kRow;
    cairo_rectangle(cr, 0, top, kWorldWidth, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, top + h);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.62, 0.68);
    cairo_pattern_add_color_stop_rgb(p, 0.5, 0.12, 0.47, 0.56);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.2, 0.62, 0.68);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    Scatter s(seed);
    for (int k = 0; k < 220; ++k) {
        // Waves may start up to 20 px left of the picture, so that some cross the edge and the
        // water does not seem to begin there.
        double x = s.Uniform(-20, kWorldWidth), y = top + s.Uniform(6, h - 6), len = s.Uniform(10, 30);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + len / 3, y - 3, x + 2 * len / 3, y + 3, x + len, y);
        SetColour(cr, Hex(0xc8f4f8), s.Uniform(0.2, 0.5));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    for (int k = 0; k < 40; ++k) {
        EllipsePath(cr, s.Uniform(0, kWorldWidth), top + s.Uniform(0, h), s.Uniform(8, 22), s.Uniform(2, 5));
        FillFlat(cr, Hex(0x0a3a48), 0.12);
    }
    // Sandy banks with pebbles and reeds, just inside the grass rows.
    for (int e = 0; e < 2; ++e) {
        // The two banks lie outside the water, the upper one on the 9 px above it and the lower
        // one on the 9 px below. Only the upper outline of a strip is wavy, by about 3 px; its
        // lower one is straight.
        double y = e ? top + h : top - 9;
        cairo_move_to(cr, 0, y);
        for (double x = 0; x <= kWorldWidth; x += 20) cairo_line_to(cr, x, y + (e ? 1 : 0) + 3 * std::sin(x * 0.05 + e));
        cairo_line_to(cr, kWorldWidth, y + 9);
        cairo_line_to(cr, 0, y + 9);
        cairo_close_path(cr);
        FillLit(cr, Hex(0xd9c48a), 0);
        for (int k = 0; k < 60; ++k) {
            EllipsePath(cr, s.Uniform(0, kWorldWidth), y + s.Uniform(2, 7), s.Uniform(1, 2.5), s.Uniform(1, 2));
            FillFlat(cr, Hex(0x9a8a6a), 0.7);
        }
    }
}

// Blockers and ponds, drawn in the cell they block.
void Tree(cairo_t* cr, double cx, double cy, uint32_t seed) {
    // The seed scatters the leaves and also decides the look: a multiple of 3 gives the lighter
    // green, an odd seed adds two red fruits. Changing how seeds are formed therefore changes the
    // trees of the whole world.
    Scatter s(seed);
    SoftShadow(cr, cx + 5, cy + 10, 22, 14, 0.35);
    RoundedRect(cr, cx - 4, cy + 2, 8, 14, 3);
    FillLit(cr, Hex(0x7a4a26), 1.5);
    const Rgb leaf = (seed % 3) ? Hex(0x3f8f33) : Hex(0x4f9f3a);
    for (int k = 0; k < 6; ++k) {
        // The outer leaf clumps are 60 degrees apart and turned by up to 0.5 radians more, which
        // varies the crown without opening a hole in it.
        double a = k * kPi / 3 + s.Uniform(0, 0.5);
        EllipsePath(cr, cx + 11 * std::cos(a), cy - 6 + 9 * std::sin(a), 11, 10);
    }
    EllipsePath(cr, cx, cy - 6, 13, 12);
    SetColour(cr, Shade(leaf, -0.55));
    cairo_set_line_width(cr, 4);
    // The seven ellipses are one path. The stroke runs around each of them, and the fill then
    // paints over the lines inside, so only the crown's outer contour remains. Bush, Willow and
    // the festival hedge use the same order.
    cairo_stroke_preserve(cr);
    FillLit(cr, leaf, 0);
    for (int k = 0; k < 5; ++k) {
        EllipsePath(cr, cx + s.Uniform(-12, 8), cy - 6 + s.Uniform(-12, 6), 4, 3);
        FillFlat(cr, Hex(0x9be05a), 0.35);
    }
    if (seed % 2) {
        EllipsePath(cr, cx + 6, cy - 10, 2.5, 2.5);
        EllipsePath(cr, cx - 8, cy - 2, 2.5, 2.5);
        FillFlat(cr, Hex(0xe8323c));
    }
}

void Rock(cairo_t* cr, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    SoftShadow(cr, cx + 4, cy + 8, 20, 11, 0.35);
    cairo_move_to(cr, cx - 17, cy + 6);
    cairo_curve_to(cr, cx - 20, cy - 8, cx - 8, cy - 18, cx + 2, cy - 16);
    cairo_curve_to(cr, cx + 16, cy - 14, cx + 20, cy - 2, cx + 17, cy + 8);
    cairo_curve_to(cr, cx + 10, cy + 13, cx - 10, cy + 13, cx - 17, cy + 6);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x9a9ca6));
    cairo_move_to(cr, cx - 4, cy - 12);
    cairo_line_to(cr, cx + 2, cy - 2);
    cairo_line_to(cr, cx + 10, cy + 2);
    SetColour(cr, Hex(0x5a5c66), 0.7);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    EllipsePath(cr, cx - 6, cy - 8, 5, 3);
    FillFlat(cr, Hex(0xffffff), 0.25);
    // The patch's sideways shift is the only thing the seed changes; the rock's outline is the
    // same everywhere.
    EllipsePath(cr, cx + 8 + s.Uniform(-2, 2), cy + 4, 4, 2.5);
    FillFlat(cr, Hex(0x6aa83a), 0.8);
}

void Bush(cairo_t* cr, double cx, double cy, uint32_t seed) {
    Scatter s(seed);
    SoftShadow(cr, cx + 4, cy + 8, 20, 10, 0.3);
    // Five lobes, 6 px apart and 18 wide, overlap into one body. The second and fourth sit 7 px
    // higher than the others and give the bush its uneven top.
    for (int k = 0; k < 5; ++k) EllipsePath(cr, cx - 12 + k * 6, cy - 2 + ((k % 2) ? -5 : 2), 9, 8);
    SetColour(cr, Shade(Hex(0x2f7f3a), -0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    FillLit(cr, Hex(0x2f8f45), 0);
    for (int k = 0; k < 4; ++k) {
        EllipsePath(cr, cx + s.Uniform(-14, 14), cy + s.Uniform(-8, 4), 2.2, 2.2);
        FillFlat(cr, (k % 2) ? Hex(0xffd84a) : Hex(0xf7a8c8));
    }
}

// Takes no seed, so stumps look alike. The wood's side is simply the same ellipse drawn 4 px lower
// and then mostly covered by the cut face.
void Stump(cairo_t* cr, double cx, double cy) {
    SoftShadow(cr, cx + 4, cy + 8, 15, 9, 0.35);
    EllipsePath(cr, cx, cy + 4, 13, 9);
    FillLit(cr, Hex(0x7a4a26));
    EllipsePath(cr, cx, cy, 13, 9);
    FillLit(cr, Hex(0xd9aa6a), 2);
    EllipsePath(cr, cx, cy, 7, 5);
    SetColour(cr, Hex(0xa9773f));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    EllipsePath(cr, cx, cy, 2.5, 1.8);
    cairo_stroke(cr);
}

// Covers the columns firstLat to lastLat, both included, in one grass row. A single cell gives a
// pond kColumn - 4 px wide, and 6 px of grass stay free above and below.
void Pond(cairo_t* cr, int firstLat, int lastLat, int row) {
    const double x0 = firstLat * kColumn + 2, x1 = (lastLat + 1) * kColumn - 2;
    const double top = Top((row + 1) * kRow) + 6, bottom = Top(row * kRow) - 6;
    RoundedRect(cr, x0 - 2, top - 2, x1 - x0 + 4, bottom - top + 4, 26);
    FillFlat(cr, Hex(0xd9c48a));
    RoundedRect(cr, x0 + 2, top + 2, x1 - x0 - 4, bottom - top - 4, 22);
    FillLit(cr, Hex(0x2a9db0), 2);
    RoundedRect(cr, x0 + 8, top + 6, x1 - x0 - 16, 10, 5);
    FillFlat(cr, Hex(0xffffff), 0.2);
    double cx = (x0 + x1) / 2, cy = (top + bottom) / 2;
    // Starting at the centre makes the arc a pie shape. It runs from 0.4 to 2 pi - 0.1 and so
    // leaves out half a radian, the notch of the lily pad.
    cairo_move_to(cr, cx + 8, cy + 10);
    cairo_arc(cr, cx + 8, cy + 10, 9, 0.4, 2 * kPi - 0.1);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x4fae3c), 1.5);
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, x0 + 6 + k * 4, bottom - 4);
        cairo_line_to(cr, x0 + 3 + k * 5, bottom - 24 - k * 3);
    }
    SetColour(cr, Hex(0x3b7f2a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Reads the 20 cells of a grass row from left to right and draws each object in the middle of its
// cell. A character without a case leaves plain grass, so the row's cells must be readable up to
// index 19.
void GrassRowThings(cairo_t* cr, const GrassRow& g) {
    const double cyRow = Top(g.row * kRow + kRow / 2.0);
    for (int lat = 0; lat < 20; ++lat) {
        char c = g.cells[lat];
        if (c == '~') {
            int last = lat;
            while (last + 1 < 20 && g.cells[last + 1] == '~') ++last;
            Pond(cr, lat, last, g.row);
            // Neighbouring water cells become one pond. In T~~~B the pond is met at index 1 and
            // ends at 3; setting lat to 3 lets the loop go on with B at 4 instead of drawing
            // smaller ponds over the first.
            lat = last;
            continue;
        }
        double cx = lat * kColumn + kColumn / 2.0;
        // The seed comes from the position alone, so a cell looks the same in every run. Row 2,
        // column 3 gives 62 + 21 + 1 = 84: a multiple of 3 and even, so a tree there is light
        // green and bears no fruit.
        uint32_t seed = g.row * 31 + lat * 7 + 1;
        switch (c) {
        case 'T': Tree(cr, cx, cyRow, seed); break;
        case 'R': Rock(cr, cx, cyRow, seed); break;
        case 'B': Bush(cr, cx, cyRow, seed); break;
        case 'S': Stump(cr, cx, cyRow); break;
        default: break;
        }
    }
}

// Bunting across the show-down meadow.
void Bunting(cairo_t* cr, double y, double sag) {
    // Hangs a cord across the 800 px width and 20 pennants on it. Both control points lie `sag`
    // lower than the ends, so the cord drops by three quarters of `sag` in the middle, 30 px for
    // 40.
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 260, y + sag, 540, y + sag, 800, y);
    SetColour(cr, Hex(0x5a3a1a));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const Rgb colours[] = {Hex(0xe8323c), Hex(0xffd21f), Hex(0x2f7fd6), Hex(0x8be04a), Hex(0xf08a24)};
    for (int k = 0; k < 20; ++k) {
        double t = (k + 0.5) / 20, x = t * 800;
        // This is the height of the cord's curve at parameter t, since the two middle terms of the
        // cubic add up to 3t(1 - t). The x of a pennant is taken as t * 800, which is exact in the
        // middle and about 2 px off at a quarter.
        double yy = y + sag * 3 * t * (1 - t) * 1.0;
        cairo_move_to(cr, x - 10, yy);
        cairo_line_to(cr, x + 10, yy);
        cairo_line_to(cr, x, yy + 20);
        cairo_close_path(cr);
        FillLit(cr, colours[k % 5], 1.5);
    }
}

// The frogs' festival at the top of the world: the extra row (a flower
// hedge with a gate), a lantern path and the royal pond with its podium.
void ShowDown(cairo_t* cr) {
    // The meadow has to be painted first, because it covers everything from height 3300 to the
    // top. The rest is stacked on it from back to front, with bunting and title last.
    GrassBand(cr, 3300, 4200, 9001);
    // Hedge with a gate in the middle.
    const double hedgeTop = Top(3375), hedgeBottom = Top(3300);
    for (double x = 0; x < kWorldWidth; x += 26) {
        // Leaves the gate open. The hedge's clumps come every 26 px: the last on the left starts
        // at 338 and the next drawn one at 468, and the gate posts at 350 and 450 stand in front
        // of the ends.
        if (x > 350 && x < 450) continue;
        EllipsePath(cr, x + 13, (hedgeTop + hedgeBottom) / 2, 17, 26);
    }
    SetColour(cr, Shade(Hex(0x2f8f45), -0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    FillLit(cr, Hex(0x2f8f45), 0);
    Scatter s(4242);
    for (int k = 0; k < 60; ++k) {
        double x = s.Uniform(0, kWorldWidth);
        if (x > 345 && x < 455) continue;
        EllipsePath(cr, x, s.Uniform(hedgeTop + 10, hedgeBottom - 10), 2.5, 2.5);
        FillFlat(cr, (k % 3) ? Hex(0xf7a8c8) : Hex(0xffffff));
    }
    for (int sgn = -1; sgn <= 1; sgn += 2) {
        RoundedRect(cr, 400 + sgn * 50 - 8, hedgeTop - 10, 16, 90, 4);
        FillLit(cr, Hex(0xd9aa6a), 2);
    }
    // Path up to the pond.
    cairo_move_to(cr, 360, Top(3300));
    // The left edge goes up and the right edge comes back down, so the outline closes along the
    // bottom. The path is 80 px wide at the gate and 40 at its upper end.
    cairo_curve_to(cr, 340, Top(3450), 460, Top(3550), 400, Top(3700));
    cairo_line_to(cr, 440, Top(3700));
    cairo_curve_to(cr, 500, Top(3550), 380, Top(3450), 440, Top(3300));
    cairo_close_path(cr);
    FillLit(cr, Hex(0xe8d4a0), 2);
    for (int k = 0; k < 6; ++k) {
        double y = Top(3400 + k * 50);
        for (int sgn = -1; sgn <= 1; sgn += 2) {
            // Lanterns stand in pairs at equal distances from the middle, and the sine varies that
            // distance: k = 1 gives 126.8 px, so 273.2 and 526.8.
            double x = 400 + sgn * (110 + 20 * std::sin(k));
            cairo_move_to(cr, x, y + 10);
            cairo_line_to(cr, x, y - 30);
            SetColour(cr, Hex(0x3a2a1a));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            Glow(cr, x, y - 34, 26, Hex(0xffd27a), 0.5);
            EllipsePath(cr, x, y - 34, 7, 9);
            FillLit(cr, (k % 2) ? Hex(0xff8a3a) : Hex(0xe8323c), 1.5);
        }
    }
    // The royal pond.
    const double pcx = 400, pcy = Top(3900);
    EllipsePath(cr, pcx, pcy, 360, 190);
    FillFlat(cr, Hex(0xd9c48a));
    EllipsePath(cr, pcx, pcy, 348, 180);
    cairo_pattern_t* p = cairo_pattern_create_radial(pcx, pcy, 40, pcx, pcy, 350);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.25, 0.7, 0.78);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.12, 0.46, 0.56);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    for (int k = 0; k < 90; ++k) {
        // r is a fraction of the pond's radius. With at most 0.95 * 340 = 323 px plus the 18 px of
        // the wave itself, a ripple ends within the 348 px of water at the right.
        double a = s.Uniform(0, 2 * kPi), r = s.Uniform(0.2, 0.95);
        double x = pcx + 340 * r * std::cos(a), y = pcy + 175 * r * std::sin(a);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 6, y - 3, x + 12, y + 3, x + 18, y);
        SetColour(cr, Hex(0xc8f4f8), 0.4);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The podium the frog is placed on (frogPosShowDownPix: 400, 1170 in the
    // scene, i.e. 3870 from the picture's bottom).
    const double podY = Top(3870);
    // Rays of light from the podium across the pond.
    cairo_save(cr);
    EllipsePath(cr, pcx, pcy, 348, 180);
    // The rays are cut to the water's outline, because their wedges reach 420 px from the podium
    // and would otherwise extend over the bank and meadow.
    cairo_clip(cr);
    for (int k = 0; k < 24; ++k) {
        double a = k * 2 * kPi / 24;
        cairo_move_to(cr, pcx, podY);
        // 24 wedges, each half as wide as the distance between two, give equal light and dark
        // rays. They are collected into one path and filled once with a gradient that is fully
        // transparent from 360 px on, so the ends of the wedges do not show.
        cairo_arc(cr, pcx, podY, 420, a, a + kPi / 24);
        cairo_close_path(cr);
    }
    cairo_pattern_t* rays = cairo_pattern_create_radial(pcx, podY, 60, pcx, podY, 360);
    cairo_pattern_add_color_stop_rgba(rays, 0, 1, 0.96, 0.7, 0.45);
    cairo_pattern_add_color_stop_rgba(rays, 1, 1, 0.96, 0.7, 0);
    cairo_set_source(cr, rays);
    cairo_fill(cr);
    cairo_pattern_destroy(rays);
    cairo_restore(cr);
    // A red-carpeted jetty from the path's end to the podium.
    const double pondBottom = pcy + 180;
    // The jetty starts 20 px below the podium's centre, where the dais painted later covers its
    // end, and runs 12 px past the water's edge to rest on the bank.
    RoundedRect(cr, pcx - 24, podY + 20, 48, pondBottom - podY - 8, 4);
    FillLit(cr, Hex(0xb07a45), 2);
    for (double y = podY + 30; y < pondBottom + 6; y += 12) {
        cairo_move_to(cr, pcx - 23, y);
        cairo_line_to(cr, pcx + 23, y);
    }
    SetColour(cr, Hex(0x7a4e26), 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The carpet comes after the planks and hides their middle part, so the joints show only at
    // the sides.
    cairo_rectangle(cr, pcx - 14, podY + 20, 28, pondBottom - podY - 4);
    FillLit(cr, Hex(0xd8232a), 1.5);
    // The winners' dais: bronze, silver and gold tiers ringed with stars.
    EllipsePath(cr, pcx + 6, podY + 14, 92, 44);
    FillFlat(cr, Hex(0x000000), 0.25);
    const struct {
        double rx, ry, dy;
        uint32_t colour;
    } tiers[] = {{88, 40, 10, 0xc07a3a}, {74, 33, 4, 0xc8d0d8}, {60, 27, -2, 0xf6c431}};
    // The tiers are listed from the lowest and widest to the highest, and have to be drawn in that
    // order. Each is an ellipse over a darker copy 5 px lower, which forms its side.
    for (const auto& tier : tiers) {
        EllipsePath(cr, pcx, podY + tier.dy + 5, tier.rx, tier.ry);
        FillLit(cr, Shade(Hex(tier.colour), -0.3), 2);
        EllipsePath(cr, pcx, podY + tier.dy, tier.rx, tier.ry);
        FillLit(cr, Hex(tier.colour), 2.5);
    }
    for (int k = 0; k < 14; ++k) {
        double a = k * kPi / 7;
        // The ring of 80 x 37 px runs between the rims of the bronze tier (88 x 40) and the silver
        // one (74 x 33), so the stars sit on the bronze step.
        StarPath(cr, pcx + 80 * std::cos(a), podY + 8 + 37 * std::sin(a), 4, 1.8, a);
        FillFlat(cr, Hex(0xfff6c4));
    }
    // The crowd on lily pads, all turned toward the podium and cheering with
    // both arms up: a front row either side of the jetty and a back row
    // behind the dais, some waving little flags.
    const struct {
        double x, y;
    } crowd[] = {{pcx - 88, podY + 88}, {pcx + 88, podY + 88}, {pcx - 170, podY + 70}, {pcx + 170, podY + 70},
                 {pcx - 250, podY + 40}, {pcx + 250, podY + 40}, {pcx - 128, podY - 92}, {pcx + 128, podY - 92},
                 {pcx - 220, podY - 64}, {pcx + 220, podY - 64}, {pcx - 40, podY - 118}, {pcx + 40, podY - 118}};
    const Rgb flags[] = {Hex(0xe8323c), Hex(0x2f7fd6), Hex(0xffd21f), Hex(0xf08a24)};
    int n = 0;
    for (const auto& c : crowd) {
        cairo_move_to(cr, c.x, c.y);
        // Adding n turns the notch by one radian from pad to pad, so that neighbouring pads do not
        // look copied.
        cairo_arc(cr, c.x, c.y, 31, 0.4 + n, 2 * kPi - 0.1 + n);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x4fae3c), 2);
        FrogPose f;
        f.x = c.x, f.y = c.y;
        // Facing the podium, but never turned more than a little from
        // straight up or straight down, so that every face reads.
        const double toward = std::atan2(podY - c.y, pcx - c.x) + kPi / 2;
        const double base = c.y > podY ? 0 : kPi;
        // Angle 0 is a frog looking up the picture, hence the quarter turn added to `toward`. The
        // frog at (-88, +88) from the podium would need 0.785 and is held at 0.45; the one at
        // (-40, -118) needs 2.815, only 0.327 off pi, and keeps it. The remainder brings the
        // difference into the range of plus or minus pi before it is limited.
        f.angle = base + std::max(-0.45, std::min(0.45, std::remainder(toward - base, 2 * kPi)));
        f.arms = 1;
        f.stretch = 0.2;
        f.eyes = FrogPose::EYES_HAPPY;
        f.scale = 1.05;
        DrawFrog(cr, f);
        // Holds for the frogs 0, 3, 6 and 9 of the twelve, and n / 3 then picks each of the four
        // flag colours once.
        if (n % 3 == 0) {
            // A flag on a stick held up in the frog's right hand.
            const double hx = 12 * f.scale, hy = -30 * f.scale;
            cairo_save(cr);
            // The hand's position is given in the frog's own frame, so moving to the frog and
            // turning by its angle keeps the stick in the hand whichever way it faces. The
            // multiplication by f.scale above fits it to the frog's size.
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, f.angle);
            cairo_move_to(cr, hx, hy + 6);
            cairo_line_to(cr, hx + 4, hy - 22);
            SetColour(cr, Hex(0x5a3a1a));
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            cairo_move_to(cr, hx + 4, hy - 22);
            cairo_line_to(cr, hx + 22, hy - 17);
            cairo_line_to(cr, hx + 3, hy - 11);
            cairo_close_path(cr);
            FillLit(cr, flags[(n / 3) % 4], 1.5);
            cairo_restore(cr);
        }
        ++n;
    }
    // Fireworks bursting in the corners.
    const struct {
        double x, y, r;
        uint32_t colour;
    } bursts[] = {{120, Top(4070), 62, 0xffd21f}, {680, Top(4070), 62, 0xff5ab0}, {60, Top(3760), 46, 0x7fd3ff},
                  {740, Top(3760), 46, 0x8be04a}};
    for (const auto& b : bursts) {
        Glow(cr, b.x, b.y, b.r * 0.7, Hex(b.colour), 0.5);
        for (int k = 0; k < 16; ++k) {
            double a = k * 2 * kPi / 16;
            for (int d = 0; d < 4; ++d) {
                // The dots of a ray lie at 0.35, 0.55, 0.75 and 0.95 of the radius and shrink from
                // 3.2 to 1.7 px, so the burst thins out toward its rim.
                double r = b.r * (0.35 + 0.2 * d);
                EllipsePath(cr, b.x + r * std::cos(a), b.y + r * std::sin(a), 3.2 - 0.5 * d, 3.2 - 0.5 * d);
            }
        }
        FillFlat(cr, Shade(Hex(b.colour), 0.25));
        StarPath(cr, b.x, b.y, 9, 4, 0.3);
        FillFlat(cr, Hex(0xffffff));
    }
    // Confetti over the whole festival.
    const Rgb confetti[] = {Hex(0xe8323c), Hex(0xffd21f), Hex(0x2f7fd6), Hex(0x8be04a), Hex(0xf08a24),
                            Hex(0xff5ab0)};
    Scatter bits(777);
    for (int k = 0; k < 160; ++k) {
        double x = bits.Uniform(0, kWorldWidth), y = Top(bits.Uniform(3640, 4200));
        double a = bits.Uniform(0, kPi);
        // Leaves out an ellipse of 100 x 50 px around the podium. The three random numbers are
        // drawn before the test, so skipping one piece does not move the others.
        if (std::hypot((x - pcx) / 100, (y - podY) / 50) < 1) continue;  // the dais stays clear for the frog
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, a);
        cairo_rectangle(cr, -3.5, -1.6, 7, 3.2);
        // Restoring takes away the turn but not the path, which cairo keeps outside the saved
        // state. The rectangle stays where it was placed and is filled afterwards.
        cairo_restore(cr);
        FillFlat(cr, confetti[k % 6]);
    }
    Bunting(cr, Top(4150), 40);
    Bunting(cr, Top(3700), 30);
    DrawTitleText(cr, "HOORAY!", 400, Top(4050), 64, Hex(0xffd21f), Hex(0x5a2a00), 9);
}

// Stacks the whole world from the start meadow upward: one area of four lanes and one grass band
// every 450 px, then the festival, then the objects on the grass.
void WorldPicture(cairo_t* cr) {
    GrassBand(cr, 0, 2 * kRow, 100);
    for (int k = 0; k < kNumAreas; ++k) {
        double lanes = 150 + 450.0 * k, grass = 450 + 450.0 * k;
        // The grass above an area is painted before the area, and the grass below it comes from
        // the previous round. Both have to be there first, because kerbs, tunnel walls and river
        // banks lie on top of them.
        GrassBand(cr, grass, grass + 2 * kRow, 200 + k);
        switch (kAreaTypes[k]) {
        // Type 0 is a road in a tunnel, 1 an open road, and other values a river. Area k begins at
        // 150 + 450k, so area 2 starts at 1050, which is 20 px above the place of its portal
        // layer.
        case 0: Road(cr, lanes, true, 300 + k); break;
        case 1: Road(cr, lanes, false, 300 + k); break;
        default: River(cr, lanes, 300 + k); break;
        }
    }
    ShowDown(cr);
    // The objects come after the bands and the festival so that no later grass can cover them.
    for (const GrassRow& g : kGrassRows) GrassRowThings(cr, g);
}

// ---- Top layers ----------------------------------------------------------

void TunnelPortals(cairo_t* cr, int w, int h) {
    // The road dives under a grassy mound at both edges: the mound's top with
    // shrubs, its slope shading toward the portal, the concrete headwall with
    // one amber lamp per lane and the dark mouth the traffic vanishes into.
    // The space between the two portals stays transparent.
    const double lanesTop = 20;
    // From the picture's edge inward a portal takes up 68 + 16 + 12 = 96 px. On an 800 px wide
    // layer that leaves the columns 96 to 704 free.
    constexpr double kMound = 68, kWall = 16, kMouth = 12;
    for (int side = 0; side < 2; ++side) {
        // One set of formulas serves both sides: distances are measured from the outer edge and
        // multiplied by `dir`. On the left the wall runs from 68 to 84, on the right from 732 down
        // to 716, and std::min then picks the left corner of a rectangle.
        const double dir = side ? -1 : 1;  // toward the road
        const double outer = side ? w : 0;
        const double wallIn = outer + dir * kMound, wallOut = wallIn + dir * kWall;
        cairo_rectangle(cr, std::min(outer, wallIn), 0, kMound, h);
        // The gradient runs from the outer edge to the wall rather than from left to right, so the
        // right-hand slope is mirrored without further work.
        cairo_pattern_t* slope = cairo_pattern_create_linear(outer, 0, wallIn, 0);
        cairo_pattern_add_color_stop_rgb(slope, 0, 0.45, 0.73, 0.3);
        cairo_pattern_add_color_stop_rgb(slope, 0.6, 0.41, 0.69, 0.27);
        cairo_pattern_add_color_stop_rgb(slope, 1, 0.27, 0.52, 0.19);
        cairo_set_source(cr, slope);
        cairo_fill(cr);
        cairo_pattern_destroy(slope);
        Scatter s(side ? 211 : 97);
        for (int k = 0; k < 90; ++k) {
            double tx = outer + dir * s.Uniform(3, kMound - 4), ty = s.Uniform(6, h - 2);
            for (int b2 = -1; b2 <= 1; ++b2) {
                cairo_move_to(cr, tx + b2 * 2, ty);
                cairo_line_to(cr, tx + b2 * 3.5, ty - 5);
            }
            SetColour(cr, (k % 3) ? Hex(0x356f24) : Hex(0x94d860), 0.5);
            cairo_set_line_width(cr, 1.3);
            cairo_stroke(cr);
        }
        for (int k = 0; k < 3; ++k) Bush(cr, outer + dir * 30, lanesTop + 50 + k * 100, 401 + 7 * side + k);
        // Headwall: a lit concrete beam with its joints and lamps.
        cairo_rectangle(cr, std::min(wallIn, wallOut), 0, kWall, h);
        FillLit(cr, Hex(0xb4b7bf), 2);
        for (int k = 0; k <= 4; ++k) {
            // The layer begins 20 px above the lanes. The five joints mark the lanes' borders, and
            // the lamps in the next loop sit half a row further down, in the middle of a lane.
            double y = lanesTop + k * kRow;
            cairo_rectangle(cr, std::min(wallIn, wallOut) + 2, y - 1, kWall - 4, 2);
            FillFlat(cr, Hex(0x7a7d85));
        }
        for (int k = 0; k < 4; ++k) {
            double y = lanesTop + k * kRow + kRow / 2.0;
            RoundedRect(cr, (wallIn + wallOut) / 2 - 4, y - 8, 8, 16, 3);
            FillLit(cr, Hex(0xffb84a), 1.5);
            RoundedRect(cr, (wallIn + wallOut) / 2 - 1.5, y - 5, 3, 10, 1.5);
            FillFlat(cr, Hex(0xfff2c8));
        }
        // The mouth: darkness fading in steps toward the road.
        for (int k = 0; k < 3; ++k) {
            double x = wallOut + dir * k * (kMouth / 3);
            cairo_rectangle(cr, std::min(x, x + dir * kMouth / 3), lanesTop - 2, kMouth / 3, 4 * kRow + 4);
            // The three strips are 4 px wide and mixed at 0, 0.5 and 1, so the darkest lies
            // against the wall. They reach 2 px past the lanes above and below.
            FillFlat(cr, Mix(Hex(0x101114), Hex(0x2c2e33), k / 2.0));
        }
    }
}

void Footbridge(cairo_t* cr, int w, int h) {
    // On a 120 px wide layer the deck covers 20 to 100. The rails at 14 to 24 and 96 to 106 are
    // drawn last and hide the deck's edges; the outermost 14 px on both sides stay empty.
    cairo_rectangle(cr, 20, 0, w - 40, h);
    FillLit(cr, Hex(0xc98a4a), 3);
    for (double y = 6; y < h; y += 14) {
        cairo_rectangle(cr, 24, y, w - 48, 3);
        FillFlat(cr, Hex(0x8a5a2a), 0.8);
    }
    for (int side = 0; side < 2; ++side) {
        double x = side ? w - 24 : 14;
        cairo_rectangle(cr, x, 0, 10, h);
        FillLit(cr, Hex(0xe8e8ea), 2);
    }
}

void Reeds(cairo_t* cr, int w, int h, uint32_t seed) {
    Scatter s(seed);
    for (int side = 0; side < 2; ++side)
        for (int clump = 0; clump < 5; ++clump) {
            // Clumps keep within 40 px of the left and right edges, so the middle of the river
            // remains free of reeds.
            double cx = side ? w - s.Uniform(8, 40) : s.Uniform(8, 40);
            double cy = s.Uniform(20, h - 20);
            for (int k = 0; k < 7; ++k) {
                double a = s.Uniform(-0.5, 0.5);
                double len = s.Uniform(18, 34);
                cairo_move_to(cr, cx, cy);
                // `a` is the lean from upright, up to about 29 degrees either way. That is why the
                // sine gives x and the cosine, taken upward, gives y.
                cairo_line_to(cr, cx + len * std::sin(a), cy - len * std::cos(a));
                SetColour(cr, Hex(0x1d4a12));
                cairo_set_line_width(cr, 4.5);
                cairo_stroke_preserve(cr);
                SetColour(cr, Hex(0x6aa83a));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
            }
            // The brown head is drawn after the clump's stalks and stands upright over their
            // common root, whatever their lean.
            RoundedRect(cr, cx - 2, cy - 30, 5, 12, 2.5);
            FillLit(cr, Hex(0x7a4a26), 1.5);
        }
}

void StreetLamps(cairo_t* cr, int w, int h) {
    // Lamps on posts at the road's edges, seen from above: the post's cap,
    // an arm over the outer lane and the lamp's housing with its lens.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 2; ++k) {
            const double dir = side ? -1 : 1;
            const double y = 40 + k * (h - 80);
            // The lamp head is 58 px in from its post, and `dir` mirrors the right-hand pair. The
            // arm stops 10 px before the head's centre, under the 15 px long housing, and the cap
            // painted afterwards covers its other end.
            const double post = side ? w - 9 : 9, head = post + dir * 58;
            cairo_move_to(cr, post, y);
            cairo_line_to(cr, head - dir * 10, y);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            SetColour(cr, Hex(0x2a2c30));
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            SetColour(cr, Hex(0x9aa0a8));
            cairo_set_line_width(cr, 3.5);
            cairo_stroke(cr);
            EllipsePath(cr, post, y, 7.5, 7.5);
            FillLit(cr, Hex(0x8a9098), 2);
            EllipsePath(cr, head, y, 15, 8);
            FillLit(cr, Hex(0x6a7078), 2);
            EllipsePath(cr, head + dir * 2.5, y + 0.5, 9, 4.5);
            FillFlat(cr, Hex(0xfff0a8));
            EllipsePath(cr, head + dir * 1, y - 1, 4, 1.8);
            FillFlat(cr, Hex(0xffffff));
        }
}

void Willow(cairo_t* cr, int w, int h, bool right) {
    Scatter s(right ? 71 : 17);
    for (int k = 0; k < 26; ++k) {
        // The leaf clumps are centred within 70% of the width, measured from the edge the tree
        // hangs in from. The crown is therefore dense at that edge and ragged toward the road or
        // river.
        double x = right ? w - s.Uniform(0, w * 0.7) : s.Uniform(0, w * 0.7);
        double y = s.Uniform(10, h - 10);
        double r = s.Uniform(16, 30);
        EllipsePath(cr, x, y, r, r * 0.9);
    }
    SetColour(cr, Shade(Hex(0x3f8f33), -0.5));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    FillLit(cr, Hex(0x3f8f33), 0);
    for (int k = 0; k < 30; ++k) {
        double x = right ? w - s.Uniform(0, w * 0.75) : s.Uniform(0, w * 0.75);
        EllipsePath(cr, x, s.Uniform(10, h - 10), 4, 3);
        FillFlat(cr, Hex(0x9be05a), 0.4);
    }
}

void Gantry(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 8, w, h - 16);
    FillLit(cr, Hex(0x8a8f96), 2);
    for (double x = 0; x < w; x += 20) {
        // The diagonals share one path and one stroke. On 800 px the last of them starts at 780
        // and ends exactly at the right edge.
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x + 20, h - 10);
    }
    SetColour(cr, Hex(0x5a5f66));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The sign follows the braces so that it hides them behind its lettering, and it uses the
    // layer's full height, 8 px more than the beam above and below.
    RoundedRect(cr, 300, 0, 200, h, 6);
    FillLit(cr, Hex(0x2f8a45), 2.5);
    DrawTitleText(cr, "POND  2 km", 400, h / 2.0 + 7, 18, Hex(0xffffff), Hex(0x1d4a22), 0);
}

// Describes one decoration layer: picture name, size in pixels and the function that paints it.
// `draw` is handed the same w and h, so painters can place things relative to the right and bottom
// edges.
struct LayerRow {
    const char* label;
    int w, h;
    void (*draw)(cairo_t*, int, int);
};

void DrawTunnel(cairo_t* cr, int w, int h) { TunnelPortals(cr, w, h); }
// A plain function pointer cannot carry extra arguments, so small wrappers fix the seed or the
// side. Different seeds keep the three rivers from showing identical reeds.
void DrawReedsA(cairo_t* cr, int w, int h) { Reeds(cr, w, h, 5); }
void DrawReedsB(cairo_t* cr, int w, int h) { Reeds(cr, w, h, 6); }
void DrawReedsC(cairo_t* cr, int w, int h) { Reeds(cr, w, h, 7); }
void DrawWillowLeft(cairo_t* cr, int w, int h) { Willow(cr, w, h, false); }
void DrawWillowRight(cairo_t* cr, int w, int h) { Willow(cr, w, h, true); }

}  // namespace

void AddWorldJobs(JobList& jobs) {
    jobs.push_back({"BACKGROUND_WORLD_00", [](const std::string& dir) {
                        cairo_surface_t* s =
                            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWorldWidth, kWorldHeight);
                        cairo_t* cr = cairo_create(s);
                        WorldPicture(cr);
                        // The drawing context is released before the picture is saved. The surface
                        // has its own reference and lives on until it is destroyed below.
                        cairo_destroy(cr);
                        // The result is kept rather than returned at once, so the surface is freed
                        // whether or not saving succeeds.
                        bool ok = SaveJpeg(dir, NormalisedLabel("BACKGROUND_WORLD_00"), s, 90);
                        cairo_surface_destroy(s);
                        return ok;
                    }});
    // Sizes and world positions (bottom-left corner, from the picture's
    // bottom) match "roadTopLayerOffset*" and "topLayerOffset*" in config.txt.
    static const LayerRow layers[] = {
        {"ROAD_TOP_LAYER_00", 800, 340, DrawTunnel},     // area 2 portals, at (0, 1030)
        {"ROAD_TOP_LAYER_01", 800, 340, DrawTunnel},     // area 6 portals, at (0, 2830)
        {"ROAD_TOP_LAYER_02", 120, 340, Footbridge},     // over area 4, at (540, 1930)
        {"ROAD_TOP_LAYER_03", 800, 300, DrawReedsA},     // river area 1, at (0, 600)
        {"ROAD_TOP_LAYER_04", 800, 300, DrawReedsB},     // river area 3, at (0, 1500)
        {"ROAD_TOP_LAYER_05", 800, 300, DrawReedsC},     // river area 5, at (0, 2400)
        {"ROAD_TOP_LAYER_06", 800, 300, StreetLamps},    // road area 0, at (0, 150)
        {"TOP_LAYER_00", 180, 170, DrawWillowLeft},      // at (0, 520)
        {"TOP_LAYER_01", 800, 40, Gantry},               // at (0, 2090)
        {"TOP_LAYER_02", 200, 180, DrawWillowRight},     // at (600, 2680)
    };
    // The jobs keep references to rows of the table and run later, which is why the table is
    // static. Each layer becomes a strip with a single frame.
    for (const LayerRow& l : layers)
        jobs.push_back({l.label, [&l](const std::string& dir) {
                            return SaveStrip(dir, l.label, l.w, l.h, 1, false,
                                             [&](cairo_t* cr, int, int) { l.draw(cr, l.w, l.h); });
                        }});
}
