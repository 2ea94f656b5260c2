/*
 * Turns pixel arrays and drawn Cairo surfaces into bitmap, JPEG and text files. The Save functions
 * for pictures flush the surface, read it through ReadPixel and build a tightly packed array with
 * the top row first. The Write functions take such arrays and add what the format needs: for
 * bitmaps, a header from BmpHeader, rows in bottom-up order and padding to a multiple of four
 * bytes. WriteBytes puts finished buffers on disk, while WriteJpeg lets libjpeg write to the open
 * file row by row.
 */
#include "pictures/PictureFiles.h"

#include <jpeglib.h>

#include <cstdio>
#include <cstring>

namespace {

// Bitmap fields are little-endian, so the low byte goes out first whatever the byte order of the
// machine: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(v & 255);
    out.push_back((v >> 8) & 255);
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 255);
}

// File header, information header and colour table; rows follow.
std::vector<uint8_t> BmpHeader(int width, int height, int bits, const std::vector<uint8_t>& table, size_t rowBytes) {
    // Pixels start right after the two headers and the table: at byte 54 for 24-bit, 1078 for grey
    // (256 entries of four bytes) and 62 for 1-bit.
    const uint32_t dataOffset = 14 + 40 + static_cast<uint32_t>(table.size());
    // rowBytes must be the padded row length, or the sizes in the header disagree with the rows
    // that follow.
    const uint32_t imageSize = static_cast<uint32_t>(rowBytes * height);
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, dataOffset + imageSize);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(height));  // positive: bottom-up
    Put16(out, 1);
    Put16(out, bits);
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    // 2835 pixels per metre, across and down, is about 72 dpi.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(table.size() / 4));
    Put32(out, 0);
    out.insert(out.end(), table.begin(), table.end());
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "tarvellion-data: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that it runs even after a short write. It also flushes buffered data,
    // so a full disk may only show up here.
    ok = std::fclose(f) == 0 && ok;
    if (!ok) std::fprintf(stderr, "tarvellion-data: short write on %s\n", path.c_str());
    return ok;
}

// Cairo keeps premultiplied native-endian ARGB; this yields straight colour.
struct Pixel {
    uint8_t r, g, b, a;
};

// Undoes the premultiplication with rounding: alpha 128 and a stored red of 64 give (64 * 255 +
// 64) / 128 = 128. Alpha 0 is left alone to avoid dividing by zero, and at 255 the stored value is
// already straight.
Pixel ReadPixel(const uint8_t* row, int x) {
    uint32_t v;
    std::memcpy(&v, row + 4 * x, 4);
    Pixel p;
    p.a = v >> 24;
    uint32_t r = (v >> 16) & 255, g = (v >> 8) & 255, b = v & 255;
    if (p.a > 0 && p.a < 255) {
        r = (r * 255 + p.a / 2) / p.a;
        g = (g * 255 + p.a / 2) / p.a;
        b = (b * 255 + p.a / 2) / p.a;
    }
    // A stored component larger than its alpha would come out above 255 and wrap around in eight
    // bits.
    p.r = r > 255 ? 255 : r;
    p.g = g > 255 ? 255 : g;
    p.b = b > 255 ? 255 : b;
    return p;
}

}  // namespace

bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgr) {
    // Rounds the row up to a multiple of four bytes: 5 pixels are 15 bytes, stored as 16 with one
    // zero of padding.
    const size_t rowBytes = (3 * static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    std::vector<uint8_t> out = BmpHeader(width, height, 24, {}, rowBytes);
    out.reserve(out.size() + rowBytes * height);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = bgr.data() + 3 * static_cast<size_t>(width) * y;
        out.insert(out.end(), row, row + 3 * width);
        for (size_t pad = 3 * static_cast<size_t>(width); pad < rowBytes; ++pad) out.push_back(0);
    }
    return WriteBytes(path, out);
}

bool WriteBmp8Grey(const std::string& path, int width, int height, const std::vector<uint8_t>& grey) {
    const size_t rowBytes = (static_cast<size_t>(width) + 3) & ~static_cast<size_t>(3);
    std::vector<uint8_t> table;
    // Entry i is blue, green, red and a reserved zero, so a pixel byte is its own grey level.
    for (int i = 0; i < 256; ++i) {
        table.push_back(i);
        table.push_back(i);
        table.push_back(i);
        table.push_back(0);
    }
    std::vector<uint8_t> out = BmpHeader(width, height, 8, table, rowBytes);
    for (int y = height - 1; y >= 0; --y) {
        const uint8_t* row = grey.data() + static_cast<size_t>(width) * y;
        out.insert(out.end(), row, row + width);
        for (size_t pad = width; pad < rowBytes; ++pad) out.push_back(0);
    }
    return WriteBytes(path, out);
}

bool WriteBmp1(const std::string& path, int width, int height, const std::vector<uint8_t>& bits) {
    // One bit per pixel, rounded up to whole 32-bit words: 33 pixels take 8 bytes.
    const size_t rowBytes = ((static_cast<size_t>(width) + 31) / 32) * 4;
    // Entry 0 (the shadow) dark, entry 1 white, for anyone viewing the file.
    const std::vector<uint8_t> table = {40, 40, 40, 0, 255, 255, 255, 0};
    std::vector<uint8_t> out = BmpHeader(width, height, 1, table, rowBytes);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<uint8_t> row(rowBytes, 0);
        // The leftmost pixel is the highest bit of its byte: x = 10 sets 0x20 in byte 1. Any
        // nonzero input counts as 1.
        for (int x = 0; x < width; ++x)
            if (bits[static_cast<size_t>(width) * y + x]) row[x / 8] |= 0x80 >> (x % 8);
        out.insert(out.end(), row.begin(), row.end());
    }
    return WriteBytes(path, out);
}

bool WriteJpeg(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb, int quality) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "tarvellion-data: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error handler must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; the quality comes after, or the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library's row type is not const, but compression only reads the row.
        // jpeg_write_scanlines advances next_scanline, which ends the loop.
        JSAMPROW row = const_cast<JSAMPROW>(rgb.data() + 3 * static_cast<size_t>(width) * info.next_scanline);
        jpeg_write_scanlines(&info, &row, 1);
    }
    // Writes out the last buffered data, so it has to come before fclose.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(f) == 0;
}

bool WriteText(const std::string& path, const std::string& text) {
    return WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

bool SaveSprite(const std::string& dir, const std::string& name, cairo_surface_t* surface, bool alphaMap) {
    // Pending drawing must reach the pixel memory before it is read directly.
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> bgr(3 * static_cast<size_t>(w) * h);
    std::vector<uint8_t> alpha(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by stride, which Cairo may make longer than four bytes per pixel.
        const uint8_t* row = data + static_cast<size_t>(stride) * y;
        for (int x = 0; x < w; ++x) {
            Pixel p = ReadPixel(row, x);
            const bool visible = alphaMap ? p.a > 0 : p.a >= 128;
            uint8_t* out = &bgr[3 * (static_cast<size_t>(w) * y + x)];
            if (!visible) {
                out[0] = 255, out[1] = 0, out[2] = 255;
                alpha[static_cast<size_t>(w) * y + x] = 0;
                continue;
            }
            // A drawn colour that the game would take for the transparent key
            // is nudged off it.
            if (p.r > 239 && p.g < 8 && p.b > 239) p.g = 8;
            out[0] = p.b, out[1] = p.g, out[2] = p.r;
            alpha[static_cast<size_t>(w) * y + x] = alphaMap ? p.a : 255;
        }
    }
    // If the colour bitmap fails, the alpha map is not attempted.
    if (!WriteBmp24(dir + "/" + name + ".bmp", w, h, bgr)) return false;
    return !alphaMap || WriteBmp8Grey(dir + "/" + name + "Alpha.bmp", w, h, alpha);
}

bool SaveJpeg(const std::string& dir, const std::string& name, cairo_surface_t* surface, int quality) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> rgb(3 * static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Pixel p = ReadPixel(data + static_cast<size_t>(stride) * y, x);
            uint8_t* out = &rgb[3 * (static_cast<size_t>(w) * y + x)];
            out[0] = p.r, out[1] = p.g, out[2] = p.b;
        }
    return WriteJpeg(dir + "/" + name + ".jpg", w, h, rgb, quality);
}

bool SaveShadow(const std::string& dir, const std::string& name, cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const uint8_t* data = cairo_image_surface_get_data(surface);
    std::vector<uint8_t> bits(static_cast<size_t>(w) * h);
    // The bits are inverted against opacity: alpha 128 and up gives 0, the shadow value, and
    // everything else gives 1.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bits[static_cast<size_t>(w) * y + x] = ReadPixel(data + static_cast<size_t>(stride) * y, x).a >= 128 ? 0 : 1;
    return WriteBmp1(dir + "/" + name + ".bmp", w, h, bits);
}

bool SaveFrames(const std::string& dir, const std::string& name, const std::vector<int>& order) {
    std::string text;
    // Repeated indices are kept, so 0, 1, 1 gives three lines; an empty order gives an empty file.
    for (int i : order) text += std::to_string(i) + "\n";
    return WriteText(dir + "/" + name + "Frames.txt", text);
}
