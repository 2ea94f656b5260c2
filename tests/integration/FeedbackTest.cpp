// What the player is shown, measured on the real data in pixels: the Russian
// messages look as they always did, the credits never overlap in any
// language, the HUD bands, the refused-jump bump, the dying frog in view and
// above the traffic, and the dimmed pause. (Every text fitting its box is
// tests/game/TextFitTest.cpp.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "game/MessageTable.h"
#include "game/ScreenMessage.h"
#include "game/TextLayout.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "insects/Insect.h"
#include "objects/TrackObject.h"
#include "support/GameTestEnvironment.h"

namespace {

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left || bottom < top; }
    bool Overlaps(const Box& o) const {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom && o.top <= bottom;
    }
    Box Moved(int dx, int dy) const { return Empty() ? *this : Box{left + dx, top + dy, right + dx, bottom + dy}; }
};

platform::Surface& Screen() { return *DirectDraw::Instance().GetDrawSurface(); }

uint16_t& PixelAt(int x, int y) { return Screen().Data()[static_cast<size_t>(y) * Screen().PitchPixels() + x]; }

void ClearScreen(uint16_t colour = 0) { Screen().Fill(nullptr, colour); }

// The box of every pixel that is not `background`.
Box InkBox(uint16_t background = 0) {
    Box box{800, 600, -1, -1};
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            if (PixelAt(x, y) != background) {
                box.left = std::min(box.left, x), box.right = std::max(box.right, x);
                box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
            }
    return box;
}

std::vector<uint16_t> Frame() { return std::vector<uint16_t>(Screen().Data(), Screen().Data() + 800 * 600); }

// The frog's opaque pixels as it is drawn now: those that come out the same
// over black and over white (its translucent edges blend with what is under).
std::map<size_t, uint16_t> OpaqueFrogPixels(Frog& frog) {
    ClearScreen(0);
    frog.RedrawFrom(-1000);
    const std::vector<uint16_t> overBlack = Frame();
    ClearScreen(0xFFFF);
    frog.RedrawFrom(-1000);
    const std::vector<uint16_t> overWhite = Frame();
    std::map<size_t, uint16_t> opaque;
    for (size_t i = 0; i < overBlack.size(); ++i)
        if (overBlack[i] == overWhite[i]) opaque[i] = overBlack[i];
    return opaque;
}

// How many of those pixels a frame shows otherwise: something lies over the frog.
int CoveredPixels(const std::vector<uint16_t>& frame, const std::map<size_t, uint16_t>& opaque) {
    int covered = 0;
    for (const auto& [at, colour] : opaque) covered += frame[at] != colour;
    return covered;
}

// The whole game on the real data, loaded as at start-up, with the screen
// drawn directly (no transition) and the texts in English unless a test says.
class FeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!env.UseBuildData()) GTEST_SKIP() << "the data tool has not run";
        Game& game = Game::Instance();
        ASSERT_TRUE(game.Init());
        env.UseLanguage("en");
        ASSERT_TRUE(game.Load());
        DirectDraw::Instance().fading = false;
    }
    void StartLevel() {
        Game& game = Game::Instance();
        game.NewGame();
        game.state = GS_PLAYING;
        DirectDraw::Instance().fading = false;
    }
    testsupport::GameTestEnvironment env;
};

// Today's bytes use Latin capitals where they look like Cyrillic ones; the
// table holds real Cyrillic and must draw the very same pixels.
TEST_F(FeedbackTest, TheRussianMessagesDrawAsTheyAlwaysDidWithTheShippedSettings) {
    env.UseLanguage("ru");
    ScreenMessage& messages = ScreenMessage::Instance();
    HUDFont& font = HUDFont::Instance();
    auto drawn = [&](const std::string& line1, const std::string& line2) {
        ClearScreen();
        messages.Show(line1, line2);
        messages.popups.clear();
        messages.Update(0.0f);
        return Frame();
    };
    struct Case {
        const char* name;
        void (*show)(ScreenMessage&);
        std::string line1, line2;
    };
    // With the shipped settings: areaDoneScore 200, starScoreBonus 200, truckToTruckTravelScore 100.
    const Case cases[] = {
        {"area done", [](ScreenMessage& m) { m.ShowAreaDone(200); }, "\x93POBEH\x9c \x8fPO\x89\x84" "EH!",
         "200 O\x97KOB!"},
        {"bonus life", [](ScreenMessage& m) { m.ShowBonusLife(); }, "+1 \x86\x88\x87H\x9c!", ""},
        {"bonus points", [](ScreenMessage& m) { m.ShowBonusPoints(200); }, "+1 \x87" "BE\x87\x84" "A!",
         "200 O\x97KOB!"},
        {"truck to truck", [](ScreenMessage& m) { m.ShowTruckToTruck(100); },
         "C \x83P\x93\x87OB\x88KA HA \x83P\x93\x87OB\x88K!", "100 O\x97KOB!"},
        {"time out", [](ScreenMessage& m) { m.ShowTimeOut(); }, "BPEM\x9f B\x9b\x98\x8bO!", ""},
    };
    for (const Case& c : cases) {
        const std::vector<uint16_t> before = drawn(c.line1, c.line2);
        ClearScreen();
        c.show(messages);
        messages.Update(0.0f);
        EXPECT_EQ(messages.line1, c.line1) << c.name;
        EXPECT_EQ(messages.line2, c.line2) << c.name;
        const std::vector<uint16_t> after = Frame();
        int differing = 0;
        for (size_t i = 0; i < after.size(); ++i) differing += after[i] != before[i];
        EXPECT_EQ(differing, 0) << c.name << " draws other pixels than before";
        EXPECT_GT(font.GetTextWidth(messages.line1), 100) << c.name;
    }
}

TEST_F(FeedbackTest, NothingOnTheCreditsOverlapsAtAnyScrollPositionInAnyLanguage) {
    Game& game = Game::Instance();
    // Each item's ink, measured once where it stands at scroll position 0.
    HUDFont& font = HUDFont::Instance();
    std::map<std::string, Box> inkOf;  // by line text or logo label, relative to the item's corner
    auto ink = [&](const Game::CreditsItem& item) {
        const std::string key = item.line >= 0 ? game.creditLines[static_cast<size_t>(item.line)] : item.logo;
        auto found = inkOf.find(key);
        if (found != inkOf.end()) return found->second;
        ClearScreen();
        if (item.line >= 0) {
            font.DrawText(100, 100, key, false);
        } else {
            SpriteManager::Instance().GetSprite(MakeLabel(item.logo), false)->Draw(100, 100);
        }
        return inkOf[key] = InkBox().Moved(-100, -100);
    };
    for (const std::string& language : MessageTable::Languages()) {
        SCOPED_TRACE(language);
        game.ChangeLanguage(language);
        ASSERT_GT(game.creditLines.size(), 30u);
        std::set<const char*> logosSeen;
        int checked = 0;
        for (int pixel = 0; pixel <= 2000; ++pixel) {
            game.creditsOffset = -static_cast<float>(pixel);
            const std::vector<Game::CreditsItem> items = game.CreditsLayout();
            std::vector<Box> boxes;
            for (const Game::CreditsItem& item : items) {
                boxes.push_back(ink(item).Moved(item.x, item.y));
                if (item.logo != nullptr && item.y > 0 && item.y < 600) logosSeen.insert(item.logo);
            }
            for (size_t a = 0; a < boxes.size(); ++a)
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    ++checked;
                    ASSERT_FALSE(boxes[a].Overlaps(boxes[b]))
                        << "at " << pixel << " px: item " << items[a].line << (items[a].logo ? items[a].logo : "")
                        << " and item " << items[b].line << (items[b].logo ? items[b].logo : "");
                }
        }
        EXPECT_EQ(logosSeen.size(), 2u) << "both logos scroll through the screen";
        EXPECT_GT(checked, 10000);
    }
}

// Bands darken what is under them by 40 % +- 5, with a soft edge toward the
// playfield, and nothing beyond the edge.
TEST_F(FeedbackTest, TheHudBandsAreFortyPercentBlackWithASoftEdge) {
    using namespace text_layout;
    StartLevel();
    Game& game = Game::Instance();
    game.frog.SetPosition(400.0f, 5000.0f);  // far above the screen: only the bands and the HUD are drawn
    ScreenMessage::Instance().Clear();
    for (uint16_t colour : {uint16_t(0xFFFF), uint16_t((24 << 11) | (44 << 5) | 12), uint16_t((9 << 11) | (20 << 5) | 6)}) {
        ClearScreen(colour);
        game.DrawHud(0.0f, false, false);
        auto darkness = [&](int y) {
            // Columns 300-500 hold no HUD text or icon in either band.
            double kept = 0.0, was = 0.0;
            for (int x = 300; x < 500; ++x) {
                const uint16_t p = PixelAt(x, y);
                kept += (p >> 11) / 31.0 + ((p >> 5) & 63) / 63.0 + (p & 31) / 31.0;
                was += (colour >> 11) / 31.0 + ((colour >> 5) & 63) / 63.0 + (colour & 31) / 31.0;
            }
            return 1.0 - kept / was;
        };
        SCOPED_TRACE(colour);
        for (int y = 0; y < kBandRows; ++y) EXPECT_NEAR(darkness(y), 0.40, 0.05) << "top band row " << y;
        for (int y = 600 - kBandRows; y < 600; ++y) EXPECT_NEAR(darkness(y), 0.40, 0.05) << "bottom band row " << y;
        for (int i = 0; i < kBandEdgeRows; ++i) {
            EXPECT_LT(darkness(kBandRows + i), darkness(kBandRows + i - 1) + 1e-9) << "top edge row " << i;
            EXPECT_LT(darkness(599 - kBandRows - i), darkness(600 - kBandRows - i) + 1e-9) << "bottom edge row " << i;
        }
        EXPECT_EQ(darkness(kBandRows + kBandEdgeRows), 0.0) << "the playfield itself is left alone";
        EXPECT_EQ(darkness(kBottomBandTop - 1), 0.0);
        EXPECT_EQ(darkness(300), 0.0);
    }
}

TEST_F(FeedbackTest, TheFrogIsDrawnOverTheBottomBandAndItsIcons) {
    StartLevel();
    Game& game = Game::Instance();
    game.insects.clear();
    game.RunStateHandler(0.02f);
    IRect rect;
    ASSERT_TRUE(game.frog.ScreenRect(rect));
    ASSERT_GT(rect.bottom, text_layout::kBottomBandTop + 20) << "the frog starts on the bottom band";
    const std::vector<uint16_t> frame = Frame();
    const auto opaque = OpaqueFrogPixels(game.frog);
    ASSERT_GT(opaque.size(), 500u);
    EXPECT_EQ(CoveredPixels(frame, opaque), 0) << "nothing lies over the frog";
    // The HUD once more: its band darkens the frame again, the frog too
    // unless the HUD draws it back on top.
    std::copy(frame.begin(), frame.end(), Screen().Data());
    game.DrawHud(0.0f, false, false);
    EXPECT_EQ(CoveredPixels(Frame(), opaque), 0) << "the frog is drawn over the band again";
}

// A refused jump moves only the drawn frog: toward the refused direction,
// never more than 6 px, and back where it was within 0.15 s.
TEST_F(FeedbackTest, ARefusedJumpBumpsTheDrawnFrogAndBringsItBack) {
    StartLevel();
    Game& game = Game::Instance();
    Frog& frog = game.frog;
    frog.Update(0.02f);
    ASSERT_EQ(frog.state, FS_IDLE);
    const float y = frog.y;
    auto shiftNow = [&]() {
        // The drawn frog against the same frame without the bump.
        ClearScreen();
        frog.RedrawFrom(-1000);
        const Box bumped = InkBox();
        const float bump = frog.bumpTime;
        frog.bumpTime = Frog::kBumpSeconds;
        ClearScreen();
        frog.RedrawFrom(-1000);
        const Box still = InkBox();
        frog.bumpTime = bump;
        // Measured at an edge the screen does not cut.
        const int dx = still.left > 0 ? bumped.left - still.left : bumped.right - still.right;
        const int dy = still.top > 0 ? bumped.top - still.top : bumped.bottom - still.bottom;
        return std::pair{dx, dy};
    };
    struct Case {
        int command;
        int dx, dy;  // the bump's direction on the screen
    };
    // The bottom row: a jump down leaves the world; sideways the frog is put
    // against the world's edges.
    const Case cases[] = {{FS_MOVE_DOWN, 0, 1}, {FS_MOVE_LEFT, -1, 0}, {FS_MOVE_RIGHT, 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        if (c.command == FS_MOVE_LEFT) frog.SetX(20.0f);
        if (c.command == FS_MOVE_RIGHT) frog.SetX(780.0f);
        const float startX = frog.x;
        frog.PushCommand(c.command);
        frog.Update(0.0f);  // the idle frog takes the command and refuses it
        ASSERT_EQ(frog.state, FS_IDLE);
        int farthest = 0;
        float t = 0.0f;
        while (t < 0.3f) {
            frog.Update(0.01f);
            t += 0.01f;
            const auto [dx, dy] = shiftNow();
            const int along = dx * c.dx + dy * c.dy;
            EXPECT_EQ(dx * c.dy + dy * c.dx, 0) << "only along the refused direction, at " << t;
            EXPECT_GE(along, 0);
            EXPECT_LE(along, 6) << "at " << t;
            farthest = std::max(farthest, along);
            if (t >= Frog::kBumpSeconds + 0.001f) {
                EXPECT_EQ(along, 0) << "back by 0.15 s, at " << t;
            }
            EXPECT_EQ(frog.state, FS_IDLE);
            EXPECT_EQ(frog.x, startX) << "the frog itself does not move";
            EXPECT_EQ(frog.y, y);
        }
        EXPECT_GE(farthest, 3) << "the bump is seen";
    }
}

TEST_F(FeedbackTest, ADyingFrogIsDrawnWhollyOnTheScreenWhereverItIs) {
    StartLevel();
    Frog& frog = Game::Instance().frog;
    frog.Update(0.02f);
    struct Case {
        float x;
        int state;
        bool clamped;
    };
    const Case cases[] = {
        {-20.0f, FS_DROWN, true}, {815.0f, FS_KNOCKED_OVER, true}, {-20.0f, FS_IDLE, false}, {815.0f, FS_IDLE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " state " + std::to_string(c.state));
        frog.SetX(c.x);
        frog.SetState(c.state);
        ClearScreen();
        frog.RedrawFrom(-1000);
        IRect rect;
        ASSERT_TRUE(frog.ScreenRect(rect));
        const Box ink = InkBox();
        ASSERT_FALSE(ink.Empty());
        const bool partlyOff = rect.left < 0 || rect.right > 799;
        EXPECT_TRUE(partlyOff) << "the position puts the sprite across the edge";
        const Point shift = frog.DrawShift();
        if (c.clamped) {
            EXPECT_GE(rect.left + shift.x, 0);
            EXPECT_LE(rect.right + shift.x, 799);
            EXPECT_EQ(frog.x, c.x) << "the position stays";
        } else {
            EXPECT_EQ(shift.x, 0) << "a living frog is drawn where it is";
        }
    }
}

// Run over: the dying frog is drawn after the traffic, so the car that hit
// it does not hide it.
TEST_F(FeedbackTest, ADyingFrogIsDrawnAboveTheCarThatHitIt) {
    StartLevel();
    Game& game = Game::Instance();
    game.insects.clear();
    TrackObject* car = nullptr;
    for (int tries = 0; tries < 500 && car == nullptr; ++tries) {
        game.UpdateWorld(0.1f, true);
        for (Area& area : game.areas) {
            if (area.areaType == AREA_RIVER) continue;
            for (ObjectTrack& track : area.tracks)
                for (auto& object : track.objects)
                    if (object->x > 200.0f && object->x < 600.0f) car = object.get();
        }
    }
    ASSERT_NE(car, nullptr);
    game.frog.SetPosition(car->x, car->y);
    game.frog.Detach();
    game.frog.SetState(FS_IDLE);
    game.UpdateScrollTarget();
    game.UpdateCamera(5.0f);
    ASSERT_TRUE(game.IsFrogUnderObjects()) << "an idle frog on the road is drawn under the traffic";
    game.RunStateHandler(0.0f);
    std::vector<uint16_t> frame = Frame();
    EXPECT_GT(CoveredPixels(frame, OpaqueFrogPixels(game.frog)), 100) << "while playing, the car covers the frog";

    game.frog.SetState(FS_KNOCKED_OVER);
    game.state = GS_FROG_DYING;
    game.RunStateHandler(0.0f);
    frame = Frame();
    const auto opaque = OpaqueFrogPixels(game.frog);
    ASSERT_GT(opaque.size(), 300u);
    EXPECT_EQ(CoveredPixels(frame, opaque), 0) << "the dying frog lies on top of the car";
}

TEST_F(FeedbackTest, ThePausedLevelIsADimmedCopyOfTheFrozenFrame) {
    using namespace text_layout;
    StartLevel();
    Game& game = Game::Instance();
    game.RunStateHandler(0.02f);
    // The frozen level as the pause draws it, without the panel: the level
    // step with zero time.
    game.RunStateHandler(0.0f);
    const std::vector<uint16_t> frozen = Frame();
    game.EnterPause();
    for (int step = 0; step < 3; ++step) {
        game.RunStateHandler(0.02f);
        double kept = 0.0, was = 0.0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const bool panel = x >= kPanelLeft && x < kPanelLeft + kPanelWidth && y >= kPanelTop &&
                                   y < kPanelTop + kPanelHeight;
                const bool cursor = x < 40 && y < 40;  // the pointer rests at (0, 0)
                if (panel || cursor) continue;
                const uint16_t a = PixelAt(x, y), b = frozen[static_cast<size_t>(y) * 800 + x];
                kept += (a >> 11) + ((a >> 5) & 63) / 2.0 + (a & 31);
                was += (b >> 11) + ((b >> 5) & 63) / 2.0 + (b & 31);
            }
        EXPECT_LT(kept, was * 0.85) << "at least 15 % darker, step " << step;
        EXPECT_GT(kept, was * 0.3) << "the level still shows, step " << step;
    }
    EXPECT_EQ(game.state, GS_PAUSED);
}

}  // namespace
