/*
 * Blends a 16-bit picture over the screen through an 8-bit opacity map. Create takes the two
 * pictures, optionally trims them to a common rectangle, and Pack reduces them to one run of
 * pixels per row. Render turns a request into a screen position and source rectangle, and Blend
 * cuts that rectangle to the picture and mixes the runs into the locked drawing surface. Source
 * rectangles include their right and bottom edges, while the locked area excludes them.
 */
#include "graphics/AlphaSprite.h"

#include <algorithm>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "graphics/PixelLoops.h"
#include "graphics/SpriteManager.h"
#include "resources/ImageUtil.h"

using platform::SurfaceResult;

namespace {

ChannelFormat ScreenFormat() {
    const DirectDraw& display = DirectDraw::Instance();
    ChannelFormat format;
    format.maskR = display.maskR;
    format.maskG = display.maskG;
    format.maskB = display.maskB;
    format.shiftR = display.shiftR;
    format.shiftG = display.shiftG;
    format.shiftB = display.shiftB;
    return format;
}

// Gives null when either the new image or the copy into it fails. The source stays with the
// caller.
std::unique_ptr<Image> CopyOf(Image* source, const IRect& box) {
    auto copy = std::make_unique<Image>();
    if (!copy->Create(box.Width(), box.Height(), source->bitsPerPixel) ||
        !ImageUtil::Instance().CopyRect(source, copy.get(), box, 0, 0))
        return nullptr;
    return copy;
}

}  // namespace

bool AlphaSprite::Create(Image* newDiffuse, Image* newAlpha, int w, int h, int offX, int offY, bool crop) {
    // Ownership is taken before anything can fail, so each way out of this function either stores
    // the pictures or frees them.
    std::unique_ptr<Image> ownedDiffuse(newDiffuse);
    std::unique_ptr<Image> ownedAlpha(newAlpha);
    diffuse.reset();
    alpha.reset();
    bool sameSize = true;
    if (ownedDiffuse && ownedAlpha &&
        (ownedDiffuse->width != ownedAlpha->width || ownedDiffuse->height != ownedAlpha->height)) {
        DebugLog("image and alpha map sizes do not match.\n");
        PostQuit(-1);
        sameSize = false;
    }
    drawOffsetX = drawOffsetY = 0;
    imageOffsetX = imageOffsetY = 0;
    // Pictures of different sizes cannot share one trim rectangle; they stay
    // as they are (and are refused at draw time).
    if (!crop || !sameSize || !ownedDiffuse || !ownedAlpha) {
        diffuse = std::move(ownedDiffuse);
        alpha = std::move(ownedAlpha);
        width = w;
        height = h;
        // Blend adds this offset to source coordinates, so with an offset of 10 source column 0
        // reads picture column 10.
        imageOffsetX = offX;
        imageOffsetY = offY;
        Pack();
        return true;
    }
    if (offX != 0 || offY != 0) DebugLog("Image offset supplied for croped sprite. Is that what you want?\n");
    IRect a = ImageUtil::Instance().GetBoundingBox(ownedDiffuse.get());
    IRect b = ImageUtil::Instance().GetBoundingBox(ownedAlpha.get());
    // The union of both boxes is used so that one rectangle trims both pictures and their pixels
    // still line up: columns 4 to 20 in one and 6 to 30 in the other give 4 to 30.
    IRect box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
    // The trimmed margin is kept as a draw offset, which Render passes on when placing the sprite,
    // so trimming does not shift the picture on screen.
    drawOffsetX = box.left;
    drawOffsetY = box.top;
    width = box.Width();
    height = box.Height();
    diffuse = CopyOf(ownedDiffuse.get(), box);
    alpha = CopyOf(ownedAlpha.get(), box);
    if (diffuse == nullptr || alpha == nullptr) return false;
    Pack();
    return true;
}

void AlphaSprite::Pack() {
    // Starting from empty matters: if a check below returns early, the empty row list is how Blend
    // knows the sprite is not packed.
    packed = Packed();
    if (!diffuse || !alpha || diffuse->width != alpha->width || diffuse->height != alpha->height ||
        diffuse->bitsPerPixel != 16 || alpha->bitsPerPixel != 8)
        return;
    const int w = diffuse->width, h = diffuse->height;
    const size_t pixels = static_cast<size_t>(w) * h;
    // Rows are read back to back, w pixels each, so both buffers must hold at least w * h pixels,
    // at two bytes per colour and one per opacity.
    if (diffuse->DataSize() < pixels * 2 || alpha->DataSize() < pixels) return;
    const auto* colours = reinterpret_cast<const uint16_t*>(diffuse->GetData());
    const uint8_t* opacities = alpha->GetData();
    packed.width = w;
    packed.height = h;
    packed.rows.resize(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const size_t line = static_cast<size_t>(y) * w;
        // In a wholly transparent row first runs up to w while last stays at w - 1, so the count
        // remains 0. The row still gets an entry, because Blend finds rows by their index.
        int first = 0, last = w - 1;
        while (first < w && opacities[line + first] == 0) ++first;
        while (last >= first && opacities[line + last] == 0) --last;
        // The row's ends go out to the 16-pixel blocks of the whole row (the
        // blend takes 16 at a time): rows of one width then blend as whole
        // blocks, without a tail each.
        int count = 0;
        if (last >= first) {
            // With a width of 40 and visible pixels 18 to 35, first becomes 16 and last becomes
            // min(39, 47) = 39, a run of 24. The added pixels have opacity 0 and leave the screen
            // unchanged.
            first = first / 16 * 16;
            last = std::min(w - 1, last / 16 * 16 + 15);
            count = last - first + 1;
        }
        // The offset is the size of the store before this row's pixels are appended, and so the
        // index of its first pixel. It serves colours and opacities alike because both grow by the
        // same count.
        packed.rows[y] = Packed::Row{first, count, static_cast<uint32_t>(packed.colours.size())};
        packed.colours.insert(packed.colours.end(), colours + line + first, colours + line + first + count);
        packed.opacities.insert(packed.opacities.end(), opacities + line + first, opacities + line + first + count);
    }
    packed.colours.shrink_to_fit();
    packed.opacities.shrink_to_fit();
    // The originals go only after their pixels have been copied. From here on, sizes must come
    // from packed, as these pointers are null.
    diffuse.reset();
    alpha.reset();
}

void AlphaSprite::Render(const RenderParams& params) {
    IRect src = SourceRect(params, width, height);
    if (params.flags & RF_SCALED) {
        DebugLog("Scaled blit not supported by alpha sprites.\n");
        PostQuit(-1);
        return;
    }
    int x = 0;
    int y = 0;
    if (!PlaceOnScreen(params, width, height, drawOffsetX, drawOffsetY, x, y, src)) return;
    Blend(x, y, src);
}

void AlphaSprite::Blend(int x, int y, const IRect& clipped) {
    // Pictures that could not be packed: missing, of two sizes, or (refused
    // below) not of the screen's depth and an opacity map.
    const bool isPacked = !packed.rows.empty();
    if (!isPacked && (!diffuse || !alpha)) return;
    if (!isPacked && (diffuse->width != alpha->width || diffuse->height != alpha->height)) {
        DebugLog("diffuse and alpha image sizes do not match.\n Skipping rendering.\n");
        return;
    }
    const int pictureWidth = isPacked ? packed.width : diffuse->width;
    const int pictureHeight = isPacked ? packed.height : diffuse->height;
    // Cut the rectangle to the pictures (a part asked for beyond them would
    // read outside the buffers); the destination moves with a cut left/top.
    IRect src = clipped;
    // With an image offset of 10 and a source left of -15, the sum is -5: the target moves 5
    // pixels right and the left edge becomes -10, which is picture column 0.
    if (imageOffsetX + src.left < 0) {
        x += -(imageOffsetX + src.left);
        src.left = -imageOffsetX;
    }
    if (imageOffsetY + src.top < 0) {
        y += -(imageOffsetY + src.top);
        src.top = -imageOffsetY;
    }
    // The right edge is inclusive, hence the extra 1: a picture 32 wide with an offset of 10
    // allows source columns up to 21, its last column being 31.
    src.right = std::min(src.right, pictureWidth - 1 - imageOffsetX);
    src.bottom = std::min(src.bottom, pictureHeight - 1 - imageOffsetY);
    const int columns = src.right - src.left + 1;
    const int rows = src.bottom - src.top + 1;
    if (columns < 1 || rows < 1) return;

    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* target = display.GetDrawSurface();
    if (target == nullptr) return;
    // Packed colours are 16-bit and are written as they are, so the screen must have that depth.
    // Unpacked pictures of equal size also get this far and end the program here.
    if (display.depth != 16 || !isPacked) {
        DebugLog("Invalid screen directDraw screendepth.\n");
        PostQuit(-1);
        return;
    }
    uint16_t* pixels = nullptr;
    int pitch = 0;
    platform::Rect area{x, y, x + columns, y + rows};
    SurfaceResult result = target->Lock(&area, pixels, pitch);
    // A lost surface costs this one draw and is reported for all sprites to the manager, while
    // other failures mark just this sprite invalid.
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    if (CHECK_RESULT(result)) {
        SpriteManager::Instance().MarkInvalid(this);
        return;
    }
    const ChannelFormat format = ScreenFormat();
    const int left = imageOffsetX + src.left;
    const int right = left + columns;
    for (int r = 0; r < rows; ++r) {
        const Packed::Row& row = packed.rows[static_cast<size_t>(imageOffsetY + src.top + r)];
        // Only the overlap of the requested columns and the stored run is blended. For columns 10
        // up to 30 and a run of 16 starting at 16, b is 16 and e is 30: 14 pixels, written 6 to
        // the right of the area's left edge.
        const int b = std::max(left, row.first);
        const int e = std::min(right, row.first + row.count);
        if (b >= e) continue;
        // The pitch is in bytes and may exceed the visible row, so the step down is made on a byte
        // pointer before going back to 16-bit pixels.
        uint16_t* out = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch);
        const size_t at = row.offset + static_cast<size_t>(b - row.first);
        pixel::BlendRow16(out + (b - left), packed.colours.data() + at, packed.opacities.data() + at, e - b, format);
    }
    // Nothing in the loop returns, so each successful lock reaches this unlock. A failure is
    // handled as for the lock.
    result = target->Unlock();
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
    } else if (CHECK_RESULT(result)) {
        SpriteManager::Instance().MarkInvalid(this);
    }
}
