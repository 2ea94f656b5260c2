/*
 * Blends and darkens rows of pixels, choosing the widest loop that fits the processor and the
 * pixel layout. A blend row goes from BlendRow16 into vector blocks, then into one block aligned
 * to the row's end, or into the plain loop when the row is shorter than 8. Darkening takes the
 * same path, with the pixel layout entering only through the half mask. Nothing is kept between
 * calls, but within a row the block loops must run before the tail, because the tail relies on the
 * count of finished pixels they return.
 */
#include "graphics/PixelLoops.h"

#include <emmintrin.h>

#include <cstring>

#include "platform/BlitKernels.h"

namespace pixel {
namespace {

// The result lies between d and s, so it cannot spill into a neighbouring channel. With s = 10, d
// = 20, a = 128 the product is -1280, the shift gives -5 and the result is 15.
inline uint32_t BlendChannel(uint32_t s, uint32_t d, int a) {
    int diff = static_cast<int>(s) - static_cast<int>(d);
    // Arithmetic shift of a negative product rounds toward minus infinity.
    return static_cast<uint32_t>(((diff * a) >> 8) + static_cast<int>(d));
}

// Takes each channel down to bit 0, blends it and puts it back. In the default layout green is
// shifted by 6 although its mask starts at bit 5, so its lowest bit is dropped and green has 5
// bits like the others. Bits outside the three masks come out as 0.
inline uint32_t BlendPixel(uint32_t s, uint32_t d, int a, const ChannelFormat& f) {
    uint32_t sr = ((s & f.maskR) >> f.shiftR) & 255, dr = ((d & f.maskR) >> f.shiftR) & 255;
    uint32_t sg = ((s & f.maskG) >> f.shiftG) & 255, dg = ((d & f.maskG) >> f.shiftG) & 255;
    uint32_t sb = ((s & f.maskB) >> f.shiftB) & 255, db = ((d & f.maskB) >> f.shiftB) & 255;
    return (BlendChannel(sr, dr, a) << f.shiftR) | (BlendChannel(sg, dg, a) << f.shiftG) |
           (BlendChannel(sb, db, a) << f.shiftB);
}

// The two end opacities must bypass the formula. At 0 it would still clear green's lowest bit on a
// 16-bit screen, and at 255 it falls short of the source: 31 over 0 gives (31 * 255) >> 8 = 30.
template <typename Pixel>
void BlendRowPlain(Pixel* dst, const Pixel* src, const uint8_t* alpha, int n, const ChannelFormat& f) {
    for (int i = 0; i < n; ++i) {
        int a = alpha[i];
        if (a == 0) continue;
        if (a == 255)
            dst[i] = src[i];
        else
            dst[i] = static_cast<Pixel>(BlendPixel(src[i], dst[i], a, f));
    }
}

// BlendChannel in eight signed 16-bit lanes. With 5-bit channels the product stays within 31 * 255
// = 7905 either way, so the low half that mullo keeps is the whole product and the arithmetic
// shift sees the right sign.
inline __m128i BlendChannel8(__m128i s, __m128i d, __m128i a) {
    return _mm_add_epi16(_mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8), d);
}

// Eight 5-6-5 pixels; a holds the eight opacities as 16-bit lanes.
inline __m128i Blend565x8(__m128i s, __m128i d, __m128i a) {
    const __m128i five = _mm_set1_epi16(31);
    // Red needs no mask: a logical shift by 11 leaves just its 5 bits in the lane.
    __m128i r = BlendChannel8(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11), a);
    __m128i g = BlendChannel8(_mm_and_si128(_mm_srli_epi16(s, 6), five), _mm_and_si128(_mm_srli_epi16(d, 6), five), a);
    __m128i b = BlendChannel8(_mm_and_si128(s, five), _mm_and_si128(d, five), a);
    __m128i blended = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 6)), b);
    // Lanes at opacity 0 or 255 take d or s whole, matching the shortcuts of BlendRowPlain; the
    // formula alone would lose green's lowest bit there.
    __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    __m128i full = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    // andnot inverts its first operand, so this keeps the blend just where the opacity is neither
    // 0 nor 255. The three parts then never overlap and can be joined with OR.
    __m128i partial = _mm_andnot_si128(_mm_or_si128(clear, full), blended);
    return _mm_or_si128(partial, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(full, s)));
}

// The last pixels of a row of at least 8, as one block ending at the row's
// end: the lanes before `done` (already blended) get opacity 0, which keeps
// what they hold. Blending a pixel twice would not give the same colour.
inline void BlendTail565(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n, int done) {
    const int start = n - 8;
    const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane k holds pixel start + k and is fresh when that is at least done. For n = 13 and done =
    // 8, start is 5 and the threshold 2, so lanes 3 to 7, pixels 8 to 12, are blended.
    const __m128i fresh = _mm_cmpgt_epi16(lane, _mm_set1_epi16(static_cast<short>(done - start - 1)));
    __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + start)), _mm_setzero_si128());
    a = _mm_and_si128(a, fresh);
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + start));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + start));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + start), Blend565x8(s, d, a));
}

// Blocks of 8 from pixel `i` on; returns where it stopped.
inline int BlendBlocks565(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int i, int n) {
    const __m128i zero = _mm_setzero_si128();
    // Stops before a block that would run past n, so the return value is i itself when fewer than
    // 8 pixels remain, and n when the remainder was a multiple of 8.
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        // Reads eight opacities as one integer to test them together; memcpy because alpha + i
        // need not be aligned for a 64-bit load.
        std::memcpy(&eight, alpha + i, 8);
        if (eight == 0) continue;
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // All eight opaque: the source is copied without reading the screen pixels.
        if (eight == ~uint64_t{0}) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)), zero);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend565x8(s, d, a));
    }
    return i;
}

// Needs the 5-6-5 layout, which is also what a default ChannelFormat describes. When n is below 8
// the block loop has done nothing, i is 0 and the plain loop takes the whole row.
void BlendRow565(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n) {
    const int i = BlendBlocks565(dst, src, alpha, 0, n);
    if (i == n) return;
    if (n >= 8)
        BlendTail565(dst, src, alpha, n, i);
    else
        BlendRowPlain(dst + i, src + i, alpha + i, n - i, ChannelFormat{});
}

#ifdef TARVELLION_AVX2_KERNELS
// BlendChannel8 on sixteen lanes, with the same bound on the product.
TARVELLION_AVX2 inline __m256i BlendChannel16(__m256i s, __m256i d, __m256i a) {
    return _mm256_add_epi16(_mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(s, d), a), 8), d);
}

// Blend565x8 on sixteen pixels.
TARVELLION_AVX2 inline __m256i Blend565x16(__m256i s, __m256i d, __m256i a) {
    const __m256i five = _mm256_set1_epi16(31);
    const __m256i r = BlendChannel16(_mm256_srli_epi16(s, 11), _mm256_srli_epi16(d, 11), a);
    const __m256i g = BlendChannel16(_mm256_and_si256(_mm256_srli_epi16(s, 6), five),
                                     _mm256_and_si256(_mm256_srli_epi16(d, 6), five), a);
    const __m256i b = BlendChannel16(_mm256_and_si256(s, five), _mm256_and_si256(d, five), a);
    const __m256i blended = _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 6)), b);
    const __m256i clear = _mm256_cmpeq_epi16(a, _mm256_setzero_si256());
    const __m256i full = _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255));
    const __m256i partial = _mm256_andnot_si256(_mm256_or_si256(clear, full), blended);
    return _mm256_or_si256(partial, _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(full, s)));
}

// Works in blocks of 16, then at most one block of 8, then the tail. The flatten attribute has the
// compiler inline the calls made here, so the helpers become part of this function's body.
TARVELLION_AVX2 __attribute__((flatten)) void BlendRow565Avx2(uint16_t* dst, const uint16_t* src,
                                                              const uint8_t* alpha, int n) {
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i a8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(alpha + i));
        // movemask collects one bit per byte, so 0xFFFF means that all sixteen opacities are 0 and
        // the block can stay as it is.
        const int zeros = _mm_movemask_epi8(_mm_cmpeq_epi8(a8, _mm_setzero_si128()));
        if (zeros == 0xFFFF) continue;
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(a8, _mm_set1_epi8(-1))) == 0xFFFF) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
            continue;
        }
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        // cvtepu8 widens the sixteen bytes in pixel order; a 256-bit unpack works within each
        // 128-bit half and would need the bytes rearranged first.
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Blend565x16(s, d, _mm256_cvtepu8_epi16(a8)));
    }
    i = BlendBlocks565(dst, src, alpha, i, n);
    if (i == n) return;
    // The tail may reach back into pixels the 16-wide loop has blended. For n = 20, i is 16 and
    // start 12, so lanes 0 to 3 are masked off and 4 to 7 blended.
    if (n >= 8)
        BlendTail565(dst, src, alpha, n, i);
    else
        BlendRowPlain(dst + i, src + i, alpha + i, n - i, ChannelFormat{});
}
#endif

}  // namespace

void BlendRow16(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n, const ChannelFormat& format) {
#ifdef TARVELLION_AVX2_KERNELS
    // The vector loops have the 5-6-5 shifts and masks built in, so the layout must be checked
    // before either is chosen.
    if (format.Is565() && platform::blit::Avx2Kernels()) {
        BlendRow565Avx2(dst, src, alpha, n);
        return;
    }
#endif
    if (format.Is565())
        BlendRow565(dst, src, alpha, n);
    else
        BlendRowPlain(dst, src, alpha, n, format);
}

void BlendRow32(uint32_t* dst, const uint32_t* src, const uint8_t* alpha, int n, const ChannelFormat& format) {
    BlendRowPlain(dst, src, alpha, n, format);
}

// The default shifts 11, 6 and 0 set the bits 0x0841, so keep is 0xF7BE and the result 0x7BDF. The
// cast to 16 bits comes before the shift, so that no set bit from above moves into bit 15.
uint16_t HalfMask16(const ChannelFormat& f) {
    uint16_t keep = static_cast<uint16_t>(~((1u << f.shiftR) | (1u << f.shiftG) | (1u << f.shiftB)));
    return static_cast<uint16_t>(keep >> 1);
}

// With shifts 16, 8 and 0, keep is 0xFFFEFEFE and the result 0x7FFF7F7F.
uint32_t HalfMask32(const ChannelFormat& f) {
    uint32_t keep = ~((1u << f.shiftR) | (1u << f.shiftG) | (1u << f.shiftB));
    return keep >> 1;
}

namespace {

// Darkens eight pixels where the mask bytes (0 or 0xFF, widened to 16 bits) are set.
inline __m128i Darken8(__m128i p, __m128i mask16, __m128i half) {
    const __m128i dark = _mm_and_si128(_mm_srli_epi16(p, 1), half);
    return _mm_or_si128(_mm_and_si128(mask16, dark), _mm_andnot_si128(mask16, p));
}

// Whole blocks only, returning the first pixel not handled, as BlendBlocks565 does. Blocks with no
// shadow are skipped without a write.
inline int DarkenBlocks16(uint16_t* dst, const uint8_t* shadow, int i, int n, __m128i half) {
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, shadow + i, 8);
        if (eight == 0) continue;
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shadow + i));
        // Unpacking the mask with itself doubles each byte, so 0xFF becomes 0xFFFF and 0 stays 0.
        // Another value would select only some bits of the pixel, so the mask must hold just 0 and
        // 0xFF.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Darken8(p, _mm_unpacklo_epi8(m, m), half));
    }
    return i;
}

// The last pixels of a row of at least 8 as one block ending at the row's
// end; the lanes before `done` are masked off (darkening twice would halve
// them again).
inline void DarkenTail16(uint16_t* dst, const uint8_t* shadow, int n, int done, __m128i half) {
    const int start = n - 8;
    const __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    // For n = 10 and done = 8, start is 2 and the threshold 5, so only lanes 6 and 7, pixels 8 and
    // 9, are darkened.
    const __m128i fresh = _mm_cmpgt_epi16(lane, _mm_set1_epi16(static_cast<short>(done - start - 1)));
    __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shadow + start));
    m = _mm_and_si128(_mm_unpacklo_epi8(m, m), fresh);
    const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + start));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + start), Darken8(p, m, half));
}

// Finishes a row after the block loops; half must hold halfMask in all eight lanes, so that both
// branches darken alike. In a row shorter than 8 no block has run, so the scalar loop starts at 0.
void DarkenRest16(uint16_t* dst, const uint8_t* shadow, int i, int n, uint16_t halfMask, __m128i half) {
    if (i == n) return;
    if (n >= 8) {
        DarkenTail16(dst, shadow, n, i, half);
        return;
    }
    for (; i < n; ++i)
        if (shadow[i]) dst[i] = static_cast<uint16_t>((dst[i] >> 1) & halfMask);
}

#ifdef TARVELLION_AVX2_KERNELS
TARVELLION_AVX2 __attribute__((flatten)) void DarkenRow16Avx2(uint16_t* dst, const uint8_t* shadow, int n,
                                                              uint16_t halfMask) {
    const __m256i half = _mm256_set1_epi16(static_cast<short>(halfMask));
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m128i m8 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(shadow + i));
        // movemask takes the top bit of each byte, which is enough to find a set mask byte.
        if (_mm_movemask_epi8(m8) == 0) continue;  // mask bytes are 0 or 0xFF
        const __m256i m = _mm256_cvtepi8_epi16(m8);  // 0xFF widens to 0xFFFF
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i dark = _mm256_and_si256(_mm256_srli_epi16(p, 1), half);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_or_si256(_mm256_and_si256(m, dark), _mm256_andnot_si256(m, p)));
    }
    const __m128i half8 = _mm_set1_epi16(static_cast<short>(halfMask));
    i = DarkenBlocks16(dst, shadow, i, n, half8);
    DarkenRest16(dst, shadow, i, n, halfMask, half8);
}
#endif

}  // namespace

// Needs no layout check, unlike BlendRow16: shifting and masking treat the pixel as a whole, and
// halfMask carries the layout.
void DarkenRow16(uint16_t* dst, const uint8_t* shadow, int n, uint16_t halfMask) {
#ifdef TARVELLION_AVX2_KERNELS
    if (platform::blit::Avx2Kernels()) {
        DarkenRow16Avx2(dst, shadow, n, halfMask);
        return;
    }
#endif
    const __m128i half = _mm_set1_epi16(static_cast<short>(halfMask));
    const int i = DarkenBlocks16(dst, shadow, 0, n, half);
    DarkenRest16(dst, shadow, i, n, halfMask, half);
}

void DarkenRow32(uint32_t* dst, const uint8_t* shadow, int n, uint32_t halfMask) {
    for (int i = 0; i < n; ++i)
        if (shadow[i]) dst[i] = (dst[i] >> 1) & halfMask;
}

}  // namespace pixel
