// The only door to the machine.
//
// The game never talks to SDL or the operating system: it asks the Platform
// for a window and its messages, the clock, the mouse, message boxes, the
// debugger channel, the display (16-bit 5-6-5 software surfaces), the sound
// device (buffers mixed by our own Mixer) and a periodic timer.
//
// Two backends implement it: platform/sdl (the game binary) and
// platform/headless (tests, benchmarks, soak runs). The entry point installs
// one with SetPlatform() before anything else runs; everything else reaches
// it through GetPlatform().
//
// Surfaces, blitters and the mixer are plain software shared by both backends
// (platform/Surface.h, platform/Mixer.h); a backend only decides how a
// finished frame reaches the screen and how mixed audio reaches the speakers.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/Mixer.h"
#include "platform/Surface.h"

namespace platform {

// Windows virtual-key numbers: the game's key table speaks these.
enum VirtualKey : int {
    VK_BACK_KEY = 8,
    VK_TAB_KEY = 9,
    VK_RETURN_KEY = 13,
    VK_SHIFT_KEY = 16,
    VK_CONTROL_KEY = 17,
    VK_ESCAPE_KEY = 27,
    VK_SPACE_KEY = 32,
    VK_PRIOR_KEY = 33,  // Page Up
    VK_NEXT_KEY = 34,   // Page Down
    VK_END_KEY = 35,
    VK_HOME_KEY = 36,
    VK_LEFT_KEY = 37,
    VK_UP_KEY = 38,
    VK_RIGHT_KEY = 39,
    VK_DOWN_KEY = 40,
    VK_INSERT_KEY = 45,
    VK_DELETE_KEY = 46,
    // '0' .. '9' and 'A' .. 'Z' are their ASCII codes.
    VK_NUMPAD0_KEY = 96,  // .. VK_NUMPAD0_KEY + 9 for the keypad digits
    VK_MULTIPLY_KEY = 106,
    VK_ADD_KEY = 107,
    VK_SUBTRACT_KEY = 109,
    VK_DECIMAL_KEY = 110,
    VK_DIVIDE_KEY = 111,
    VK_F1_KEY = 112,  // .. VK_F1_KEY + 11 for F1 .. F12
    VK_F11_KEY = 122,
    VK_F12_KEY = 123,
    VK_OEM_1_KEY = 186,       // ;
    VK_OEM_PLUS_KEY = 187,    // =
    VK_OEM_COMMA_KEY = 188,   // ,
    VK_OEM_MINUS_KEY = 189,   // -
    VK_OEM_PERIOD_KEY = 190,  // .
    VK_OEM_2_KEY = 191,       // /
    VK_OEM_3_KEY = 192,       // `
    VK_OEM_4_KEY = 219,       // [
    VK_OEM_5_KEY = 220,       // backslash
    VK_OEM_6_KEY = 221,       // ]
    VK_OEM_7_KEY = 222,       // '
    // Gamepad buttons where they mean something no key does (the name
    // entry's add-letter, delete and save).
    VK_GAMEPAD_A_KEY = 195,
    VK_GAMEPAD_B_KEY = 196,
    VK_GAMEPAD_MENU_KEY = 207,
};

enum class MessageType {
    None,
    KeyDown,      // key = virtual-key number; a held key's auto-repeats arrive with repeat set
    Char,         // character = the game's 8-bit code (platform/GameCharacters.h); repeat as
                  // for the key that typed it
    MouseMove,    // x, y in 800 x 600 coordinates
    MouseDown,    // left button pressed at x, y
    MouseUp,      // left button released at x, y
    FocusGained,
    FocusLost,
    SetCursor,    // the pointer entered the window: the game hides the system cursor
    Paint,
    Quit,         // exitCode
};

struct Message {
    MessageType type = MessageType::None;
    int key = 0;
    int character = 0;
    int x = 0;
    int y = 0;
    int exitCode = 0;
    // KeyDown and Char: an auto-repeat of a key (or gamepad direction) held
    // down, not a fresh press. The game ignores the repeats of keys that
    // change the screen, so a held Escape leaves one screen, not three.
    bool repeat = false;
};

struct MouseState {
    int x = 0;  // 800 x 600 logical coordinates
    int y = 0;
    bool leftDown = false;
};

struct WindowOptions {
    std::string title = "Tarvellion";
    int width = 800;
    int height = 600;
    bool fullScreen = true;  // desktop full screen, never a mode change
};

// A periodic callback on its own thread (the streaming sound's refill).
class PeriodicTimer {
public:
    virtual ~PeriodicTimer() = default;
    // Starts calling `tick` every `periodMs` milliseconds until Stop().
    virtual bool Start(uint32_t periodMs, std::function<void()> tick) = 0;
    virtual void Stop() = 0;
    virtual bool IsRunning() const = 0;
};

class Platform {
public:
    // Uninstalls itself when it is the installed platform, so that a log
    // line written later (the entry point's handler of an exception that
    // unwound past the platform) never reaches a platform that is gone.
    virtual ~Platform();

    // --- window and messages -------------------------------------------
    // Creates the game window. False (with a reason in LastError()) when
    // there is no display.
    virtual bool CreateGameWindow(const WindowOptions& options) = 0;
    virtual bool HasWindow() const = 0;
    // Posts the quit message; the main loop ends when it takes it.
    virtual void PostQuit(int exitCode) = 0;
    // Puts any message at the end of the queue (tests, signal handlers).
    virtual void PostMessage(const Message& message) = 0;
    // True when a message waits; with `remove` it is taken off the queue.
    virtual bool PeekMessage(Message& out, bool remove) = 0;
    // Blocks until a message may be waiting or `timeoutMs` has passed.
    virtual void WaitForMessage(uint32_t timeoutMs) = 0;
    // Blocks until a message may be waiting or GetMicroseconds() reaches
    // `deadline`: the main loop's wait for the next frame, to the microsecond.
    virtual void WaitForMessageUntil(uint64_t deadline) = 0;
    virtual void ShowSystemCursor(bool show) = 0;
    // Text input is on only while a high-score name is typed.
    virtual void SetTextInput(bool active) = 0;
    virtual std::string LastError() const = 0;

    // --- clock and mouse -------------------------------------------------
    // Monotonic milliseconds; differences are taken as signed 32-bit values.
    virtual uint32_t GetTicks() = 0;
    // Monotonic microseconds, never wrapping: the step clock and the frame
    // pacing. Its origin is its own (not that of GetTicks()).
    virtual uint64_t GetMicroseconds() = 0;
    virtual MouseState GetMouseState() = 0;

    // --- message box and debugger channel ---------------------------------
    virtual void ShowMessageBox(const std::string& text, const std::string& caption) = 0;
    // The debug log's second copy.
    virtual void DebugOutput(const char* text) = 0;

    // --- display -----------------------------------------------------------
    // Creates the presented surface and the back surface (16-bit 5-6-5).
    virtual bool InitDisplay(int width, int height, int bitsPerPixel, bool fullScreen) = 0;
    virtual Surface* GetPrimarySurface() = 0;
    virtual Surface* GetBackSurface() = 0;
    // Shows the back surface and swaps it with the presented one, as a
    // flipping chain does. Returns SurfaceLost when the display lost its
    // surfaces (they must be restored before the next frame means anything).
    virtual SurfaceResult Present() = 0;
    // The step drew nothing new: the presented surface still holds the frame
    // on screen. Shown again only where the window lost it (exposed, resized,
    // switched to or from full screen); nothing is swapped. SurfaceLost as
    // for Present().
    virtual SurfaceResult KeepPresented() = 0;
    virtual void ReleaseDisplay() = 0;
    // The player's display choices (the options screen): desktop full screen
    // or a window, and the picture scaled smooth (filtered, filling the
    // screen) or sharp (whole multiples, nearest).
    virtual bool IsFullScreen() const = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool IsSmoothScaling() const = 0;
    virtual void SetSmoothScaling(bool smooth) = 0;
    // The refresh rate in Hz of the display the window is on; 0 when the
    // display does not say. Follows the window to another display.
    virtual double DisplayRefreshRate() = 0;
    // True when the last Present() returned at a refresh of the display
    // (vsync): the display itself sets the beat, so the next frame may be
    // made at once. False when it only handed the frame over (software
    // path) or had nothing new to show.
    virtual bool PresentWaitedForRefresh() const = 0;

    // --- sound device ----------------------------------------------------
    // Opens the output. False when the machine has no sound device: the game
    // then runs silent.
    virtual bool OpenAudio() = 0;
    virtual void CloseAudio() = 0;
    // The mixer whose buffers the device plays; valid after OpenAudio().
    virtual Mixer* GetMixer() = 0;

    // --- periodic timer ----------------------------------------------------
    virtual std::unique_ptr<PeriodicTimer> CreateTimer() = 0;

    // --- the player's files --------------------------------------------------
    // A file the player keeps (the high-score table, the settings) has just
    // been replaced at `hostPath`. The browser build copies it to lasting
    // storage here; on a desktop the file system already is that.
    virtual void PlayerFileSaved(const std::string& /*hostPath*/) {}
};

// The platform the program runs on. Installed once by the entry point (or a
// test fixture); never null afterwards.
Platform& GetPlatform();
void SetPlatform(Platform* platform);
bool HasPlatform();

// Gives the memory freed so far back to the system. The allocator keeps
// freed blocks inside its heap, resident, for reuse; after loading (whose
// decoded pictures and staging buffers are large and short-lived) that is
// many megabytes the run never needs again.
void ReturnFreedMemory();

}  // namespace platform
