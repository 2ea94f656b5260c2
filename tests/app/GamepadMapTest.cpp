// What each gamepad button means in each state of the game.
#include <gtest/gtest.h>

#include "app/GamepadMap.h"
#include "platform/Platform.h"

namespace {

using platform::GamepadButton;

constexpr int kEsc = platform::VK_ESCAPE_KEY;
constexpr int kSpace = platform::VK_SPACE_KEY;
constexpr int kEnter = platform::VK_RETURN_KEY;

TEST(GamepadMap, DirectionsAreTheArrowKeysInEveryStateWithTheShippedKeys) {
    for (GameState state :
         {GS_LOADING, GS_PLAYING, GS_TITLE_MENU, GS_HIGH_SCORE, GS_PAUSED, GS_FROG_DYING, GS_OPTIONS}) {
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, state), platform::VK_UP_KEY) << state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Down, state), platform::VK_DOWN_KEY) << state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Left, state), platform::VK_LEFT_KEY) << state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Right, state), platform::VK_RIGHT_KEY) << state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Back, state), kEsc) << state;
    }
}

TEST(GamepadMap, FaceButtonsFollowTheState) {
    struct Case {
        GameState state;
        int a, b, x, y, start;
    };
    const Case cases[] = {
        {GS_TITLE_MENU, kEnter, 0, 'H', 'G', 'S'},  // A presses the highlight, START when the title opens
        {GS_PLAYING, kSpace, 0, 0, 0, 'P'},         // B never throws a running game away
        {GS_FROG_DYING, kSpace, 0, 0, 0, 'P'},
        {GS_FROG_DEAD, kSpace, 0, 0, 0, 'P'},
        {GS_PAUSED, kEnter, 0, 0, 0, 'P'},  // A presses the highlighted item, Start resumes
        {GS_HELP, kEnter, kEsc, 'C', 0, 'P'},
        {GS_CREDITS, kEnter, kEsc, 0, 0, 'P'},
        {GS_HIGH_SCORE, kEnter, kEsc, 0, 0, 'P'},  // Escape there stores the name typed so far
        {GS_OPTIONS, kEnter, kEsc, 0, 0, 'P'},
        {GS_LOADING, kSpace, 0, 0, 0, 'P'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Only the high-score screen has a name entry.
        if (c.state != GS_HIGH_SCORE) {
            EXPECT_EQ(GamepadKeyFor(GamepadButton::A, c.state, KeyBindings(), true), c.a);
        }
        EXPECT_EQ(GamepadKeyFor(GamepadButton::A, c.state), c.a) << "A in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::B, c.state), c.b) << "B in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::X, c.state), c.x) << "X in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Y, c.state), c.y) << "Y in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Start, c.state), c.start) << "Start in state " << c.state;
    }
}

// A player who moved the keyboard's keys keeps a controller that works: in a
// level the pad sends the keys now bound, on menus and the pause panel it
// still walks the highlight.
TEST(GamepadMap, InALevelThePadSendsTheKeysNowBound) {
    KeyBindings keys;
    ASSERT_TRUE(keys.Bind(GA_UP, 'I'));
    ASSERT_TRUE(keys.Bind(GA_CATCH, 'K'));
    ASSERT_TRUE(keys.Bind(GA_PAUSE, platform::VK_F1_KEY + 4));
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, GS_PLAYING, keys), 'I');
    EXPECT_EQ(GamepadKeyFor(GamepadButton::A, GS_PLAYING, keys), 'K');
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Start, GS_PAUSED, keys), platform::VK_F1_KEY + 4);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Down, GS_PLAYING, keys), platform::VK_DOWN_KEY);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, GS_TITLE_MENU, keys), platform::VK_UP_KEY);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, GS_PAUSED, keys), platform::VK_UP_KEY) << "the panel's highlight";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::A, GS_PAUSED, keys), kEnter);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::A, GS_OPTIONS, keys), kEnter);
}

TEST(GamepadMap, TheNameEntryHasItsOwnButtons) {
    const KeyBindings keys;
    EXPECT_EQ(GamepadKeyFor(GamepadButton::A, GS_HIGH_SCORE, keys, true), platform::VK_GAMEPAD_A_KEY) << "add";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::B, GS_HIGH_SCORE, keys, true), platform::VK_GAMEPAD_B_KEY) << "delete";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Start, GS_HIGH_SCORE, keys, true), platform::VK_GAMEPAD_MENU_KEY)
        << "store";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Back, GS_HIGH_SCORE, keys, true), kEsc) << "store and leave";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, GS_HIGH_SCORE, keys, true), platform::VK_UP_KEY);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Down, GS_HIGH_SCORE, keys, true), platform::VK_DOWN_KEY);
}

}  // namespace
