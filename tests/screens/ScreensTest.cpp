// Whole screens of the real program, compared with their golden pictures in
// tests/screens/golden: the menu screens, the credits at fixed scroll
// offsets, the name entry at each phase of its blink, and a level with its
// HUD, messages and score popups (the pause panel is FeedbackScreensTest's).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frog/Frog.h"
#include "game/GameScore.h"
#include "insects/Insect.h"
#include "screens/ScreenScript.h"
#include "world/WaterLilyGoal.h"

namespace {

using screentest::ProgramRun;
using screentest::ScreenTest;
using screentest::Step;

constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kUp = 38;

TEST_F(ScreenTest, TitleWithTheStartButtonUnderThePointer) {
    Play({Settled(GS_TITLE_MENU), MouseAt(130, 540), Capture("title")});
}

TEST_F(ScreenTest, HelpWithTheCreditsButtonUnderThePointer) {
    Play({Settled(GS_TITLE_MENU), Key('H'), Settled(GS_HELP), MouseAt(330, 540), Capture("help")});
}

TEST_F(ScreenTest, CreditsAtThreeScrollOffsets) {
    // 25 px a second: the first lines, the middle of the text, the logos.
    auto scrolledTo = [](float offset) { return Until([offset] { return Game::Instance().creditsOffset <= offset; }); };
    Play({Settled(GS_TITLE_MENU), Key('H'), Settled(GS_HELP), Key('C'), Settled(GS_CREDITS), scrolledTo(-100.0f),
          Capture("credits-100"), scrolledTo(-700.0f), Capture("credits-700"), scrolledTo(-1300.0f),
          Capture("credits-1300")});
}

TEST_F(ScreenTest, TheEditedRowOfTheHighScoreTableBlinksOffInOneOfThreePhases) {
    std::vector<Step> steps = StartGame();
    // A game that ends at once with a score for the middle of the table.
    steps.push_back(Do([] {
        GameScore::Instance().score = 650;
        Game::Instance().level.lives = 0;
    }));
    steps.push_back(Settled(GS_HIGH_SCORE));
    steps.push_back([](ProgramRun& r) { return r.NameEntryTakesKeys(); });
    for (char c : std::string("Golden"))
        steps.push_back([c](ProgramRun& r) {
            r.Char(c);
            return true;
        });
    steps.push_back(Settled(GS_HIGH_SCORE));
    for (uint32_t phase : {0u, 1u, 2u})
        steps.push_back(Capture(phase == 0 ? "highscore-edit-hidden" : "highscore-edit-shown", 333, 3, phase));
    steps.push_back(Key(kEscape));
    Play(steps);
}

TEST_F(ScreenTest, ATimeOutShowsItsMessageAndTheLivesBlink) {
    std::vector<Step> steps = StartGame();
    steps.push_back(Do([] { Game::Instance().level.timeLeft = 0.1f; }));
    steps.push_back(Until([] { return Game::Instance().state == GS_FROG_DYING; }));
    steps.push_back(Capture("timeout-lives-shown", 500, 2, 0));
    steps.push_back(Capture("timeout-lives-blink", 500, 2, 1));
    Play(steps);
}

// The last frog of the level jumps home high up in the scrolled view, just
// after catching an insect: the time bonus popup, the level's message and the
// blinking goal icons.
TEST_F(ScreenTest, TheLastFrogHomeInAScrolledView) {
    std::vector<Step> steps = StartGame();
    steps.push_back(Do([] {
        Game& game = Game::Instance();
        game.level.frogsLeft = 1;
        game.frog.SetPosition(game.goal->x, game.goal->y - 75.0f);
    }));
    steps.push_back(Until([] {
        const Game& game = Game::Instance();
        return game.viewTarget.y > 0 && game.viewPos.y == static_cast<float>(game.viewTarget.y);
    }));
    steps.push_back(Do([] {
        Game& game = Game::Instance();
        auto butterfly = std::make_unique<Insect>();
        butterfly->Init(IK_BUTTERFLY);
        butterfly->x = game.frog.x + 30.0f;
        butterfly->y = game.frog.y + 20.0f;
        butterfly->speed = 0.0f;
        butterfly->GameObject::SetState(INS_FLY_LEFT);
        game.insects.push_back(std::move(butterfly));
    }));
    steps.push_back(Key(kSpace));
    steps.push_back(Until([] { return Game::Instance().frog.state == FS_CATCH_INSECT; }));
    steps.push_back(Until([] { return Game::Instance().frog.state == FS_IDLE; }));
    steps.push_back(Key(kUp));
    steps.push_back(Until([] { return Game::Instance().frog.state == FS_FINISH; }));
    steps.push_back(Capture("goal-icons-shown", 500, 2, 0));
    steps.push_back(Capture("goal-icons-blink", 500, 2, 1));
    Play(steps);
}

}  // namespace
