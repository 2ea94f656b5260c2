/*
 * Feeds hand-made window messages to WindowProc and checks what they do to the game's state, the
 * frog's command queue, the name entry and the message queue. The tests put the game into a state
 * by assigning game.state directly, send keys, mouse releases or focus changes, and read the state
 * back. Controller buttons are first translated into keys and then take the same path as the
 * keyboard. Tests that type a name call Init and EnterScore first and let kNameInputGraceMs pass,
 * since the table ignores input before that.
 */
#include <gtest/gtest.h>

#include "app/GamepadMap.h"
#include "app/UserSettings.h"
#include "app/WindowProc.h"
#include "game/Game.h"
#include "game/HighScore.h"
#include "game/TextLayout.h"
#include "support/GameTestEnvironment.h"
#include "support/ProgramHarness.h"

namespace {

class InputTest : public ::testing::Test {
protected:
    // Sends only the key-down message. Letters for a name arrive as a separate Char message, so a
    // test that types has to send that one itself. repeat marks the message as coming from a key
    // held down.
    void Key(int key, bool repeat = false) {
        platform::Message m;
        m.type = platform::MessageType::KeyDown;
        m.key = key;
        m.repeat = repeat;
        WindowProc(m);
    }
    void Focus(bool gained) {
        platform::Message m;
        m.type = gained ? platform::MessageType::FocusGained : platform::MessageType::FocusLost;
        WindowProc(m);
    }
    void Release(int x, int y) {
        platform::Message m;
        m.type = platform::MessageType::MouseUp;
        m.x = x;
        m.y = y;
        WindowProc(m);
    }
    // Takes messages off the queue until it finds a Quit or the queue is empty. What it has read
    // is gone, so a second call reports only a Quit posted after the first, and a false result
    // leaves the queue empty.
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
    // These three are the states of a running level. The loop checks that pausing remembers which
    // one it left, so that resuming does not simply go to GS_PLAYING.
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

TEST_F(InputTest, EscapeInALevelOpensThePausePanelAndOnlyEscapeAgainAbandons) {
    Game& game = Game::Instance();
    for (GameState s : {GS_PLAYING, GS_FROG_DYING, GS_FROG_DEAD}) {
        game.state = s;
        // The highlight starts on the other item on purpose; otherwise the check for Resume could
        // pass without the panel resetting it.
        game.pauseItem = Game::PAUSE_BACK_TO_TITLE;
        Key(27);
        EXPECT_EQ(game.state, GS_PAUSED) << s;
        EXPECT_EQ(game.pausedState, s);
        EXPECT_EQ(game.pauseItem, Game::PAUSE_RESUME) << "Resume is highlighted first";
        Key(27);
        EXPECT_EQ(game.state, GS_TITLE_MENU) << s;
    }
    // Outside a level Escape does what it always did.
    for (GameState s : {GS_GAME_OVER, GS_WORLD_DONE, GS_SHOW_DOWN, GS_HELP, GS_CREDITS}) {
        game.state = s;
        Key(27);
        EXPECT_EQ(game.state, GS_TITLE_MENU) << s;
    }
    EXPECT_FALSE(QuitPosted());
}

TEST_F(InputTest, HeldKeysRepeatOnlyTheFrogsMovesNeverAScreenChange) {
    Game& game = Game::Instance();
    HighScore::Instance().Init();
    // A held Escape: one press, then repeats that change nothing.
    game.state = GS_PLAYING;
    Key(27);
    for (int i = 0; i < 30; ++i) Key(27, true);
    EXPECT_EQ(game.state, GS_PAUSED) << "a second of held Escape neither abandons the game nor quits";
    EXPECT_FALSE(QuitPosted());
    Key(27);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    for (int i = 0; i < 30; ++i) Key(27, true);
    EXPECT_FALSE(QuitPosted()) << "the held Escape that left the game does not end the program";
    struct Case {
        GameState state;
        int key;
    };
    // A fresh press of these keys changes the screen or, for E, posts a Quit, so an unchanged
    // state shows that the repeat was ignored. E leaves the state alone either way and is covered
    // by the QuitPosted check after the loop.
    const Case screenKeys[] = {{GS_PLAYING, 'P'}, {GS_PAUSED, 'P'}, {GS_TITLE_MENU, 'H'}, {GS_TITLE_MENU, 'G'},
                               {GS_HELP, 'C'},    {GS_HELP, 'M'},   {GS_CREDITS, 'M'},     {GS_HIGH_SCORE, 'M'},
                               {GS_TITLE_MENU, 'E'}, {GS_PAUSED, 13}};
    for (const Case& c : screenKeys) {
        game.state = c.state;
        // Gives the paused cases a level to return to, so a repeat that wrongly resumed would show
        // as GS_PLAYING.
        game.pausedState = GS_PLAYING;
        Key(c.key, true);
        EXPECT_EQ(game.state, c.state) << "repeat of " << c.key << " in " << c.state;
    }
    game.state = GS_TITLE_MENU;
    const bool shadows = game.shadowsOn, music = game.musicOn;
    Key('T', true);
    Key('U', true);
    EXPECT_EQ(game.shadowsOn, shadows);
    EXPECT_EQ(game.musicOn, music);
    EXPECT_FALSE(QuitPosted());
    // Held arrows keep hopping, a held Space keeps catching.
    game.state = GS_PLAYING;
    game.frog.state = FS_IDLE;
    // The codes are Left, Up, Right, Down and Space. Clearing the queue before each key ties the
    // single command to that key, and after the loop the queue still holds the one from Space.
    for (int key : {37, 38, 39, 40, 32}) {
        game.frog.commandQueue.clear();
        Key(key, true);
        ASSERT_EQ(game.frog.commandQueue.size(), 1u) << key;
    }
    EXPECT_EQ(game.frog.commandQueue.front(), FS_CATCH_INSECT);
}

TEST_F(InputTest, ThePausePanelTakesTheArrowsEnterAndTheMouseAndNoKeyReachesTheFrog) {
    Game& game = Game::Instance();
    game.state = GS_PLAYING;
    game.frog.state = FS_IDLE;
    game.frog.commandQueue.clear();
    Key('P');
    ASSERT_EQ(game.state, GS_PAUSED);
    // Up has no effect on the first item, Down moves to the second, and the Space that follows
    // does not choose it, so the panel is still open with its last item highlighted.
    for (int key : {37, 38, 39, 40, 32}) Key(key);
    EXPECT_TRUE(game.frog.commandQueue.empty()) << "a move queued now would jump the moment the game resumes";
    EXPECT_EQ(game.pauseItem, Game::PAUSE_BACK_TO_TITLE) << "Down was the last arrow";
    Key(38);
    EXPECT_EQ(game.pauseItem, Game::PAUSE_RESUME);
    Key(38);
    EXPECT_EQ(game.pauseItem, Game::PAUSE_RESUME) << "the highlight stops at the first item";
    Key(13);
    EXPECT_EQ(game.state, GS_PLAYING) << "Enter on Resume resumes";
    Key(27);
    Key(40);
    Key(13);
    EXPECT_EQ(game.state, GS_TITLE_MENU) << "Enter on Back to the title abandons";

    // The mouse: a release on an item chooses it.
    game.state = GS_FROG_DEAD;
    Key('P');
    // The item's rectangle is found from the panel's own line table, so the click follows the
    // layout if the lines are moved.
    Release(400, text_layout::kPanelLineY[Game::PAUSE_BACK_TO_TITLE] + 10);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    game.state = GS_FROG_DEAD;
    Key('P');
    Release(100, 100);
    EXPECT_EQ(game.state, GS_PAUSED) << "outside the items nothing happens";
    Release(400, text_layout::kPanelLineY[Game::PAUSE_RESUME] + 10);
    EXPECT_EQ(game.state, GS_FROG_DEAD);
}

// The keys of one's own with the panel, the repeat rule and the name entry:
// W A S D and the keypad hop (held too) but never reach the frog under the
// panel, the key bound to pause resumes from it, and during a name entry
// the letters only write the name.
TEST_F(InputTest, BoundKeysKeepThePanelTheRepeatRuleAndTheNameEntry) {
    using platform::VK_NUMPAD0_KEY;
    Game& game = Game::Instance();
    game.state = GS_PLAYING;
    game.frog.state = FS_IDLE;
    // The keypad keys 8 and 2 are written as offsets from the 0 key, whose codes run on without a
    // gap.
    for (int key : {int('W'), int('A'), int('S'), int('D'), VK_NUMPAD0_KEY + 8, VK_NUMPAD0_KEY + 2}) {
        game.frog.commandQueue.clear();
        Key(key, true);
        EXPECT_EQ(game.frog.commandQueue.size(), 1u) << "held " << key << " keeps hopping";
    }
    game.frog.commandQueue.clear();
    Key('P', true);
    EXPECT_EQ(game.state, GS_PLAYING) << "a held pause key does not pause again";

    // Four past F1 is F5, which replaces P as the pause key. The checks below need both halves: F5
    // has to pause and resume, and P has to do nothing any more.
    ASSERT_TRUE(UserSettingsFile::Instance().values.keys.Bind(GA_PAUSE, platform::VK_F1_KEY + 4));
    Key(platform::VK_F1_KEY + 4);
    ASSERT_EQ(game.state, GS_PAUSED);
    for (int key : {int('W'), int('A'), int('S'), int('D'), VK_NUMPAD0_KEY + 4, int(platform::VK_SPACE_KEY)}) Key(key);
    EXPECT_TRUE(game.frog.commandQueue.empty()) << "no bound key reaches the frog under the panel";
    EXPECT_EQ(game.state, GS_PAUSED);
    Key('P');
    EXPECT_EQ(game.state, GS_PAUSED) << "P pauses no more";
    Key(platform::VK_F1_KEY + 4);
    EXPECT_EQ(game.state, GS_PLAYING) << "the bound pause key resumes";
    Key(platform::VK_F1_KEY + 4);
    Key(GamepadKeyForGame(platform::GamepadButton::Start));
    EXPECT_EQ(game.state, GS_PLAYING) << "so does the pad's Start";

    HighScore& table = HighScore::Instance();
    table.Init();
    ASSERT_TRUE(table.EnterScore(5000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    game.state = GS_HIGH_SCORE;
    // A real key press delivers a key-down and then a character, so both are sent. W and S would
    // otherwise move the frog, and the name must receive each letter once and not twice.
    for (int key : {'W', 'S', 'O', 'G'}) {
        Key(key);
        platform::Message c;
        c.type = platform::MessageType::Char;
        c.character = key;
        WindowProc(c);
    }
    EXPECT_EQ(game.state, GS_HIGH_SCORE);
    EXPECT_EQ(table.enteredName, "WSOG");
    EXPECT_TRUE(game.frog.commandQueue.empty()) << "the letters only write the name";
}

TEST_F(InputTest, LosingTheFocusInALevelPausesItAndTheGameStaysPaused) {
    Game& game = Game::Instance();
    for (GameState s : {GS_PLAYING, GS_FROG_DYING, GS_FROG_DEAD}) {
        game.state = s;
        Focus(false);
        EXPECT_EQ(game.state, GS_PAUSED) << s;
        EXPECT_EQ(game.pausedState, s);
        Focus(true);
        EXPECT_EQ(game.state, GS_PAUSED) << "the player resumes, not the focus";
        // The game is already paused at this second loss. Storing the current state again would
        // overwrite the level state with GS_PAUSED, and P could no longer bring the level back.
        Focus(false);
        EXPECT_EQ(game.pausedState, s) << "a second loss keeps the state to return to";
        Key('P');
        EXPECT_EQ(game.state, s);
    }
    for (GameState s : {GS_TITLE_MENU, GS_HELP, GS_GAME_OVER, GS_HIGH_SCORE, GS_SHOW_DOWN}) {
        game.state = s;
        Focus(false);
        EXPECT_EQ(game.state, s) << "outside a level the focus only stops the clock";
        Focus(true);
    }
}

TEST_F(InputTest, APadAloneEntersAName) {
    Game& game = Game::Instance();
    HighScore& table = HighScore::Instance();
    table.Init();
    table.enteredName.clear();
    game.state = GS_HIGH_SCORE;
    ASSERT_TRUE(table.EnterScore(5000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    // Translates the button anew for each press, with the state and editing flag of that moment.
    // That is why B deletes a letter while a name is being entered and leads back to the title
    // once it is stored.
    auto pad = [&](platform::GamepadButton button, int times = 1) {
        for (int i = 0; i < times; ++i) Key(GamepadKeyFor(button, game.state, game.Keys(), table.IsEditing()));
    };
    using platform::GamepadButton;
    pad(GamepadButton::Up, 2);  // A -> C
    pad(GamepadButton::A);
    pad(GamepadButton::Down, 2);  // back to A
    pad(GamepadButton::A);
    // The offered letter stays where it was after being added, so one step down from A goes past
    // the start of the list to its end.
    pad(GamepadButton::Down);  // wraps to the last letter, Я
    pad(GamepadButton::A);
    EXPECT_EQ(table.enteredName, "CA\x9f");
    pad(GamepadButton::B);
    EXPECT_EQ(table.enteredName, "CA");
    EXPECT_EQ(game.state, GS_HIGH_SCORE);
    pad(GamepadButton::Start);
    EXPECT_FALSE(table.IsEditing()) << "Start stores the name";
    EXPECT_EQ(table.entries.front().name, "CA");
    EXPECT_NE(testsupport::ReadWholeFile(env.dataDir + "/HighScore.txt").find("*5000:CA\n"), std::string::npos);
    EXPECT_EQ(game.state, GS_HIGH_SCORE);
    pad(GamepadButton::B);
    EXPECT_EQ(game.state, GS_TITLE_MENU) << "after the name, B is the way back";

    // Back stores what was entered and leaves, as Escape does.
    game.state = GS_HIGH_SCORE;
    // A new entry starts with the last name, so without clearing it the result would begin with
    // "CA". The offered letter is back at A for the new entry, which is why a single press of the
    // A button gives the name "A".
    table.enteredName.clear();
    ASSERT_TRUE(table.EnterScore(6000));
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    pad(GamepadButton::A);
    pad(GamepadButton::Back);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    EXPECT_FALSE(table.IsEditing());
    EXPECT_EQ(table.entries.front().score, 6000);
    EXPECT_EQ(table.entries.front().name, "A");
}

TEST_F(InputTest, TheScreenKeysMoveBetweenTheScreens) {
    Game& game = Game::Instance();
    HighScore::Instance().Init();
    struct Case {
        GameState from;
        int key;
        GameState to;
    };
    // The last rows are keys that must do nothing where they are pressed: H on the help screen, C
    // on the credits and G during a level.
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
    // Quitting shows in the message queue and not in the state. The first QuitPosted call takes
    // that message out, so the second check can be met only by the Escape sent while loading.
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
    env.machine.AdvanceTicks(HighScore::kNameInputGraceMs);
    game.state = GS_HIGH_SCORE;
    // The character writes the letter, while the key-down of the same key would leave the
    // high-score screen if no name were being entered. The name being exactly "M" also shows that
    // the key-down adds no second letter.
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
    // x = 636 lies on the button's edge and does not count; one pixel further, at 637, the music
    // switch reacts.
    Release(636, 130);
    EXPECT_TRUE(game.musicOn) << "on the border";
    Release(637, 130);
    EXPECT_FALSE(game.musicOn);
    Release(700, 200);
    EXPECT_FALSE(game.shadowsOn);
    Release(300, 300);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    // The same spot means different buttons on different screens: at 300, 540 the title leads to
    // the help and the help to the credits, while 400, 540 goes back to the title or on to the
    // high scores.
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
    // Starts from no focus, so the flag has to be set by the FocusGained message for the first
    // check to pass.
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
