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
        for (size_t i = 0; i < count; ++i, pixels += 3) {
            // RemapColour without jumps: picture edges mix transparent and
            // drawn pixels, where a branch per pixel is mispredicted often.
            const uint32_t blue = pixels[0], green = pixels[1], red = pixels[2];
            const bool nearBlack = (red | green | blue) < 8;
            const bool magenta = (red > 239) & (green < 8) & (blue > 239);
            const uint32_t replacement = nearBlack ? 8u : 0u;
            const bool replace = nearBlack | magenta;
            pixels[0] = static_cast<uint8_t>(replace ? replacement : blue);
            pixels[1] = static_cast<uint8_t>(replace ? replacement : green);
            pixels[2] = static_cast<uint8_t>(replace ? replacement : red);
        }
        return true;
    }
    ShowError("ImageUtil::RemapTransparentColor: unsupported depth");
    return false;
}

namespace {

// An image whose own buffer holds all its pixels, so that the fast paths can
// read them as bytes: not a band of another image, not run-length encoded.
bool OwnsAllPixels(const Image& image) {
    if (typeid(image) != typeid(Image) || image.rleEncoded || image.width <= 0 || image.height <= 0) return false;
    const uint64_t pixels = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height);
    const uint64_t bytes = image.bitsPerPixel == 1 ? (pixels + 7) / 8 : pixels * (image.bitsPerPixel / 8);
    return image.DataSize() >= bytes;
}

// Widens `box` by the ink of each row: `first(y)` is the first inked column
// of row y (width when none), `last(y)` the last one of a row that has ink.
template <typename First, typename Last>
void ScanRows(int width, int height, IRect& box, First first, Last last) {
    for (int y = 0; y < height; ++y) {
        const int left = first(y);
        if (left == width) continue;
        box.left = std::min(box.left, left);
        box.right = std::max(box.right, last(y));
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
    }
}

// Screen-format pixels of type T are inked when any of `bits` is set; empty
// stretches are skipped eight bytes at a time.
template <typename T>
void ScanScreenPixels(const Image& image, IRect& box) {
    const T bits = static_cast<T>(ColourBits(image.bitsPerPixel));
    constexpr int kPerWord = 8 / sizeof(T);
    uint64_t wordBits = 0;
    for (int i = 0; i < kPerWord; ++i) wordBits |= static_cast<uint64_t>(bits) << (8 * sizeof(T) * i);
    const int width = image.width;
    const uint8_t* data = image.data.data();
    auto row = [&](int y) { return data + static_cast<size_t>(y) * width * sizeof(T); };
    auto inked = [&](const uint8_t* r, int x) {
        T pixel;
        std::memcpy(&pixel, r + x * sizeof(T), sizeof(T));
        return (pixel & bits) != 0;
    };
    auto emptyWord = [&](const uint8_t* at) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        return (word & wordBits) == 0;
    };
    ScanRows(
        width, image.height, box,
        [&](int y) {
            const uint8_t* r = row(y);
            int x = 0;
            while (x + kPerWord <= width && emptyWord(r + x * sizeof(T))) x += kPerWord;
            while (x < width && !inked(r, x)) ++x;
            return x;
        },
        [&](int y) {
            const uint8_t* r = row(y);
            int x = width - 1;
            while (x + 1 >= kPerWord && emptyWord(r + (x + 1 - kPerWord) * sizeof(T))) x -= kPerWord;
            while (!inked(r, x)) --x;
            return x;
        });
}

// 8-bit pixels are inked when their palette colour is not black.
void ScanIndexedPixels(const Image& image, IRect& box) {
    bool inked[256] = {};
    const uint8_t* palette = image.palette.size() < 1024 ? nullptr : image.palette.data();
    if (palette != nullptr)
        for (int i = 0; i < 256; ++i) inked[i] = (palette[4 * i] | palette[4 * i + 1] | palette[4 * i + 2]) != 0;
    const int width = image.width;
    const uint8_t* data = image.data.data();
    // Alpha maps are mostly index 0 around the drawing.
    auto emptyWord = [&](const uint8_t* at) {
        uint64_t word;
        std::memcpy(&word, at, 8);
        return word == 0 && !inked[0];
    };
    ScanRows(
        width, image.height, box,
        [&](int y) {
            const uint8_t* r = data + static_cast<size_t>(y) * width;
            int x = 0;
            while (x + 8 <= width && emptyWord(r + x)) x += 8;
            while (x < width && !inked[r[x]]) ++x;
            return x;
        },
        [&](int y) {
            const uint8_t* r = data + static_cast<size_t>(y) * width;
            int x = width - 1;
            while (x + 1 >= 8 && emptyWord(r + x - 7)) x -= 8;
            while (!inked[r[x]]) --x;
            return x;
        });
}

// 1-bit pixels read black where their bit is set: a clear bit is ink.
bool BitSet(const uint8_t* data, size_t index) { return (data[index >> 3] >> (7 - (index & 7))) & 1; }

void ScanBitPixels(const Image& image, IRect& box) {
    const int width = image.width;
    const uint8_t* data = image.data.data();
    ScanRows(
        width, image.height, box,
        [&](int y) {
            const size_t row = static_cast<size_t>(y) * width;
            int x = 0;
            while (x < width && BitSet(data, row + x)) ++x;
            return x;
        },
        [&](int y) {
            const size_t row = static_cast<size_t>(y) * width;
            int x = width - 1;
            while (BitSet(data, row + x)) --x;
            return x;
        });
}

}  // namespace

IRect ImageUtil::GetBoundingBox(Image* image) {
    IRect box{image->width, image->height, 0, 0};
    // Every sprite is measured at start-up: an image that owns its pixels is
    // read row by row from its bytes, with exactly GetPixel's idea of black;
    // anything else (a band of another image) pixel by pixel.
    const bool owned = OwnsAllPixels(*image);
    if (owned && image->bitsPerPixel == 16) {
        ScanScreenPixels<uint16_t>(*image, box);
    } else if (owned && image->bitsPerPixel == 32) {
        ScanScreenPixels<uint32_t>(*image, box);
    } else if (owned && image->bitsPerPixel == 8) {
        ScanIndexedPixels(*image, box);
    } else if (owned && image->bitsPerPixel == 1) {
        ScanBitPixels(*image, box);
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
    const int bytesPerPixel = image->bitsPerPixel / 8;
    if (OwnsAllPixels(*image) && OwnsAllPixels(*mask) && bytesPerPixel >= 1 && bytesPerPixel != 3) {
        // What SetPixel(x, y, black) writes: 0, or the palette's black.
        const auto black = static_cast<uint8_t>(bytesPerPixel == 1 ? image->FindPaletteIndex(0) : 0);
        const size_t total = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
        uint8_t* pixels = image->data.data();
        for (size_t i = 0; i < total; ++i)
            if (BitSet(mask->data.data(), i)) std::memset(pixels + i * bytesPerPixel, black, bytesPerPixel);
        return true;
    }
    for (int y = 0; y < image->height; ++y)
        for (int x = 0; x < image->width; ++x)
            if ((mask->GetPixel(x, y) & 0x00FFFFFFu) == 0) image->SetPixel(x, y, 0);
    return true;
}

namespace {

// FindRun on the pixel values of an image that owns its pixels: colours are
// equal when the pixels agree in the bits GetPixel reads.
template <typename T>
int FindRunInPixels(const uint8_t* data, int start, int total, T bits) {
    auto colour = [&](int index) {
        T pixel;
        std::memcpy(&pixel, data + static_cast<size_t>(index) * sizeof(T), sizeof(T));
        return static_cast<T>(pixel & bits);
    };
    T reference = colour(start);
    int count = 0;
    for (int index = start; index < total; ++index) {
        const T c = colour(index);
        if (c == reference) {
            if (++count == 4) return index - 3;
        } else {
            reference = c;
            count = 1;
        }
    }
    return total;
}

int FindRunByColour(Image* image, int start, int total) {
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

// One image's way of finding runs, chosen once per encoding.
class RunFinder {
public:
    explicit RunFinder(Image* image) : image(image), total(image->width * image->height) {
        if (OwnsAllPixels(*image) && (image->bitsPerPixel == 16 || image->bitsPerPixel == 32))
            bits = ColourBits(image->bitsPerPixel);
    }
    int Find(int start) const {
        if (start < 0) start = 0;
        if (start >= total) return total;
        if (bits != 0 && image->bitsPerPixel == 16)
            return FindRunInPixels<uint16_t>(image->data.data(), start, total, static_cast<uint16_t>(bits));
        if (bits != 0) return FindRunInPixels<uint32_t>(image->data.data(), start, total, bits);
        return FindRunByColour(image, start, total);
    }

private:
    Image* image;
    int total;
    uint32_t bits = 0;  // 0: compare GetPixel's colours
};

}  // namespace

int ImageUtil::FindRun(Image* image, int start) { return RunFinder(image).Find(start); }

void ImageUtil::EncodeRLE(Image* image) {
    if (image->rleEncoded) return;
    const int total = image->width * image->height;
    const size_t p = static_cast<size_t>(image->bitsPerPixel / 8);
    if (p == 0 || total <= 0 || image->DataSize() < static_cast<size_t>(total) * p) return;
    const uint8_t* pixels = image->data.data();
    const RunFinder runs(image);
    std::vector<uint8_t> packets;
    packets.reserve(image->DataSize() + image->DataSize() / 64 + 8);
    int position = 0;
    while (position < total) {
        int run = runs.Find(position);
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
    // Kept for the whole run: hold exactly the packets, not the room reserved
    // for the worst case.
    packets.shrink_to_fit();
    image->data.swap(packets);
    image->rleEncoded = true;
}
