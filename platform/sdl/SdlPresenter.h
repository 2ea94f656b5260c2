// Brings a finished 5-6-5 frame onto the SDL window, letterboxed 4:3.
//
// Two ways, chosen once at Init():
//  - renderer: our own loop converts the frame into a 32-bit streaming
//    texture (one lookup per pixel) and the GPU scales it; its present
//    waits for the display's refresh (vsync) unless SetVsync(false);
//  - framebuffer: when the only renderer is a CPU rasteriser (SDL's
//    software renderer, or GL on llvmpipe/softpipe), scaling through it
//    costs more than the game itself, so we convert and scale ourselves
//    straight into the window's own surface: sharp in one nearest-neighbour
//    pass, smooth with our bilinear filter (BilinearScale.h) on a 32-bit
//    window (other depths stay nearest).
// SDL is never asked to convert or scale 5-6-5 pixels.
//
// TARVELLION_PRESENT=renderer or =framebuffer overrides the choice (a driver
// that lies about itself, or a comparison of the two).
//
// The presenter compares each frame row by row with the frame on screen,
// read where its pixels are kept (the presented surface of the flipping pair,
// which ShownFrameMovedTo() names; no copy of its own): a frame identical to
// it is not shown again, and of any other only the rows that changed are
// converted and handed to the window (the HUD stands still most of the
// time). On the framebuffer at a scale of one, a frame painted by the same
// layer as the one on screen (their paint tokens match: both are that
// layer's picture outside the areas listed as written since) goes finer:
// only the blocks of those areas that differ are converted, with stores
// that bypass the cache, and sent as rectangles (FrameDamage.h); smooth and
// enlarged, only the runs of rows holding such blocks are filtered again.
// Should that
// surface be written in between, the next frame goes out whole.
// Invalidate() forces the next frame out whole after the window was
// exposed, resized or switched between full screen and window.
//
// Before trying a renderer, a machine without any GPU device node is taken
// to have only a CPU rasteriser: probing GL there would load llvmpipe (some
// 60 MiB resident and a thread per core that stay for the whole run) only to
// turn it down.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/sdl/BilinearScale.h"
#include "platform/sdl/FrameDamage.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlDisplayScaling.h"

namespace platform {

class SdlPresenter {
public:
    enum class Path { None, Renderer, Framebuffer };

    explicit SdlPresenter(SDL_Window* window);
    ~SdlPresenter();
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Picks the path for a picture of logicalWidth x logicalHeight. False
    // (reason in Error()) when neither works.
    bool Init(int logicalWidth, int logicalHeight);
    // Shows `frame` unless it equals the frame on screen. False when the
    // window could not take it (the caller may Init() again).
    bool Show(const Surface& frame);
    void Invalidate() { dirty = true; }
    // The pixels of the frame last shown now live in `surface` (a flipping
    // pair exchanged them). Unless told, the next frame is shown whole.
    void ShownFrameMovedTo(const Surface& surface);
    // The window lost the frame (Invalidate, or nothing shown yet).
    bool NeedsWholeFrame() const { return dirty || shownIn == nullptr; }
    // Before Init(): whether a renderer is asked to wait for the refresh.
    void SetVsync(bool on) { vsyncWanted = on; }
    // True when a shown frame waits for the display's refresh (a renderer
    // that granted vsync).
    bool WaitsForRefresh() const { return path == Path::Renderer && vsyncGranted; }
    // Sharp: whole multiples, nearest; smooth: fill, filtered linearly on
    // both paths.
    void SetScaleMode(ScaleMode mode);
    ScaleMode GetScaleMode() const { return scaleMode; }
    // The renderer lost its textures (device reset): build them again.
    bool Reset();

    Path CurrentPath() const { return path; }
    // "renderer opengl (Mesa Intel(R) UHD Graphics)", "framebuffer", ...
    const std::string& Description() const { return description; }
    const std::string& Error() const { return error; }
    int ShownFrames() const { return shown; }
    int SkippedFrames() const { return skipped; }

    // The 5-6-5 -> ARGB8888 value of one pixel, as both paths convert it.
    static uint32_t ToArgb8888(uint16_t pixel);
    // The same rule for n pixels, eight at a time, into a 32-bit format with
    // 8-bit red, green and blue at bits 16, 8 and 0 and `alpha` in bits 24..31.
    static void ConvertRowToXrgb(uint32_t* out, const uint16_t* src, int n, uint32_t alpha);
    // The same with stores that bypass the cache where `out` allows them (on
    // 16-byte boundaries): for pixels the window system reads next, not us.
    // The caller fences (_mm_sfence) before handing them over.
    static void ConvertRowToXrgbStreaming(uint32_t* out, const uint16_t* src, int n, uint32_t alpha);

private:
    bool TryRenderer(bool evenOnTheCpu);
    bool TryFramebuffer();
    void DestroyRenderer();
    // Rows first..last (inclusive) of `frame` differ from the frame on screen.
    bool ShowWithRenderer(const Surface& frame, int first, int last);
    // `shownFrame`: where the pixels on screen are kept, when they could be
    // compared (null: the window shows something else).
    bool ShowInFramebuffer(const Surface& frame, int first, int last, const Surface* shownFrame);
    // At a scale of one, when both frames carry the paint `token`: converts
    // and sends only the blocks of rows first..last that differ, into the
    // locked window `surface` at `box`; unlocks it.
    bool ShowChangedBlocks(const Surface& frame, const Surface& shownFrame, uint64_t token, int first, int last,
                           SDL_Surface* surface, const Letterbox& box);
    // Smooth and enlarged, under the same condition: filters again only the
    // runs of rows in which a block differs.
    bool ShowChangedRowsFiltered(const Surface& frame, const Surface& shownFrame, uint64_t token, int first, int last,
                                 SDL_Surface* surface, const Letterbox& box);
    // Unlocks the window surface and hands it the areas in damageInWindow.
    bool UnlockAndSendDamage(SDL_Surface* surface);
    // Smooth on the framebuffer path: source rows first..last changed; the
    // target rows redrawn come back in firstTarget..lastTarget (-1: none).
    void ScaleFiltered(const Surface& frame, int first, int last, const Letterbox& box, uint32_t* target,
                       int targetPitchPixels, int& firstTarget, int& lastTarget);
    // The first and last row that differ from the shown pixels; false when none.
    bool ChangedRows(const Surface& frame, int& first, int& last) const;
    void BuildLut(const SDL_PixelFormat* format);
    // n pixels into the window's format at a scale of one (`bytes` per pixel).
    void ConvertUnscaled(uint8_t* dst, const uint16_t* src, int n, int bytes, bool streaming) const;

    SDL_Window* window;
    int logicalWidth = 0;
    int logicalHeight = 0;
    ScaleMode scaleMode = ScaleMode::Smooth;
    Path path = Path::None;
    std::string description;
    std::string error;

    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    bool vsyncWanted = true;
    bool vsyncGranted = false;

    // Framebuffer path: the window surface last written, the format the
    // lookup table was built for, and the column map of the last scale.
    SDL_Surface* windowSurface = nullptr;
    uint32_t lutFormat = 0;
    std::vector<uint32_t> lut;
    // The window's format is X/ARGB8888-shaped: rows convert by arithmetic
    // (ConvertRowToXrgb with `lutAlpha`) instead of through the table.
    bool lutIsXrgb = false;
    uint32_t lutAlpha = 0;
    std::vector<int> columnMap;
    Letterbox columnMapBox;
    // At a scale of one, the blocks that changed since the frame on screen.
    FrameDamage damage;
    std::vector<SDL_Rect> damageInWindow;
    // Smooth: a row of the frame as XRGB and the filter's taps.
    std::vector<uint32_t> xrgbRow;
    BilinearScale bilinear;

    bool dirty = true;
    // The surface holding the frame on screen, and its content version
    // then; null until one was shown.
    const Surface* shownIn = nullptr;
    uint64_t shownVersion = 0;
    int shown = 0;
    int skipped = 0;
};

}  // namespace platform
