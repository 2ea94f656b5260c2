// What a gamepad button means to the game: the key it stands for, in the
// game's state at the moment of the press. The SDL backend asks at every
// press and repeat; main.cpp installs GamepadKeyForGame as its mapper.
//
//   d-pad, left stick   the arrow keys, everywhere (the frog decides)
//   A                   title menu: start (S); elsewhere: catch insects (Space)
//   Start               title menu: start (S); elsewhere: pause / resume (P)
//   X                   title menu: help (H); help: credits (C)
//   Y                   title menu: high scores (G)
//   B                   help, credits, high scores: back (Escape, which on the
//                       high-score screen stores the name typed so far)
//   Back                Escape, everywhere
//
// B does nothing while playing, so a stray thumb never throws a game away.
#pragma once

#include "game/GameState.h"
#include "platform/Gamepad.h"

// The virtual key for `button` in `state`, or 0 when it means nothing there.
int GamepadKeyFor(platform::GamepadButton button, GameState state);
// GamepadKeyFor in the running Game's current state.
int GamepadKeyForGame(platform::GamepadButton button);
