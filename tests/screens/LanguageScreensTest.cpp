// Every screen in every language, as a player sees it: the menus with their
// painted words, the options screen (both pages) and the help screen with the
// keys drawn over it, the credits at a fixed scroll, and a level with an
// in-level message and the pause. Golden pictures tests/screens/golden/
// <screen>-<language>.png.
#include <gtest/gtest.h>

#include <string>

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

TEST_P(LanguageScreens, TheOptionsAndTheirKeysPage) {
    Play({Settled(GS_TITLE_MENU), Key('O'), Settled(GS_OPTIONS), Key(platform::VK_DOWN_KEY),
          Key(platform::VK_DOWN_KEY), Until([] { return Game::Instance().options.focus == 2; }), Capture(Name("options")), Do([] {
              Game& game = Game::Instance();
              game.options.page = 1;
              game.options.focus = GA_CATCH;
              game.options.waitingAction = GA_PAUSE;
          }),
          Capture(Name("options-keys"))},
         "", GetParam());
}

TEST_P(LanguageScreens, ALevelWithAMessageAndThePause) {
    std::vector<Step> steps = StartGame();
    steps.push_back(Do([] { ScreenMessage::Instance().ShowTruckToTruck(); }));
    steps.push_back(Capture(Name("level-message"), 100, 10, 5));
    steps.push_back(Key('P'));
    steps.push_back(Settled(GS_PAUSED));
    steps.push_back(Capture(Name("pause"), 333, 3, 1));
    Play(steps, "", GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LanguageScreens, ::testing::Values("en", "de", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
