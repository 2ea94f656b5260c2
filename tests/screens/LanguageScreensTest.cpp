// Every screen in every language, as a player sees it: the loading screen,
// the menus with their painted words, the options screen (both pages) and
// the help screen with the keys drawn over it, the credits at a fixed
// scroll, and a level with an in-level message. Golden pictures tests/screens/golden/
// <screen>-<language>.png.
#include <gtest/gtest.h>

#include <string>

#include "game/GameScore.h"
#include "game/ScreenMessage.h"
#include "platform/Platform.h"
#include "screens/ScreenScript.h"

namespace {

using screentest::ScreenTest;
using screentest::Step;

class LanguageScreens : public ScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Name(const std::string& screen) const { return screen + "-" + GetParam(); }
};

TEST_P(LanguageScreens, TheMenus) {
    Play({Settled(GS_TITLE_MENU), Capture(Name("title")), Key('H'), Settled(GS_HELP), Capture(Name("help")),
          Key('C'), Settled(GS_CREDITS), Until([] { return Game::Instance().creditsOffset < -130.0f; }),
          Capture(Name("credits")), Key(platform::VK_ESCAPE_KEY), Settled(GS_TITLE_MENU), Key('G'),
          Settled(GS_HIGH_SCORE), Capture(Name("highscores"))},
         "", GetParam());
}

// The pointer rests over another row than the keys chose: only the keys'
// row is lit.
TEST_P(LanguageScreens, TheOptionsAndTheirKeysPage) {
    Play({Settled(GS_TITLE_MENU), Key('O'), Settled(GS_OPTIONS), MouseAt(300, 310), Key(platform::VK_DOWN_KEY),
          Key(platform::VK_DOWN_KEY), Capture(Name("options")), Do([] {
              Game& game = Game::Instance();
              game.options.page = 1;
              game.options.focus = GA_CATCH;
              game.options.waitingAction = GA_PAUSE;
          }),
          Capture(Name("options-keys"))},
         "", GetParam());
}

// Halfway through the loading: the painted "LOADING..." and the bar.
TEST_P(LanguageScreens, TheLoadingScreen) {
    stepWhileLoading = true;
    Play({[](testsupport::ProgramRun& r) {
              return Game::Instance().state == GS_LOADING && r.machine.PresentCount() >= 60;
          },
          Capture(Name("loading"))},
         "", GetParam());
}

// The pause panel, the game-over card and the name entry in every language
// are tests/screens/FeedbackScreensTest.cpp's.
TEST_P(LanguageScreens, ALevelWithAMessage) {
    std::vector<Step> steps = StartGame();
    // The message says the points the jump was actually given.
    steps.push_back(Do([] { ScreenMessage::Instance().ShowTruckToTruck(GameScore::Instance().AddTruckToTruckTravel()); }));
    steps.push_back(Capture(Name("level-message"), 100, 10, 5));
    Play(steps, "", GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageScreens, ::testing::Values("en", "de", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
