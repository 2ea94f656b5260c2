// What a gamepad button means to the game: the key it stands for, in the
// game's state at the moment of the press. The SDL backend asks at every
// press and repeat; main.cpp installs GamepadKeyForGame as its mapper.
//
//   d-pad, left stick   menu screens: the arrow keys (the highlight);
//                       elsewhere: the keys bound to moving (the frog decides)
//   A                   menu screens: Enter (presses the highlighted button,
//                       START when the title opens); elsewhere: the catch key
//   Start               title menu: start (S); elsewhere: the pause key
//   X                   title menu: help (H); help: credits (C)
//   Y                   title menu: high scores (G)
//   B                   help, credits, high scores, options: back (Escape,
//                       which on the high-score screen stores the name typed)
//   Back                Escape, everywhere
// "The key bound to" is the first key of that action, so a player who
// rebinds the keyboard keeps a working controller.
//
// B does nothing while playing, so a stray thumb never throws a game away.
#pragma once

#include "game/GameState.h"
#include "game/KeyBindings.h"
#include "platform/Gamepad.h"

// The virtual key for `button` in `state`, or 0 when it means nothing there.
int GamepadKeyFor(platform::GamepadButton button, GameState state, const KeyBindings& keys = KeyBindings());
// GamepadKeyFor in the running Game's current state.
int GamepadKeyForGame(platform::GamepadButton button);
