// Every animation of the frog. The frog's sprite is drawn at its resting
// position for the whole of a jump (the game moves it by the full distance
// only when the jump ends), so each jump strip shows the frog travelling its
// whole distance across the frames.
#include <cmath>

#include "pictures/Catalogue.h"
#include "pictures/FrogArt.h"
#include "pictures/Jobs.h"
#include "pictures/PictureFiles.h"
#include "pictures/SpriteLayout.h"
#include "pictures/Strip.h"

using namespace layout;

namespace {

// The frog's resting point on the kFrogCanvas square, used for both x and y. Poses that stay in
// place are built around it.
constexpr int C = kFrogCentre;

// One row of the jump table. peak drives two things in DrawJump, the growth and the lift: where
// air is 1, a peak of 0.55 gives a scale of 1.55 and a lift of 22.
struct JumpShape {
    const char* label;
    int frames;
    int dx, dy;   // world pixels, dy upward
    double peak;  // growth in the air
    double turn;  // facing while in the air (0 up)
    bool puff;    // dust ring at take-off
};

// Paints one frame of a jump. All motion derives from t, so the frame count of a row can change
// without touching the timings here.
void DrawJump(cairo_t* cr, const JumpShape& j, int frame, int count) {
    // The canvas grows by the distance travelled. SaveJump computes the same size and the two must
    // stay in step.
    const int w = kFrogCanvas + std::abs(j.dx), h = kFrogCanvas + std::abs(j.dy);
    // The start lies on the side opposite to the movement. For dy = 75 the canvas is 75 taller,
    // the frog starts at h - C and lands 75 higher, at kFrogCanvas - C. Rows count upward, hence
    // the minus sign for p.y below.
    const double x0 = j.dx < 0 ? w - C : C, y0 = j.dy > 0 ? h - C : C;
    const double t = FrameT(frame, count);
    // The linear share keeps the frog drifting during take-off and landing, while the eased share
    // does most of the travel between t = 0.08 and 0.88. At t = 1 the input of Ease is 1.15, so
    // the full distance is reached only as long as Ease holds 1 beyond its range.
    const double u = 0.35 * t + 0.65 * Ease((t - 0.08) / 0.8);
    const double air = (t > 0.1 && t < 0.88) ? Bump((t - 0.1) / 0.78) : 0;
    // The ring stays at the take-off point and is painted first, so the frog covers it. Halfway,
    // at t = 0.225, its radii are 33 by 14, its line is 2 wide and its opacity is 0.35.
    if (j.puff && t < 0.45) {
        double k = t / 0.45;
        cairo_set_line_width(cr, 3 * (1 - k) + 0.5);
        EllipsePath(cr, x0, y0 + 6, 18 + 30 * k, 8 + 12 * k);
        SetColour(cr, Hex(0xf4f0e0), 0.7 * (1 - k));
        cairo_stroke(cr);
    }
    FrogPose p;
    p.x = x0 + j.dx * u;
    p.y = y0 - j.dy * u;
    p.scale = 1 + j.peak * air;
    p.lift = air * 40 * j.peak;
    // The legs begin to kick just before the body leaves the ground at 0.1 and are folded again by
    // 0.7, well ahead of the landing at 0.88.
    p.stretch = (t > 0.08 && t < 0.7) ? Bump((t - 0.08) / 0.62) : 0;
    p.arms = air;
    // Both terms use just the first half of Bump's input: t / 0.24 gets to 0.5 at t = 0.12, where
    // the crouch is cut off, and the landing's input gets to 0.5 at t = 1.
    double pre = t < 0.12 ? Bump(t / 0.24) : 0;
    double land = t > 0.84 ? Bump((t - 0.84) / 0.32) : 0;
    // pre and land have separate time windows, so their sum is one or the other. At 1 the frog is
    // 1.14 wide and 0.86 long; in the air, with air at 1, it is 0.94 wide and 1.14 long.
    p.squashX = 1 + 0.14 * (pre + land) - 0.06 * air;
    p.squashY = 1 - 0.14 * (pre + land) + 0.14 * air;
    // Turns toward the jump by t = 0.22 and back between 0.76 and 0.98, so the strip ends facing
    // up whatever the direction was.
    if (j.turn != 0) p.angle = j.turn * Ease(t / 0.22) * (1 - Ease((t - 0.76) / 0.22));
    // With the peaks in the table, only the two rocket jumps at 0.55 pass the second test; the
    // others stay at 0.25 or below.
    p.eyes = air > 0.6 && j.peak > 0.3 ? FrogPose::EYES_WIDE : FrogPose::EYES_OPEN;
    DrawFrog(cr, p);
}

bool SaveJump(const std::string& dir, const JumpShape& j) {
    return SaveStrip(dir, j.label, kFrogCanvas + std::abs(j.dx), kFrogCanvas + std::abs(j.dy), j.frames, true,
                     [&](cairo_t* cr, int f, int n) { DrawJump(cr, j, f, n); });
}

// Small yellow stars circling over a stunned frog.
void DizzyStars(cairo_t* cr, double cx, double cy, double phase, double alpha) {
    // phase counts whole turns, so a caller passing t * 2 gets two rounds per unit of t. The stars
    // sit a third of a turn apart on a flat ellipse, which makes the ring look tilted.
    for (int k = 0; k < 3; ++k) {
        double a = phase * 2 * kPi + k * 2 * kPi / 3;
        StarPath(cr, cx + 20 * std::cos(a), cy + 8 * std::sin(a), 5, 2.2, a);
        FillLit(cr, Hex(0xffd83a), 1.2, alpha);
    }
}

void Ripples(cairo_t* cr, double cx, double cy, double t, int rings, double alpha) {
    // The rings are spaced evenly over one cycle: with three rings and t = 0.5 they stand at 0.5,
    // 0.83 and 0.17. Opacity reaches 0 as r nears 1, which hides the jump back to the smallest
    // size. t must not be negative, as fmod would keep the sign.
    for (int k = 0; k < rings; ++k) {
        double r = std::fmod(t + k / static_cast<double>(rings), 1.0);
        EllipsePath(cr, cx, cy, 12 + 30 * r, 6 + 14 * r);
        SetColour(cr, Hex(0xe8fbff), alpha * (1 - r));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

void Bubbles(cairo_t* cr, double cx, double cy, double t, int seed, double alpha) {
    // Created anew for each frame from the seed the caller keeps fixed, so that a bubble holds its
    // column, speed and size through the strip. Adding or reordering draws changes every bubble
    // after that point.
    Scatter s(seed);
    for (int k = 0; k < 6; ++k) {
        double ox = s.Uniform(-16, 16), speed = s.Uniform(0.6, 1.2), r = s.Uniform(1.5, 3.5);
        double life = std::fmod(t * speed + k / 6.0, 1.0);
        EllipsePath(cr, cx + ox + 3 * std::sin(life * 9 + k), cy - 30 * life, r, r);
        SetColour(cr, Hex(0xeaffff), alpha * (1 - life));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

void Smoke(cairo_t* cr, double cx, double cy, double t, double alpha) {
    for (int k = 0; k < 3; ++k) {
        // A puff lives two thirds of a unit of t, and the three are a third of a life apart.
        // Callers speed this up further by passing a multiple of their own t.
        double life = std::fmod(t * 1.5 + k / 3.0, 1.0);
        EllipsePath(cr, cx + 6 * std::sin(k * 2.1 + t * 6), cy - 8 - 30 * life, 5 + 8 * life, 5 + 8 * life);
        SetColour(cr, Hex(0x6b6b6b), alpha * 0.6 * (1 - life));
        cairo_fill(cr);
    }
}

// Only the breathing in is drawn; breathing out comes from the play order that the FROG_IDLE job
// writes. The last frame is therefore the turning point, and the blink happens there.
void Idle(cairo_t* cr, int f, int n) {
    double b = FrameT(f, n);
    FrogPose p;
    p.x = C, p.y = C;
    p.squashX = 1 + 0.05 * b;
    p.squashY = 1 - 0.02 * b;
    p.arms = 0.08 * b;
    if (f == n - 1) p.eyes = FrogPose::EYES_CLOSED;
    DrawFrog(cr, p);
}

// Where Bump is 1 the tongue's tip ends about 87 pixels from the centre, (18 + 58 + 4.5) * 1.08,
// which is why this strip has a canvas of its own. The swing is one full sine, 0.7 radians to the
// frog's right and then to its left.
void CatchInsect(cairo_t* cr, int f, int n) {
    const double c = kCatchCanvas / 2.0;
    double t = FrameT(f, n);
    FrogPose p;
    p.x = c, p.y = c;
    p.tongue = 58 * Bump(t);
    p.tongueAngle = 0.7 * std::sin(t * 2 * kPi);
    p.squashY = 1 + 0.08 * Bump(t);
    p.arms = 0.3 * Bump(t);
    p.eyes = t > 0.2 && t < 0.8 ? FrogPose::EYES_CLOSED : FrogPose::EYES_OPEN;
    DrawFrog(cr, p);
}

void Pierced(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    FrogPose p;
    // A fast shiver of 3 pixels that stops at t = 0.4, before the hop has ended at 0.5.
    p.x = C + (t < 0.4 ? 3 * std::sin(t * 60) : 0), p.y = C;
    double hop = t < 0.5 ? Bump(t / 0.5) : 0;
    p.scale = 1 + 0.15 * hop;
    p.lift = 14 * hop;
    p.stretch = hop;
    p.tint = 0.5 * Bump(Clamp01(t / 0.5));
    p.tintColour = Hex(0xfff0f0);
    p.eyes = t < 0.75 ? FrogPose::EYES_WIDE : FrogPose::EYES_OPEN;
    DrawFrog(cr, p);
    // The fade's input gets to 1 at t = 0.95, just where the stars stop being drawn, so the two
    // limits belong together.
    if (t > 0.15 && t < 0.95) DizzyStars(cr, C, C - 24, t * 2, 1 - Ease((t - 0.75) / 0.2));
}

void Finish(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    double hop = Bump(Clamp01(t / 0.8));
    FrogPose p;
    p.x = C, p.y = C + 2;
    p.scale = 1 + 0.3 * hop;
    p.lift = 24 * hop;
    // One whole turn, done by t = 0.7 while the hop lasts until 0.8. Ending on 2 pi leaves the
    // frog facing up again.
    p.angle = 2 * kPi * Ease(Clamp01((t - 0.1) / 0.6));
    p.stretch = hop;
    p.arms = hop;
    p.eyes = FrogPose::EYES_HAPPY;
    DrawFrog(cr, p);
    // A constant seed gives each star the same direction in all frames, so it flies outward in a
    // straight line instead of jumping about. The term k * 0.04 below staggers their appearance.
    Scatter s(77);
    for (int k = 0; k < 7; ++k) {
        double a = s.Uniform(0, 2 * kPi), r = 18 + 26 * Ease(t) + s.Uniform(0, 8);
        double alpha = Bump(Clamp01(t * 1.3 - k * 0.04));
        StarPath(cr, C + r * std::cos(a), C + r * std::sin(a), 4.5, 1.8, a + t * 3);
        FillLit(cr, k % 2 ? Hex(0xfff07a) : Hex(0x9ff7ff), 1, alpha);
    }
}

// Works on the frame number instead of the time, because the three frames are separate pictures:
// the impact, the flattened frog, and the same with stars.
void KnockedOver(cairo_t* cr, int f, int) {
    FrogPose p;
    p.x = C, p.y = C;
    if (f == 0) {
        p.squashX = 1.35, p.squashY = 0.6, p.eyes = FrogPose::EYES_WIDE;
    } else {
        p.spread = 1, p.squashY = 0.55, p.squashX = 1.2, p.eyes = FrogPose::EYES_X;
        p.tint = 0.25, p.tintColour = Hex(0x3c5a2a);
    }
    DrawFrog(cr, p);
    if (f >= 1) {
        // Tyre tread across the flattened frog.
        for (int k = 0; k < 7; ++k) {
            // Bars 5 wide at steps of 9 leave gaps of 4 and run from C - 30 to C + 29.
            RoundedRect(cr, C - 30 + k * 9, C - 6, 5, 12, 1.5);
            FillFlat(cr, Hex(0x2b2b2b), 0.45);
        }
    }
    if (f == 2) DizzyStars(cr, C, C - 18, 0.3, 1);
}

void Drown(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    // Ripples go beneath the frog and bubbles above it, so their order around DrawFrog matters.
    Ripples(cr, C, C + 4, t * 1.5, 3, 0.8 * (1 - Ease((t - 0.7) / 0.3)));
    FrogPose p;
    p.x = C, p.y = C + 4 * t;
    p.scale = 1 - 0.45 * Ease(t);
    // The frog is gone by t = 0.95, whereas the ripples and bubbles go on fading until 1.
    p.alpha = 1 - Ease((t - 0.35) / 0.6);
    p.tint = 0.6 * Ease(t), p.tintColour = Hex(0x2a8fa0);
    p.arms = 0.5 + 0.5 * std::sin(t * 30);
    p.eyes = FrogPose::EYES_WIDE;
    p.shadow = false;
    DrawFrog(cr, p);
    Bubbles(cr, C, C, t * 2, 11, Clamp01(t * 3) * (1 - Ease((t - 0.8) / 0.2)));
}

// direction is 1 for a pull to the right and -1 to the left; it mirrors both the path and the spin
// of one and a half turns. After a short hop the frog shrinks toward nothing by t = 0.85, where
// DrawFrog's scale check takes over.
void KillTruck(cairo_t* cr, int f, int n, int direction) {
    double t = FrameT(f, n);
    FrogPose p;
    double pull = Ease((t - 0.25) / 0.6);
    p.x = C + direction * 36 * pull, p.y = C - 10 * Bump(Clamp01(t / 0.3)) - 8 * pull;
    p.scale = (1 + 0.15 * Bump(Clamp01(t / 0.3))) * (1 - pull);
    p.angle = direction * 3 * kPi * pull;
    p.eyes = FrogPose::EYES_WIDE;
    p.stretch = Bump(Clamp01(t / 0.3));
    p.arms = 1;
    p.alpha = 1 - Ease((t - 0.7) / 0.2);
    DrawFrog(cr, p);
    // Placed from the pose's current position, so the stars travel with the frog, and they have
    // faded out by the cut at 0.85.
    if (t > 0.2 && t < 0.85) DizzyStars(cr, p.x, p.y - 16, t * 3, 1 - Ease((t - 0.6) / 0.25));
}

void KillBoxDrown(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    Ripples(cr, C, C + 6, t * 1.2, 3, Clamp01(t * 2) * (1 - Ease((t - 0.75) / 0.25)));
    FrogPose p;
    p.x = C, p.y = C + 6 * t;
    p.scale = 1 - 0.5 * Ease((t - 0.15) / 0.8);
    p.alpha = 1 - Ease((t - 0.45) / 0.5);
    p.tint = 0.6 * Ease(t), p.tintColour = Hex(0x2a8fa0);
    p.arms = 0.5 + 0.5 * std::sin(t * 26);
    // The offset of 1 radian keeps the back legs out of step with the arms, so that the kicking
    // looks like swimming.
    p.stretch = 0.5 + 0.5 * std::sin(t * 26 + 1);
    p.eyes = FrogPose::EYES_WIDE;
    // The frog still stands on solid ground for the first fifth; once it sinks the shadow has to
    // go.
    p.shadow = t < 0.2;
    DrawFrog(cr, p);
    Bubbles(cr, C, C + 4, t * 2, 23, Clamp01((t - 0.3) * 3) * (1 - Ease((t - 0.85) / 0.15)));
}

void KillBoxHammer(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    FrogPose p;
    p.x = C, p.y = C;
    if (t < 0.35) {
        p.eyes = FrogPose::EYES_WIDE;
        p.squashY = 1 + 0.06 * std::sin(t * 40);
    } else {
        // The blow falls at t = 0.35 and takes 0.12, so by 0.47 the frog is 0.7 long and 1.12
        // wide. The stars wait until 0.5, after the squash is complete.
        double k = Ease((t - 0.35) / 0.12);
        p.squashY = 1 - 0.3 * k;
        p.squashX = 1 + 0.12 * k;
        p.spread = 0.7 * k;
        p.eyes = FrogPose::EYES_X;
    }
    DrawFrog(cr, p);
    if (t > 0.5) DizzyStars(cr, C, C - 12, t * 2, 1 - Ease((t - 0.85) / 0.15));
}

void Bolt(cairo_t* cr, double x, double yTop, double yBottom, int seed, double alpha) {
    Scatter s(seed);
    cairo_move_to(cr, x, yTop);
    double y = yTop;
    while (y < yBottom) {
        // The limit puts the last point exactly on yBottom, which also ends the loop. A drop of 70
        // pixels takes 6 to 10 segments of 7 to 12 each; if yTop is not above yBottom, no segment
        // is added.
        y = std::min(yBottom, y + s.Uniform(7, 12));
        cairo_line_to(cr, x + s.Uniform(-7, 7), y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, Hex(0x8fd6ff), alpha * 0.6);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    SetColour(cr, Hex(0xffffff), alpha);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void KillBoxRedButton(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    FrogPose p;
    p.x = C, p.y = C;
    const double strike = 0.5;
    if (t < strike) {
        p.eyes = FrogPose::EYES_WIDE;
    } else {
        double burn = Ease((t - strike) / 0.25);
        p.tint = 0.85 * burn, p.tintColour = Hex(0x2a2a2a);
        p.eyes = FrogPose::EYES_X;
        p.squashY = 1 - 0.15 * Ease((t - 0.6) / 0.3);
        p.alpha = 1 - Ease((t - 0.75) / 0.25);
    }
    // The glow is painted behind the frog and the bolt in front of it. The bolt starts 0.05 ahead
    // of the strike, and both end at 0.7.
    if (t >= strike && t < strike + 0.2) Glow(cr, C, C, 46, Hex(0xfff6a8), 0.8);
    DrawFrog(cr, p);
    // The frame number goes into the seed, so the zigzag differs from frame to frame and the
    // lightning flickers.
    if (t >= strike - 0.05 && t < strike + 0.2) Bolt(cr, C, 0, C, f * 13 + 5, 1);
    if (t > strike + 0.1) Smoke(cr, C, C, t * 2, 1 - Ease((t - 0.85) / 0.15));
}

void KillBoxBomb(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    FrogPose p;
    p.x = C, p.y = C;
    // The frog is charred from t = 0.3 on, just after Explosion begins to paint at 0.28. Both
    // strips have 14 frames, so moving one of these limits alone shifts the two against each
    // other.
    if (t < 0.3) {
        p.eyes = FrogPose::EYES_WIDE;
        p.stretch = Bump(t / 0.3) * 0.4;
    } else {
        p.tint = 0.9, p.tintColour = Hex(0x262626);
        p.eyes = FrogPose::EYES_X;
        p.scale = 1 - 0.2 * Ease((t - 0.5) / 0.5);
        p.alpha = 1 - Ease((t - 0.6) / 0.4);
    }
    DrawFrog(cr, p);
    if (t > 0.3) Smoke(cr, C, C, t * 1.5, 1 - Ease((t - 0.8) / 0.2));
}

void Jaws(cairo_t* cr, double cx, double cy, double open, double scale) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    for (int s = -1; s <= 1; s += 2) {
        cairo_save(cr);
        // The halves turn in opposite directions about a common hinge at the origin. An open value
        // of 0.8 turns each by 0.72 radians, and 0 closes them. The teeth are drawn inside the
        // same rotation and so move with their half.
        cairo_rotate(cr, s * open * 0.9);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, s * 10, -26, s * 30, -22, s * 34, 2);
        cairo_curve_to(cr, s * 24, 6, s * 10, 6, 0, 0);
        cairo_close_path(cr);
        FillLit(cr, Hex(0x5b6f8a), 2);
        for (int k = 0; k < 4; ++k) {
            double x = s * (6 + k * 6);
            cairo_move_to(cr, x - 2.5, 2);
            cairo_line_to(cr, x, -5);
            cairo_line_to(cr, x + 2.5, 2);
            cairo_close_path(cr);
            FillLit(cr, Hex(0xfbfbf2), 0.8);
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void KillPiranha(cairo_t* cr, int f, int n) {
    double t = FrameT(f, n);
    const double snap = 0.45;
    Ripples(cr, C, C + 4, t * 1.4, 3, 0.8 * (1 - Ease((t - 0.8) / 0.2)));
    // The frog disappears at the very moment the jaws begin to close, and the jaws are painted
    // over it until then.
    if (t < snap) {
        FrogPose p;
        p.x = C, p.y = C;
        p.eyes = t > 0.15 ? FrogPose::EYES_WIDE : FrogPose::EYES_OPEN;
        p.stretch = Bump(Clamp01((t - 0.15) / 0.3)) * 0.5;
        DrawFrog(cr, p);
    }
    if (t > 0.15 && t < 0.8) {
        double rise = Bump(Clamp01((t - 0.15) / 0.65));
        // The opening is complete exactly at snap, since (0.45 - 0.15) / 0.3 is 1, and the closing
        // starts from there. Changing snap alone would make the jaws jump.
        double open = t < snap ? Ease((t - 0.15) / 0.3) : 1 - Ease((t - snap) / 0.08);
        Jaws(cr, C, C + 14 - 14 * rise, open * 0.8, 0.7 + 0.5 * rise);
    }
    // Drops fly from radius 10 to 38 while shrinking and fading. The factor 0.6 flattens their
    // circle to match the water surface.
    if (t > snap && t < 0.9) {
        double k = (t - snap) / 0.45;
        Scatter s(5);
        for (int d = 0; d < 8; ++d) {
            double a = s.Uniform(0, 2 * kPi), r = 10 + 28 * k;
            EllipsePath(cr, C + r * std::cos(a), C + r * std::sin(a) * 0.6, 3 * (1 - k) + 0.5, 3 * (1 - k) + 0.5);
            FillFlat(cr, Hex(0xdff8ff), 1 - k);
        }
    }
}

void ShowDownWait(cairo_t* cr, int, int) {
    // The champion on the podium: larger than life, crowned, both arms up.
    FrogPose p;
    // The crown's tip is 36 * 1.22, about 44 pixels, ahead of the frog's centre; moving the frog
    // down by 4 brings that to about 40 above C.
    p.x = C, p.y = C + 4;
    p.scale = 1.22;
    p.arms = 1;
    p.eyes = FrogPose::EYES_HAPPY;
    p.crown = true;
    DrawFrog(cr, p);
}

void InGoal(cairo_t* cr, int, int) {
    FrogPose p;
    p.x = C, p.y = C;
    p.eyes = FrogPose::EYES_HAPPY;
    p.squashX = 1.05;
    DrawFrog(cr, p);
    StarPath(cr, C + 22, C - 24, 5, 2, 0.3);
    FillLit(cr, Hex(0xfff07a), 1);
}

// One ball of fire or smoke: a radial gradient from a hot centre to a
// cooler rim, with a soft darker edge instead of a hard outline.
void FirePuff(cairo_t* cr, double x, double y, double r, Rgb core, Rgb rim, double alpha) {
    // Fire and smoke pass an opacity of 0 at the ends of their fades; nothing would show, so no
    // gradient is built.
    if (r <= 0 || alpha <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(x - 0.3 * r, y - 0.3 * r, 0, x, y, r);
    Rgb edge = Shade(rim, -0.35);
    cairo_pattern_add_color_stop_rgba(p, 0.0, core.r, core.g, core.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.55, rim.r, rim.g, rim.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.92, edge.r, edge.g, edge.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1.0, edge.r, edge.g, edge.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Explosion(cairo_t* cr, int f, int n) {
    const double c = kExplosionCanvas / 2.0;
    double t = FrameT(f, n);
    // The first frames stay empty while the bomb is still on its way.
    if (t < 0.28) return;
    // Stretches the remaining time to 0..1, and all limits below refer to this new t: a raw value
    // of 0.64 becomes 0.5.
    t = (t - 0.28) / 0.72;
    const double grow = Ease(t / 0.4);
    const double heat = Clamp01(t * 1.25);  // 0 white hot .. 1 burnt out
    const double fade = 1 - Ease((t - 0.5) / 0.5);
    // Flash and shock ring of the first instant.
    Glow(cr, c, c, 30 + 50 * grow, Hex(0xfff6c8), 0.95 * (1 - Ease(t / 0.5)));
    if (t < 0.55) {
        double k = t / 0.55;
        cairo_set_line_width(cr, 7 * (1 - k) + 1);
        EllipsePath(cr, c, c, 22 + 52 * Ease(k), 22 + 52 * Ease(k));
        SetColour(cr, Hex(0xfffbe8), 0.85 * (1 - k));
        cairo_stroke(cr);
    }
    // Smoke rises from the burnt-out fire.
    Scatter smoke(47);
    // Smoke, splinters and fire each have a generator of their own, so changing the number of one
    // leaves the pattern of the others as it is.
    for (int k = 0; k < 7; ++k) {
        double a = smoke.Uniform(0, 2 * kPi), d = smoke.Uniform(14, 30) * grow + 10 * t;
        double r = smoke.Uniform(14, 22) * (0.5 + 0.9 * t);
        double alpha = 0.75 * Clamp01((t - 0.25) * 3) * fade;
        FirePuff(cr, c + d * std::cos(a), c + d * std::sin(a) - 8 * t, r, Hex(0x8a8480), Hex(0x5e5854), alpha);
    }
    // Splinters of the box fly out with short streaks behind them;
    // the fire covers them until they are clear of it.
    Scatter bits(53);
    for (int k = 0; k < 12; ++k) {
        double a = bits.Uniform(0, 2 * kPi), speed = bits.Uniform(45, 75);
        // The heads start 16 pixels from the centre and end 61 to 91 away, which the canvas has to
        // hold. The streak shrinks from 10 pixels to nothing at t = 1.
        double d = 16 + speed * Ease(t / 0.75), tail = 10 * (1 - t);
        double x = c + d * std::cos(a), y = c + d * std::sin(a);
        cairo_move_to(cr, x - tail * std::cos(a), y - tail * std::sin(a));
        cairo_line_to(cr, x, y);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Every third splinter is a thicker golden spark: 4 of the 12, the rest being brown wood.
        cairo_set_line_width(cr, k % 3 ? 3 : 4.5);
        SetColour(cr, k % 3 ? Hex(0x6b4222) : Hex(0xffd25a), fade);
        cairo_stroke(cr);
    }
    // Balls of fire that swell, cool from white through orange to red and shrink.
    Scatter fire(31);
    for (int k = 0; k < 10; ++k) {
        double a = fire.Uniform(0, 2 * kPi), d = fire.Uniform(6, 30) * grow;
        // A ball drawn with 20 starts at 9, swells to 25 by t = 0.4 and, from 0.45 on, shrinks to
        // 10.
        double r = fire.Uniform(13, 24) * (0.45 + 0.8 * grow) * (1 - 0.6 * Ease((t - 0.45) / 0.55));
        Rgb core = Mix(Hex(0xfffbe0), Hex(0xffc23a), heat);
        Rgb rim = Mix(Hex(0xffa51e), Hex(0xc8321a), heat);
        FirePuff(cr, c + d * std::cos(a), c + d * std::sin(a), r, core, rim, 0.95 * fade);
    }
}

}  // namespace

// Registers one job per animation; painting happens when a job is run with its output directory,
// so whatever a job refers to must outlive this call.
void AddFrogJobs(JobList& jobs) {
    // Has to be static: the jobs below keep references to these rows and run after this function
    // has returned.
    static const JumpShape jumps[] = {
        {"FROG_MOVE_UP", 24, 0, 75, 0.2, 0, false},
        {"FROG_MOVE_DOWN", 25, 0, -75, 0.2, kPi, false},
        {"FROG_MOVE_LEFT", 18, -40, 0, 0.12, -kPi / 2, false},
        {"FROG_MOVE_RIGHT", 19, 40, 0, 0.12, kPi / 2, false},
        {"FROG_MOVE_UP_TRUCK_UP", 22, 0, 85, 0.25, 0, false},
        {"FROG_MOVE_UP_TRUCK_DOWN", 22, 0, 65, 0.2, 0, false},
        {"FROG_MOVE_DOWN_TRUCK_DOWN", 22, 0, -85, 0.22, kPi, false},
        {"FROG_ROCKET_JUMP", 27, 0, 140, 0.55, 0, true},
        {"FROG_ROCKET_JUMP_BOARDING", 27, 0, 150, 0.55, 0, true},
    };
    for (const JumpShape& j : jumps) jobs.push_back({j.label, [&j](const std::string& dir) { return SaveJump(dir, j); }});

    // The outer lambda uses jobs by reference during this call only, while the stored job copies
    // its label pointer, counts and function. Painters that need further arguments, such as
    // KillTruck, do not fit this signature and get jobs of their own.
    auto still = [&jobs](const char* label, int frames, void (*draw)(cairo_t*, int, int), int canvas = kFrogCanvas) {
        jobs.push_back({label, [=](const std::string& dir) {
                            return SaveStrip(dir, label, canvas, canvas, frames, true, draw);
                        }});
    };
    // The play order is written only if the strip was saved, and its count of 10 must equal the
    // strip's number of frames.
    jobs.push_back({"FROG_IDLE", [](const std::string& dir) {
                        // Breathes in over the frames and out again; the last
                        // frame (in the middle of the order) blinks.
                        return SaveStrip(dir, "FROG_IDLE", kFrogCanvas, kFrogCanvas, 10, true, Idle) &&
                               SaveFrames(dir, NormalisedLabel("FROG_IDLE"), PingPong(10));
                    }});
    still("FROG_CATCH_INSECT", 25, CatchInsect, kCatchCanvas);
    still("FROG_PIERCED", 29, Pierced);
    still("FROG_FINISH", 22, Finish);
    // KnockedOver gives frames 0, 1 and 2 their own pictures, so this count is tied to its code.
    still("FROG_KNOCKED_OVER", 3, KnockedOver);
    still("FROG_DROWN", 23, Drown);
    still("FROG_KILL_BOX_DROWN", 20, KillBoxDrown);
    still("FROG_KILL_BOX_HAMMER", 20, KillBoxHammer);
    still("FROG_KILL_BOX_RED_BUTTON", 24, KillBoxRedButton);
    still("FROG_KILL_BOX_BOMB", 14, KillBoxBomb);
    still("FROG_KILL_PIRANHA", 16, KillPiranha);
    still("FROG_SHOW_DOWN_WAIT", 1, ShowDownWait);
    still("EXPLOSION", 14, Explosion, kExplosionCanvas);
    // One job yields both directions; if the right-hand strip fails, the left-hand one is not
    // attempted and the job reports failure.
    jobs.push_back({"FROG_KILL_TRUCK", [](const std::string& dir) {
                        return SaveStrip(dir, "FROG_KILL_TRUCK_RIGHT", kFrogCanvas, kFrogCanvas, 22, true,
                                         [](cairo_t* cr, int f, int n) { KillTruck(cr, f, n, 1); }) &&
                               SaveStrip(dir, "FROG_KILL_TRUCK_LEFT", kFrogCanvas, kFrogCanvas, 22, true,
                                         [](cairo_t* cr, int f, int n) { KillTruck(cr, f, n, -1); });
                    }});
    // The goal pose is a still picture drawn uncropped: the whole canvas is
    // placed by the same default offset as every other frog state.
    jobs.push_back({"FROG_IN_GOAL", [](const std::string& dir) {
                        return SaveStrip(dir, "FROG_IN_GOAL", kFrogCanvas, kFrogCanvas, 1, true, InGoal);
                    }});
}
