// Road vehicles seen from above, facing right, with turning wheels; the
// trucks' kill animations; their 1-bit shadows; the star a truck carries and
// the frog's leg that kicks out of the cement mixer.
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

// A wheel seen from above: a dark block whose tread bars roll by.
void Wheel(cairo_t* cr, double cx, double cy, double len, double wid, double phase) {
    // The wheel lies along the x axis, centred on (cx, cy). `phase` counts tread pitches rather
    // than turns, and only its fraction is used, so phases 0, 1 and 2 give the same picture and an
    // animation may loop on any whole number.
    RoundedRect(cr, cx - len / 2, cy - wid / 2, len, wid, 2.5);
    FillLit(cr, Hex(0x2a2a2e), 1.5);
    cairo_save(cr);
    RoundedRect(cr, cx - len / 2 + 1, cy - wid / 2 + 1, len - 2, wid - 2, 2);
    // The clip keeps the tread one pixel inside the tyre's rim. cairo_clip also empties the
    // current path, so the tyre shape does not get filled again together with the bars.
    cairo_clip(cr);
    const double pitch = 4.5;
    // Spare bars at both ends fill the wheel while the tread shifts. For len 16 the limit is 16 /
    // 4.5 + 2 = 5.56, so k runs from -2 to 5, and the clip cuts off what hangs over.
    for (int k = -2; k < len / pitch + 2; ++k) {
        double x = cx - len / 2 + k * pitch + std::fmod(phase, 1.0) * pitch;
        cairo_rectangle(cr, x, cy - wid / 2, 1.6, wid);
    }
    FillFlat(cr, Hex(0x5a5a62));
    cairo_restore(cr);
}

// Sizes are in pixels, `length` along the driving direction (x) and `width` across it. OPEN
// selects the cockpit branch in Car, while HARD and CLOTH share the closed branch and differ there
// only in roof colour and seams.
struct CarStyle {
    Rgb body;
    double length, width;
    enum Roof { HARD, CLOTH, OPEN } roof;
};

// Paints from the ground up around the centre (cx, cy): wheels, body, lights, then cockpit or
// roof. The rear is at x0 and the front at x0 + L. `phase` goes to the wheels alone, and `scarf`,
// a swing from -1 to 1, matters only for an OPEN roof.
void Car(cairo_t* cr, double cx, double cy, const CarStyle& s, double phase, double scarf) {
    const double L = s.length, Wd = s.width;
    const double x0 = cx - L / 2, y0 = cy - Wd / 2;
    // The axles sit at 22% and 78% of the length. A wheel is 7 wide and centred 1 px inside the
    // car's side, so it spans -2.5 to 4.5 there; the body painted next starts at 2 and leaves 4.5
    // px of tyre showing.
    for (int fx = 0; fx < 2; ++fx)
        for (int fy = 0; fy < 2; ++fy)
            Wheel(cr, x0 + (fx ? L * 0.78 : L * 0.22), fy ? y0 + Wd - 1 : y0 + 1, 16, 7, phase);
    RoundedRect(cr, x0, y0 + 2, L, Wd - 4, Wd * 0.32);
    FillLit(cr, s.body);
    // Bonnet crease and bumpers.
    RoundedRect(cr, x0 + L - 7, y0 + 6, 5, Wd - 12, 2);
    FillFlat(cr, Shade(s.body, -0.3), 0.6);
    EllipsePath(cr, x0 + L - 4, y0 + 9, 3, 3.5);
    EllipsePath(cr, x0 + L - 4, y0 + Wd - 9, 3, 3.5);
    FillLit(cr, Hex(0xfff3a8), 1);
    RoundedRect(cr, x0 + 1, y0 + 6, 3, 7, 1);
    RoundedRect(cr, x0 + 1, y0 + Wd - 13, 3, 7, 1);
    FillFlat(cr, Hex(0xd8232a));
    const Rgb glass = Hex(0x2b4a66);
    // Both branches place their parts as fractions of L and Wd, so one drawing serves cars of
    // different sizes. Fixed pixel insets such as y0 + 6 do not scale and assume a car about as
    // wide as the ones defined below.
    if (s.roof == CarStyle::OPEN) {
        // Open top: seats, a driver with sunglasses and a fluttering scarf.
        RoundedRect(cr, x0 + L * 0.28, y0 + 7, L * 0.4, Wd - 14, 6);
        FillLit(cr, Hex(0x7a4a2a), 1.5);
        RoundedRect(cr, x0 + L * 0.62, y0 + 6, 7, Wd - 12, 3);
        FillLit(cr, glass, 1.5);
        // The driver sits above the centre line, which is the car's left side when it faces right.
        // The passenger further down uses the same 0.17 offset on the other side.
        double hx = x0 + L * 0.5, hy = cy - Wd * 0.17;
        cairo_move_to(cr, hx - 4, hy + 2);
        // The scarf is tied at the head and streams toward the rear. The two control points move
        // in opposite directions, which bends it into a wave: scarf = 1 puts them at hy + 7 and hy
        // - 6, scarf = -1 at hy + 1 and hy + 2. The head is painted afterwards and hides the tied
        // end.
        cairo_curve_to(cr, hx - 14, hy + 4 + 3 * scarf, hx - 20, hy - 2 - 4 * scarf, hx - 28, hy + 1 + 5 * scarf);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, Hex(0xf2c12e));
        cairo_stroke(cr);
        EllipsePath(cr, hx, hy, 7, 7);
        FillLit(cr, Hex(0xe8b48a), 1.5);
        RoundedRect(cr, hx + 2, hy - 5, 3, 10, 1.5);
        FillFlat(cr, Hex(0x1a1a1a));
        EllipsePath(cr, x0 + L * 0.38, cy + Wd * 0.17, 5, 5);
        FillLit(cr, Hex(0x7a4a2a), 1);
    } else {
        // Windscreen, roof and rear window.
        cairo_move_to(cr, x0 + L * 0.6, y0 + 6);
        cairo_line_to(cr, x0 + L * 0.72, y0 + 8);
        cairo_line_to(cr, x0 + L * 0.72, y0 + Wd - 8);
        cairo_line_to(cr, x0 + L * 0.6, y0 + Wd - 6);
        cairo_close_path(cr);
        FillLit(cr, glass, 1.5);
        // The roof spans 0.30 to 0.61 of the length and so overlaps the windscreen, which starts
        // at 0.60, by one percent. It has to come after the windscreen to cover that joint.
        RoundedRect(cr, x0 + L * 0.3, y0 + 6, L * 0.31, Wd - 12, 5);
        FillLit(cr, s.roof == CarStyle::CLOTH ? Hex(0x3b3b40) : Shade(s.body, 0.08), 1.5);
        if (s.roof == CarStyle::CLOTH)
            for (int k = 1; k < 4; ++k) {
                // Three seams divide the cloth into four equal panels. With L = 104 the roof is
                // 32.24 px long, so the seams lie 8.06 px apart.
                cairo_move_to(cr, x0 + L * 0.3 + k * L * 0.31 / 4, y0 + 7);
                cairo_line_to(cr, x0 + L * 0.3 + k * L * 0.31 / 4, y0 + Wd - 7);
                SetColour(cr, Hex(0x222226));
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            }
        RoundedRect(cr, x0 + L * 0.2, y0 + 8, L * 0.09, Wd - 16, 2);
        FillLit(cr, glass, 1.2);
        EllipsePath(cr, x0 + L * 0.4, cy - Wd * 0.12, L * 0.06, Wd * 0.08);
        FillFlat(cr, Hex(0xffffff), 0.25);
    }
}

// The two ragtops have the same length and width on purpose of use: AddVehicleJobs saves them on
// the same canvas size and gives them a single shadow picture, so changing one size means changing
// the other and the shadow.
const CarStyle kSmallCar{Hex(0xf4a21c), 88, 46, CarStyle::HARD};
const CarStyle kRagtopClosed{Hex(0xd8323b), 104, 50, CarStyle::CLOTH};
const CarStyle kRagtopOpen{Hex(0x2f7fd6), 104, 50, CarStyle::OPEN};

// PaintTruck casts a plain int to this type, so the order of the names is part of what its callers
// rely on. A new kind also needs a case in TruckBody, CabColour and KillFrame and a row in the
// table of AddVehicleJobs.
enum TruckKind { TRUCK_GARBAGE, TRUCK_CHEZ_FRED, TRUCK_ELECTRIC, TRUCK_AQUARIUM, TRUCK_CEMENT_MIXER };

// Truck parts are placed in absolute coordinates on a kTruckW x kTruckH canvas with the truck in
// its middle. Drive strips, kill strips and the frog's leg share this canvas and therefore line up
// when laid over one another; PaintTruck has to translate to put a truck elsewhere.
constexpr double kTruckLen = 220, kTruckWid = 58;
constexpr double kTcx = kTruckW / 2.0, kTcy = kTruckH / 2.0;
constexpr double kTx0 = kTcx - kTruckLen / 2, kTy0 = kTcy - kTruckWid / 2;
constexpr double kCabX = kTx0 + kTruckLen - 54;  // cab from here to the front

// The cab fills the front 54 px. The windscreen narrows toward the front, its inset growing from 8
// to 11 px, and the mirrors stick out 2 px beyond the truck's sides, which makes them the widest
// part of the cab.
void Cab(cairo_t* cr, Rgb colour) {
    RoundedRect(cr, kCabX, kTy0 + 3, 54, kTruckWid - 6, 10);
    FillLit(cr, colour);
    cairo_move_to(cr, kCabX + 34, kTy0 + 8);
    cairo_line_to(cr, kCabX + 46, kTy0 + 11);
    cairo_line_to(cr, kCabX + 46, kTy0 + kTruckWid - 11);
    cairo_line_to(cr, kCabX + 34, kTy0 + kTruckWid - 8);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x2b4a66), 1.5);
    EllipsePath(cr, kCabX + 51, kTy0 + 10, 2.5, 3.5);
    EllipsePath(cr, kCabX + 51, kTy0 + kTruckWid - 10, 2.5, 3.5);
    FillLit(cr, Hex(0xfff3a8), 1);
    // Mirrors.
    RoundedRect(cr, kCabX + 30, kTy0 - 2, 5, 5, 1.5);
    RoundedRect(cr, kCabX + 30, kTy0 + kTruckWid - 3, 5, 5, 1.5);
    FillLit(cr, Hex(0x333338), 1);
}

// Must run before TruckBody, which covers the inner part of the wheels. A wheel is 8 wide and
// centred 2 px inside the side of the truck, so 2 px of it stay visible beyond a full-width body.
void TruckWheels(cairo_t* cr, double phase) {
    const double xs[] = {kTx0 + 26, kTx0 + 52, kTx0 + 150, kCabX + 30};
    for (double x : xs) {
        Wheel(cr, x, kTy0 + 2, 18, 8, phase);
        Wheel(cr, x, kTy0 + kTruckWid - 2, 18, 8, phase);
    }
}

// Draws the load area behind the cab. `t` moves the steam, fish, bubbles and drum and is reduced
// with fmod where it is used, so KillFrame may pass values up to 5 to run several loops; the
// garbage and electric bodies ignore it.
void TruckBody(cairo_t* cr, TruckKind kind, double t) {
    // The body is 220 - 54 - 2 = 164 px long, which leaves a 2 px gap before the cab.
    const double bx = kTx0, bw = kCabX - kTx0 - 2;
    switch (kind) {
    case TRUCK_GARBAGE:
        RoundedRect(cr, bx, kTy0, bw, kTruckWid, 8);
        FillLit(cr, Hex(0x3f9a52));
        for (int k = 1; k < 7; ++k) {
            RoundedRect(cr, bx + 20 + k * 19, kTy0 + 4, 4, kTruckWid - 8, 2);
            FillFlat(cr, Hex(0x2f7a40));
        }
        RoundedRect(cr, bx + 2, kTy0 + 5, 26, kTruckWid - 10, 5);
        FillLit(cr, Hex(0x6b6f73), 1.5);
        // The recycling sign: three chasing arrows (reads the same mirrored).
        for (int k = 0; k < 3; ++k) {
            // The arrows start a third of a turn apart, the first measured from the top. An arc
            // covers 1.4 of the 2.09 radians available, and the rest leaves room for the arrowhead
            // before the next arc begins.
            double a = k * 2 * kPi / 3 - kPi / 2;
            // cairo_arc joins itself with a line to an existing current point, so the path has to
            // be empty here.
            cairo_new_path(cr);
            cairo_arc(cr, bx + 96, kTcy, 13, a + 0.35, a + 1.75);
            SetColour(cr, Hex(0xe9f7d8));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            double ax = bx + 96 + 13 * std::cos(a + 1.75), ay = kTcy + 13 * std::sin(a + 1.75);
            // (tx, ty) is the direction of travel at the arc's end, the derivative of (cos, sin).
            // The tip lies 6 px ahead along it, and the two base corners 3 px behind and 5 px to
            // either side of the arc.
            double tx = -std::sin(a + 1.75), ty = std::cos(a + 1.75);
            cairo_move_to(cr, ax + 6 * tx, ay + 6 * ty);
            cairo_line_to(cr, ax - 5 * std::cos(a + 1.75) - 3 * tx, ay - 5 * std::sin(a + 1.75) - 3 * ty);
            cairo_line_to(cr, ax + 5 * std::cos(a + 1.75) - 3 * tx, ay + 5 * std::sin(a + 1.75) - 3 * ty);
            cairo_close_path(cr);
            FillFlat(cr, Hex(0xe9f7d8));
        }
        break;
    case TRUCK_CHEZ_FRED: {
        RoundedRect(cr, bx, kTy0, bw, kTruckWid, 8);
        FillLit(cr, Hex(0xf5efe4));
        for (int k = 0; k < 8; ++k) {
            cairo_rectangle(cr, bx + 6 + k * 19, kTy0 + 2, 10, 9);
            FillFlat(cr, Hex(0xe0405a));
        }
        // A chef's hat on the roof (no lettering: the sprite is mirrored).
        EllipsePath(cr, bx + 92, kTcy - 6, 11, 9);
        EllipsePath(cr, bx + 104, kTcy - 4, 10, 9);
        EllipsePath(cr, bx + 80, kTcy - 4, 10, 9);
        SetColour(cr, Hex(0x8a7a6a));
        cairo_set_line_width(cr, 3);
        // Stroking first and filling afterwards hides the inner half of the outline and the lines
        // where the three ellipses overlap, so they merge into one puffy shape with an outer
        // contour.
        cairo_stroke_preserve(cr);
        FillFlat(cr, Hex(0xffffff));
        RoundedRect(cr, bx + 78, kTcy + 2, 28, 11, 3);
        FillLit(cr, Hex(0xffffff), 2);
        for (int k = 0; k < 8; ++k) {
            cairo_rectangle(cr, bx + 6 + k * 19, kTy0 + kTruckWid - 11, 10, 9);
            FillFlat(cr, Hex(0xe0405a));
        }
        // Chimney with a curl of steam.
        EllipsePath(cr, bx + 22, kTcy + 14, 6, 6);
        FillLit(cr, Hex(0x8a8a8a), 1.5);
        for (int k = 0; k < 3; ++k) {
            // The three puffs are a third of a cycle apart: t = 0.5 gives lives of 0.5, 0.83 and
            // 0.17. A puff drifts to the rear, grows from radius 3 to 8 and reaches zero opacity
            // at life 1, so its jump back to the chimney does not show.
            double life = std::fmod(t + k / 3.0, 1.0);
            EllipsePath(cr, bx + 22 - 18 * life, kTcy + 12 - 6 * life, 3 + 5 * life, 3 + 5 * life);
            FillFlat(cr, Hex(0xffffff), 0.7 * (1 - life));
        }
        break;
    }
    case TRUCK_ELECTRIC:
        RoundedRect(cr, bx, kTy0, bw, kTruckWid, 8);
        FillLit(cr, Hex(0x2f6fcf));
        RoundedRect(cr, bx + 8, kTy0 + 8, bw - 16, kTruckWid - 16, 5);
        FillLit(cr, Hex(0xd8e8ff), 1.5);
        cairo_move_to(cr, bx + 86, kTy0 + 11);
        cairo_line_to(cr, bx + 76, kTcy + 2);
        cairo_line_to(cr, bx + 86, kTcy + 2);
        cairo_line_to(cr, bx + 78, kTy0 + kTruckWid - 11);
        cairo_line_to(cr, bx + 96, kTcy - 3);
        cairo_line_to(cr, bx + 86, kTcy - 3);
        cairo_close_path(cr);
        FillLit(cr, Hex(0xffd42e), 1.5);
        // The terminals lie at bx + 30 and bx + 140. KillFrame starts its sparks from the same two
        // x positions, so both places have to change together.
        for (int k = 0; k < 2; ++k) {
            EllipsePath(cr, bx + 30 + k * 110, kTcy, 8, 8);
            FillLit(cr, Hex(0x9aa3ad), 1.5);
            EllipsePath(cr, bx + 30 + k * 110, kTcy, 3.5, 3.5);
            FillFlat(cr, Hex(0xbff1ff));
        }
        break;
    case TRUCK_AQUARIUM: {
        RoundedRect(cr, bx, kTy0, bw, kTruckWid, 6);
        FillLit(cr, Hex(0x9aa7b3));
        RoundedRect(cr, bx + 5, kTy0 + 5, bw - 10, kTruckWid - 10, 4);
        FillLit(cr, Hex(0x3cc3d6), 1.5);
        for (int k = 0; k < 3; ++k) {
            // The fish swim toward the front between bx + 20 and bx + 144, and fmod sends them
            // back to the rear. At t = 0 the third one (k = 2) is at 0.74 * 124 + 20 = 111.76. The
            // rows are 13 px apart, so the fish keep clear of one another.
            double fx = bx + 20 + std::fmod(t * 0.99 + k * 0.37, 1.0) * (bw - 40), fy = kTy0 + 15 + k * 13;
            EllipsePath(cr, fx, fy, 7, 4);
            FillLit(cr, k == 1 ? Hex(0xff9a3c) : Hex(0xffd23c), 1);
            cairo_move_to(cr, fx - 6, fy);
            cairo_line_to(cr, fx - 12, fy - 4);
            cairo_line_to(cr, fx - 12, fy + 4);
            cairo_close_path(cr);
            FillFlat(cr, Hex(0xff7a2c));
        }
        for (int k = 0; k < 5; ++k) {
            // Five bubbles a fifth of a cycle apart rise 30 px and fade to nothing just as they
            // wrap back to the bottom.
            double life = std::fmod(t + k / 5.0, 1.0);
            EllipsePath(cr, bx + 30 + k * 30, kTy0 + kTruckWid - 10 - 30 * life, 2, 2);
            SetColour(cr, Hex(0xffffff), 0.8 * (1 - life));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
        }
        RoundedRect(cr, bx + 9, kTy0 + 8, bw - 18, 5, 2);
        FillFlat(cr, Hex(0xffffff), 0.35);
        break;
    }
    case TRUCK_CEMENT_MIXER: {
        RoundedRect(cr, bx, kTy0 + 6, bw, kTruckWid - 12, 5);
        FillLit(cr, Hex(0x5c6066));
        // The drum seen from above: a long rounded barrel with spiral bands.
        RoundedRect(cr, bx + 6, kTy0 + 1, bw - 14, kTruckWid - 2, 24);
        FillLit(cr, Hex(0xf28a1c));
        cairo_save(cr);
        // The clip is 1 px smaller than the drum on the sides, so the bands run under its rim
        // instead of painting over its outline.
        RoundedRect(cr, bx + 7, kTy0 + 2, bw - 16, kTruckWid - 4, 23);
        cairo_clip(cr);
        for (int k = -2; k < 8; ++k) {
            // The bands are 26 px apart and move by exactly one spacing while t grows by 1, so
            // whole steps of t look alike. The range of k starts far enough to the left and ends
            // far enough to the right to keep the drum covered during the shift.
            double x = bx + 6 + (k + std::fmod(t, 1.0)) * 26;
            cairo_move_to(cr, x, kTy0);
            cairo_line_to(cr, x + 16, kTy0 + kTruckWid);
            SetColour(cr, Hex(0xfff0c2), 0.9);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
        break;
    }
    }
}

Rgb CabColour(TruckKind kind) {
    switch (kind) {
    case TRUCK_GARBAGE: return Hex(0x2f8a45);
    case TRUCK_CHEZ_FRED: return Hex(0xe0405a);
    case TRUCK_ELECTRIC: return Hex(0xf2f4f8);
    case TRUCK_AQUARIUM: return Hex(0x1f7fa8);
    case TRUCK_CEMENT_MIXER: return Hex(0xf6c431);
    }
    // Reached only with a value outside the enum, which PaintTruck's cast can produce. TruckBody
    // then draws no load area, and the truck shows just wheels, deck and a grey cab.
    return Hex(0x888888);
}

// The rear half is where the frog can board (the front half blocks): a
// striped tailgate at the rear end and a dashed frame over the rear half.
// Both stay inside the body, so the truck's outline is what it was.
void LoadingDeck(cairo_t* cr) {
    // Runs after TruckBody, so that the markings lie on the load. The dashed frame ends 5 px short
    // of the truck's centre: it starts 16 px from the rear and is 110 - 21 = 89 px long, reaching
    // 105 of 110.
    const double top = kTy0 + 4, height = kTruckWid - 8, gate = kTx0 + 1;
    cairo_save(cr);
    RoundedRect(cr, gate, top, 11, height, 3);
    // The preserving variant keeps the tailgate shape as the current path, and the next fill
    // paints it yellow. The slanted stripes that follow may overshoot, since the clip trims them.
    cairo_clip_preserve(cr);
    FillFlat(cr, Hex(0xffd21f));
    // Stripes repeat every 9 px and drop 8 px from left to right. Starting at k = -1 is needed for
    // the upper right corner, where that stripe comes down to top + 3.
    for (int k = -1; k < 8; ++k) {
        const double y = top + k * 9;
        cairo_move_to(cr, gate - 1, y);
        cairo_line_to(cr, gate + 12, y + 8);
        cairo_line_to(cr, gate + 12, y + 12);
        cairo_line_to(cr, gate - 1, y + 4);
        cairo_close_path(cr);
        FillFlat(cr, Hex(0x2a2a2a));
    }
    cairo_restore(cr);
    // The shape is traced again outside the clip, because half of the outline's width lies beyond
    // the tailgate's edge and would otherwise be cut away.
    RoundedRect(cr, gate, top, 11, height, 3);
    SetColour(cr, Hex(0x3a2a0a));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    RoundedRect(cr, kTx0 + 16, kTy0 + 7, kTcx - kTx0 - 21, kTruckWid - 14, 6);
    const double dash[] = {7, 5};
    // The same dashes are stroked twice, dark at 4.5 px and then yellow at 2.5 px, which leaves a
    // dark edge of 1 px along both sides.
    cairo_set_dash(cr, dash, 2, 0);
    SetColour(cr, Hex(0x2a2a2a), 0.8);
    cairo_set_line_width(cr, 4.5);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffd21f));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The dash pattern is set outside the save and restore pair above, so it has to be cleared by
    // hand; otherwise later strokes on this context would come out dashed.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// The order of the calls decides what covers what: wheels, body, deck markings, cab. The wheels
// and the load have separate clocks, so a kill scene can hold the wheels at phase 0 while the load
// goes on moving.
void Truck(cairo_t* cr, TruckKind kind, double wheelPhase, double t) {
    TruckWheels(cr, wheelPhase);
    TruckBody(cr, kind, t);
    LoadingDeck(cr);
    Cab(cr, CabColour(kind));
}

// The garbage, restaurant, electric and aquarium scenes and the frog's leg are placed relative to
// this x. Shifting the anchor moves them along together, whereas the mixer's splashes are measured
// from the truck's rear.
constexpr double kAnchorX = kTcx - kTruckFrogAnchor;

// Draws a jagged bolt with exact end points and five bends between them, jittered by up to 6 px on
// both axes. KillFrame passes f * 7 + k as seed, which differs for every bolt and frame because k
// stays below 3, so the bolts keep changing shape.
void Spark(cairo_t* cr, double x1, double y1, double x2, double y2, int seed, double alpha) {
    Scatter s(seed);
    cairo_move_to(cr, x1, y1);
    for (int k = 1; k < 6; ++k) {
        double f = k / 6.0;
        cairo_line_to(cr, x1 + (x2 - x1) * f + s.Uniform(-6, 6), y1 + (y2 - y1) * f + s.Uniform(-6, 6));
    }
    cairo_line_to(cr, x2, y2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x7fd3ff), alpha * 0.6);
    cairo_set_line_width(cr, 6);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffffff), alpha);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A piece of rubbish: 0 can, 1 crumpled paper, 2 banana peel, 3 bottle.
void Rubbish(cairo_t* cr, int kind, double x, double y, double angle, double scale) {
    // The piece is drawn around its own origin, and the saved state takes back the move, turn and
    // scale. Since `kind` is reduced modulo 4, callers can pass a running counter: 5 gives
    // crumpled paper again.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    switch (kind % 4) {
    case 0:
        RoundedRect(cr, -6, -4, 12, 8, 3);
        FillLit(cr, Hex(0xd8323c), 1.2);
        cairo_rectangle(cr, -2, -4, 3, 8);
        FillFlat(cr, Hex(0xe8e8ee));
        break;
    case 1:
        cairo_move_to(cr, -6, -3);
        cairo_line_to(cr, -1, -6);
        cairo_line_to(cr, 5, -4);
        cairo_line_to(cr, 6, 3);
        cairo_line_to(cr, 0, 6);
        cairo_line_to(cr, -5, 4);
        cairo_close_path(cr);
        FillLit(cr, Hex(0xf2efe2), 1.2);
        break;
    case 2:
        for (int k = -1; k <= 1; ++k) {
            cairo_move_to(cr, 0, 0);
            cairo_curve_to(cr, k * 4, -3, k * 7, -6, k * 6, -10);
        }
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, Hex(0x7a5a10));
        cairo_set_line_width(cr, 5.5);
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xffd83a));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        break;
    default:
        RoundedRect(cr, -7, -3, 11, 6, 3);
        cairo_rectangle(cr, 3, -1.5, 5, 3);
        FillLit(cr, Hex(0x4fb06a), 1.2);
        break;
    }
    cairo_restore(cr);
}

// The garbage truck swallows the frog: the roof hatch over the load swings
// open on a pit of rubbish, the frog (its own sprite, pulled toward the
// front and shrinking) drops in, rubbish flies, the hatch slams shut on one
// of its feet, and the truck shudders under a cloud of stink.
void GarbageKill(cairo_t* cr, double t) {
    const double hx = kAnchorX + 8, hw = 58, hy = kTy0 + 6, hh = kTruckWid - 12;
    // The argument reaches 1 at t = 0.2 and goes on to 3.5 at t = 0.7, so the hatch staying open
    // in between depends on Ease holding its end value. From 0.7 on it is shut at once, without
    // easing, which makes the slam.
    const double open = t < 0.7 ? Ease(t / 0.2) : 0;
    const bool slammed = t >= 0.7;
    cairo_save(cr);
    if (slammed) cairo_translate(cr, 0, t < 0.9 ? 2 : -1);  // the shudder of the compactor
    Truck(cr, TRUCK_GARBAGE, 0, 0);
    // The pit under the hatch, with the load in it.
    RoundedRect(cr, hx, hy, hw, hh, 5);
    FillFlat(cr, Hex(0x1e2420));
    // The pit's contents are seeded afresh with the same number in each frame, so the heap lies
    // still from one frame to the next. With the hatch nearly shut it is skipped, as the lid would
    // cover it.
    if (open > 0.05) {
        Scatter s(61);
        for (int k = 0; k < 9; ++k)
            Rubbish(cr, k, hx + 8 + s.Uniform(0, hw - 16), hy + 7 + s.Uniform(0, hh - 14), s.Uniform(0, 2 * kPi),
                    0.8);
    }
    // The hatch: hinged on the rear edge, it swings up and over toward the
    // rear, looking shorter the more upright it stands.
    const double lidW = hw * (1 - 1.7 * open);
    // The lid's width goes from 58 when shut through zero at open = 0.59 to 58 * -0.7 = -40.6 when
    // fully open. A negative width means it has swung past the hinge, so the second branch starts
    // at the far end and passes a positive width.
    if (lidW > 0)
        RoundedRect(cr, hx, hy - 1, lidW, hh + 2, 4);
    else
        RoundedRect(cr, hx + lidW, hy - 3, -lidW, hh + 6, 4);
    // The colour changes at about the moment the lid passes upright, so the lighter green reads as
    // its underside.
    FillLit(cr, open > 0.6 ? Hex(0x6fc07a) : Hex(0x4aa85c), 2);
    if (slammed) {
        // A foot caught in the seam, the hatch still ringing.
        const struct {
            double x, y;
        } toe[] = {{hx + hw + 2, kTcy + 4}, {hx + hw + 15, kTcy - 5}, {hx + hw + 17, kTcy + 5},
                          {hx + hw + 14, kTcy + 15}};
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // toe[0] is the ankle at the seam and the other three are toes, so the loop starts at 1
        // and fans three strokes out of the same point.
        for (int k = 1; k < 4; ++k) {
            cairo_move_to(cr, toe[0].x, toe[0].y);
            cairo_line_to(cr, toe[k].x, toe[k].y);
        }
        SetColour(cr, Shade(kFrogGreen, -0.55));
        cairo_set_line_width(cr, 6);
        cairo_stroke_preserve(cr);
        SetColour(cr, kFrogGreen);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        for (int k = 1; k < 4; ++k) EllipsePath(cr, toe[k].x, toe[k].y, 3, 3);
        FillLit(cr, Shade(kFrogGreen, 0.1), 1.2);
        RoundedRect(cr, hx + hw - 5, kTcy - 3, 11, 14, 4);
        FillLit(cr, Shade(kFrogGreen, -0.1), 1.5);
        for (int k = 0; k < 6; ++k) {
            // The rays form two groups: k = 0 to 2 give angles from 0.15 to 0.43 pi below the
            // hatch, k = 3 to 5 give 0.57 to 0.85 pi turned by half a circle, above it. The sides
            // stay free for the trapped foot.
            double a = kPi * (0.15 + 0.7 * k / 5.0) + (k < 3 ? 0 : kPi);
            double r1 = 34, r2 = 44 + 4 * (k % 2);
            cairo_move_to(cr, hx + hw / 2 + r1 * std::cos(a), kTcy + r1 * 0.75 * std::sin(a));
            cairo_line_to(cr, hx + hw / 2 + r2 * std::cos(a), kTcy + r2 * 0.75 * std::sin(a));
        }
        SetColour(cr, Hex(0xfff6c8));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Ends the shudder here, so the flying rubbish and the stink cloud do not shake with the
    // truck.
    cairo_restore(cr);
    // Rubbish thrown out of the pit while the frog drops in: higher pieces
    // are nearer the eye and drawn larger.
    if (t > 0.15 && t < 0.7) {
        Scatter s(97);
        for (int k = 0; k < 6; ++k) {
            double start = 0.15 + 0.06 * k, life = (t - start) / 0.4;
            if (life <= 0 || life >= 1) {
                // A flying piece takes two random numbers, its direction and its spin. An idle
                // piece has to use up two as well, or the pieces after it would change direction
                // whenever one starts or lands.
                s.Uniform(0, 1), s.Uniform(0, 1);
                continue;
            }
            double a = s.Uniform(-kPi, kPi), d = 16 + 40 * life;
            double x = hx + hw / 2 + d * std::cos(a), y = kTcy + d * 0.8 * std::sin(a) - 10 * Bump(life);
            Rubbish(cr, k + 1, x, y, a + 6 * life * s.Uniform(0.5, 1.5), 0.9 + 0.4 * Bump(life));
        }
    }
    // The stink cloud after the hatch has shut, with a fly circling in it.
    if (slammed) {
        // k runs from 0 at the slam to 1 in the last frame. It lifts the cloud by 18 px, swells
        // the puffs from 8 x 7 to 12 x 10 and takes the fly round twice.
        double k = (t - 0.7) / 0.3;
        for (int p = 0; p < 5; ++p) {
            double x = hx + 6 + p * 12, y = kTcy - 6 - 18 * k - 5 * (p % 2);
            EllipsePath(cr, x, y, 8 + 4 * k, 7 + 3 * k);
        }
        SetColour(cr, Hex(0x5e7a2a));
        cairo_set_line_width(cr, 3);
        cairo_stroke_preserve(cr);
        FillFlat(cr, Hex(0xa8c05a));
        for (int w = 0; w < 3; ++w) {
            double x = hx + 10 + w * 18, y = kTcy - 12 - 18 * k;
            cairo_move_to(cr, x, y + 4);
            cairo_curve_to(cr, x + 4, y, x - 4, y - 4, x, y - 8);
        }
        SetColour(cr, Hex(0x4a6420));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        double fa = k * 4 * kPi;
        EllipsePath(cr, hx + hw / 2 + 26 * std::cos(fa), kTcy - 24 - 18 * k + 10 * std::sin(fa), 2.5, 2.5);
        FillFlat(cr, Hex(0x1a1a1a));
    }
}

// Draws one frame of the scene in which a truck catches the frog. `t` is the progress from 0 to 1
// and sets the timing, while the frame number itself drives the electric scene's flicker. The
// wheels stay at phase 0 in the five scenes, and the truck is drawn first so that the action lies
// on top.
void KillFrame(cairo_t* cr, TruckKind kind, int f, int n) {
    const double t = FrameT(f, n);
    switch (kind) {
    case TRUCK_GARBAGE: GarbageKill(cr, t); break;
    case TRUCK_CHEZ_FRED: {
        Truck(cr, kind, 0, t * 3);
        // The serving hatch pops up and a frying pan flips.
        double open = Bump(t);
        RoundedRect(cr, kAnchorX - 22, kTy0 + 10, 44, kTruckWid - 20, 4);
        FillFlat(cr, Hex(0x2a1a12), open);
        EllipsePath(cr, kAnchorX, kTcy - 34 * open, 16 + 4 * open, 14);
        FillLit(cr, Hex(0x3a3a3e), 2, open);
        for (int k = 0; k < 4; ++k) {
            double life = std::fmod(t * 2 + k / 4.0, 1.0);
            EllipsePath(cr, kAnchorX - 10 + k * 7, kTcy - 34 * open - 12 - 20 * life, 3 + 4 * life, 3 + 4 * life);
            FillFlat(cr, k % 2 ? Hex(0xffb23c) : Hex(0xff6a2c), open * (1 - life));
        }
        break;
    }
    case TRUCK_ELECTRIC: {
        Truck(cr, kind, 0, 0);
        double charge = t < 0.8 ? 1 : 1 - Ease((t - 0.8) / 0.2);
        // The glow shows in even frames only, which gives the flicker. `charge` holds at 1 until t
        // = 0.8 and then runs down, dimming glow and sparks alike.
        if (f % 2 == 0) Glow(cr, kAnchorX, kTcy, 50, Hex(0xbff1ff), 0.6 * charge);
        for (int k = 0; k < 3; ++k)
            Spark(cr, kTx0 + 30 + (k % 2) * 110, kTcy, kAnchorX + (k - 1) * 6, kTcy + (k - 1) * 8, f * 7 + k, charge);
        // Up to the middle of the scene the frog alternates between a pale and a nearly white tint
        // with the parity of f; afterwards it is charred. Its fade starts at t = 0.75, and before
        // that the argument of Ease is negative, so a solid frog depends on Ease holding its start
        // value.
        if (t > 0.5) {
            FrogPose p;
            p.x = kAnchorX, p.y = kTcy;
            p.tint = 0.9, p.tintColour = Hex(0x262626);
            p.eyes = FrogPose::EYES_X;
            p.alpha = 1 - Ease((t - 0.75) / 0.25);
            p.shadow = false;
            DrawFrog(cr, p);
        } else {
            FrogPose p;
            p.x = kAnchorX, p.y = kTcy;
            p.eyes = FrogPose::EYES_WIDE;
            p.spread = 0.4 * (f % 2);
            p.tint = f % 2 ? 0.7 : 0.2, p.tintColour = Hex(0xf2ffff);
            p.shadow = false;
            DrawFrog(cr, p);
        }
        break;
    }
    case TRUCK_AQUARIUM: {
        Truck(cr, kind, 0, t * 4);
        // The frog drops into the tank, a hungry fish circles and gulps.
        double fall = Ease(t / 0.15);
        FrogPose p;
        p.x = kAnchorX, p.y = kTcy;
        p.scale = 1 - 0.35 * fall;
        p.tint = 0.5 * fall, p.tintColour = Hex(0x2a8fa0);
        p.eyes = FrogPose::EYES_WIDE;
        p.arms = 0.5 + 0.5 * std::sin(t * 40);
        p.shadow = false;
        // The frog disappears while the fish is almost on top of it: at t = 0.62 the fish's radius
        // is 60 * (1 - 0.37 / 0.4) = 4.5 px, and its 36 px long body hides the change.
        if (t < 0.62) DrawFrog(cr, p);
        if (t > 0.1 && t < 0.35) {
            double k = (t - 0.1) / 0.25;
            EllipsePath(cr, kAnchorX, kTcy, 12 + 20 * k, 8 + 12 * k);
            SetColour(cr, Hex(0xffffff), 1 - k);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        if (t > 0.25) {
            double a = (t - 0.25) * 9;
            // The circle shrinks from 60 px to zero between t = 0.25 and 0.65. Without the lower
            // limit the radius would turn negative after that and carry the fish outward again on
            // the opposite side.
            double r = std::max(0.0, 60 * (1 - (t - 0.25) / 0.4));
            double fx = kAnchorX + r * std::cos(a), fy = kTcy + 0.3 * r * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, fx, fy);
            // A quarter turn is added to the angle on the circle so that the fish, drawn with its
            // nose along x, points along its path.
            cairo_rotate(cr, a + kPi / 2);
            EllipsePath(cr, 0, 0, 18, 9);
            FillLit(cr, Hex(0x5d6f88), 2);
            cairo_move_to(cr, -16, 0);
            cairo_line_to(cr, -26, -7);
            cairo_line_to(cr, -26, 7);
            cairo_close_path(cr);
            FillLit(cr, Hex(0x4d5f78), 1.5);
            EllipsePath(cr, 10, -3, 2, 2);
            FillFlat(cr, Hex(0xffffff));
            cairo_restore(cr);
        }
        if (t > 0.62) {
            for (int k = 0; k < 6; ++k) {
                double life = std::fmod((t - 0.62) * 3 + k / 6.0, 1.0);
                EllipsePath(cr, kAnchorX - 10 + k * 4, kTcy + 10 - 24 * life, 2.5, 2.5);
                SetColour(cr, Hex(0xffffff), 1 - life);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
        break;
    }
    case TRUCK_CEMENT_MIXER:
        // The drum spins hard and throws grey splashes.
        Truck(cr, kind, 0, t * 5);
        for (int k = 0; k < 5; ++k) {
            double life = std::fmod(t * 2 + k / 5.0, 1.0);
            EllipsePath(cr, kTx0 + 40 + k * 30, kTy0 - 6 - 14 * life, 4, 3);
            FillFlat(cr, Hex(0x9a9a9a), 1 - life);
        }
        break;
    }
}

void FrogLeg(cairo_t* cr, int f, int n) {
    // Drawn on the truck's canvas: the leg pokes out of the drum at the rear
    // and kicks, then sinks back in.
    double t = FrameT(f, n);
    // The hip stays at (bx, by), the knee follows `out` and `kick`, and the ankle hangs on the
    // knee. sin(5 pi t) is zero at both ends, so the kick begins and ends at rest. With out = 1
    // and kick = 1 the knee is at (bx - 18, by - 14) and the ankle at (bx - 30, by - 34).
    double out = Bump(t);
    double kick = std::sin(t * 5 * kPi);
    const Rgb skin = kFrogGreen;
    double bx = kAnchorX + 10, by = kTcy;
    double kx = bx - 10 - 8 * out, ky = by - 18 * out + 4 * kick;
    double ax = kx - 6 - 6 * out, ay = ky - 14 * out - 6 * kick;
    cairo_move_to(cr, bx, by);
    cairo_line_to(cr, kx, ky);
    cairo_line_to(cr, ax, ay);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Shade(skin, -0.55));
    cairo_set_line_width(cr, 9);
    cairo_stroke_preserve(cr);
    SetColour(cr, skin);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int k = -1; k <= 1; ++k) {
        // The toes spread 0.5 radians to either side of the shin's direction, so the foot turns
        // with the kick.
        double a = std::atan2(ay - ky, ax - kx) + k * 0.5;
        EllipsePath(cr, ax + 6 * std::cos(a), ay + 6 * std::sin(a), 2.5, 2.5);
    }
    FillLit(cr, skin, 1.2);
    // This grey patch comes last to hide the root of the leg, which then seems to rise out of the
    // cement.
    EllipsePath(cr, bx, by, 9, 5);
    FillFlat(cr, Hex(0x8a8a8a));
}

void StarTruck(cairo_t* cr, int f, int n) {
    const double c = kStarTruckCanvas / 2.0;
    double t = LoopT(f, n);
    Glow(cr, c, c, 22, Hex(0xfff4a0), 0.55 + 0.15 * std::sin(t * 4 * kPi));
    cairo_save(cr);
    cairo_translate(cr, c, c - 2 * std::sin(t * 2 * kPi));
    double sx = std::cos(t * 2 * kPi);
    // The cosine as horizontal scale makes a flat star seem to turn about its upright axis, and
    // its sign picks the front or back colour. The floor of 0.12 keeps the edge-on star visible
    // and the scale away from zero, which cairo rejects as a matrix that cannot be inverted.
    cairo_scale(cr, std::max(0.12, std::fabs(sx)), 1);
    StarPath(cr, 0, 0, 14, 6, 0);
    FillLit(cr, sx >= 0 ? Hex(0xffd21f) : Hex(0xf0a81a), 2);
    StarPath(cr, -1.5, -1.5, 6, 2.6, 0);
    FillFlat(cr, Hex(0xfff6c4), 0.7);
    cairo_restore(cr);
}

bool SaveCar(const std::string& dir, const char* label, int frames, int w, int h, const CarStyle& style) {
    return SaveStrip(dir, label, w, h, frames, true, [&](cairo_t* cr, int f, int n) {
        SoftShadow(cr, w / 2.0 + 2, h / 2.0 + 4, style.length / 2 + 4, style.width / 2 + 2, 0.25);
        double scarf = std::sin(LoopT(f, n) * 2 * kPi);
        // The wheels advance a third of a pitch per frame for strips of both lengths: three frames
        // use a factor of 1, six frames a factor of 2. The factor has to be a whole number, or the
        // tread would jump where the loop starts again.
        Car(cr, w / 2.0, h / 2.0, style, LoopT(f, n) * (frames % 3 == 0 ? frames / 3 : 1), scarf);
    });
}

// The shape is centred on the canvas and then moved down by kShadowDrop, so w and h should match
// the canvas of the sprite the shadow belongs to.
bool SaveShadowOf(const std::string& dir, const char* label, int w, int h, double len, double wid, double r) {
    return SaveShadowPicture(dir, label, w, h, [=](cairo_t* cr, int, int) {
        RoundedRect(cr, (w - len) / 2, (h - wid) / 2 + kShadowDrop, len, wid, r);
        FillFlat(cr, Hex(0x000000));
    });
}

struct TruckLook {
    const char* drive;
    const char* kill;
    int driveFrames, killFrames;
    TruckKind kind;
};

}  // namespace

// A still version for use in other pictures, with the shadow offsets of SaveCar. Kinds other than
// 0 and 1 give the open ragtop.
void PaintCar(cairo_t* cr, double cx, double cy, int kind) {
    const CarStyle& style = kind == 0 ? kSmallCar : (kind == 1 ? kRagtopClosed : kRagtopOpen);
    SoftShadow(cr, cx + 2, cy + 4, style.length / 2 + 4, style.width / 2 + 2, 0.25);
    Car(cr, cx, cy, style, 0, 0.5);
}

void PaintTruck(cairo_t* cr, double cx, double cy, int kind) {
    cairo_save(cr);
    // Moves the centre of the truck's canvas to (cx, cy), which lets Truck keep its absolute
    // coordinates.
    cairo_translate(cr, cx - kTcx, cy - kTcy);
    SoftShadow(cr, kTcx + 2, kTcy + 5, kTruckLen / 2 + 4, kTruckWid / 2 + 3, 0.25);
    Truck(cr, static_cast<TruckKind>(kind), 0, 0.3);
    cairo_restore(cr);
}

void AddVehicleJobs(JobList& jobs) {
    // The && chain stops at the first strip that cannot be saved, so the job reports failure and
    // the remaining cars are not drawn.
    jobs.push_back({"cars", [](const std::string& dir) {
                        return SaveCar(dir, "SMALL_CAR_DRIVE", 3, kSmallCarW, kSmallCarH, kSmallCar) &&
                               SaveCar(dir, "RAGTOP_CLOSED_DRIVE", 3, kRagtopW, kRagtopH, kRagtopClosed) &&
                               SaveCar(dir, "RAGTOP_OPEN_DRIVE", 6, kRagtopW, kRagtopH, kRagtopOpen);
                    }});
    jobs.push_back({"shadows", [](const std::string& dir) {
                        return SaveShadowOf(dir, "SHADOW_SMALL_CAR", kSmallCarW, kSmallCarH, 90, 44, 13) &&
                               SaveShadowOf(dir, "SHADOW_RAGTOP", kRagtopW, kRagtopH, 106, 48, 15) &&
                               SaveShadowOf(dir, "SHADOW_TRUCK", kTruckW, kTruckH, kTruckLen + 2, kTruckWid, 9);
                    }});
    // The table is static because the lambdas below keep references to its rows and run after this
    // function has returned. A local array would leave them dangling.
    static const TruckLook trucks[] = {
        {"TRUCK_GARBAGE_DRIVE", "TRUCK_GARBAGE_KILL", 3, 6, TRUCK_GARBAGE},
        {"TRUCK_CHEZ_FRED_DRIVE", "TRUCK_CHEZ_FRED_KILL", 3, 9, TRUCK_CHEZ_FRED},
        {"TRUCK_ELECTRIC_DRIVE", "TRUCK_ELECTRIC_KILL", 3, 31, TRUCK_ELECTRIC},
        {"TRUCK_AQUARIUM_DRIVE", "TRUCK_AQUARIUM_KILL", 5, 45, TRUCK_AQUARIUM},
        {"TRUCK_CEMENT_MIXER_DRIVE", "TRUCK_CEMENT_MIXER_KILL", 3, 14, TRUCK_CEMENT_MIXER},
    };
    for (const TruckLook& s : trucks) {
        jobs.push_back({s.drive, [&s](const std::string& dir) {
                            return SaveStrip(dir, s.drive, kTruckW, kTruckH, s.driveFrames, true,
                                             [&](cairo_t* cr, int f, int n) {
                                                 SoftShadow(cr, kTcx + 2, kTcy + 5, kTruckLen / 2 + 4,
                                                            kTruckWid / 2 + 3, 0.25);
                                                 // Five frames with a factor of 2 move the tread 0.4
                                                 // pitch per frame, close to the 0.33 of the
                                                 // three-frame strips. The load gets LoopT unscaled
                                                 // and passes through one cycle per strip.
                                                 Truck(cr, s.kind, LoopT(f, n) * (n == 5 ? 2 : 1), LoopT(f, n));
                                             });
                        }});
        jobs.push_back({s.kill, [&s](const std::string& dir) {
                            return SaveStrip(dir, s.kill, kTruckW, kTruckH, s.killFrames, false,
                                             [&](cairo_t* cr, int f, int n) { KillFrame(cr, s.kind, f, n); });
                        }});
    }
    jobs.push_back({"FROG_LEG", [](const std::string& dir) {
                        return SaveStrip(dir, "FROG_LEG", kTruckW, kTruckH, 13, false, FrogLeg);
                    }});
    jobs.push_back({"STAR_TRUCK", [](const std::string& dir) {
                        return SaveStrip(dir, "STAR_TRUCK", kStarTruckCanvas, kStarTruckCanvas, 30, true, StarTruck);
                    }});
}
