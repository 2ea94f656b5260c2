#include "game/KeyLabels.h"

#include "game/Messages.h"
#include "graphics/Font.h"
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
    for (int key : keys.Keys(action)) text += (text.empty() ? "" : ", ") + KeyLabel(key);
    return text.empty() ? "-" : text;
}


HelpKeyPlate HelpKeyPlateOf(GameAction action) { return {228, 560, 82 + 27 * int(action)}; }

std::string HelpKeysText(const KeyBindings& keys, GameAction action) {
    const HelpKeyPlate plate = HelpKeyPlateOf(action);
    const int width = plate.right - plate.left - 12;
    HUDFont& font = HUDFont::Instance();
    const std::vector<int>& list = keys.Keys(action);
    std::string text = KeysLabel(keys, action);
    for (size_t count = list.size() - (list.empty() ? 0 : 1); count >= 1 && font.GetTextWidth(text) > width; --count) {
        text = KeyLabel(list[0]);
        for (size_t k = 1; k < count; ++k) text += ", " + KeyLabel(list[k]);
    }
    return text;
}
