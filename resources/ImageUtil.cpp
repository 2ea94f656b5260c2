#include "resources/ImageUtil.h"

#include <algorithm>
#include <cstring>
#include <typeinfo>
#include <vector>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "resources/Image.h"

namespace {

// Returns the colour remapped by the transparency rule, in place.
void RemapColour(uint8_t& red, uint8_t& green, uint8_t& blue) {
    if (red < 8 && green < 8 && blue < 8) {
        red = green = blue = 8;
    } else if (red > 239 && green < 8 && blue > 239) {
        red = green = blue = 0;
    }
}

bool SameColour(uint32_t a, uint32_t b) { return (a & 0x00FFFFFFu) == (b & 0x00FFFFFFu); }

}  // namespace

bool ImageUtil::RemapTransparentColor(Image* image) {
    if (image != nullptr && image->bitsPerPixel == 8 && image->GetPalette() != nullptr) {
        uint8_t* palette = image->GetPalette();
        for (int i = 0; i < 256; ++i) RemapColour(palette[4 * i + 2], palette[4 * i + 1], palette[4 * i]);
        return true;
    }
    if (image != nullptr && image->bitsPerPixel == 24 && image->GetData() != nullptr) {
        uint8_t* pixels = image->GetData();
        size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
        if (image->DataSize() < count * 3 && image->DataSize() != 0) count = image->DataSize() / 3;
        for (size_t i = 0; i < count; ++i) RemapColour(pixels[3 * i + 2], pixels[3 * i + 1], pixels[3 * i]);
        return true;
    }
    ShowError("ImageUtil::RemapTransparentColor: unsupported depth");
    return false;
}

namespace {

// Widens `box` by the ink (pixels that are not black) of each row, where
// `inked(row, x)` tells whether a pixel of a row of raw data is inked.
template <typename Inked>
void ScanRows(const Image& image, IRect& box, Inked inked) {
    const size_t rowBytes = image.RowBytes();
    const uint8_t* data = image.data.data();
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* row = data + static_cast<size_t>(y) * rowBytes;
        int first = 0;
        while (first < image.width && !inked(row, first)) ++first;
        if (first == image.width) continue;
        int last = image.width - 1;
        while (!inked(row, last)) --last;
        box.left = std::min(box.left, first);
        box.right = std::max(box.right, last);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
}

}  // namespace

IRect ImageUtil::GetBoundingBox(Image* image) {
    IRect box{image->width, image->height, 0, 0};
    // Every sprite is measured at start-up: plain screen-format images are
    // read row by row from their bytes, with exactly GetPixel's idea of black;
    // anything else (a band of another image, 1-bit shadows) pixel by pixel.
    const bool plain = typeid(*image) == typeid(Image) &&
                       image->DataSize() >= image->RowBytes() * static_cast<size_t>(std::max(image->height, 0));
    if (plain && image->bitsPerPixel == 16) {
        // GetPixel widens each field by << 3 within a byte, which drops the top
        // bit of a 6-bit field: keep the same test.
        const DirectDraw& dd = DirectDraw::Instance();
        ScanRows(*image, box, [&dd](const uint8_t* row, int x) {
            uint16_t pixel;
            std::memcpy(&pixel, row + 2 * x, 2);
            return ((((pixel & dd.maskR) >> dd.shiftR) << 3) & 255) != 0 ||
                   ((((pixel & dd.maskG) >> dd.shiftG) << 3) & 255) != 0 ||
                   ((((pixel & dd.maskB) >> dd.shiftB) << 3) & 255) != 0;
        });
    } else if (plain && image->bitsPerPixel == 32) {
        const DirectDraw& dd = DirectDraw::Instance();
        ScanRows(*image, box, [&dd](const uint8_t* row, int x) {
            uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            return (((pixel & dd.maskR) >> dd.shiftR) & 255) != 0 || (((pixel & dd.maskG) >> dd.shiftG) & 255) != 0 ||
                   (((pixel & dd.maskB) >> dd.shiftB) & 255) != 0;
        });
    } else {
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                if ((image->GetPixel(x, y) & 0x00FFFFFFu) == 0) continue;
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    if (box.right < box.left) {
        box.left = box.right = image->width / 2;
        box.top = box.bottom = image->height / 2;
    }
    return box;
}

bool ImageUtil::CopyRect(Image* source, Image* dest, const IRect& sourceRect, int destX, int destY) {
    if (source->bitsPerPixel != dest->bitsPerPixel) {
        DebugLog("Image depths are different. Cant copy.\n");
        return false;
    }
    // The rectangle comes from a bounding box or a frame grid; it is clipped
    // to the source anyway so that a wrong one cannot read outside it.
    IRect rect{std::max(sourceRect.left, 0), std::max(sourceRect.top, 0), std::min(sourceRect.right, source->width - 1),
               std::min(sourceRect.bottom, source->height - 1)};
    if (rect.Width() <= 0 || rect.Height() <= 0) return true;
    if (destX < 0 || destY < 0 || dest->width - destX < rect.Width() || dest->height - destY < rect.Height()) {
        DebugLog("Src image rect dimensions do not fit to destination.\n");
        return false;
    }
    if (dest->bitsPerPixel == 1) {
        for (int dy = 0; dy < rect.Height(); ++dy)
            for (int dx = 0; dx < rect.Width(); ++dx) {
                uint32_t colour = source->GetPixel(rect.left + dx, rect.top + dy);
                // SetPixel clears the bit for white and sets it for black.
                dest->SetPixel(destX + dx, destY + dy, (colour & 0x00FFFFFFu) == 0 ? 0u : 0x00FFFFFFu);
            }
        return true;
    }
    const size_t pixelBytes = static_cast<size_t>(dest->bitsPerPixel / 8);
    const size_t sourceRow = source->RowBytes();
    const size_t destRow = dest->RowBytes();
    if (source->DataSize() < sourceRow * source->height || dest->DataSize() < destRow * dest->height) return false;
    for (int dy = 0; dy < rect.Height(); ++dy) {
        const uint8_t* from = source->data.data() + (rect.top + dy) * sourceRow + rect.left * pixelBytes;
        uint8_t* to = dest->data.data() + (destY + dy) * destRow + destX * pixelBytes;
        std::memcpy(to, from, rect.Width() * pixelBytes);
    }
    return true;
}

bool ImageUtil::ApplyMask(Image* image, Image* mask) {
    if (mask->bitsPerPixel != 1 || mask->width != image->width || mask->height != image->height) {
        DebugLog("Mask size must fit image size.\n");
        return false;
    }
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if ((mask->GetPixel(x, y) & 0x00FFFFFFu) == 0) image->SetPixel(x, y, 0);
    return true;
}

int ImageUtil::FindRun(Image* image, int start) {
    const int total = image->width * image->height;
    if (start < 0) start = 0;
    if (start >= total) return total;
    uint32_t reference = image->GetPixel(start % image->width, start / image->width);
    int count = 0;
    for (int index = start; index < total; ++index) {
        uint32_t colour = image->GetPixel(index % image->width, index / image->width);
        if (SameColour(colour, reference)) {
            if (++count == 4) return index - 3;
        } else {
            reference = colour;
            count = 1;
        }
    }
    return total;
}

void ImageUtil::EncodeRLE(Image* image) {
    if (image->rleEncoded) return;
    const int total = image->width * image->height;
    const size_t p = static_cast<size_t>(image->bitsPerPixel / 8);
    if (p == 0 || total <= 0 || image->DataSize() < static_cast<size_t>(total) * p) return;
    const uint8_t* pixels = image->data.data();
    std::vector<uint8_t> packets;
    packets.reserve(image->DataSize() + image->DataSize() / 64 + 8);
    int position = 0;
    while (position < total) {
        int run = FindRun(image, position);
        while (position < run) {
            int n = std::min(run - position, 127);
            packets.push_back(static_cast<uint8_t>(-n));
            packets.insert(packets.end(), pixels + position * p, pixels + (position + n) * p);
            position += n;
        }
        if (run == total) break;
        const uint8_t* pixel = pixels + run * p;
        int length = 1;
        while (length < 127 && run + length < total && std::memcmp(pixels + (run + length) * p, pixel, p) == 0)
            ++length;
        packets.push_back(static_cast<uint8_t>(length));
        packets.insert(packets.end(), pixel, pixel + p);
        position = run + length;
    }
    image->data.swap(packets);
    image->rleEncoded = true;
}
