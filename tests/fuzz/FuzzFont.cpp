// The font definition parser, then every glyph it produced measured.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Singleton.h"
#include "graphics/Font.h"
#include "tests/fuzz/FuzzSupport.h"

// Stores each input as a font file and parses it; a refused font simply ends that run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("Fuzz.fnt", data, size);
    Font font;
    if (!font.Load("data\\Fuzz.fnt", "FUZZ_FONT")) return 0;
    if (font.textureWidth <= 0 || font.textureHeight <= 0) fuzzsupport::Fail("an accepted font without a picture");
    for (const auto& [code, r] : font.glyphs) {
        // Right and bottom are inclusive: in a picture 256 wide, right may be 255 but not 256.
        if (r.left < 0 || r.top < 0 || r.right >= font.textureWidth || r.bottom >= font.textureHeight)
            fuzzsupport::Fail("a glyph outside the font picture");
    }
    // Codes 1 to 255 may include ones without a glyph; where char is signed, 128 and up become
    // negative.
    std::string every;
    for (int c = 1; c < 256; ++c) every.push_back(static_cast<char>(c));
    font.GetTextWidth(every);
    font.GetScaledTextWidth(every);
    return 0;
}
