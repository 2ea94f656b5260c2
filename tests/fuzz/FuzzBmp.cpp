// The bitmap loader and what the sprite manager does with a loaded bitmap:
// the transparent-colour remap and the conversion to the screen format, and
// the same bitmap read as an alpha map.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "resources/BmpLoader.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// A refused bitmap must not end the fuzzing process; Load returns null then.
void KeepRunning(int) {}

void CheckImage(const Image& image) {
    if (image.width <= 0 || image.height <= 0) fuzzsupport::Fail("an accepted bitmap without pixels");
    if (image.width > BmpLoader::kMaxSide || image.height > BmpLoader::kMaxSide)
        fuzzsupport::Fail("an accepted bitmap larger than the limit");
    size_t bits = static_cast<size_t>(image.width) * image.height * image.bitsPerPixel;
    if (image.DataSize() < (bits + 7) / 8) fuzzsupport::Fail("fewer pixel bytes than the size promises");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::OpenDisplay();
    BmpLoader::onFatal = &KeepRunning;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("fuzz.bmp", data, size);
    fuzzsupport::WriteDataFile("fuzzAlpha.bmp", data, size);

    std::unique_ptr<Image> raw(BmpLoader::Instance().Load("data\\fuzz.bmp"));
    if (raw != nullptr) CheckImage(*raw);

    std::unique_ptr<Image> converted(FileLoader::Instance().LoadImage("fuzz", true));
    if ((raw == nullptr) != (converted == nullptr)) fuzzsupport::Fail("loading the same bitmap twice differs");
    std::unique_ptr<Image> alpha(FileLoader::Instance().LoadAlphaImage("fuzz"));
    if (alpha != nullptr && raw != nullptr && (alpha->width != raw->width || alpha->height != raw->height))
        fuzzsupport::Fail("the alpha map changed the picture's size");
    fuzzsupport::DrainMessages();
    return 0;
}
