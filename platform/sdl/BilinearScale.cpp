#include "platform/sdl/BilinearScale.h"

#include <emmintrin.h>

#include <algorithm>

namespace platform {
namespace {

// Mixes two XRGB pixels, `fraction` / 256 of `b`: red and blue together in
// one word, green in another.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t fraction) {
    const uint32_t keep = 256 - fraction;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * fraction) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * fraction) >> 8) & 0x00FF00u;
    return redBlue | green;
}

// Four pixels of `a` and `b` mixed, `weights` / 256 of `b` per 16-bit lane
// (each pixel's four lanes carry its weight).
inline __m128i MixHalf(__m128i a, __m128i b, __m128i weights) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weights);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, weights)), 8);
}

inline __m128i Mix4(__m128i a, __m128i b, __m128i weightsLow, __m128i weightsHigh) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i low = MixHalf(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), weightsLow);
    const __m128i high = MixHalf(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), weightsHigh);
    return _mm_packus_epi16(low, high);
}

}  // namespace

std::vector<BilinearScale::Tap> BilinearScale::Taps(int source, int target) {
    std::vector<Tap> taps(size_t(std::max(target, 0)));
    for (int t = 0; t < target; ++t) {
        // The target pixel's centre in source pixels, minus half a pixel:
        // between which two source centres it lies.
        const int64_t at256 = ((int64_t(2 * t + 1) * source * 256) / (2 * int64_t(target))) - 128;
        const int64_t clamped = std::clamp<int64_t>(at256, 0, int64_t(source - 1) * 256);
        Tap& tap = taps[size_t(t)];
        tap.near = int(clamped >> 8);
        tap.far = std::min(tap.near + 1, source - 1);
        tap.fraction = uint32_t(clamped & 255);
    }
    return taps;
}

void BilinearScale::Prepare(int sw, int sh, int tw, int th) {
    sourceWidth = sw;
    sourceHeight = sh;
    targetWidth = tw;
    targetHeight = th;
    columns = Taps(sw, tw);
    rows = Taps(sh, th);
    widened.assign(size_t(std::max(sh, 0)) * size_t(std::max(tw, 0)), 0);
}

bool BilinearScale::IsPreparedFor(int sw, int sh, int tw, int th) const {
    return sw == sourceWidth && sh == sourceHeight && tw == targetWidth && th == targetHeight;
}

void BilinearScale::RowsReading(int first, int last, int& firstTarget, int& lastTarget) const {
    firstTarget = -1;
    lastTarget = -1;
    for (int t = 0; t < targetHeight; ++t) {
        const Tap& tap = rows[size_t(t)];
        if (tap.far < first || tap.near > last) continue;
        if (firstTarget < 0) firstTarget = t;
        lastTarget = t;
    }
}

void BilinearScale::WidenRows(const uint32_t* source, int sourcePitch, int first, int last) {
    for (int y = std::max(first, 0); y <= last && y < sourceHeight; ++y) {
        const uint32_t* in = source + size_t(y) * sourcePitch;
        uint32_t* out = widened.data() + size_t(y) * targetWidth;
        int x = 0;
        for (; x + 4 <= targetWidth; x += 4) {
            const Tap* t = &columns[size_t(x)];
            const __m128i a = _mm_set_epi32(int(in[t[3].near]), int(in[t[2].near]), int(in[t[1].near]), int(in[t[0].near]));
            const __m128i b = _mm_set_epi32(int(in[t[3].far]), int(in[t[2].far]), int(in[t[1].far]), int(in[t[0].far]));
            const __m128i low = _mm_set_epi16(short(t[1].fraction), short(t[1].fraction), short(t[1].fraction),
                                              short(t[1].fraction), short(t[0].fraction), short(t[0].fraction),
                                              short(t[0].fraction), short(t[0].fraction));
            const __m128i high = _mm_set_epi16(short(t[3].fraction), short(t[3].fraction), short(t[3].fraction),
                                               short(t[3].fraction), short(t[2].fraction), short(t[2].fraction),
                                               short(t[2].fraction), short(t[2].fraction));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Mix4(a, b, low, high));
        }
        for (; x < targetWidth; ++x) {
            const Tap& t = columns[size_t(x)];
            out[x] = Mix(in[t.near], in[t.far], t.fraction);
        }
    }
}

void BilinearScale::MixRows(uint32_t* target, int targetPitch, int firstTarget, int lastTarget, uint32_t alpha) const {
    const __m128i alphaBits = _mm_set1_epi32(int(alpha & 0xFF000000u));
    for (int t = std::max(firstTarget, 0); t <= lastTarget && t < targetHeight; ++t) {
        const Tap& row = rows[size_t(t)];
        const uint32_t* upper = widened.data() + size_t(row.near) * targetWidth;
        const uint32_t* lower = widened.data() + size_t(row.far) * targetWidth;
        uint32_t* out = target + size_t(t) * targetPitch;
        const __m128i weights = _mm_set1_epi16(short(row.fraction));
        int x = 0;
        for (; x + 4 <= targetWidth; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
            const __m128i mixed = _mm_and_si128(Mix4(a, b, weights, weights), _mm_set1_epi32(0x00FFFFFF));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(mixed, alphaBits));
        }
        for (; x < targetWidth; ++x) out[x] = Mix(upper[x], lower[x], row.fraction) | (alpha & 0xFF000000u);
    }
}

void BilinearScale::ScaleRows(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
                              int firstTarget, int lastTarget, uint32_t alpha) {
    WidenRows(source, sourcePitch, 0, sourceHeight - 1);
    MixRows(target, targetPitch, firstTarget, lastTarget, alpha);
}

}  // namespace platform
