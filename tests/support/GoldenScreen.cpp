/*
 * Compares a captured frame with a PNG on disk and reports where they differ. A surface becomes a
 * ScreenPicture without row padding; MatchesGoldenScreenIn then either writes it as the new golden
 * file or reads the old one and compares pixel by pixel. Writing and reading share the colour
 * helpers at the top, which must stay exact inverses, or a picture would no longer match itself
 * after a round trip. Errors inside libpng come back through setjmp and end as a false result with
 * a text.
 */
#include "support/GoldenScreen.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Surface.h"
#include "support/ProgramHarness.h"

namespace testsupport {

namespace {

// The top bits are repeated in the low ones, so 0 stays 0 and the maximum reaches 255: 31 gives
// 248 | 7 = 255, and 16 gives 128 | 4 = 132.
uint8_t Widen5(uint16_t v) { return static_cast<uint8_t>(v << 3 | v >> 2); }
// The same for six bits: 63 gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
uint8_t Widen6(uint16_t v) { return static_cast<uint8_t>(v << 2 | v >> 4); }

// Red sits in the top five bits, green in the middle six, blue in the low five: 0xF81F becomes
// 255, 0, 255.
void ToRgb(uint16_t p, uint8_t* rgb) {
    rgb[0] = Widen5((p >> 11) & 0x1F);
    rgb[1] = Widen6((p >> 5) & 0x3F);
    rgb[2] = Widen5(p & 0x1F);
}

// False when the 8-bit colour is not one that ToRgb makes.
bool FromRgb(const uint8_t* rgb, uint16_t& p) {
    // Dropping the low bits leaves one candidate per channel, and widening it again proves it. A
    // red of 132 gives 16 and widens back to 132; 133 gives 16 too, but is refused, so a slightly
    // altered colour cannot pass as the original.
    const uint16_t r = rgb[0] >> 3, g = rgb[1] >> 2, b = rgb[2] >> 3;
    if (Widen5(r) != rgb[0] || Widen6(g) != rgb[1] || Widen5(b) != rgb[2]) return false;
    p = static_cast<uint16_t>(r << 11 | g << 5 | b);
    return true;
}

// libpng's complaint, kept for the failure instead of printed.
void KeepPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    // libpng does not allow an error handler to return. The jump lands in the setjmp of the
    // function that created png, whose local string has just received the message.
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Closes the file on each way out of the PNG functions, including the return after a libpng error,
// because the object is made before setjmp is called.
struct FileCloser {
    FILE* file;
    ~FileCloser() {
        if (file != nullptr) std::fclose(file);
    }
};

std::string Hex(uint16_t p) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", p);
    return text;
}

// The golden picture dimmed to a third, every differing pixel magenta.
ScreenPicture DifferencePicture(const ScreenPicture& expected, const ScreenPicture& actual) {
    // One index runs over both pictures, so they must have the same size; MatchesGoldenScreenIn
    // checks that before it calls this.
    ScreenPicture diff = expected;
    for (size_t i = 0; i < diff.pixels.size(); ++i) {
        const uint16_t p = expected.pixels[i];
        if (p != actual.pixels[i]) {
            diff.pixels[i] = 0xF81F;
            continue;
        }
        // Red and blue are doubled to bring them to green's scale of 0 to 63. White gives (62 + 63
        // + 62) / 9 = 20, which fits five bits; green then gets 40 of its 63, so the result stays
        // a neutral grey and the magenta stands out.
        const uint16_t grey = static_cast<uint16_t>((((p >> 11) & 0x1F) * 2 + ((p >> 5) & 0x3F) + (p & 0x1F) * 2) / 9);
        diff.pixels[i] = static_cast<uint16_t>(grey << 11 | (grey * 2) << 5 | grey);
    }
    return diff;
}

}  // namespace

ScreenPicture CaptureSurface(const platform::Surface& surface) {
    ScreenPicture picture;
    picture.width = surface.Width();
    picture.height = surface.Height();
    picture.pixels.resize(static_cast<size_t>(picture.width) * picture.height);
    // Copying just width pixels of each row leaves the surface's padding behind, so its contents
    // cannot cause a mismatch.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(surface.Data() + static_cast<size_t>(y) * surface.PitchPixels(), picture.width,
                    picture.pixels.begin() + static_cast<std::ptrdiff_t>(y) * picture.width);
    return picture;
}

ScreenPicture CapturePresented(ProgramRun& run) {
    platform::Surface* presented = run.machine.GetPrimarySurface();
    // Without a primary surface the picture is empty, which MatchesGoldenScreenIn reports as
    // nothing presented.
    return presented != nullptr ? CaptureSurface(*presented) : ScreenPicture{};
}

bool WriteScreenPng(const std::string& path, const ScreenPicture& picture, std::string& error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(picture.width) * picture.height * 3);
    for (size_t i = 0; i < picture.pixels.size(); ++i) ToRgb(picture.pixels[i], &rgb[i * 3]);
    // libpng takes one pointer per row. These point into rgb, so both vectors must live until
    // png_write_png is done.
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y)
        rows[static_cast<size_t>(y)] = &rgb[static_cast<size_t>(y) * picture.width * 3];

    FileCloser out{std::fopen(path.c_str(), "wb")};
    if (out.file == nullptr) {
        error = "cannot write " + path;
        return false;
    }
    std::string complaint;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &complaint, KeepPngError, IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    // setjmp first returns 0 and the code goes on; an error in a later libpng call returns here
    // again with 1. A failed creation takes the same exit, as the destroy call accepts null
    // structures.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "libpng failed to write " + path + " (" + complaint + ")";
        return false;
    }
    png_init_io(png, out.file);
    png_set_compression_level(png, 9);
    // Unfiltered rows compress best here: bit-replicated 5-6-5 colours make
    // the byte differences of the other filters less regular, not more.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color_8 significant{};
    significant.red = 5;
    significant.green = 6;
    significant.blue = 5;
    png_set_sBIT(png, info, &significant);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadScreenPng(const std::string& path, ScreenPicture& picture, std::string& error) {
    FileCloser in{std::fopen(path.c_str(), "rb")};
    if (in.file == nullptr) {
        error = "cannot read " + path;
        return false;
    }
    std::string complaint;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &complaint, KeepPngError, IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = path + " is not a readable PNG (" + complaint + ")";
        return false;
    }
    png_init_io(png, in.file);
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    const int width = static_cast<int>(png_get_image_width(png, info));
    const int height = static_cast<int>(png_get_image_height(png, info));
    const int type = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // The rows belong to the libpng structures, so they have to be read before those are destroyed
    // below.
    png_bytepp rows = png_get_rows(png, info);
    // An alpha byte is tolerated but not looked at: the step of four skips it. Palette and grey
    // pictures get 0 and are refused.
    const int channels = type == PNG_COLOR_TYPE_RGB ? 3 : type == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 0;
    bool ok = depth == 8 && channels != 0;
    if (!ok) error = path + " is not an 8-bit RGB PNG";
    if (ok) {
        // The picture is left alone until the format is accepted, but a bad colour further on
        // leaves it partly filled, so it counts only when the result is true.
        picture.width = width;
        picture.height = height;
        picture.pixels.assign(static_cast<size_t>(width) * height, 0);
        for (int y = 0; y < height && ok; ++y)
            for (int x = 0; x < width && ok; ++x) {
                if (FromRgb(rows[y] + x * channels, picture.pixels[static_cast<size_t>(y) * width + x])) continue;
                ok = false;
                error = path + " holds a colour that is not 5-6-5 at (" + std::to_string(x) + ", " + std::to_string(y) +
                        ")";
            }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

std::string GoldenScreenDirectory() { return std::string(TARVELLION_SOURCE_DIR) + "/tests/screens/golden"; }

std::string GoldenMismatchDirectory() { return std::string(TARVELLION_BINARY_DIR) + "/golden-mismatch"; }

bool RegeneratingGoldenScreens() {
    const char* regen = std::getenv("TARVELLION_REGEN_GOLDEN");
    // Just the exact value 1 switches writing on; with 0 or an empty value the pictures are still
    // compared.
    return regen != nullptr && std::string(regen) == "1";
}

::testing::AssertionResult MatchesGoldenScreen(const std::string& name, const ScreenPicture& actual) {
    return MatchesGoldenScreenIn(GoldenScreenDirectory(), name, actual);
}

::testing::AssertionResult MatchesGoldenScreenIn(const std::string& goldenDirectory, const std::string& name,
                                                 const ScreenPicture& actual) {
    if (actual.pixels.empty()) return ::testing::AssertionFailure() << name << ": nothing was presented";
    const std::string path = goldenDirectory + "/" + name + ".png";
    std::string error;
    if (RegeneratingGoldenScreens()) {
        std::filesystem::create_directories(goldenDirectory);
        if (!WriteScreenPng(path, actual, error)) return ::testing::AssertionFailure() << error;
        std::fprintf(stderr, "wrote %s: look at it before committing\n", path.c_str());
        return ::testing::AssertionSuccess();
    }
    ScreenPicture expected;
    if (!ReadScreenPng(path, expected, error))
        return ::testing::AssertionFailure()
               << error << " (TARVELLION_REGEN_GOLDEN=1 or tests/screens/regenerate.sh writes it)";
    if (expected.width != actual.width || expected.height != actual.height)
        return ::testing::AssertionFailure() << name << " is " << actual.width << " x " << actual.height
                                             << ", its golden picture " << expected.width << " x " << expected.height;

    // The box starts inside out, so the first differing pixel sets all four sides. A single one at
    // (5, 7) ends as (5, 7) - (5, 7).
    int differing = 0, left = actual.width, top = actual.height, right = -1, bottom = -1;
    size_t first = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            if (actual.At(x, y) == expected.At(x, y)) continue;
            // Kept as an index into pixels and split again for the message: at width 800, (5, 7)
            // is 5605, and 5605 % 800 = 5, 5605 / 800 = 7.
            if (differing++ == 0) first = static_cast<size_t>(y) * actual.width + x;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    const std::string outDir = GoldenMismatchDirectory();
    const std::string actualPath = outDir + "/" + name + ".actual.png";
    const std::string diffPath = outDir + "/" + name + ".diff.png";
    if (differing == 0) {
        // What an earlier mismatch left would only mislead now.
        std::error_code ignored;
        // The error code overload does not throw, and a file that is not there is no problem.
        std::filesystem::remove(actualPath, ignored);
        std::filesystem::remove(diffPath, ignored);
        return ::testing::AssertionSuccess();
    }
    std::filesystem::create_directories(outDir);
    std::string writeError;
    // A picture that cannot be written does not hide the mismatch. writeError is set only on
    // failure, so it keeps the last complaint of the two calls for the end of the message.
    WriteScreenPng(actualPath, actual, writeError);
    WriteScreenPng(diffPath, DifferencePicture(expected, actual), writeError);
    auto failure = ::testing::AssertionFailure();
    failure << name << ": " << differing << " pixels differ from " << path << " within (" << left << ", " << top
            << ") - (" << right << ", " << bottom << "); first at (" << first % actual.width << ", "
            << first / actual.width << "): 0x" << Hex(actual.pixels[first]) << " instead of 0x"
            << Hex(expected.pixels[first]) << ".\n  actual:     " << actualPath << "\n  difference: " << diffPath;
    if (!writeError.empty()) failure << "\n  (" << writeError << ")";
    return failure;
}

}  // namespace testsupport
