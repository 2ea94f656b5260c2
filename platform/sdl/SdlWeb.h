// The browser's side of the SDL backend (emscripten builds only).
//
// The page (web/index.html, web/pre.js) owns everything outside the canvas:
// the download of the data, full screen, how the canvas is scaled into the
// window, the "click or press a key to start" line and the lasting storage
// of the player's files (IndexedDB). SdlPlatform reaches it only through
// these calls, which land in the functions the page put on `Module`.
//
// Yielding: the game's loops run as on the desktop; with ASYNCIFY the wasm
// stack is set aside whenever Sleep() or Yield() is called and the browser
// gets its turn (events, painting the canvas, audio) before the loop goes on
// where it stopped.
#pragma once

#ifdef __EMSCRIPTEN__

#include <cstdint>
#include <string>

namespace platform::web {

// Hands the browser its turn for `ms` milliseconds.
void Sleep(uint32_t ms);
// Hands the browser its turn and comes back at once (no timer clamping).
void Yield();
// Hands the browser its turn until its next animation frame, when the page
// paints the canvas. True when one came; false after a tenth of a second
// without one (a hidden tab paints nothing), so the game never stalls.
bool WaitForAnimationFrame();
// The rate at which the browser paints, measured by the page from its
// animation frames; 0 until it has seen enough of them.
double AnimationFrameRate();

// The page's full screen: the whole page, not just the canvas, so the
// page's own scaling and the start line stay with the picture.
void ToggleFullScreen();
bool IsFullScreen();
// Sharp (whole multiples, crisp pixels) or smooth (fill, filtered).
void SetSharpScaling(bool sharp);

// A player's file was replaced: copy the storage folder to IndexedDB.
void PlayerFileSaved(const std::string& hostPath);

// A frame reached the canvas; `workMs` is what the game spent on it since it
// last had the browser's turn (the step, drawing and the canvas copy).
void FramePresented(double workMs);
// The main loop waits for the first time: the title menu is on the canvas.
void MainLoopStarted();

double Now();

}  // namespace platform::web

#endif
