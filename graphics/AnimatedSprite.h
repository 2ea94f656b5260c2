// An animation whose frames (stacked top to bottom in one picture, each
// height / frameCount rows tall) each become their own still sprite: a
// SurfaceSprite, or an AlphaSprite when the label has an alpha map. Drawing
// draws the current frame's sprite.
#pragma once

#include <memory>
#include <vector>

#include "graphics/BaseAnimatedSprite.h"

class Image;

class AnimatedSprite : public BaseAnimatedSprite {
public:
    // `image` and `alphaImage` (may be null) stay with the caller.
    bool Create(const Image* image, const Image* alphaImage, int frameCount, float animLength, bool crop, bool loop);

    int GetNumFrames() override { return static_cast<int>(frames.size()); }
    void Render(const RenderParams& params) override;
    int GetWidth() override;
    int GetHeight() override;
    Point DrawOffset() override;
    void Restore() override;

    std::vector<std::unique_ptr<Sprite>> frames;
    bool loop = true;

private:
    Sprite* Current();
};
