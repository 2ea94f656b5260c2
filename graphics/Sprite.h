// Something that draws itself into the display's current drawing target at a
// screen position. Every drawing operation fills a RenderParams block and
// calls Render(). One sprite object is shared by every game object that uses
// its label, so each caller stores its own clock in animTime immediately
// before drawing an animated sprite.
//
// All sprite kinds clip to the 800 x 600 screen with ClipToScreen /
// ClipScaledToScreen (a remaining strip one pixel wide or high is not drawn).
#pragma once

#include <cstdint>

#include "app/Geometry.h"

enum RenderFlags : int32_t {
    RF_SRC_POS = 0x01,
    RF_SRC_SIZE = 0x02,
    RF_DST_POS = 0x04,
    RF_SCALED = 0x08,
    RF_OPAQUE = 0x10,
    RF_CENTERED = 0x20,
};

struct RenderParams {
    int32_t flags = 0;
    int32_t srcX = 0, srcY = 0, srcW = 0, srcH = 0;
    int32_t dstX = 0, dstY = 0, dstW = 0, dstH = 0;
};

class Sprite {
public:
    virtual ~Sprite() = default;
    virtual int GetNumFrames() { return 1; }
    virtual void Render(const RenderParams& params) = 0;
    virtual int GetWidth() = 0;
    virtual int GetHeight() = 0;
    // Where the GetWidth() x GetHeight() picture lands relative to the corner
    // it is drawn at: a cropped picture keeps the place of its full frame.
    // Source parts (DrawPart) count from the picture's own top-left.
    virtual Point DrawOffset() { return Point{0, 0}; }
    virtual void Restore() {}

    void Draw(int x, int y);
    void DrawCentered(int x, int y);
    void DrawScaled(int x, int y, int w, int h);
    void DrawPart(const IRect& rect, int x, int y);
    void DrawPartScaled(const IRect& rect, const IRect& destRect);

    float animLength = 0.0f;
    float animTime = 0.0f;
};

// Clipping shared by every sprite kind; rectangles are inclusive and adjusted
// in place. False when nothing (or only a one-pixel strip) remains.
bool ClipToScreen(int& x, int& y, IRect& src);
// The part of a width x height picture that `params` asks for (inclusive):
// the whole picture unless RF_SRC_POS / RF_SRC_SIZE name one.
IRect SourceRect(const RenderParams& params, int width, int height);
// Where an unscaled picture's part `src` lands for `params` (RF_CENTERED
// about the picture's middle, then the draw offset), clipped to the screen.
// False when nothing is left to draw.
bool PlaceOnScreen(const RenderParams& params, int width, int height, int offsetX, int offsetY, int& x, int& y,
                   IRect& src);
bool ClipScaledToScreen(IRect& dst, IRect& src);
