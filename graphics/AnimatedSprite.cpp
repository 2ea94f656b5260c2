/*
 * Splits a picture, and its alpha map if there is one, into equal strips and wraps each in a still
 * sprite that does the real drawing. Size, offset and Render calls go through Current(), which
 * picks the sprite for the present time, while Restore reaches all frames because each sprite has
 * its own surface to bring back. Create must have succeeded before the animation is complete; with
 * no frames the calls draw nothing and report zeros.
 */
#include "graphics/AnimatedSprite.h"

#include "app/DebugLog.h"
#include "graphics/AlphaSprite.h"
#include "graphics/SurfaceSprite.h"
#include "resources/Image.h"
#include "resources/ImageUtil.h"

namespace {

// Returns a new image that the caller owns, or null; on failure the unique_ptr frees the partly
// made one.
Image* CopyStrip(const Image* source, const IRect& strip) {
    auto frame = std::make_unique<Image>();
    if (!frame->Create(strip.Width(), strip.Height(), source->bitsPerPixel) ||
        !ImageUtil::Instance().CopyRect(const_cast<Image*>(source), frame.get(), strip, 0, 0))
        return nullptr;
    return frame.release();
}

}  // namespace

bool AnimatedSprite::Create(const Image* image, const Image* alphaImage, int frameCount, float length, bool crop,
                            bool repeat) {
    frames.clear();
    loop = repeat;
    animLength = length;
    if (image == nullptr) return false;
    if (frameCount < 1 || image->height / frameCount < 1) {
        DebugLog("A picture of %d rows cannot hold %d frames.\n", image->height, frameCount);
        return false;
    }
    if (alphaImage != nullptr && (alphaImage->width != image->width || alphaImage->height != image->height)) {
        // The alpha strips are cut with the picture's rectangles.
        DebugLog("image and alpha map sizes do not match.\n");
        PostQuit(-1);
        return false;
    }
    // Rows left over by the division are ignored: 50 rows in 4 frames give strips of 12, and the
    // last 2 rows go unused.
    const int h = image->height / frameCount;
    for (int i = 0; i < frameCount; ++i) {
        const IRect strip{0, i * h, image->width - 1, i * h + h - 1};
        Image* frame = CopyStrip(image, strip);
        if (frame == nullptr) return false;
        std::unique_ptr<Sprite> sprite;
        bool created;
        if (alphaImage != nullptr) {
            Image* alphaFrame = CopyStrip(alphaImage, strip);
            auto alphaSprite = std::make_unique<AlphaSprite>();
            created = alphaFrame != nullptr && alphaSprite->Create(frame, alphaFrame, image->width, h, 0, 0, crop);
            // Create takes over both strips, but it is not called when the alpha strip is missing,
            // so the picture strip still has to be freed here.
            if (alphaFrame == nullptr) delete frame;
            sprite = std::move(alphaSprite);
        } else {
            auto surfaceSprite = std::make_unique<SurfaceSprite>();
            created = surfaceSprite->Create(frame, image->width, h, 0, 0, crop);
            sprite = std::move(surfaceSprite);
        }
        // Frames finished before the failure stay in the list, so callers must go by the return
        // value and not by GetNumFrames().
        if (!created) return false;
        frames.push_back(std::move(sprite));
    }
    return true;
}

// Null while there are no frames; the callers test for it before using the sprite.
Sprite* AnimatedSprite::Current() {
    if (frames.empty()) return nullptr;
    return frames[CurrentFrame(loop)].get();
}

void AnimatedSprite::Render(const RenderParams& params) {
    if (Sprite* frame = Current()) frame->Render(params);
}

int AnimatedSprite::GetWidth() {
    Sprite* frame = Current();
    return frame != nullptr ? frame->GetWidth() : 0;
}

int AnimatedSprite::GetHeight() {
    Sprite* frame = Current();
    return frame != nullptr ? frame->GetHeight() : 0;
}

Point AnimatedSprite::DrawOffset() {
    Sprite* frame = Current();
    return frame != nullptr ? frame->DrawOffset() : Point{0, 0};
}

void AnimatedSprite::Restore() {
    for (auto& frame : frames) frame->Restore();
}
