// The floor of what a frame must cost: once per step of the game's pacing,
// one 800 x 600 5-6-5 frame is copied (the picture the step would draw),
// converted to the window's 32-bit format with the presenter's own row
// conversion and handed to the window system, as the game's framebuffer path
// does with a whole frame. Nothing else: no game, no events pumped between
// frames (a second's events are taken once a second). bench/measure-cpu.sh
// runs it beside the game under the same X server and divides the two.
//   tarvellion-floor [--refresh=HZ] [--seconds=S]   (50 Hz; until SIGTERM)
#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/SdlPresenter.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;

volatile std::sig_atomic_t stopRequested = 0;
void RequestStop(int) { stopRequested = 1; }

// A picture with the texture of a level: bands of colour, gradients, edges.
std::vector<uint16_t> Picture() {
    std::vector<uint16_t> frame(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const int r = (y / 75) % 2 ? 8 + x % 24 : 20;
            const int g = (x / 40 + y / 75) % 32;
            const int b = (x * y / 977) % 32;
            frame[static_cast<size_t>(y) * kWidth + x] = static_cast<uint16_t>((r << 11) | (g << 6) | b);
        }
    return frame;
}

}  // namespace

int main(int argc, char** argv) {
    int refresh = 50;
    double seconds = 0.0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--refresh=", 0) == 0) {
            refresh = std::atoi(arg.c_str() + 10);
        } else if (arg.rfind("--seconds=", 0) == 0) {
            seconds = std::atof(arg.c_str() + 10);
        } else {
            std::fprintf(stderr, "usage: tarvellion-floor [--refresh=HZ] [--seconds=S]\n");
            return 2;
        }
    }
    if (refresh < 1 || refresh > 1000) refresh = 50;
    std::signal(SIGTERM, RequestStop);
    std::signal(SIGINT, RequestStop);

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tarvellion-floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Tarvellion floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth,
                                          kHeight, 0);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (surface == nullptr || surface->format->BytesPerPixel != 4 || surface->w < kWidth || surface->h < kHeight) {
        std::fprintf(stderr, "tarvellion-floor: no 32-bit window surface of 800 x 600 (%s)\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const uint32_t alpha = SDL_MapRGB(surface->format, 0, 0, 0) & 0xFF000000u;
    const std::vector<uint16_t> drawn = Picture();
    std::vector<uint16_t> frame(drawn.size());

    using Clock = std::chrono::steady_clock;
    const auto step = std::chrono::nanoseconds(1000000000LL / refresh);
    const auto start = Clock::now();
    auto due = start;
    auto nextEvents = start + std::chrono::seconds(1);
    long frames = 0;
    while (!stopRequested && (seconds <= 0.0 || Clock::now() - start < std::chrono::duration<double>(seconds))) {
        std::memcpy(frame.data(), drawn.data(), frame.size() * sizeof(uint16_t));
        if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
        for (int y = 0; y < kHeight; ++y) {
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(y) * surface->pitch);
            platform::SdlPresenter::ConvertRowToXrgb(row, frame.data() + size_t(y) * kWidth, kWidth, alpha);
        }
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        SDL_UpdateWindowSurface(window);
        ++frames;
        const auto now = Clock::now();
        if (now >= nextEvents) {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT) stopRequested = 1;
            nextEvents = now + std::chrono::seconds(1);
        }
        due += step;
        if (due < now) due = now;  // fell behind: no catching up in a burst
        std::this_thread::sleep_until(due);
    }
    std::printf("%ld frames\n", frames);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
