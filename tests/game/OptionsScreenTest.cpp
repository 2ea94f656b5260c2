// The options screen and the menus' highlight, worked with the keys and the
// mouse as the window procedure delivers them; every change is in the user
// settings file at once.
#include <gtest/gtest.h>

#include "app/UserSettings.h"
#include "app/WindowProc.h"
#include "game/Game.h"
#include "game/MessageTable.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"
#include "support/GameTestEnvironment.h"
#include "support/ProgramHarness.h"

namespace {

using namespace platform;

// Sends input through WindowProc, so the tests cover the whole way from a message to the game
// state, the settings in memory and the file on disk.
class OptionsScreenTest : public ::testing::Test {
protected:
    // The file is loaded first, as that also names the path that later changes are saved to. The
    // language is then fixed, so that the machine's locale cannot decide it, and only after that
    // are the settings applied to the game.
    void SetUp() override {
        settingsPath = env.dir + "/tarvellion.cfg";
        UserSettingsFile::Instance().Load(settingsPath);
        UserSettingsFile::Instance().values.language = "en";
        env.UseLanguage("en");
        Game::Instance().ApplyUserSettings();
    }
    void Key(int key) {
        Message m;
        m.type = MessageType::KeyDown;
        m.key = key;
        WindowProc(m);
    }
    // A release alone is enough for a click; no press is sent before it.
    void Click(int x, int y) {
        Message m;
        m.type = MessageType::MouseUp;
        m.x = x;
        m.y = y;
        WindowProc(m);
    }
    // Reads the file from disk at each call, so it shows only what has really been saved.
    std::string Saved() const { return testsupport::ReadWholeFile(settingsPath); }
    UserSettings& Settings() { return UserSettingsFile::Instance().values; }

    testsupport::GameTestEnvironment env;
    std::string settingsPath;
};

// The focus carries on from step to step. The rows are numbered from 0: music volume, effects
// volume, music, shadows, display, scaling, language and keys.
TEST_F(OptionsScreenTest, TheArrowsWalkTheRowsAndChangeTheirValuesWhichAreSavedAtOnce) {
    Game& game = Game::Instance();
    game.SetState(GS_TITLE_MENU);
    Key('O');
    ASSERT_EQ(game.state, GS_OPTIONS);
    EXPECT_EQ(game.options.focus, 0);

    // The engine is started so that the group volumes can be read back from it below.
    ASSERT_TRUE(SoundEngine::Instance().Init());
    Key(VK_LEFT_KEY);  // music volume 100 -> 90
    Key(VK_LEFT_KEY);
    EXPECT_EQ(Settings().musicVolume, 80);
    EXPECT_FLOAT_EQ(SoundEngine::Instance().GroupVolume(MixGroup::Music), 0.8f) << "10 % steps of linear gain";
    EXPECT_NE(Saved().find("musicVolume 80\n"), std::string::npos) << Saved();
    Key(VK_DOWN_KEY);
    // Ten presses lead from 100 to 0; the last two must not go below it.
    for (int i = 0; i < 12; ++i) Key(VK_LEFT_KEY);
    EXPECT_EQ(Settings().effectsVolume, 0) << "stops at silence";
    Key(VK_RIGHT_KEY);
    EXPECT_EQ(Settings().effectsVolume, 10);
    EXPECT_FLOAT_EQ(SoundEngine::Instance().GroupVolume(MixGroup::Effects), 0.1f);
    // Changing the effects must leave the music's group as it was.
    EXPECT_FLOAT_EQ(SoundEngine::Instance().GroupVolume(MixGroup::Music), 0.8f);

    Key(VK_DOWN_KEY);  // music
    Key(VK_RETURN_KEY);
    EXPECT_FALSE(game.musicOn);
    Key(VK_DOWN_KEY);  // shadows
    Key(VK_RETURN_KEY);
    EXPECT_FALSE(game.shadowsOn);
    Key(VK_DOWN_KEY);  // display
    // Set by hand, so that Enter has a known state to switch off.
    env.machine.SetFullScreen(true);
    Key(VK_RETURN_KEY);
    EXPECT_FALSE(env.machine.IsFullScreen());
    Key(VK_DOWN_KEY);  // scaling
    Key(VK_RETURN_KEY);
    EXPECT_FALSE(env.machine.IsSmoothScaling());
    for (const char* line : {"music 0\n", "shadows 0\n", "fullScreen 0\n", "scale sharp\n", "effectsVolume 10\n"})
        EXPECT_NE(Saved().find(line), std::string::npos) << line << Saved();

    Key(VK_DOWN_KEY);  // language
    Key(VK_RIGHT_KEY);
    EXPECT_EQ(MessageTable::Instance().Language(), "de");
    Key(VK_RIGHT_KEY);
    EXPECT_EQ(MessageTable::Instance().Language(), "ru");
    Key(VK_RIGHT_KEY);
    EXPECT_EQ(MessageTable::Instance().Language(), "en") << "round and round";
    // One step left from English wraps round to Russian, the last language.
    Key(VK_LEFT_KEY);
    EXPECT_NE(Saved().find("language ru\n"), std::string::npos) << Saved();

    Key(VK_UP_KEY);
    Key(VK_UP_KEY);
    // Two rows up from language, row 6, is the display row.
    EXPECT_EQ(game.options.focus, 4);
    Key(VK_ESCAPE_KEY);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
}

TEST_F(OptionsScreenTest, AKeyIsBoundOnTheKeysPageAndMovesTheFrogInALevel) {
    Game& game = Game::Instance();
    game.SetState(GS_OPTIONS);
    // Seven steps down lead from row 0 to the keys row.
    for (int i = 0; i < 7; ++i) Key(VK_DOWN_KEY);
    Key(VK_RETURN_KEY);
    ASSERT_EQ(game.options.page, 1);
    Key(VK_RETURN_KEY);  // hop up: waiting
    EXPECT_EQ(game.options.waitingAction, GA_UP);
    // While a key is awaited, Escape only ends the waiting. It is neither bound nor taken as
    // leaving the screen.
    Key(VK_ESCAPE_KEY);
    EXPECT_EQ(game.options.waitingAction, -1) << "Escape cancels";
    EXPECT_EQ(game.state, GS_OPTIONS);
    Key(VK_RETURN_KEY);
    Key('I');
    EXPECT_EQ(game.Keys().ActionFor('I'), GA_UP);
    // The new key replaces the up arrow, the first of the old list, and W and Keypad8 keep their
    // places.
    EXPECT_NE(Saved().find("keyUp I W Keypad8\n"), std::string::npos) << Saved();

    // A taken key swaps: pause takes W from hopping up, which gets P.
    Key(VK_DOWN_KEY);
    Key(VK_DOWN_KEY);
    Key(VK_DOWN_KEY);
    Key(VK_DOWN_KEY);
    Key(VK_DOWN_KEY);
    // The rows of this page follow the action numbers, so the focus can be compared with an action
    // directly.
    ASSERT_EQ(game.options.focus, GA_PAUSE);
    Key(VK_RETURN_KEY);
    Key('W');
    EXPECT_EQ(game.Keys().ActionFor('W'), GA_PAUSE);
    // P takes over the place W had, so both actions keep as many keys as before.
    EXPECT_EQ(game.Keys().ActionFor('P'), GA_UP);

    Key(VK_ESCAPE_KEY);
    EXPECT_EQ(game.options.page, 0) << "Escape leaves the keys page first";
    Key(VK_ESCAPE_KEY);
    ASSERT_EQ(game.state, GS_TITLE_MENU);

    // In a level: the new keys act, the old ones do nothing.
    game.state = GS_PLAYING;
    // The state was assigned directly and not through SetState, as only the handling of keys
    // matters here. The queue is emptied so that whatever it holds later comes from the keys
    // pressed below.
    game.frog.commandQueue.clear();
    Key(VK_UP_KEY);
    EXPECT_TRUE(game.frog.commandQueue.empty()) << "the up arrow is not bound any more";
    Key('I');
    EXPECT_FALSE(game.frog.commandQueue.empty());
    game.frog.commandQueue.clear();
    Key('W');
    EXPECT_EQ(game.state, GS_PAUSED) << "the pause key pauses";
    Key('W');
    EXPECT_EQ(game.state, GS_PLAYING) << "and resumes";
    Key('P');
    EXPECT_EQ(game.state, GS_PLAYING) << "P moves the frog now";
    // The queue was last emptied before W was pressed, and W only paused and resumed, so the
    // command is from P.
    EXPECT_FALSE(game.frog.commandQueue.empty());
}

TEST_F(OptionsScreenTest, DefaultKeysAndTheMouse) {
    Game& game = Game::Instance();
    // Changes a binding first, so that the reset has something to undo.
    ASSERT_TRUE(Settings().keys.Bind(GA_CATCH, 'K'));
    game.SetState(GS_OPTIONS);
    // Page 0, keys row (the eighth, 122 + 7 * 42 .. + 38).
    Click(300, 122 + 7 * 42 + 20);
    ASSERT_EQ(game.options.page, 1);
    // Row 6 of the keys page, right below the rows of the six actions: 122 + 6 * 42 + 20 = 394 is
    // inside it.
    Click(300, 122 + 6 * 42 + 20);  // default keys
    EXPECT_TRUE(game.Keys() == KeyBindings());
    // The same spot serves both pages: here it leads back to page 0, and at the end of the test it
    // leaves the screen.
    Click(400, 540);  // back: to the settings page
    EXPECT_EQ(game.options.page, 0);
    // A click on the left half of a volume's value steps down, on the right up.
    Click(470, 122 + 20);
    // Row 0 spans y 122 to 160, so 142 is its middle. An x of 470 falls in the left half of the
    // value and 690 in the right half.
    EXPECT_EQ(Settings().musicVolume, 90);
    Click(690, 122 + 20);
    EXPECT_EQ(Settings().musicVolume, 100);
    Click(50, 122 + 20);
    EXPECT_EQ(Settings().musicVolume, 100) << "outside the rows";
    Click(400, 540);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
}

TEST_F(OptionsScreenTest, TheMenusHighlightFollowsTheArrowsAndEnterPressesIt) {
    Game& game = Game::Instance();
    game.SetState(GS_TITLE_MENU);
    EXPECT_EQ(game.menuFocus, -1) << "nothing is lit until the keys ask";
    // The first arrow only lights the start button; the second moves on to help.
    Key(VK_RIGHT_KEY);
    Key(VK_RIGHT_KEY);  // start -> help
    // Emptied so that a command queued by the Enter below would be noticed.
    game.frog.commandQueue.clear();
    Key(VK_RETURN_KEY);
    EXPECT_EQ(game.state, GS_HELP);
    EXPECT_TRUE(game.frog.commandQueue.empty()) << "a menu's Enter is not the frog's";
    Key(VK_DOWN_KEY);  // back
    Key(VK_RETURN_KEY);
    EXPECT_EQ(game.state, GS_TITLE_MENU);
    // The pointer takes over from the keys.
    Key(VK_LEFT_KEY);
    EXPECT_NE(game.menuFocus, -1);
    Message move;
    move.type = MessageType::MouseMove;
    // The message carries no position of its own: the move itself is enough to put out the
    // highlight.
    WindowProc(move);
    EXPECT_EQ(game.menuFocus, -1);
    // Enter with nothing lit presses the first button: a new game.
    Key(VK_RETURN_KEY);
    EXPECT_EQ(game.state, GS_PLAYING);
}

}  // namespace
