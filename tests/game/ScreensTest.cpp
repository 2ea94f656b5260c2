// The credits text and its scrolling, without pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "support/GameTestEnvironment.h"

namespace {

class ScreensTest : public ::testing::Test {
protected:
    testsupport::GameTestEnvironment env;
};

TEST_F(ScreensTest, CreditLinesKeepTheirLineFeedsAndAMissingFileLeavesNone) {
    Game& game = Game::Instance();
    // Covers an empty line, which stays as a lone line feed, and a last line that gets no feed
    // added.
    env.WriteDataFile("credits.txt", "TARVELLION\n- DESIGN -\n\nlast line without feed");
    game.LoadCredits();
    EXPECT_EQ(game.creditLines,
              (std::vector<std::string>{"TARVELLION\n", "- DESIGN -\n", "\n", "last line without feed"}));

    std::remove((env.dataDir + "/credits.txt").c_str());
    // A failed load must also drop the four lines of the load before.
    game.LoadCredits();
    EXPECT_TRUE(game.creditLines.empty());
}

TEST_F(ScreensTest, TheCreditsScrollUpAndStartAgainAfterTwoThousandPixels) {
    Game& game = Game::Instance();
    game.creditLines = {"a\n", "b\n"};
    // Starts from another state, so that SetState() really enters the credits.
    game.state = GS_TITLE_MENU;
    game.SetState(GS_CREDITS);
    EXPECT_EQ(game.creditsOffset, 0.0f);
    game.RunStateHandler(2.0f);
    EXPECT_FLOAT_EQ(game.creditsOffset, -50.0f) << "25 pixels a second";

    game.creditsOffset = -1999.0f;
    game.RunStateHandler(0.02f);
    EXPECT_FLOAT_EQ(game.creditsOffset, -1999.5f);
    // 0.04 seconds move the text by 1 pixel, from -1999.5 to -2000.5, which is past the limit; the
    // step before stopped just short of it.
    game.RunStateHandler(0.04f);
    EXPECT_EQ(game.creditsOffset, 0.0f) << "below -2000 the credits start from the top";

    // Entering the credits again while they run restarts them, without a new transition.
    game.creditsOffset = -700.0f;
    // Cleared by hand, so that the flag afterwards tells whether the second SetState() began a
    // transition.
    DirectDraw::Instance().fading = false;
    game.SetState(GS_CREDITS);
    EXPECT_EQ(game.creditsOffset, 0.0f);
    EXPECT_FALSE(DirectDraw::Instance().fading);
}

}  // namespace
