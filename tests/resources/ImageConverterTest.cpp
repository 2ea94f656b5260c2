/*
 * Checks the conversion of palette and truecolour pictures to the screen's pixel format and to
 * 8-bit alpha maps, by hand-worked values and against a plain per-pixel form of the dither rule. A
 * test sets the screen format on DirectDraw, builds a picture with Make(), releases it into the
 * converter and takes ownership of the pointer that comes back. The converter is a singleton whose
 * ditherState lives on between conversions, so dithered pixels depend on the conversions made
 * before. The comparison tests therefore note that state before converting and compare it
 * afterwards.
 */
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "resources/ImageConverter.h"
#include "resources/ImageFixtures.h"
#include "resources/ImageUtil.h"

namespace {

class ImageConverterTest : public testfix::ImageTestBase {
protected:
    // Copies the bytes into words instead of reading the byte buffer through a uint16_t pointer.
    // It suits 16-bit images, where DataSize() is twice the pixel count.
    static std::vector<uint16_t> Words(const Image& image) {
        std::vector<uint16_t> words(image.DataSize() / 2);
        std::memcpy(words.data(), image.data.data(), words.size() * 2);
        return words;
    }
    // Looked up on each call, so a test can destroy the singletons halfway and still reach the
    // current converter.
    ImageConverter& converter() { return ImageConverter::Instance(); }
};

TEST_F(ImageConverterTest, PaletteColourGoesToTheScreenFormat) {
    auto image = Make(2, 1, 8, {7, 0});
    uint8_t* palette = image->GetPalette();
    // Palette entries are four bytes long, in the order blue, green, red, so entry 7 starts at
    // byte 28.
    palette[4 * 7 + 0] = 64;
    palette[4 * 7 + 1] = 128;
    palette[4 * 7 + 2] = 255;
    Image* converted = converter().ConvertTo16Bit(image.release());
    std::unique_ptr<Image> owned(converted);
    EXPECT_EQ(converted->bitsPerPixel, 16);
    // Each channel drops its low three bits: red 255 gives 31, green 128 gives 16, blue 64 gives
    // 8. The second pixel uses index 0, which is black in the default grey palette.
    EXPECT_EQ(Words(*converted), (std::vector<uint16_t>{(31 << 11) | (16 << 6) | 8, 0}));
}

TEST_F(ImageConverterTest, DitheringFollowsTheRowGenerator) {
    // Every channel 4: the row's random starting error decides which pixels
    // round up. The generator's first six states end in 5, 3, 4, 6, 5, 7.
    auto image = Make(4, 2, 24, std::vector<uint8_t>(24, 4));
    std::unique_ptr<Image> converted(converter().ConvertTo16Bit(image.release()));
    // Row one starts with errors red 5, green 3, blue 4. Adding 4 gives 9, 7 and 8; only sums
    // above 7 round up, so red and blue do: 2048 + 1 = 2049. The errors left are 1, 7 and 0, so at
    // the next pixel green alone reaches 11 and gives 64. Row two starts at 6, 5 and 7, where all
    // three round up at once: 2113, then 0.
    EXPECT_EQ(Words(*converted), (std::vector<uint16_t>{2049, 64, 2049, 64, 2113, 0, 2113, 0}));

    // The generator carries on into the next conversion (states 7 to 9 end
    // in 6, 1, 1); a fresh converter would start again at 5, 3, 4.
    std::unique_ptr<Image> next(converter().ConvertTo16Bit(Make(1, 1, 24, {4, 4, 4}).release()));
    // Red starts at 6 and reaches 10, so it rounds up to 1 << 11; green and blue start at 1 and
    // stop at 5.
    EXPECT_EQ(Words(*next), std::vector<uint16_t>{2048});
    // The screen format has to be set again after this, because DirectDraw is a singleton like the
    // converter.
    DestroyAllSingletons();
    Use565();
    std::unique_ptr<Image> fresh(converter().ConvertTo16Bit(Make(1, 1, 24, {4, 4, 4}).release()));
    EXPECT_EQ(Words(*fresh), std::vector<uint16_t>{2049});
}

// The dither rule one pixel at a time, with the generator stepped as the
// converter steps it.
std::vector<uint16_t> PlainDither(const Image& picture, uint32_t& state, int shiftR, int shiftG, int shiftB) {
    // The state is held by reference, so the caller's variable ends up where the converter's own
    // state should be. Unsigned arithmetic lets the subtraction wrap instead of overflowing.
    auto next = [&state] {
        state = (state & 1u) * 371945u - (state >> 1) * 94325u;
        return state;
    };
    std::vector<uint16_t> out;
    for (int y = 0; y < picture.height; ++y) {
        // Each row draws new errors, so nothing carries over from the end of one row to the next.
        // Between pixels an error stays within 0 to 7: the largest sum is 7 + 7 = 14, which leaves
        // 6 after the carry.
        uint32_t error[3];
        error[2] = next() & 7;  // red, green, blue draw in this order
        error[1] = next() & 7;
        error[0] = next() & 7;
        for (int x = 0; x < picture.width; ++x) {
            uint32_t q[3];
            for (int c = 0; c < 3; ++c) {
                // Rows follow each other without padding, three bytes a pixel, with c = 0 for blue
                // and c = 2 for red.
                uint32_t v = picture.data[(static_cast<size_t>(y) * picture.width + x) * 3 + c];
                q[c] = v >> 3;
                error[c] += v & 7;
                if (error[c] > 7) {
                    q[c] += 1;
                    error[c] -= 8;
                    // A channel of 248 or more already has 31, and a carry would make it 32.
                    // Shifted by 6, that would set a bit in the red field; shifted by 11, it would
                    // fall out of the word and lose the colour.
                    if (q[c] > 31) q[c] = 31;
                }
            }
            out.push_back(static_cast<uint16_t>((q[2] << shiftR) | (q[1] << shiftG) | (q[0] << shiftB)));
        }
    }
    return out;
}

// Bytes that reach the edges of the rule: every low-three-bit pattern, full
// white, magenta, near-black and the values beside their thresholds.
std::vector<uint8_t> EdgyPixels(size_t count, uint32_t& seed) {
    static const uint8_t special[] = {0, 1, 7, 8, 9, 239, 240, 241, 247, 248, 249, 254, 255};
    std::vector<uint8_t> bytes(count * 3);
    for (size_t i = 0; i < count; ++i) {
        // The seed is a reference too, so later pictures in the same test go on with new pixels
        // while a rerun repeats them all.
        seed = seed * 1103515245u + 12345u;
        const uint32_t r = seed >> 8;
        uint8_t* p = &bytes[i * 3];
        // Remainders 3 and 4 both reach the default branch, so about two pixels in five are
        // arbitrary colours.
        switch (r % 5) {
            case 0: p[0] = 255, p[1] = 0, p[2] = 255; break;                   // magenta
            case 1: p[0] = r >> 3 & 7, p[1] = r >> 6 & 7, p[2] = r >> 9 & 7; break;  // near-black
            case 2:
                // The table holds single bytes, so sizeof is also its number of entries.
                for (int c = 0; c < 3; ++c) p[c] = special[(r >> (4 * c + 3)) % sizeof special];
                break;
            default:
                for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(r >> (5 * c + 3));
        }
    }
    return bytes;
}

// Widths below, at and past the 16-pixel blocks, on 5-6-5 and 5-5-5 screens.
TEST_F(ImageConverterTest, FastDitherGivesThePixelsOfThePlainRule) {
    uint32_t seed = 99;
    // The triples are the red, green and blue shifts; the last one puts blue in the top bits,
    // which shows up any fixed channel order.
    for (const auto& [shiftR, shiftG, shiftB] : {std::tuple{11, 6, 0}, std::tuple{10, 5, 0}, std::tuple{0, 6, 11}}) {
        DirectDraw& dd = DirectDraw::Instance();
        dd.shiftR = shiftR, dd.shiftG = shiftG, dd.shiftB = shiftB;
        for (int width : {1, 5, 15, 16, 17, 31, 32, 33, 96, 120, 136}) {
            // Odd widths get two or four rows, so the new draw at each row start is covered as
            // well; the widths divisible by four get one row.
            const int height = 1 + width % 4;
            auto picture = Make(width, height, 24, EdgyPixels(static_cast<size_t>(width) * height, seed));
            // Taken before the conversion, since both sides must start from the same state.
            // PlainDither then moves this copy on by three draws a row.
            uint32_t state = converter().ditherState;
            const std::vector<uint16_t> want = PlainDither(*picture, state, shiftR, shiftG, shiftB);
            std::unique_ptr<Image> converted(converter().ConvertTo16Bit(picture.release()));
            EXPECT_EQ(Words(*converted), want) << width << " wide, shifts " << shiftR << " " << shiftG << " " << shiftB;
            // Equal pixels are not enough: a converter that drew too often or too seldom would
            // only go wrong in the next picture.
            EXPECT_EQ(converter().ditherState, state);
        }
    }
}

// The loader's single pass against the two calls it stands for, from the
// same generator state.
TEST_F(ImageConverterTest, ConvertPictureIsRemapThenConvert) {
    uint32_t seed = 7;
    for (int width : {3, 16, 47, 800}) {
        const std::vector<uint8_t> bytes = EdgyPixels(static_cast<size_t>(width) * 3, seed);
        const uint32_t state = converter().ditherState;
        std::unique_ptr<Image> fused(converter().ConvertPicture(Make(width, 3, 24, bytes).release()));
        const uint32_t after = converter().ditherState;

        // Winds the generator back, so the two separate calls see the same errors as the single
        // pass did.
        converter().ditherState = state;
        Image* twoSteps = Make(width, 3, 24, bytes).release();
        ASSERT_TRUE(ImageUtil::Instance().RemapTransparentColor(twoSteps));
        std::unique_ptr<Image> plain(converter().ConvertTo16Bit(twoSteps));
        EXPECT_EQ(Words(*fused), Words(*plain)) << width << " wide";
        EXPECT_EQ(converter().ditherState, after);
    }
    // Palette pictures take the two calls as they are.
    auto indexed = Make(2, 1, 8, {1, 2});
    // Entry 1 becomes blue 250, green 3, red 245, close enough to magenta to be remapped to black.
    // Entry 2 keeps its default grey 2, which is remapped to 8, and 8 >> 3 = 1 in each channel.
    indexed->GetPalette()[4 * 1] = 250, indexed->GetPalette()[4 * 1 + 1] = 3, indexed->GetPalette()[4 * 1 + 2] = 245;
    std::unique_ptr<Image> converted(converter().ConvertPicture(indexed.release()));
    EXPECT_EQ(Words(*converted), (std::vector<uint16_t>{0, 1 << 11 | 1 << 6 | 1})) << "magenta and grey 2 remapped";
}

// 255 is 31 with a remainder of 7, so nearly any carried error would push it to 32; the cap must
// hold in all 35 pixels.
TEST_F(ImageConverterTest, WhiteStaysFullWhateverTheCarriedError) {
    auto image = Make(7, 5, 24, std::vector<uint8_t>(7 * 5 * 3, 255));
    std::unique_ptr<Image> converted(converter().ConvertTo16Bit(image.release()));
    for (uint16_t word : Words(*converted)) EXPECT_EQ(word, (31 << 11) | (31 << 6) | 31);
}

TEST_F(ImageConverterTest, SixteenBitInputIsReturnedAsItIs) {
    auto image = Make(1, 1, 16, {1, 2});
    Image* raw = image.release();
    EXPECT_EQ(converter().ConvertTo16Bit(raw), raw);
    // Input and result are one object here, so it is deleted once through the raw pointer.
    delete raw;
    EXPECT_TRUE(BoxTexts().empty());
}

// One refused conversion: the screen depth and source depth to set up, whether the alpha
// conversion is called, and the text expected in the message box after the "ERROR: " caption.
struct RefusedCase {
    const char* what;
    int screenDepth;
    int bits;
    bool alpha;
    const char* box;
};

class RefusedConversionTest : public ImageConverterTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedConversionTest, ShowsTheErrorAndReturnsTheInput) {
    const RefusedCase& c = GetParam();
    if (c.screenDepth == 32) Use32(2, 1, 0, 3);
    // Use32() has already set 32 where that is wanted. A depth of 24 is written over the 5-6-5
    // set-up, which leaves the shifts as they were.
    DirectDraw::Instance().depth = c.screenDepth;
    Image* raw = Make(2, 2, c.bits, {}).release();
    Image* result = c.alpha ? converter().ConvertTo8BitAlpha(raw) : converter().ConvertTo16Bit(raw);
    // On refusal the input comes back unconverted, so the caller still has just one image to
    // delete.
    EXPECT_EQ(result, raw);
    EXPECT_EQ(result->bitsPerPixel, c.bits);
    delete raw;
    // Comparing the whole list also proves that one box was shown and no second one followed.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{std::string("ERROR: ") + c.box});
}

INSTANTIATE_TEST_SUITE_P(
    Convert, RefusedConversionTest,
    ::testing::Values(
        RefusedCase{"one_bit", 16, 1, false, "ImageConverter::ConvertTo16Bit: illegal source image"},
        RefusedCase{"thirty_two_on_sixteen", 16, 32, false, "ImageConverter::ConvertTo16Bit: illegal source image"},
        RefusedCase{"one_bit_on_32", 32, 1, false, "ImageConverter::ConvertTo16Bit: illegal source image"},
        RefusedCase{"sixteen_on_32", 32, 16, false, "ImageConverter::ConvertTo16Bit: illegal source image"},
        RefusedCase{"screen_24", 24, 24, false, "not supported screen depth"},
        RefusedCase{"alpha_of_16", 16, 16, true, "ImageConverter::ConvertTo8BitAlpha: illegal source image"},
        RefusedCase{"alpha_of_1", 16, 1, true, "ImageConverter::ConvertTo8BitAlpha: illegal source image"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(ImageConverterTest, ThirtyTwoBitScreenPlacesChannelsAtTheirIndices) {
    // Red goes to byte 1, green to byte 3, blue to byte 0 and alpha to byte 2. On a 32-bit screen
    // ConvertTo16Bit() yields 32-bit pixels, so 10 20 30 comes out as 10 30 00 20, with the alpha
    // byte zero.
    Use32(1, 3, 0, 2);
    auto truecolour = Make(1, 1, 24, {0x10, 0x20, 0x30});  // blue, green, red
    std::unique_ptr<Image> converted(converter().ConvertTo16Bit(truecolour.release()));
    EXPECT_EQ(converted->bitsPerPixel, 32);
    EXPECT_EQ(converted->data, (std::vector<uint8_t>{0x10, 0x30, 0x00, 0x20}));

    auto indexed = Make(1, 1, 8, {3});
    indexed->GetPalette()[12] = 0xAA;
    indexed->GetPalette()[13] = 0xBB;
    indexed->GetPalette()[14] = 0xCC;
    std::unique_ptr<Image> fromPalette(converter().ConvertTo32Bit(indexed.release()));
    EXPECT_EQ(fromPalette->data, (std::vector<uint8_t>{0xAA, 0xCC, 0x00, 0xBB}));
    // GetPixel() puts the channels back into red, green, blue order whatever their place in
    // memory.
    EXPECT_EQ(fromPalette->GetPixel(0, 0), 0x00CCBBAAu);
}

TEST_F(ImageConverterTest, AlphaIsTheMeanOfTheChannels) {
    auto grey = Make(2, 1, 8, {5, 9});
    // Index 5 gets the colour 200, so an alpha of 200 proves that the palette is read and not the
    // index itself. Index 9 keeps its default grey.
    grey->GetPalette()[4 * 5 + 0] = 200;
    grey->GetPalette()[4 * 5 + 1] = 200;
    grey->GetPalette()[4 * 5 + 2] = 200;
    std::unique_ptr<Image> fromGrey(converter().ConvertTo8BitAlpha(grey.release()));
    EXPECT_EQ(fromGrey->bitsPerPixel, 8);
    EXPECT_EQ(fromGrey->data, (std::vector<uint8_t>{200, 9}));

    auto colour = Make(3, 1, 24, {10, 20, 31, 255, 255, 254, 0, 0, 2});
    std::unique_ptr<Image> fromColour(converter().ConvertTo8BitAlpha(colour.release()));
    // The mean is rounded down: 61 / 3 gives 20, 764 / 3 gives 254 and 2 / 3 gives 0.
    EXPECT_EQ(fromColour->data, (std::vector<uint8_t>{20, 254, 0}));
}

}  // namespace
