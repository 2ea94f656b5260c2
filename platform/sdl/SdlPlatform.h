// The real machine, through SDL2: the game binary's platform.
//
// Window: "Tarvellion", desktop full screen by default (the desktop's own
// mode, never a mode change) or a resizable 800 x 600 window; the picture is
// letterboxed 4:3 either way and Alt+Enter (or F11) toggles between the two
// inside the backend, without the game seeing the key.
//
// Messages: SDL events become platform Messages: keys as Windows virtual-key
// numbers (repeats too), text input as the game's 8-bit characters (only
// while SetTextInput(true)), Backspace and Enter also as characters 8 and
// 13, the left button and pointer moves in 800 x 600 picture coordinates,
// focus changes, the pointer entering the window (SetCursor), and closing
// the window as Quit with code 0.
//
// Clock: SDL_GetTicks, and microseconds from SDL's performance counter.
// Refresh: the current mode of the display the window is on, read again
// when the window moves to another display or a display changes. Frames:
// with TARVELLION_TRACE_FRAMES=FILE every frame that reaches the window adds
// a line to FILE, the microsecond clock when its present returned, so the
// pacing can be measured from outside. Message box: SDL's, or standard error where there is
// no display to show it on (also under the dummy and offscreen drivers, so an
// unattended run never blocks on a box nobody sees); an "ERROR" box writes
// its text to standard error in any case, as one line. Debugger channel: standard error
// when TARVELLION_TRACE=1.
//
// Display and sound: see SdlPresenter and SdlAudioOutput. The mixer lives
// as long as the platform, so closing or losing the device never leaves the
// game's sound buffers dangling.
//
// Player comforts: the window icon, the scaling (sharp or smooth, SdlDisplayScaling.h), the
// window's size while it is not full screen (what a settings file keeps),
// and game controllers (SdlGamepad), whose presses become key messages
// through the mapper the program installs.
//
// All calls belong to the main thread, except PostMessage() and PostQuit()
// (any thread).
#pragma once

#include <SDL.h>

#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/Platform.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/SdlAudioOutput.h"
#include "platform/sdl/SdlDisplayScaling.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/SdlPresenter.h"

namespace platform {

class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // SIGINT and SIGTERM post Quit with code 0 (noticed at the next peek or
    // within one wait). A second signal of the same kind ends the process
    // the default way, for a game that no longer listens.
    static void InstallQuitSignalHandlers();

    void ToggleFullScreen();
    SDL_Window* Window() const { return window; }
    const SdlPresenter* Presenter() const { return presenter.get(); }
    // Where the picture sits in the window, in window coordinates.
    Letterbox WindowLetterbox() const;
    void SetScaleMode(ScaleMode mode);
    // The size the window opens with (a remembered one); the default is the
    // size CreateGameWindow() is asked for.
    void SetWindowedSize(int width, int height);
    // Presents wait for the display's refresh where a GPU renderer is used
    // (the default); off, they are handed over at once. Set before the display.
    void SetVsync(bool on) { vsync = on; }
    ScaleMode GetScaleMode() const { return scaleMode; }
    // The window's size when it is not full screen: the current size in a
    // window, the size it will return to while full screen.
    void GetWindowedSize(int& width, int& height) const;
    // Alt+Enter / F11 presses that switched the display (a message box's own
    // switch to a window is not the player's choice and is not counted).
    int PlayerFullScreenToggles() const { return playerToggles; }
    // The icon the window gets when it is created (SdlWindowIcon.h); a
    // missing or bad pair leaves SDL's default and one trace line.
    void SetWindowIconFiles(std::string picturePath, std::string alphaPath);
    bool HasWindowIcon() const { return windowIconSet; }
    // Game controllers: presses ask `mapper` which key they mean.
    void SetGamepadKeyMapper(GamepadKeyMapper mapper) { gamepad.SetMapper(std::move(mapper)); }
    SdlGamepad& Gamepad() { return gamepad; }
    bool IsAudioOpen() const { return audio.IsOpen(); }
    SDL_AudioDeviceID AudioDevice() const { return audio.Device(); }
    // Times the output moved to another device after losing its own.
    int AudioReopenCount() const { return audioReopens; }

    // --- Platform ----------------------------------------------------------
    bool CreateGameWindow(const WindowOptions& options) override;
    bool HasWindow() const override { return window != nullptr; }
    void PostQuit(int exitCode) override;
    void PostMessage(const Message& message) override;
    bool PeekMessage(Message& out, bool remove) override;
    void WaitForMessage(uint32_t timeoutMs) override;
    void WaitForMessageUntil(uint64_t deadline) override;
    void ShowSystemCursor(bool show) override;
    void SetTextInput(bool active) override;
    std::string LastError() const override { return lastError; }

    uint32_t GetTicks() override { return SDL_GetTicks(); }
    uint64_t GetMicroseconds() override;
    MouseState GetMouseState() override;

    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void DebugOutput(const char* text) override;

    bool InitDisplay(int width, int height, int bitsPerPixel, bool fullScreen) override;
    Surface* GetPrimarySurface() override { return primary.get(); }
    Surface* GetBackSurface() override { return back.get(); }
    SurfaceResult Present() override;
    SurfaceResult KeepPresented() override;
    void ReleaseDisplay() override;
    bool IsFullScreen() const override;
    void SetFullScreen(bool fullScreen) override;
    bool IsSmoothScaling() const override { return scaleMode == ScaleMode::Smooth; }
    void SetSmoothScaling(bool smooth) override { SetScaleMode(smooth ? ScaleMode::Smooth : ScaleMode::Sharp); }
    double DisplayRefreshRate() override;
    bool PresentWaitedForRefresh() const override { return presentWaited; }

    bool OpenAudio() override;
    void CloseAudio() override;
    Mixer* GetMixer() override { return mixer.get(); }

    std::unique_ptr<PeriodicTimer> CreateTimer() override;

#ifdef __EMSCRIPTEN__
    void PlayerFileSaved(const std::string& hostPath) override;
#endif

private:
    bool HasVisibleDisplay() const;
    void TakeSignal();
    // Takes SDL's waiting events into our queue; asks the window system for
    // new ones only when it was last asked kSystemPumpMicroseconds ago or
    // more (the main loop looks at the queue several times a step, and the
    // wait for the next step asks anyway), and lets SDL pump only when the
    // window system has something, a pad is open, or kQuietPumpMicroseconds
    // went by.
    void PumpEvents();
    void Translate(const SDL_Event& event);
    void TranslateKey(const SDL_KeyboardEvent& key);
    void TranslateWindowEvent(const SDL_WindowEvent& event);
    void TranslateAudioDevice(const SDL_AudioDeviceEvent& event);
    void Post(MessageType type, int x = 0, int y = 0);
    void Trace(const std::string& line);
    void EnterFullScreen();
    void LeaveFullScreen();
    // Keeps the window's current size as the one to return to, unless it is
    // the desktop's (a full-screen window that nobody made one).
    void RememberWindowedSize();
    bool IsDesktopSized(int width, int height) const;
    void TraceFrame();

    bool trace = false;
    // Waits until `deadline` on the window system's connection, pumping
    // what arrives; false, nothing done, where there is none to wait on.
    bool WaitOnWindowSystemUntil(uint64_t deadline);
    bool videoStarted = false;
    static constexpr uint64_t kSystemPumpMicroseconds = 4000;
    static constexpr uint64_t kQuietPumpMicroseconds = 100000;
    uint64_t lastSystemPump = 0;
    uint64_t lastFullPump = 0;
    SDL_Window* window = nullptr;
    std::string lastError;
    std::mutex queueMutex;
    std::deque<Message> queue;
    bool textInput = false;
    // Whether the last key event was an auto-repeat; its text inherits it.
    bool lastKeyRepeated = false;
    ScaleMode scaleMode = ScaleMode::Smooth;
    int windowedWidth = 0;
    int windowedHeight = 0;
    int playerToggles = 0;
    // No window manager: the window covers the desktop itself, borderless.
    bool coveringDesktop = false;
    std::string iconPicturePath;
    std::string iconAlphaPath;
    bool windowIconSet = false;
    SdlGamepad gamepad;

    std::unique_ptr<Surface> primary;
    std::unique_ptr<Surface> back;
    std::unique_ptr<SdlPresenter> presenter;
    int presentFailures = 0;
    bool vsync = true;
    bool presentWaited = false;
    bool refreshKnown = false;  // false: read the display's rate again
    double refreshRate = 0.0;
    FILE* frameTrace = nullptr;

    std::unique_ptr<Mixer> mixer;
    SdlAudioOutput audio;
    bool audioWanted = false;  // open, or lost and waiting for a new device
    int audioReopens = 0;

#ifdef __EMSCRIPTEN__
    static constexpr double kWebFrameMs = 16.0;
    double lastYield = 0.0;  // when the browser last had its turn (web::Now)
    bool mainLoopStarted = false;
#endif
};

}  // namespace platform
