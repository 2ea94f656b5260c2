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

std::unique_ptr<Image> CopyOf(Image* source, const IRect& box) {
    auto copy = std::make_unique<Image>();
    if (!copy->Create(box.Width(), box.Height(), source->bitsPerPixel) ||
        !ImageUtil::Instance().CopyRect(source, copy.get(), box, 0, 0))
        return nullptr;
    return copy;
}

}  // namespace

bool AlphaSprite::Create(Image* newDiffuse, Image* newAlpha, int w, int h, int offX, int offY, bool crop) {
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
        imageOffsetX = offX;
        imageOffsetY = offY;
        return true;
    }
    if (offX != 0 || offY != 0) DebugLog("Image offset supplied for croped sprite. Is that what you want?\n");
    IRect a = ImageUtil::Instance().GetBoundingBox(ownedDiffuse.get());
    IRect b = ImageUtil::Instance().GetBoundingBox(ownedAlpha.get());
    IRect box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
    drawOffsetX = box.left;
    drawOffsetY = box.top;
    width = box.Width();
    height = box.Height();
    diffuse = CopyOf(ownedDiffuse.get(), box);
    alpha = CopyOf(ownedAlpha.get(), box);
    return diffuse != nullptr && alpha != nullptr;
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
    if (!diffuse || !alpha) return;
    if (diffuse->width != alpha->width || diffuse->height != alpha->height) {
        DebugLog("diffuse and alpha image sizes do not match.\n Skipping rendering.\n");
        return;
    }
    // Cut the rectangle to the pictures (a part asked for beyond them would
    // read outside the buffers); the destination moves with a cut left/top.
    IRect src = clipped;
    if (imageOffsetX + src.left < 0) {
        x += -(imageOffsetX + src.left);
        src.left = -imageOffsetX;
    }
    if (imageOffsetY + src.top < 0) {
        y += -(imageOffsetY + src.top);
        src.top = -imageOffsetY;
    }
    src.right = std::min(src.right, diffuse->width - 1 - imageOffsetX);
    src.bottom = std::min(src.bottom, diffuse->height - 1 - imageOffsetY);
    const int columns = src.right - src.left + 1;
    const int rows = src.bottom - src.top + 1;
    if (columns < 1 || rows < 1) return;

    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* target = display.GetDrawSurface();
    if (target == nullptr) return;
    if (display.depth != 16 || diffuse->bitsPerPixel != 16 || alpha->bitsPerPixel != 8) {
        DebugLog("Invalid screen directDraw screendepth.\n");
        PostQuit(-1);
        return;
    }
    uint16_t* pixels = nullptr;
    int pitch = 0;
    platform::Rect area{x, y, x + columns, y + rows};
    SurfaceResult result = target->Lock(&area, pixels, pitch);
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    if (CHECK_RESULT(result)) {
        SpriteManager::Instance().MarkInvalid(this);
        return;
    }
    const ChannelFormat format = ScreenFormat();
    const int imageWidth = diffuse->width;
    const size_t first = static_cast<size_t>(imageOffsetY + src.top) * imageWidth + (imageOffsetX + src.left);
    const uint16_t* colours = reinterpret_cast<const uint16_t*>(diffuse->GetData()) + first;
    const uint8_t* opacities = alpha->GetData() + first;
    for (int r = 0; r < rows; ++r) {
        uint16_t* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(r) * pitch);
        pixel::BlendRow16(row, colours + static_cast<size_t>(r) * imageWidth,
                          opacities + static_cast<size_t>(r) * imageWidth, columns, format);
    }
    result = target->Unlock();
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
    } else if (CHECK_RESULT(result)) {
        SpriteManager::Instance().MarkInvalid(this);
    }
}
