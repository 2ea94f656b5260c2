#include <gtest/gtest.h>

#include "app/WindowProc.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "support/GameTestEnvironment.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    void Key(int key) {
        platform::Message m;
        m.type = platform::MessageType::KeyDown;
        m.key = key;
        WindowProc(m);
    }
    void Release(int x, int y) {
        platform::Message m;
        m.type = platform::MessageType::MouseUp;
        m.x = x;
        m.y = y;
        WindowProc(m);
    }
    bool QuitPosted() {
        platform::Message m;
        while (env.machine.PeekMessage(m, true))
            if (m.type == platform::MessageType::Quit) return true;
        return false;
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(InputTest, PausePausesOnlyTheLevelStatesAndResumesWhereItStopped) {
    Game& game = Game::Instance();
    for (GameState s : {GS_PLAYING, GS_FROG_DYING, GS_FROG_DEAD}) {
        game.state = s;
        Key('P');
        EXPECT_EQ(game.state, GS_PAUSED);
        EXPECT_EQ(game.pausedState, s);
        Key('P');
        EXPECT_EQ(game.state, s);
    }
    game.state = GS_TITLE_MENU;
    Key('P');
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    game.state = GS_PAUSED;
    Key(27);
    EXPECT_EQ(game.state, GS_TITLE_MENU) << "Escape abandons the paused game";
}

TEST_F(InputTest, TheScreenKeysMoveBetweenTheScreens) {
    Game& game = Game::Instance();
    HighScore::Instance().Init();
    struct Case {
        GameState from;
        int key;
        GameState to;
    };
    const Case cases[] = {
        {GS_TITLE_MENU, 'H', GS_HELP},     {GS_HELP, 'C', GS_CREDITS},         {GS_CREDITS, 'M', GS_TITLE_MENU},
        {GS_TITLE_MENU, 'G', GS_HIGH_SCORE}, {GS_HIGH_SCORE, 'M', GS_TITLE_MENU}, {GS_HELP, 'M', GS_TITLE_MENU},
        {GS_HELP, 27, GS_TITLE_MENU},      {GS_CREDITS, 27, GS_TITLE_MENU},    {GS_HIGH_SCORE, 27, GS_TITLE_MENU},
        {GS_GAME_OVER, 27, GS_TITLE_MENU}, {GS_HELP, 'H', GS_HELP},            {GS_CREDITS, 'C', GS_CREDITS},
        {GS_PLAYING, 'G', GS_PLAYING},
    };
    for (const Case& c : cases) {
        game.state = c.from;
        Key(c.key);
        EXPECT_EQ(game.state, c.to) << c.from << " key " << c.key;
    }
    EXPECT_FALSE(QuitPosted());
    game.state = GS_TITLE_MENU;
    Key('E');
    EXPECT_TRUE(QuitPosted());
    game.state = GS_LOADING;
    Key(27);
    EXPECT_TRUE(QuitPosted());
}

TEST_F(InputTest, MDuringNameEntryIsALetterNotTheWayOut) {
    Game& game = Game::Instance();
    HighScore& table = HighScore::Instance();
    table.Init();
    ASSERT_TRUE(table.EnterScore(5000));
    game.state = GS_HIGH_SCORE;
    platform::Message c;
    c.type = platform::MessageType::Char;
    c.character = 'M';
    WindowProc(c);
    Key('M');
    EXPECT_EQ(game.state, GS_HIGH_SCORE);
    EXPECT_EQ(table.enteredName, "M");
    Key(27);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    EXPECT_FALSE(table.IsEditing());
    EXPECT_EQ(table.entries.front().name, "M") << "Escape stores the name";
}

TEST_F(InputTest, ButtonsActOnlyStrictlyInsideTheirRectangles) {
    Game& game = Game::Instance();
    game.state = GS_TITLE_MENU;
    game.musicOn = true;
    Release(636, 130);
    EXPECT_TRUE(game.musicOn) << "on the border";
    Release(637, 130);
    EXPECT_FALSE(game.musicOn);
    Release(700, 200);
    EXPECT_FALSE(game.shadowsOn);
    Release(300, 300);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    Release(300, 540);
    EXPECT_EQ(game.state, GS_HELP);
    Release(300, 540);
    EXPECT_EQ(game.state, GS_CREDITS);
    Release(400, 540);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    Release(400, 540);
    EXPECT_EQ(game.state, GS_HIGH_SCORE);
    Release(400, 540);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    Release(650, 540);
    EXPECT_TRUE(QuitPosted());
    game.state = GS_PLAYING;
    Release(100, 540);
    EXPECT_EQ(game.state, GS_PLAYING) << "no buttons while playing";
}

TEST_F(InputTest, FocusMessagesSetTheFlagAndTheCursorMessageHidesTheSystemCursor) {
    SetWindowFocus(false);
    platform::Message m;
    m.type = platform::MessageType::FocusGained;
    WindowProc(m);
    EXPECT_TRUE(WindowHasFocus());
    m.type = platform::MessageType::FocusLost;
    WindowProc(m);
    EXPECT_FALSE(WindowHasFocus());
    m.type = platform::MessageType::SetCursor;
    WindowProc(m);
    EXPECT_FALSE(env.machine.IsCursorShown());
}

}  // namespace
