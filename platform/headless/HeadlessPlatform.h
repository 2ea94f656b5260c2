// The in-memory machine: everything the game asks of the platform, with no
// window, no speakers and no wall clock. Tests, benchmarks and soak runs
// install it and drive it by hand:
//
//  - messages: the test posts them; WaitForMessage() never blocks (it may run
//    an idle handler and advance the clock, see below);
//  - clock: stands still until SetTicks()/AdvanceTicks() (milliseconds) or
//    SetMicroseconds()/AdvanceMicroseconds(); both clocks are one, so
//    GetTicks() is GetMicroseconds() / 1000 wrapped to 32 bits;
//  - display refresh: unknown (0 Hz) until SetDisplayRefreshRate(); with
//    SetVsync(true) every Present() is a wait (the idle handler runs), moves
//    the clock on to the display's next refresh (a multiple of its period)
//    and says it waited for it;
//  - mouse: whatever SetMouseState() said last;
//  - message boxes and debugger output are recorded, never shown;
//  - display: the presented and back surfaces live in memory; Present()
//    swaps their pixels like a flipping chain (the Surface objects stay put,
//    so pointers taken after InitDisplay() keep naming "presented" and
//    "back"), and ForceDisplayLoss() makes the next Present() report
//    SurfaceLost until both surfaces were restored;
//  - sound: OpenAudio() builds a 44100 Hz stereo Mixer (or the output
//    SetAudioOutput() asked for) that nothing drains until the test calls
//    PumpAudio(); CloseAudio() stops the draining but keeps the mixer, whose
//    buffers the game may still hold;
//  - timers: never fire on their own; PumpTimers() runs each running one once.
//
// SetDisplayAvailable(false) and SetAudioAvailable(false) play a machine
// without a display (CreateGameWindow fails) or without a sound device;
// SetDisplayModeAvailable(false) one whose window opens but whose display
// cannot be set up (InitDisplay fails).
//
// Messages may be posted from any thread; everything else belongs to the
// thread that drives the test.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

struct RecordedMessageBox {
    std::string text;
    std::string caption;
};

struct HeadlessTimerRegistry;

class HeadlessPlatform : public Platform {
public:
    static constexpr int kAudioRate = 44100;
    static constexpr int kAudioChannels = 2;

    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // --- test controls ---------------------------------------------------
    void SetDisplayAvailable(bool available) { displayAvailable = available; }
    void SetAudioAvailable(bool available) { audioAvailable = available; }
    // The device's rate and channels; only before the first OpenAudio().
    // At 22050 Hz mono the bus reaches the output without resampling or
    // panning, so a test can compare samples exactly.
    void SetAudioOutput(int rate, int channels) {
        audioRate = rate;
        audioChannels = channels;
    }
    void SetDisplayModeAvailable(bool available) { displayModeAvailable = available; }
    void SetTicks(uint32_t ticks) { now = uint64_t(ticks) * 1000; }
    void AdvanceTicks(uint32_t ms) { now += uint64_t(ms) * 1000; }
    void SetMicroseconds(uint64_t microseconds) { now = microseconds; }
    void AdvanceMicroseconds(uint64_t microseconds) { now += microseconds; }
    void SetDisplayRefreshRate(double hz) { refreshRate = hz; }
    void SetVsync(bool on) { vsync = on; }
    void SetMouseState(const MouseState& state) { mouse = state; }
    // With this on, WaitForMessage(t) moves the clock forward by t and
    // WaitForMessageUntil(d) moves it to d, so a main loop that waits for its
    // next step finds it due (a manual clock that still lets the program run
    // on its own). A waiting message ends the wait without time passing.
    void SetAdvanceClockOnWait(bool advance) { advanceClockOnWait = advance; }
    // Called at the start of every wait: an autopilot can look at
    // the world and post the next input from here.
    void SetIdleHandler(std::function<void()> handler) { idleHandler = std::move(handler); }

    // Marks the presented and back surfaces (and `alsoLost`, e.g. a fade
    // buffer the display owns itself) lost.
    void ForceDisplayLoss(const std::vector<Surface*>& alsoLost = {});
    // Successful presents since InitDisplay(); presents refused as lost.
    int PresentCount() const { return presentCount; }
    // Steps that kept the frame on screen (KeepPresented).
    int KeptCount() const { return keptCount; }
    int LostPresentCount() const { return lostPresentCount; }

    // Mixes `frames` frames (interleaved stereo S16) from the open mixer;
    // silence when audio is closed.
    std::vector<int16_t> PumpAudio(int frames);
    bool IsAudioOpen() const { return audioOpen; }

    // Runs the tick of every running timer once; returns how many ran.
    int PumpTimers();
    int RunningTimerCount() const;

    const std::vector<RecordedMessageBox>& MessageBoxes() const { return messageBoxes; }
    // Every DebugOutput() text, concatenated in order.
    const std::string& DebugText() const { return debugText; }
    bool IsCursorShown() const { return cursorShown; }
    bool IsTextInputActive() const { return textInput; }
    int WaitCount() const { return waitCount; }
    size_t PendingMessageCount() const;
    const WindowOptions& LastWindowOptions() const { return windowOptions; }
    // Every PlayerFileSaved() path, in order.
    const std::vector<std::string>& SavedPlayerFiles() const { return savedPlayerFiles; }

    // --- Platform ----------------------------------------------------------
    bool CreateGameWindow(const WindowOptions& options) override;
    bool HasWindow() const override { return window; }
    void PostQuit(int exitCode) override;
    void PostMessage(const Message& message) override;
    bool PeekMessage(Message& out, bool remove) override;
    void WaitForMessage(uint32_t timeoutMs) override;
    void WaitForMessageUntil(uint64_t deadline) override;
    void ShowSystemCursor(bool show) override { cursorShown = show; }
    void SetTextInput(bool active) override { textInput = active; }
    std::string LastError() const override { return lastError; }

    uint32_t GetTicks() override { return uint32_t(now / 1000); }
    uint64_t GetMicroseconds() override { return now; }
    MouseState GetMouseState() override { return mouse; }

    void ShowMessageBox(const std::string& text, const std::string& caption) override;
    void DebugOutput(const char* text) override;

    bool InitDisplay(int width, int height, int bitsPerPixel, bool fullScreen) override;
    Surface* GetPrimarySurface() override { return primary.get(); }
    Surface* GetBackSurface() override { return back.get(); }
    SurfaceResult Present() override;
    SurfaceResult KeepPresented() override;
    void ReleaseDisplay() override;
    bool IsFullScreen() const override { return fullScreen; }
    void SetFullScreen(bool on) override { fullScreen = on; }
    bool IsSmoothScaling() const override { return smoothScaling; }
    void SetSmoothScaling(bool smooth) override { smoothScaling = smooth; }
    double DisplayRefreshRate() override { return refreshRate; }
    bool PresentWaitedForRefresh() const override { return presentWaited; }

    bool OpenAudio() override;
    void CloseAudio() override;
    Mixer* GetMixer() override { return mixer.get(); }  // null before the first OpenAudio()

    std::unique_ptr<PeriodicTimer> CreateTimer() override;

    void PlayerFileSaved(const std::string& hostPath) override { savedPlayerFiles.push_back(hostPath); }

private:
    void RunIdleHandler();

    bool displayAvailable = true;
    bool audioAvailable = true;
    bool displayModeAvailable = true;
    bool advanceClockOnWait = false;
    std::function<void()> idleHandler;
    bool inIdleHandler = false;

    bool window = false;
    WindowOptions windowOptions;
    std::string lastError;
    mutable std::mutex queueMutex;
    std::deque<Message> queue;
    int waitCount = 0;

    uint64_t now = 0;  // microseconds
    double refreshRate = 0.0;
    bool vsync = false;
    bool presentWaited = false;
    MouseState mouse;
    bool cursorShown = true;
    bool fullScreen = false;
    bool smoothScaling = true;
    bool textInput = false;

    std::vector<RecordedMessageBox> messageBoxes;
    std::string debugText;
    std::vector<std::string> savedPlayerFiles;

    std::unique_ptr<Surface> primary;
    std::unique_ptr<Surface> back;
    int presentCount = 0;
    int keptCount = 0;
    int lostPresentCount = 0;

    std::unique_ptr<Mixer> mixer;  // lives until the platform goes
    bool audioOpen = false;
    int audioRate = kAudioRate;
    int audioChannels = kAudioChannels;
    std::shared_ptr<HeadlessTimerRegistry> timers;
};

}  // namespace platform
