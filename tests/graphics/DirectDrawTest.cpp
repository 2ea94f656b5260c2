// The display: colour format, the error reporter, the three transitions and
// the lost-surface cycle on the headless backend.
#include "graphics/GraphicsFixture.h"
#include "app/Randomizer.h"
#include "graphics/SurfaceSprite.h"

using gfx::GraphicsTest;
using platform::Rect;
using platform::SurfaceResult;

namespace {

bool SameRect(const Rect& a, const Rect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST_F(GraphicsTest, InitMeasuresTheFiveSixFiveFormat) {
    DirectDraw& display = DirectDraw::Instance();
    EXPECT_TRUE(display.initialized);
    EXPECT_EQ(display.shiftR, 11);
    // The green mask covers bits 5 to 10. A shift of 6 leaves out the lowest of them, so green has
    // five bits like red and blue.
    EXPECT_EQ(display.shiftG, 6);
    EXPECT_EQ(display.shiftB, 0);
    EXPECT_EQ(display.maskG, 0x07E0u);
    EXPECT_TRUE(Logged("color shift: 11 6 0\ncolor indices: 0 0 0 0\n"));
    // With no transition running, drawing goes straight to the back buffer.
    EXPECT_EQ(display.GetDrawSurface(), machine->GetBackSurface());
}

TEST_F(GraphicsTest, InitWithoutDisplayNamesTheFailingStep) {
    // The display must be created anew on the bare platform, so the existing singletons go first.
    DestroyAllSingletons();
    platform::HeadlessPlatform bare;  // no window: the display cannot be set up
    platform::SetPlatform(&bare);
    EXPECT_FALSE(DirectDraw::Instance().Init(800, 600, 16, true));
    ASSERT_EQ(bare.MessageBoxes().size(), 1u);
    EXPECT_EQ(bare.MessageBoxes()[0].text, "SetDisplayMode FAILED");
    EXPECT_EQ(bare.MessageBoxes()[0].caption, "ERROR");
    // `bare` dies with this function: the singletons made on it go first, then the fixture's
    // platform is put back for what follows.
    DestroyAllSingletons();
    platform::SetPlatform(machine.get());
}

TEST_F(GraphicsTest, CheckResultNamesTheCodes) {
    // CheckResult returns true for a failure, not for success, and Ok adds nothing to the log.
    EXPECT_FALSE(CheckResult(SurfaceResult::Ok, "Module.cpp", 3));
    EXPECT_EQ(Log().find("DirectX Error"), std::string::npos);
    // Codes are printed in lower-case hex without leading zeros. A code that has no name, such as
    // 0x1234, is still reported as a failure.
    struct Case {
        uint32_t code;
        const char* line;
    } cases[] = {
        {0x887601C2, "DirectX Error (887601c2) in file Module.cpp in line 7: \"DDERR_SURFACELOST\"\n"},
        {0x88760096, "DirectX Error (88760096) in file Module.cpp in line 7: \"DDERR_INVALIDRECT\"\n"},
        {0x8007000E, "DirectX Error (8007000e) in file Module.cpp in line 7: \"DDERR_OUTOFMEMORY\"\n"},
        {0x80070057, "DirectX Error (80070057) in file Module.cpp in line 7: \"DDERR_INVALIDPARAMS\"\n"},
        {0x887601AE, "DirectX Error (887601ae) in file Module.cpp in line 7: \"DDERR_SURFACEBUSY\"\n"},
        {0x8876021C, "DirectX Error (8876021c) in file Module.cpp in line 7: \"DDERR_WASSTILLDRAWING\"\n"},
        {0x80004005, "DirectX Error (80004005) in file Module.cpp in line 7: \"DDERR_GENERIC\"\n"},
        {0x1234, "DirectX Error (1234) in file Module.cpp in line 7: \"Unknown error (1234)\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CheckResult(static_cast<SurfaceResult>(c.code), "Module.cpp", 7));
        EXPECT_TRUE(Logged(c.line)) << c.line;
    }
}

// src is the part of the new screen to show, dst where it goes. Type 0 grows from the centre, at
// 0.5 to 400 x 300, with its left edge at (800 - 400) / 2 = 200. Types 1 and 2 slide in from the
// right and the left, and at 0.25 they already cover 400 columns. At 0 the areas are small but not
// empty, 2 x 2 pixels or one column; past 1 they stay at the full screen.
TEST_F(GraphicsTest, TransitionRectangles) {
    struct Case {
        int type;
        float x;
        Rect src, dst;
    } cases[] = {
        {0, 0.0f, {0, 0, 800, 600}, {399, 299, 401, 301}},
        {0, 0.5f, {0, 0, 800, 600}, {200, 150, 600, 450}},
        {0, 1.0f, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {0, 1.2f, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {1, 0.0f, {0, 0, 1, 600}, {799, 0, 800, 600}},
        {1, 0.25f, {0, 0, 400, 600}, {400, 0, 800, 600}},
        {1, 1.2f, {0, 0, 800, 600}, {0, 0, 800, 600}},
        {2, 0.25f, {400, 0, 800, 600}, {0, 0, 400, 600}},
        {2, 0.0f, {799, 0, 800, 600}, {0, 0, 1, 600}},
    };
    for (const Case& c : cases) {
        Rect src, dst;
        DirectDraw::TransitionRects(c.type, c.x, 800, 600, src, dst);
        EXPECT_TRUE(SameRect(src, c.src)) << c.type << " at " << c.x;
        EXPECT_TRUE(SameRect(dst, c.dst)) << c.type << " at " << c.x;
    }
}

TEST_F(GraphicsTest, SlideFromTheRightShowsTheNewScreenOverTheOld) {
    DirectDraw& display = DirectDraw::Instance();
    FillTarget(0x1111);  // the old screen
    display.StartFade(true);
    // Has to follow StartFade, which sets the type itself.
    display.transitionType = 1;
    // While a transition runs, the new screen is drawn into its own buffer, so the old one stays
    // intact beneath it.
    EXPECT_EQ(display.GetDrawSurface(), display.fadeBuffer);
    // The new screen: each column holds its number.
    uint16_t* p = nullptr;
    int pitch = 0;
    ASSERT_EQ(display.fadeBuffer->Lock(nullptr, p, pitch), SurfaceResult::Ok);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) p[y * 800 + x] = static_cast<uint16_t>(x + 1);
    display.fadeBuffer->Unlock();
    // 0.125 s of the 0.5 s that StartFade(true) sets.
    display.fadeTime = 0.125f;  // x = 0.25
    display.Flip();
    const platform::Surface& shown = *machine->GetPrimarySurface();
    // The new screen covers columns 400 to 799 with its own columns 0 to 399. Column 399 still
    // shows the old screen, 400 shows the new column 0 (value 1) and 799 the new column 399 (value
    // 400).
    EXPECT_EQ(shown.Data()[10 * 800 + 399], 0x1111);
    EXPECT_EQ(shown.Data()[10 * 800 + 400], 1);
    EXPECT_EQ(shown.Data()[599 * 800 + 799], 400);
    EXPECT_TRUE(display.fading);
    // Longer than the transition lasts: this Flip shows the whole new screen, ends the transition
    // and gives drawing back to the back buffer.
    display.fadeTime = 0.6f;
    display.Flip();
    EXPECT_FALSE(display.fading);
    EXPECT_EQ(machine->GetPrimarySurface()->Data()[0], 1);
    EXPECT_EQ(display.GetDrawSurface(), machine->GetBackSurface());
}

TEST_F(GraphicsTest, ZoomAtTheStartCoversTheCentreOnly) {
    DirectDraw& display = DirectDraw::Instance();
    FillTarget(0x2222);
    display.StartFade(true);
    EXPECT_EQ(display.transitionType, 0);
    EXPECT_FLOAT_EQ(display.fadeDuration, 0.5f);
    display.fadeBuffer->Fill(nullptr, 0x0F0F);
    display.Flip();
    const platform::Surface& shown = *machine->GetPrimarySurface();
    // A 6 x 6 window around the centre, so that the ring just outside the 2 x 2 start area is
    // checked as well.
    for (int y = 297; y < 303; ++y)
        for (int x = 397; x < 403; ++x) {
            bool inside = x >= 399 && x < 401 && y >= 299 && y < 301;
            EXPECT_EQ(shown.Data()[y * 800 + x], inside ? 0x0F0F : 0x2222) << x << "," << y;
        }
}

TEST_F(GraphicsTest, StartFadeDrawsEachTypeByChance) {
    // A fixed seed makes the 60 draws the same on each run, so the test cannot fail by chance.
    Randomizer::Instance().Seed(5);
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 60; ++i) {
        DirectDraw::Instance().StartFade(false);
        int type = DirectDraw::Instance().transitionType;
        // These two must stop the test, not just report: type is the index into `seen` below.
        ASSERT_GE(type, 0);
        ASSERT_LE(type, 2);
        seen[type] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

TEST_F(GraphicsTest, LostDisplayIsRestoredOnceWithEverySprite) {
    auto* sprite = new SurfaceSprite();
    ASSERT_TRUE(sprite->Create(gfx::MakeImage16(4, 4, [](int, int) { return uint16_t{0x07C0}; }), 4, 4, 0, 0, false));
    SpriteManager::Instance().AddSprite(sprite, "probe", false);
    int refills = 0;
    SpriteManager::Instance().onSurfacesRestored = [&] { ++refills; };

    // Flip only notices the loss: it logs it and presents nothing. The surfaces come back in
    // CheckSurfaces.
    platform::Surface::MarkAllLost();
    DirectDraw::Instance().Flip();
    EXPECT_TRUE(Logged("Lost surfaces detected. Restoring in next loop.\n"));
    EXPECT_EQ(machine->LostPresentCount(), 1);

    SpriteManager::Instance().CheckSurfaces();
    // The second call must find nothing left to do: one pair of log lines and one call of
    // onSurfacesRestored.
    SpriteManager::Instance().CheckSurfaces();
    std::string log = Log();
    size_t first = log.find("Restoring surfaces.\nRestoring surfaces done.\n");
    ASSERT_NE(first, std::string::npos);
    // Searches from just behind the first hit, so a second restore would be found.
    EXPECT_EQ(log.find("Restoring surfaces.\n", first + 1), std::string::npos);
    EXPECT_EQ(refills, 1);

    // The sprite's surface holds its picture again and draws.
    FillTarget(0);
    sprite->Draw(10, 10);
    // The last pixel of the 4 x 4 picture drawn at (10, 10).
    EXPECT_EQ(At(13, 13), 0x07C0);
    DirectDraw::Instance().Flip();
    // Only this Flip counts as presented; the one on lost surfaces went to LostPresentCount.
    EXPECT_EQ(machine->PresentCount(), 1);
}
