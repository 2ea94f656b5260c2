#include "resources/ImageConverter.h"

#include <cstring>
#include <memory>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "resources/Image.h"

namespace {

const char* const kIllegalSource = "ImageConverter::ConvertTo16Bit: illegal source image";

// The colour of palette entry `index`, or grey when the image has lost its
// palette.
void PaletteColour(Image& image, int index, uint32_t& red, uint32_t& green, uint32_t& blue) {
    const uint8_t* palette = image.GetPalette();
    if (palette == nullptr) {
        red = green = blue = static_cast<uint32_t>(index);
        return;
    }
    blue = palette[4 * index];
    green = palette[4 * index + 1];
    red = palette[4 * index + 2];
}

// The pixels the input holds; a short buffer (which no loader makes) is
// treated as illegal rather than read past.
bool HasPixels(Image& image, int bytesPerPixel) {
    if (image.width <= 0 || image.height <= 0 || image.rleEncoded || image.GetData() == nullptr) return false;
    // A view was checked against its source when it was set up.
    if (dynamic_cast<SubImage*>(&image) != nullptr) return true;
    uint64_t needed = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) * bytesPerPixel;
    return image.DataSize() >= needed;
}

}  // namespace

uint32_t ImageConverter::NextDither() {
    ditherState = (ditherState & 1u) * 371945u - (ditherState >> 1) * 94325u;
    return ditherState;
}

Image* ImageConverter::ConvertTo16Bit(Image* image) {
    const DirectDraw& dd = DirectDraw::Instance();
    if (dd.depth == 32) return ConvertTo32Bit(image);
    if (dd.depth != 16) {
        ShowError("not supported screen depth");
        return image;
    }
    if (image == nullptr) return image;
    if (image->bitsPerPixel == 16) return image;
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8)) {
        ShowError(kIllegalSource);
        return image;
    }
    auto result = std::make_unique<Image>();
    if (!result->Create(image->width, image->height, 16)) {
        ShowError(kIllegalSource);
        return image;
    }
    const size_t width = static_cast<size_t>(image->width);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();

    if (image->bitsPerPixel == 8) {
        uint16_t table[256];
        for (int i = 0; i < 256; ++i) {
            uint32_t red, green, blue;
            PaletteColour(*image, i, red, green, blue);
            table[i] = static_cast<uint16_t>(((red >> 3) << dd.shiftR) | ((green >> 3) << dd.shiftG) |
                                             ((blue >> 3) << dd.shiftB));
        }
        size_t count = width * static_cast<size_t>(image->height);
        for (size_t i = 0; i < count; ++i) std::memcpy(to + 2 * i, &table[from[i]], 2);
    } else {
        for (int y = 0; y < image->height; ++y) {
            // Each row starts from fresh random errors so that banding does
            // not line up from row to row.
            uint32_t errorRed = NextDither() & 7;
            uint32_t errorGreen = NextDither() & 7;
            uint32_t errorBlue = NextDither() & 7;
            const uint8_t* row = from + static_cast<size_t>(y) * width * 3;
            uint8_t* out = to + static_cast<size_t>(y) * width * 2;
            for (size_t x = 0; x < width; ++x) {
                auto quantise = [](uint32_t value, uint32_t& error) {
                    uint32_t q = value >> 3;
                    error += value & 7;
                    if (error > 7) {
                        ++q;
                        error -= 8;
                        if (q > 31) q = 31;
                    }
                    return q;
                };
                uint32_t blue = quantise(row[3 * x], errorBlue);
                uint32_t green = quantise(row[3 * x + 1], errorGreen);
                uint32_t red = quantise(row[3 * x + 2], errorRed);
                uint16_t pixel = static_cast<uint16_t>((red << dd.shiftR) | (green << dd.shiftG) | (blue << dd.shiftB));
                std::memcpy(out + 2 * x, &pixel, 2);
            }
        }
    }
    delete image;
    return result.release();
}

Image* ImageConverter::ConvertTo32Bit(Image* image) {
    if (image == nullptr) return image;
    if (image->bitsPerPixel == 32) return image;
    auto result = std::make_unique<Image>();
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8) ||
        !result->Create(image->width, image->height, 32)) {
        ShowError(kIllegalSource);
        return image;
    }
    const DirectDraw& dd = DirectDraw::Instance();
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();
    for (size_t i = 0; i < count; ++i) {
        uint32_t red, green, blue;
        if (image->bitsPerPixel == 8) {
            PaletteColour(*image, from[i], red, green, blue);
        } else {
            blue = from[3 * i];
            green = from[3 * i + 1];
            red = from[3 * i + 2];
        }
        uint8_t* pixel = to + 4 * i;
        pixel[dd.indexA & 3] = 0;
        pixel[dd.indexR & 3] = static_cast<uint8_t>(red);
        pixel[dd.indexG & 3] = static_cast<uint8_t>(green);
        pixel[dd.indexB & 3] = static_cast<uint8_t>(blue);
    }
    delete image;
    return result.release();
}

Image* ImageConverter::ConvertTo8BitAlpha(Image* image) {
    if (image == nullptr) return image;
    auto result = std::make_unique<Image>();
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8) ||
        !result->Create(image->width, image->height, 8)) {
        ShowError("ImageConverter::ConvertTo8BitAlpha: illegal source image");
        return image;
    }
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();
    for (size_t i = 0; i < count; ++i) {
        uint32_t red, green, blue;
        if (image->bitsPerPixel == 8) {
            PaletteColour(*image, from[i], red, green, blue);
        } else {
            blue = from[3 * i];
            green = from[3 * i + 1];
            red = from[3 * i + 2];
        }
        to[i] = static_cast<uint8_t>((red + green + blue) / 3);
    }
    delete image;
    return result.release();
}
