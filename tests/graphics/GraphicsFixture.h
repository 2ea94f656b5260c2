// Shared set-up of the drawing tests: a fresh world on the headless platform
// with an initialised 800 x 600 display, a temporary data directory the file
// loader reads from, small picture writers, pixel helpers and golden pictures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"

namespace gfx {

// Each channel must already be 0 to 31: nothing is masked, so a larger value spills into its
// neighbour. Rgb565(0, 31, 0) gives 31 << 6 = 0x07C0, not 0x07E0.
inline uint16_t Rgb565(int r5, int g5, int b5) {
    // The game's 16-bit colours use 5 bits per channel; green's lowest bit stays 0.
    return static_cast<uint16_t>((r5 << 11) | (g5 << 6) | b5);
}

// A 16-bit image filled by `pixel(x, y)`.
template <typename F>
Image* MakeImage16(int w, int h, F pixel) {
    // The image comes from a bare new, so a caller either wraps it in a unique_ptr or hands it on.
    auto* image = new Image();
    image->Create(w, h, 16);
    // GetData gives bytes, so they are viewed as 16-bit pixels here. Rows lie back to back with w
    // pixels each and no padding.
    auto* data = reinterpret_cast<uint16_t*>(image->GetData());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) data[y * w + x] = pixel(x, y);
    return image;
}

template <typename F>
Image* MakeImage8(int w, int h, F value) {
    // Values are cut to one byte, so `value` should stay within 0 to 255; 256 would be stored as
    // 0.
    auto* image = new Image();
    image->Create(w, h, 8);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image->GetData()[y * w + x] = static_cast<uint8_t>(value(x, y));
    return image;
}

// 1-bit image: `shadow(x, y)` true gives bit 0 (white, a shadow pixel).
template <typename F>
Image* MakeImage1(int w, int h, F shadow) {
    auto* image = new Image();
    image->Create(w, h, 1);
    // All bits start set, so the loop below only has to clear the shadow pixels.
    std::fill(image->data.begin(), image->data.end(), uint8_t{0xFF});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (shadow(x, y)) {
                // Bits run on from one row to the next without padding, unlike the rows of Bmp1.
                // In a picture 30 wide, pixel (2, 1) is bit 32: byte 4, mask 0x80.
                size_t bit = static_cast<size_t>(y) * w + x;
                image->data[bit >> 3] &= static_cast<uint8_t>(~(0x80u >> (bit & 7)));
            }
    return image;
}

// Writes the lowest byte first, so 0x1234 over 2 bytes becomes 34 12. The index is not checked:
// `out` must already reach past at + bytes.
inline void PutLE(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 24-bit bitmap file from top-down 0x00RRGGBB pixels.
inline std::vector<uint8_t> Bmp24(int w, int h, const std::vector<uint32_t>& rgb) {
    // Bitmap rows are padded to a multiple of 4 bytes: 3 pixels take 9 bytes and give (9 + 3) / 4
    // * 4 = 12.
    const int rowBytes = (w * 3 + 3) / 4 * 4;
    // The pixels start after a 14-byte file header and a 40-byte info header. Filling with 0 also
    // sets the padding and the header fields not written below, such as "no compression".
    std::vector<uint8_t> out(54 + static_cast<size_t>(rowBytes) * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, static_cast<uint32_t>(out.size()), 4);
    PutLE(out, 10, 54, 4);
    PutLE(out, 14, 40, 4);
    PutLE(out, 18, static_cast<uint32_t>(w), 4);
    PutLE(out, 22, static_cast<uint32_t>(h), 4);
    PutLE(out, 26, 1, 2);
    PutLE(out, 28, 24, 2);
    for (int y = 0; y < h; ++y) {
        // A positive height means that the bottom row is stored first, so the top-down input is
        // turned over: with h = 2, row 0 goes one rowBytes past the header.
        size_t row = 54 + static_cast<size_t>(h - 1 - y) * rowBytes;
        for (int x = 0; x < w; ++x) {
            uint32_t c = rgb[static_cast<size_t>(y) * w + x];
            // The file stores blue, green, red, so the lowest byte of 0x00RRGGBB goes first.
            out[row + x * 3 + 0] = static_cast<uint8_t>(c);
            out[row + x * 3 + 1] = static_cast<uint8_t>(c >> 8);
            out[row + x * 3 + 2] = static_cast<uint8_t>(c >> 16);
        }
    }
    return out;
}

// A 1-bit bitmap file. The game reads a set bit as black and a clear bit as
// white whatever the colour table says; `shadow(x, y)` gives the clear bits.
template <typename F>
std::vector<uint8_t> Bmp1(int w, int h, F shadow) {
    // One bit per pixel, rounded up to whole 32-bit words: 6 pixels take 4 bytes and 33 pixels
    // take 8.
    const int rowBytes = (w + 31) / 32 * 4;
    // The headers are followed by two 4-byte colour entries, so the pixels start at 54 + 8 = 62.
    std::vector<uint8_t> out(62 + static_cast<size_t>(rowBytes) * h, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutLE(out, 2, static_cast<uint32_t>(out.size()), 4);
    PutLE(out, 10, 62, 4);
    PutLE(out, 14, 40, 4);
    PutLE(out, 18, static_cast<uint32_t>(w), 4);
    PutLE(out, 22, static_cast<uint32_t>(h), 4);
    PutLE(out, 26, 1, 2);
    PutLE(out, 28, 1, 2);
    PutLE(out, 46, 2, 4);
    // Colour table: index 0 black, index 1 white.
    PutLE(out, 58, 0x00FFFFFF, 4);
    for (int y = 0; y < h; ++y) {
        size_t row = 62 + static_cast<size_t>(h - 1 - y) * rowBytes;
        // The leftmost pixel of a byte is its highest bit. Shadow pixels need no write because the
        // buffer starts at 0.
        for (int x = 0; x < w; ++x)
            if (!shadow(x, y)) out[row + x / 8] |= static_cast<uint8_t>(0x80u >> (x % 8));
    }
    return out;
}

// Each test gets its own directory and platform, and TearDown undoes the global settings that
// SetUp makes. A failed ASSERT in SetUp skips the test body, but TearDown still runs.
class GraphicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Drops singletons left by an earlier test, so that none carries its state into this one.
        DestroyAllSingletons();
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvellion-gfx-XXXXXX").string();
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer with
        // a closing zero.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        dir = buffer.data();
        // An ofstream does not create directories, so without this WriteData could not open its
        // files.
        std::filesystem::create_directories(dir / "data");
        SetDebugLogDirectory(dir.string());
        ResetDebugLog();
        FileLoader::SetHostDataDirectory((dir / "data").string());
        machine = std::make_unique<platform::HeadlessPlatform>();
        platform::SetPlatform(machine.get());
        ASSERT_TRUE(machine->CreateGameWindow(platform::WindowOptions{}));
        ASSERT_TRUE(DirectDraw::Instance().Init(800, 600, 16, true));
    }

    void TearDown() override {
        // The singletons go while their platform still exists. The global pointer is then cleared
        // before the machine is freed, so it never points at a dead object.
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
        machine.reset();
        FileLoader::SetHostDataDirectory("data");
        SetDebugLogDirectory("");
        // With an error code, remove_all reports a failed clean-up here instead of throwing out of
        // TearDown.
        std::error_code error;
        std::filesystem::remove_all(dir, error);
    }

    // The debug log written since SetUp.
    std::string Log() const {
        // The file is read anew on each call, so lines logged between two calls show up. A file
        // that cannot be opened gives an empty string.
        std::ifstream in(dir / "debug.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }

    // An existing file is replaced, which lets a test change a picture half way through.
    void WriteData(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(dir / "data" / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteData(const std::string& name, const std::string& text) {
        WriteData(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    platform::Surface& Target() { return *DirectDraw::Instance().GetDrawSurface(); }
    // Rows are a pitch apart, which need not equal the visible width. The coordinates are not
    // checked.
    uint16_t At(int x, int y) { return Target().Data()[y * Target().PitchPixels() + x]; }
    void FillTarget(uint16_t colour) { Target().Fill(nullptr, colour); }

    std::filesystem::path dir;
    std::unique_ptr<platform::HeadlessPlatform> machine;
};

// Golden pictures live in tests/graphics/golden as 24-bit bitmaps whose 8-bit
// channels are the 5-bit ones shifted left (an exact round trip).
// TARVELLION_REGEN_GOLDEN=1 writes them anew from the current output.
inline std::string GoldenPath(const std::string& name) {
    return std::string(TARVELLION_SOURCE_DIR) + "/tests/graphics/golden/" + name + ".bmp";
}

// The region must lie inside the surface, since nothing is clipped here.
inline std::vector<uint8_t> RegionToBmp(const platform::Surface& s, int x0, int y0, int w, int h) {
    std::vector<uint32_t> rgb(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint16_t p = s.Data()[(y0 + y) * s.PitchPixels() + x0 + x];
            // Green is read with all 6 bits and moved up by 10, which lines its top five bits up
            // with the other channels: Rgb565(0, 31, 0) reads as 62, and 62 << 10 is 0xF800, a
            // green byte of 248.
            uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
            rgb[static_cast<size_t>(y) * w + x] = (r << 19) | (g << 10) | (b << 3);
        }
    return Bmp24(w, h, rgb);
}

inline ::testing::AssertionResult MatchesGolden(const std::string& name, const platform::Surface& s, int x0, int y0,
                                                 int w, int h) {
    std::vector<uint8_t> actual = RegionToBmp(s, x0, y0, w, h);
    const std::string path = GoldenPath(name);
    const char* regen = std::getenv("TARVELLION_REGEN_GOLDEN");
    // Only the exact value "1" regenerates. The picture is then written and reported as a match
    // without any comparison.
    if (regen != nullptr && std::string(regen) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(actual.data()), static_cast<std::streamsize>(actual.size()));
        return ::testing::AssertionSuccess();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return ::testing::AssertionFailure() << "missing golden picture " << path;
    std::vector<uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Equal sizes also keep expected[i] in range in the loop below.
    if (expected.size() != actual.size()) return ::testing::AssertionFailure() << "golden picture size differs";
    // The 54 header bytes are skipped, so only pixels and row padding are compared.
    for (size_t i = 54; i < actual.size(); ++i)
        if (expected[i] != actual[i]) {
            const int rowBytes = (w * 3 + 3) / 4 * 4;
            size_t offset = i - 54;
            // File rows run upwards, so the place reported is the first in the lowest differing
            // row. With w = 96 and h = 64 a row is 288 bytes, and offset 583 is column 2 of row
            // 61.
            int row = h - 1 - static_cast<int>(offset / rowBytes);
            int column = static_cast<int>(offset % rowBytes) / 3;
            return ::testing::AssertionFailure() << name << " differs first at (" << column << ", " << row << ")";
        }
    return ::testing::AssertionSuccess();
}

}  // namespace gfx
