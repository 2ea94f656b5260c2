// Surface sprites on the screen: clipping, centring, crop offsets, colour key,
// opaque and scaled drawing, and a golden picture of a small scene.
#include "graphics/AlphaSprite.h"
#include "graphics/AnimatedRLESprite.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/ShadowSprite.h"
#include "graphics/SurfaceSprite.h"

using gfx::GraphicsTest;
using gfx::Rgb565;

namespace {

// Column x of the picture holds colour x + 1 (never the key).
SurfaceSprite* ColumnSprite(int w, int h) {
    // A colour tells which source column was drawn: reading 31 at a pixel means that column 30
    // landed there. Callers own the sprite and wrap it in a unique_ptr.
    auto* sprite = new SurfaceSprite();
    sprite->Create(gfx::MakeImage16(w, h, [](int x, int) { return static_cast<uint16_t>(x + 1); }), w, h, 0, 0, false);
    return sprite;
}

// Far above the column colours used here, which end at 100, so a background pixel can't be taken
// for a sprite pixel.
const uint16_t kBack = 0x4208;

}  // namespace

// ClipToScreen changes the position and the source rectangle in place, and both have inclusive
// edges.
TEST_F(GraphicsTest, ClipToScreenRules) {
    // At x = -30 the first 30 columns are cut and x becomes 0. At 701 the last column would fall
    // on 800, so the right edge drops to 98. A single remaining column counts as nothing to draw,
    // at 799 as at -99, while two columns are drawn.
    struct Case {
        int x, y, width;
        bool drawn;
        int srcLeft, srcRight, outX;
    } cases[] = {
        {-30, 0, 100, true, 30, 99, 0},
        {799, 0, 100, false, 0, 0, 799},
        {798, 0, 100, true, 0, 1, 798},
        {700, 0, 100, true, 0, 99, 700},
        {701, 0, 100, true, 0, 98, 701},
        {-98, 0, 100, true, 98, 99, 0},
        {-99, 0, 100, false, 99, 99, 0},
    };
    for (const Case& c : cases) {
        int x = c.x, y = c.y;
        IRect src{0, 0, c.width - 1, 9};
        EXPECT_EQ(ClipToScreen(x, y, src), c.drawn) << c.x;
        EXPECT_EQ(src.left, c.srcLeft) << c.x;
        EXPECT_EQ(src.right, c.srcRight) << c.x;
        EXPECT_EQ(x, c.outX) << c.x;
    }
    // Only rows 598 and 599 are on the screen, so the source keeps rows 0 and 1.
    int x = 0, y = 598;
    IRect src{0, 0, 9, 9};
    EXPECT_TRUE(ClipToScreen(x, y, src));
    EXPECT_EQ(src.bottom, 1);
}

TEST_F(GraphicsTest, ClipScaledStartsTheSourceWhereTheScreenStarts) {
    // Each screen pixel stands for two source columns, so cutting 100 pixels on the left moves the
    // source by 200.
    IRect dst{-100, 0, 99, 99};  // 200 wide
    IRect src{0, 0, 399, 199};   // twice as wide
    EXPECT_TRUE(ClipScaledToScreen(dst, src));
    EXPECT_EQ(src.left, 200);
    EXPECT_EQ(dst.left, 0);
    // Here the picture is enlarged: 100 source columns cover 200 pixels, so the 100 pixels past
    // the right edge cost only 50 columns. The rows work out the same way.
    IRect wide{700, 500, 899, 699};
    IRect part{0, 0, 99, 99};
    EXPECT_TRUE(ClipScaledToScreen(wide, part));
    EXPECT_EQ(wide.right, 799);
    EXPECT_EQ(part.right, 49);  // trunc(0.5 * (799 - 899) + 99)
    EXPECT_EQ(wide.bottom, 599);
    EXPECT_EQ(part.bottom, 49);
    // With inclusive edges, 10 to 9 is a width of 0, which must be refused rather than used for a
    // scale.
    IRect empty{10, 10, 9, 20};
    IRect any{0, 0, 9, 9};
    EXPECT_FALSE(ClipScaledToScreen(empty, any));
}

TEST_F(GraphicsTest, SpriteAtLeftEdgeShowsItsRightColumns) {
    std::unique_ptr<SurfaceSprite> sprite(ColumnSprite(100, 5));
    FillTarget(kBack);
    // Columns 30 to 99 land on pixels 0 to 69, so the last one, with colour 100, is at 69 and the
    // background starts at 70.
    sprite->Draw(-30, 0);
    EXPECT_EQ(At(0, 0), 31);
    EXPECT_EQ(At(69, 4), 100);
    EXPECT_EQ(At(70, 0), kBack);
}

TEST_F(GraphicsTest, SpriteAtTheRightEdge) {
    std::unique_ptr<SurfaceSprite> sprite(ColumnSprite(100, 5));
    FillTarget(kBack);
    // One column would be visible, and that is not drawn. This has to be checked before the next
    // draw covers the same pixel.
    sprite->Draw(799, 0);
    EXPECT_EQ(At(799, 0), kBack);
    sprite->Draw(798, 0);
    EXPECT_EQ(At(798, 0), 1);
    EXPECT_EQ(At(799, 0), 2);
}

TEST_F(GraphicsTest, CentredDrawMovesByHalfTheSize) {
    std::unique_ptr<SurfaceSprite> sprite(ColumnSprite(51, 31));
    FillTarget(kBack);
    // Half the size is a whole-number division: 51 / 2 = 25 and 31 / 2 = 15. The top left corner
    // is therefore (375, 285) and the bottom right one (425, 315).
    sprite->DrawCentered(400, 300);
    EXPECT_EQ(At(375, 285), 1);
    EXPECT_EQ(At(374, 285), kBack);
    EXPECT_EQ(At(375, 284), kBack);
    EXPECT_EQ(At(425, 315), 51);
    EXPECT_EQ(At(426, 315), kBack);
}

TEST_F(GraphicsTest, CroppedSpriteKeepsItsPlaceAndKeyLeavesTheScreen) {
    // A 10-pixel black border on the left and the top around a 5 x 4 block
    // with one black hole.
    auto* sprite = new SurfaceSprite();
    // Black is the transparent key. Cropping trims the empty rows and columns on all four sides
    // but leaves the hole inside the block alone.
    Image* picture = gfx::MakeImage16(20, 20, [](int x, int y) {
        if (x == 12 && y == 11) return uint16_t{0};
        return (x >= 10 && x < 15 && y >= 10 && y < 14) ? Rgb565(31, 0, 0) : uint16_t{0};
    });
    ASSERT_TRUE(sprite->Create(picture, 20, 20, 0, 0, true));
    std::unique_ptr<SurfaceSprite> owner(sprite);
    EXPECT_EQ(sprite->GetWidth(), 5);
    EXPECT_EQ(sprite->GetHeight(), 4);
    // The cut border is remembered as an offset, so Draw(100, 200) still puts the block at (110,
    // 210), where it would be in the uncropped picture.
    EXPECT_EQ(sprite->drawOffsetX, 10);
    FillTarget(kBack);
    sprite->Draw(100, 200);
    EXPECT_EQ(At(110, 210), Rgb565(31, 0, 0));
    EXPECT_EQ(At(109, 210), kBack);
    EXPECT_EQ(At(112, 211), kBack);  // the hole shows the screen
    RenderParams opaque;
    // The opaque flag switches the colour key off, while the crop offset still applies: the hole
    // is again at (112, 211).
    opaque.flags = RF_DST_POS | RF_OPAQUE;
    opaque.dstX = 100;
    opaque.dstY = 200;
    sprite->Render(opaque);
    EXPECT_EQ(At(112, 211), 0);  // an opaque copy draws black
}

TEST_F(GraphicsTest, PartAndScaledDraws) {
    std::unique_ptr<SurfaceSprite> sprite(ColumnSprite(40, 10));
    FillTarget(kBack);
    // The part has inclusive edges, so it is 10 columns by 4 rows and covers pixels 50 to 59 and
    // 60 to 63. Source column 10 has colour 11.
    sprite->DrawPart(IRect{10, 2, 19, 5}, 50, 60);
    EXPECT_EQ(At(50, 60), 11);
    EXPECT_EQ(At(59, 63), 20);
    EXPECT_EQ(At(60, 60), kBack);
    EXPECT_EQ(At(50, 64), kBack);
    // Each source column fills two pixels: 0 and 1 show colour 1, pixel 2 shows colour 2 and pixel
    // 79 shows colour 40.
    sprite->DrawScaled(0, 100, 80, 20);  // twice the size
    EXPECT_EQ(At(0, 100), 1);
    EXPECT_EQ(At(1, 100), 1);
    EXPECT_EQ(At(2, 119), 2);
    EXPECT_EQ(At(79, 100), 40);
    EXPECT_EQ(At(80, 100), kBack);
}

TEST_F(GraphicsTest, DrawingPastTheSpriteSurfaceLogsTheRectangle) {
    std::unique_ptr<SurfaceSprite> sprite(ColumnSprite(8, 8));
    // The sprite has columns 0 to 7, so a part that ends at 11 leaves it. The message gives the
    // right and bottom edges one past the inclusive ones, 12 and 4.
    sprite->DrawPart(IRect{4, 0, 11, 3}, 10, 20);
    EXPECT_TRUE(Logged("Invalid Rect while rendering surface Sprite.\n"
                       "Src (left 4.000000, right 12.000000, top 0.000000, bottom 4.000000 )\n"
                       "Dest (x 10.000000, y 20.000000 )\n"));
}

// Every sprite kind in one small scene, compared with the committed picture.
TEST_F(GraphicsTest, GoldenSceneOfEverySpriteKind) {
    FillTarget(0);
    platform::Surface& target = Target();
    // Background: a gradient so that blending and darkening show.
    uint16_t* p = nullptr;
    // Lock returns the pitch in bytes, so it is halved to step through 16-bit pixels.
    int pitch = 0;
    platform::Rect area{0, 0, 96, 64};
    ASSERT_EQ(target.Lock(&area, p, pitch), platform::SurfaceResult::Ok);
    // Red rises from left to right, green falls from top to bottom and blue repeats along the
    // diagonals, so neighbouring pixels differ and a shifted sprite changes the result.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) p[y * (pitch / 2) + x] = Rgb565(x * 31 / 95, 31 - y * 31 / 63, (x + y) % 32);
    target.Unlock();

    std::unique_ptr<SurfaceSprite> disc(new SurfaceSprite());
    disc->Create(gfx::MakeImage16(20, 20,
                                  [](int x, int y) {
                                      int dx = x - 10, dy = y - 10;
                                      return dx * dx + dy * dy < 64 ? Rgb565(31, 31, 0) : uint16_t{0};
                                  }),
                 20, 20, 0, 0, true);
    disc->Draw(4, 4);
    disc->DrawScaled(60, 2, 30, 15);

    std::unique_ptr<AlphaSprite> glow(new AlphaSprite());
    glow->Create(gfx::MakeImage16(24, 24, [](int, int) { return Rgb565(0, 8, 31); }),
                 gfx::MakeImage8(24, 24,
                                 [](int x, int y) {
                                     // The alpha falls with the squared distance from the centre:
                                     // 255 at d = 0, 255 - 127 = 128 at d = 72, and 0 from d = 144
                                     // on.
                                     int d = (x - 12) * (x - 12) + (y - 12) * (y - 12);
                                     return d >= 144 ? 0 : 255 - d * 255 / 144;
                                 }),
                 24, 24, 0, 0, true);
    glow->DrawCentered(40, 40);

    ShadowSprite shadow;
    // Every fifth diagonal is left out and the top three rows are empty, so the shadow has gaps as
    // well as an edge.
    std::unique_ptr<Image> shape(gfx::MakeImage1(30, 12, [](int x, int y) { return (x + y) % 5 != 0 && y > 2; }));
    shadow.Create(shape.get(), 30, 12);
    shadow.Draw(50, 40);

    // Two 16 x 16 frames stacked in one picture. The right half of the second one is black.
    std::unique_ptr<Image> strip(gfx::MakeImage16(16, 32, [](int x, int y) {
        return (y / 16 == 0) ? Rgb565(x, 0, 31 - x) : (x < 8 ? Rgb565(0, 31, 0) : uint16_t{0});
    }));
    AnimatedRLESprite rle;
    ASSERT_TRUE(rle.Create(strip.get(), 2, 1.0f, true, false));
    // Two frames share a length of 1 s, so 0.9 s lies in the second half.
    rle.animTime = 0.9f;  // second frame
    // Starts left of the screen so that the clipping of run-length rows is in the picture as well.
    rle.Draw(-4, 50);

    EXPECT_TRUE(gfx::MatchesGolden("scene", target, 0, 0, 96, 64));
}
