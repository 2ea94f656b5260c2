/*
 * Pixels are held as one tightly packed byte buffer, top-level images owning theirs and sub-images
 * pointing into another image's. Reads and writes from both kinds pass through the same two
 * helpers, which turn a position into an index, check it against the size and the remaining bytes,
 * and convert between the stored depth and a 0x00RRGGBB colour. The 16-bit and 32-bit conversions
 * use the channel masks and shifts held by DirectDraw at the time of the call, so those must be
 * set before such pixels mean anything. Run-length encoded images are refused by the pixel, mirror
 * and sub-image code.
 */
#include "resources/Image.h"

#include <cstring>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"

namespace {

// Larger pictures than this are never made by the game's data; the limit
// keeps a damaged header from asking for gigabytes.
constexpr uint64_t kMaxPixelBytes = uint64_t(1) << 30;

// Depths an image may be created with. 24 bits can be stored and mirrored, but the single-pixel
// helpers below do not accept it.
bool SupportedDepth(int bitsPerPixel) {
    return bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

// Rows have no padding, even at 1 bit, where a row can begin in the middle of a byte. A 10 by 3
// picture at 1 bit has 30 pixels and takes (30 + 7) / 8 = 4 bytes. The caller passes positive
// sizes, since a negative int would become a huge unsigned number.
uint64_t PixelBytes(int width, int height, int bitsPerPixel) {
    uint64_t pixels = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    if (bitsPerPixel == 1) return (pixels + 7) / 8;
    return pixels * static_cast<uint64_t>(bitsPerPixel) / 8;
}

// The pixel buffer of an image or a view, with how many bytes lie behind the
// pointer, so that every access can be checked against both.
struct PixelView {
    const uint8_t* data;
    size_t bytes;
    int width;
    int height;
    int bitsPerPixel;
    // Null unless the owner has all 1024 bytes, so an 8-bit index can be looked up without a
    // further range check.
    const uint8_t* palette;
};

// Returns 0 for every refusal, which is also the value of black, so a caller cannot tell the two
// apart. The depth is tested first, so an unsupported one is logged even when the position is
// outside the picture.
uint32_t ReadPixel(const PixelView& v, int x, int y) {
    if (v.bitsPerPixel != 1 && v.bitsPerPixel != 8 && v.bitsPerPixel != 16 && v.bitsPerPixel != 32) {
        DebugLog("Unsuported image depth. GetPixel() failed.\n");
        return 0;
    }
    if (v.data == nullptr || x < 0 || y < 0 || x >= v.width || y >= v.height) return 0;
    size_t index = static_cast<size_t>(y) * static_cast<size_t>(v.width) + static_cast<size_t>(x);
    switch (v.bitsPerPixel) {
        case 1: {
            if (index / 8 >= v.bytes) return 0;
            // The leftmost pixel is the highest bit. At width 10, pixel (2, 1) has index 12, which
            // is byte 1 shifted right by 3. A set bit is black and a clear one white.
            bool set = (v.data[index / 8] >> (7 - index % 8)) & 1;
            return set ? 0u : 0x00FFFFFFu;
        }
        case 8: {
            if (index >= v.bytes || v.palette == nullptr) return 0;
            // Four bytes per palette entry: blue, green, red and one that is not read.
            const uint8_t* entry = v.palette + 4 * v.data[index];
            return static_cast<uint32_t>(entry[0]) | (static_cast<uint32_t>(entry[1]) << 8) |
                   (static_cast<uint32_t>(entry[2]) << 16);
        }
        case 16: {
            if (index * 2 + 2 > v.bytes) return 0;
            uint16_t pixel;
            // memcpy because the byte buffer gives no promise of alignment for wider types, least
            // of all at a view's start.
            std::memcpy(&pixel, v.data + index * 2, 2);
            return ScreenPixelColour(pixel, 16);
        }
        default: {
            if (index * 4 + 4 > v.bytes) return 0;
            uint32_t pixel;
            std::memcpy(&pixel, v.data + index * 4, 4);
            return ScreenPixelColour(pixel, 32);
        }
    }
}

// Counterpart of ReadPixel with the same index and limits; a refused write leaves the buffer
// untouched. The palette comes from a separate image because a view has to search its source's
// colours.
void WritePixel(uint8_t* data, size_t bytes, int width, int height, int bitsPerPixel, const Image& paletteOwner,
                int x, int y, uint32_t colour) {
    if (bitsPerPixel != 1 && bitsPerPixel != 8 && bitsPerPixel != 16 && bitsPerPixel != 32) {
        DebugLog("Unsuported image depth. GetPixel() failed.\n");
        return;
    }
    if (data == nullptr || x < 0 || y < 0 || x >= width || y >= height) return;
    size_t index = static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
    uint32_t blue = colour & 255, green = (colour >> 8) & 255, red = (colour >> 16) & 255;
    switch (bitsPerPixel) {
        case 1: {
            if (index / 8 >= bytes) return;
            uint8_t bit = static_cast<uint8_t>(0x80 >> (index % 8));
            // White needs all three channels above zero: 0x010101 clears the bit, while pure red
            // 0xFF0000 sets it and reads back as black.
            if (blue != 0 && green != 0 && red != 0)
                data[index / 8] &= static_cast<uint8_t>(~bit);
            else
                data[index / 8] |= bit;
            return;
        }
        case 8:
            if (index >= bytes) return;
            // A colour missing from the palette is stored as index 0, not as the nearest match.
            data[index] = static_cast<uint8_t>(paletteOwner.FindPaletteIndex(colour));
            return;
        case 16: {
            if (index * 2 + 2 > bytes) return;
            const DirectDraw& dd = DirectDraw::Instance();
            // Dividing by 8 keeps five bits per channel, matching the shift by 3 on reading. Red
            // 200 is stored as 25 and reads back as 200; red 255 is stored as 31 and reads back as
            // 248.
            uint16_t pixel = static_cast<uint16_t>((dd.maskR & ((red / 8) << dd.shiftR)) |
                                                   (dd.maskG & ((green / 8) << dd.shiftG)) |
                                                   (dd.maskB & ((blue / 8) << dd.shiftB)));
            std::memcpy(data + index * 2, &pixel, 2);
            return;
        }
        default: {
            if (index * 4 + 4 > bytes) return;
            const DirectDraw& dd = DirectDraw::Instance();
            uint32_t pixel = (dd.maskR & (red << dd.shiftR)) | (dd.maskG & (green << dd.shiftG)) |
                             (dd.maskB & (blue << dd.shiftB));
            std::memcpy(data + index * 4, &pixel, 4);
            return;
        }
    }
}

// Rows flipped left to right, pixels of a fixed size so that each copy is a
// plain load and store.
template <size_t kPixelBytes>
void MirrorRows(const uint8_t* from, uint8_t* to, int width, int height) {
    const size_t rowBytes = static_cast<size_t>(width) * kPixelBytes;
    for (int y = 0; y < height; ++y, from += rowBytes, to += rowBytes) {
        const uint8_t* in = from;
        // The output starts at the row's last pixel and walks back. With three 2-byte pixels the
        // row is 6 bytes and the writes land at 4, 2 and 0. Source and target must be separate
        // buffers, or pixels would be overwritten before they are read.
        uint8_t* out = to + rowBytes - kPixelBytes;
        for (int x = 0; x < width; ++x, in += kPixelBytes, out -= kPixelBytes) std::memcpy(out, in, kPixelBytes);
    }
}

}  // namespace

uint32_t ScreenPixelColour(uint32_t pixel, int bitsPerPixel) {
    const DirectDraw& dd = DirectDraw::Instance();
    // A 16-bit field is widened by << 3 within one byte, so only its low five
    // bits are read.
    const int widen = bitsPerPixel == 16 ? 3 : 0;
    uint32_t r = (((pixel & dd.maskR) >> dd.shiftR) << widen) & 255;
    uint32_t g = (((pixel & dd.maskG) >> dd.shiftG) << widen) & 255;
    uint32_t b = (((pixel & dd.maskB) >> dd.shiftB) << widen) & 255;
    return (r << 16) | (g << 8) | b;
}

// Gives the mask of pixel bits that influence the colour. With 5-6-5 masks, the top green bit
// (0x0400) becomes 32 << 3 = 256 and is cut off by the & 255, so the result is 0xFBFF.
uint32_t ColourBits(int bitsPerPixel) {
    // Every step of ScreenPixelColour moves or drops single bits, so a bit
    // matters exactly when it alone gives a colour.
    uint32_t bits = 0;
    const int width = bitsPerPixel == 16 ? 16 : 32;
    for (int i = 0; i < width; ++i)
        if (ScreenPixelColour(uint32_t{1} << i, bitsPerPixel) != 0) bits |= uint32_t{1} << i;
    return bits;
}

// The old pixels and palette are dropped before the new size is checked. After a failure the image
// keeps the requested width, height and depth but has no data, so GetPixel returns 0.
bool Image::Create(int newWidth, int newHeight, int newBitsPerPixel) {
    width = newWidth;
    height = newHeight;
    bitsPerPixel = newBitsPerPixel;
    rleEncoded = false;
    data.clear();
    data.shrink_to_fit();
    palette.clear();
    palette.shrink_to_fit();
    if (width <= 0 || height <= 0 || !SupportedDepth(bitsPerPixel)) return false;
    uint64_t bytes = PixelBytes(width, height, bitsPerPixel);
    if (bytes > kMaxPixelBytes) return false;
    data.assign(static_cast<size_t>(bytes), 0);
    if (bitsPerPixel == 8) {
        CreatePalette();
        // An 8-bit image starts with a grey ramp, so index 64 is 0x404040 until the palette is
        // changed.
        for (int i = 0; i < 256; ++i) palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = static_cast<uint8_t>(i);
    }
    return true;
}

uint8_t* Image::GetData() { return data.empty() ? nullptr : data.data(); }
const uint8_t* Image::GetData() const { return data.empty() ? nullptr : data.data(); }
uint8_t* Image::GetPalette() { return palette.size() < 1024 ? nullptr : palette.data(); }

void Image::CreatePalette() { palette.assign(1024, 0); }

// The first exact match wins when a colour occurs twice. Index 0 also stands for no match and for
// a missing palette.
int Image::FindPaletteIndex(uint32_t colour) const {
    if (palette.size() < 1024) return 0;
    uint8_t blue = colour & 255, green = (colour >> 8) & 255, red = (colour >> 16) & 255;
    for (int i = 0; i < 256; ++i)
        if (palette[4 * i] == blue && palette[4 * i + 1] == green && palette[4 * i + 2] == red) return i;
    return 0;
}

uint32_t Image::GetPixel(int x, int y) const {
    if (rleEncoded) return 0;
    const uint8_t* paletteData = palette.size() < 1024 ? nullptr : palette.data();
    return ReadPixel(PixelView{GetData(), data.size(), width, height, bitsPerPixel, paletteData}, x, y);
}

void Image::SetPixel(int x, int y, uint32_t colour) {
    if (rleEncoded) return;
    WritePixel(GetData(), data.size(), width, height, bitsPerPixel, *this, x, y, colour);
}

void Image::Mirror() {
    if (rleEncoded || width <= 0 || height <= 0 || data.size() < PixelBytes(width, height, bitsPerPixel)) return;
    // Single bits cannot be moved by whole-byte copies, so this depth goes through GetPixel and
    // SetPixel. Black and white survive that round trip exactly, and the original is replaced only
    // once the copy is complete.
    if (bitsPerPixel == 1) {
        Image mirrored;
        if (!mirrored.Create(width, height, 1)) return;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) mirrored.SetPixel(width - 1 - x, y, GetPixel(x, y));
        data.swap(mirrored.data);
        return;
    }
    std::vector<uint8_t> mirrored(data.size());
    switch (bitsPerPixel) {
        case 8: MirrorRows<1>(data.data(), mirrored.data(), width, height); break;
        case 16: MirrorRows<2>(data.data(), mirrored.data(), width, height); break;
        case 24: MirrorRows<3>(data.data(), mirrored.data(), width, height); break;
        default: MirrorRows<4>(data.data(), mirrored.data(), width, height); break;
    }
    data.swap(mirrored);
}

// Keeps a plain pointer to the source and copies no pixels, so the source must outlive the view
// and writes through the view change it. Sources of 1 bit are refused, as their offset could fall
// inside a byte.
bool SubImage::Init(Image* newSource, int newWidth, int newHeight, int newOffsetX, int newOffsetY) {
    // Cleared first, so a failed Init leaves an empty view: the other methods test for a null
    // source.
    source = nullptr;
    width = height = 0;
    bitsPerPixel = newSource != nullptr ? newSource->bitsPerPixel : 0;
    offsetX = newOffsetX;
    offsetY = newOffsetY;
    // The view must lie inside the source's buffer; a band that reaches
    // past it would hand out pixels that are not there.
    if (newSource == nullptr || newWidth <= 0 || newHeight <= 0 || newOffsetX < 0 || newOffsetY < 0 ||
        bitsPerPixel < 8 || newSource->rleEncoded) {
        DebugLog("SubImage does not fit its source image.\n");
        return false;
    }
    // The view's own width serves as the row length, both for the offset and for its rows. At 16
    // bits, a 4 by 2 view at (1, 3) starts at (1 + 3 * 4) * 2 = 26 and ends at 26 + 16 = 42.
    uint64_t start = (static_cast<uint64_t>(newOffsetX) + static_cast<uint64_t>(newOffsetY) * newWidth) *
                     static_cast<uint64_t>(bitsPerPixel) / 8;
    uint64_t end = start + PixelBytes(newWidth, newHeight, bitsPerPixel);
    if (end > newSource->DataSize()) {
        DebugLog("SubImage does not fit its source image.\n");
        return false;
    }
    source = newSource;
    width = newWidth;
    height = newHeight;
    return true;
}

size_t SubImage::StartOffset() const {
    return (static_cast<size_t>(offsetX) + static_cast<size_t>(offsetY) * static_cast<size_t>(width)) *
           static_cast<size_t>(bitsPerPixel) / 8;
}

// Counts to the end of the source, not of the view; the width and height checks keep pixel access
// within the view. It is worked out anew on each call, so a source that has since become shorter
// than the offset gives 0 and pixel access is refused.
size_t SubImage::ViewBytes() const {
    if (source == nullptr || source->DataSize() < StartOffset()) return 0;
    return source->DataSize() - StartOffset();
}

uint8_t* SubImage::GetData() {
    if (source == nullptr || source->GetData() == nullptr) return nullptr;
    return source->GetData() + StartOffset();
}

const uint8_t* SubImage::GetData() const {
    if (source == nullptr) return nullptr;
    const Image& owner = *source;
    if (owner.GetData() == nullptr) return nullptr;
    return owner.GetData() + StartOffset();
}

uint8_t* SubImage::GetPalette() { return source != nullptr ? source->GetPalette() : nullptr; }

uint32_t SubImage::GetPixel(int x, int y) const {
    if (source == nullptr) return 0;
    const uint8_t* paletteData = source->palette.size() < 1024 ? nullptr : source->palette.data();
    return ReadPixel(PixelView{GetData(), ViewBytes(), width, height, bitsPerPixel, paletteData}, x, y);
}

void SubImage::SetPixel(int x, int y, uint32_t colour) {
    if (source == nullptr) return;
    WritePixel(GetData(), ViewBytes(), width, height, bitsPerPixel, *source, x, y, colour);
}
