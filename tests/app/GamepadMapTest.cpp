// What each gamepad button means in each state of the game.
#include <gtest/gtest.h>

#include "app/GamepadMap.h"
#include "platform/Platform.h"

namespace {

using platform::GamepadButton;

constexpr int kEsc = platform::VK_ESCAPE_KEY;
constexpr int kSpace = platform::VK_SPACE_KEY;

TEST(GamepadMap, DirectionsAreTheArrowKeysInEveryState) {
    for (GameState state : {GS_LOADING, GS_PLAYING, GS_TITLE_MENU, GS_HIGH_SCORE, GS_PAUSED, GS_FROG_DYING}) {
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
        {GS_TITLE_MENU, 'S', 0, 'H', 'G', 'S'},
        {GS_PLAYING, kSpace, 0, 0, 0, 'P'},  // B never throws a running game away
        {GS_FROG_DYING, kSpace, 0, 0, 0, 'P'},
        {GS_FROG_DEAD, kSpace, 0, 0, 0, 'P'},
        {GS_PAUSED, platform::VK_RETURN_KEY, 0, 0, 0, 'P'},  // A presses the highlighted item
        {GS_HELP, kSpace, kEsc, 'C', 0, 'P'},
        {GS_CREDITS, kSpace, kEsc, 0, 0, 'P'},
        {GS_HIGH_SCORE, kSpace, kEsc, 0, 0, 'P'},  // Escape there stores the name typed so far
        {GS_LOADING, kSpace, 0, 0, 0, 'P'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // Only the high-score screen has a name entry.
        if (c.state != GS_HIGH_SCORE) {
            EXPECT_EQ(GamepadKeyFor(GamepadButton::A, c.state, true), c.a);
        }
        EXPECT_EQ(GamepadKeyFor(GamepadButton::A, c.state), c.a) << "A in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::B, c.state), c.b) << "B in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::X, c.state), c.x) << "X in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Y, c.state), c.y) << "Y in state " << c.state;
        EXPECT_EQ(GamepadKeyFor(GamepadButton::Start, c.state), c.start) << "Start in state " << c.state;
    }
}

TEST(GamepadMap, TheNameEntryHasItsOwnButtons) {
    EXPECT_EQ(GamepadKeyFor(GamepadButton::A, GS_HIGH_SCORE, true), platform::VK_GAMEPAD_A_KEY) << "add the letter";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::B, GS_HIGH_SCORE, true), platform::VK_GAMEPAD_B_KEY) << "delete one";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Start, GS_HIGH_SCORE, true), platform::VK_GAMEPAD_MENU_KEY) << "store";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Back, GS_HIGH_SCORE, true), kEsc) << "store and leave";
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Up, GS_HIGH_SCORE, true), platform::VK_UP_KEY);
    EXPECT_EQ(GamepadKeyFor(GamepadButton::Down, GS_HIGH_SCORE, true), platform::VK_DOWN_KEY);
}

}  // namespace
