// Everything that floats: trunks, barrels, water lilies, hippos, the trap
// boxes with their hammer, red button and bomb, and the piranha.
#include <cmath>
#include <functional>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/SpriteLayout.h"
#include "pictures/Strip.h"

using namespace layout;

namespace {

// Shared by the rims, ripples, bubbles and the flecks at the piranha's fin, so a change here shows
// across the river pictures.
const Rgb kFoam = Hex(0xe6fbff);

// The deep tone is for the soft pool; the wet one colours both the opaque rim and the tint that
// Submerge lays over a shape.
const Rgb kDeepWater = Hex(0x0c4656);
const Rgb kWetWater = Hex(0x1a6a7c);

// Builds the outline of a floating shape, grown outward by `grow` pixels.
using Outline = std::function<void(cairo_t*, double grow)>;

// A band of `width` pixels around the outline grown by `at`: exact for
// shapes made of several overlapping parts, where stroking each part would
// draw lines across the others.
void Ring(cairo_t* cr, const Outline& shape, double at, double width, Rgb colour, double alpha) {
    if (alpha <= 0.01) return;
    // The ring is built in a group of its own because the CLEAR below would otherwise cut a hole
    // in the picture already drawn. Popping the group also brings back the normal operator.
    cairo_push_group(cr);
    // With at = 1.2 and width = 2.4 the outer edge lies 2.4 px out and the inner one at 0, so the
    // ring just touches the shape.
    shape(cr, at + width / 2);
    FillFlat(cr, colour);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    shape(cr, at - width / 2);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // Opacity is applied once to the finished ring, so overlapping parts do not show up as darker
    // patches.
    cairo_paint_with_alpha(cr, alpha);
}

// Seats a floating shape in the water; drawn before the shape. Alpha-mapped
// sprites get a soft pool of darker water that falls toward the bottom right
// (the light comes from the top left), a wet foam rim and two ripples that
// spread out over the loop. Colour-keyed sprites cannot hold half-transparent
// pixels, so they get an opaque darker rim with the foam line on it instead.
void WaterSeat(cairo_t* cr, const Outline& shape, double phase, double fade, bool soft) {
    if (soft) {
        if (fade <= 0.02) return;
        cairo_save(cr);
        cairo_translate(cr, 2.5, 3.5);
        // Eight faint fills shrink from 15 px to 2.4 px beyond the shape. Where all of them
        // overlap they add up to 1 - 0.935^8, about 0.42 opacity, and they thin out toward the
        // edge. With the offset the pool reaches about 18 px past the shape, so the canvas needs
        // that margin.
        for (int i = 0; i < 8; ++i) {
            shape(cr, 15 - i * 1.8);
            FillFlat(cr, kDeepWater, 0.065 * fade);
        }
        // Ends the offset, so the ripples and rim sit centred on the shape again.
        cairo_restore(cr);
        for (int k = 0; k < 2; ++k) {
            // The two ripples run half a cycle apart. Each grows from 4 to 16 px out, fades in
            // over the first fifth and reaches zero at r = 1, so the jump back to r = 0 is not
            // seen. At r = 0.2 it is 6.4 px out with opacity 0.44 before fade.
            double r = std::fmod(phase + k * 0.5, 1.0);
            Ring(cr, shape, 4 + 12 * r, 1.6, kFoam, 0.55 * fade * (1 - r) * Clamp01(r * 5));
        }
        Ring(cr, shape, 1.2, 2.4, kFoam, 0.4 * fade);
    } else {
        // An opaque rim cannot fade, so it is dropped whole once the shape is half sunk.
        if (fade <= 0.5) return;
        // The foam covers 0 to 2.4 px of this 4 px rim, leaving 1.6 px of dark water outside it.
        // The part under the shape is hidden when the shape is drawn.
        shape(cr, 4);
        FillFlat(cr, kWetWater);
        Ring(cr, shape, 1.2, 2.4, Mix(kFoam, kWetWater, 0.35), 1);
    }
}

// The part of a floating shape below the waterline seen through the water:
// a tint of wet water growing from `top` to `bottom`; drawn over the shape.
void Submerge(cairo_t* cr, const Outline& shape, double top, double bottom, double alpha) {
    cairo_save(cr);
    // The clip keeps the tint inside the ungrown shape; cairo_restore lifts it again.
    shape(cr, 0);
    cairo_clip(cr);
    // Past its ends a gradient keeps its end colours, so everything above top stays untinted and
    // everything below bottom gets the full alpha.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(p, 0, kWetWater.r, kWetWater.g, kWetWater.b, 0);
    cairo_pattern_add_color_stop_rgba(p, 1, kWetWater.r, kWetWater.g, kWetWater.b, alpha);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so only the local one is given up here.
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Trunk(cairo_t* cr, int f, int n) {
    const double t = LoopT(f, n);
    // One full sine per loop moves the log 1.5 px up and down. Everything below is placed from cy,
    // so bark, moss and waterline move with it.
    const double cx = kTrunkW / 2.0, cy = kTrunkH / 2.0 + 1.5 * std::sin(t * 2 * kPi);
    const double len = 236, wid = 40;
    // The corner radius grows along with the size, which keeps the ends half round at every
    // distance.
    const Outline log = [&](cairo_t* c, double g) {
        RoundedRect(c, cx - len / 2 - g, cy - wid / 2 - g, len + 2 * g, wid + 2 * g, wid / 2 + g);
    };
    WaterSeat(cr, log, t, 1, true);
    log(cr, 0);
    FillLit(cr, Hex(0x8b5a32));
    // Bark grain, knots and the cut end rings.
    Scatter s(3);
    // The seed is the same on every call, so the grain holds still from frame to frame; a seed
    // taken from f would make the bark flicker.
    for (int k = 0; k < 14; ++k) {
        double x = cx - len / 2 + 22 + s.Uniform(0, len - 44), y = cy + s.Uniform(-wid / 2 + 6, wid / 2 - 6);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + s.Uniform(14, 30), y + s.Uniform(-1.5, 1.5));
        SetColour(cr, Hex(0x5c3a1f), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    EllipsePath(cr, cx + 40, cy - 6, 5, 3.5);
    FillLit(cr, Hex(0x6a4326), 1.2);
    EllipsePath(cr, cx + len / 2 - 12, cy, 10, wid / 2 - 2);
    FillLit(cr, Hex(0xd9aa6a), 2);
    EllipsePath(cr, cx + len / 2 - 12, cy, 5, 10);
    SetColour(cr, Hex(0xa9773f));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A tuft of moss and a little branch.
    EllipsePath(cr, cx - 60, cy - 8, 12, 6);
    FillLit(cr, Hex(0x6aa83a), 1.5);
    cairo_move_to(cr, cx - 20, cy - wid / 2 + 2);
    cairo_line_to(cr, cx - 10, cy - wid / 2 - 10);
    SetColour(cr, Hex(0x5c3a1f));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    EllipsePath(cr, cx - 8, cy - wid / 2 - 12, 5, 4);
    FillLit(cr, Hex(0x7cc04a), 1.2);
    // Comes last so that the tint also covers the grain and the cut end. It starts 2 px below the
    // middle, which leaves the upper half dry.
    Submerge(cr, log, cy + 2, cy + wid / 2, 0.55);
}

void Barrel(cairo_t* cr, int f, int n) {
    const double t = LoopT(f, n);
    const double c = kBarrelCanvas / 2.0;
    const double len = 52, wid = 38;
    const Outline drum = [&](cairo_t* cr, double g) {
        RoundedRect(cr, c - len / 2 - g, c - wid / 2 - g, len + 2 * g, wid + 2 * g, 12 + g);
    };
    WaterSeat(cr, drum, t, 1, true);
    // Lying on its side and rolling: the hoops and staves slide across.
    drum(cr, 0);
    FillLit(cr, Hex(0xc0392b));
    cairo_save(cr);
    RoundedRect(cr, c - len / 2, c - wid / 2, len, wid, 12);
    cairo_clip(cr);
    // Staves lie 10 px apart and slide 10 px as t goes from 0 to 1, so each arrives where the next
    // one started and the loop shows no jump. k = -1 enters from above the drum, where the clip
    // hides it.
    for (int k = -1; k < 5; ++k) {
        double y = c - wid / 2 + std::fmod(k * 10 + t * 10, 40.0);
        cairo_rectangle(cr, c - len / 2, y, len, 2.5);
        FillFlat(cr, Hex(0x8e2218), 0.8);
    }
    cairo_restore(cr);
    // The two hoops stand still and reach 1 px past the drum on either side, so they are drawn
    // after the clip is lifted.
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, c + s * 14 - 3, c - wid / 2 - 1, 6, wid + 2, 3);
        FillLit(cr, Hex(0x9aa1a8), 1.5);
    }
    EllipsePath(cr, c - 8, c - 8, 8, 4);
    FillFlat(cr, Hex(0xffffff), 0.25);
    Submerge(cr, drum, c + 2, c + wid / 2, 0.55);
}

void LilyPad(cairo_t* cr, double cx, double cy, double r, double rotation, Rgb colour, bool flower, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, rotation);
    // Starting at the centre and leaving out 0.45 rad of the arc cuts the pad's notch, a wedge of
    // about 26 degrees.
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, r, 0.35, 2 * kPi - 0.1);
    cairo_close_path(cr);
    FillLit(cr, colour, 2, alpha);
    for (int k = 0; k < 6; ++k) {
        // The veins run from 0.6 to 5.35 rad, inside the arc of 0.35 to about 6.18, so none falls
        // in the notch.
        double a = 0.6 + k * 0.95;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * 0.85 * std::cos(a), r * 0.85 * std::sin(a));
    }
    SetColour(cr, Shade(colour, -0.3), alpha * 0.7);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The flower is drawn in unrotated coordinates so that its offset toward the top left stays
    // put while the pad turns; the petals add the rotation themselves.
    cairo_restore(cr);
    if (flower) {
        for (int k = 0; k < 6; ++k) {
            double a = k * kPi / 3 + rotation;
            EllipsePath(cr, cx + 5 * std::cos(a) - 4, cy + 5 * std::sin(a) - 4, 4.5, 4.5);
        }
        FillLit(cr, Hex(0xf7a8c8), 1.2, alpha);
        EllipsePath(cr, cx - 4, cy - 4, 3, 3);
        FillFlat(cr, Hex(0xffe45c), alpha);
    }
}

void LilySwimming(cairo_t* cr, int, int) {
    const double c = kLilyCanvas / 2.0;
    // The phase is fixed because this picture is a single frame: 0.3 shows the ripples at 0.3 and
    // 0.8 of their way, 7.6 and 13.6 px out.
    WaterSeat(cr, [c](cairo_t* cr, double g) { EllipsePath(cr, c, c, 28 + g, 28 + g); }, 0.3, 0.8, true);
    LilyPad(cr, c, c, 28, 0.2, Hex(0x4fae3c), true, 1);
}

void LilyDiving(cairo_t* cr, int f, int n) {
    const double c = kLilyCanvas / 2.0;
    double t = FrameT(f, n);
    double sink = Ease(t);
    for (int k = 0; k < 2; ++k) {
        double r = std::fmod(t + k * 0.5, 1.0);
        EllipsePath(cr, c, c, 20 + 16 * r, 18 + 14 * r);
        SetColour(cr, kFoam, 1 - r);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // The pad shrinks from a radius of 28 to 11.2 as it sinks, and the rim follows it. The rim and
    // the flower both go at sink = 0.5.
    WaterSeat(cr, [&](cairo_t* cr, double g) { EllipsePath(cr, c, c, 28 * (1 - 0.6 * sink) + g, 28 * (1 - 0.6 * sink) + g); },
              t, 1 - sink, false);
    if (sink < 0.97)
        LilyPad(cr, c, c, 28 * (1 - 0.6 * sink), 0.2 + t * 2, Mix(Hex(0x4fae3c), Hex(0x1f6f7a), sink), sink < 0.5,
                1);
}

void Hippo(cairo_t* cr, double cx, double cy, double t, double sink, double mouth, bool soft) {
    // Facing right: broad back, head with nostrils and little ears.
    Rgb skin = Mix(Hex(0x9a86b8), Hex(0x2a6f7f), sink);
    // Sinking scales the whole animal down to 0.65 and blends its skin toward the water colour.
    // The scale also acts on the rim, ripples and outlines.
    double s = 1 - 0.35 * sink;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, s, s);
    // Given in the hippo's own coordinates, so the translate and scale above must be active
    // whenever it is used. Its three overlapping ellipses are the case Ring is built for.
    const Outline back = [](cairo_t* cr, double g) {
        EllipsePath(cr, -16, 0, 46 + g, 25 + g);
        EllipsePath(cr, 36, 0, 26 + g, 21 + g);
        EllipsePath(cr, 54, 0, 14 + g, 17 + g);
    };
    WaterSeat(cr, back, t, 1 - sink, soft);
    EllipsePath(cr, -16, 0, 46, 25);
    FillLit(cr, skin);
    EllipsePath(cr, 36, 0, 26, 21);
    FillLit(cr, skin);
    EllipsePath(cr, 54, 0, 14, 17 + 3 * mouth);
    FillLit(cr, Shade(skin, 0.12));
    for (int k = -1; k <= 1; k += 2) {
        EllipsePath(cr, 62, k * 7, 3, 2.5);
        FillFlat(cr, Hex(0x3a2a4a));
        // Two whole swings per loop, so the ears end where they began; the added k puts them out
        // of step with each other.
        double wiggle = std::sin(t * 2 * kPi * 2 + k) * 2;
        EllipsePath(cr, 26, k * (16 + wiggle), 5, 4);
        FillLit(cr, Shade(skin, -0.1), 1.5);
        EllipsePath(cr, 40, k * 10, 4, 4);
        FillFlat(cr, Hex(0xffffff));
        EllipsePath(cr, 41, k * 10, 2, 2.2);
        FillFlat(cr, Hex(0x1a1a1a));
    }
    EllipsePath(cr, -24, -8, 14, 7);
    FillFlat(cr, Hex(0xffffff), 0.15);
    Submerge(cr, back, 4, 26, 0.6);
    cairo_restore(cr);
}

void HippoSwimming(cairo_t* cr, int f, int n) { Hippo(cr, kHippoW / 2.0, kHippoH / 2.0, LoopT(f, n), 0, 0, true); }

void HippoDiving(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    // Skipped for the last moments, so the dive ends with only bubbles on the water.
    if (t < 0.95) Hippo(cr, kHippoW / 2.0, kHippoH / 2.0, t, Ease(t), 0, false);
    for (int k = 0; k < 5; ++k) {
        // Bubbles start a fifth of a cycle apart and go through two cycles. Each rises 14 px,
        // grows from 2 to 4 px and fades out; the t * 3 factor lets them appear gradually, from
        // nothing at t = 0.
        double life = std::fmod(t * 2 + k / 5.0, 1.0);
        EllipsePath(cr, kHippoW / 2.0 - 30 + k * 15, kHippoH / 2.0 - 14 * life, 2 + 2 * life, 2 + 2 * life);
        SetColour(cr, kFoam, Clamp01(t * 3) * (1 - life));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// The crate, arm, button and bomb are all placed from this centre, so they move together if it
// changes.
constexpr double kBoxCx = kBoxW / 2.0, kBoxCy = kBoxCentreY;
constexpr double kBoxSize = 48;

// The trap box: a wooden crate with a question mark; `lid` 0..1 opens it.
void Crate(cairo_t* cr, double cx, double cy, double bob, double lid, double sink, double phase, bool soft) {
    Rgb wood = Mix(Hex(0xc8913f), Hex(0x2a6f7f), sink);
    // A fully sunk box is 0.65 of its size, 31.2 px instead of 48; lines, lid and lettering follow
    // from s.
    double s = kBoxSize * (1 - 0.35 * sink);
    // Has to come before the outline is used, so that the rim and the box bob together.
    cy += bob;
    const Outline crate = [&](cairo_t* cr, double g) { RoundedRect(cr, cx - s / 2 - g, cy - s / 2 - g, s + 2 * g, s + 2 * g, 5 + g); };
    WaterSeat(cr, crate, phase, 1 - sink, soft);
    crate(cr, 0);
    FillLit(cr, wood);
    for (int k = 1; k < 3; ++k) {
        cairo_rectangle(cr, cx - s / 2 + 2, cy - s / 2 + k * s / 3 - 1, s - 4, 2);
        FillFlat(cr, Shade(wood, -0.35), 0.7);
    }
    cairo_move_to(cr, cx - s / 2 + 4, cy - s / 2 + 4);
    cairo_line_to(cr, cx + s / 2 - 4, cy + s / 2 - 4);
    SetColour(cr, Shade(wood, -0.3), 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Submerge(cr, crate, cy + s * 0.1, cy + s / 2, 0.5);
    // A closed box shows the question mark; from 0.05 on, the dark inside and the lid take its
    // place.
    if (lid < 0.05) {
        SelectBoldFont(cr, s * 0.55);
        cairo_text_extents_t e;
        cairo_text_extents(cr, "?", &e);
        // The glyph stands on its baseline, so lowering that by half the glyph height centres it
        // vertically.
        cairo_move_to(cr, cx - e.x_advance / 2, cy + e.height / 2);
        cairo_text_path(cr, "?");
        FillLit(cr, Hex(0xffe07a), 1.5, 1 - sink);
    } else {
        // The lid flips up toward the top of the picture.
        RoundedRect(cr, cx - s / 2 + 5, cy - s / 2 + 5, s - 10, s - 10, 3);
        FillFlat(cr, Hex(0x2a1a10));
        // With s = 48 and lid = 1 the lid rises 42 px above the top edge and is 46 px tall; the
        // extra 4 px overlap the box as a hinge.
        RoundedRect(cr, cx - s / 2, cy - s / 2 - (s - 6) * lid, s, (s - 6) * lid + 4, 4);
        FillLit(cr, Shade(wood, 0.1), 2);
    }
}

void BoxSwimming(cairo_t* cr, int f, int n) {
    double t = LoopT(f, n);
    Crate(cr, kBoxCx, kBoxCy, 1.5 * std::sin(t * 2 * kPi), 0, 0, t, true);
}

void BoxDrownKill(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    // The box is fully under at t = 0.5, stays there until 0.7 and is back up at 1. Between 0.5
    // and 0.7 the argument goes above 1, so this needs Ease to hold its end value.
    double sink = t < 0.7 ? Ease(t / 0.5) : 1 - Ease((t - 0.7) / 0.3);
    for (int k = 0; k < 3; ++k) {
        // Three ripples, a third of a cycle apart, widen and fade; the crate is drawn over them
        // afterwards.
        double r = std::fmod(t * 1.5 + k / 3.0, 1.0);
        EllipsePath(cr, kBoxCx, kBoxCy, 26 + 20 * r, 22 + 16 * r);
        SetColour(cr, kFoam, 0.9 * (1 - r));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    Crate(cr, kBoxCx, kBoxCy, 0, 0, sink, t, false);
}

// An arm reaching from the box down toward the row below (the frog's row).
void Arm(cairo_t* cr, double reach) {
    // The arm starts inside the box, 14 px above its lower edge, so the crate must be drawn after
    // it to hide that end.
    double y0 = kBoxCy + 10, y1 = kBoxCy + 10 + reach;
    for (int k = 0; k < 4; ++k) {
        double a = y0 + (y1 - y0) * k / 4, b = y0 + (y1 - y0) * (k + 1) / 4;
        cairo_move_to(cr, kBoxCx - 6, a);
        cairo_line_to(cr, kBoxCx + 6, b);
        cairo_move_to(cr, kBoxCx + 6, a);
        cairo_line_to(cr, kBoxCx - 6, b);
    }
    SetColour(cr, Hex(0x3a3a40));
    cairo_set_line_width(cr, 4);
    // Keeps the path for a second, thinner stroke, which leaves a dark edge of 1 px on each side
    // of the metal.
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xb8c0c8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void BoxHammerKill(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    // Opens over the first 0.15 and shuts over the last 0.15. Each factor is meant to rest outside
    // its own span, which needs Ease to hold 0 below 0 and 1 above 1.
    double lid = Ease(t / 0.15) * (1 - Ease((t - 0.85) / 0.15));
    // Reaches out and back between t = 0.15 and 0.9, with the full 40 px at t = 0.525.
    double reach = 40 * Bump(Clamp01((t - 0.15) / 0.75));
    if (reach > 1) Arm(cr, reach);
    Crate(cr, kBoxCx, kBoxCy, 0, lid, 0, t, false);
}

void HammerDown(cairo_t* cr, int f, int n) {
    // Drawn over the frog: the mallet swings down from the box above, strikes
    // with a puff of dust and is pulled back up.
    double t = FrameT(f, n);
    // Down by t = 0.4, resting on the frog until 0.65, then back up by the end.
    double down = t < 0.4 ? Ease(t / 0.4) : 1 - Ease((t - 0.65) / 0.35);
    // At the lowest point headY is kHammerFrogY - 14, so the head spans from 18 px above the
    // frog's centre line to 12 px below it.
    double hx = kHammerW / 2.0, headY = 20 + (kHammerFrogY - 20 - 14) * down;
    cairo_move_to(cr, hx, 0);
    cairo_line_to(cr, hx, headY);
    SetColour(cr, Hex(0x4a2e18));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xb07a45));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    RoundedRect(cr, hx - 28, headY - 4, 56, 30, 7);
    FillLit(cr, Hex(0x9a6a3a));
    for (int s = -1; s <= 1; s += 2) {
        RoundedRect(cr, hx + s * 22 - 4, headY - 5, 8, 32, 3);
        FillLit(cr, Hex(0x9aa1a8), 1.5);
    }
    if (t > 0.38 && t < 0.75) {
        // k runs from 0 to 1 while the dust lasts. It starts just before the strike is complete,
        // and the puffs spread, shrink and fade with it.
        double k = (t - 0.38) / 0.37;
        for (int d = 0; d < 6; ++d) {
            double a = kPi * (0.1 + 0.8 * d / 5.0);
            double r = 26 + 22 * k;
            EllipsePath(cr, hx + r * std::cos(a) * (d % 2 ? 1 : -1), kHammerFrogY + 10 - 8 * k, 6 * (1 - k) + 2,
                        5 * (1 - k) + 2);
            FillFlat(cr, Hex(0xe8dcc0), 1 - k);
        }
        StarPath(cr, hx, kHammerFrogY + 20, 10 * (1 - k) + 4, 4, 0);
        FillLit(cr, Hex(0xfff07a), 1.2, 1 - k);
    }
}

void BoxRedButtonKill(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    double lid = Ease(t / 0.12) * (1 - Ease((t - 0.88) / 0.12));
    Crate(cr, kBoxCx, kBoxCy, 0, lid, 0, t, false);
    // The button, finger and signal are shown only while the lid is more than half open, so
    // nothing pokes through a closed box.
    if (lid > 0.5) {
        double rise = Ease((t - 0.1) / 0.12);
        double press = t > 0.3 && t < 0.55 ? Bump((t - 0.3) / 0.25) : 0;
        // The button rises 4 px out of the box and a full press takes it 4 px down again; the cap
        // below sinks 3 px more, into its base.
        double by = kBoxCy - 4 * rise + 4 * press;
        EllipsePath(cr, kBoxCx, by + 3, 14, 9);
        FillLit(cr, Hex(0x8a8f96), 1.5);
        EllipsePath(cr, kBoxCx, by - 2 + 3 * press, 11, 7);
        FillLit(cr, (f % 2 && t > 0.4) ? Hex(0xff6a6a) : Hex(0xd8232a), 2);
        if (press > 0.05) {
            // A gloved finger comes down on the button.
            double gy = by - 30 + 22 * press;
            // The fingertip is at gy + 2. At full press that is by - 6, exactly the top of the
            // pressed cap, so these numbers have to change together.
            RoundedRect(cr, kBoxCx - 5, gy - 24, 10, 26, 5);
            FillLit(cr, Hex(0xffffff), 2);
        }
        if (t > 0.45 && t < 0.8) {
            // The signal flies to the row below.
            double k = (t - 0.45) / 0.35;
            // Three arcs a third of a cycle apart travel 55 px down, widening and fading. With y
            // pointing down, 0.2 to 0.8 pi is the lower side of the circle.
            for (int r = 0; r < 3; ++r) {
                double rr = std::fmod(k + r / 3.0, 1.0);
                cairo_arc(cr, kBoxCx, kBoxCy + 20 + 55 * rr, 10 + 10 * rr, kPi * 0.2, kPi * 0.8);
                SetColour(cr, Hex(0xff4a4a), 1 - rr);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
            }
        }
    }
}

void Bomb(cairo_t* cr, double x, double y, double fuse, int f) {
    EllipsePath(cr, x, y, 11, 11);
    FillLit(cr, Hex(0x2e2e34), 2);
    RoundedRect(cr, x - 4, y - 15, 8, 6, 2);
    FillLit(cr, Hex(0x8a8f96), 1.5);
    cairo_move_to(cr, x, y - 15);
    // The fuse end moves from (10, -22) off the centre at fuse = 1 to the centre at 0, so the
    // spark appears to burn down into the bomb.
    cairo_curve_to(cr, x + 4, y - 22, x + 10, y - 18, x + 10 * fuse, y - 22 * fuse);
    SetColour(cr, Hex(0xc8a070));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The spark alternates between 5 and 7 px and turns 0.7 rad each frame, which makes it
    // flicker.
    StarPath(cr, x + 10 * fuse, y - 22 * fuse, 5 + (f % 2) * 2, 2, f * 0.7);
    FillLit(cr, Hex(0xffc83a), 1);
    EllipsePath(cr, x - 4, y - 4, 3, 2);
    FillFlat(cr, Hex(0xffffff), 0.4);
}

void BoxBombKill(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    double lid = Ease(t / 0.15) * (1 - Ease((t - 0.85) / 0.15));
    Crate(cr, kBoxCx, kBoxCy, 0, lid, 0, t, false);
    if (t > 0.04 && t < 0.3) {
        // The bomb is tossed out and bounces down to the row below.
        double k = (t - 0.04) / 0.26;
        // The bomb drops 75 px in all, while the Bump term lifts it by up to 24 px at k = 0.3125,
        // giving the toss out of the box.
        double y = kBoxCy + 75 * Ease(k) - 24 * Bump(k * 1.6);
        Bomb(cr, kBoxCx, y, 1 - k, f);
    }
}

void Piranha(cairo_t* cr, int f, int n) {
    // Facing right, just under the surface: a dark body with a fin breaking
    // the water and a wagging tail.
    double t = LoopT(f, n);
    double cx = kPiranhaW / 2.0, cy = kPiranhaH / 2.0;
    double wag = std::sin(t * 2 * kPi);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, -14, 0);
    // Both tail tips shift the same way by up to 4 px while the root stays fixed; the body is
    // drawn afterwards and covers the joint.
    cairo_line_to(cr, -27, -9 + 4 * wag);
    cairo_line_to(cr, -27, 9 + 4 * wag);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x3d4f66), 1.5, 0.9);
    EllipsePath(cr, 0, 0, 18, 11);
    FillLit(cr, Hex(0x4a5f7a), 2, 0.9);
    EllipsePath(cr, 4, 5, 11, 5);
    FillFlat(cr, Hex(0xd8503c), 0.8);
    cairo_move_to(cr, -6, -9);
    cairo_line_to(cr, 2, -20);
    cairo_line_to(cr, 6, -9);
    cairo_close_path(cr);
    FillLit(cr, Hex(0x2e3d50), 1.5);
    EllipsePath(cr, 9, -3, 3, 3);
    FillFlat(cr, Hex(0xffe14a));
    EllipsePath(cr, 9.5, -3, 1.4, 1.4);
    FillFlat(cr, Hex(0x101010));
    for (int k = 0; k < 3; ++k) {
        cairo_move_to(cr, 11 + k * 2.5, 4);
        cairo_line_to(cr, 12 + k * 2.5, 7);
        cairo_line_to(cr, 13 + k * 2.5, 4);
    }
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (int k = 0; k < 3; ++k) {
        // Flecks are 6 px apart and slide back 6 px per cycle, so each ends where its neighbour
        // started. Three whole cycles fit in one loop.
        double x = -4 + k * 6 - 6 * std::fmod(t * 3, 1.0);
        EllipsePath(cr, x, -11, 3, 1.2);
        FillFlat(cr, kFoam, 0.7);
    }
    cairo_restore(cr);
}

}  // namespace

// Draws frame 0 of a floating thing centred on cx, cy. kind indexes the table in the order written
// and must be 0 to 5.
void PaintRiverThing(cairo_t* cr, double cx, double cy, int kind) {
    static const struct {
        int w, h;
        void (*draw)(cairo_t*, int, int);
    } things[] = {{kTrunkW, kTrunkH, Trunk},     {kBarrelCanvas, kBarrelCanvas, Barrel},
                  {kLilyCanvas, kLilyCanvas, LilySwimming}, {kHippoW, kHippoH, HippoSwimming},
                  {kBoxW, 2 * kBoxCentreY, BoxSwimming},   {kPiranhaW, kPiranhaH, Piranha}};
    // The box is listed with twice kBoxCentreY as its height, so that half of it is the crate's
    // centre and not the middle of the taller canvas.
    const auto& t = things[kind];
    cairo_save(cr);
    cairo_translate(cr, cx - t.w / 2.0, cy - t.h / 2.0);
    t.draw(cr, 0, 8);
    cairo_restore(cr);
}

void AddRiverJobs(JobList& jobs) {
    struct Row {
        const char* label;
        int w, h, frames;
        bool alpha;
        void (*draw)(cairo_t*, int, int);
    };
    // Static because the jobs keep references to these rows and run after this function has
    // returned. The alpha column must agree with the painter: true goes with the soft water seat,
    // false with the opaque rim.
    static const Row rows[] = {
        {"TRUNK_SWIMMING", kTrunkW, kTrunkH, 9, true, Trunk},
        {"BARREL_SWIMMING", kBarrelCanvas, kBarrelCanvas, 8, true, Barrel},
        {"WATER_LILY_SWIMMING", kLilyCanvas, kLilyCanvas, 1, true, LilySwimming},
        {"WATER_LILY_DIVING", kLilyCanvas, kLilyCanvas, 11, false, LilyDiving},
        {"HIPPO_SWIMMING", kHippoW, kHippoH, 8, true, HippoSwimming},
        {"HIPPO_DIVING", kHippoW, kHippoH, 14, false, HippoDiving},
        {"BOX_SWIMMING", kBoxW, kBoxH, 7, true, BoxSwimming},
        {"BOX_DROWN_KILL", kBoxW, kBoxH, 17, false, BoxDrownKill},
        {"BOX_HAMMER_KILL", kBoxW, kBoxH, 23, false, BoxHammerKill},
        {"BOX_RED_BUTTON_KILL", kBoxW, kBoxH, 28, false, BoxRedButtonKill},
        {"BOX_BOMB_KILL", kBoxW, kBoxH, 17, false, BoxBombKill},
        {"HAMMER_DOWN", kHammerW, kHammerH, 16, false, HammerDown},
        {"PIRANHA_SWIMMING", kPiranhaW, kPiranhaH, 8, true, Piranha},
    };
    for (const Row& r : rows)
        jobs.push_back({r.label, [&r](const std::string& dir) {
                            return SaveStrip(dir, r.label, r.w, r.h, r.frames, r.alpha, r.draw);
                        }});
}
