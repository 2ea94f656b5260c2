#include "game/KeyLabels.h"

#include "game/Messages.h"
#include "platform/Platform.h"

using namespace platform;

std::string KeyLabel(int key) {
    const char* name = KeyBindings::KeyName(key);
    if (name == nullptr) return "?";
    const std::string word = name;
    if (word.size() == 1 || (word[0] == 'F' && word.size() <= 3)) return word;
    static const struct {
        int key;
        const char* shown;
    } kPunctuation[] = {{VK_OEM_1_KEY, ";"},   {VK_OEM_PLUS_KEY, "="},   {VK_OEM_COMMA_KEY, ","},
                        {VK_OEM_MINUS_KEY, "-"}, {VK_OEM_PERIOD_KEY, "."}, {VK_OEM_2_KEY, "/"},
                        {VK_OEM_3_KEY, "`"},   {VK_OEM_4_KEY, "["},      {VK_OEM_5_KEY, "\\"},
                        {VK_OEM_6_KEY, "]"},   {VK_OEM_7_KEY, "'"},      {VK_MULTIPLY_KEY, "NUM *"},
                        {VK_ADD_KEY, "NUM +"}, {VK_SUBTRACT_KEY, "NUM -"}, {VK_DECIMAL_KEY, "NUM ."},
                        {VK_DIVIDE_KEY, "NUM /"}};
    for (const auto& entry : kPunctuation)
        if (entry.key == key) return entry.shown;
    if (key >= VK_NUMPAD0_KEY && key <= VK_NUMPAD0_KEY + 9) return "NUM " + std::to_string(key - VK_NUMPAD0_KEY);
    return Messages::Instance().Get("key" + word);
}

std::string KeysLabel(const KeyBindings& keys, GameAction action) {
    std::string text;
    for (int key : keys.Keys(action)) text += (text.empty() ? "" : " / ") + KeyLabel(key);
    return text.empty() ? "-" : text;
}

