/*
 * Cuts a picture of stacked frames into separately run-length encoded images and draws the one the
 * sprite's clock selects. Create fills frames and frameRects in step and makes the surface last,
 * so Render takes a null surface as the sign that nothing usable was built. Render hands scaled
 * draws to RenderScaled and the rest, once placed and bounds-checked, to DrawOpaque or DrawKeyed,
 * which write into the locked target. Row starts, spans and boxes are worked out when a frame
 * first needs them and kept until the next Create; DrawKeyed and TransparentBox share the spans
 * through KeyedSpans.
 */
#include "graphics/AnimatedRLESprite.h"

#include <algorithm>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "graphics/RleBlit.h"
#include "graphics/SpriteManager.h"
#include "graphics/SurfaceSprite.h"
#include "resources/ImageUtil.h"

using platform::SurfaceResult;

// The caches are indexed by frame number and describe the old packets, so they are cleared
// together with the frames, before the first return.
bool AnimatedRLESprite::Create(const Image* image, int count, float length, bool crop, bool repeat) {
    surface.reset();
    frames.clear();
    frameRects.clear();
    animLength = length;
    loop = repeat;
    frameCount = 0;
    uploadedFrame = -1;
    rowStarts.clear();
    keyedSpans.clear();
    opaqueBoxes.clear();
    transparentBoxes.clear();
    if (image == nullptr) return false;
    if (count < 1 || image->height / count < 1) {
        DebugLog("A picture of %d rows cannot hold %d frames.\n", image->height, count);
        return false;
    }
    frameCount = count;
    frames.resize(count);
    frameRects.resize(count);
    ImageUtil& util = ImageUtil::Instance();
    Image* source = const_cast<Image*>(image);
    // Integer division: 103 rows in 4 frames give 25 rows each, and the last 3 rows of the picture
    // are not used.
    const int h = image->height / count;
    for (int i = 0; i < count; ++i) {
        // IRect edges are inclusive, hence the -1: with h = 25, frame 1 spans rows 25 to 49.
        const IRect strip{0, i * h, image->width - 1, i * h + h - 1};
        auto frame = std::make_unique<Image>();
        if (crop) {
            // The strip is cut out whole first, so that the bounding box, and with it
            // frameRects[i], counts from the frame's own corner and not from the picture's.
            Image scratch;
            if (!scratch.Create(image->width, h, image->bitsPerPixel) || !util.CopyRect(source, &scratch, strip, 0, 0))
                return false;
            IRect box = util.GetBoundingBox(&scratch);
            frameRects[i] = box;
            if (!frame->Create(box.Width(), box.Height(), image->bitsPerPixel) ||
                !util.CopyRect(&scratch, frame.get(), box, 0, 0))
                return false;
        } else {
            if (!frame->Create(image->width, h, image->bitsPerPixel) || !util.CopyRect(source, frame.get(), strip, 0, 0))
                return false;
            frameRects[i] = IRect{0, 0, image->width - 1, h - 1};
        }
        // Encoding replaces the pixels in place, so it has to follow the last CopyRect; from here
        // on GetData() gives packets.
        util.EncodeRLE(frame.get());
        frames[i] = std::move(frame);
    }
    surface = std::make_unique<Surface>();
    return true;
}

void AnimatedRLESprite::Render(const RenderParams& params) {
    if (!surface || frames.empty()) return;
    const int f = CurrentFrame(loop);
    if (params.flags & RF_SCALED) {
        RenderScaled(params, f);
        return;
    }
    const Image& frame = *frames[f];
    IRect src = SourceRect(params, frame.width, frame.height);
    int x = 0;
    int y = 0;
    // x and y come back as the target position of src's upper left corner; false means there is
    // nothing to draw.
    if (!PlaceOnScreen(params, frame.width, frame.height, frameRects[f].left, frameRects[f].top, x, y, src)) return;
    platform::Surface* target = DirectDraw::Instance().GetDrawSurface();
    if (target == nullptr) return;
    // The same refusal as a copy from a surface of the frame's size.
    SurfaceResult result = SurfaceResult::InvalidRect;
    if (src.left >= 0 && src.top >= 0 && src.right < frame.width && src.bottom < frame.height)
        result = (params.flags & RF_OPAQUE) ? DrawOpaque(*target, f, src, x, y) : DrawKeyed(*target, f, src, x, y);
    if (result == SurfaceResult::Ok) return;
    // A lost surface is no fault of this sprite, so it goes to the manager without the sprite
    // being marked invalid, as happens for other errors.
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    CHECK_RESULT(result);
    SpriteManager::Instance().MarkInvalid(this);
}

SurfaceResult AnimatedRLESprite::DrawOpaque(platform::Surface& target, int f, const IRect& src, int x, int y) {
    const Image& frame = *frames[f];
    // platform::Rect excludes its right and bottom edges, IRect includes them: src columns 10 to
    // 19 have width 10 and lock x to x + 10.
    platform::Rect area{x, y, x + src.Width(), y + src.Height()};
    uint16_t* pixels = nullptr;
    int pitch = 0;
    SurfaceResult result = target.Lock(&area, pixels, pitch);
    if (result != SurfaceResult::Ok) return result;
    if (rowStarts.size() != frames.size()) rowStarts.resize(frames.size());
    // The whole frame is indexed, not just src, so the row starts serve later draws with any other
    // source rectangle.
    if (rowStarts[f].empty()) rowStarts[f] = FindRleRows(frame.GetData(), frame.DataSize(), frame.width, frame.height);
    // The pitch is in bytes and the pixels are 16 bits wide, hence the half; the column range is
    // half-open, hence src.right + 1.
    DrawRleRows(RleDraw{pixels, static_cast<size_t>(pitch / 2), frame.GetData(), frame.DataSize(),
                        rowStarts[f].data(), src.top, src.Height(), src.left, src.right + 1, false});
    return target.Unlock();
}

// Box by box, each locked on its own: the target lists the areas the
// frame's pixels went to, not the transparent rest of its rectangle.
SurfaceResult AnimatedRLESprite::DrawKeyed(platform::Surface& target, int f, const IRect& src, int x, int y) {
    // This call must come before opaqueBoxes[f] is read, since it is what fills it.
    const RleSpans& spans = KeyedSpans(f);
    for (const RleBox& box : opaqueBoxes[f]) {
        // Box edges are exclusive, src edges inclusive. A box over columns 10 to 30 with src 15 to
        // 24 leaves 15 to 25, which for x = 100 locks columns 100 to 110 of the target.
        const int left = std::max(box.left, src.left), right = std::min(box.right, src.right + 1);
        const int top = std::max(box.top, src.top), bottom = std::min(box.bottom, src.bottom + 1);
        if (left >= right || top >= bottom) continue;
        platform::Rect area{x + left - src.left, y + top - src.top, x + right - src.left, y + bottom - src.top};
        uint16_t* pixels = nullptr;
        int pitch = 0;
        SurfaceResult result = target.Lock(&area, pixels, pitch);
        // An error ends the draw here; boxes written before it stay on the target.
        if (result != SurfaceResult::Ok) return result;
        DrawRleSpans(RleKeyedDraw{pixels, static_cast<size_t>(pitch / 2), frames[f]->GetData(), &spans, top,
                                  bottom - top, left, right});
        result = target.Unlock();
        if (result != SurfaceResult::Ok) return result;
    }
    return SurfaceResult::Ok;
}

const RleSpans& AnimatedRLESprite::KeyedSpans(int f) {
    if (keyedSpans.size() != frames.size()) keyedSpans.resize(frames.size());
    const Image& frame = *frames[f];
    if (opaqueBoxes.size() != frames.size()) opaqueBoxes.resize(frames.size());
    // rowFirst holds one entry more than the frame has rows, so it is empty only while the frame
    // has not been searched. The boxes are derived from the spans and must be refreshed with them.
    if (keyedSpans[f].rowFirst.empty()) {
        keyedSpans[f] = FindRleSpans(frame.GetData(), frame.DataSize(), frame.width, frame.height);
        opaqueBoxes[f] = FindRleBoxes(keyedSpans[f], frame.height);
    }
    return keyedSpans[f];
}

bool AnimatedRLESprite::TransparentBox(IRect& box) {
    if (frames.empty()) return false;
    const int f = CurrentFrame(loop);
    if (transparentBoxes.size() != frames.size()) transparentBoxes.assign(frames.size(), IRect{1, 1, 0, -1});
    IRect& found = transparentBoxes[f];
    // bottom == -1: not looked for yet; right < left otherwise: no such pixel.
    if (found.bottom == -1) {
        const RleSpans& spans = KeyedSpans(f);
        const int width = frames[f]->width;
        // Starts inside out, so the first gap found sets all four edges through min and max.
        found = IRect{width, frames[f]->height, -1, -2};
        for (int y = 0; y < frames[f]->height; ++y) {
            int column = 0;
            // Takes the half-open column range between two runs. In a row 10 wide with runs at 2
            // to 4 and 7 to 9 the gaps are 0 to 1 and 5 to 6, so the row widens the box to columns
            // 0 to 6, drawn pixels between them included.
            auto gap = [&](int from, int to) {
                if (from >= to) return;
                found.left = std::min(found.left, from);
                found.right = std::max(found.right, to - 1);
                found.top = std::min(found.top, y);
                found.bottom = std::max(found.bottom, y);
            };
            for (uint32_t i = spans.rowFirst[y]; i < spans.rowFirst[y + 1]; ++i) {
                gap(column, spans.spans[i].column);
                column = spans.spans[i].column + spans.spans[i].length;
            }
            gap(column, width);
        }
        // bottom is 0 here and not -1, so a frame without gaps is remembered as such and not
        // searched again.
        if (found.right < found.left) found = IRect{1, 0, 0, 0};
    }
    if (found.right < found.left) return false;
    box = found;
    return true;
}

void AnimatedRLESprite::RenderScaled(const RenderParams& params, int f) {
    if (f != uploadedFrame) {
        if (surface->Create(frames[f]->width, frames[f]->height)) {
            surface->SetPixelsRLE(*frames[f]);
            ++uploadCount;
        }
        // Set even when the surface could not be made, so the same frame is not tried again at
        // each draw; another frame or Restore() leads to a new attempt.
        uploadedFrame = f;
    }
    if (!surface->IsCreated()) return;
    SurfaceSprite::BlitOutcome outcome =
        SurfaceSprite::Blit(*surface, params, frameRects[f].left, frameRects[f].top);
    // When nothing was drawn there is no result to judge.
    if (!outcome.drawn || outcome.result == SurfaceResult::Ok) return;
    if (outcome.result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return;
    }
    CHECK_RESULT(outcome.result);
}

// The size of the current frame as stored, so with crop it can change as the clock runs.
int AnimatedRLESprite::GetWidth() {
    if (frames.empty()) return 0;
    return frames[CurrentFrame(loop)]->width;
}

int AnimatedRLESprite::GetHeight() {
    if (frames.empty()) return 0;
    return frames[CurrentFrame(loop)]->height;
}

// Tells where the trimmed frame lies in its untrimmed one; (0, 0) for frames made without crop.
Point AnimatedRLESprite::DrawOffset() {
    if (frames.empty()) return Point{0, 0};
    const IRect& rect = frameRects[static_cast<size_t>(CurrentFrame(loop))];
    return Point{rect.left, rect.top};
}

// The packets in main memory survive a loss. Resetting uploadedFrame makes the next scaled draw
// decode its frame again, because a restored surface no longer holds it.
void AnimatedRLESprite::Restore() {
    if (surface && surface->IsCreated()) surface->Restore();
    uploadedFrame = -1;
}
