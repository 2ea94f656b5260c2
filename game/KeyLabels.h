// How a key is called on screen, in the player's language: letters, digits
// and F keys as themselves, punctuation as its sign, the keypad as "NUM 8",
// and the named keys (arrows, Space, Enter, ...) from the message table
// ("key.up", "key.space", ...). The options screen and the help screen show
// the keys actually bound through here.
#pragma once

#include <string>

#include "game/KeyBindings.h"

std::string KeyLabel(int key);
// An action's keys joined with ", ", "-" when it has none.
std::string KeysLabel(const KeyBindings& keys, GameAction action);

// Where the help picture's plate for an action's keys lies (text_layout).
struct HelpKeyPlate {
    int left, right, top;
};
HelpKeyPlate HelpKeyPlateOf(GameAction action);
// The keys the help screen shows for an action: all of them when they fit
// its plate in the HUD font, else as many as do (the first always).
std::string HelpKeysText(const KeyBindings& keys, GameAction action);
