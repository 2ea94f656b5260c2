#include "game/KeyLabels.h"

#include "game/MessageTable.h"
#include "game/TextLayout.h"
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
    // "PageUp" is drawn as the text of "key.pageUp".
    std::string textKey = "key." + word;
    textKey[4] = static_cast<char>(textKey[4] - 'A' + 'a');
    return MessageTable::Instance().Text(textKey);
}

std::string KeysLabel(const KeyBindings& keys, GameAction action) {
    std::string text;
    for (int key : keys.Keys(action)) text += (text.empty() ? "" : ", ") + KeyLabel(key);
    return text.empty() ? "-" : text;
}


HelpKeyPlate HelpKeyPlateOf(GameAction action) {
    using namespace text_layout;
    return {kHelpPlateLeft, kHelpPlateRight, kHelpPlateFirstTop + kHelpPlateStep * int(action)};
}

std::string HelpKeysText(const KeyBindings& keys, GameAction action) {
    const int width = text_layout::kHelpPlateTextWidth;
    HUDFont& font = HUDFont::Instance();
    const std::vector<int>& list = keys.Keys(action);
    std::string text = KeysLabel(keys, action);
    for (size_t count = list.size() - (list.empty() ? 0 : 1); count >= 1 && font.GetTextWidth(text) > width; --count) {
        text = KeyLabel(list[0]);
        for (size_t k = 1; k < count; ++k) text += ", " + KeyLabel(list[k]);
    }
    return text;
}
