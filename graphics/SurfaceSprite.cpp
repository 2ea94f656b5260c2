/*
 * Keeps a picture and a surface filled from it, and copies that surface to the draw target. Create
 * sets up both along with the offsets, Render draws through the static Blit and sorts its result,
 * and Restore fills the surface again from the kept picture. Blit does no logging: it returns the
 * result with the rectangles it used, so the caller decides how to report them.
 */
#include "graphics/SurfaceSprite.h"

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "resources/ImageUtil.h"

using platform::SurfaceResult;

bool SurfaceSprite::Create(Image* newImage, int w, int h, int offX, int offY, bool crop) {
    image.reset();
    surface = std::make_unique<Surface>();
    // Takes ownership before any check, so the picture is freed on every failing path.
    std::unique_ptr<Image> owned(newImage);
    if (!owned) {
        DebugLog("Failed to create sprite surface.\n");
        return false;
    }
    imageOffsetX = imageOffsetY = 0;
    drawOffsetX = drawOffsetY = 0;
    if (crop) {
        if (offX != 0 || offY != 0) DebugLog("Image offset supplied for croped sprite. Is that what you want?\n");
        IRect box = ImageUtil::Instance().GetBoundingBox(owned.get());
        // The trimmed picture starts at the box's corner. With a box at (12, 7), drawing 12 right
        // and 7 down puts the pixels back where they were in the full picture.
        drawOffsetX = box.left;
        drawOffsetY = box.top;
        width = box.Width();
        height = box.Height();
        auto trimmed = std::make_unique<Image>();
        if (!trimmed->Create(width, height, owned->bitsPerPixel) ||
            !ImageUtil::Instance().CopyRect(owned.get(), trimmed.get(), box, 0, 0)) {
            DebugLog("Failed to create sprite surface.\n");
            return false;
        }
        // The full picture is freed on return. The image offsets stay 0 because the trimmed
        // picture holds just what the surface shows.
        image = std::move(trimmed);
    } else {
        image = std::move(owned);
        imageOffsetX = offX;
        imageOffsetY = offY;
        width = w;
        height = h;
    }
    if (!surface->Create(width, height)) {
        DebugLog("Failed to create sprite surface.\n");
        return false;
    }
    surface->SetPixels(*image, imageOffsetX, imageOffsetY);
    return true;
}

SurfaceSprite::BlitOutcome SurfaceSprite::Blit(const Surface& from, const RenderParams& params, int drawOffsetX,
                                               int drawOffsetY) {
    BlitOutcome outcome;
    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    // Returning here leaves drawn false, which Render takes as nothing to do rather than as an
    // error.
    if (target == nullptr || from.Get() == nullptr) return outcome;

    IRect src = SourceRect(params, from.width, from.height);
    const bool keyed = (params.flags & RF_OPAQUE) == 0;

    if (params.flags & RF_SCALED) {
        // Inclusive edges: dstX = 100 and dstW = 50 give 100 to 149. The copy below adds 1 again
        // for the platform's exclusive edges.
        IRect dst{params.dstX, params.dstY, params.dstX + params.dstW - 1, params.dstY + params.dstH - 1};
        dst.left += drawOffsetX;
        dst.right += drawOffsetX;
        dst.top += drawOffsetY;
        dst.bottom += drawOffsetY;
        if (!ClipScaledToScreen(dst, src)) return outcome;
        outcome.scaled = true;
        outcome.drawn = true;
        outcome.src = src;
        outcome.dst = dst;
        outcome.result = target->StretchFrom(*from.Get(), platform::Rect{src.left, src.top, src.right + 1, src.bottom + 1},
                                             platform::Rect{dst.left, dst.top, dst.right + 1, dst.bottom + 1}, keyed);
        return outcome;
    }

    int x = 0;
    int y = 0;
    if (!PlaceOnScreen(params, from.width, from.height, drawOffsetX, drawOffsetY, x, y, src)) return outcome;
    outcome.drawn = true;
    outcome.src = src;
    // The unscaled copy takes its size from the source, so only the position is kept here.
    outcome.dst = IRect{x, y, x, y};
    outcome.result =
        target->CopyFrom(*from.Get(), platform::Rect{src.left, src.top, src.right + 1, src.bottom + 1}, x, y, keyed);
    return outcome;
}

void SurfaceSprite::Render(const RenderParams& params) {
    if (!surface) return;
    BlitOutcome outcome = Blit(*surface, params, drawOffsetX, drawOffsetY);
    // A sprite clipped away entirely is normal and is not logged.
    if (!outcome.drawn || outcome.result == SurfaceResult::Ok) return;
    // Checked before the error reports, since a loss is expected now and then and is cured by
    // restoring.
    if (outcome.result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    if (outcome.result == SurfaceResult::InvalidRect) {
        const IRect& s = outcome.src;
        DebugLog("Invalid Rect while rendering surface Sprite.\n");
        // Logs the right and bottom edges with the 1 added, as they were passed to the copy.
        DebugLog("Src (left %f, right %f, top %f, bottom %f )\n", double(s.left), double(s.right + 1), double(s.top),
                 double(s.bottom + 1));
        const IRect& d = outcome.dst;
        if (outcome.scaled)
            DebugLog("Src (left %f, right %f, top %f, bottom %f )\n", double(d.left), double(d.right + 1),
                     double(d.top), double(d.bottom + 1));
        else
            DebugLog("Dest (x %f, y %f )\n", double(d.left), double(d.top));
        return;
    }
    CHECK_RESULT(outcome.result);
}

void SurfaceSprite::Restore() {
    if (!surface || !surface->IsCreated()) return;
    SurfaceResult result = surface->Restore();
    if (result == SurfaceResult::Ok) {
        // A restored surface does not have its picture back yet. Reload refills all of it from the
        // stored offsets; parts filled through SetPixelsRect are not remembered and have to be set
        // again by their owner.
        Reload(imageOffsetX, imageOffsetY);
        return;
    }
    CHECK_RESULT(result);
    // The manager receives a plain pointer to this sprite and does not own it through this call.
    SpriteManager::Instance().MarkInvalid(this);
}

void SurfaceSprite::SetPixelsRect(int x, int y, const IRect& rect) {
    if (!surface || !image) return;
    if (y + rect.top >= 0 && x + rect.left >= 0 && image->height >= y + (rect.bottom - rect.top) + 1 &&
        image->width >= x + (rect.right - rect.left) + 1)
        surface->SetPixelsRect(*image, x, y, rect);
    else
        DebugLog("Invalid image offset supplied.\n");
}

void SurfaceSprite::Reload(int x, int y) {
    // Without a kept picture there is nothing to fill from, so the surface is left as it is.
    if (!surface || !image) return;
    surface->SetPixels(*image, x, y);
}
