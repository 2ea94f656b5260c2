// The JPEG loader with its 1-bit mask, as the sprite manager loads a
// picture: decode, transparent-colour remap, conversion to the screen
// format, the mask applied; then the same picture read as an alpha map.
//
// Input layout: a 32-bit little-endian length n, n bytes of JPEG, and the
// rest is the mask bitmap (none when empty). An input shorter than the
// length field is all JPEG.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "resources/BmpLoader.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "resources/JpegLoader.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
void KeepRunning(int) {}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::OpenDisplay();
    BmpLoader::onFatal = &KeepRunning;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    size_t jpegSize = size;
    const uint8_t* jpeg = data;
    if (size >= 4) {
        uint32_t n = static_cast<uint32_t>(data[0]) | (static_cast<uint32_t>(data[1]) << 8) |
                     (static_cast<uint32_t>(data[2]) << 16) | (static_cast<uint32_t>(data[3]) << 24);
        jpeg = data + 4;
        jpegSize = n < size - 4 ? n : size - 4;
    }
    const uint8_t* mask = jpeg + jpegSize;
    const size_t maskSize = static_cast<size_t>(data + size - mask);

    fuzzsupport::WriteDataFile("fuzz.jpg", jpeg, jpegSize);
    fuzzsupport::WriteDataFile("fuzzAlpha.jpg", jpeg, jpegSize);
    if (maskSize > 0)
        fuzzsupport::WriteDataFile("fuzz_Mask.bmp", mask, maskSize);
    else
        fuzzsupport::RemoveDataFile("fuzz_Mask.bmp");

    std::unique_ptr<Image> raw(JpegLoader::Instance().Load("data\\fuzz.jpg"));
    if (raw != nullptr) {
        if (raw->bitsPerPixel != 24 || raw->width <= 0 || raw->height <= 0 ||
            raw->DataSize() != static_cast<size_t>(raw->width) * raw->height * 3)
            fuzzsupport::Fail("a decoded JPEG that is not a whole 24-bit picture");
    }
    std::unique_ptr<Image> converted(FileLoader::Instance().LoadImage("fuzz", true));
    std::unique_ptr<Image> alpha(FileLoader::Instance().LoadAlphaImage("fuzz"));
    fuzzsupport::DrainMessages();
    return 0;
}
