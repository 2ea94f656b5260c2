/*
 * Sets up the display's surfaces, measures their pixel format and brings each finished step to the
 * screen. Init must succeed before Flip does anything. In normal play drawing goes to the back
 * buffer and Flip presents it; during a transition GetDrawSurface diverts drawing to the fade
 * buffer, and Flip copies a growing part of that over the old picture in the back buffer first. A
 * lost surface is reported to SpriteManager wherever a copy or presentation meets it, while other
 * errors are logged through CheckResult.
 */
#include "graphics/DirectDraw.h"

#include <algorithm>
#include <cmath>

#include "app/DebugLog.h"
#include "app/Randomizer.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"

using platform::Rect;
using platform::SurfaceResult;

namespace {

// A presentation that keeps failing for another reason than a loss is given
// up after this many tries; the next tick presents again.
constexpr int kPresentAttempts = 3;
// "Waiting" for a surface that reports it is still drawing.
constexpr int kLockAttempts = 1000;

// Null for a code without a name; CheckResult then logs the number in hexadecimal.
const char* ErrorName(SurfaceResult code) {
    switch (code) {
        case SurfaceResult::Ok: return "DD_OK";
        case SurfaceResult::Generic: return "DDERR_GENERIC";
        case SurfaceResult::OutOfMemory: return "DDERR_OUTOFMEMORY";
        case SurfaceResult::InvalidParams: return "DDERR_INVALIDPARAMS";
        case SurfaceResult::InvalidRect: return "DDERR_INVALIDRECT";
        case SurfaceResult::SurfaceLost: return "DDERR_SURFACELOST";
        case SurfaceResult::SurfaceBusy: return "DDERR_SURFACEBUSY";
        case SurfaceResult::WasStillDrawing: return "DDERR_WASSTILLDRAWING";
    }
    return nullptr;
}

// Retries without a pause while the surface is still drawing and gives back the last result, so a
// caller may still get WasStillDrawing after the final try.
SurfaceResult LockWaiting(platform::Surface* surface, uint16_t*& pixels, int& pitch) {
    SurfaceResult result = SurfaceResult::WasStillDrawing;
    for (int attempt = 0; attempt < kLockAttempts && result == SurfaceResult::WasStillDrawing; ++attempt)
        result = surface->Lock(nullptr, pixels, pitch);
    return result;
}

}  // namespace

bool CheckResult(SurfaceResult code, const char* module, int line) {
    if (code == SurfaceResult::Ok) return false;
    const uint32_t value = static_cast<uint32_t>(code);
    std::string name;
    if (const char* known = ErrorName(code))
        name = known;
    else
        FormatString(name, "Unknown error (%x)", value);
    DebugLog("DirectX Error (%x) in file %s in line %d: \"%s\"\n", value, module, line, name.c_str());
    return true;
}

DirectDraw::DirectDraw() = default;

// Each step needs the one before it. A failure is logged and shown, and returns before initialized
// is set at the end.
bool DirectDraw::Init(int w, int h, int d, bool full) {
    width = w;
    height = h;
    depth = d;
    fullScreen = full;

    if (!platform::HasPlatform()) {
        CHECK_RESULT(SurfaceResult::Generic);
        ShowError("DirectDrawCreate FAILED");
        return false;
    }
    platform::Platform& machine = platform::GetPlatform();
    if (!machine.InitDisplay(width, height, depth, fullScreen)) {
        CHECK_RESULT(SurfaceResult::Generic);
        ShowError("SetDisplayMode FAILED");
        return false;
    }
    // The platform owns the primary and back surfaces; the fade buffer is the one surface owned
    // here.
    primary = machine.GetPrimarySurface();
    if (primary == nullptr) {
        CHECK_RESULT(SurfaceResult::Generic);
        ShowError("CreateSurface (primary) FAILED");
        return false;
    }
    backBuffer = machine.GetBackSurface();
    if (backBuffer == nullptr) {
        CHECK_RESULT(SurfaceResult::Generic);
        ShowError("GetAttachedSurface FAILED");
        return false;
    }
    if (width <= 0 || height <= 0) {
        CHECK_RESULT(SurfaceResult::InvalidParams);
        ShowError("CreateSurface (fadeBackbuffer) FAILED");
        return false;
    }
    fadeOwner = std::make_unique<platform::Surface>(width, height);
    fadeBuffer = fadeOwner.get();

    ClearSurface(primary);
    ClearSurface(backBuffer);
    ClearSurface(fadeBuffer);
    // Needs the back buffer, whose format it reads.
    ComputeColorMasks();
    initialized = true;
    return true;
}

// initialized goes first so that Flip() does nothing from here on, and the pointers are dropped
// before the platform releases the surfaces behind them.
bool DirectDraw::Release() {
    initialized = false;
    DebugLog("Releasing FadeBuffer.\n");
    fadeBuffer = nullptr;
    fadeOwner.reset();
    DebugLog("Releasing BackBuffer.\n");
    backBuffer = nullptr;
    DebugLog("Releasing Primary.\n");
    primary = nullptr;
    DebugLog("Releasing DD2.\n");
    DebugLog("Releasing DD.\n");
    if (platform::HasPlatform()) platform::GetPlatform().ReleaseDisplay();
    return true;
}

void DirectDraw::ComputeColorMasks() {
    platform::PixelFormat format;
    bool ok = backBuffer != nullptr;
    if (ok) {
        uint16_t* pixels = nullptr;
        int pitch = 0;
        // The format is used only if the back buffer can be locked and unlocked; otherwise the
        // program is asked to quit, though the rest still runs.
        ok = !CHECK_RESULT(LockWaiting(backBuffer, pixels, pitch));
        format = backBuffer->Format();
        if (ok) ok = !CHECK_RESULT(backBuffer->Unlock());
    }
    if (!ok) {
        DebugLog("Failed to compute Color Masks.\n");
        PostQuit(1);
    }
    maskR = format.redMask;
    maskG = format.greenMask;
    maskB = format.blueMask;

    // The shift is the number of places that bring a mask down to the target. At 16 bits red
    // 0xF800 needs 11 to become 31; green 0x07E0 is 63 after 5 places and 31 after 6, so its
    // lowest bit is dropped.
    const uint32_t target = depth == 16 ? 31 : 255;
    const uint32_t masks[3] = {maskR, maskG, maskB};
    int* shifts[3] = {&shiftR, &shiftG, &shiftB};
    for (int c = 0; c < 3; ++c) {
        uint32_t mask = masks[c];
        int shift = 0;
        while (mask != target) {
            ++shift;
            mask >>= 1;
            // A channel narrower than the target never matches; stop here.
            if (mask == 0) return;
        }
        *shifts[c] = shift;
    }
    if (depth == 16) {
        indexR = indexG = indexB = indexA = 0;
    } else {
        // Position of a channel's byte within the pixel: a shift of 16 gives byte 2. Alpha takes
        // the fourth byte.
        indexR = shiftR / 8;
        indexG = shiftG / 8;
        indexB = shiftB / 8;
        indexA = 3;
    }
    DebugLog("color shift: %d %d %d\n", shiftR, shiftG, shiftB);
    DebugLog("color indices: %d %d %d %d\n", indexR, indexG, indexB, indexA);
}

// Fetch it anew for each draw: the answer changes when a transition starts or ends, and presenting
// can swap the surfaces. It is null before Init.
platform::Surface* DirectDraw::GetDrawSurface() { return fading ? fadeBuffer : backBuffer; }

void DirectDraw::ClearSurface(platform::Surface* surface) {
    if (surface == nullptr) return;
    CHECK_RESULT(surface->Fill(nullptr, 0));
}

// Each surface is restored on its own, so a failure of one is logged and does not hold up the
// others. frameInvalid stays set until a frame has been presented.
void DirectDraw::RestoreAll() {
    frameInvalid = true;  // the restored surfaces are black
    if (primary != nullptr) CHECK_RESULT(primary->Restore());
    if (backBuffer != nullptr) CHECK_RESULT(backBuffer->Restore());
    if (fadeBuffer != nullptr) CHECK_RESULT(fadeBuffer->Restore());
}

void DirectDraw::StartFade(bool zoom) {
    fading = true;
    // zoom forces type 0; otherwise one of the three is drawn at random, which may be the zoom as
    // well.
    transitionType = zoom ? 0 : rand32767() % 3;
    fadeTime = 0.0f;
    fadeDuration = 0.5f;
    if (primary == nullptr || backBuffer == nullptr) return;
    // Gives both surfaces of the flipping pair the same old picture. A transition step overwrites
    // just part of the back buffer, so with two different pictures the uncovered part would
    // flicker as they swap.
    SurfaceResult result = primary->CopyFrom(*backBuffer, Rect{0, 0, width, height}, 0, 0, false);
    if (result == SurfaceResult::SurfaceLost)
        SpriteManager::Instance().OnSurfacesLost();
    else
        CHECK_RESULT(result);
}

void DirectDraw::TransitionRects(int type, float x, int w, int h, Rect& src, Rect& dst) {
    if (type == 0) {
        // At x = 0.5 on 800 x 600, d = 200 and e = 150, so the picture fills 200, 150 to 600, 450.
        // The clamp keeps at least two columns and rows at the start and stops d and e from going
        // negative once x passes 1.
        int d = static_cast<int>((1.0f - x) * w * 0.5f);
        int e = static_cast<int>((1.0f - x) * h * 0.5f);
        d = std::clamp(d, 0, w / 2 - 1);
        e = std::clamp(e, 0, h / 2 - 1);
        src = Rect{0, 0, w, h};
        dst = Rect{d, e, w - d, h - e};
    } else if (type == 1) {
        // The square root makes the slide fast at first and slower later: at x = 0.25 half the
        // width, 400 of 800 columns, is already in. At least one column is shown, so the rectangle
        // is never empty.
        float grown = std::sqrt(std::max(x, 0.0f)) * static_cast<float>(w);
        int b = static_cast<int>(std::min(static_cast<float>(w), std::max(1.0f, grown)));
        src = Rect{0, 0, b, h};
        dst = Rect{w - b, 0, w, h};
    } else {
        float grown = std::sqrt(std::max(x, 0.0f)) * static_cast<float>(w);
        float c = std::min(static_cast<float>(w), std::max(1.0f, grown));
        int k = static_cast<int>(static_cast<float>(w) - c);
        // The right-hand part of the picture enters at the left edge: with k = 400, columns 400 to
        // 800 go to 0 to 400.
        src = Rect{k, 0, w, h};
        dst = Rect{0, 0, w - k, h};
    }
}

void DirectDraw::Flip() {
    if (!initialized) return;
    // The request holds for one Flip() and is cleared before the outcome is known.
    if (keepFrame) {
        keepFrame = false;
        const SurfaceResult result = platform::GetPlatform().KeepPresented();
        if (result == SurfaceResult::SurfaceLost)
            SpriteManager::Instance().OnSurfacesLost();
        else
            CHECK_RESULT(result);
        return;
    }
    if (fading) {
        // Past the end the rectangles cover the whole screen, so this last step leaves the full
        // new picture in the back buffer, and the next step draws there directly.
        float x = fadeTime / fadeDuration;
        // The step that passes the end is still drawn, at x > 1.
        if (x > 1.0f) fading = false;
        Rect src, dst;
        TransitionRects(transitionType, x, width, height, src, dst);
        // The slides keep their size and can be copied; the zoom needs stretching until it reaches
        // full size.
        SurfaceResult result = src.Width() == dst.Width() && src.Height() == dst.Height()
                                   ? backBuffer->CopyFrom(*fadeBuffer, src, dst.left, dst.top, false)
                                   : backBuffer->StretchFrom(*fadeBuffer, src, dst, false);
        if (result == SurfaceResult::SurfaceLost) {
            SpriteManager::Instance().OnSurfacesLost();
            return;
        }
        CHECK_RESULT(result);
    }
    Present();
}

// A loss ends the attempts at once, since trying again cannot help before the surfaces are
// restored. Success is the one place that clears frameInvalid.
void DirectDraw::Present() {
    platform::Platform& machine = platform::GetPlatform();
    for (int attempt = 0; attempt < kPresentAttempts; ++attempt) {
        SurfaceResult result = machine.Present();
        if (result == SurfaceResult::SurfaceLost) {
            SpriteManager::Instance().OnSurfacesLost();
            return;
        }
        if (result == SurfaceResult::Ok) {
            // A flipping chain swaps its two surfaces.
            primary = machine.GetPrimarySurface();
            backBuffer = machine.GetBackSurface();
            frameInvalid = false;
            return;
        }
        CHECK_RESULT(result);
    }
}
