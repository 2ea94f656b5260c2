/*
 * Scales a 32-bit picture in two passes, blending neighbouring source pixels by weights out of
 * 256. Prepare() works out once per pair of sizes which two source columns or rows each target
 * column or row reads. The first pass stretches source rows to the target width into the widened
 * buffer, and the second blends pairs of those rows into target rows and sets the top byte.
 * Prepare() has to come first, and a source row has to be widened again after it changes, before
 * the target rows that read it are mixed. The SSE2, AVX2 and single-pixel loops share the same
 * weights and rounding down.
 */
#include "platform/sdl/BilinearScale.h"

#include <emmintrin.h>

#include <algorithm>

#include "platform/BlitKernels.h"

namespace platform {
namespace {

// Mixes two XRGB pixels, `fraction` / 256 of `b`: red and blue together in
// one word, green in another.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t fraction) {
    // The two weights add up to 256, so no channel's sum passes 255 * 256 and red cannot overflow
    // the word. With a fraction of 64, channels 0 and 200 give 200 * 64 / 256 = 50. The top byte
    // comes out zero.
    const uint32_t keep = 256 - fraction;
    const uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * fraction) >> 8) & 0xFF00FFu;
    const uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * fraction) >> 8) & 0x00FF00u;
    return redBlue | green;
}

// Four pixels of `a` and `b` mixed, `weights` / 256 of `b` per 16-bit lane
// (each pixel's four lanes carry its weight).
inline __m128i MixHalf(__m128i a, __m128i b, __m128i weights) {
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), weights);
    // A lane reaches at most 255 * 256 = 65280, which fits 16 bits only when read as unsigned,
    // hence the logical shift.
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, keep), _mm_mullo_epi16(b, weights)), 8);
}

// Widens the bytes to 16-bit lanes, the first two pixels in the low half and the last two in the
// high half, which is why the weights come in two parts. Every lane is back within 255 before the
// pack, so nothing saturates.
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
        // Outer target pixels can lie beyond the first or last source centre and take the edge
        // pixel unmixed. Going from 2 to 4, the positions -64, 64, 192 and 320 become 0, 64, 192
        // and 256: the last one reads pixel 1 with fraction 0.
        const int64_t clamped = std::clamp<int64_t>(at256, 0, int64_t(source - 1) * 256);
        Tap& tap = taps[size_t(t)];
        tap.near = int(clamped >> 8);
        // At the last source pixel both taps name the same one, so nothing is read past the end.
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
    // The buffer holds one target-wide row per source row. It is cleared here, so every source row
    // needed has to be widened again after a Prepare().
    widened.assign(size_t(std::max(sh, 0)) * size_t(std::max(tw, 0)), 0);

    // Per four target pixels, the weights of the first two (four lanes
    // each) and of the last two, as the mixing loops read them.
    const size_t padded = (size_t(std::max(tw, 0)) + 3) / 4 * 4;
    weightsLow.assign(padded * 2, 0);
    weightsHigh.assign(padded * 2, 0);
    for (size_t x = 0; x < size_t(std::max(tw, 0)); ++x) {
        std::vector<uint16_t>& half = x % 4 < 2 ? weightsLow : weightsHigh;
        // Pixel 5 goes to entries 12 to 15 of the low weights and pixel 6 to entries 8 to 11 of
        // the high ones. A group starting at pixel x therefore finds its weights at x * 2 in both
        // arrays.
        for (size_t lane = 0; lane < 4; ++lane) half[(x / 4) * 8 + (x % 2) * 4 + lane] = uint16_t(columns[x].fraction);
    }
    // Eight target pixels whose taps lie within eight source pixels of the
    // row (every group when enlarging) are widened from one load.
    octets.clear();
    octetsCoverRow = sw >= 8;
    for (int x = 0; octetsCoverRow && x + 8 <= tw; x += 8) {
        Octet o;
        // Pulled back near the right edge so that a load of eight pixels stays inside the row.
        o.base = std::min(columns[size_t(x)].near, sw - 8);
        for (int i = 0; i < 8; ++i) {
            o.nearOffsets[i] = columns[size_t(x + i)].near - o.base;
            o.farOffsets[i] = columns[size_t(x + i)].far - o.base;
            // Going from 16 to 8 pixels, the last tap of the group reads pixels 14 and 15, out of
            // reach of a load at 0. One such group gives up the octets for the whole row.
            if (o.nearOffsets[i] < 0 || o.farOffsets[i] > 7) octetsCoverRow = false;
        }
        octets.push_back(o);
    }
    if (!octetsCoverRow) octets.clear();
}

bool BilinearScale::IsPreparedFor(int sw, int sh, int tw, int th) const {
    return sw == sourceWidth && sh == sourceHeight && tw == targetWidth && th == targetHeight;
}

// Finds the span of target rows to mix again after source rows first to last changed. A far tap
// counts even when its fraction is 0, so the span may be slightly too wide. When no row reads them
// both results are -1, for which MixRows() does nothing.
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

#ifdef TARVELLION_AVX2_KERNELS
namespace {

// The same arithmetic as MixHalf() on sixteen lanes, so both widths round alike.
TARVELLION_AVX2 inline __m256i MixHalf8(__m256i a, __m256i b, __m256i weights) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), weights);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(a, keep), _mm256_mullo_epi16(b, weights)), 8);
}

TARVELLION_AVX2 inline __m256i Mix8(__m256i a, __m256i b, __m256i weightsLow, __m256i weightsHigh) {
    const __m256i zero = _mm256_setzero_si256();
    // Per 128-bit lane: pixels 0, 1 | 4, 5 low and 2, 3 | 6, 7 high; the
    // pack puts them back in order.
    const __m256i low = MixHalf8(_mm256_unpacklo_epi8(a, zero), _mm256_unpacklo_epi8(b, zero), weightsLow);
    const __m256i high = MixHalf8(_mm256_unpackhi_epi8(a, zero), _mm256_unpackhi_epi8(b, zero), weightsHigh);
    return _mm256_packus_epi16(low, high);
}

}  // namespace

// Eight target pixels a step: the source pixels they read lie within eight
// of the row (found when prepared), loaded once and permuted into place.
TARVELLION_AVX2 __attribute__((flatten)) void BilinearScale::WidenRowAvx2(const uint32_t* in, uint32_t* out) const {
    // Covers only whole groups of eight; the caller widens the pixels left over.
    for (size_t g = 0; g < octets.size(); ++g) {
        const Octet& o = octets[g];
        const int x = int(g) * 8;
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + o.base));
        const __m256i a =
            _mm256_permutevar8x32_epi32(eight, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o.nearOffsets)));
        const __m256i b =
            _mm256_permutevar8x32_epi32(eight, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(o.farOffsets)));
        // Sixteen weights, for pixels 0, 1, 4 and 5 here and 2, 3, 6 and 7 below, matching the
        // order in which Mix8() unpacks.
        const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weightsLow.data() + size_t(x) * 2));
        const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weightsHigh.data() + size_t(x) * 2));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), Mix8(a, b, low, high));
    }
}

TARVELLION_AVX2 __attribute__((flatten)) void BilinearScale::MixRowAvx2(const uint32_t* upper, const uint32_t* lower,
                                                                        uint32_t* out, uint32_t fraction,
                                                                        uint32_t alpha) const {
    const __m256i weights = _mm256_set1_epi16(short(fraction));
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i alphaBits = _mm256_set1_epi32(int(alpha & 0xFF000000u));
    int x = 0;
    for (; x + 8 <= targetWidth; x += 8) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(upper + x));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lower + x));
        const __m256i mixed = _mm256_and_si256(Mix8(a, b, weights, weights), colour);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_or_si256(mixed, alphaBits));
    }
    // The remainder goes on from x: at a width of 21, sixteen pixels are done here, four in the
    // SSE2 loop and one singly.
    MixRowFrom(upper, lower, out, fraction, alpha, x);
}
#endif

// Starts at target pixel x, which must be a multiple of four because the weights are stored in
// groups of four.
void BilinearScale::WidenRowFrom(const uint32_t* in, uint32_t* out, int x) const {
    for (; x + 4 <= targetWidth; x += 4) {
        const Tap* t = &columns[size_t(x)];
        // The intrinsic takes its highest lane first, so the pixels are listed backwards to end up
        // in target order.
        const __m128i a = _mm_set_epi32(int(in[t[3].near]), int(in[t[2].near]), int(in[t[1].near]), int(in[t[0].near]));
        const __m128i b = _mm_set_epi32(int(in[t[3].far]), int(in[t[2].far]), int(in[t[1].far]), int(in[t[0].far]));
        const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weightsLow.data() + size_t(x) * 2));
        const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weightsHigh.data() + size_t(x) * 2));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Mix4(a, b, low, high));
    }
    for (; x < targetWidth; ++x) {
        const Tap& t = columns[size_t(x)];
        out[x] = Mix(in[t.near], in[t.far], t.fraction);
    }
}

void BilinearScale::MixRowFrom(const uint32_t* upper, const uint32_t* lower, uint32_t* out, uint32_t fraction,
                               uint32_t alpha, int x) const {
    const __m128i alphaBits = _mm_set1_epi32(int(alpha & 0xFF000000u));
    const __m128i weights = _mm_set1_epi16(short(fraction));
    for (; x + 4 <= targetWidth; x += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(upper + x));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lower + x));
        // The vector widening blends the source's top byte along with the colours, so it is masked
        // off before the alpha goes in.
        const __m128i mixed = _mm_and_si128(Mix4(a, b, weights, weights), _mm_set1_epi32(0x00FFFFFF));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_or_si128(mixed, alphaBits));
    }
    for (; x < targetWidth; ++x) out[x] = Mix(upper[x], lower[x], fraction) | (alpha & 0xFF000000u);
}

// The range is inclusive and cut to the source's rows; the pitch counts pixels, not bytes.
void BilinearScale::WidenRows(const uint32_t* source, int sourcePitch, int first, int last) {
    for (int y = std::max(first, 0); y <= last && y < sourceHeight; ++y) WidenRow(source + size_t(y) * sourcePitch, y);
}

// Here the input points at row y itself, not at the top of the picture, so rows can be handed over
// one at a time.
void BilinearScale::WidenRow(const uint32_t* in, int y) {
    if (y < 0 || y >= sourceHeight) return;
    uint32_t* out = widened.data() + size_t(y) * targetWidth;
#ifdef TARVELLION_AVX2_KERNELS
    if (blit::Avx2Kernels() && octetsCoverRow) {
        WidenRowAvx2(in, out);
        // Takes up after the last octet, or at 0 when the target is narrower than eight.
        WidenRowFrom(in, out, int(octets.size()) * 8);
        return;
    }
#endif
    WidenRowFrom(in, out, 0);
}

// Reads only the widened buffer, so both the near and the far row of each target row must be up to
// date there. The target pointer names row 0 of the picture even when the range starts further
// down.
void BilinearScale::MixRows(uint32_t* target, int targetPitch, int firstTarget, int lastTarget, uint32_t alpha) const {
    for (int t = std::max(firstTarget, 0); t <= lastTarget && t < targetHeight; ++t) {
        const Tap& row = rows[size_t(t)];
        const uint32_t* upper = widened.data() + size_t(row.near) * targetWidth;
        const uint32_t* lower = widened.data() + size_t(row.far) * targetWidth;
        uint32_t* out = target + size_t(t) * targetPitch;
#ifdef TARVELLION_AVX2_KERNELS
        if (blit::Avx2Kernels()) {
            MixRowAvx2(upper, lower, out, row.fraction, alpha);
            continue;
        }
#endif
        MixRowFrom(upper, lower, out, row.fraction, alpha, 0);
    }
}

void BilinearScale::ScaleRows(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
                              int firstTarget, int lastTarget, uint32_t alpha) {
    // Every source row is widened, however few target rows are asked for.
    WidenRows(source, sourcePitch, 0, sourceHeight - 1);
    MixRows(target, targetPitch, firstTarget, lastTarget, alpha);
}

}  // namespace platform
