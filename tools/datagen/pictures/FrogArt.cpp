/*
 * Paints the frog with cairo, from above in a given pose and head-on as a small icon. DrawFrog
 * lays the shadow on the canvas first, then moves, turns and scales the context, so the limb, foot
 * and eye helpers work in the frog's own units, where negative y is ahead. Later parts cover
 * earlier ones: limbs, body, markings, tongue, mouth, eyes, crown. The pose's alpha goes into each
 * layer separately, so overlaps show through while the frog fades. DrawFrogFace has its own fixed
 * geometry and shares just the colour and the paint helpers.
 */
#include "pictures/FrogArt.h"

#include <cmath>

// A const at namespace scope is local to its source file by default; the extern declaration in the
// header is what lets other files link to this one.
const Rgb kFrogGreen = Hex(0x49b83a);

namespace {

struct P2 {
    double x, y;
};

// t is not clamped here: a value outside 0..1 runs past the end points, so callers limit it where
// that matters.
P2 Lerp(P2 a, P2 b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// A limb as a thick round-capped polyline: outline first, colour on top.
void Limb(cairo_t* cr, const P2* pts, int n, double width, Rgb colour, double alpha) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // cairo_stroke clears the path, so each pass builds it again. The first pass is 3 units wider,
    // which leaves a dark rim of 1.5 on either side. At least one point is required, because
    // pts[0] is read unconditionally.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i) cairo_line_to(cr, pts[i].x, pts[i].y);
        if (pass == 0) {
            SetColour(cr, Shade(colour, -0.55), alpha);
            cairo_set_line_width(cr, width + 3);
        } else {
            SetColour(cr, colour, alpha);
            cairo_set_line_width(cr, width);
        }
        cairo_stroke(cr);
    }
}

// Webbed foot: three toes fanning out from the ankle along `dir`.
void Foot(cairo_t* cr, P2 ankle, double dir, double size, Rgb colour, double alpha) {
    cairo_new_path(cr);
    for (int k = -1; k <= 1; ++k) {
        double a = dir + k * 0.55;
        double tx = ankle.x + std::cos(a) * size, ty = ankle.y + std::sin(a) * size;
        cairo_move_to(cr, ankle.x, ankle.y);
        cairo_line_to(cr, tx, ty);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColour(cr, Shade(colour, -0.55), alpha);
    cairo_set_line_width(cr, 4.5);
    // Keeping the path lets the same three toes be stroked again at 2.2 over 4.5, leaving a rim of
    // 1.15 on either side.
    cairo_stroke_preserve(cr);
    SetColour(cr, Shade(colour, 0.1), alpha);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Toe pads go on after both strokes so that they cover the round line ends; the angles must
    // match those of the first loop.
    for (int k = -1; k <= 1; ++k) {
        double a = dir + k * 0.55;
        EllipsePath(cr, ankle.x + std::cos(a) * size, ankle.y + std::sin(a) * size, 2.2, 2.2);
    }
    FillLit(cr, Shade(colour, 0.1), 1.2, alpha);
}

void Eye(cairo_t* cr, double x, double y, FrogPose::Eyes eyes, Rgb skin, double alpha) {
    EllipsePath(cr, x, y, 6, 6);
    FillLit(cr, skin, 2, alpha);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    switch (eyes) {
    case FrogPose::EYES_OPEN:
    case FrogPose::EYES_WIDE: {
        double r = eyes == FrogPose::EYES_WIDE ? 4.6 : 4.0;
        EllipsePath(cr, x, y - 0.8, r, r);
        FillFlat(cr, Hex(0xfdfbe8), alpha);
        double pr = eyes == FrogPose::EYES_WIDE ? 1.6 : 2.6;
        EllipsePath(cr, x, y - 1.5, pr * 0.8, pr);
        FillFlat(cr, Hex(0x1a1a1a), alpha);
        EllipsePath(cr, x - 1.3, y - 2.8, 1.1, 1.1);
        FillFlat(cr, Hex(0xffffff), alpha);
        break;
    }
    case FrogPose::EYES_CLOSED:
    case FrogPose::EYES_HAPPY:
        // Without a fresh path, cairo_arc would join any existing current point to the start of
        // the arc with a straight line.
        cairo_new_path(cr);
        // With y pointing down, angles grow clockwise. From 1.1 to 1.9 pi the arc passes over the
        // top and gives a raised, smiling lid; from 0.15 to 0.85 pi it passes under the bottom and
        // gives a drooping, closed one.
        if (eyes == FrogPose::EYES_HAPPY)
            cairo_arc(cr, x, y + 1, 3.2, kPi * 1.1, kPi * 1.9);
        else
            cairo_arc(cr, x, y - 2, 3.2, kPi * 0.15, kPi * 0.85);
        SetColour(cr, Hex(0x1d3b12), alpha);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    case FrogPose::EYES_X:
        cairo_move_to(cr, x - 3, y - 3);
        cairo_line_to(cr, x + 3, y + 3);
        cairo_move_to(cr, x + 3, y - 3);
        cairo_line_to(cr, x - 3, y + 3);
        SetColour(cr, Hex(0x1a1a1a), alpha);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        break;
    }
}

}  // namespace

void DrawFrog(cairo_t* cr, const FrogPose& p) {
    // Besides saving work, this keeps a scale of 0 away from cairo_scale, which would put the
    // context into an error state and stop all later drawing on it. KillTruck shrinks the frog
    // that far.
    if (p.alpha <= 0.01 || p.scale <= 0.01) return;
    const Rgb skin = Mix(kFrogGreen, p.tintColour, p.tint);
    const Rgb dark = Mix(Hex(0x2f7d27), p.tintColour, p.tint);
    const double a = p.alpha;
    cairo_save(cr);
    if (p.shadow) {
        // Drawn before the rotation, so the shadow falls to the lower right whichever way the frog
        // faces. Height moves it away, shrinks it and pales it: at lift 14 the offset is 5.5
        // across and 11 down, and the opacity drops from 0.35 to about 0.25.
        double drop = 4 + p.lift * 0.5;
        double s = p.scale / (1 + p.lift * 0.012);
        SoftShadow(cr, p.x + drop * 0.5, p.y + drop, 19 * s * p.squashX * (1 + p.spread * 0.5),
                   21 * s * p.squashY, 0.35 * a / (1 + p.lift * 0.03));
    }
    // Points are transformed in the reverse of this order: scaled, turned, then moved. Squash
    // therefore acts along the frog's own body at any angle, and line widths scale with it.
    cairo_translate(cr, p.x, p.y);
    cairo_rotate(cr, p.angle);
    cairo_scale(cr, p.scale * p.squashX, p.scale * p.squashY);

    const double e = Clamp01(p.stretch);
    const double sp = Clamp01(p.spread);
    for (int s = -1; s <= 1; s += 2) {
        // Back legs: folded beside the body, or kicked straight back.
        P2 hip{s * 9.0, 9.0};
        // The inner blend goes from folded to kicked, the outer one from there to splayed. A
        // spread of 1 thus overrides the stretch: the ankle ends at 32 out and 30 back whatever e
        // is. The factor s mirrors the points for the other side.
        P2 knee = Lerp(Lerp({s * 20.0, 3.0}, {s * 14.0, 24.0}, e), {s * 27.0, 16.0}, sp);
        P2 ankle = Lerp(Lerp({s * 16.0, 15.0}, {s * 11.0, 38.0}, e), {s * 32.0, 30.0}, sp);
        P2 leg[3] = {hip, knee, ankle};
        Limb(cr, leg, 3, 6.5, skin, a);
        double footDir = std::atan2(ankle.y - knee.y, ankle.x - knee.x) * (1 - 0.3 * (1 - e));
        Foot(cr, ankle, footDir + (1 - e) * s * 0.2, 6.5, skin, a);
        // Front legs.
        P2 shoulder{s * 10.0, -5.0};
        // Unlike stretch and spread, arms is used as given, so poses should keep it within 0..1 or
        // the joints overshoot.
        P2 elbow = Lerp(Lerp({s * 17.0, -5.0}, {s * 15.0, -16.0}, p.arms), {s * 24.0, -10.0}, sp);
        P2 hand = Lerp(Lerp({s * 16.0, -14.0}, {s * 12.0, -28.0}, p.arms), {s * 30.0, -20.0}, sp);
        P2 arm[3] = {shoulder, elbow, hand};
        Limb(cr, arm, 3, 4.5, skin, a);
        Foot(cr, hand, std::atan2(hand.y - elbow.y, hand.x - elbow.x), 4.0, skin, a);
    }

    // Body and head as one outlined shape: the outline is stroked first and
    // the fill covers its inner half, so the two ellipses read as one form.
    const double bodyW = 15 * (1 + sp * 0.25);
    EllipsePath(cr, 0, 3, bodyW, 16);
    EllipsePath(cr, 0, -9, 13 * (1 + sp * 0.2), 11);
    SetColour(cr, Shade(skin, -0.55), a);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    double x1, y1, x2, y2;
    // Must run while the path still exists, before cairo_fill clears it. The bounds come back in
    // the frog's own units, so the light runs corner to corner over the body at any spread.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* light = cairo_pattern_create_linear(x1, y1, x2, y2);
    Rgb hi = Shade(skin, 0.3), lo = Shade(skin, -0.15);
    // A pattern source takes its opacity from its stops, so the pose's alpha has to be put into
    // each one.
    cairo_pattern_add_color_stop_rgba(light, 0, hi.r, hi.g, hi.b, a);
    cairo_pattern_add_color_stop_rgba(light, 0.55, skin.r, skin.g, skin.b, a);
    cairo_pattern_add_color_stop_rgba(light, 1, lo.r, lo.g, lo.b, a);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this releases the one made at creation.
    cairo_pattern_destroy(light);

    // Back markings and the light stripe along the spine.
    EllipsePath(cr, -7, 8, 3.5, 2.6);
    EllipsePath(cr, 6.5, 12, 3, 2.4);
    EllipsePath(cr, 2, 1, 2.2, 1.8);
    FillFlat(cr, dark, a * 0.8);
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, 1, -4, -1, 8, 0, 16);
    SetColour(cr, Mix(Hex(0xc8ec6a), p.tintColour, p.tint), a * 0.8);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // A soft highlight where the light falls.
    EllipsePath(cr, -5, -3, 5, 7);
    FillFlat(cr, Hex(0xffffff), a * 0.12);

    // Even a line of no length would paint a dot with round caps, hence the threshold. The origin
    // moves to the front of the head, so tongueAngle swings the tongue about its root, and the
    // length is scaled along with the frog.
    if (p.tongue > 0.5) {
        cairo_save(cr);
        cairo_translate(cr, 0, -18);
        cairo_rotate(cr, p.tongueAngle);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 0, -p.tongue);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        SetColour(cr, Hex(0x8a1f3d), a);
        cairo_set_line_width(cr, 5.5);
        cairo_stroke_preserve(cr);
        SetColour(cr, Hex(0xf0658a), a);
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
        EllipsePath(cr, 0, -p.tongue, 4.5, 4.5);
        FillLit(cr, Hex(0xf0658a), 1.5, a);
        cairo_restore(cr);
    }
    // Mouth line along the front of the head.
    cairo_new_path(cr);
    // The arc's lowest point is at y = -14 and its ends are near -16.6, so the mouth bows back
    // toward the body.
    cairo_arc(cr, 0, -23, 9, kPi * 0.25, kPi * 0.75);
    SetColour(cr, Shade(skin, -0.6), a * 0.7);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);

    Eye(cr, -7.5, -14, p.eyes, skin, a);
    Eye(cr, 7.5, -14, p.eyes, skin, a);

    // Starts at the head's front edge, y = -20, and reaches 36 units ahead of the centre, well
    // beyond the bare frog. A canvas for a crowned pose needs that room times the scale.
    if (p.crown) {
        cairo_move_to(cr, -10, -20);
        cairo_line_to(cr, -11, -33);
        cairo_line_to(cr, -5, -26);
        cairo_line_to(cr, 0, -36);
        cairo_line_to(cr, 5, -26);
        cairo_line_to(cr, 11, -33);
        cairo_line_to(cr, 10, -20);
        cairo_close_path(cr);
        FillLit(cr, Hex(0xf6c431), 2, a);
        EllipsePath(cr, 0, -24, 2.2, 2.2);
        FillFlat(cr, Hex(0xd22b4c), a);
    }
    cairo_restore(cr);
}

// The geometry spans 40 units across, 18 on each side plus 2 of visible outline, so size is the
// finished width in the caller's units. It must not be 0, as it becomes the scale.
void DrawFrogFace(cairo_t* cr, double cx, double cy, double size, bool happy) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size / 40.0, size / 40.0);
    // Head seen from the front: wide oval with two eye bumps on top.
    EllipsePath(cr, -9, -9, 8, 8);
    EllipsePath(cr, 9, -9, 8, 8);
    EllipsePath(cr, 0, 3, 18, 13);
    SetColour(cr, Shade(kFrogGreen, -0.55));
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    // The end points are the corners of the three ovals' bounding box, written out by hand; they
    // have to follow if the ovals change.
    cairo_pattern_t* light = cairo_pattern_create_linear(-18, -17, 18, 16);
    Rgb hi = Shade(kFrogGreen, 0.35), lo = Shade(kFrogGreen, -0.15);
    cairo_pattern_add_color_stop_rgb(light, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(light, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    for (int s = -1; s <= 1; s += 2) {
        EllipsePath(cr, s * 9, -9.5, 5.2, 5.2);
        FillFlat(cr, Hex(0xfdfbe8));
        if (happy) {
            cairo_new_path(cr);
            cairo_arc(cr, s * 9, -8, 3, kPi * 1.1, kPi * 1.9);
            SetColour(cr, Hex(0x1d3b12));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        } else {
            // The offsets of pupil and glint are not multiplied by s, so both eyes look the same
            // way and catch the light on the same side.
            EllipsePath(cr, s * 9 + 0.5, -9, 2.6, 3.2);
            FillFlat(cr, Hex(0x1a1a1a));
            EllipsePath(cr, s * 9 - 1, -11, 1.2, 1.2);
            FillFlat(cr, Hex(0xffffff));
        }
    }
    cairo_new_path(cr);
    cairo_arc(cr, 0, 2, 11, kPi * 0.2, kPi * 0.8);
    SetColour(cr, Hex(0x1d3b12));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    EllipsePath(cr, -11, 6, 3, 2);
    EllipsePath(cr, 11, 6, 3, 2);
    FillFlat(cr, Hex(0xff8a8a), 0.6);
    cairo_restore(cr);
}
