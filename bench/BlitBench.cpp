// The frame's blitters side by side with SDL2's own blitter doing the same
// work on the same sprites into the same 800 x 600 5-6-5 target. Our side
// runs the game's real drawing code (sprites, clipping, the platform's
// copies) on the headless display; SDL's side is given the same pixels.
//
// Pairs (ours / SDL's): ColourKeyCopy, StretchFullScreen, AlphaSprite /
// AlphaBlit, ShadowSprite / ShadowBlend, RleFullScreen / MemcpyFrame,
// WholeFrame; and HudBands, the HUD's two translucent bands, on its own.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "app/Singleton.h"
#include "graphics/AlphaSprite.h"
#include "graphics/DirectDraw.h"
#include "graphics/ScreenShade.h"
#include "graphics/ShadowSprite.h"
#include "graphics/Surface.h"
#include "graphics/SurfaceSprite.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/ImageConverter.h"
#include "resources/ImageUtil.h"

namespace {

// Both sides draw into a target of this size, and the background pictures are built to match it
// exactly.
constexpr int kScreenW = 800, kScreenH = 600;
// Sprites drawn per iteration. Variants are dealt out in turn, so 200 keyed sprites use each of
// the 8 pictures 25 times, while 50 alpha sprites use pictures 0 and 1 seven times and the others
// six.
constexpr int kKeyedCount = 200, kAlphaCount = 50, kShadowCount = 50;
constexpr int kSpriteW = 100, kSpriteH = 60;
constexpr int kShadowW = 120, kShadowH = 70;
// The shape functions subtract the variant from a half-width (46, 48 or 56), so this count must
// stay well below 46 or a divisor reaches zero.
constexpr int kVariants = 8;

// Takes three 5-bit parts (0 to 31) and does not mask them: a larger value would spill into its
// neighbour. Green is shifted by 6, not 5, so the lowest of its six bits stays 0. Rgb565(20, 10,
// 5) gives 40960 + 640 + 5 = 0xA285.
uint16_t Rgb565(int r, int g, int b) { return static_cast<uint16_t>((r << 11) | (g << 6) | b); }

// A vehicle-like shape: rounded body with two window holes and wheels;
// every variant a little different. 0 = transparent.
std::vector<uint16_t> KeyedPicture(int variant) {
    std::vector<uint16_t> p(kSpriteW * kSpriteH, 0);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            // The half-width shrinks from 46 to 39 over the variants and the half-height cycles
            // through 24, 23 and 22.
            float dx = (x - 49.5f) / (46.0f - variant), dy = (y - 29.5f) / (24.0f - variant % 3);
            // Fourth powers instead of squares make the outline a rectangle with rounded corners
            // rather than an ellipse.
            bool body = dx * dx * dx * dx + dy * dy * dy * dy < 1.0f;
            bool window = (y > 14 && y < 26) && ((x > 24 && x < 44) || (x > 52 && x < 74 - variant));
            // Two discs of radius 8 around (25, 50) and (75, 50), of which only the rows below 44
            // count. They are added after the windows are cut out.
            bool wheel = (y > 44) && ((x - 25) * (x - 25) + (y - 50) * (y - 50) < 64 || (x - 75) * (x - 75) + (y - 50) * (y - 50) < 64);
            // Blue is 8 + variant, so 8 to 15: a painted pixel can never come out as 0 and be
            // taken for a transparent one.
            if ((body && !window) || wheel)
                p[y * kSpriteW + x] = Rgb565((x + variant * 3) % 32, (y + variant) % 32, 8 + variant);
        }
    return p;
}

std::vector<uint8_t> AlphaMap(int variant) {
    std::vector<uint8_t> a(kSpriteW * kSpriteH, 0);
    for (int y = 0; y < kSpriteH; ++y)
        for (int x = 0; x < kSpriteW; ++x) {
            // Here d is the squared distance from the centre, scaled so that the ellipse's rim
            // lies at 1.
            float dx = (x - 49.5f) / (48.0f - variant), dy = (y - 29.5f) / 28.0f;
            float d = dx * dx + dy * dy;
            // Opaque inside d = 0.6, then a linear fall to 0 at the rim: d = 0.8 gives 0.2 / 0.4 *
            // 255, about 127. The ramp starts at 255, so there is no step at 0.6 and the cast
            // stays within a byte.
            a[y * kSpriteW + x] = d >= 1.0f ? 0 : d < 0.6f ? 255 : static_cast<uint8_t>((1.0f - d) / 0.4f * 255.0f);
        }
    return a;
}

// Both sides ask this one test, so their shadows cover the same pixels.
bool ShadowAt(int variant, int x, int y) {
    float dx = (x - 59.5f) / (56.0f - variant), dy = (y - 34.5f) / 30.0f;
    return dx * dx * dx * dx + dy * dy * dy * dy < 1.0f;
}

// Top-left corner and picture index. The benchmarks index the sprite vectors with variant
// unchecked, so it must stay below kVariants.
struct Placement {
    int x, y, variant;
};

std::vector<Placement> Placements(int count, unsigned seed) {
    // The standard fixes the output of mt19937 for a seed, and a plain remainder is used instead
    // of a library distribution, so a seed gives the same places with every standard library.
    std::mt19937 rng(seed);
    std::vector<Placement> out;
    // x runs from -50 to 849 and y from -40 to 639, so some sprites are cut by an edge and some
    // can miss the target altogether; clipping is part of the measured work. The braces evaluate
    // left to right, so x takes the earlier random number.
    for (int i = 0; i < count; ++i)
        out.push_back({static_cast<int>(rng() % 900) - 50, static_cast<int>(rng() % 680) - 40, i % kVariants});
    return out;
}

// --- our side ------------------------------------------------------------

class GameSide {
public:
    // Sets up in order: old singletons go, the platform is set, then the window, then DirectDraw,
    // and only then the sprites. Platform and singletons are process-wide, so only one GameSide
    // may live at a time.
    GameSide() {
        DestroyAllSingletons();
        platform::SetPlatform(&machine);
        machine.CreateGameWindow(platform::WindowOptions{});
        DirectDraw::Instance().Init(kScreenW, kScreenH, 16, true);
        for (int v = 0; v < kVariants; ++v) {
            std::vector<uint16_t> pixels = KeyedPicture(v);
            keyed.push_back(MakeSurfaceSprite(pixels, kSpriteW, kSpriteH));
            auto alphaSprite = std::make_unique<AlphaSprite>();
            std::vector<uint8_t> opacities = AlphaMap(v);
            Image* colours = Image16(pixels, kSpriteW, kSpriteH);
            auto* alphaImage = new Image();
            alphaImage->Create(kSpriteW, kSpriteH, 8);
            // One block copy of 100 * 60 bytes, which relies on the 8-bit image having no gaps
            // between its rows.
            std::memcpy(alphaImage->GetData(), opacities.data(), opacities.size());
            // Opaque colours under the whole alpha map.
            auto* data = reinterpret_cast<uint16_t*>(colours->GetData());
            // SdlSide puts the same colour in place of 0, so both sides blend equal pixels.
            for (int i = 0; i < kSpriteW * kSpriteH; ++i)
                if (data[i] == 0) data[i] = Rgb565(20, 10, 5);
            alphaSprite->Create(colours, alphaImage, kSpriteW, kSpriteH, 0, 0, false);
            alpha.push_back(std::move(alphaSprite));

            Image shape;
            shape.Create(kShadowW, kShadowH, 1);
            // Starts with every bit set; the loop below clears the bits that belong to the shadow.
            std::fill(shape.data.begin(), shape.data.end(), uint8_t{0xFF});
            for (int y = 0; y < kShadowH; ++y)
                for (int x = 0; x < kShadowW; ++x)
                    if (ShadowAt(v, x, y)) {
                        // Bits are numbered straight through the picture, highest bit first. A row
                        // of 120 takes exactly 15 bytes, so no padding arises. Pixel (60, 30) is
                        // bit 3660: byte 457, remainder 4, mask 0x08.
                        size_t bit = static_cast<size_t>(y) * kShadowW + x;
                        shape.data[bit >> 3] &= static_cast<uint8_t>(~(0x80u >> (bit & 7)));
                    }
            auto shadowSprite = std::make_unique<ShadowSprite>();
            shadowSprite->Create(&shape, kShadowW, kShadowH);
            shadow.push_back(std::move(shadowSprite));
        }
        std::vector<uint16_t> backgroundPixels(kScreenW * kScreenH);
        // The | 1 keeps every pixel away from 0, the transparent value: (0, 0) would otherwise be
        // 0. SdlSide repeats this formula, so a change must be made in both.
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                backgroundPixels[y * kScreenW + x] = static_cast<uint16_t>(Rgb565(x % 32, y % 32, (x + y) % 32) | 1);
        background = MakeSurfaceSprite(backgroundPixels, kScreenW, kScreenH);
    }
    // Tears down in reverse: the sprites go while DirectDraw and the platform still exist, then
    // the singletons, and last the platform pointer, before the machine it points to is destroyed.
    ~GameSide() {
        keyed.clear();
        alpha.clear();
        shadow.clear();
        background.reset();
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
    }

    // Copies as many bytes as the vector holds, so pixels must have exactly w * h entries.
    static Image* Image16(const std::vector<uint16_t>& pixels, int w, int h) {
        auto* image = new Image();
        image->Create(w, h, 16);
        std::memcpy(image->GetData(), pixels.data(), pixels.size() * 2);
        return image;
    }
    static std::unique_ptr<SurfaceSprite> MakeSurfaceSprite(const std::vector<uint16_t>& pixels, int w, int h) {
        auto sprite = std::make_unique<SurfaceSprite>();
        sprite->Create(Image16(pixels, w, h), w, h, 0, 0, false);
        return sprite;
    }
    // Sets no position or size, so the draw uses the ones a fresh RenderParams carries.
    void DrawBackground() {
        RenderParams params;
        params.flags = RF_DST_POS | RF_OPAQUE;
        background->Render(params);
    }

    // Declared first, so it is built before the sprites and destroyed after them.
    platform::HeadlessPlatform machine;
    std::vector<std::unique_ptr<SurfaceSprite>> keyed;
    std::vector<std::unique_ptr<AlphaSprite>> alpha;
    std::vector<std::unique_ptr<ShadowSprite>> shadow;
    std::unique_ptr<SurfaceSprite> background;
};

// --- SDL's side -----------------------------------------------------------

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

SdlSurface Sdl565(int w, int h) { return SdlSurface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 16, SDL_PIXELFORMAT_RGB565)); }

// Copies row by row because SDL chooses the pitch, which may be wider than w * 2 bytes.
SdlSurface Sdl565From(const std::vector<uint16_t>& pixels, int w, int h) {
    SdlSurface s = Sdl565(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels.data() + y * w, static_cast<size_t>(w) * 2);
    return s;
}

// Widens each 5-bit part by a shift, so 31 becomes 248, not 255; packing back to 5-6-5 returns the
// same top five bits. 0xA285 with opacity 255 gives 0xFFA05028.
uint32_t Argb(uint16_t p, uint8_t a) {
    uint32_t r = (p >> 11) & 31, g = (p >> 6) & 31, b = p & 31;
    return (uint32_t{a} << 24) | ((r << 3) << 16) | ((g << 3) << 8) | (b << 3);
}

SdlSurface SdlArgb(const std::vector<uint32_t>& pixels, int w, int h) {
    SdlSurface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, pixels.data() + y * w, static_cast<size_t>(w) * 4);
    // Makes a blit weigh source against target by each pixel's alpha instead of copying it.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_BLEND);
    return s;
}

// Holds the same pictures as GameSide, built from the same shape functions, but needs no platform
// or singletons.
class SdlSide {
public:
    SdlSide() {
        target = Sdl565(kScreenW, kScreenH);
        for (int v = 0; v < kVariants; ++v) {
            std::vector<uint16_t> pixels = KeyedPicture(v);
            SdlSurface s = Sdl565From(pixels, kSpriteW, kSpriteH);
            // Key 0 matches the value KeyedPicture leaves in transparent pixels.
            SDL_SetColorKey(s.get(), SDL_TRUE, 0);
            SDL_SetSurfaceRLE(s.get(), 1);
            keyed.push_back(std::move(s));

            std::vector<uint8_t> opacities = AlphaMap(v);
            std::vector<uint32_t> argb(pixels.size());
            for (size_t i = 0; i < pixels.size(); ++i)
                argb[i] = Argb(pixels[i] == 0 ? Rgb565(20, 10, 5) : pixels[i], opacities[i]);
            alpha.push_back(SdlArgb(argb, kSpriteW, kSpriteH));

            std::vector<uint32_t> shade(kShadowW * kShadowH);
            // Black at alpha 128 of 255, which darkens the target to about half; 0 leaves it
            // untouched.
            for (int y = 0; y < kShadowH; ++y)
                for (int x = 0; x < kShadowW; ++x) shade[y * kShadowW + x] = ShadowAt(v, x, y) ? 0x80000000u : 0;
            shadow.push_back(SdlArgb(shade, kShadowW, kShadowH));
        }
        std::vector<uint16_t> backgroundPixels(kScreenW * kScreenH);
        for (int y = 0; y < kScreenH; ++y)
            for (int x = 0; x < kScreenW; ++x)
                backgroundPixels[y * kScreenW + x] = static_cast<uint16_t>(Rgb565(x % 32, y % 32, (x + y) % 32) | 1);
        background = Sdl565From(backgroundPixels, kScreenW, kScreenH);
        // Prime the RLE encodings (SDL builds them at the first blit).
        for (auto& s : keyed) Blit(s.get(), 0, 0);
    }
    void Blit(SDL_Surface* s, int x, int y) {
        // SDL ignores the width and height here and writes the clipped rectangle back, so each
        // call uses its own local one.
        SDL_Rect dst{x, y, 0, 0};
        SDL_BlitSurface(s, nullptr, target.get(), &dst);
    }

    SdlSurface target;
    SdlSurface background;
    std::vector<SdlSurface> keyed, alpha, shadow;
};

// Built at the first call and then kept; both benchmarks of a pair read the same list. Each kind
// has its own seed, so the three lists differ.
const std::vector<Placement>& KeyedPlaces() {
    static const std::vector<Placement> places = Placements(kKeyedCount, 1);
    return places;
}
const std::vector<Placement>& AlphaPlaces() {
    static const std::vector<Placement> places = Placements(kAlphaCount, 2);
    return places;
}
const std::vector<Placement>& ShadowPlaces() {
    static const std::vector<Placement> places = Placements(kShadowCount, 3);
    return places;
}

// --- the pairs --------------------------------------------------------------

void BM_ColourKeyCopy(benchmark::State& state) {
    // Built before the loop, so the set-up is not timed.
    GameSide game;
    for (auto _ : state) {
        for (const Placement& p : KeyedPlaces()) game.keyed[p.variant]->Draw(p.x, p.y);
        // Makes the compiler treat the written pixels as used, so it cannot drop the drawing.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ColourKeyCopy);

void BM_SDL_ColourKeyCopy(benchmark::State& state) {
    SdlSide sdl;
    for (auto _ : state) {
        for (const Placement& p : KeyedPlaces()) sdl.Blit(sdl.keyed[p.variant].get(), p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SDL_ColourKeyCopy);

void BM_StretchFullScreen(benchmark::State& state) {
    GameSide game;
    // The fade buffer's picture, drawn stretched (and opaque, as a screen
    // is) by a screen-sized sprite.
    auto stretched = [&](int x, int y, int w, int h) {
        RenderParams params;
        params.flags = RF_DST_POS | RF_SCALED | RF_OPAQUE;
        params.dstX = x;
        params.dstY = y;
        params.dstW = w;
        params.dstH = h;
        game.background->Render(params);
    };
    for (auto _ : state) {
        // The first shrinks the screen to 0.75 and fits inside the target; the second enlarges it
        // to 1.25 and hangs over by 100 pixels left and right and 75 above and below, so it must
        // be clipped.
        stretched(100, 75, 600, 450);
        stretched(-100, -75, 1000, 750);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_StretchFullScreen);

void BM_SDL_StretchFullScreen(benchmark::State& state) {
    SdlSide sdl;
    for (auto _ : state) {
        // SDL_BlitScaled writes the clipped rectangle back, so both rectangles are made afresh in
        // every iteration.
        SDL_Rect smaller{100, 75, 600, 450};
        SDL_BlitScaled(sdl.background.get(), nullptr, sdl.target.get(), &smaller);
        SDL_Rect larger{-100, -75, 1000, 750};
        SDL_BlitScaled(sdl.background.get(), nullptr, sdl.target.get(), &larger);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SDL_StretchFullScreen);

void BM_AlphaSprite(benchmark::State& state) {
    GameSide game;
    for (auto _ : state) {
        for (const Placement& p : AlphaPlaces()) game.alpha[p.variant]->Draw(p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_AlphaSprite);

void BM_SDL_AlphaBlit(benchmark::State& state) {
    SdlSide sdl;
    for (auto _ : state) {
        for (const Placement& p : AlphaPlaces()) sdl.Blit(sdl.alpha[p.variant].get(), p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SDL_AlphaBlit);

void BM_ShadowSprite(benchmark::State& state) {
    GameSide game;
    for (auto _ : state) {
        for (const Placement& p : ShadowPlaces()) game.shadow[p.variant]->Draw(p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShadowSprite);

void BM_SDL_ShadowBlend(benchmark::State& state) {
    SdlSide sdl;
    for (auto _ : state) {
        for (const Placement& p : ShadowPlaces()) sdl.Blit(sdl.shadow[p.variant].get(), p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SDL_ShadowBlend);

// The HUD's two translucent bands, as every frame of a level shades them.
void BM_HudBands(benchmark::State& state) {
    GameSide game;
    const std::vector<uint16_t> top = screen_shade::BandProfile(56, 8, 40);
    // The bottom band is the top one mirrored, and it starts as many rows above the screen's end
    // as it has entries, so it finishes on the last row.
    const std::vector<uint16_t> bottom(top.rbegin(), top.rend());
    for (auto _ : state) {
        screen_shade::ShadeRowsGraded(0, top);
        screen_shade::ShadeRowsGraded(kScreenH - static_cast<int>(bottom.size()), bottom);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_HudBands);

// A full-screen picture as the data tool paints them: flat fields, soft
// gradients (dithered to 5 bits like every 24-bit picture) and outlines.
std::unique_ptr<Image> FullScreenRle() {
    // Sets up a platform of its own and at the end destroys all singletons and clears the
    // platform. It must therefore not be called while a GameSide exists.
    platform::HeadlessPlatform machine;
    platform::SetPlatform(&machine);
    machine.CreateGameWindow(platform::WindowOptions{});
    DirectDraw::Instance().Init(kScreenW, kScreenH, 16, true);
    auto* picture = new Image();
    picture->Create(kScreenW, kScreenH, 24);
    uint8_t* p = picture->GetData();
    for (int y = 0; y < kScreenH; ++y)
        for (int x = 0; x < kScreenW; ++x) {
            uint8_t* px = p + (static_cast<size_t>(y) * kScreenW + x) * 3;
            // Two boxes covering x 301 to 499, in rows 251 to 299 and 351 to 399. The sky ends at
            // row 199, so it never meets them.
            bool sky = y < 200, button = (x > 300 && x < 500 && ((y > 250 && y < 300) || (y > 350 && y < 400)));
            // The outermost pixels of each box; they also count as button, so the outline has to
            // be tested first.
            bool outline = button && (x == 301 || x == 499 || y == 251 || y == 299 || y == 351 || y == 399);
            if (outline) {
                px[0] = px[1] = px[2] = 40;
            } else if (button) {
                px[0] = 40, px[1] = 160, px[2] = 220;
            } else if (sky) {
                // The gradient stays within a byte: row 199 gives 180 + 24 = 204 and 120 + 49 =
                // 169.
                px[0] = 240, px[1] = static_cast<uint8_t>(180 + y / 8), px[2] = static_cast<uint8_t>(120 + y / 4);
            } else {
                // Stripes 40 pixels wide alternate between 140 and 160.
                px[0] = 60, px[1] = static_cast<uint8_t>(140 + (x / 40) % 2 * 20), px[2] = 70;
            }
        }
    Image* converted = ImageConverter::Instance().ConvertTo16Bit(picture);
    // Encodes in place, so the same image is handed out as the result.
    ImageUtil::Instance().EncodeRLE(converted);
    std::unique_ptr<Image> result(converted);
    DestroyAllSingletons();
    platform::SetPlatform(nullptr);
    return result;
}

void BM_RleFullScreen(benchmark::State& state) {
    // Made before the GameSide, because its teardown would take the platform and singletons away
    // from a live one.
    std::unique_ptr<Image> frame = FullScreenRle();
    GameSide game;
    // Declared after game, so it is destroyed while DirectDraw still exists.
    Surface surface;
    surface.Create(kScreenW, kScreenH);
    // Size of the encoded picture, to be read against the 960,000 bytes of a raw 5-6-5 frame.
    state.counters["packetBytes"] = static_cast<double>(frame->DataSize());
    for (auto _ : state) {
        surface.SetPixelsRLE(*frame);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RleFullScreen);

void BM_MemcpyFrame(benchmark::State& state) {
    // Filling both vectors touches their memory before the timing starts. The copy moves 960,000
    // bytes and serves as the yardstick for the RLE decoder.
    std::vector<uint16_t> from(kScreenW * kScreenH, 0x1234), to(kScreenW * kScreenH);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * 2);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFrame);

void BM_WholeFrame(benchmark::State& state) {
    GameSide game;
    for (auto _ : state) {
        // The background covers the previous iteration's picture, so every frame starts from the
        // same pixels. The order of the layers matters where sprites overlap, and the SDL version
        // keeps the same one.
        game.DrawBackground();
        for (const Placement& p : ShadowPlaces()) game.shadow[p.variant]->Draw(p.x, p.y);
        for (const Placement& p : KeyedPlaces()) game.keyed[p.variant]->Draw(p.x, p.y);
        for (const Placement& p : AlphaPlaces()) game.alpha[p.variant]->Draw(p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeFrame);

void BM_SDL_WholeFrame(benchmark::State& state) {
    SdlSide sdl;
    for (auto _ : state) {
        SDL_BlitSurface(sdl.background.get(), nullptr, sdl.target.get(), nullptr);
        for (const Placement& p : ShadowPlaces()) sdl.Blit(sdl.shadow[p.variant].get(), p.x, p.y);
        for (const Placement& p : KeyedPlaces()) sdl.Blit(sdl.keyed[p.variant].get(), p.x, p.y);
        for (const Placement& p : AlphaPlaces()) sdl.Blit(sdl.alpha[p.variant].get(), p.x, p.y);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SDL_WholeFrame);

}  // namespace
