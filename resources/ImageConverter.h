// Changes of pixel format for loaded pictures, reading the screen's colour
// format (masks, shifts, byte indices) from DirectDraw.
//
// Every call takes ownership of its input: when it returns a different image
// the input has been deleted. Inputs it cannot convert are returned
// unchanged after an "ERROR" message box.
//
// 24-bit pictures are dithered down to 5 bits per channel with a small
// pseudo-random generator whose state lives as long as the converter (the
// whole run in the game), so converting the same picture twice may give
// different low bits.
#pragma once

#include <cstddef>
#include <cstdint>

#include "app/Singleton.h"

class Image;

class ImageConverter : public Singleton<ImageConverter> {
public:
    // To the screen's format: 16-bit screens get 16-bit pixels, 32-bit
    // screens are passed on to ConvertTo32Bit.
    Image* ConvertTo16Bit(Image* image);
    Image* ConvertTo32Bit(Image* image);
    // What the loader does with every picture: ImageUtil's
    // RemapTransparentColor, then ConvertTo16Bit. A 24-bit picture for a
    // 16-bit screen takes a single pass; the pixels are exactly those of the
    // two calls.
    Image* ConvertPicture(Image* image);
    // 8-bit opacities: (red + green + blue) / 3 per pixel.
    Image* ConvertTo8BitAlpha(Image* image);

    uint32_t ditherState = 12345;

private:
    uint32_t NextDither();
    // Every row of a 24-bit picture into `to` (16-bit, width * 2 bytes a row).
    void DitherRows(const Image& image, uint8_t* to, bool remap);
};
