// Which keys do the six things a player does in a level: move up, down,
// left and right, catch insects and pause.
//
// Each action has up to three keys; the first is the one the player chose
// (the options screen sets it), the others are the alternatives that work
// out of the box: W A S D and the keypad arrows for moving, Enter beside
// Space for catching. A key belongs to one action at most: binding a key
// that another action holds swaps the two, so nothing is ever left unbound
// by accident. Escape and F11 are reserved (back and full screen; Alt+Enter
// never reaches the game) and cannot be bound.
//
// Keys are Windows virtual-key numbers. Their stable names ("Up", "W",
// "Keypad8", "F5", "Semicolon") are what the user settings file stores.
#pragma once

#include <array>
#include <string>
#include <vector>

enum GameAction : int { GA_UP, GA_DOWN, GA_LEFT, GA_RIGHT, GA_CATCH, GA_PAUSE, GA_COUNT };

class KeyBindings {
public:
    static constexpr int kMaxKeysPerAction = 3;

    // The keys of a fresh install.
    KeyBindings();

    // The action `key` does in a level, or -1.
    int ActionFor(int key) const;
    const std::vector<int>& Keys(GameAction action) const { return keys[action]; }
    // Makes `key` the action's first key; the key's old action (if any)
    // gets the action's old first key in its place. False, changing
    // nothing, for a reserved key or one the game has no name for.
    bool Bind(GameAction action, int key);
    bool operator==(const KeyBindings& other) const { return keys == other.keys; }

    // The settings file's form: names separated by spaces ("Up W Keypad8").
    std::string KeysText(GameAction action) const;
    // Reads that form into the action; false (changing nothing) when a name
    // is unknown or reserved, a key is listed twice or there are none or too
    // many. A key another action holds moves here.
    bool SetKeysText(GameAction action, const std::string& text);

    static bool IsReserved(int key);
    // Named and not reserved: the options screen takes it.
    static bool IsBindable(int key);
    // "Up", "Keypad8", "F5", "W", ...; nullptr for a key without a name.
    static const char* KeyName(int key);
    // The key of a name (any letter case), 0 when there is none.
    static int KeyFromName(const std::string& name);
    // The settings file's key of an action: "keyUp", "keyDown", ...
    static const char* SettingName(GameAction action);

private:
    void Take(GameAction action, int key);

    std::array<std::vector<int>, GA_COUNT> keys;
};
