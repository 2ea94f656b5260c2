// An animation kept run-length encoded in main memory, for large pictures
// (full-screen screens, road layers, long death animations). A frame is drawn
// straight from its packets into the drawing target, with the pixels a copy
// of the decoded frame gives: on our software display a surface holding the
// frame would only be a second copy of it. Scaled draws still go through one
// surface that holds the frame drawn last (made anew and refilled whenever
// another frame is drawn scaled). With crop each frame is trimmed to its
// bounding box; frameRects[i] gives where it lies in the untrimmed frame.
#pragma once

#include <memory>
#include <vector>

#include "app/Geometry.h"
#include "graphics/BaseAnimatedSprite.h"
#include "graphics/RleBlit.h"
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
    // The smallest rectangle (in the current frame's own coordinates) that
    // holds every pixel of the frame a keyed draw leaves alone; false when
    // there is none.
    bool TransparentBox(IRect& box);

    std::vector<IRect> frameRects;
    std::vector<std::unique_ptr<Image>> frames;
    int frameCount = 0;
    std::unique_ptr<Surface> surface;
    int uploadedFrame = -1;
    bool loop = true;
    // How often a frame was decoded into the surface (tests, benchmarks).
    int uploadCount = 0;
    // Per frame, found at its first draw of either kind: the runs of pixels
    // that are not black, for keyed draws, and where each row begins in the
    // packets, for opaque ones.
    std::vector<RleSpans> keyedSpans;
    std::vector<std::vector<RleBox>> opaqueBoxes;  // with keyedSpans: where a keyed draw writes
    std::vector<IRect> transparentBoxes;  // right < left: not found yet or none
    std::vector<std::vector<RleRowStart>> rowStarts;

private:
    void RenderScaled(const RenderParams& params, int frame);
    platform::SurfaceResult DrawOpaque(platform::Surface& target, int frame, const IRect& src, int x, int y);
    platform::SurfaceResult DrawKeyed(platform::Surface& target, int frame, const IRect& src, int x, int y);
    const RleSpans& KeyedSpans(int frame);
};
