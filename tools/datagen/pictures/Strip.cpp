/*
 * Paints animation frames into one tall picture and hands it on to be saved. RenderStrip calls the
 * drawer once per frame and gives the surface to its caller, who must destroy it; the two Save
 * functions do so themselves. The helpers below supply frame timing and order.
 */
#include "pictures/Strip.h"

#include "pictures/Catalogue.h"
#include "pictures/PictureFiles.h"

cairo_surface_t* RenderStrip(int width, int height, int count, const FrameDrawer& draw) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height * count);
    cairo_t* cr = cairo_create(surface);
    for (int i = 0; i < count; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, static_cast<double>(height) * i);
        // Each frame is clipped to its cell, so a drawing that overshoots cannot spill into its
        // neighbour.
        cairo_rectangle(cr, 0, 0, width, height);
        cairo_clip(cr);
        cairo_new_path(cr);
        draw(cr, i, count);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    return surface;
}

bool SaveStrip(const std::string& dir, const std::string& label, int width, int height, int count, bool alphaMap,
               const FrameDrawer& draw) {
    cairo_surface_t* surface = RenderStrip(width, height, count, draw);
    bool ok = SaveSprite(dir, NormalisedLabel(label), surface, alphaMap);
    cairo_surface_destroy(surface);
    return ok;
}

bool SaveShadowPicture(const std::string& dir, const std::string& label, int width, int height,
                       const FrameDrawer& draw) {
    cairo_surface_t* surface = RenderStrip(width, height, 1, draw);
    bool ok = SaveShadow(dir, NormalisedLabel(label), surface);
    cairo_surface_destroy(surface);
    return ok;
}

// FrameT reaches 1 on the last frame, while LoopT stops short of it because the next round starts
// there: five frames end at 1 or at 0.8.
double FrameT(int frame, int count) { return count > 1 ? static_cast<double>(frame) / (count - 1) : 0.0; }
double LoopT(int frame, int count) { return count > 0 ? static_cast<double>(frame) / count : 0.0; }

std::vector<int> PingPong(int count) {
    std::vector<int> order;
    for (int i = 0; i < count; ++i) order.push_back(i);
    // Leaves out both ends so they do not show twice: 4 gives 0 1 2 3 2 1.
    for (int i = count - 2; i > 0; --i) order.push_back(i);
    return order;
}
