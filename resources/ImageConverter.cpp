#include "resources/ImageConverter.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/DebugLog.h"
#include "graphics/DirectDraw.h"
#include "resources/Image.h"
#include "resources/ImageUtil.h"

namespace {

const char* const kIllegalSource = "ImageConverter::ConvertTo16Bit: illegal source image";

// The colour of palette entry `index`, or grey when the image has lost its
// palette.
void PaletteColour(Image& image, int index, uint32_t& red, uint32_t& green, uint32_t& blue) {
    const uint8_t* palette = image.GetPalette();
    if (palette == nullptr) {
        red = green = blue = static_cast<uint32_t>(index);
        return;
    }
    blue = palette[4 * index];
    green = palette[4 * index + 1];
    red = palette[4 * index + 2];
}

// The pixels the input holds; a short buffer (which no loader makes) is
// treated as illegal rather than read past.
bool HasPixels(Image& image, int bytesPerPixel) {
    if (image.width <= 0 || image.height <= 0 || image.rleEncoded || image.GetData() == nullptr) return false;
    // A view was checked against its source when it was set up.
    if (dynamic_cast<SubImage*>(&image) != nullptr) return true;
    uint64_t needed = static_cast<uint64_t>(image.width) * static_cast<uint64_t>(image.height) * bytesPerPixel;
    return image.DataSize() >= needed;
}

// The transparency rule of ImageUtil::RemapTransparentColor on one colour.
inline void Remap(uint32_t& red, uint32_t& green, uint32_t& blue) {
    if (red < 8 && green < 8 && blue < 8) {
        red = green = blue = 8;
    } else if (red > 239 && green < 8 && blue > 239) {
        red = green = blue = 0;
    }
}

// Five bits of an 8-bit value, rounded up when the carried error of the row
// passes 7.
inline uint32_t Quantise(uint32_t value, uint32_t& error) {
    error += value & 7;
    const uint32_t carry = error >> 3;  // error is at most 14
    error &= 7;
    return std::min((value >> 3) + carry, 31u);
}

struct RowDither {
    uint32_t red, green, blue;  // the carried errors, 0 to 7
    int shiftR, shiftG, shiftB;
};

// Sixteen pixels of blue, green, red bytes split into one vector per channel.
// SSE2 has no byte shuffle; four rounds of the same unpacks do it.
inline void Deinterleave(const uint8_t* p, __m128i& blue, __m128i& green, __m128i& red) {
    __m128i t0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i t1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    __m128i t2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    for (int round = 0; round < 4; ++round) {
        const __m128i u0 = _mm_unpacklo_epi8(t0, _mm_unpackhi_epi64(t1, t1));
        const __m128i u1 = _mm_unpacklo_epi8(_mm_unpackhi_epi64(t0, t0), t2);
        const __m128i u2 = _mm_unpacklo_epi8(t1, _mm_unpackhi_epi64(t2, t2));
        t0 = u0;
        t1 = u1;
        t2 = u2;
    }
    blue = t0;
    green = t1;
    red = t2;
}

// Quantise on 16 pixels of one channel at once. The error after pixel i is
// (e + the sum of the low three bits up to i) mod 8, and pixel i rounds up
// exactly where that running sum passes a multiple of 8: a prefix sum instead
// of a chain of 16 steps. `error` holds the carried error in every byte.
inline __m128i QuantiseBlock(__m128i value, __m128i& error) {
    const __m128i seven = _mm_set1_epi8(7);
    const __m128i fiveBits = _mm_set1_epi8(31);
    __m128i sum = _mm_and_si128(value, seven);
    sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 1));
    sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 2));
    sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 4));
    sum = _mm_add_epi8(sum, _mm_slli_si128(sum, 8));
    sum = _mm_add_epi8(sum, error);  // at most 7 + 16 * 7: no byte overflows
    // Byte-wise >> 3 through 16-bit lanes; the bits shifted in from the
    // neighbouring byte are masked off.
    const __m128i eighths = _mm_and_si128(_mm_srli_epi16(sum, 3), fiveBits);
    // Pixel 0's predecessor is the carried error alone, whose eighths are 0.
    const __m128i carry = _mm_sub_epi8(eighths, _mm_slli_si128(eighths, 1));
    const __m128i rounded = _mm_add_epi8(_mm_and_si128(_mm_srli_epi16(value, 3), fiveBits), carry);
    __m128i last = _mm_unpackhi_epi8(sum, sum);
    last = _mm_shufflehi_epi16(last, 0xFF);
    error = _mm_and_si128(_mm_unpackhi_epi64(last, last), seven);
    return _mm_min_epu8(rounded, fiveBits);
}

// RemapTransparentColor's rule on 16 pixels.
inline void RemapBlock(__m128i& blue, __m128i& green, __m128i& red) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i aboveSeven = _mm_set1_epi8(static_cast<char>(0xF8));
    const __m128i from240 = _mm_set1_epi8(static_cast<char>(240));
    auto below8 = [&](__m128i x) { return _mm_cmpeq_epi8(_mm_and_si128(x, aboveSeven), zero); };
    auto atLeast240 = [&](__m128i x) { return _mm_cmpeq_epi8(_mm_max_epu8(x, from240), x); };
    const __m128i nearBlack = below8(_mm_or_si128(_mm_or_si128(blue, green), red));
    const __m128i magenta = _mm_and_si128(_mm_and_si128(atLeast240(red), atLeast240(blue)), below8(green));
    const __m128i replace = _mm_or_si128(nearBlack, magenta);
    const __m128i with = _mm_and_si128(nearBlack, _mm_set1_epi8(8));
    blue = _mm_or_si128(_mm_andnot_si128(replace, blue), with);
    green = _mm_or_si128(_mm_andnot_si128(replace, green), with);
    red = _mm_or_si128(_mm_andnot_si128(replace, red), with);
}

// One row of 24-bit pixels dithered to the 16-bit screen format, with the
// transparency rule applied first when `kRemap`.
template <bool kRemap>
void DitherRow(const uint8_t* row, uint8_t* out, size_t width, RowDither d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i shiftR = _mm_cvtsi32_si128(d.shiftR);
    const __m128i shiftG = _mm_cvtsi32_si128(d.shiftG);
    const __m128i shiftB = _mm_cvtsi32_si128(d.shiftB);
    __m128i errorRed = _mm_set1_epi8(static_cast<char>(d.red));
    __m128i errorGreen = _mm_set1_epi8(static_cast<char>(d.green));
    __m128i errorBlue = _mm_set1_epi8(static_cast<char>(d.blue));
    auto pack = [&](__m128i r, __m128i g, __m128i b) {
        return _mm_or_si128(_mm_or_si128(_mm_sll_epi16(r, shiftR), _mm_sll_epi16(g, shiftG)), _mm_sll_epi16(b, shiftB));
    };
    size_t x = 0;
    for (; x + 16 <= width; x += 16) {
        __m128i blue, green, red;
        Deinterleave(row + 3 * x, blue, green, red);
        if (kRemap) RemapBlock(blue, green, red);
        const __m128i b = QuantiseBlock(blue, errorBlue);
        const __m128i g = QuantiseBlock(green, errorGreen);
        const __m128i r = QuantiseBlock(red, errorRed);
        const __m128i low = pack(_mm_unpacklo_epi8(r, zero), _mm_unpacklo_epi8(g, zero), _mm_unpacklo_epi8(b, zero));
        const __m128i high = pack(_mm_unpackhi_epi8(r, zero), _mm_unpackhi_epi8(g, zero), _mm_unpackhi_epi8(b, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), low);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x + 16), high);
    }
    uint32_t eRed = static_cast<uint32_t>(_mm_cvtsi128_si32(errorRed)) & 7;
    uint32_t eGreen = static_cast<uint32_t>(_mm_cvtsi128_si32(errorGreen)) & 7;
    uint32_t eBlue = static_cast<uint32_t>(_mm_cvtsi128_si32(errorBlue)) & 7;
    for (; x < width; ++x) {
        uint32_t blue = row[3 * x], green = row[3 * x + 1], red = row[3 * x + 2];
        if (kRemap) Remap(red, green, blue);
        const uint32_t b = Quantise(blue, eBlue);
        const uint32_t g = Quantise(green, eGreen);
        const uint32_t r = Quantise(red, eRed);
        const auto pixel = static_cast<uint16_t>((r << d.shiftR) | (g << d.shiftG) | (b << d.shiftB));
        std::memcpy(out + 2 * x, &pixel, 2);
    }
}

}  // namespace

uint32_t ImageConverter::NextDither() {
    ditherState = (ditherState & 1u) * 371945u - (ditherState >> 1) * 94325u;
    return ditherState;
}

void ImageConverter::DitherRows(const Image& image, uint8_t* to, bool remap) {
    const DirectDraw& dd = DirectDraw::Instance();
    const size_t width = static_cast<size_t>(image.width);
    const uint8_t* from = image.GetData();
    for (int y = 0; y < image.height; ++y) {
        // Each row starts from fresh random errors so that banding does not
        // line up from row to row.
        RowDither d;
        d.red = NextDither() & 7;
        d.green = NextDither() & 7;
        d.blue = NextDither() & 7;
        d.shiftR = dd.shiftR;
        d.shiftG = dd.shiftG;
        d.shiftB = dd.shiftB;
        const uint8_t* row = from + static_cast<size_t>(y) * width * 3;
        uint8_t* out = to + static_cast<size_t>(y) * width * 2;
        if (remap)
            DitherRow<true>(row, out, width, d);
        else
            DitherRow<false>(row, out, width, d);
    }
}

Image* ImageConverter::ConvertPicture(Image* image) {
    const DirectDraw& dd = DirectDraw::Instance();
    auto result = std::make_unique<Image>();
    if (image == nullptr || dd.depth != 16 || image->bitsPerPixel != 24 || dynamic_cast<SubImage*>(image) != nullptr ||
        !HasPixels(*image, 3) || !result->Create(image->width, image->height, 16)) {
        ImageUtil::Instance().RemapTransparentColor(image);
        return ConvertTo16Bit(image);
    }
    DitherRows(*image, result->GetData(), true);
    delete image;
    return result.release();
}

Image* ImageConverter::ConvertTo16Bit(Image* image) {
    const DirectDraw& dd = DirectDraw::Instance();
    if (dd.depth == 32) return ConvertTo32Bit(image);
    if (dd.depth != 16) {
        ShowError("not supported screen depth");
        return image;
    }
    if (image == nullptr) return image;
    if (image->bitsPerPixel == 16) return image;
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8)) {
        ShowError(kIllegalSource);
        return image;
    }
    auto result = std::make_unique<Image>();
    if (!result->Create(image->width, image->height, 16)) {
        ShowError(kIllegalSource);
        return image;
    }
    const size_t width = static_cast<size_t>(image->width);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();

    if (image->bitsPerPixel == 8) {
        uint16_t table[256];
        for (int i = 0; i < 256; ++i) {
            uint32_t red, green, blue;
            PaletteColour(*image, i, red, green, blue);
            table[i] = static_cast<uint16_t>(((red >> 3) << dd.shiftR) | ((green >> 3) << dd.shiftG) |
                                             ((blue >> 3) << dd.shiftB));
        }
        size_t count = width * static_cast<size_t>(image->height);
        for (size_t i = 0; i < count; ++i) std::memcpy(to + 2 * i, &table[from[i]], 2);
    } else {
        DitherRows(*image, to, false);
    }
    delete image;
    return result.release();
}

Image* ImageConverter::ConvertTo32Bit(Image* image) {
    if (image == nullptr) return image;
    if (image->bitsPerPixel == 32) return image;
    auto result = std::make_unique<Image>();
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8) ||
        !result->Create(image->width, image->height, 32)) {
        ShowError(kIllegalSource);
        return image;
    }
    const DirectDraw& dd = DirectDraw::Instance();
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();
    for (size_t i = 0; i < count; ++i) {
        uint32_t red, green, blue;
        if (image->bitsPerPixel == 8) {
            PaletteColour(*image, from[i], red, green, blue);
        } else {
            blue = from[3 * i];
            green = from[3 * i + 1];
            red = from[3 * i + 2];
        }
        uint8_t* pixel = to + 4 * i;
        pixel[dd.indexA & 3] = 0;
        pixel[dd.indexR & 3] = static_cast<uint8_t>(red);
        pixel[dd.indexG & 3] = static_cast<uint8_t>(green);
        pixel[dd.indexB & 3] = static_cast<uint8_t>(blue);
    }
    delete image;
    return result.release();
}

Image* ImageConverter::ConvertTo8BitAlpha(Image* image) {
    if (image == nullptr) return image;
    auto result = std::make_unique<Image>();
    if ((image->bitsPerPixel != 8 && image->bitsPerPixel != 24) || !HasPixels(*image, image->bitsPerPixel / 8) ||
        !result->Create(image->width, image->height, 8)) {
        ShowError("ImageConverter::ConvertTo8BitAlpha: illegal source image");
        return image;
    }
    const size_t count = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    const uint8_t* from = image->GetData();
    uint8_t* to = result->GetData();
    if (image->bitsPerPixel == 8) {
        uint8_t opacity[256];
        for (int i = 0; i < 256; ++i) {
            uint32_t red, green, blue;
            PaletteColour(*image, i, red, green, blue);
            opacity[i] = static_cast<uint8_t>((red + green + blue) / 3);
        }
        for (size_t i = 0; i < count; ++i) to[i] = opacity[from[i]];
    } else {
        for (size_t i = 0; i < count; ++i)
            to[i] = static_cast<uint8_t>((uint32_t{from[3 * i]} + from[3 * i + 1] + from[3 * i + 2]) / 3);
    }
    delete image;
    return result.release();
}
