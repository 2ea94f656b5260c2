// The seven insects, seen from above and flying left, each with its own
// colours and a prop that tells it apart. They have no alpha maps: an eaten
// insect is drawn scaled, which only colour-keyed sprites can do.
#include <cmath>

#include "pictures/ArtPieces.h"
#include "pictures/Catalogue.h"
#include "pictures/Jobs.h"
#include "pictures/Paint.h"
#include "pictures/SpriteLayout.h"
#include "pictures/Strip.h"

using namespace layout;

namespace {

// Values run from 0 in this order, and PaintInsect takes one as a plain int, so reordering the
// names changes which insect its callers get.
enum Kind { BIG_BUG, BUSINESS_BUG, BUTTERFLY, NEWS_BUG, TAXI_BUG, TOOL_BUG, VOYAGER_BUG };

// Lengths are in the insect's own units, with the origin near the middle of its body. Insect uses
// the colours and the three lengths; scale and shiftX are applied by Fly alone.
struct Look {
    Rgb body, wing;
    double bodyLen, bodyWid, wingLen;
    // How the flying sprite fills its 48 x 48 canvas: the drawing is grown by
    // `scale` and moved by `shiftX` so that antennae to tail (or prop) span
    // about 42 px, centred on the insect.
    double scale, shiftX;
};

Look LookOf(Kind k) {
    switch (k) {
    // Worked fit: the antennae reach x = -15 * 1.2 = -18 and the stinger ends at 22, so the
    // drawing is 40 long. Grown by 1.05 and moved by -2, it runs from -20.9 to 21.1 about the
    // canvas centre. A new body length or prop needs scale and shiftX measured again.
    case BIG_BUG: return {Hex(0x7a1f2b), Hex(0xc8e4f8), 15, 10, 15, 1.05, -2};
    case BUSINESS_BUG: return {Hex(0x3a4a6a), Hex(0xd4e6f8), 11, 7, 12, 1.4, 0};
    case BUTTERFLY: return {Hex(0x3a2a4a), Hex(0xf08a24), 9, 3.5, 17, 1.05, 0};
    case NEWS_BUG: return {Hex(0x5a7a3a), Hex(0xdcecd4), 11, 7, 12, 1.4, 0};
    case TAXI_BUG: return {Hex(0xf4c21c), Hex(0xf4ecc4), 13, 8, 13, 1.15, -3};
    case TOOL_BUG: return {Hex(0xd86a1c), Hex(0xd8e4f4), 11, 7, 12, 1.35, -2};
    case VOYAGER_BUG: return {Hex(0x2f8f8f), Hex(0xd4f0e8), 11, 7, 12, 1.45, 1};
    }
    // Reached for a number that is no Kind. All lengths are then zero, and EllipsePath adds
    // nothing for a zero radius.
    return {};
}

// Body along x, head toward -x (flying left). `flap` in -1..1.
void Insect(cairo_t* cr, Kind kind, double cx, double cy, double flap) {
    const Look l = LookOf(kind);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Wings: seen from above they are long when level and foreshortened to a
    // sliver at the top and bottom of the beat.
    double spread = 0.18 + 0.82 * (0.5 + 0.5 * flap);
    // s mirrors each wing across the body axis. Both wings are painted before the body, which then
    // covers their roots.
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        // Squeezes y only: flap 1 gives a spread of 1, flap 0 gives 0.59 and flap -1 gives 0.18.
        // It never reaches zero in that range, which matters because cairo rejects a zero scale.
        // Strokes made under it get thinner across y as well.
        cairo_scale(cr, 1, spread);
        if (kind == BUTTERFLY) {
            EllipsePath(cr, -3, s * 11, 9, 10);
            FillLit(cr, l.wing, 1.5);
            EllipsePath(cr, 6, s * 9, 7, 7);
            FillLit(cr, Hex(0xf6c431), 1.5);
            EllipsePath(cr, -4, s * 12, 3, 3);
            FillFlat(cr, Hex(0x3a2a4a));
        } else {
            // A dark rim and veins keep the pale wings clear against any ground.
            EllipsePath(cr, 2, s * l.wingLen * 0.7, l.wingLen * 0.55, l.wingLen * 0.45);
            FillLit(cr, l.wing, 0);
            // FillLit has used up the path, so the same ellipse is built again for the rim. The
            // rim is stroked here, not through FillLit's outline, to get a fixed dark colour
            // instead of a darker shade of the pale wing.
            EllipsePath(cr, 2, s * l.wingLen * 0.7, l.wingLen * 0.55, l.wingLen * 0.45);
            SetColour(cr, Hex(0x34404c));
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
            EllipsePath(cr, 7, s * l.wingLen * 0.55, l.wingLen * 0.4, l.wingLen * 0.3);
            FillLit(cr, Shade(l.wing, -0.08), 0);
            EllipsePath(cr, 7, s * l.wingLen * 0.55, l.wingLen * 0.4, l.wingLen * 0.3);
            SetColour(cr, Hex(0x34404c));
            cairo_set_line_width(cr, 1.4);
            cairo_stroke(cr);
            // Two separate veins in one path, so a single stroke draws both. They start at y = 2
            // on their side, where the body will hide the ends.
            cairo_move_to(cr, -1, s * 2);
            cairo_line_to(cr, 2 - l.wingLen * 0.3, s * l.wingLen * 1.0);
            cairo_move_to(cr, 1, s * 2);
            cairo_line_to(cr, 4, s * l.wingLen * 1.05);
            SetColour(cr, Hex(0x7a8a9a));
            cairo_set_line_width(cr, 0.9);
            cairo_stroke(cr);
        }
        cairo_restore(cr);
    }
    EllipsePath(cr, 3, 0, l.bodyLen * 0.75, l.bodyWid * 0.8);
    FillLit(cr, l.body);
    EllipsePath(cr, -l.bodyLen * 0.55, 0, l.bodyWid * 0.65, l.bodyWid * 0.6);
    FillLit(cr, Shade(l.body, -0.1));
    for (int s = -1; s <= 1; s += 2) {
        EllipsePath(cr, -l.bodyLen * 0.75, s * l.bodyWid * 0.35, 2.2, 2.2);
        FillFlat(cr, Hex(0xffffff));
        // The pupil sits a little nearer the head end than the white, by 0.05 of the body length,
        // so the insect looks where it flies.
        EllipsePath(cr, -l.bodyLen * 0.8, s * l.bodyWid * 0.35, 1.1, 1.1);
        FillFlat(cr, Hex(0x101010));
        cairo_move_to(cr, -l.bodyLen * 0.8, s * 2);
        cairo_line_to(cr, -l.bodyLen * 1.2, s * 6);
        SetColour(cr, Hex(0x202020));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Props come last, to lie on top of the body, and outside the wing scaling, so the flap does
    // not squash them. Their coordinates are fixed numbers that do not follow bodyLen or bodyWid.
    switch (kind) {
    case BIG_BUG:
        // Both spots go into one path and are filled together.
        EllipsePath(cr, 6, -3, 3, 2.5);
        EllipsePath(cr, 2, 3, 2.5, 2);
        FillFlat(cr, Hex(0x1a1a1a));
        // Stinger at the tail.
        cairo_move_to(cr, 13, -2);
        cairo_line_to(cr, 22, 0);
        cairo_line_to(cr, 13, 2);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x2a2a2a), 1);
        break;
    case BUSINESS_BUG:
        cairo_move_to(cr, -3, 0);
        cairo_line_to(cr, 5, -1.5);
        cairo_line_to(cr, 7, 0);
        cairo_line_to(cr, 5, 1.5);
        cairo_close_path(cr);
        FillFlat(cr, Hex(0xd8232a));
        RoundedRect(cr, 6, 5, 9, 6, 1);
        FillLit(cr, Hex(0x6a3a1a), 1);
        break;
    case NEWS_BUG:
        RoundedRect(cr, 2, -9, 12, 8, 1);
        FillLit(cr, Hex(0xf4f4ee), 1);
        for (int k = 0; k < 3; ++k) {
            cairo_rectangle(cr, 4, -7 + k * 2, 8, 0.8);
            FillFlat(cr, Hex(0x555555));
        }
        break;
    case TAXI_BUG:
        // Two rows of four squares, the lower row shifted by one square: the upper ones start at x
        // = -2, 2, 6, 10 and the lower at 0, 4, 8, 12, which makes a chequered band.
        for (int k = 0; k < 4; ++k) {
            cairo_rectangle(cr, -2 + k * 4, -2, 2, 2);
            cairo_rectangle(cr, 0 + k * 4, 0, 2, 2);
        }
        FillFlat(cr, Hex(0x1a1a1a));
        cairo_move_to(cr, 12, -2);
        cairo_line_to(cr, 21, 0);
        cairo_line_to(cr, 12, 2);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x2a2a2a), 1);
        break;
    case TOOL_BUG:
        cairo_move_to(cr, 2, 9);
        cairo_line_to(cr, 14, 3);
        SetColour(cr, Hex(0x6a6f76));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        EllipsePath(cr, 14, 3, 3, 3);
        FillLit(cr, Hex(0x9aa1a8), 1);
        break;
    case VOYAGER_BUG:
        RoundedRect(cr, 3, -5, 9, 10, 2);
        FillLit(cr, Hex(0xb86a2a), 1);
        cairo_rectangle(cr, 3, -1, 9, 1.5);
        FillFlat(cr, Hex(0x5a3010));
        break;
    case BUTTERFLY: break;
    }
    cairo_restore(cr);
}

// One frame of the flying strip. The bob is a single sine wave per loop and the wings beat a whole
// number of times, once for the butterfly and three times for the others, so the motion closes on
// itself where t wraps from 1 to 0.
void Fly(cairo_t* cr, Kind kind, int f, int n) {
    double t = LoopT(f, n);
    double c = kInsectCanvas / 2.0;
    const Look l = LookOf(kind);
    cairo_save(cr);
    // The move comes before the scale, so shiftX and the 1.5 bob are in canvas pixels whatever the
    // insect's scale.
    cairo_translate(cr, c + l.shiftX, c + 1.5 * std::sin(t * 2 * kPi));
    cairo_scale(cr, l.scale, l.scale);
    Insect(cr, kind, 0, 0, std::cos(t * 2 * kPi * (kind == BUTTERFLY ? 1 : 3)));
    cairo_restore(cr);
}

void Piercing(cairo_t* cr, Kind kind, int f, int n) {
    // Centred on the frog: the bug jabs its stinger down twice.
    double t = FrameT(f, n);
    double c = kInsectCanvas / 2.0;
    // The absolute value turns one sine period into two jabs, deepest at t = 0.25 and 0.75. The
    // insect's centre then moves from 6 above the canvas centre down to it.
    double jab = std::fabs(std::sin(t * 2 * kPi));
    cairo_save(cr);
    cairo_translate(cr, c, c - 6 + 6 * jab);
    cairo_rotate(cr, -kPi / 2);
    // Wings switch between fully spread on odd frames and a sliver on even ones. Scale and shiftX
    // are not applied here, so the insect has its plain size.
    Insect(cr, kind, 0, 0, f % 2 ? 1 : -1);
    cairo_restore(cr);
    // The burst shows only near the deepest point, when the insect is within 1.2 of the end of its
    // travel. It is drawn after the restore, so its position is in upright canvas coordinates.
    if (jab > 0.8) {
        StarPath(cr, c, c + 12, 6, 2.5, 0.2);
        FillLit(cr, Hex(0xfff07a), 1);
    }
}

// The fly label also names the job. A null piercing label means the insect has no second strip.
struct Row {
    const char* fly;
    const char* piercing;
    Kind kind;
};

}  // namespace

// For other pictures: kind is a Kind value from 0 to 6 and flap runs from -1 to 1. The insect is
// drawn unscaled around (cx, cy); a caller wanting another size scales the context first.
void PaintInsect(cairo_t* cr, double cx, double cy, int kind, double flap) {
    Insect(cr, static_cast<Kind>(kind), cx, cy, flap);
}

void AddInsectJobs(JobList& jobs) {
    // Must stay static: each job keeps a reference to its row and runs after this function has
    // returned.
    static const Row rows[] = {
        {"INSECT_BIG_BUG_FLY_LEFT", "INSECT_BIG_BUG_PIERCING", BIG_BUG},
        {"INSECT_BUSINESS_BUG_FLY_LEFT", nullptr, BUSINESS_BUG},
        {"INSECT_BUTTERFLY_FLY_LEFT", nullptr, BUTTERFLY},
        {"INSECT_NEWS_BUG_FLY_LEFT", nullptr, NEWS_BUG},
        {"INSECT_TAXI_BUG_FLY_LEFT", "INSECT_TAXI_BUG_PIERCING", TAXI_BUG},
        {"INSECT_TOOL_BUG_FLY_LEFT", nullptr, TOOL_BUG},
        {"INSECT_VOYAGER_BUG_FLY_LEFT", nullptr, VOYAGER_BUG},
    };
    for (const Row& r : rows)
        jobs.push_back({r.fly, [&r](const std::string& dir) {
                            bool ok = SaveStrip(dir, r.fly, kInsectCanvas, kInsectCanvas, 12, false,
                                                [&](cairo_t* cr, int f, int n) { Fly(cr, r.kind, f, n); });
                            // The second strip is tried only once the first is saved. If either
                            // fails the whole job fails, and it is reported under the fly label.
                            if (ok && r.piercing)
                                ok = SaveStrip(dir, r.piercing, kInsectCanvas, kInsectCanvas, 6, false,
                                               [&](cairo_t* cr, int f, int n) { Piercing(cr, r.kind, f, n); });
                            return ok;
                        }});
}
