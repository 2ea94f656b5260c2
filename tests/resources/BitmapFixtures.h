// Small bitmap and JPEG files made by the tests themselves: a BMP writer
// whose header fields can be set to any value (to build damaged files) and a
// JPEG encoder on libjpeg's compressor.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

#include "resources/ResourceFixtures.h"

namespace testfix {

struct BmpFields {
    int32_t width = 1;
    int32_t height = 1;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    // Colour table entries as blue, green, red, reserved.
    std::vector<uint8_t> table;
    // Stored rows, bottom row first, each already with its fill bytes.
    std::vector<uint8_t> rows;
};

inline Bytes MakeBmp(const BmpFields& bmp) {
    // Sized in one go: GCC 12 warns falsely about inserting into a short vector.
    Bytes out(54 + bmp.table.size() + bmp.rows.size(), 0);
    out[0] = 'B';
    out[1] = 'M';
    uint32_t dataOffset = static_cast<uint32_t>(54 + bmp.table.size());
    PutLittleEndian32(out, 2, static_cast<uint32_t>(54 + bmp.table.size() + bmp.rows.size()));
    PutLittleEndian32(out, 10, dataOffset);
    PutLittleEndian32(out, 14, 40);
    PutLittleEndian32(out, 18, static_cast<uint32_t>(bmp.width));
    PutLittleEndian32(out, 22, static_cast<uint32_t>(bmp.height));
    out[26] = 1;
    out[28] = static_cast<uint8_t>(bmp.bitCount);
    out[29] = static_cast<uint8_t>(bmp.bitCount >> 8);
    PutLittleEndian32(out, 30, bmp.compression);
    PutLittleEndian32(out, 34, static_cast<uint32_t>(bmp.rows.size()));
    PutLittleEndian32(out, 46, bmp.coloursUsed);
    std::copy(bmp.table.begin(), bmp.table.end(), out.begin() + 54);
    std::copy(bmp.rows.begin(), bmp.rows.end(), out.begin() + 54 + static_cast<long>(bmp.table.size()));
    return out;
}

// A 24-bit bitmap from top-down blue, green, red pixels, with correct fill.
inline Bytes MakeBmp24(int width, int height, const std::vector<uint8_t>& topDownBgr) {
    BmpFields bmp;
    bmp.width = width;
    bmp.height = height;
    size_t fill = static_cast<size_t>(width % 4);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = topDownBgr.data() + static_cast<size_t>(y) * width * 3;
        bmp.rows.insert(bmp.rows.end(), row, row + width * 3);
        bmp.rows.insert(bmp.rows.end(), fill, 0xEE);
    }
    return MakeBmp(bmp);
}

// A 1-bit bitmap from top-down bits (1 = set).
inline Bytes MakeBmp1(int width, int height, const std::vector<int>& topDownBits) {
    BmpFields bmp;
    bmp.width = width;
    bmp.height = height;
    bmp.bitCount = 1;
    bmp.table = {0, 0, 0, 0, 255, 255, 255, 0};
    size_t rowBytes = static_cast<size_t>((width + 31) / 32 * 4);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        for (int x = 0; x < width; ++x)
            if (topDownBits[static_cast<size_t>(y * width + x)]) row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        bmp.rows.insert(bmp.rows.end(), row.begin(), row.end());
    }
    return MakeBmp(bmp);
}

// JPEG bytes of a top-down picture of red, green, blue pixels (or, with
// `components` 1, of grey levels).
inline Bytes MakeJpeg(int width, int height, const std::vector<uint8_t>& topDownRgb, int quality = 100,
                      int components = 3) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // No chroma subsampling, so small blocks of colour keep their colour.
    for (int i = 0; i < info.num_components; ++i) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(topDownRgb.data() + static_cast<size_t>(info.next_scanline) * width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A picture of solid colours in vertical stripes, as red, green, blue.
inline std::vector<uint8_t> Stripes(int width, int height, const std::vector<std::array<uint8_t, 3>>& colours) {
    std::vector<uint8_t> out;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto& c = colours[static_cast<size_t>(x * static_cast<int>(colours.size()) / width)];
            out.insert(out.end(), c.begin(), c.end());
        }
    return out;
}

}  // namespace testfix
