// The gamepad as the game sees it: a handful of buttons, each answered with
// one of the game's own virtual keys.
//
// The SDL backend turns every connected game controller (hot-plugged) into
// presses of these buttons: the d-pad and the left stick both become the four
// directions, which repeat while held like keys do. Which key a press means
// depends on the game's state, so the program installs a mapper that the
// backend asks at every press and every repeat.
#pragma once

#include <functional>

namespace platform {

enum class GamepadButton {
    Up,
    Down,
    Left,
    Right,
    A,  // the bottom face button
    B,  // the right face button
    X,  // the left face button
    Y,  // the top face button
    Back,
    Start,
};

// The virtual key that a press of `button` means now, or 0 for none.
using GamepadKeyMapper = std::function<int(GamepadButton button)>;

}  // namespace platform
