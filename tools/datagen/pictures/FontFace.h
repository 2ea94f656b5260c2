// The one typeface of the game, DejaVu Sans Bold, opened once through
// FreeType and shared by every picture that writes text.
#pragma once

#include <cairo.h>

#include <string>

// Path of the font file the data tool renders from.
const std::string& BoldFontPath();
// Opens the face (first call; not thread-safe) and returns it; null when the
// font file is missing, after printing why.
bool OpenBoldFontFace();
cairo_font_face_t* BoldFontFace();
