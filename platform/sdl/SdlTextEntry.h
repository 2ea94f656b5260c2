// The text-entry rule: while text input is on (a high-score name is being
// typed), a key that types a character reaches the game only as that
// character, never also as a key message: a letter meant for the name can
// then never act as a command (M leaves the high-score screen, P pauses),
// whatever checks the game's own key table makes.
//
// Keys that type nothing (Escape, Enter, Backspace, the arrows) still arrive
// as keys: Escape stores the name and leaves, as it always did.
#pragma once

#include "platform/Platform.h"

namespace platform {

inline bool IsTypingKey(int virtualKey) {
    return (virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9') || virtualKey == ' ' ||
           (virtualKey >= VK_NUMPAD0_KEY && virtualKey <= VK_DIVIDE_KEY) ||
           (virtualKey >= VK_OEM_1_KEY && virtualKey <= VK_OEM_3_KEY) ||
           (virtualKey >= VK_OEM_4_KEY && virtualKey <= VK_OEM_7_KEY);
}

}  // namespace platform
