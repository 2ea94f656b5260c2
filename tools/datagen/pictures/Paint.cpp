/*
 * Drawing helpers for the pictures, built on cairo: colours as 0..1 triples, shape paths, fills,
 * soft light, kerned text, and small number functions for scatter and motion. A caller adds one or
 * more shapes to the context's path, then calls a fill, which paints them together and empties the
 * path. SoftShadow and Glow build and fill their own circle, so no path should be pending when
 * they are called. Text needs the bold face, which GeneratePictures opens before it runs the jobs.
 */
#include "pictures/Paint.h"

#include <algorithm>
#include <cmath>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "pictures/FontFace.h"

// Takes 0xRRGGBB and ignores the top byte: 0xf08a24 becomes about 0.94, 0.54, 0.14.
Rgb Hex(uint32_t rgb) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0};
}

Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Positive f moves toward white and negative toward black, so a channel of 0.5 becomes 0.64 at
// 0.28 and 0.41 at -0.18. Keep f within -1..1, since Mix does not clamp.
Rgb Shade(Rgb c, double f) {
    return f >= 0 ? Mix(c, {1, 1, 1}, f) : Mix(c, {0, 0, 0}, -f);
}

void SetColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corner arcs overlap. At exactly half,
    // the ends become semicircles.
    r = std::min({r, w / 2, h / 2});
    // Keeps cairo from drawing a line from an earlier shape to this one. The arcs run clockwise
    // from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the context into an error state, so an ellipse without area adds
    // nothing.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_close_path(cr);
    // Restored before the caller strokes, so the path keeps its ellipse shape but the pen is not
    // stretched with it.
    cairo_restore(cr);
}

void FillLit(cairo_t* cr, Rgb base, double outline, double alpha) {
    double x1, y1, x2, y2;
    // The light runs from the top left to the bottom right corner of the path's bounding box, so
    // shapes filled together share one gradient.
    cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    cairo_pattern_t* light = cairo_pattern_create_linear(x1, y1, x2, y2);
    Rgb hi = Shade(base, 0.28), lo = Shade(base, -0.18);
    cairo_pattern_add_color_stop_rgba(light, 0.0, hi.r, hi.g, hi.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 0.5, base.r, base.g, base.b, alpha);
    cairo_pattern_add_color_stop_rgba(light, 1.0, lo.r, lo.g, lo.b, alpha);
    cairo_set_source(cr, light);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(light);
    // The outline is centred on the edge, so a width of 2 reaches 1 beyond the shape. Both
    // branches leave the path empty; otherwise the next shape would be filled together with this
    // one.
    if (outline > 0) {
        SetColour(cr, Shade(base, -0.55), alpha);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_new_path(cr);
    }
}

void FillFlat(cairo_t* cr, Rgb c, double alpha) {
    SetColour(cr, c, alpha);
    cairo_fill(cr);
}

void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // A unit circle stretched to the ellipse, so the radial gradient stretches along with it. With
    // alpha 0.35 the shadow is 0.35 in the middle, 0.21 at 60 % of the way out and gone at the
    // rim.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0, 0, 0, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double radius, Rgb c, double alpha) {
    if (radius <= 0) return;
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 0.4, c.r, c.g, c.b, alpha * 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart, alternating outer and inner. The quarter turn back puts the
        // first tip at the top, as y grows downward.
        double a = rotation - kPi / 2 + i * kPi / 5;
        double r = (i % 2) ? inner : outer;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void SelectBoldFont(cairo_t* cr, double size) {
    cairo_set_font_face(cr, BoldFontFace());
    cairo_set_font_size(cr, size);
}

namespace {

// The glyphs of `text` with the pen starting at (x, y), moved by the font's
// kerning pairs: the plain text calls place glyphs by their advances alone,
// which leaves holes in pairs such as T A or A V. Returns the advance of the
// whole line.
double KernedGlyphs(cairo_t* cr, const std::string& text, double x, double y, std::vector<cairo_glyph_t>& out) {
    cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    out.clear();
    if (cairo_scaled_font_text_to_glyphs(font, x, y, text.c_str(), -1, &glyphs, &count, nullptr, nullptr, nullptr) !=
        CAIRO_STATUS_SUCCESS)
        return 0;
    cairo_text_extents_t plain;
    // Measured before the glyphs are moved: the advance comes from their positions, so measuring
    // later would count the kerning twice in the returned sum.
    cairo_scaled_font_glyph_extents(font, glyphs, count, &plain);
    cairo_matrix_t m;
    cairo_get_font_matrix(cr, &m);
    double shift = 0;
    // May be null, in which case the text keeps its plain spacing and there is nothing to unlock.
    FT_Face face = cairo_ft_scaled_font_lock_face(font);
    for (int i = 0; i < count; ++i) {
        if (i > 0 && face && FT_HAS_KERNING(face)) {
            FT_Vector k;
            // Font units, scaled here by the font size in user space, so the
            // pairs are right under any transformation.
            if (FT_Get_Kerning(face, glyphs[i - 1].index, glyphs[i].index, FT_KERNING_UNSCALED, &k) == 0)
                shift += k.x * m.xx / face->units_per_EM;
        }
        // The shift adds up along the line, so each pair moves its second glyph and everything
        // after it. In a font of 1000 units per em, a pair of -50 at size 40 pulls the rest 2 to
        // the left.
        glyphs[i].x += shift;
        out.push_back(glyphs[i]);
    }
    if (face) cairo_ft_scaled_font_unlock_face(font);
    cairo_glyph_free(glyphs);
    return plain.x_advance + shift;
}

}  // namespace

// Uses the same layout as DrawTitleText, so the two agree on width. It leaves the bold font
// selected on the context.
double TextWidth(cairo_t* cr, const std::string& text, double size) {
    SelectBoldFont(cr, size);
    std::vector<cairo_glyph_t> glyphs;
    return KernedGlyphs(cr, text, 0, 0, glyphs);
}

void DrawTitleText(cairo_t* cr, const std::string& text, double cx, double baseline, double size, Rgb fill,
                   Rgb outline, double outlineWidth) {
    SelectBoldFont(cr, size);
    std::vector<cairo_glyph_t> glyphs;
    const double width = KernedGlyphs(cr, text, 0, baseline, glyphs);
    // The line was laid out from x = 0 to learn its width. With cx = 100 and a width of 60, it now
    // starts at 70.
    for (cairo_glyph_t& g : glyphs) g.x += cx - width / 2;
    cairo_new_path(cr);
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    if (outlineWidth > 0) {
        SetColour(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which covers the inner half, so about half of outlineWidth
        // shows around the letters. The path is kept for that fill.
        cairo_stroke_preserve(cr);
    }
    // Light at 0.8 of the size above the baseline, down to the plain fill at the baseline. Parts
    // below it keep the plain fill, because cairo extends a gradient's end colours.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
    Rgb hi = Shade(fill, 0.45);
    cairo_pattern_add_color_stop_rgb(p, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(p, 1, fill.r, fill.g, fill.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// A xorshift generator: the same starting state gives the same sequence, which keeps pictures
// repeatable. The state must not be zero, as zero stays zero.
uint32_t Scatter::Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Includes lo but not hi, in a million steps: Uniform(2, 4) gives 2.5 when the remainder is
// 250000.
double Scatter::Uniform(double lo, double hi) {
    return lo + (hi - lo) * (Next() % 1000000) / 1000000.0;
}

double Clamp01(double t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Starts and ends with zero slope: 0.25 gives about 0.16, and 0.5 gives 0.5.
double Ease(double t) {
    t = Clamp01(t);
    return t * t * (3 - 2 * t);
}
// Rises from 0 to 1 at t = 0.5 and falls back; outside 0..1 it stays at about zero.
double Bump(double t) { return std::sin(kPi * Clamp01(t)); }
