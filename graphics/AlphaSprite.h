// A picture in the screen format blended over the screen through an 8-bit
// opacity map of the same size (0 transparent, 255 opaque): soft edges, glows
// and translucent parts. Drawn by our own loop on the locked drawing target,
// so it has no surface to restore and cannot be drawn scaled (a scaled
// request ends the program: no caller may make one).
//
// A source rectangle reaching outside the pictures is cut to them, so the
// loop never reads past the images.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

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

    // The pictures as given; released once packed.
    std::unique_ptr<Image> diffuse;
    std::unique_ptr<Image> alpha;
    // What is drawn: of each row only the 16-pixel blocks from the first to
    // the last pixel whose opacity is above 0 (the rest would leave the
    // screen as it is).
    struct Packed {
        struct Row {
            int32_t first;
            int32_t count;
            uint32_t offset;  // into colours and opacities
        };
        int width = 0;
        int height = 0;
        std::vector<Row> rows;
        std::vector<uint16_t> colours;
        std::vector<uint8_t> opacities;
    };
    Packed packed;
    int imageOffsetX = 0;
    int imageOffsetY = 0;
    int drawOffsetX = 0;
    int drawOffsetY = 0;
    int width = 0;
    int height = 0;

private:
    void Blend(int x, int y, const IRect& src);
    // Packs a screen-format picture with an opacity map of its size; other
    // pictures stay unpacked and are refused at draw time.
    void Pack();
};
