// The common sprite: one picture held in an off-screen surface and copied to
// the drawing target with black (0) as the transparent colour. Keeps its
// screen-format picture so the surface can be filled again after the display
// lost its memory; a cropped sprite keeps only the trimmed picture and adds
// the trim position (drawOffsetX/Y) to every destination.
//
// The scrolling background builds one over a band of the world picture and
// refills parts of it with SetPixelsRect() as the camera moves.
#pragma once

#include <memory>

#include "graphics/Sprite.h"
#include "graphics/Surface.h"
#include "resources/Image.h"

class SurfaceSprite : public Sprite {
public:
    // Takes ownership of `image` (screen format). Without crop the surface
    // shows width x height pixels of the image from (imageOffsetX,
    // imageOffsetY) on.
    bool Create(Image* image, int width, int height, int imageOffsetX, int imageOffsetY, bool crop);

    int GetNumFrames() override { return 1; }
    void Render(const RenderParams& params) override;
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    Point DrawOffset() override { return Point{drawOffsetX, drawOffsetY}; }
    void Restore() override;
    // Refills surface rows rect.top .. rect.bottom from image pixel (x, y + row).
    virtual void SetPixelsRect(int x, int y, const IRect& rect);
    // Refills the whole surface from image pixel (x, y) on.
    virtual void Reload(int x, int y);

    // The copy shared with the run-length animation: source rectangle, scaling
    // or centring, the draw offset, clipping, colour key. `drawn` is false when
    // clipping left nothing; the rectangles are those handed to the copy.
    struct BlitOutcome {
        platform::SurfaceResult result = platform::SurfaceResult::Ok;
        bool drawn = false;
        bool scaled = false;
        IRect src;
        IRect dst;  // for an unscaled copy only left/top (the position)
    };
    static BlitOutcome Blit(const Surface& surface, const RenderParams& params, int drawOffsetX, int drawOffsetY);

    std::unique_ptr<Surface> surface;
    std::unique_ptr<Image> image;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    int drawOffsetX = 0;
    int drawOffsetY = 0;
    int width = 0;
    int height = 0;
};
