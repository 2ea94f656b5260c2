// What SDL does not say about the window system it runs on.
//
// Desktop full screen asks the window manager to make the window cover the
// screen. Where no window manager runs (a bare X server, a kiosk, Xvfb),
// nobody does, yet SDL reports the window as full screen and of the
// desktop's size: the picture is drawn for a screen the window does not
// cover and only its corner shows. The backend then covers the screen itself
// with a borderless window, and it must never take that window's size, nor
// SDL's made-up one, for the size of the window the player had.
#pragma once

#include <SDL.h>

#include <cstdint>

namespace platform {

// False only when the window lives on X11 and no window manager announces
// itself there (_NET_SUPPORTING_WM_CHECK on the root window); true on every
// other video driver.
bool HasWindowManager(SDL_Window* window);

// The window's size as the window system has it (X11: the X window's own
// attributes), false where it cannot be asked.
bool WindowSystemSize(SDL_Window* window, int& width, int& height);

// Sleeps up to `microseconds` on the window system's connection itself
// (X11): one call, ending at once when the window system sent something for
// SDL's next pump, or had already. SDL's own wait pumps twice before it
// sleeps and rounds to whole milliseconds, which at every step of a level
// costs more than the wait is worth.
enum class WindowSystemWait { Unavailable, Ready, TimedOut };
WindowSystemWait WaitForWindowSystem(SDL_Window* window, uint64_t microseconds);
// The same question without waiting: Ready when the window system sent
// something SDL has not pumped yet, TimedOut when it sent nothing.
inline WindowSystemWait WindowSystemHasNews(SDL_Window* window) { return WaitForWindowSystem(window, 0); }

}  // namespace platform
