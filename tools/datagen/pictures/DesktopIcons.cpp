/*
 * Draws the game icon once per listed size and saves each as a PNG in its own theme folder beside
 * the data directory. The folder is made first, then the picture is drawn and written, and the
 * first failure stops the work with a message. Icons already written by then stay on disk.
 */
#include "pictures/DesktopIcons.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "pictures/ArtPieces.h"

namespace fs = std::filesystem;

namespace {

bool WriteIcon(const fs::path& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    DrawGameIcon(cr, size);
    cairo_destroy(cr);
    // A surface that could not be created comes back from cairo as an error object, not null, so
    // that failure shows up in this status too.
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
    // Run in /work, a dataDir of "out/data" gives /work/out/icons/hicolor.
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
