// Font definition files and text drawing.
#include "config/SettingsManager.h"
#include "graphics/Font.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SurfaceSprite.h"

using gfx::GraphicsTest;

namespace {

// Header for a 64 x 64 picture with glyphs 16 rows high, then glyph lines.
std::string FontFile(const std::string& glyphLines, int count) {
    return "0 0\n64 64\n0 16\n" + std::to_string(count) + "\n0 0\n" + glyphLines;
}

}  // namespace

class FontTest : public GraphicsTest {
protected:
    bool LoadFont(const std::string& text) {
        WriteData("Test.fnt", text);
        return font.Load("data\\Test.fnt", "testfont");
    }
    // The font picture: 64 x 64, every pixel holds its column + 1.
    void AddFontPicture() {
        auto* sprite = new SurfaceSprite();
        sprite->Create(gfx::MakeImage16(64, 64, [](int x, int) { return static_cast<uint16_t>(x + 1); }), 64, 64, 0, 0,
                       false);
        SpriteManager::Instance().AddSprite(sprite, "testfont", false);
    }
    Font font;
};

TEST_F(FontTest, GlyphLinesBecomeRectanglesCountedFromTheBottom) {
    ASSERT_TRUE(LoadFont(FontFile("41 0 12 0 20 0\n42 0 60 48 66 0\n80 0 1 16 9 0\n", 3)));
    EXPECT_EQ(font.textureWidth, 64);
    EXPECT_EQ(font.glyphHeight, 16);
    EXPECT_EQ(font.Glyph(0x41), (IRect{12, 48, 20, 63}));
    // Top row of glyphs: x moved right by 4 and wrapped at the width.
    EXPECT_EQ(font.Glyph(0x42), (IRect{0, 0, 6, 15}));
    EXPECT_EQ(font.Glyph(0x80), (IRect{1, 32, 9, 47}));
    EXPECT_EQ(font.Glyph(0x43), (IRect{0, 0, 0, 0}));  // not defined
}

TEST_F(FontTest, CodeWithHighByteAndRepeatedCodeKeepsTheLast) {
    ASSERT_TRUE(LoadFont(FontFile("41 1 0 0 3 0\n41 0 0 0 3 0\n41 0 5 0 8 0\n", 3)));
    EXPECT_EQ(font.Glyph(0x141), (IRect{0, 48, 3, 63}));
    EXPECT_EQ(font.Glyph(0x41), (IRect{5, 48, 8, 63}));
}

TEST_F(FontTest, ShortFileStopsAtItsEnd) {
    ASSERT_TRUE(LoadFont(FontFile("41 0 12 0 20 0\n", 500)));
    EXPECT_EQ(font.Glyph(0x41), (IRect{12, 48, 20, 63}));
    EXPECT_EQ(font.glyphs.size(), 1u);
}

TEST_F(FontTest, RectanglesOutsideThePictureAreCut) {
    ASSERT_TRUE(LoadFont(FontFile("41 0 -5 -10 20 0\n42 0 3 60 7 0\n", 2)));
    EXPECT_EQ(font.Glyph(0x41), (IRect{0, 58, 20, 63}));  // top 58, bottom 73 cut to 63
    EXPECT_EQ(font.Glyph(0x42), (IRect{3, 0, 7, 3}));     // top -12 cut to 0
}

// Value-profile fuzzing found "0 - -2147483648": the extremes of an int in
// every number of a glyph line are cut to the picture like any other value.
TEST_F(FontTest, ExtremeNumbersAreCutToThePictureWithoutOverflow) {
    ASSERT_TRUE(LoadFont("0 0\n64 64\n0 -2147483648\n2\n0 0\n"
                         "41 0 2147483647 -2147483648 -2147483648 0\n42 0 -2147483648 2147483647 2147483647 0\n"));
    EXPECT_EQ(font.Glyph(0x41), (IRect{63, 63, 0, 63}));  // top 64 + 2^32, bottom 63 + 2^31
    EXPECT_EQ(font.Glyph(0x42), (IRect{0, 63, 63, 0}));   // top 65, bottom 64 - 2^31
    ASSERT_TRUE(LoadFont("0 0\n64 64\n0 2147483647\n1\n0 0\n41 0 1 -2147483648 2 0\n"));
    EXPECT_EQ(font.Glyph(0x41), (IRect{1, 63, 2, 63}));
}

TEST_F(FontTest, MissingOrBrokenDefinitionFails) {
    EXPECT_FALSE(font.Load("data\\Nothing.fnt", "testfont"));
    EXPECT_TRUE(Logged("Failed to open font definition file data\\Nothing.fnt.\n"));
    EXPECT_FALSE(LoadFont("0 0\n0 64\n0 16\n1\n0 0\n41 0 1 0 2 0\n"));
    EXPECT_TRUE(Logged("Invalid texture size 0 x 64 in font definition file data\\Test.fnt.\n"));
}

TEST_F(FontTest, TextAdvancesByGlyphWidthAndSpacing) {
    // A: 10 pixels wide (right - left = 9); B: 5 wide.
    ASSERT_TRUE(LoadFont(FontFile("41 0 0 0 9 0\n42 0 20 0 24 0\n31 0 30 0 33 0\n32 0 40 0 45 0\n", 4)));
    EXPECT_EQ(font.GetTextWidth("AB"), 9 + 1 + 4 + 1);
    EXPECT_EQ(font.GetTextWidth("A B"), 9 + 1 + 8 + 4 + 1);
    EXPECT_EQ(font.GetTextWidth("AB\r\nA"), 15);

    EXPECT_FALSE(font.DrawText(0, 0, "A", false));  // no picture yet
    AddFontPicture();
    FillTarget(0);
    ASSERT_TRUE(font.DrawText(100, 50, "AB", false));
    EXPECT_EQ(At(100, 50), 1);   // A's column 0
    EXPECT_EQ(At(109, 50), 10);  // A's column 9
    EXPECT_EQ(At(110, 50), 21);  // B drawn at x + 10
    FillTarget(0);
    ASSERT_TRUE(font.DrawText(700, 50, "12", true));
    // The glyph of 2 (right - left = 5) starts at 700 - (5 + 1).
    EXPECT_EQ(At(694, 50), 41);
    EXPECT_EQ(At(699, 50), 46);
    EXPECT_EQ(At(700, 50), 0);
    EXPECT_EQ(At(690, 50), 31);  // then 1 to its left: 694 - (3 + 1)
}

TEST_F(FontTest, ScaledTextStopsAtCarriageReturn) {
    WriteData("config.txt", "smallFontSizeFactor 0.5\n");
    ASSERT_TRUE(SettingsManager::Instance().LoadSettings("data\\config.txt"));
    ASSERT_TRUE(LoadFont(FontFile("41 0 0 0 9 0\n", 1)));
    EXPECT_FLOAT_EQ(font.smallFactor, 0.5f);
    EXPECT_EQ(font.GetScaledTextWidth("AA"), 10);
    AddFontPicture();
    FillTarget(0);
    ASSERT_TRUE(font.DrawTextScaled(10, 10, "A\rA"));
    // Destination (10, 10) .. (trunc(9 * 0.5 + 10), trunc(15 * 0.5 + 10)) = (14, 17).
    EXPECT_NE(At(10, 10), 0);
    EXPECT_NE(At(14, 17), 0);
    EXPECT_EQ(At(15, 10), 0);
    EXPECT_EQ(At(10, 18), 0);
    EXPECT_EQ(At(16, 10), 0);  // the A after the carriage return is not drawn
}

TEST_F(FontTest, TheTwoFontsAreSingletons) {
    EXPECT_EQ(&HUDFont::Instance(), &HUDFont::Instance());
    EXPECT_NE(static_cast<Font*>(&HUDFont::Instance()), static_cast<Font*>(&ScoreFont::Instance()));
}
