// A block of pixels in main memory: the form in which pictures are loaded,
// converted to the screen format and handed to the sprites.
//
// Rows are stored top row first with no gaps. Depths: 1 bit (msb = leftmost
// pixel; pixel (x, y) is bit y * width + x of the whole buffer, rows are not
// byte aligned), 8 (palette index), 16 (screen format), 24 (blue, green,
// red), 32 (channels at the display's byte indices). Colours passed to and
// from GetPixel/SetPixel are 0x00RRGGBB.
//
// Pixel access checks its coordinates: a point outside the image reads 0 and
// writes nothing. A run-length encoded image (rleEncoded) holds a packet
// stream in `data` instead of pixels; SetPixel does nothing on it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class Image {
public:
    Image() = default;
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Allocates width x height pixels (contents zero); 8-bit images get a grey
    // palette (entry i = i, i, i). False for sizes that cannot be allocated.
    bool Create(int width, int height, int bitsPerPixel);

    virtual uint8_t* GetData();
    virtual const uint8_t* GetData() const;
    // 256 entries of blue, green, red, 0; null when the image has none.
    virtual uint8_t* GetPalette();
    virtual uint32_t GetPixel(int x, int y) const;
    virtual void SetPixel(int x, int y, uint32_t colour);

    void CreatePalette();  // 256 entries, all zero
    int FindPaletteIndex(uint32_t colour) const;
    void Mirror();
    // Bytes of pixel data (or of the packet stream when encoded).
    size_t DataSize() const { return data.size(); }
    size_t RowBytes() const { return static_cast<size_t>(width) * bitsPerPixel / 8; }

    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool rleEncoded = false;
    std::vector<uint8_t> data;
    std::vector<uint8_t> palette;  // empty or 1024 bytes
};

// The colour GetPixel reads from one pixel value of a 16- or 32-bit image in
// the screen's format.
uint32_t ScreenPixelColour(uint32_t pixel, int bitsPerPixel);
// The bits of a 16- or 32-bit pixel value that GetPixel reads: two pixels
// read as the same colour exactly when they agree in these bits, and as black
// when these bits are all 0.
uint32_t ColourBits(int bitsPerPixel);

// A horizontal band of a source image of the same width: rows offsetY ..
// offsetY + height - 1. Owns no pixels. Init refuses (false, logged) a band
// that would reach past the source's buffer.
class SubImage : public Image {
public:
    bool Init(Image* source, int width, int height, int offsetX, int offsetY);
    uint8_t* GetData() override;
    const uint8_t* GetData() const override;
    uint8_t* GetPalette() override;
    uint32_t GetPixel(int x, int y) const override;
    void SetPixel(int x, int y, uint32_t colour) override;

    Image* source = nullptr;
    int offsetX = 0;
    int offsetY = 0;

private:
    size_t StartOffset() const;
    size_t ViewBytes() const;  // bytes of the source from the view's start on
};
