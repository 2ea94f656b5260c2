// Where a new 5-6-5 frame differs from the one on screen.
//
// A level redraws most of its rows every step (traffic in every lane, the
// HUD over its bands), yet from one step to the next only about a tenth of
// the pixels change: the edges of what moved. Comparing the frame with the
// one on screen costs less than converting and uploading the rest again.
// Rows are compared in blocks of 32 pixels (one 64-byte cache line); each
// block of a row that differs is handed to the caller to convert, and the
// blocks that changed anywhere in a band of 8 rows make the band's
// rectangles: a run of changed blocks is one, carried on down into the next
// band while the same columns change there (a car's leading and trailing
// edges become one tall, narrow rectangle each). The rectangles hold every
// differing pixel and never overlap.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <emmintrin.h>
#include <vector>

#include "platform/Surface.h"

namespace platform {

class FrameDamage {
public:
    static constexpr int kBlockPixels = 32;
    static constexpr int kBandRows = 8;

    // Compares rows top .. bottom - 1 of `now` and `shown` (both `width`
    // pixels wide, rows `pitchPixels` apart) and calls changedPart(y, x, n)
    // for each part of a row (a block, or the narrower last one) that
    // differs, row by row. The rectangles come back in Rects(), ordered by
    // their top rows. False when nothing differs.
    template <typename ChangedPart>
    bool Find(const uint16_t* now, const uint16_t* shown, int width, int pitchPixels, int top, int bottom,
              ChangedPart&& changedPart);
    const std::vector<Rect>& Rects() const { return rects; }

    // The next Find() compares only the blocks these areas touch: the two
    // frames are known to be equal everywhere else (both were painted whole
    // by the same layer and then written only there).
    void LimitTo(const std::vector<Rect>& written, const std::vector<Rect>& writtenBefore, int width, int height);

private:
    static bool Differs(const uint16_t* a, const uint16_t* b, int n);
    // The band's runs of changed blocks become rectangles or grow the ones
    // that reach the band from above.
    void AddBand(int bandTop, int bandBottom, int width);

    std::vector<Rect> rects;
    // Per block of the band: whether it changed in any of its rows.
    std::vector<uint8_t> changed;
    // From LimitTo(): per band, per block, whether it may differ; empty:
    // every block may.
    std::vector<uint8_t> mayDiffer;
    int limitBlocks = 0;
    // Indices into `rects` of the rectangles reaching the current band.
    std::vector<size_t> open;
    std::vector<size_t> stillOpen;
};

inline bool FrameDamage::Differs(const uint16_t* a, const uint16_t* b, int n) {
    if (n != kBlockPixels) return std::memcmp(a, b, size_t(n) * sizeof(uint16_t)) != 0;
    const auto* pa = reinterpret_cast<const __m128i*>(a);
    const auto* pb = reinterpret_cast<const __m128i*>(b);
    const __m128i d0 = _mm_xor_si128(_mm_loadu_si128(pa), _mm_loadu_si128(pb));
    const __m128i d1 = _mm_xor_si128(_mm_loadu_si128(pa + 1), _mm_loadu_si128(pb + 1));
    const __m128i d2 = _mm_xor_si128(_mm_loadu_si128(pa + 2), _mm_loadu_si128(pb + 2));
    const __m128i d3 = _mm_xor_si128(_mm_loadu_si128(pa + 3), _mm_loadu_si128(pb + 3));
    const __m128i any = _mm_or_si128(_mm_or_si128(d0, d1), _mm_or_si128(d2, d3));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF;
}

template <typename ChangedPart>
bool FrameDamage::Find(const uint16_t* now, const uint16_t* shown, int width, int pitchPixels, int top, int bottom,
                       ChangedPart&& changedPart) {
    rects.clear();
    open.clear();
    const int blocks = (width + kBlockPixels - 1) / kBlockPixels;
    changed.resize(size_t(blocks));
    const bool limited = !mayDiffer.empty() && limitBlocks == blocks;
    // Bands lie on multiples of kBandRows, so that the limits can be kept per band.
    for (int bandTop = top - top % kBandRows; bandTop < bottom; bandTop += kBandRows) {
        const int bandBottom = std::min(bandTop + kBandRows, bottom);
        std::fill(changed.begin(), changed.end(), uint8_t{0});
        const uint8_t* candidates = limited ? mayDiffer.data() + size_t(bandTop / kBandRows) * size_t(blocks) : nullptr;
        for (int y = std::max(bandTop, top); y < bandBottom; ++y) {
            const uint16_t* a = now + size_t(y) * size_t(pitchPixels);
            const uint16_t* b = shown + size_t(y) * size_t(pitchPixels);
            for (int block = 0, x = 0; block < blocks; ++block, x += kBlockPixels) {
                if (candidates != nullptr && !candidates[block]) continue;
                const int n = std::min(kBlockPixels, width - x);
                if (!Differs(a + x, b + x, n)) continue;
                changed[size_t(block)] = 1;
                changedPart(y, x, n);
            }
        }
        AddBand(std::max(bandTop, top), bandBottom, width);
    }
    mayDiffer.clear();
    return !rects.empty();
}

}  // namespace platform
