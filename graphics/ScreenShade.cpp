/*
 * Darkens rows of the draw surface by scaling each colour channel of its 5-6-5 pixels. Strength is
 * a keep value in 256ths: KeepForDarkening makes it from a percentage and BandProfile makes one
 * per row. ShadeRowsGraded clips the band, locks that area and passes each row to ShadeRow, which
 * picks the vector loop; leftovers go from the 16-wide loop to the 8-wide one and then to the
 * plain one.
 */
#include "graphics/ScreenShade.h"

#include <emmintrin.h>

#include <algorithm>

#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "platform/BlitKernels.h"

using platform::SurfaceResult;

namespace screen_shade {

// Rounded to the nearest 256th: 30 percent gives (256 * 70 + 50) / 100 = 179. 0 gives 256, which
// changes nothing, and 100 gives 0, black.
uint16_t KeepForDarkening(int percent) {
    const int clamped = std::clamp(percent, 0, 100);
    return static_cast<uint16_t>((256 * (100 - clamped) + 50) / 100);
}

namespace {

// Adding 128 rounds to nearest: 31 at k = 128 gives 4096 >> 8 = 16. k must not exceed 256, or a
// channel could outgrow its bits and run into the next.
void ShadeRowPlain(uint16_t* row, int n, uint32_t k) {
    for (int i = 0; i < n; ++i) {
        const uint32_t p = row[i];
        const uint32_t r = ((p >> 11) * k + 128) >> 8;
        const uint32_t g = (((p >> 5) & 0x3F) * k + 128) >> 8;
        const uint32_t b = ((p & 0x1F) * k + 128) >> 8;
        row[i] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
    }
}

// The same in 16-bit lanes: a channel times 256 plus 128 stays below 2^15.
void ShadeRowSse2(uint16_t* row, int n, uint32_t k) {
    const __m128i keep = _mm_set1_epi16(static_cast<short>(k));
    const __m128i half = _mm_set1_epi16(128);
    const __m128i fiveBits = _mm_set1_epi16(0x1F), sixBits = _mm_set1_epi16(0x3F);
    auto scale = [&](__m128i c) { return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(c, keep), half), 8); };
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        const __m128i r = scale(_mm_srli_epi16(p, 11));
        const __m128i g = scale(_mm_and_si128(_mm_srli_epi16(p, 5), sixBits));
        const __m128i b = scale(_mm_and_si128(p, fiveBits));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i),
                         _mm_or_si128(_mm_or_si128(_mm_slli_epi16(r, 11), _mm_slli_epi16(g, 5)), b));
    }
    ShadeRowPlain(row + i, n - i, k);
}

#ifdef TARVELLION_AVX2_KERNELS
// (c k + 128) >> 8 is (c (128 k) + 2^14) >> 15, which one rounding multiply
// gives; 128 k must stay below 2^15, and a keep of 256 changes nothing.
TARVELLION_AVX2 __attribute__((flatten)) void ShadeRowAvx2(uint16_t* row, int n, uint32_t k) {
    if (k >= 256) return;
    // For a channel of 31 and k = 128, the multiply gives (31 * 16384 + 16384) >> 15 = 16, as in
    // the plain loop.
    const __m256i keep = _mm256_set1_epi16(static_cast<short>(k << 7));
    const __m256i fiveBits = _mm256_set1_epi16(0x1F), sixBits = _mm256_set1_epi16(0x3F);
    int i = 0;
    for (; i + 16 <= n; i += 16) {
        const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
        const __m256i r = _mm256_mulhrs_epi16(_mm256_srli_epi16(p, 11), keep);
        const __m256i g = _mm256_mulhrs_epi16(_mm256_and_si256(_mm256_srli_epi16(p, 5), sixBits), keep);
        const __m256i b = _mm256_mulhrs_epi16(_mm256_and_si256(p, fiveBits), keep);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i),
                            _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 11), _mm256_slli_epi16(g, 5)), b));
    }
    // The last pixels, fewer than 16, get the unshifted k, since the 8-wide loop scales by 256ths.
    ShadeRowSse2(row + i, n - i, k);
}
#endif

}  // namespace

// The clamp to 256 upholds the limit the row loops depend on.
void ShadeRow(uint16_t* row, int n, uint16_t keep) {
    const uint32_t k = std::min<uint32_t>(keep, 256);
#ifdef TARVELLION_AVX2_KERNELS
    if (platform::blit::Avx2Kernels()) {
        ShadeRowAvx2(row, n, k);
        return;
    }
#endif
    ShadeRowSse2(row, n, k);
}

// Full strength for rows, then edgeRows rows fading out. With percent 40 and edgeRows 3 the fade
// is 30, 20 and 10, so the first row past the band continues the steps at 0.
std::vector<uint16_t> BandProfile(int rows, int edgeRows, int percent) {
    std::vector<uint16_t> keeps(static_cast<size_t>(std::max(rows, 0)), KeepForDarkening(percent));
    for (int i = 1; i <= edgeRows; ++i) keeps.push_back(KeepForDarkening(percent * (edgeRows + 1 - i) / (edgeRows + 1)));
    return keeps;
}

// keeps[0] belongs to row top, even when top lies above the screen. A negative right means the
// target's full width.
bool ShadeRowsGraded(int top, const std::vector<uint16_t>& keeps, int left, int right) {
    DirectDraw& display = DirectDraw::Instance();
    platform::Surface* target = display.GetDrawSurface();
    if (target == nullptr || keeps.empty()) return false;
    const int first = std::max(top, 0);
    const int last = std::min(top + static_cast<int>(keeps.size()), target->Height());
    left = std::max(left, 0);
    right = right < 0 ? target->Width() : std::min(right, target->Width());
    // A band wholly outside the target leaves nothing to do and counts as success, unlike a
    // missing target or an empty profile.
    if (first >= last || left >= right) return true;
    uint16_t* pixels = nullptr;
    int pitch = 0;
    platform::Rect area{left, first, right, last};
    SurfaceResult result = target->Lock(&area, pixels, pitch);
    if (result == SurfaceResult::SurfaceLost) {
        SpriteManager::Instance().OnSurfacesLost();
        return false;
    }
    if (CHECK_RESULT(result)) return false;
    for (int y = first; y < last; ++y) {
        // The locked pixels begin at the area's corner, so rows count from first and need no left
        // offset; pitch is applied in bytes.
        auto* row = reinterpret_cast<uint16_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y - first) * pitch);
        // Indexed from the unclipped top: with top = -5, screen row 0 uses keeps[5].
        ShadeRow(row, right - left, keeps[static_cast<size_t>(y - top)]);
    }
    result = target->Unlock();
    if (result == SurfaceResult::SurfaceLost) SpriteManager::Instance().OnSurfacesLost();
    return result == SurfaceResult::Ok;
}

bool ShadeRows(int top, int bottom, uint16_t keep) {
    // Returns before the subtraction, which would turn negative and become a huge size, and before
    // ShadeRowsGraded, which reports false for an empty profile.
    if (bottom <= top) return true;
    return ShadeRowsGraded(top, std::vector<uint16_t>(static_cast<size_t>(bottom - top), keep));
}

}  // namespace screen_shade
