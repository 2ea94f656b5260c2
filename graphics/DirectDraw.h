// The screen: an 800 x 600 16-bit frame on the platform's display service,
// with a flipping pair (presented and back surface) and a third screen-sized
// surface, the fade buffer, that takes the drawing while a screen transition
// runs. Measures the colour format (masks, shifts, byte indices) that every
// image conversion reads, presents each finished frame and runs the three
// transitions (zoom from the centre, slide in from the right, from the left).
//
// Drawing code draws into GetDrawSurface(); the tick advances fadeTime and
// calls Flip() once per step. A step of a still screen that changed nothing
// calls KeepFrame() instead of drawing, and its Flip() presents nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Singleton.h"
#include "platform/Surface.h"

class DirectDraw : public Singleton<DirectDraw> {
public:
    DirectDraw();

    bool Init(int width, int height, int depth, bool fullScreen);
    bool Release();
    void ComputeColorMasks();
    platform::Surface* GetDrawSurface();
    void ClearSurface(platform::Surface* surface);
    void RestoreAll();
    void StartFade(bool zoom);
    void Flip();
    // A step that drew nothing: its Flip() keeps the frame on screen instead
    // of presenting the back buffer (which holds an older frame).
    void KeepFrame() { keepFrame = true; }
    // Whether the frame on screen is one the game drew and may stay: no
    // transition runs, and the surfaces were not restored since it was shown.
    bool CanKeepFrame() const { return initialized && !fading && !frameInvalid; }

    // The part of the fade buffer (src) and where it goes on the back buffer
    // (dst) for transition `type` at progress x (exclusive rectangles).
    static void TransitionRects(int type, float x, int width, int height, platform::Rect& src, platform::Rect& dst);

    bool initialized = false;
    int shiftR = 11, shiftG = 6, shiftB = 0;
    uint32_t maskR = 0xF800, maskG = 0x07E0, maskB = 0x001F;
    int indexR = 0, indexG = 0, indexB = 0, indexA = 0;
    bool fullScreen = true;
    int width = 800;
    int height = 600;
    int depth = 16;
    platform::Surface* primary = nullptr;
    platform::Surface* backBuffer = nullptr;
    platform::Surface* fadeBuffer = nullptr;
    bool fading = false;
    int transitionType = 2;
    float fadeDuration = 1.0f;
    float fadeTime = 0.0f;

private:
    // Presents the back buffer; a lost display goes to the sprite manager.
    void Present();

    bool keepFrame = false;
    bool frameInvalid = true;

    std::unique_ptr<platform::Surface> fadeOwner;
};

// Logs "DirectX Error (%x) in file %s in line %d: \"%s\"\n" for a failed
// result and returns true; false for success.
bool CheckResult(platform::SurfaceResult code, const char* module, int line);
#define CHECK_RESULT(code) CheckResult((code), __FILE__, __LINE__)
