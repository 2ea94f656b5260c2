// The innermost pixel loops of the 16-bit blitters, shared by the surface
// copies and the game's own sprite loops (RLE decoding, alpha spans).
//
// Written with SSE2 intrinsics (the x86-64 baseline) because GCC leaves these
// loops scalar, and turns short bounded copies into `rep movs`, which is slow
// for the few dozen bytes a sprite span holds. Each kernel gives exactly the
// pixels of its one-line scalar rule.
//
// On x86 processors with AVX2 the keyed copies take 32 bytes at a time
// (blit::avx2, chosen at run time by Avx2Kernels()); Sse2 and Avx2 below name
// the two sets for the loops that are written once for either.
#pragma once

#include <emmintrin.h>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TARVELLION_AVX2_KERNELS 1
#endif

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

// KeyedSelect from pixels stored at any byte address (a run-length packet's
// literal pixels follow a one-byte header).
inline void KeyedSelectBytes(uint16_t* dst, const uint8_t* src, int n) {
    const __m128i zero = _mm_setzero_si128();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        __m128i key = _mm_cmpeq_epi16(s, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_and_si128(key, d), _mm_andnot_si128(key, s)));
    }
    for (; i < n; ++i) {
        uint16_t v;
        std::memcpy(&v, src + 2 * i, 2);
        if (v != 0) dst[i] = v;
    }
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

struct Sse2 {
    static void Copy(uint16_t* dst, const uint16_t* src, int n) { CopySpan(dst, src, n); }
    static void Select(uint16_t* dst, const uint16_t* src, int n) { KeyedSelect(dst, src, n); }
    static void CopyFromBytes(uint16_t* dst, const uint8_t* src, int n) {
        if (n > 0) CopyBytes(reinterpret_cast<uint8_t*>(dst), src, static_cast<size_t>(n) * 2);
    }
    static void SelectFromBytes(uint16_t* dst, const uint8_t* src, int n) { KeyedSelectBytes(dst, src, n); }
    static void Fill(uint16_t* dst, uint16_t colour, int n) { FillSpan(dst, colour, n); }
};

#ifdef TARVELLION_AVX2_KERNELS
#define TARVELLION_AVX2 __attribute__((target("avx2")))

namespace avx2 {

// CopyBytes with 32-byte blocks for spans longer than 32 bytes. (Aligning
// the stores, as CopyBytes does, costs more here than it saves: one store
// more per span.) No lambdas: they would not be compiled for AVX2.
TARVELLION_AVX2 inline void CopyBytes(uint8_t* dst, const uint8_t* src, size_t n) {
    if (n <= 32) {
        blit::CopyBytes(dst, src, n);
        return;
    }
    const __m256i tail = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 32));
    for (size_t i = 0; i + 32 < n; i += 32)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 32), tail);
}

TARVELLION_AVX2 inline void KeyedSelectBytes(uint16_t* dst, const uint8_t* src, int n) {
    const __m256i zero = _mm256_setzero_si256();
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + 2 * i));
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i key = _mm256_cmpeq_epi16(s, zero);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(s, d, key));
    }
    blit::KeyedSelectBytes(dst + i, src + 2 * i, n - i);
}

TARVELLION_AVX2 inline void KeyedSelect(uint16_t* dst, const uint16_t* src, int n) {
    KeyedSelectBytes(dst, reinterpret_cast<const uint8_t*>(src), n);
}

TARVELLION_AVX2 inline void FillSpan(uint16_t* dst, uint16_t colour, int n) {
    if (n < 16) {
        blit::FillSpan(dst, colour, n);
        return;
    }
    const __m256i v = _mm256_set1_epi16(static_cast<short>(colour));
    int i = 0;
    for (; i + 16 <= n; i += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), v);
    if (i < n) _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 16), v);
}

}  // namespace avx2

// Code that uses Avx2 is itself marked TARVELLION_AVX2 and `flatten`, so that
// these are inlined into code compiled for AVX2 and nowhere else.
struct Avx2 {
    TARVELLION_AVX2 static void Copy(uint16_t* dst, const uint16_t* src, int n) {
        if (n > 0)
            avx2::CopyBytes(reinterpret_cast<uint8_t*>(dst), reinterpret_cast<const uint8_t*>(src),
                            static_cast<size_t>(n) * 2);
    }
    TARVELLION_AVX2 static void Select(uint16_t* dst, const uint16_t* src, int n) { avx2::KeyedSelect(dst, src, n); }
    TARVELLION_AVX2 static void CopyFromBytes(uint16_t* dst, const uint8_t* src, int n) {
        if (n > 0) avx2::CopyBytes(reinterpret_cast<uint8_t*>(dst), src, static_cast<size_t>(n) * 2);
    }
    TARVELLION_AVX2 static void SelectFromBytes(uint16_t* dst, const uint8_t* src, int n) {
        avx2::KeyedSelectBytes(dst, src, n);
    }
    TARVELLION_AVX2 static void Fill(uint16_t* dst, uint16_t colour, int n) { avx2::FillSpan(dst, colour, n); }
};
#endif

// Whether the copies use the AVX2 set: the processor has it, and no test has
// turned it off (SetAvx2Kernels(false) runs the SSE2 set on the same machine).
// Asked for every row, so it is a plain flag, set before main() runs.
extern bool avx2KernelsOn;
inline bool Avx2Kernels() { return avx2KernelsOn; }
void SetAvx2Kernels(bool allowed);

}  // namespace platform::blit
