// Writers for the picture files the game's loaders read: uncompressed
// bottom-up Windows bitmaps with the 40-byte information header (24-bit
// colour, 8-bit grey alpha maps, 1-bit shapes), baseline JPEG, and the
// frame-order text files. Every writer is deterministic and returns false,
// after printing the reason, when the file cannot be written.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

// 24-bit bitmap from blue, green, red rows, top row first.
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgr);
// 8-bit bitmap with a grey colour table; `grey` holds one byte per pixel, top row first.
bool WriteBmp8Grey(const std::string& path, int width, int height, const std::vector<uint8_t>& grey);
// 1-bit bitmap; `bits` holds one byte per pixel (0 or 1), top row first. The
// bit value is what the game reads: 0 marks a shadow pixel.
bool WriteBmp1(const std::string& path, int width, int height, const std::vector<uint8_t>& bits);
// Baseline JPEG from red, green, blue rows, top row first.
bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, int quality);
bool WriteText(const std::string& path, const std::string& text);

// Stores a drawn Cairo picture as name.bmp (transparent pixels in magenta)
// and, with `alphaMap`, nameAlpha.bmp holding the opacity. Without an alpha
// map, pixels of at least half opacity are kept and the rest are magenta.
bool SaveSprite(const std::string& dir, const std::string& name, cairo_surface_t* surface, bool alphaMap);
// Stores an opaque picture as name.jpg (alpha ignored).
bool SaveJpeg(const std::string& dir, const std::string& name, cairo_surface_t* surface, int quality);
// Stores a 1-bit shadow shape: pixels of at least half opacity are shadow.
bool SaveShadow(const std::string& dir, const std::string& name, cairo_surface_t* surface);
// One frame index per line.
bool SaveFrames(const std::string& dir, const std::string& name, const std::vector<int>& order);
