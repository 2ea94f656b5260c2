#include "world/Background.h"

#include <gtest/gtest.h>

#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "app/Labels.h"
#include "graphics/SpriteManager.h"
#include "graphics/SurfaceSprite.h"
#include "resources/BitmapFixtures.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"
#include "resources/ImageConverter.h"
#include "support/GameTestEnvironment.h"

namespace {

// A world picture whose every row holds its own number (never 0, which the
// colour key would leave out), so the screen shows which band row it got.
class BackgroundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game& game = Game::Instance();
        game.level.cellsPerArea = 6;
        game.level.areasInLevel = 3;
        game.level.numCellsStartStrip = 2;
        game.level.firstArea = 1;
        game.worldGrid.Init(20, 20, 40, 75);
        bandHeight = 75 * (6 * 3 + 2) + 75;
        MakeWorld(3000);
    }

    void MakeWorld(int height) {
        auto* image = new Image();
        ASSERT_TRUE(image->Create(800, height, 16));
        auto* pixels = reinterpret_cast<uint16_t*>(image->data.data());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < 800; ++x) pixels[static_cast<size_t>(y) * 800 + x] = static_cast<uint16_t>(y + 1);
        Game::Instance().background.worldImage.reset(image);
    }

    // Band row (from the band's top) drawn on screen row s.
    int DrawnBandRow(int s) {
        return env.BackPixel(5, s) - 1 - Top();
    }
    int Top() const { return 3000 - bandHeight - 6 * 1 * 75; }

    void ExpectScreenMatchesBand(const char* what) {
        Background& background = Game::Instance().background;
        DirectDraw::Instance().ClearSurface(DirectDraw::Instance().GetDrawSurface());
        background.Draw();
        const int v = background.scrollY;
        for (int s : {0, 1, 137, 299, 598, 599}) {
            ASSERT_EQ(DrawnBandRow(s), bandHeight - 600 - v + s) << what << " screen row " << s << " view " << v;
        }
    }

    testsupport::GameTestEnvironment env;
    int bandHeight = 0;
};

TEST_F(BackgroundTest, SetUpShowsTheBandsBottomScreen) {
    Background& background = Game::Instance().background;
    ASSERT_TRUE(background.SetUp());
    EXPECT_EQ(background.height, bandHeight);
    EXPECT_TRUE(background.ready);
    EXPECT_EQ(background.ringOffset, 0);
    ExpectScreenMatchesBand("after set-up");
}

TEST_F(BackgroundTest, ScrollingKeepsTheRingInvariant) {
    Background& background = Game::Instance().background;
    ASSERT_TRUE(background.SetUp());
    background.ScrollTo(0, 1);
    EXPECT_EQ(background.ringOffset, 599) << "one row up moves the ring by one";
    ExpectScreenMatchesBand("up 1");
    const int views[] = {300, 250, 251, 850, 851, 252, 975, 376, 0, 599, 0, 975};
    for (int v : views) {
        background.ScrollTo(0, v);
        ExpectScreenMatchesBand("sequence");
    }
    background.ScrollTo(0, 0);
    background.ScrollTo(0, 600);
    EXPECT_EQ(background.ringOffset, 0) << "a jump of a whole screen refills";
    ExpectScreenMatchesBand("jump");
    background.Refill();
    ExpectScreenMatchesBand("refill");
}

// Black pixels of the picture leave what was drawn before: the keyed copy's
// spans of the ring must follow the rows each scroll copied in.
TEST_F(BackgroundTest, TransparentPixelsStayTransparentWhileScrolling) {
    auto* pixels = reinterpret_cast<uint16_t*>(Game::Instance().background.worldImage->data.data());
    auto hole = [](int imageRow, int x) { return (x + 3 * imageRow) % 89 < 2; };
    for (int y = 0; y < 3000; ++y)
        for (int x = 0; x < 800; ++x)
            if (hole(y, x)) pixels[static_cast<size_t>(y) * 800 + x] = 0;
    Background& background = Game::Instance().background;
    ASSERT_TRUE(background.SetUp());
    for (int v : {0, 1, 40, 39, 300, 301, 5, 975, 974, 0}) {
        background.ScrollTo(0, v);
        DirectDraw::Instance().GetDrawSurface()->Fill(nullptr, 0x7BEF);
        background.Draw();
        for (int s : {0, 1, 2, 250, 598, 599}) {
            const int imageRow = Top() + bandHeight - 600 - v + s;
            for (int x = 0; x < 800; ++x) {
                const uint16_t want = hole(imageRow, x) ? 0x7BEF : static_cast<uint16_t>(imageRow + 1);
                ASSERT_EQ(env.BackPixel(x, s), want) << "view " << v << " screen row " << s << " column " << x;
            }
        }
    }
}

// Only the level's band of a world picture read from the data is kept;
// another level's band comes from the picture read again and converted from
// the dither state of the first time, so every band has exactly the pixels
// of the one conversion of the whole picture.
TEST_F(BackgroundTest, EveryLevelsBandHasThePixelsOfTheFirstConversion) {
    const int pictureHeight = 3000;
    std::vector<uint8_t> bgr(static_cast<size_t>(800) * pictureHeight * 3);
    uint32_t seed = 3;
    for (uint8_t& b : bgr) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<uint8_t>(8 + (seed >> 16) % 230);  // dithered, never black or magenta
    }
    const testfix::Bytes bmp = testfix::MakeBmp24(800, pictureHeight, bgr);
    env.WriteDataFile("backgroundworld00.bmp", std::string(bmp.begin(), bmp.end()));
    ImageConverter& converter = ImageConverter::Instance();
    const uint32_t state = converter.ditherState;
    std::unique_ptr<Image> whole(FileLoader::Instance().LoadImage("backgroundworld00", true));
    ASSERT_TRUE(whole);
    const uint32_t afterOneConversion = converter.ditherState;
    converter.ditherState = state;

    Background& background = Game::Instance().background;
    background.worldImage.reset();
    auto bandRows = [&]() {
        auto* sprite = dynamic_cast<SurfaceSprite*>(SpriteManager::Instance().GetSprite(MakeLabel("BACKGROUND"), false));
        return sprite != nullptr && sprite->image ? sprite->image->data : std::vector<uint8_t>();
    };
    auto expected = [&](int firstArea) {
        const int top = pictureHeight - bandHeight - 6 * firstArea * 75;
        return std::vector<uint8_t>(whole->data.begin() + static_cast<ptrdiff_t>(top) * 1600,
                                    whole->data.begin() + static_cast<ptrdiff_t>(top + bandHeight) * 1600);
    };
    for (int firstArea : {1, 0, 2, 1}) {
        Game::Instance().level.firstArea = firstArea;
        ASSERT_TRUE(background.SetUp()) << firstArea;
        EXPECT_FALSE(background.worldImage) << "the whole picture is not kept";
        EXPECT_TRUE(bandRows() == expected(firstArea)) << "first area " << firstArea;
    }
    EXPECT_EQ(converter.ditherState, afterOneConversion) << "the reloads leave the generator where the first load left it";
}

// A screen that still holds the background's picture gets back only what
// was drawn over it: afterwards every pixel is the band's, as after a whole
// copy, at any ring offset (areas across the ring's seam) and after the
// flipping pair exchanged its pixels.
TEST_F(BackgroundTest, DrawnOverAreasComeBackAsAWholeCopyWouldDraw) {
    Background& background = Game::Instance().background;
    ASSERT_TRUE(background.SetUp());
    platform::Surface* screen = DirectDraw::Instance().GetDrawSurface();
    platform::Surface spare(screen->Width(), screen->Height());
    auto expectWholeBand = [&](const char* what) {
        const int v = background.scrollY;
        for (int s = 0; s < 600; ++s)
            for (int x = 0; x < 800; x += (s % 7 == 0 ? 1 : 97))
                ASSERT_EQ(DrawnBandRow(s), bandHeight - 600 - v + s) << what << " row " << s << " view " << v;
        for (int s = 0; s < 600; ++s) {
            const uint16_t want = env.BackPixel(0, s);
            for (int x = 1; x < 800; ++x) ASSERT_EQ(env.BackPixel(x, s), want) << what << " row " << s << " x " << x;
        }
    };
    for (int v : {0, 137, 138, 599, 300}) {
        background.ScrollTo(0, v);
        background.Draw();
        expectWholeBand("marked");
        const platform::Rect areas[] = {{0, 0, 800, 64}, {10, 100, 300, 250}, {250, 200, 500, 500},
                                        {700, 590, 800, 600}, {0, 599, 1, 600}, {40, 300, 41, 599}};
        for (const platform::Rect& area : areas) screen->Fill(&area, 0xF81F);
        uint16_t* pixels = nullptr;
        int pitch = 0;
        const platform::Rect locked{400, 440, 460, 470};
        ASSERT_EQ(screen->Lock(&locked, pixels, pitch), platform::SurfaceResult::Ok);
        pixels[0] = 0x07E0;
        ASSERT_EQ(screen->Unlock(), platform::SurfaceResult::Ok);
        background.Draw();
        expectWholeBand("drawn over");

        // The flip: the other surface's pixels (an older frame) come in.
        spare.Fill(nullptr, 0x001F);
        ASSERT_TRUE(screen->SwapPixels(spare));
        background.Draw();
        expectWholeBand("another surface's pixels");
        ASSERT_TRUE(screen->SwapPixels(spare));
        screen->Fill(&areas[1], 0xF81F);
        background.Draw();
        expectWholeBand("swapped back");
    }
}

TEST_F(BackgroundTest, SideScrollingIsRefusedWithItsLine) {
    Background& background = Game::Instance().background;
    ASSERT_TRUE(background.SetUp());
    background.ScrollTo(10, 0);
    EXPECT_NE(env.Log().find("No side srolling activated.\n"), std::string::npos);
}

TEST_F(BackgroundTest, APictureTooSmallForTheBandFailsWithoutReadingOutside) {
    MakeWorld(bandHeight + 6 * 75 - 1);  // one row short for the band of first area 1
    Background& background = Game::Instance().background;
    EXPECT_FALSE(background.SetUp());
    EXPECT_FALSE(background.ready);
    EXPECT_NE(env.Log().find("World background image too small"), std::string::npos);
    background.ScrollTo(0, 40);  // no band: nothing happens, nothing is asked for
    background.Draw();
    EXPECT_EQ(env.Log().find("Failed to access SpriteInfo"), std::string::npos);

    MakeWorld(bandHeight + 6 * 75);
    EXPECT_TRUE(background.SetUp()) << "exactly big enough";

    // Absurd layout settings whose band height would not fit 32 bits are refused, not wrapped round.
    for (int cells : {1 << 28, -(1 << 28)}) {
        env.ClearLog();
        Game::Instance().level.cellsPerArea = cells;
        EXPECT_FALSE(background.SetUp()) << cells;
        EXPECT_NE(env.Log().find("World background image too small"), std::string::npos) << cells;
    }
}

TEST_F(BackgroundTest, AMissingWorldPictureIsLogged) {
    Game::Instance().background.worldImage.reset();
    EXPECT_FALSE(Game::Instance().background.SetUp());
    EXPECT_NE(env.Log().find("Failed to load world background image backgroundworld00.\n"), std::string::npos);
}

}  // namespace
