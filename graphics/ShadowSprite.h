// A 1-bit shape that halves the brightness of every screen pixel under it
// (vehicle shadows). Keeps only the shape trimmed to its bounding box, plus
// one byte per shape pixel (0xFF under the shadow) so the loop can work 8
// pixels at a time; width/height stay those of the untrimmed picture, which
// centring uses. No surface, nothing to restore, never drawn scaled.
#pragma once

#include <memory>
#include <vector>

#include "graphics/Sprite.h"
#include "resources/Image.h"

class ShadowSprite : public Sprite {
public:
    // Copies what it needs; `image` (a 1-bit picture) stays with the caller.
    bool Create(const Image* image, int width, int height);

    int GetNumFrames() override { return 1; }
    void Render(const RenderParams& params) override;
    int GetWidth() override { return width; }
    int GetHeight() override { return height; }
    Point DrawOffset() override { return Point{drawOffsetX, drawOffsetY}; }

    std::unique_ptr<Image> shape;  // bit 0 = shadow pixel
    int drawOffsetX = 0;
    int drawOffsetY = 0;
    int width = 0;
    int height = 0;

private:
    void Darken(int x, int y, const IRect& src);

    std::vector<uint8_t> shadowBytes;  // shape width x height, 0xFF = shadow
};
