/*
 * Converts 5-6-5 frames to 32-bit or window-format pixels and puts them in an SDL window, through
 * a renderer's texture or the window's own surface. Init() settles the path and must succeed
 * before Show() does anything. Show() narrows a frame to its changed rows by comparing it with the
 * surface that holds the shown pixels, then passes that range to ShowWithRenderer() or
 * ShowInFramebuffer(). The latter picks between filtering, block updates and a nearest-neighbour
 * loop. The dirty flag, shownIn and shownVersion tie the calls together: whenever they can't vouch
 * for the pixels on screen, the whole frame goes out.
 */
#include "platform/sdl/SdlPresenter.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <emmintrin.h>
#include <glob.h>
#include <memory>

namespace platform {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // glGetString's name for the rasteriser
using GlGetString = const unsigned char* (*)(unsigned);

// The top bits are repeated at the bottom so that the range ends are met exactly: 31 gives 248 | 7
// = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
uint8_t Red8(uint16_t p) {
    const unsigned r = p >> 11;
    return uint8_t((r << 3) | (r >> 2));
}

// The game treats green as five bits (its lowest bit stays 0), so full green
// arrives as 62 of 63: scaled by 62, the game's white is really white.
uint8_t Green8(uint16_t p) {
    const unsigned g = (p >> 5) & 63;
    // Adding 31, half the divisor, rounds to nearest: 32 gives 8191 / 62 = 132, the same as red or
    // blue 16, so greys stay neutral. The clamp is for 63, which would give 259 and spill into the
    // red byte.
    return uint8_t(std::min(255u, (g * 255 + 31) / 62));
}

uint8_t Blue8(uint16_t p) {
    const unsigned b = p & 31;
    return uint8_t((b << 3) | (b >> 2));
}

// Built on the first call and kept for the rest of the run, 256 KiB on the heap. Initialisation of
// a function-local static is thread-safe, and later calls only read the table.
const std::array<uint32_t, 65536>& ArgbTable() {
    static const auto table = [] {
        auto t = std::make_unique<std::array<uint32_t, 65536>>();
        for (uint32_t p = 0; p < 65536; ++p) {
            const auto v = uint16_t(p);
            (*t)[p] = 0xFF000000u | (uint32_t(Red8(v)) << 16) | (uint32_t(Green8(v)) << 8) | Blue8(v);
        }
        return t;
    }();
    return *table;
}

// The search is case-sensitive and matches anywhere in the name, which is why both spellings of
// "software" are listed.
bool ContainsSoftwareRasteriser(const std::string& name) {
    for (const char* marker : {"llvmpipe", "softpipe", "Software", "software", "SwiftShader"}) {
        if (name.find(marker) != std::string::npos) return true;
    }
    return false;
}

// GPU drivers show themselves as device nodes: DRM render and card nodes
// (Mesa, AMD, Intel, nouveau, also NVIDIA's with its DRM module) and NVIDIA's
// own. Without one, GL can only be a CPU rasteriser.
bool HasGpuDeviceNode() {
    for (const char* pattern : {"/dev/dri/renderD*", "/dev/dri/card*", "/dev/nvidia[0-9]*"}) {
        // Zeroed first, so that globfree() has a valid structure to work on even when glob() finds
        // nothing or fails.
        glob_t found{};
        const bool any = glob(pattern, GLOB_NOSORT, nullptr, &found) == 0 && found.gl_pathc > 0;
        globfree(&found);
        if (any) return true;
    }
    return false;
}

// An empty LIBGL_ALWAYS_SOFTWARE or "0" counts as not asked for; other values count as a request.
// GALLIUM_DRIVER counts only when it names one of the known CPU rasterisers.
bool SoftwareGlRequested() {
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    const char* gallium = std::getenv("GALLIUM_DRIVER");
    return (always != nullptr && *always != '\0' && std::strcmp(always, "0") != 0) ||
           (gallium != nullptr && ContainsSoftwareRasteriser(gallium));
}

// Writes one pixel value of `bytes` bytes (2, 3 or 4) in the machine's order.
inline void PutPixel(uint8_t* at, uint32_t value, int bytes) {
    // memcpy rather than a cast store, because `at` need not be aligned for a wider integer.
    if (bytes == 4) {
        std::memcpy(at, &value, 4);
    } else if (bytes == 2) {
        const auto v = uint16_t(value);
        std::memcpy(at, &v, 2);
    } else {
        // No integer type is three bytes wide, so the bytes go out one by one, lowest first, which
        // is the order of the x86 machines these SSE2 intrinsics are for.
        at[0] = uint8_t(value);
        at[1] = uint8_t(value >> 8);
        at[2] = uint8_t(value >> 16);
    }
}

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : window(window) {}

// The window is only borrowed: the texture and the renderer are released here, the window itself
// is left to its owner.
SdlPresenter::~SdlPresenter() { DestroyRenderer(); }

uint32_t SdlPresenter::ToArgb8888(uint16_t pixel) { return ArgbTable()[pixel]; }

namespace {

// The 5-6-5 -> XRGB rule, eight pixels at a time; streaming stores bypass
// the cache (`out` on a 16-byte boundary).
template <bool kStreaming>
void ConvertToXrgb(uint32_t* out, const uint16_t* src, int n, uint32_t alpha) {
    const __m128i five = _mm_set1_epi16(31);
    const __m128i six = _mm_set1_epi16(63);
    const __m128i full = _mm_set1_epi16(255);
    const __m128i half = _mm_set1_epi16(31);
    // (t * 8457) >> 19 is t / 62 for every t = g * 255 + 31 of a 6-bit g.
    const __m128i byFiftyTwo = _mm_set1_epi16(8457);
    // Moves alpha from bits 24..31 to the high byte of a 16-bit lane, where it joins red to form a
    // pixel's upper half: 0xFF000000 becomes 0xFF00.
    const __m128i alphaByte = _mm_set1_epi16(short((alpha >> 16) & 0xFF00));
    int x = 0;
    for (; x + 8 <= n; x += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        __m128i r = _mm_srli_epi16(p, 11);
        r = _mm_or_si128(_mm_slli_epi16(r, 3), _mm_srli_epi16(r, 2));
        __m128i b = _mm_and_si128(p, five);
        b = _mm_or_si128(_mm_slli_epi16(b, 3), _mm_srli_epi16(b, 2));
        __m128i g = _mm_and_si128(_mm_srli_epi16(p, 5), six);
        // The largest value, 63 * 255 + 31 = 16096, fits a signed 16-bit lane, so neither the
        // product nor the signed minimum below can go wrong.
        g = _mm_add_epi16(_mm_mullo_epi16(g, full), half);
        // The high half of the product is a shift by 16 and the further 3 make up the 19. For g =
        // 32, 8191 * 8457 >> 19 is 132, as in Green8(); the minimum is its clamp for 63.
        g = _mm_min_epi16(_mm_srli_epi16(_mm_mulhi_epu16(g, byFiftyTwo), 3), full);
        // Each pixel is held as two 16-bit halves, green and blue in `low`, alpha and red in
        // `high`. Interleaving them puts `low` in the lower half, giving 0xAARRGGBB; the first
        // unpack yields pixels 0..3, the second 4..7.
        const __m128i low = _mm_or_si128(_mm_slli_epi16(g, 8), b);
        const __m128i high = _mm_or_si128(r, alphaByte);
        auto* at = reinterpret_cast<__m128i*>(out + x);
        if constexpr (kStreaming) {
            // These stores fault on an address off a 16-byte boundary. Each round moves on by 32
            // bytes, so an aligned start keeps every store aligned.
            _mm_stream_si128(at, _mm_unpacklo_epi16(low, high));
            _mm_stream_si128(at + 1, _mm_unpackhi_epi16(low, high));
        } else {
            _mm_storeu_si128(at, _mm_unpacklo_epi16(low, high));
            _mm_storeu_si128(at + 1, _mm_unpackhi_epi16(low, high));
        }
    }
    // Up to seven pixels remain, taken from the table that follows the same rule, with its opaque
    // alpha replaced by the caller's. They use ordinary stores even in the streaming version.
    const auto& table = ArgbTable();
    for (; x < n; ++x) out[x] = (table[src[x]] & 0x00FFFFFFu) | (alpha & 0xFF000000u);
}

}  // namespace

void SdlPresenter::ConvertRowToXrgb(uint32_t* out, const uint16_t* src, int n, uint32_t alpha) {
    ConvertToXrgb<false>(out, src, n, alpha);
}

void SdlPresenter::ConvertRowToXrgbStreaming(uint32_t* out, const uint16_t* src, int n, uint32_t alpha) {
    // Only the start of the row is tested; a row off the boundary is converted with ordinary
    // stores to the same pixels.
    if (reinterpret_cast<uintptr_t>(out) % 16 != 0) return ConvertToXrgb<false>(out, src, n, alpha);
    ConvertToXrgb<true>(out, src, n, alpha);
}

// May be called again at any time to start over. Everything known about the screen is forgotten,
// so the next Show() draws it all, while the scale mode, the vsync wish and the frame counters
// carry over.
bool SdlPresenter::Init(int width, int height) {
    logicalWidth = width;
    logicalHeight = height;
    DestroyRenderer();
    path = Path::None;
    error.clear();
    windowSurface = nullptr;
    shownIn = nullptr;
    dirty = true;
    const char* forced = std::getenv("TARVELLION_PRESENT");
    const std::string choice = forced != nullptr ? forced : "";
    bool tryRenderer = choice != "framebuffer";
    // Forcing "renderer" skips this check and also lets TryRenderer() accept a CPU rasteriser. The
    // reason noted here stays in `error` even when the framebuffer then works; if that fails too,
    // its own reason is appended.
    if (tryRenderer && choice != "renderer" && (!HasGpuDeviceNode() || SoftwareGlRequested())) {
        error = "no GPU device; GL would rasterise on the CPU";
        tryRenderer = false;
    }
    // A forced renderer that can't be created still falls through to the framebuffer, so the
    // override states a preference and not a demand.
    if (tryRenderer && TryRenderer(choice == "renderer")) return true;
    if (TryFramebuffer()) return true;
    path = Path::None;
    return false;
}

// Works before Init() too: with no texture yet the mode is just stored, and TryRenderer() applies
// it on creation. Marking the window dirty keeps an unchanged picture from being skipped, since it
// now has to be scaled differently.
void SdlPresenter::SetScaleMode(ScaleMode mode) {
    scaleMode = mode;
    if (texture != nullptr)
        SDL_SetTextureScaleMode(texture, mode == ScaleMode::Sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    dirty = true;
}

bool SdlPresenter::Reset() {
    if (path == Path::Framebuffer) {
        // The window surface is fetched anew; trying the renderer again would
        // only find the same CPU rasteriser and rebuild the window for it.
        windowSurface = nullptr;
        dirty = true;
        if (TryFramebuffer()) return true;
    }
    // Reached for a renderer, whose texture and context have to be built from nothing, and for a
    // window surface that could not be fetched again.
    return Init(logicalWidth, logicalHeight);
}

void SdlPresenter::DestroyRenderer() {
    // The texture goes first, because destroying a renderer frees its textures as well and would
    // leave this pointer dangling. Clearing both pointers makes a second call do nothing.
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
}

// On each failure after creation the renderer is destroyed again, so that the window is free for
// TryFramebuffer(): SDL doesn't let a window surface be used beside a renderer.
bool SdlPresenter::TryRenderer(bool evenOnTheCpu) {
    Uint32 flags = SDL_RENDERER_ACCELERATED;
    if (vsyncWanted) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        error = std::string("no accelerated renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const std::string name = info.name != nullptr ? info.name : "";
    std::string rasteriser;
    // A prefix test, so "opengles2" is asked as well as "opengl". For other drivers `rasteriser`
    // stays empty and only the flags and the name decide.
    if (name.rfind("opengl", 0) == 0) {
        // The renderer's context is current now; ask GL who draws.
        auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
        // Copied at once: the string belongs to the GL context, which is gone after
        // DestroyRenderer(), while the messages below still need the text.
        if (text != nullptr) rasteriser = reinterpret_cast<const char*>(text);
    }
    const bool onTheCpu =
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name == "software" || ContainsSoftwareRasteriser(rasteriser);
    if (onTheCpu && !evenOnTheCpu) {
        error = "renderer " + name + (rasteriser.empty() ? "" : " (" + rasteriser + ")") + " rasterises on the CPU";
        DestroyRenderer();
        return false;
    }
    // SDL reads this hint when a texture is created, so it comes before that; the explicit scale
    // mode set afterwards has the last word.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, logicalWidth, logicalHeight);
    if (texture == nullptr) {
        error = std::string("no streaming texture: ") + SDL_GetError();
        DestroyRenderer();
        return false;
    }
    SDL_SetTextureScaleMode(texture, scaleMode == ScaleMode::Sharp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    path = Path::Renderer;
    // Taken from what the driver reports, not from what was asked for, as a renderer may be
    // created without the vsync requested. WaitsForRefresh() relies on this.
    vsyncGranted = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    description = "renderer " + name + (rasteriser.empty() ? "" : " (" + rasteriser + ")") +
                  (vsyncGranted ? ", vsync" : "");
    return true;
}

bool SdlPresenter::TryFramebuffer() {
    // Without this hint SDL may back the window surface with a GL texture,
    // which on a CPU rasteriser is the very path we are avoiding.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) {
        // Appended, not assigned, so that Error() also keeps the reason why the renderer was
        // turned down.
        error += std::string("; no window surface: ") + SDL_GetError();
        return false;
    }
    const int bytes = surface->format->BytesPerPixel;
    // PutPixel() and the lookup table serve two to four bytes per pixel; a palette surface with
    // one byte is refused.
    if (bytes < 2 || bytes > 4) {
        error += "; window surface has an unusable pixel format";
        return false;
    }
    path = Path::Framebuffer;
    description = std::string("framebuffer ") + SDL_GetPixelFormatName(surface->format->format);
    return true;
}

// Needs shownIn to be set and of the frame's size, which Show() checks first. With rows 10 and 40
// changed it gives 10..40.
bool SdlPresenter::ChangedRows(const Surface& frame, int& first, int& last) const {
    // Only visible pixels are compared; the padding that a pitch may add after them is left out.
    const size_t rowBytes = size_t(frame.Width()) * sizeof(uint16_t);
    auto differs = [&](int y) {
        return std::memcmp(frame.Data() + size_t(y) * frame.PitchPixels(),
                           shownIn->Data() + size_t(y) * shownIn->PitchPixels(), rowBytes) != 0;
    };
    // Everything between the first and the last changed row is shown anyway,
    // so the rows in between need no comparing.
    first = 0;
    while (first < frame.Height() && !differs(first)) ++first;
    if (first == frame.Height()) {
        first = last = -1;
        return false;
    }
    // Row `first` is known to differ, so the downward search ends there at the latest and the
    // range has at least one row.
    last = frame.Height() - 1;
    while (last > first && !differs(last)) --last;
    return true;
}

void SdlPresenter::ShownFrameMovedTo(const Surface& surface) {
    if (shownIn == nullptr) return;
    shownIn = &surface;
    // The version is taken anew, because Show() compares it with the counter of the surface named
    // in shownIn, which is now another one.
    shownVersion = surface.ContentVersion();
}

bool SdlPresenter::Show(const Surface& frame) {
    if (path == Path::None) return false;
    // The whole frame is the default range; ChangedRows() narrows it only when a comparison is
    // possible.
    int first = 0;
    int last = frame.Height() - 1;
    // The shown pixels can be compared while the surface holding them was
    // not written since (a transition copies into it, a loss clears it).
    const bool comparable = !dirty && shownIn != nullptr && shownIn != &frame &&
                            shownIn->ContentVersion() == shownVersion && shownIn->Width() == frame.Width() &&
                            shownIn->Height() == frame.Height();
    // An identical frame counts as success, though nothing is converted or presented. On the
    // renderer path no wait for the refresh takes place then either.
    if (comparable && !ChangedRows(frame, first, last)) {
        ++skipped;
        return true;
    }
    const bool ok = path == Path::Renderer ? ShowWithRenderer(frame, first, last)
                                           : ShowInFramebuffer(frame, first, last, comparable ? shownIn : nullptr);
    if (ok) {
        shownIn = &frame;
        shownVersion = frame.ContentVersion();
        dirty = false;
        ++shown;
    } else {
        // A failed attempt may have left part of the new frame in the texture or the window, so
        // the old pixels no longer describe it. With shownIn null the next frame goes out whole.
        shownIn = nullptr;
    }
    return ok;
}

bool SdlPresenter::ShowWithRenderer(const Surface& frame, int first, int last) {
    // The texture was made for the logical size given to Init(), so a frame of another size has no
    // room in it.
    if (frame.Width() != logicalWidth || frame.Height() != logicalHeight) return false;
    // Only the changed rows go into the texture; the rest of it still holds
    // the frame on screen.
    const SDL_Rect rows{0, first, logicalWidth, last - first + 1};
    void* target = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, &rows, &target, &pitch) != 0) return false;
    // A locked texture area is write-only and its former contents are not promised, so every row
    // of it must be filled. `target` points at row `first`, hence y - first, and the pitch counts
    // bytes.
    for (int y = first; y <= last; ++y) {
        const uint16_t* src = frame.Data() + size_t(y) * frame.PitchPixels();
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target) + size_t(y - first) * pitch);
        ConvertRowToXrgb(dst, src, logicalWidth, 0xFF000000u);
    }
    SDL_UnlockTexture(texture);

    // Asked for every frame, so a resized window gets a new letterbox without rebuilding the
    // texture.
    int outWidth = 0;
    int outHeight = 0;
    if (SDL_GetRendererOutputSize(renderer, &outWidth, &outHeight) != 0) return false;
    const Letterbox box = FitPicture(outWidth, outHeight, logicalWidth, logicalHeight, scaleMode);
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // After a present the back buffer's contents are undefined, so bars and picture are both drawn
    // again even when few rows changed.
    SDL_RenderClear(renderer);
    if (SDL_RenderCopy(renderer, texture, nullptr, &dst) != 0) return false;
    SDL_RenderPresent(renderer);
    return true;
}

void SdlPresenter::ScaleFiltered(const Surface& frame, int first, int last, const Letterbox& box, uint32_t* target,
                                 int targetPitchPixels, int& firstTarget, int& lastTarget) {
    const int width = frame.Width();
    const int height = frame.Height();
    // Only rows first..last are widened below, so the filter must still hold the others from
    // earlier frames. After Prepare() for new sizes it doesn't, and the range grows to all rows.
    if (!bilinear.IsPreparedFor(width, height, box.width, box.height)) {
        bilinear.Prepare(width, height, box.width, box.height);
        first = 0;
        last = height - 1;
    }
    // Each changed row is converted into one row's room, still in the cache
    // when it is widened.
    xrgbRow.resize(size_t(width));
    for (int y = first; y <= last; ++y) {
        // Alpha is left at 0 here, as MixRows() is handed lutAlpha for the finished pixels.
        ConvertRowToXrgb(xrgbRow.data(), frame.Data() + size_t(y) * frame.PitchPixels(), width, 0);
        bilinear.WidenRow(xrgbRow.data(), y);
    }
    // A target row mixes neighbouring source rows, so the rows to redraw are found by which of
    // them read the changed ones.
    bilinear.RowsReading(first, last, firstTarget, lastTarget);
    bilinear.MixRows(target, targetPitchPixels, firstTarget, lastTarget, lutAlpha);
}

// Tabulates all 65536 pixel values in the window's format. ShowInFramebuffer() calls it for the
// first frame and whenever the format changes.
void SdlPresenter::BuildLut(const SDL_PixelFormat* format) {
    lut.resize(65536);
    for (uint32_t p = 0; p < 65536; ++p) {
        const auto v = uint16_t(p);
        lut[p] = SDL_MapRGB(format, Red8(v), Green8(v), Blue8(v));
    }
    lutFormat = format->format;
    // Entry 0 is black, so its top byte holds just what the format puts there: 0xFF with an alpha
    // channel, 0 without one.
    lutAlpha = lut[0] & 0xFF000000u;
    lutIsXrgb = format->BytesPerPixel == 4;
    // Every entry is checked against the arithmetic rule. A format with red and blue swapped
    // already fails at p = 1, pure blue, and stays with the table.
    for (uint32_t p = 0; p < 65536 && lutIsXrgb; ++p)
        lutIsXrgb = lut[p] == ((ArgbTable()[p] & 0x00FFFFFFu) | lutAlpha);
}

// `streaming` matters only for the arithmetic conversion; the table loops use ordinary stores
// whatever it says.
void SdlPresenter::ConvertUnscaled(uint8_t* dst, const uint16_t* src, int n, int bytes, bool streaming) const {
    if (bytes == 4 && lutIsXrgb) {
        auto* out = reinterpret_cast<uint32_t*>(dst);
        if (streaming) {
            ConvertRowToXrgbStreaming(out, src, n, lutAlpha);
        } else {
            ConvertRowToXrgb(out, src, n, lutAlpha);
        }
    } else if (bytes == 4) {
        auto* out = reinterpret_cast<uint32_t*>(dst);
        for (int x = 0; x < n; ++x) out[x] = lut[src[x]];
    } else {
        for (int x = 0; x < n; ++x) PutPixel(dst + x * bytes, lut[src[x]], bytes);
    }
}

bool SdlPresenter::UnlockAndSendDamage(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    // No differing block means nothing to send, and that is success; the surface has been unlocked
    // all the same.
    if (damageInWindow.empty()) return true;
    return SDL_UpdateWindowSurfaceRects(window, damageInWindow.data(), int(damageInWindow.size())) == 0;
}

bool SdlPresenter::ShowChangedBlocks(const Surface& frame, const Surface& shownFrame, uint64_t token, int first,
                                     int last, SDL_Surface* surface, const Letterbox& box) {
    const int bytes = surface->format->BytesPerPixel;
    // The address of the picture's top left pixel inside the letterbox; the pitch is in bytes, so
    // the column is multiplied by the pixel size.
    auto* base = static_cast<uint8_t*>(surface->pixels) + size_t(box.y) * surface->pitch + size_t(box.x) * bytes;
    // Both lists are dereferenced unchecked, so this may be called only with a token that the two
    // frames share, as ShowInFramebuffer() establishes.
    damage.LimitTo(*frame.WrittenSince(token), *shownFrame.WrittenSince(token), frame.Width(), frame.Height());
    damage.Find(frame.Data(), shownFrame.Data(), frame.Width(), frame.PitchPixels(), first, last + 1,
                [&](int y, int x, int n) {
                    ConvertUnscaled(base + size_t(y) * surface->pitch + size_t(x) * bytes,
                                    frame.Data() + size_t(y) * frame.PitchPixels() + x, n, bytes, true);
                });
    // The streamed stores reach memory before the window system reads it.
    _mm_sfence();
    damageInWindow.clear();
    // The blocks are in frame coordinates; at a scale of one, adding the box's corner is all it
    // takes to place them in the window.
    for (const Rect& area : damage.Rects())
        damageInWindow.push_back(SDL_Rect{box.x + area.left, box.y + area.top, area.Width(), area.Height()});
    return UnlockAndSendDamage(surface);
}

bool SdlPresenter::ShowChangedRowsFiltered(const Surface& frame, const Surface& shownFrame, uint64_t token,
                                           int first, int last, SDL_Surface* surface, const Letterbox& box) {
    damage.LimitTo(*frame.WrittenSince(token), *shownFrame.WrittenSince(token), frame.Width(), frame.Height());
    // The same search as in ShowChangedBlocks(), with an empty callback, because only the
    // rectangles are wanted.
    damage.Find(frame.Data(), shownFrame.Data(), frame.Width(), frame.PitchPixels(), first, last + 1,
                [](int, int, int) {});
    // The filter works on whole rows: each run of rows that changed is
    // widened and mixed again (the rectangles come ordered by their tops).
    auto* target = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + size_t(box.y) * surface->pitch +
                                               size_t(box.x) * 4);
    damageInWindow.clear();
    const std::vector<Rect>& rects = damage.Rects();
    for (size_t i = 0; i < rects.size();) {
        const int runTop = rects[i].top;
        int runBottom = rects[i].bottom;
        // Bottoms are exclusive, so touching rectangles merge too: 10..20, 20..30 and 50..60
        // become the runs 10..30 and 50..60. The inner loop advances `i`, so no rectangle is
        // visited twice.
        for (++i; i < rects.size() && rects[i].top <= runBottom; ++i) runBottom = std::max(runBottom, rects[i].bottom);
        int firstTarget = 0;
        int lastTarget = 0;
        ScaleFiltered(frame, runTop, runBottom - 1, box, target, surface->pitch / 4, firstTarget, lastTarget);
        if (firstTarget >= 0)
            damageInWindow.push_back(SDL_Rect{box.x, box.y + firstTarget, box.width, lastTarget - firstTarget + 1});
    }
    return UnlockAndSendDamage(surface);
}

bool SdlPresenter::ShowInFramebuffer(const Surface& frame, int first, int last, const Surface* shownFrame) {
    // Fetched for every frame, since SDL replaces the surface when the window is resized and an
    // old pointer would then be invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (surface == nullptr) return false;
    const int bytes = surface->format->BytesPerPixel;
    if (bytes < 2 || bytes > 4) return false;
    if (lut.empty() || surface->format->format != lutFormat) BuildLut(surface->format);

    const Letterbox box = FitPicture(surface->w, surface->h, frame.Width(), frame.Height(), scaleMode);
    if (box.IsEmpty()) return true;  // minimised: nothing to draw into
    // True when the surface or the letterbox differs from the last one drawn, which also covers
    // the first frame after Init(), where windowSurface is null.
    const bool whole = surface != windowSurface || box.x != columnMapBox.x || box.y != columnMapBox.y ||
                       box.width != columnMapBox.width || box.height != columnMapBox.height;
    if (whole) {
        // A new surface holds garbage where the bars go.
        SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        // Sample each target pixel's centre.
        columnMap.resize(size_t(box.width));
        for (int dx = 0; dx < box.width; ++dx) {
            // At twice the size, 640 to 1280, columns 0 and 1 read source column 0 and columns 2
            // and 3 read 1. Sampling at the centre keeps the result below the frame's width. The
            // products are 64-bit so they can't overflow.
            columnMap[size_t(dx)] = int((int64_t(2 * dx + 1) * frame.Width()) / (2 * int64_t(box.width)));
        }
        columnMapBox = box;
        windowSurface = surface;
    }
    // A window surface drawn anew, or one the window system may have lost,
    // takes every row.
    const bool everyRow = whole || dirty;
    // Show() may have narrowed the range against the last frame, but that frame's pixels are not
    // in this surface, so the narrowing is undone.
    if (everyRow) {
        first = 0;
        last = frame.Height() - 1;
    }
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* base = static_cast<uint8_t*>(surface->pixels) + size_t(box.y) * surface->pitch + size_t(box.x) * bytes;
    // Both painted whole by one layer (the level's background, the credits'
    // mask) and written only in places since, keeping the same area if any:
    // they can differ only there.
    const uint64_t token = shownFrame != nullptr && !everyRow ? frame.PaintedToken() : 0;
    // Token 0 never matches. It is also used when every row is due, because a block update would
    // leave unchanged places undrawn.
    const bool sameLayer = token != 0 && token == shownFrame->PaintedToken() && frame.KeepsAlike(*shownFrame);
    if (scaleMode == ScaleMode::Smooth && bytes == 4 && lutIsXrgb && box.width != frame.Width()) {
        // Smooth means filtered here too, as the GPU path does it.
        if (sameLayer) return ShowChangedRowsFiltered(frame, *shownFrame, token, first, last, surface, box);
        // Without a shared layer the changed range is filtered as a single run. The pitch is
        // divided by 4 because the filter counts in pixels.
        int firstTarget = 0;
        int lastTarget = 0;
        ScaleFiltered(frame, first, last, box, reinterpret_cast<uint32_t*>(base), surface->pitch / 4, firstTarget,
                      lastTarget);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (everyRow) return SDL_UpdateWindowSurface(window) == 0;
        if (firstTarget < 0) return true;
        const SDL_Rect area{box.x, box.y + firstTarget, box.width, lastTarget - firstTarget + 1};
        return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
    }
    const uint32_t* table = lut.data();
    if (box.width == frame.Width() && box.height == frame.Height() && sameLayer)
        return ShowChangedBlocks(frame, *shownFrame, token, first, last, surface, box);
    // Looks at the width alone: such rows need no column map even if the height is scaled.
    const bool oneToOne = box.width == frame.Width();
    int previousRow = -1;
    int firstTarget = -1;
    int lastTarget = -1;
    for (int dy = 0; dy < box.height; ++dy) {
        // The column formula applied to rows. Since `sy` never falls as `dy` grows, the loop can
        // skip up to the range and stop after it: at 480 to 960 rows, source rows 10..12 fill
        // target rows 20..25.
        const int sy = int((int64_t(2 * dy + 1) * frame.Height()) / (2 * int64_t(box.height)));
        if (sy < first) continue;
        if (sy > last) break;
        if (firstTarget < 0) firstTarget = dy;
        lastTarget = dy;
        uint8_t* dst = base + size_t(dy) * surface->pitch;
        // Equality means the target row just above was drawn in this same loop, so the copy reads
        // finished pixels.
        if (sy == previousRow) {
            // Rows that scale from the same source row are byte-identical.
            std::memcpy(dst, dst - surface->pitch, size_t(box.width) * bytes);
            continue;
        }
        const uint16_t* src = frame.Data() + size_t(sy) * frame.PitchPixels();
        if (oneToOne) {
            ConvertUnscaled(dst, src, box.width, bytes, false);
        } else if (bytes == 4) {
            auto* out = reinterpret_cast<uint32_t*>(dst);
            for (int dx = 0; dx < box.width; ++dx) out[dx] = table[src[columnMap[size_t(dx)]]];
        } else {
            for (int dx = 0; dx < box.width; ++dx) PutPixel(dst + dx * bytes, table[src[columnMap[size_t(dx)]]], bytes);
        }
        previousRow = sy;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

    // The whole surface is sent, as the freshly cleared bars lie outside the picture's rectangle.
    if (everyRow) return SDL_UpdateWindowSurface(window) == 0;
    // Possible when the picture shrinks: from 480 to 240 rows only odd source rows are sampled, so
    // a change in row 10 alone reaches no target row.
    if (firstTarget < 0) return true;
    const SDL_Rect area{box.x, box.y + firstTarget, box.width, lastTarget - firstTarget + 1};
    return SDL_UpdateWindowSurfaceRects(window, &area, 1) == 0;
}

}  // namespace platform
