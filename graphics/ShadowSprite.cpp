/*
 * Turns a 1-bit picture into a byte mask and darkens the 16-bit drawing target under it. Create
 * has to succeed first: it trims the picture, notes the trim offset and expands the bits to bytes.
 * Render then works out the wanted part and its clipped screen position with the shared sprite
 * helpers, and Darken cuts that part down to the stored shape, locks just the covered rectangle
 * and darkens it row by row. A lost surface is only reported to SpriteManager, which restores it
 * later.
 */
#include "graphics/ShadowSprite.h"

#include <algorithm>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "graphics/PixelLoops.h"
#include "graphics/SpriteManager.h"
#include "resources/ImageUtil.h"

using platform::SurfaceResult;

// Old data is dropped first, so after a failed call shape is null and Darken draws nothing.
bool ShadowSprite::Create(const Image* image, int w, int h) {
    shape.reset();
    shadowBytes.clear();
    if (image == nullptr) return false;
    Image* source = const_cast<Image*>(image);
    // Only a 1-bit picture is scanned: any other depth is refused by the copy
    // below (which logs why), without a pixel-by-pixel scan first.
    IRect box{0, 0, image->width - 1, image->height - 1};
    if (image->bitsPerPixel == 1) box = ImageUtil::Instance().GetBoundingBox(source);
    drawOffsetX = box.left;
    drawOffsetY = box.top;
    auto trimmed = std::make_unique<Image>();
    if (!trimmed->Create(box.Width(), box.Height(), 1) || !ImageUtil::Instance().CopyRect(source, trimmed.get(), box, 0, 0))
        return false;
    shape = std::move(trimmed);
    width = w;
    height = h;

    const size_t count = static_cast<size_t>(shape->width) * shape->height;
    shadowBytes.assign(count, 0);
    const uint8_t* bits = shape->GetData();
    // The bits are read as one run, highest bit first, with no padding between rows. In a shape 10
    // wide, column 3 of row 1 is pixel 13: byte 1, mask 0x80 >> 5 = 0x04. Pixels beyond the data
    // stay 0, unshadowed.
    for (size_t i = 0; i < count && (i >> 3) < shape->DataSize(); ++i)
        if ((bits[i >> 3] & (0x80u >> (i & 7))) == 0) shadowBytes[i] = 0xFF;
    return true;
}

void ShadowSprite::Render(const RenderParams& params) {
    IRect src = SourceRect(params, width, height);
    if (params.flags & RF_SCALED) {
        DebugLog("Scaled blit not supported by shadow sprites.\n");
        PostQuit(-1);
        return;
    }
    int x = 0;
    int y = 0;
    if (!PlaceOnScreen(params, width, height, drawOffsetX, drawOffsetY, x, y, src)) return;
    Darken(x, y, src);
}

void ShadowSprite::Darken(int x, int y, const IRect& clipped) {
    if (!shape) return;
    IRect src = clipped;
    // A part asked for left of or above the shape starts at its edge.
    if (src.left < 0) {
        x -= src.left;
        src.left = 0;
    }
    if (src.top < 0) {
        y -= src.top;
        src.top = 0;
    }
    // src may still span the untrimmed picture: if 100 columns were trimmed to 60, a src of 0..99
    // gives min(100, 60) = 60.
    const int columns = std::min(src.right - src.left + 1, shape->width - src.left);
    const int rows = std::min(src.bottom - src.top + 1, shape->height - src.top);
    if (columns < 1 || rows < 1) return;

    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* target = display.GetDrawSurface();
    if (target == nullptr) return;
    // Checked before Lock, so this return leaves no surface locked.
    if (display.depth != 16) {
        DebugLog("Invalid screen directDraw screendepth.\n");
        PostQuit(-1);
        return;
    }
    uint16_t* pixels = nullptr;
    int pitch = 0;
    // Unlike src, this rectangle excludes its right and bottom edges.
    platform::Rect area{x, y, x + columns, y + rows};
    SurfaceResult result = target->Lock(&area, pixels, pitch);
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    if (CHECK_RESULT(result)) return;

    ChannelFormat format;
    format.shiftR = display.shiftR;
    format.shiftG = display.shiftG;
    format.shiftB = display.shiftB;
    const uint16_t halfMask = pixel::HalfMask16(format);
    const uint8_t* mask = shadowBytes.data() + static_cast<size_t>(src.top) * shape->width + src.left;
    for (int r = 0; r < rows; ++r) {
        // pitch counts bytes, hence the step through uint8_t.
        uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch);
        pixel::DarkenRow16(row, mask + static_cast<size_t>(r) * shape->width, columns, halfMask);
    }
    result = target->Unlock();
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
    } else if (CHECK_RESULT(result)) {
        DebugLog("Failed to unlock backbuffer.\n");
        PostQuit(-1);
    }
}
