/*
 * Hands each platform message to the code that acts on it: keys, characters and mouse events go to
 * Game, while focus changes update a flag in this file and the sound engine. The flag starts out
 * false and WindowHasFocus reports it. Every message is answered with 0, whether it was acted on
 * or not.
 */
#include "app/WindowProc.h"

#include "game/Game.h"
#include "sound/SoundEngine.h"

namespace {
bool hasFocus = false;
}

bool WindowHasFocus() { return hasFocus; }

// Sets the flag alone, without the ducking or the call to Game that a focus message brings.
void SetWindowFocus(bool focus) { hasFocus = focus; }

int WindowProc(const platform::Message& message) {
    using platform::MessageType;
    switch (message.type) {
        // Without the focus the game stands still (a level pauses); its sound steps back.
        case MessageType::FocusGained:
            hasFocus = true;
            SoundEngine::Instance().SetDucked(false);
            return 0;
        case MessageType::FocusLost:
            hasFocus = false;
            SoundEngine::Instance().SetDucked(true);
            Game::Instance().OnFocusLost();
            return 0;
        case MessageType::SetCursor: platform::GetPlatform().ShowSystemCursor(false); return 0;
        case MessageType::KeyDown: Game::Instance().OnKeyDown(message.key, message.repeat); return 0;
        case MessageType::Char: Game::Instance().OnChar(message.character, message.repeat); return 0;
        case MessageType::MouseDown: Game::Instance().OnMouseDown(message.x, message.y); return 0;
        case MessageType::MouseUp: Game::Instance().OnMouseUp(message.x, message.y); return 0;
        case MessageType::MouseMove: Game::Instance().OnMouseMove(message.x, message.y); return 0;
        case MessageType::Paint: return 0;  // the display draws everything itself
        default: return 0;
    }
}
