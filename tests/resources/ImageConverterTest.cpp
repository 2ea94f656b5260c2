#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "resources/ImageConverter.h"
#include "resources/ImageFixtures.h"

namespace {

class ImageConverterTest : public testfix::ImageTestBase {
protected:
    static std::vector<uint16_t> Words(const Image& image) {
        std::vector<uint16_t> words(image.DataSize() / 2);
        std::memcpy(words.data(), image.data.data(), words.size() * 2);
        return words;
    }
    ImageConverter& converter() { return ImageConverter::Instance(); }
};

TEST_F(ImageConverterTest, PaletteColourGoesToTheScreenFormat) {
    auto image = Make(2, 1, 8, {7, 0});
    uint8_t* palette = image->GetPalette();
    palette[4 * 7 + 0] = 64;
    palette[4 * 7 + 1] = 128;
    palette[4 * 7 + 2] = 255;
    Image* converted = converter().ConvertTo16Bit(image.release());
    std::unique_ptr<Image> owned(converted);
    EXPECT_EQ(converted->bitsPerPixel, 16);
    EXPECT_EQ(Words(*converted), (std::vector<uint16_t>{(31 << 11) | (16 << 6) | 8, 0}));
}

TEST_F(ImageConverterTest, DitheringFollowsTheRowGenerator) {
    // Every channel 4: the row's random starting error decides which pixels
    // round up. The generator's first six states end in 5, 3, 4, 6, 5, 7.
    auto image = Make(4, 2, 24, std::vector<uint8_t>(24, 4));
    std::unique_ptr<Image> converted(converter().ConvertTo16Bit(image.release()));
    EXPECT_EQ(Words(*converted), (std::vector<uint16_t>{2049, 64, 2049, 64, 2113, 0, 2113, 0}));

    // The generator carries on into the next conversion (states 7 to 9 end
    // in 6, 1, 1); a fresh converter would start again at 5, 3, 4.
    std::unique_ptr<Image> next(converter().ConvertTo16Bit(Make(1, 1, 24, {4, 4, 4}).release()));
    EXPECT_EQ(Words(*next), std::vector<uint16_t>{2048});
    DestroyAllSingletons();
    Use565();
    std::unique_ptr<Image> fresh(converter().ConvertTo16Bit(Make(1, 1, 24, {4, 4, 4}).release()));
    EXPECT_EQ(Words(*fresh), std::vector<uint16_t>{2049});
}

TEST_F(ImageConverterTest, WhiteStaysFullWhateverTheCarriedError) {
    auto image = Make(7, 5, 24, std::vector<uint8_t>(7 * 5 * 3, 255));
    std::unique_ptr<Image> converted(converter().ConvertTo16Bit(image.release()));
    for (uint16_t word : Words(*converted)) EXPECT_EQ(word, (31 << 11) | (31 << 6) | 31);
}

TEST_F(ImageConverterTest, SixteenBitInputIsReturnedAsItIs) {
    auto image = Make(1, 1, 16, {1, 2});
    Image* raw = image.release();
    EXPECT_EQ(converter().ConvertTo16Bit(raw), raw);
    delete raw;
    EXPECT_TRUE(BoxTexts().empty());
}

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
    DirectDraw::Instance().depth = c.screenDepth;
    Image* raw = Make(2, 2, c.bits, {}).release();
    Image* result = c.alpha ? converter().ConvertTo8BitAlpha(raw) : converter().ConvertTo16Bit(raw);
    EXPECT_EQ(result, raw);
    EXPECT_EQ(result->bitsPerPixel, c.bits);
    delete raw;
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
    EXPECT_EQ(fromPalette->GetPixel(0, 0), 0x00CCBBAAu);
}

TEST_F(ImageConverterTest, AlphaIsTheMeanOfTheChannels) {
    auto grey = Make(2, 1, 8, {5, 9});
    grey->GetPalette()[4 * 5 + 0] = 200;
    grey->GetPalette()[4 * 5 + 1] = 200;
    grey->GetPalette()[4 * 5 + 2] = 200;
    std::unique_ptr<Image> fromGrey(converter().ConvertTo8BitAlpha(grey.release()));
    EXPECT_EQ(fromGrey->bitsPerPixel, 8);
    EXPECT_EQ(fromGrey->data, (std::vector<uint8_t>{200, 9}));

    auto colour = Make(3, 1, 24, {10, 20, 31, 255, 255, 254, 0, 0, 2});
    std::unique_ptr<Image> fromColour(converter().ConvertTo8BitAlpha(colour.release()));
    EXPECT_EQ(fromColour->data, (std::vector<uint8_t>{20, 254, 0}));
}

}  // namespace
