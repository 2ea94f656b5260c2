/*
 * Fills off-screen 16-bit surfaces by locking their memory, copying or decoding picture rows into
 * it and unlocking again. The fills share LockForFill and UnlockAfterFill: a successful lock must
 * be matched by one unlock on every way out, a failed one by none. Both helpers hand a lost
 * surface to the sprite manager and let the game go on, while other failures are logged and end it
 * through PostQuit. DecodeRLE16 works on plain memory, so it can write straight into a locked
 * surface or into a temporary buffer.
 */
#include "graphics/Surface.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "platform/BlitKernels.h"
#include "resources/Image.h"

using platform::SurfaceResult;

namespace {

// The largest surface side the display hands out (the size of the largest
// picture a bitmap may declare).
constexpr int kMaxSurfaceSide = 16384;
// Bounds the retries while the surface is busy, so one that never becomes free ends as a reported
// error instead of an endless loop.
constexpr int kLockAttempts = 1000;

const char* const kSetPixelsFailed = "Failed to set pixels for surface.\n";
const char* const kSetPixelsRLEFailed = "Failed to set pixels RLE for surface.\n";

// The sums are made in 64 bits so that a huge offset cannot wrap round and pass. With a picture
// 640 wide, x = 600 and 100 columns give 700 and are refused.
bool ImageCovers(const Image& image, int x, int y, int columns, int rows) {
    return image.bitsPerPixel == 16 && !image.rleEncoded && x >= 0 && y >= 0 && columns >= 0 && rows >= 0 &&
           int64_t{x} + columns <= image.width && int64_t{y} + rows <= image.height &&
           image.GetData() != nullptr;
}

}  // namespace

// Each packet starts with a signed header byte. A negative header -n is followed by n literal
// pixels, a positive n by one pixel to repeat n times: -3 takes 6 more bytes, 5 takes 2. The
// header is widened to int before it is negated, so -128 gives 128. Pixels past the returned count
// are not part of the picture and may hold the excess of a block copy.
size_t DecodeRLE16(const uint8_t* packets, size_t size, uint16_t* out, size_t total) {
    const uint8_t* p = packets;
    const uint8_t* end = packets + size;
    size_t written = 0;
    // While a whole packet plus one block of slack fits on both sides, copies
    // and fills go in whole 16-byte blocks past the packet's end; the next
    // packet writes over the excess. Near either end the exact copies take over.
    constexpr size_t kSlackPixels = 8;
    while (p < end && written < total) {
        const int header = static_cast<int8_t>(*p++);
        if (header < 0) {
            const size_t n = static_cast<size_t>(-header);
            // For n = 20 this asks for 56 bytes of input and room for 28 pixels, which covers the
            // furthest block read or written below.
            if (written + n + kSlackPixels <= total && static_cast<size_t>(end - p) >= n * 2 + 16) {
                // One unaligned block, then blocks stored at 16-byte boundaries
                // (a store that straddles two cache lines costs twice).
                uint8_t* to = reinterpret_cast<uint8_t*>(out + written);
                const size_t bytes = n * 2;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
                // Distance to the next 16-byte boundary, from 1 to 16. If the address ends in 6, i
                // is 10; bytes 10 to 15 are then stored twice with the same values.
                size_t i = 16 - (reinterpret_cast<uintptr_t>(to) & 15);
                // With n = 20 (40 bytes) and i = 10, one round stores bytes 10 to 41. The 2 bytes
                // of excess fall within the slack.
                for (; i + 16 < bytes; i += 32) {
                    // Loads stay unaligned: the one-byte headers put the source at any address,
                    // and only the destination was aligned.
                    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
                    __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 16));
                    _mm_store_si128(reinterpret_cast<__m128i*>(to + i), a);
                    _mm_store_si128(reinterpret_cast<__m128i*>(to + i + 16), b);
                }
                // At most 16 bytes are left when the loop ends, so one block finishes the packet.
                if (i < bytes)
                    _mm_store_si128(reinterpret_cast<__m128i*>(to + i), _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
                written += n;
                p += n * 2;
                continue;
            }
            // Counts whole pixels only; an odd last byte is not used.
            size_t available = static_cast<size_t>(end - p) / 2;
            size_t count = std::min({n, available, total - written});
            platform::blit::CopyBytes(reinterpret_cast<uint8_t*>(out + written), p, count * 2);
            written += count;
            // The stream ended inside the packet. If the output filled up instead, the loop
            // condition ends the decoding.
            if (count < n && count == available) break;
            p += std::min(n * 2, static_cast<size_t>(end - p));
        } else if (header > 0) {
            if (end - p < 2) break;
            uint16_t pixel;
            // The pixel follows a one-byte header and may sit at an odd address, so it is copied
            // rather than read through a pointer.
            std::memcpy(&pixel, p, 2);
            p += 2;
            const size_t n = static_cast<size_t>(header);
            if (written + n + kSlackPixels <= total) {
                const __m128i v = _mm_set1_epi16(static_cast<short>(pixel));
                uint16_t* to = out + written;
                // Stores at most 7 pixels too many: a run of 3 writes 8 but advances by 3.
                for (size_t i = 0; i < n; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), v);
                written += n;
                continue;
            }
            size_t count = std::min(n, total - written);
            platform::blit::FillSpan(out + written, pixel, static_cast<int>(count));
            written += count;
        } else {
            // A zero header is no packet of ours: the rest cannot be trusted.
            break;
        }
    }
    return written;
}

bool Surface::Create(int w, int h) {
    Release();
    // Set before the size check, so after a failure they hold the refused size; IsCreated() tells
    // whether there is a surface.
    width = w;
    height = h;
    if (w <= 0 || h <= 0 || w > kMaxSurfaceSide || h > kMaxSurfaceSide) {
        CHECK_RESULT(SurfaceResult::InvalidParams);
        DebugLog("Surface::Create Could create surface.\n");
        return false;
    }
    surface = std::make_unique<platform::Surface>(w, h);
    return true;
}

void Surface::Release() { surface.reset(); }

// Gets back only the surface itself. The caller must fill in the pixels again, as
// SurfaceSprite::Restore does.
SurfaceResult Surface::Restore() {
    if (!surface) return SurfaceResult::Generic;
    return surface->Restore();
}

bool Surface::LockForFill(uint16_t*& pixels, int& pitchBytes, const char* failText, const platform::Rect* area) {
    if (!surface) {
        CHECK_RESULT(SurfaceResult::Generic);
        DebugLog("%s", failText);
        PostQuit(-1);
        return false;
    }
    // Starting as busy makes the loop run at least once. If the attempts run out, the same value
    // reaches the error path below.
    SurfaceResult result = SurfaceResult::WasStillDrawing;
    for (int attempt = 0; attempt < kLockAttempts && result == SurfaceResult::WasStillDrawing; ++attempt)
        result = surface->Lock(area, pixels, pitchBytes);
    if (result == SurfaceResult::Ok) return true;
    // A loss is recoverable, so the fill is dropped without quitting; the sprite is filled again
    // when it is restored.
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return false;
    }
    CHECK_RESULT(result);
    DebugLog("%s", failText);
    PostQuit(-1);
    return false;
}

void Surface::UnlockAfterFill(const char* failText) {
    SurfaceResult result = surface->Unlock();
    if (result == SurfaceResult::Ok) return;
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    CHECK_RESULT(result);
    DebugLog("%s", failText);
    PostQuit(-1);
}

void Surface::SetPixels(const Image& image, int x, int y) {
    if (!ImageCovers(image, x, y, width, height)) {
        DebugLog("%s", kSetPixelsFailed);
        return;
    }
    uint16_t* pixels = nullptr;
    int pitch = 0;
    if (!LockForFill(pixels, pitch, kSetPixelsFailed)) return;
    const uint8_t* src = image.GetData();
    const size_t rowBytes = static_cast<size_t>(width) * 2;
    for (int r = 0; r < height; ++r) {
        // x and y count pixels in the picture. With a picture 100 wide, x = 10, y = 5 and r = 2,
        // the row starts at pixel 710, byte 1420.
        const uint8_t* from = src + ((static_cast<size_t>(y) + r) * image.width + x) * 2;
        std::memcpy(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch, from, rowBytes);
    }
    UnlockAfterFill(kSetPixelsFailed);
}

void Surface::SetPixelsRect(const Image& image, int x, int y, const IRect& rect) {
    uint16_t* pixels = nullptr;
    int pitch = 0;
    // Only the rows filled are locked, so that a keyed copy from the surface
    // finds just those rows' spans again (the scrolling background's case).
    const bool inside = rect.top >= 0 && rect.right >= 0 && rect.bottom >= rect.top && rect.right < width &&
                        rect.bottom < height;
    // IRect includes its right and bottom edges, platform::Rect does not, hence the + 1. A rect
    // that does not fit locks the whole surface and is refused below, after which the lock must
    // still be released.
    const platform::Rect rows{0, inside ? rect.top : 0, inside ? rect.right + 1 : width,
                              inside ? rect.bottom + 1 : height};
    if (!LockForFill(pixels, pitch, kSetPixelsFailed, &rows)) return;
    const int firstLocked = rows.top;
    if (rect.right >= width || rect.bottom >= height) {
        DebugLog("destination rect does not fit to dest surface.\n");
        UnlockAfterFill(kSetPixelsFailed);
        return;
    }
    // The rows read are y + rect.top .. y + rect.bottom of the picture.
    if (rect.top < 0 || rect.right < 0 || rect.bottom < rect.top ||
        !ImageCovers(image, x, y + rect.top, rect.right + 1, rect.bottom - rect.top + 1)) {
        DebugLog("Invalid image offset supplied.\n");
        UnlockAfterFill(kSetPixelsFailed);
        return;
    }
    const uint8_t* src = image.GetData();
    const size_t rowBytes = static_cast<size_t>(rect.right + 1) * 2;
    for (int r = rect.top; r <= rect.bottom; ++r) {
        const uint8_t* from = src + ((static_cast<size_t>(y) + r) * image.width + x) * 2;
        // The lock's first row is rect.top, not surface row 0. With rect.top = 40 and y = 100,
        // picture row 140 goes to locked row 0.
        std::memcpy(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r - firstLocked) * pitch, from, rowBytes);
    }
    UnlockAfterFill(kSetPixelsFailed);
}

void Surface::SetPixelsRLE(const Image& rleImage) {
    // The sizes must match exactly: packets carry no row marks, so another width would shift every
    // row after the first.
    if (!rleImage.rleEncoded || rleImage.bitsPerPixel != 16 || rleImage.width != width ||
        rleImage.height != height) {
        DebugLog("%s", kSetPixelsRLEFailed);
        return;
    }
    uint16_t* pixels = nullptr;
    int pitch = 0;
    if (!LockForFill(pixels, pitch, kSetPixelsRLEFailed)) return;
    const size_t total = static_cast<size_t>(width) * height;
    // Without padding between rows the surface is one run of pixels and can take the decoder's
    // output directly.
    if (pitch == width * 2) {
        DecodeRLE16(rleImage.GetData(), rleImage.DataSize(), pixels, total);
    } else {
        // Packets run on from one row into the next; decode, then lay out.
        std::vector<uint16_t> linear(total, 0);
        DecodeRLE16(rleImage.GetData(), rleImage.DataSize(), linear.data(), total);
        for (int r = 0; r < height; ++r)
            std::memcpy(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch,
                        linear.data() + static_cast<size_t>(r) * width, static_cast<size_t>(width) * 2);
    }
    UnlockAfterFill(kSetPixelsRLEFailed);
}
