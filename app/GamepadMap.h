// What a gamepad button means to the game: the key it stands for, in the
// game's state at the moment of the press. The SDL backend asks at every
// press and repeat; main.cpp installs GamepadKeyForGame as its mapper.
//
//   d-pad, left stick   menu screens and the pause panel: the arrow keys (the
//                       highlight; the name entry steps the letter at the
//                       cursor with up and down); in a level: the keys bound
//                       to moving (the frog decides)
//   A                   menu screens and the pause panel: Enter (presses the
//                       highlighted button or item, START when the title
//                       opens); name entry: add the letter; in a level: the
//                       catch key
//   Start               title menu: start (S); name entry: store the name;
//                       elsewhere: the pause key (pause / resume)
//   X                   title menu: help (H); help: credits (C)
//   Y                   title menu: high scores (G)
//   B                   name entry: delete the last letter; help, credits,
//                       high scores, options: back (Escape)
//   Back                Escape, everywhere (in a level: the pause panel; in
//                       the name entry: store the name and leave)
// "The key bound to" is the first key of that action, so a player who
// rebinds the keyboard keeps a working controller.
//
// B does nothing while playing, so a stray thumb never throws a game away.
#pragma once

#include "game/GameState.h"
#include "game/KeyBindings.h"
#include "platform/Gamepad.h"

// The virtual key for `button` in `state` with the player's `keys`
// (`naming`: a new high score's name is being entered), or 0 when it means
// nothing there.
int GamepadKeyFor(platform::GamepadButton button, GameState state, const KeyBindings& keys = KeyBindings(),
                  bool naming = false);
// GamepadKeyFor in the running Game's current state.
int GamepadKeyForGame(platform::GamepadButton button);
