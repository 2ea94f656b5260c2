#include "game/KeyBindings.h"

#include <algorithm>
#include <cstring>

#include "app/Labels.h"
#include "platform/Platform.h"

using namespace platform;

namespace {

struct NamedKey {
    int key;
    const char* name;
};

// Every key the platform maps apart from the letters and digits, whose names
// are themselves.
const NamedKey kNamedKeys[] = {
    {VK_BACK_KEY, "Backspace"}, {VK_TAB_KEY, "Tab"},         {VK_RETURN_KEY, "Enter"},
    {VK_SHIFT_KEY, "Shift"},    {VK_CONTROL_KEY, "Control"}, {VK_ESCAPE_KEY, "Escape"},
    {VK_SPACE_KEY, "Space"},    {VK_PRIOR_KEY, "PageUp"},    {VK_NEXT_KEY, "PageDown"},
    {VK_END_KEY, "End"},        {VK_HOME_KEY, "Home"},       {VK_LEFT_KEY, "Left"},
    {VK_UP_KEY, "Up"},          {VK_RIGHT_KEY, "Right"},     {VK_DOWN_KEY, "Down"},
    {VK_INSERT_KEY, "Insert"},  {VK_DELETE_KEY, "Delete"},   {VK_NUMPAD0_KEY, "Keypad0"},
    {VK_NUMPAD0_KEY + 1, "Keypad1"}, {VK_NUMPAD0_KEY + 2, "Keypad2"}, {VK_NUMPAD0_KEY + 3, "Keypad3"},
    {VK_NUMPAD0_KEY + 4, "Keypad4"}, {VK_NUMPAD0_KEY + 5, "Keypad5"}, {VK_NUMPAD0_KEY + 6, "Keypad6"},
    {VK_NUMPAD0_KEY + 7, "Keypad7"}, {VK_NUMPAD0_KEY + 8, "Keypad8"}, {VK_NUMPAD0_KEY + 9, "Keypad9"},
    {VK_MULTIPLY_KEY, "KeypadMultiply"}, {VK_ADD_KEY, "KeypadPlus"}, {VK_SUBTRACT_KEY, "KeypadMinus"},
    {VK_DECIMAL_KEY, "KeypadPeriod"},    {VK_DIVIDE_KEY, "KeypadDivide"},
    {VK_F1_KEY, "F1"},        {VK_F1_KEY + 1, "F2"},  {VK_F1_KEY + 2, "F3"},  {VK_F1_KEY + 3, "F4"},
    {VK_F1_KEY + 4, "F5"},    {VK_F1_KEY + 5, "F6"},  {VK_F1_KEY + 6, "F7"},  {VK_F1_KEY + 7, "F8"},
    {VK_F1_KEY + 8, "F9"},    {VK_F1_KEY + 9, "F10"}, {VK_F11_KEY, "F11"},    {VK_F12_KEY, "F12"},
    {VK_OEM_1_KEY, "Semicolon"}, {VK_OEM_PLUS_KEY, "Equals"}, {VK_OEM_COMMA_KEY, "Comma"},
    {VK_OEM_MINUS_KEY, "Minus"}, {VK_OEM_PERIOD_KEY, "Period"}, {VK_OEM_2_KEY, "Slash"},
    {VK_OEM_3_KEY, "Backquote"}, {VK_OEM_4_KEY, "LeftBracket"}, {VK_OEM_5_KEY, "Backslash"},
    {VK_OEM_6_KEY, "RightBracket"}, {VK_OEM_7_KEY, "Apostrophe"},
};

// The one-letter names, one string per key so that KeyName can hand out a
// pointer that lives for the whole run.
const char* SingleCharacterName(int key) {
    static const std::string names = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static char storage[36][2] = {};
    const size_t at = names.find(static_cast<char>(key));
    if (at == std::string::npos || key == 0) return nullptr;
    storage[at][0] = names[at];
    return storage[at];
}

const char* const kSettingNames[GA_COUNT] = {"keyUp", "keyDown", "keyLeft", "keyRight", "keyCatch", "keyPause"};

}  // namespace

KeyBindings::KeyBindings() {
    keys[GA_UP] = {VK_UP_KEY, 'W', VK_NUMPAD0_KEY + 8};
    keys[GA_DOWN] = {VK_DOWN_KEY, 'S', VK_NUMPAD0_KEY + 2};
    keys[GA_LEFT] = {VK_LEFT_KEY, 'A', VK_NUMPAD0_KEY + 4};
    keys[GA_RIGHT] = {VK_RIGHT_KEY, 'D', VK_NUMPAD0_KEY + 6};
    keys[GA_CATCH] = {VK_SPACE_KEY, VK_RETURN_KEY};
    keys[GA_PAUSE] = {'P'};
}

int KeyBindings::ActionFor(int key) const {
    for (int action = 0; action < GA_COUNT; ++action) {
        const std::vector<int>& list = keys[action];
        if (std::find(list.begin(), list.end(), key) != list.end()) return action;
    }
    return -1;
}

bool KeyBindings::IsReserved(int key) { return key == VK_ESCAPE_KEY || key == VK_F11_KEY; }

bool KeyBindings::IsBindable(int key) { return !IsReserved(key) && KeyName(key) != nullptr; }

const char* KeyBindings::KeyName(int key) {
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z')) return SingleCharacterName(key);
    for (const NamedKey& named : kNamedKeys)
        if (named.key == key) return named.name;
    return nullptr;
}

int KeyBindings::KeyFromName(const std::string& name) {
    std::string wanted = name;
    ToLower(wanted);
    if (wanted.size() == 1) {
        const char c = wanted[0];
        if (c >= '0' && c <= '9') return c;
        if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
        return 0;
    }
    for (const NamedKey& named : kNamedKeys) {
        std::string candidate = named.name;
        ToLower(candidate);
        if (candidate == wanted) return named.key;
    }
    return 0;
}

const char* KeyBindings::SettingName(GameAction action) { return kSettingNames[action]; }

void KeyBindings::Take(GameAction action, int key) {
    for (std::vector<int>& list : keys) list.erase(std::remove(list.begin(), list.end(), key), list.end());
    keys[action].push_back(key);
}

bool KeyBindings::Bind(GameAction action, int key) {
    if (!IsBindable(key)) return false;
    std::vector<int>& mine = keys[action];
    const int previous = mine.empty() ? 0 : mine.front();
    if (previous == key) return true;
    const auto own = std::find(mine.begin(), mine.end(), key);
    if (own != mine.end()) {
        std::iter_swap(mine.begin(), own);
        return true;
    }
    const int holder = ActionFor(key);
    if (holder >= 0) {
        std::vector<int>& theirs = keys[holder];
        *std::find(theirs.begin(), theirs.end(), key) = previous;
        if (previous == 0) theirs.erase(std::remove(theirs.begin(), theirs.end(), 0), theirs.end());
    }
    if (mine.empty()) {
        mine.push_back(key);
    } else {
        mine.front() = key;
    }
    return true;
}

std::string KeyBindings::KeysText(GameAction action) const {
    std::string text;
    for (int key : keys[action]) {
        if (!text.empty()) text += ' ';
        text += KeyName(key);
    }
    return text;
}

bool KeyBindings::SetKeysText(GameAction action, const std::string& text) {
    std::vector<int> wanted;
    size_t start = 0;
    while (start < text.size()) {
        while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
        size_t end = start;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        if (end == start) break;
        const int key = KeyFromName(text.substr(start, end - start));
        if (!IsBindable(key) || std::find(wanted.begin(), wanted.end(), key) != wanted.end()) return false;
        wanted.push_back(key);
        start = end;
    }
    if (wanted.empty() || wanted.size() > size_t(kMaxKeysPerAction)) return false;
    keys[action].clear();
    for (int key : wanted) Take(action, key);
    return true;
}
