// An animation kept run-length encoded in main memory, for large pictures
// (full-screen screens, road layers, long death animations): one surface holds
// only the frame drawn last and is made anew and refilled from that frame's
// packets whenever another frame is drawn. With crop each frame is trimmed to
// its bounding box; frameRects[i] gives where it lies in the untrimmed frame.
#pragma once

#include <memory>
#include <vector>

#include "app/Geometry.h"
#include "graphics/BaseAnimatedSprite.h"
#include "graphics/Surface.h"
#include "resources/Image.h"

class AnimatedRLESprite : public BaseAnimatedSprite {
public:
    // `image` stays with the caller.
    bool Create(const Image* image, int frameCount, float animLength, bool crop, bool loop);

    int GetNumFrames() override { return frameCount; }
    void Render(const RenderParams& params) override;
    int GetWidth() override;
    int GetHeight() override;
    Point DrawOffset() override;
    void Restore() override;

    std::vector<IRect> frameRects;
    std::vector<std::unique_ptr<Image>> frames;
    int frameCount = 0;
    std::unique_ptr<Surface> surface;
    int uploadedFrame = -1;
    bool loop = true;
    // How often a frame was decoded into the surface (tests, benchmarks).
    int uploadCount = 0;
};
