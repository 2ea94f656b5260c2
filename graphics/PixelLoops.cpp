#include "graphics/PixelLoops.h"

#include <emmintrin.h>

#include <cstring>

namespace pixel {
namespace {

inline uint32_t BlendChannel(uint32_t s, uint32_t d, int a) {
    int diff = static_cast<int>(s) - static_cast<int>(d);
    // Arithmetic shift of a negative product rounds toward minus infinity.
    return static_cast<uint32_t>(((diff * a) >> 8) + static_cast<int>(d));
}

inline uint32_t BlendPixel(uint32_t s, uint32_t d, int a, const ChannelFormat& f) {
    uint32_t sr = ((s & f.maskR) >> f.shiftR) & 255, dr = ((d & f.maskR) >> f.shiftR) & 255;
    uint32_t sg = ((s & f.maskG) >> f.shiftG) & 255, dg = ((d & f.maskG) >> f.shiftG) & 255;
    uint32_t sb = ((s & f.maskB) >> f.shiftB) & 255, db = ((d & f.maskB) >> f.shiftB) & 255;
    return (BlendChannel(sr, dr, a) << f.shiftR) | (BlendChannel(sg, dg, a) << f.shiftG) |
           (BlendChannel(sb, db, a) << f.shiftB);
}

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

inline __m128i BlendChannel8(__m128i s, __m128i d, __m128i a) {
    return _mm_add_epi16(_mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(s, d), a), 8), d);
}

// Eight 5-6-5 pixels; a holds the eight opacities as 16-bit lanes.
inline __m128i Blend565x8(__m128i s, __m128i d, __m128i a) {
    const __m128i five = _mm_set1_epi16(31);
    __m128i r = BlendChannel8(_mm_srli_epi16(s, 11), _mm_srli_epi16(d, 11), a);
    __m128i g = BlendChannel8(_mm_and_si128(_mm_srli_epi16(s, 6), five), _mm_and_si128(_mm_srli_epi16(d, 6), five), a);
    __m128i b = BlendChannel8(_mm_and_si128(s, five), _mm_and_si128(d, five), a);
    __m128i blended = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 6)), b);
    __m128i clear = _mm_cmpeq_epi16(a, _mm_setzero_si128());
    __m128i full = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
    __m128i partial = _mm_andnot_si128(_mm_or_si128(clear, full), blended);
    return _mm_or_si128(partial, _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(full, s)));
}

void BlendRow565(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n) {
    const ChannelFormat f;
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, alpha + i, 8);
        if (eight == 0) continue;
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (eight == ~uint64_t{0}) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        __m128i a = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(alpha + i)), zero);
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend565x8(s, d, a));
    }
    BlendRowPlain(dst + i, src + i, alpha + i, n - i, f);
}

}  // namespace

void BlendRow16(uint16_t* dst, const uint16_t* src, const uint8_t* alpha, int n, const ChannelFormat& format) {
    if (format.Is565())
        BlendRow565(dst, src, alpha, n);
    else
        BlendRowPlain(dst, src, alpha, n, format);
}

void BlendRow32(uint32_t* dst, const uint32_t* src, const uint8_t* alpha, int n, const ChannelFormat& format) {
    BlendRowPlain(dst, src, alpha, n, format);
}

uint16_t HalfMask16(const ChannelFormat& f) {
    uint16_t keep = static_cast<uint16_t>(~((1u << f.shiftR) | (1u << f.shiftG) | (1u << f.shiftB)));
    return static_cast<uint16_t>(keep >> 1);
}

uint32_t HalfMask32(const ChannelFormat& f) {
    uint32_t keep = ~((1u << f.shiftR) | (1u << f.shiftG) | (1u << f.shiftB));
    return keep >> 1;
}

void DarkenRow16(uint16_t* dst, const uint8_t* shadow, int n, uint16_t halfMask) {
    const __m128i half = _mm_set1_epi16(static_cast<short>(halfMask));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t eight;
        std::memcpy(&eight, shadow + i, 8);
        if (eight == 0) continue;
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i dark = _mm_and_si128(_mm_srli_epi16(p, 1), half);
        if (eight != ~uint64_t{0}) {
            __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(shadow + i));
            m = _mm_unpacklo_epi8(m, m);
            dark = _mm_or_si128(_mm_and_si128(m, dark), _mm_andnot_si128(m, p));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), dark);
    }
    for (; i < n; ++i)
        if (shadow[i]) dst[i] = static_cast<uint16_t>((dst[i] >> 1) & halfMask);
}

void DarkenRow32(uint32_t* dst, const uint8_t* shadow, int n, uint32_t halfMask) {
    for (int i = 0; i < n; ++i)
        if (shadow[i]) dst[i] = (dst[i] >> 1) & halfMask;
}

}  // namespace pixel
