// The innermost pixel loops of the 16-bit blitters, shared by the surface
// copies and the game's own sprite loops (RLE decoding, alpha spans).
//
// Written with SSE2 intrinsics (the x86-64 baseline) because GCC leaves these
// loops scalar, and turns short bounded copies into `rep movs`, which is slow
// for the few dozen bytes a sprite span holds. Each kernel gives exactly the
// pixels of its one-line scalar rule.
#pragma once

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace platform::blit {

// Copies n bytes between buffers that do not overlap, of any alignment.
// Branches only on the size class (spans of one sprite tend to share one),
// and covers each class with blocks overlapping at the end.
inline void CopyBytes(uint8_t* dst, const uint8_t* src, size_t n) {
    auto load = [](const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto store = [](uint8_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); };
    if (n > 32) {
        if (n <= 64) {
            __m128i a = load(src), b = load(src + 16), c = load(src + n - 32), d = load(src + n - 16);
            store(dst, a);
            store(dst + 16, b);
            store(dst + n - 32, c);
            store(dst + n - 16, d);
            return;
        }
        // Long spans: the stores go to 16-byte boundaries (a store across two
        // cache lines costs double); the first and last blocks cover the ends.
        const __m128i head = load(src), tail = load(src + n - 16);
        size_t i = 16 - (reinterpret_cast<uintptr_t>(dst) & 15);
        for (; i + 32 <= n; i += 32) {
            __m128i a = load(src + i), b = load(src + i + 16);
            _mm_store_si128(reinterpret_cast<__m128i*>(dst + i), a);
            _mm_store_si128(reinterpret_cast<__m128i*>(dst + i + 16), b);
        }
        if (i + 16 <= n) _mm_store_si128(reinterpret_cast<__m128i*>(dst + i), load(src + i));
        store(dst, head);
        store(dst + n - 16, tail);
        return;
    }
    if (n >= 16) {
        __m128i a = load(src), b = load(src + n - 16);
        store(dst, a);
        store(dst + n - 16, b);
        return;
    }
    if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 8, &b, 8);
        return;
    }
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 4, &b, 4);
        return;
    }
    if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, src, 2);
        std::memcpy(&b, src + n - 2, 2);
        std::memcpy(dst, &a, 2);
        std::memcpy(dst + n - 2, &b, 2);
        return;
    }
    if (n == 1) dst[0] = src[0];
}

// dst[i] = src[i] for i < n pixels; the buffers do not overlap.
inline void CopySpan(uint16_t* dst, const uint16_t* src, int n) {
    if (n > 0)
        CopyBytes(reinterpret_cast<uint8_t*>(dst), reinterpret_cast<const uint8_t*>(src),
                  static_cast<size_t>(n) * 2);
}

// dst[i] = colour for i < n.
inline void FillSpan(uint16_t* dst, uint16_t colour, int n) {
    if (n >= 8) {
        __m128i v = _mm_set1_epi16(static_cast<short>(colour));
        int i = 0;
        for (; i + 8 <= n; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), v);
        if (i < n) _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 8), v);
        return;
    }
    for (int i = 0; i < n; ++i) dst[i] = colour;
}

// dst[i] = src[i] where src[i] != 0 (colour key 0), for i < n.
inline void KeyedSelect(uint16_t* dst, const uint16_t* src, int n) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i key = _mm_cmpeq_epi16(s, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_and_si128(key, d), _mm_andnot_si128(key, s)));
    }
    for (; i < n; ++i)
        if (src[i] != 0) dst[i] = src[i];
}

// dst[i] = srcRow[columns[i]] for i < n (nearest-neighbour row). Plain
// loads and stores: a chain of word inserts into one register is slower.
inline void Gather(uint16_t* __restrict dst, const uint16_t* __restrict srcRow, const int32_t* __restrict columns,
                   int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        uint16_t a = srcRow[columns[i]], b = srcRow[columns[i + 1]];
        uint16_t c = srcRow[columns[i + 2]], d = srcRow[columns[i + 3]];
        dst[i] = a;
        dst[i + 1] = b;
        dst[i + 2] = c;
        dst[i + 3] = d;
    }
    for (; i < n; ++i) dst[i] = srcRow[columns[i]];
}

// As Gather, leaving dst alone where the sampled pixel is 0.
inline void GatherKeyed(uint16_t* __restrict dst, const uint16_t* __restrict srcRow, const int32_t* __restrict columns,
                        int n) {
    alignas(16) uint16_t sampled[8];
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        for (int k = 0; k < 8; ++k) sampled[k] = srcRow[columns[i + k]];
        KeyedSelect(dst + i, sampled, 8);
    }
    for (; i < n; ++i) {
        uint16_t p = srcRow[columns[i]];
        if (p != 0) dst[i] = p;
    }
}

}  // namespace platform::blit
