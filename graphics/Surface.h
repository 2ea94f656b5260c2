// An off-screen display surface owned by one sprite, with colour key 0: every
// copy from it leaves the target untouched where its pixels are 0 (unless the
// caller asks for an opaque copy). Fills itself from a screen-format Image,
// from some rows of one (the scrolling background) or from a run-length
// encoded one.
//
// Every fill checks that the picture covers what it copies; a picture that
// does not is logged and nothing is copied. A lost surface reports the loss
// to the sprite manager, which restores it on the next tick.
#pragma once

#include <memory>

#include "app/Geometry.h"
#include "platform/Surface.h"

class Image;

class Surface {
public:
    // Releases a previous surface first. False (logged) for sizes the display
    // cannot make.
    bool Create(int width, int height);
    void Release();
    // Whole surface from image pixels (x, y) on; the image has the screen's depth.
    void SetPixels(const Image& image, int x, int y);
    // Surface rows rect.top .. rect.bottom, columns 0 .. rect.right, from
    // image pixel (x, y + row) on.
    void SetPixelsRect(const Image& image, int x, int y, const IRect& rect);
    // Decodes the packet stream of `rleImage`, which has the surface's size.
    void SetPixelsRLE(const Image& rleImage);
    platform::SurfaceResult Restore();

    platform::Surface* Get() const { return surface.get(); }
    bool IsCreated() const { return surface != nullptr; }

    int width = 0;
    int height = 0;

private:
    // Locks `area` (the whole surface when null); reports failures with `failText`.
    bool LockForFill(uint16_t*& pixels, int& pitchBytes, const char* failText, const platform::Rect* area = nullptr);
    void UnlockAfterFill(const char* failText);

    std::unique_ptr<platform::Surface> surface;
};

// Decodes a 16-bit packet stream into `total` contiguous pixels. Stops at the
// end of the stream or of the pixels, whichever comes first; returns the
// number of pixels written.
size_t DecodeRLE16(const uint8_t* packets, size_t size, uint16_t* out, size_t total);
