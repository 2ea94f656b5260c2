// The window procedure: every message the main loop takes off the queue
// (except the quit message, which ends the loop) comes here and acts at once.
// Focus messages set the focus flag the loop hands to Game::Tick (losing it
// also pauses a level); keys (with their repeat flag), characters and
// left-button presses and releases go to the Game; the cursor message hides
// the system cursor (the menus draw their own).
#pragma once

#include "platform/Platform.h"

// Handles one message; answers 0 (the platform delivers no background-erase
// request, the one message that would answer 1).
int WindowProc(const platform::Message& message);

// 1 while the game window has the keyboard focus; 0 at start.
bool WindowHasFocus();
// Test hook and start-up reset.
void SetWindowFocus(bool focus);
