// The screens that tell the player what is happening: the HUD on its bands
// over a busy road, and in every language the pause panel over the dimmed
// level, the game-over card and the name entry with its cursor. The English
// pictures are <name>.png, the others <name>-<language>.png.
#include <gtest/gtest.h>

#include <string>

#include "game/GameScore.h"
#include "game/HighScore.h"
#include "screens/ScreenScript.h"

namespace {

using screentest::ScreenTest;
using screentest::Step;

// Waits `frames` main-loop waits.
Step Frames(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left](testsupport::ProgramRun&) { return --*left <= 0; };
}

Step Type(const std::string& text) {
    return [text](testsupport::ProgramRun& r) {
        for (char c : text) r.Char(static_cast<unsigned char>(c));
        return true;
    };
}

// The last life about to run out, with a score that enters the table.
Step EndTheGameSoon() {
    return [](testsupport::ProgramRun&) {
        Game& game = Game::Instance();
        game.level.lives = 1;
        if (game.level.timeLeft > 1.0f) game.level.timeLeft = 1.0f;
        GameScore::Instance().score = 4321;
        return true;
    };
}

TEST_F(ScreenTest, TheHudOnItsBandsOverABusyRoad) {
    std::vector<Step> steps = StartGame();
    steps.push_back(Frames(90));
    steps.push_back(Capture("level_hud"));
    Play(steps);
}

class FeedbackScreens : public ScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    std::string Name(const std::string& screen) const {
        return GetParam() == "en" ? screen : screen + "-" + GetParam();
    }
};

TEST_P(FeedbackScreens, ThePausePanelOverTheDimmedLevel) {
    std::vector<Step> steps = StartGame();
    steps.push_back(Frames(60));
    steps.push_back(Key(27));
    steps.push_back(Settled(GS_PAUSED));
    steps.push_back(Capture(Name("pause_panel")));
    steps.push_back(Key(40));
    steps.push_back(Frames(2));
    steps.push_back(Capture(Name("pause_panel_back")));
    Play(steps, "", GetParam());
}

TEST_P(FeedbackScreens, TheGameOverCardAndTheNameEntryWithItsCursor) {
    std::vector<Step> steps = StartGame();
    steps.push_back(EndTheGameSoon());
    steps.push_back(Until([] { return Game::Instance().state == GS_GAME_OVER && Game::Instance().gameOverTimer > 1.0f; }));
    steps.push_back(Capture(Name("game_over")));
    steps.push_back(Settled(GS_HIGH_SCORE));
    steps.push_back([](testsupport::ProgramRun& r) { return r.NameEntryTakesKeys(); });
    steps.push_back(Type("Frog"));
    steps.push_back(Frames(2));
    // The cursor blinks: shown in two of every three 333 ms periods.
    steps.push_back(Capture(Name("name_entry"), 333, 3, 1));
    steps.push_back(Key(platform::VK_UP_KEY));
    steps.push_back(Capture(Name("name_entry_offered_letter"), 333, 3, 2));
    Play(steps, "", GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, FeedbackScreens, ::testing::Values("en", "de", "ru"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
