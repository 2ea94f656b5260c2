#include "pictures/DesktopIcons.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pictures/FrogArt.h"
#include "pictures/Paint.h"

namespace fs = std::filesystem;

namespace {

// The window icon's drawing (Hud.cpp) is laid out on 64 x 64; the same
// strokes at another scale keep the design and its 2 px outline at 64.
void DrawIcon(cairo_t* cr, int size) {
    const double scale = size / 64.0;
    cairo_scale(cr, scale, scale);
    EllipsePath(cr, 32, 32, 30, 30);
    FillLit(cr, Hex(0x2a9db0), 2);
    DrawFrogFace(cr, 32, 34, 48, true);
}

bool WriteIcon(const fs::path& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "tarvellion-data: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace

bool WriteDesktopIcons(const std::string& dataDir) {
    std::error_code error;
    const fs::path root = fs::absolute(dataDir, error).lexically_normal().parent_path() / "icons" / "hicolor";
    if (error) {
        std::fprintf(stderr, "tarvellion-data: cannot place the icons beside %s: %s\n", dataDir.c_str(),
                     error.message().c_str());
        return false;
    }
    for (int size : kDesktopIconSizes) {
        const fs::path folder = root / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(folder, error);
        if (error) {
            std::fprintf(stderr, "tarvellion-data: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
            return false;
        }
        if (!WriteIcon(folder / "tarvellion.png", size)) return false;
    }
    return true;
}
