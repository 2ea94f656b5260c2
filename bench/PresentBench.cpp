// The software presentation path (SDL's framebuffer, as on a machine without
// a GPU): one whole changed frame shown in a 1440 x 1080 window, sharp
// (nearest, whole multiples: 800 x 600 once, centred) against smooth (our
// bilinear filter, filling the window), and smooth on a frame where only the
// HUD's top band changed. SDL's dummy video driver gives a real window surface
// without a display.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/Surface.h"
#include "platform/sdl/SdlPresenter.h"

namespace {

struct Window {
    Window() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 1440, 1080, 0);
    }
    ~Window() {
        if (window != nullptr) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

// A frame with every pixel different from the one before: `rows` rows of it change.
void Present(benchmark::State& state, platform::ScaleMode mode, int rows) {
    Window host;
    if (host.window == nullptr) {
        state.SkipWithError("no dummy window");
        return;
    }
    platform::SdlPresenter presenter(host.window);
    setenv("TARVELLION_PRESENT", "framebuffer", 1);
    presenter.SetScaleMode(mode);
    if (!presenter.Init(800, 600)) {
        state.SkipWithError("no framebuffer");
        return;
    }
    platform::Surface frame(800, 600);
    uint16_t shade = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) frame.Data()[size_t(y) * frame.PitchPixels() + x] = uint16_t(x * 37 + y * 11);
    // The flipping pair, as the platform keeps it: the shown pixels go to
    // the presented surface, the frame after next is drawn over the older ones.
    platform::Surface onScreen(800, 600);
    onScreen.CopyFrom(frame, platform::Rect{0, 0, 800, 600}, 0, 0, false);
    presenter.Show(frame);
    frame.SwapPixels(onScreen);
    presenter.ShownFrameMovedTo(onScreen);
    for (auto _ : state) {
        ++shade;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < 800; ++x) frame.Data()[size_t(y) * frame.PitchPixels() + x] = uint16_t(x + shade);
        presenter.Show(frame);
        frame.SwapPixels(onScreen);
        presenter.ShownFrameMovedTo(onScreen);
    }
    unsetenv("TARVELLION_PRESENT");
}

void BM_PresentSoftwareSharp(benchmark::State& state) { Present(state, platform::ScaleMode::Sharp, 600); }
BENCHMARK(BM_PresentSoftwareSharp)->Unit(benchmark::kMicrosecond);

void BM_PresentSoftwareSmooth(benchmark::State& state) { Present(state, platform::ScaleMode::Smooth, 600); }
BENCHMARK(BM_PresentSoftwareSmooth)->Unit(benchmark::kMicrosecond);

void BM_PresentSoftwareSmoothHudBand(benchmark::State& state) { Present(state, platform::ScaleMode::Smooth, 50); }
BENCHMARK(BM_PresentSoftwareSmoothHudBand)->Unit(benchmark::kMicrosecond);

}  // namespace
