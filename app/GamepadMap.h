// What a gamepad button means to the game: the key it stands for, in the
// game's state at the moment of the press. The SDL backend asks at every
// press and repeat; main.cpp installs GamepadKeyForGame as its mapper.
//
//   d-pad, left stick   the arrow keys, everywhere (the frog decides; the
//                       pause panel moves its highlight; the name entry
//                       steps the letter at the cursor with up and down)
//   A                   title menu: start (S); pause panel: the highlighted
//                       item (Enter); name entry: add the letter; elsewhere:
//                       catch insects (Space)
//   Start               title menu: start (S); name entry: store the name;
//                       elsewhere: pause / resume (P)
//   X                   title menu: help (H); help: credits (C)
//   Y                   title menu: high scores (G)
//   B                   name entry: delete the last letter; help, credits,
//                       high scores: back (Escape)
//   Back                Escape, everywhere (in a level: the pause panel; in
//                       the name entry: store the name and leave)
//
// B does nothing while playing, so a stray thumb never throws a game away.
#pragma once

#include "game/GameState.h"
#include "platform/Gamepad.h"

// The virtual key for `button` in `state` (`naming`: a new high score's name
// is being entered), or 0 when it means nothing there.
int GamepadKeyFor(platform::GamepadButton button, GameState state, bool naming = false);
// GamepadKeyFor in the running Game's current state.
int GamepadKeyForGame(platform::GamepadButton button);
