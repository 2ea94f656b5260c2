// Drawing helpers shared by every picture of the game: the palette, path
// shapes and the house style (flat colour with a soft light from the top
// left, a darker 2 px outline, rounded forms).
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

struct Rgb {
    double r, g, b;
};

Rgb Hex(uint32_t rgb);
Rgb Mix(Rgb a, Rgb b, double t);
// f > 0 lightens toward white, f < 0 darkens toward black.
Rgb Shade(Rgb c, double f);
void SetColour(cairo_t* cr, Rgb c, double alpha = 1.0);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);

// Fills the current path with `base` lit from the top left and strokes a
// darker outline of `outline` pixels; the path is consumed.
void FillLit(cairo_t* cr, Rgb base, double outline = 2.0, double alpha = 1.0);
// Fills the current path flat; the path is consumed.
void FillFlat(cairo_t* cr, Rgb c, double alpha = 1.0);
// A soft dark ellipse (the contact shadow under things that stand or float).
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// A soft round glow of colour c.
void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha);
// Five-pointed star path.
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation);

// Text in DejaVu Sans Bold (size in pixels), lit fill and outline, centred on x.
void DrawTitleText(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Rgb fill,
                   Rgb outline, double outlineWidth);
double TextWidth(cairo_t* cr, const std::string& text, double size);
void SelectBoldFont(cairo_t* cr, double size);

// Deterministic pseudo-random numbers for scatter work (fixed seeds).
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state(seed ? seed : 1) {}
    uint32_t Next();
    double Uniform(double lo, double hi);  // in [lo, hi)

private:
    uint32_t state;
};

// Smooth curves for motion.
double Ease(double t);          // 0..1 ease in and out
double Clamp01(double t);
double Bump(double t);          // 0 at 0 and 1, 1 at 0.5 (sine)
constexpr double kPi = 3.14159265358979323846;
