/*
 * Opens one bold font through FreeType and wraps it as a cairo font face shared by the whole
 * program. Opening has to succeed before the getter returns anything but null; later calls find
 * the face and return at once. The FreeType library and face stay open because the cairo face
 * draws through them.
 */
#include "pictures/FontFace.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace {
FT_Library library = nullptr;
FT_Face face = nullptr;
cairo_font_face_t* cairoFace = nullptr;
}  // namespace

const std::string& BoldFontPath() {
    static const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return path;
}

bool OpenBoldFontFace() {
    if (cairoFace) return true;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "tarvellion-data: FreeType does not start\n");
        return false;
    }
    if (FT_New_Face(library, BoldFontPath().c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "tarvellion-data: cannot open the font %s\n", BoldFontPath().c_str());
        return false;
    }
    cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    return cairoFace != nullptr;
}

cairo_font_face_t* BoldFontFace() { return cairoFace; }
