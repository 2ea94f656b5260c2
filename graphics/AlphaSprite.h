// A picture in the screen format blended over the screen through an 8-bit
// opacity map of the same size (0 transparent, 255 opaque): soft edges, glows
// and translucent parts. Drawn by our own loop on the locked drawing target,
// so it has no surface to restore and cannot be drawn scaled (a scaled
// request ends the program: no caller may make one).
//
// A source rectangle reaching outside the pictures is cut to them, so the
// loop never reads past the images.
#pragma once

#include <memory>

#include "graphics/Sprite.h"
#include "resources/Image.h"

class AlphaSprite : public Sprite {
public:
    // Takes ownership of both images.
    bool Create(Image* diffuse, Image* alpha, int width, int height, int offX, int offY, bool crop);

    int GetNumFrames() override { return 1; }
    void Render(const RenderParams& params) override;
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    Point DrawOffset() override { return Point{drawOffsetX, drawOffsetY}; }

    std::unique_ptr<Image> diffuse;
    std::unique_ptr<Image> alpha;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    int drawOffsetX = 0;
    int drawOffsetY = 0;
    int width = 0;
    int height = 0;

private:
    void Blend(int x, int y, const IRect& src);
};
