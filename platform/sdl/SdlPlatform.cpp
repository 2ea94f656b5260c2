#include "platform/sdl/SdlPlatform.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/sdl/SdlInputMap.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlTimer.h"
#include "platform/sdl/SdlWeb.h"
#include "platform/sdl/SdlWindowIcon.h"
#include "platform/sdl/SdlWindowSystem.h"

namespace platform {
namespace {

volatile std::sig_atomic_t quitSignalled = 0;

extern "C" void OnQuitSignal(int) { quitSignalled = 1; }

// Drivers that show nothing to anybody: no focus events arrive there and a
// message box would wait for a click that never comes.
bool IsInvisibleDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0);
}

}  // namespace

SdlPlatform::SdlPlatform() {
    const char* flag = std::getenv("TARVELLION_TRACE");
    trace = flag != nullptr && std::strcmp(flag, "1") == 0;
    // Quit signals are ours (InstallQuitSignalHandlers); SDL must not take
    // them first, whichever subsystem starts it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Sound mixers (PulseAudio, PipeWire) and some desktops show this name.
    SDL_SetHint(SDL_HINT_APP_NAME, "Tarvellion");
    if (const char* path = std::getenv("TARVELLION_TRACE_FRAMES"); path != nullptr && *path != '\0') {
        frameTrace = std::fopen(path, "w");
        // A line per frame, written as it happens: the file can be read
        // while the game runs.
        if (frameTrace != nullptr) std::setvbuf(frameTrace, nullptr, _IOLBF, 64);
        if (frameTrace == nullptr) std::fprintf(stderr, "tarvellion: cannot write the frame trace <%s>\n", path);
    }
}

SdlPlatform::~SdlPlatform() {
    if (frameTrace != nullptr) std::fclose(frameTrace);
    gamepad.Close();
    audio.Close();
    ReleaseDisplay();
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    SDL_Quit();
}

void SdlPlatform::InstallQuitSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = &OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second Ctrl+C is the system's again
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void SdlPlatform::Trace(const std::string& line) {
    if (trace) std::fprintf(stderr, "%s\n", line.c_str());
}

// --- window and messages -------------------------------------------------

bool SdlPlatform::CreateGameWindow(const WindowOptions& options) {
    if (window != nullptr) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        lastError = std::string("cannot open the display: ") + SDL_GetError();
        return false;
    }
    // With no X11 or Wayland to talk to, SDL settles for a driver that shows
    // nothing. Only somebody who asked for one by name (tests, unattended
    // runs) gets it; a player gets the no-display failure.
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    if (IsInvisibleDriver() && (requested == nullptr || *requested == '\0')) {
        lastError = std::string("cannot open the display: no X11 or Wayland display found (SDL offered \"") +
                    SDL_GetCurrentVideoDriver() + "\")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    videoStarted = true;
#ifdef __EMSCRIPTEN__
    // The canvas always holds the picture 1:1; the page scales it into the
    // browser window, and full screen is the page's (web::ToggleFullScreen).
    const Uint32 flags = 0;
    windowedWidth = options.width;
    windowedHeight = options.height;
#else
    // Hidden until it is full screen or not: whether a window manager will
    // make it so can only be asked once the window exists.
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN;
    if (windowedWidth <= 0 || windowedHeight <= 0) {
        windowedWidth = options.width;
        windowedHeight = options.height;
    }
    // A size remembered on a larger monitor must not open a window whose
    // title bar is out of reach: shrink it into the desktop, keeping its shape.
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (windowedWidth > usable.w || windowedHeight > usable.h)) {
        const double shrink = std::min(double(usable.w) / windowedWidth, double(usable.h) / windowedHeight);
        windowedWidth = std::max(1, int(windowedWidth * shrink));
        windowedHeight = std::max(1, int(windowedHeight * shrink));
    }
#endif
    // Full screen or not, the window is created at its windowed size: that
    // is the size it returns to when the player leaves full screen.
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth,
                              windowedHeight, flags);
    if (window == nullptr) {
        lastError = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window, options.width / 4, options.height / 4);
#ifndef __EMSCRIPTEN__
    if (options.fullScreen) EnterFullScreen();
    SDL_ShowWindow(window);
#endif
    if (!iconPicturePath.empty()) {
        std::string iconError;
        if (SDL_Surface* icon = LoadWindowIcon(iconPicturePath, iconAlphaPath, iconError)) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
            windowIconSet = true;
        } else {
            Trace("no window icon: " + iconError);
        }
    }
    // Controllers present now arrive as device-added events, like later ones.
    gamepad.SetSink([this](int virtualKey, bool repeat) {
        Message message;
        message.type = MessageType::KeyDown;
        message.key = virtualKey;
        message.repeat = repeat;
        PostMessage(message);
    });
    if (!gamepad.Start()) Trace(std::string("no game controllers: ") + SDL_GetError());
    // SDL starts with text input on; the game wants it only for names.
    SDL_StopTextInput();
    textInput = false;
    if (IsInvisibleDriver() || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0) {
        Post(MessageType::FocusGained);
    }
    // A full-screen window opens under the pointer, which then never
    // "enters" it: tell the game now that the pointer is its to draw.
    Post(MessageType::SetCursor);
    Trace(std::string("window on video driver ") + SDL_GetCurrentVideoDriver());
    return true;
}

bool SdlPlatform::IsFullScreen() const {
#ifdef __EMSCRIPTEN__
    return window != nullptr && web::IsFullScreen();
#else
    return window != nullptr && (coveringDesktop || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
#endif
}

bool SdlPlatform::IsDesktopSized(int width, int height) const {
    SDL_Rect desktop{};
    const int display = window != nullptr ? SDL_GetWindowDisplayIndex(window) : 0;
    return SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) == 0 && width >= desktop.w && height >= desktop.h;
}

void SdlPlatform::RememberWindowedSize() {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (width > 0 && height > 0 && !IsDesktopSized(width, height)) {
        windowedWidth = width;
        windowedHeight = height;
    }
}

void SdlPlatform::EnterFullScreen() {
    if (HasWindowManager(window)) {
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Trace(std::string("cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Nobody to ask: cover the desktop with the bare window ourselves.
    SDL_Rect desktop{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &desktop) != 0) return;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, desktop.x, desktop.y);
    SDL_SetWindowSize(window, desktop.w, desktop.h);
    coveringDesktop = true;
    Trace("no window manager: the window covers the desktop itself");
}

void SdlPlatform::LeaveFullScreen() {
    if (coveringDesktop) {
        coveringDesktop = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
    } else if (SDL_SetWindowFullscreen(window, 0) != 0) {
        Trace(std::string("cannot leave full screen: ") + SDL_GetError());
    }
    // Back at the size the player had, whatever size the window system left.
    int width = 0;
    int height = 0;
    if (!WindowSystemSize(window, width, height)) SDL_GetWindowSize(window, &width, &height);
    if (width != windowedWidth || height != windowedHeight) {
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

void SdlPlatform::ToggleFullScreen() {
    if (window == nullptr) return;
#ifdef __EMSCRIPTEN__
    web::ToggleFullScreen();
#else
    if (IsFullScreen()) {
        LeaveFullScreen();
    } else {
        RememberWindowedSize();
        EnterFullScreen();
    }
    if (presenter) presenter->Invalidate();
#endif
}

void SdlPlatform::SetFullScreen(bool fullScreen) {
    if (fullScreen != IsFullScreen()) ToggleFullScreen();
}

Letterbox SdlPlatform::WindowLetterbox() const {
    int width = 0;
    int height = 0;
    if (window != nullptr) SDL_GetWindowSize(window, &width, &height);
    return FitPicture(width, height, 800, 600, scaleMode);
}

void SdlPlatform::SetScaleMode(ScaleMode mode) {
    scaleMode = mode;
#ifdef __EMSCRIPTEN__
    web::SetSharpScaling(mode == ScaleMode::Sharp);
#endif
    if (presenter) presenter->SetScaleMode(mode);
}

void SdlPlatform::SetWindowedSize(int width, int height) {
    windowedWidth = width;
    windowedHeight = height;
}

void SdlPlatform::SetWindowIconFiles(std::string picturePath, std::string alphaPath) {
    iconPicturePath = std::move(picturePath);
    iconAlphaPath = std::move(alphaPath);
}

void SdlPlatform::GetWindowedSize(int& width, int& height) const {
    if (window != nullptr && !IsFullScreen()) {
        SDL_GetWindowSize(window, &width, &height);
        if (!IsDesktopSized(width, height)) return;
    }
    width = windowedWidth;
    height = windowedHeight;
}

void SdlPlatform::PostQuit(int exitCode) {
    Message message;
    message.type = MessageType::Quit;
    message.exitCode = exitCode;
    PostMessage(message);
}

void SdlPlatform::PostMessage(const Message& message) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(message);
}

void SdlPlatform::Post(MessageType type, int x, int y) {
    Message message;
    message.type = type;
    message.x = x;
    message.y = y;
    PostMessage(message);
}

void SdlPlatform::TakeSignal() {
    if (quitSignalled == 0) return;
    quitSignalled = 0;
    Trace("quit signal received");
    PostQuit(0);
}

void SdlPlatform::PumpEvents() {
    if (!videoStarted) return;
    const uint64_t now = GetMicroseconds();
    if (lastSystemPump == 0 || now - lastSystemPump >= kSystemPumpMicroseconds) {
        // SDL's pump asks the window system and every input device with a
        // handful of system calls. When the window system sent nothing and
        // no pad is open there is nothing for it to find but hot-plugged
        // devices and its screen-saver call, which can wait a little.
        const bool quiet = gamepad.OpenPadCount() == 0 && now - lastFullPump < kQuietPumpMicroseconds &&
                           WindowSystemHasNews(window) == WindowSystemWait::TimedOut;
        if (!quiet) {
            SDL_PumpEvents();
            lastFullPump = now;
        }
        lastSystemPump = now;
    }
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) Translate(event);
    gamepad.Poll(SDL_GetTicks());
}

bool SdlPlatform::PeekMessage(Message& out, bool remove) {
    TakeSignal();
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (!queue.empty()) {
            out = queue.front();
            if (remove) queue.pop_front();
            return true;
        }
    }
    PumpEvents();
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.empty()) return false;
    out = queue.front();
    if (remove) queue.pop_front();
    return true;
}

void SdlPlatform::WaitForMessage(uint32_t timeoutMs) {
    TakeSignal();
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (!queue.empty()) return;
    }
    if (!videoStarted) {
        SDL_Delay(timeoutMs);
        return;
    }
#ifdef __EMSCRIPTEN__
    // The browser's events only arrive while it has its turn: sleep the
    // whole timeout, then take what came.
    if (!mainLoopStarted) {
        mainLoopStarted = true;
        web::MainLoopStarted();
    }
    web::Sleep(std::min(timeoutMs, gamepad.MillisecondsToNextRepeat(SDL_GetTicks())));
    lastYield = web::Now();
    lastSystemPump = 0;  // what came while the browser had its turn
    PumpEvents();
    TakeSignal();
    return;
#endif
    // A held gamepad direction repeats on time even while nothing else happens.
    timeoutMs = std::min(timeoutMs, gamepad.MillisecondsToNextRepeat(SDL_GetTicks()));
    // The event that ends the wait is not lost: it goes into our queue.
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF))) != 0) Translate(event);
    lastSystemPump = GetMicroseconds();  // the wait asked the window system
    gamepad.Poll(SDL_GetTicks());
    TakeSignal();
}

void SdlPlatform::WaitForMessageUntil(uint64_t deadline) {
    uint64_t now = GetMicroseconds();
    if (deadline <= now) return;
#ifdef __EMSCRIPTEN__
    // The browser sleeps in whole milliseconds only: round up rather than
    // come back early and spin.
    WaitForMessage(uint32_t((deadline - now + 999) / 1000));
#else
    if (videoStarted && WaitOnWindowSystemUntil(deadline)) return;
    // Whole milliseconds waiting for events, then the rest of the last one
    // asleep, unless a message came meanwhile.
    now = GetMicroseconds();
    if (deadline > now && deadline - now >= 1000) WaitForMessage(uint32_t((deadline - now) / 1000));
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (!queue.empty()) return;
    }
    now = GetMicroseconds();
    if (deadline > now) std::this_thread::sleep_for(std::chrono::microseconds(deadline - now));
#endif
}

bool SdlPlatform::WaitOnWindowSystemUntil(uint64_t deadline) {
    // A held gamepad direction repeats on time even while nothing else happens.
    const uint32_t repeat = gamepad.MillisecondsToNextRepeat(SDL_GetTicks());
    if (repeat != SdlGamepad::kNoRepeat) deadline = std::min(deadline, GetMicroseconds() + uint64_t(repeat) * 1000);
    for (;;) {
        // Events SDL already holds (pushed by its other threads) would not
        // wake the connection; this asks the window system only when the
        // last pump is a while ago.
        PumpEvents();
        TakeSignal();
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            if (!queue.empty()) return true;
        }
        const uint64_t now = GetMicroseconds();
        if (now >= deadline) break;
        const WindowSystemWait waited = WaitForWindowSystem(window, deadline - now);
        if (waited == WindowSystemWait::Unavailable) return false;
        if (waited == WindowSystemWait::TimedOut) break;
        // What came is taken now; it may be nothing the game hears of.
        lastSystemPump = 0;
    }
    gamepad.Poll(SDL_GetTicks());
    TakeSignal();
    return true;
}

uint64_t SdlPlatform::GetMicroseconds() {
    static const uint64_t frequency = SDL_GetPerformanceFrequency();
    const uint64_t counter = SDL_GetPerformanceCounter();
    return counter / frequency * 1000000 + counter % frequency * 1000000 / frequency;
}

void SdlPlatform::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: PostQuit(0); break;
    case SDL_KEYDOWN: TranslateKey(event.key); break;
    case SDL_TEXTINPUT:
        for (int code : GameCharactersFromUtf8(event.text.text)) {
            Message message;
            message.type = MessageType::Char;
            message.character = code;
            // SDL sends a key's text right after the key itself.
            message.repeat = lastKeyRepeated;
            PostMessage(message);
        }
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool motion = event.type == SDL_MOUSEMOTION;
        if (!motion && event.button.button != SDL_BUTTON_LEFT) break;
        int x = 0;
        int y = 0;
        WindowLetterbox().ToLogical(motion ? event.motion.x : event.button.x, motion ? event.motion.y : event.button.y,
                                    x, y);
        const MessageType type = motion                              ? MessageType::MouseMove
                                 : event.type == SDL_MOUSEBUTTONDOWN ? MessageType::MouseDown
                                                                     : MessageType::MouseUp;
        Post(type, x, y);
        break;
    }
    case SDL_WINDOWEVENT: TranslateWindowEvent(event.window); break;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED: TranslateAudioDevice(event.adevice); break;
    case SDL_DISPLAYEVENT: refreshKnown = false; break;
    case SDL_RENDER_DEVICE_RESET:
        if (presenter && !presenter->Reset()) Trace("cannot rebuild the presentation: " + presenter->Error());
        break;
    default: gamepad.HandleEvent(event, SDL_GetTicks()); break;
    }
}

void SdlPlatform::TranslateKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    lastKeyRepeated = key.repeat != 0;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    if ((enter && (key.keysym.mod & KMOD_ALT) != 0) || code == SDLK_F11) {
        if (key.repeat == 0) {
            ToggleFullScreen();
            ++playerToggles;
        }
        return;
    }
    const int virtualKey = VirtualKeyFromSdl(code);
    if (virtualKey == 0) return;
    if (textInput && IsTypingKey(virtualKey)) return;  // it arrives as text

    Message message;
    message.type = MessageType::KeyDown;
    message.key = virtualKey;
    message.repeat = lastKeyRepeated;
    PostMessage(message);
    // Backspace and Enter produce no text input, but the name entry reads
    // them as characters.
    if (virtualKey == VK_BACK_KEY || virtualKey == VK_RETURN_KEY) {
        Message character;
        character.type = MessageType::Char;
        character.character = virtualKey;
        character.repeat = lastKeyRepeated;
        PostMessage(character);
    }
}

void SdlPlatform::TranslateWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Post(MessageType::FocusGained); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: Post(MessageType::FocusLost); break;
    case SDL_WINDOWEVENT_ENTER: Post(MessageType::SetCursor); break;
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
    case SDL_WINDOWEVENT_MOVED: refreshKnown = false; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        // Full screen may have changed the display's mode.
        refreshKnown = false;
        if (presenter) presenter->Invalidate();
        break;
    default: break;
    }
}

void SdlPlatform::TranslateAudioDevice(const SDL_AudioDeviceEvent& event) {
    if (event.iscapture != 0 || !audioWanted) return;
    if (event.type == SDL_AUDIODEVICEREMOVED) {
        if (event.which != audio.Device()) return;
        Trace("sound device removed; moving to the default device");
        audio.Close();
        if (audio.Reopen()) {
            ++audioReopens;
        } else {
            Trace("no other sound device: " + audio.Error());
        }
    } else if (!audio.IsOpen() && audio.Reopen()) {
        // A device came back while we were silent.
        ++audioReopens;
        Trace("sound device back");
    }
}

void SdlPlatform::ShowSystemCursor(bool show) {
    if (videoStarted) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::SetTextInput(bool active) {
    textInput = active;
    if (!videoStarted) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// --- mouse, message box, debugger channel -------------------------------

MouseState SdlPlatform::GetMouseState() {
    MouseState state;
    if (!videoStarted) return state;
    int x = 0;
    int y = 0;
    const Uint32 buttons = SDL_GetMouseState(&x, &y);
    WindowLetterbox().ToLogical(x, y, state.x, state.y);
    state.leftDown = (buttons & SDL_BUTTON_LMASK) != 0;
    return state;
}

bool SdlPlatform::HasVisibleDisplay() const { return videoStarted && !IsInvisibleDriver(); }

void SdlPlatform::ShowMessageBox(const std::string& text, const std::string& caption) {
    const bool error = caption == "ERROR";
    // An error also goes to standard error, as one line, for a game started
    // from a terminal and for whoever reads a launcher's output afterwards.
    if (error) {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), line.c_str());
    }
    if (HasVisibleDisplay()) {
        // A full-screen window would hide the box; go windowed for it.
        if (IsFullScreen()) ToggleFullScreen();
        const Uint32 kind = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(kind, caption.c_str(), text.c_str(), window) == 0) return;
    }
    if (!error) std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

void SdlPlatform::DebugOutput(const char* text) {
    if (trace && text != nullptr) std::fputs(text, stderr);
}

// --- display ------------------------------------------------------------------

bool SdlPlatform::InitDisplay(int width, int height, int bitsPerPixel, bool /*fullScreen*/) {
    // Full screen or not was the window's choice (--windowed, Alt+Enter);
    // the display only decides the frame.
    if (window == nullptr) {
        lastError = "no window to show the display in";
        return false;
    }
    if (bitsPerPixel != 16 || width <= 0 || height <= 0) {
        lastError = "only 16-bit displays of a positive size exist here";
        return false;
    }
    auto newPresenter = std::make_unique<SdlPresenter>(window);
    newPresenter->SetScaleMode(scaleMode);
    newPresenter->SetVsync(vsync);
    if (!newPresenter->Init(width, height)) {
        lastError = "cannot present: " + newPresenter->Error();
        return false;
    }
    Trace("presenting through " + newPresenter->Description() +
          (newPresenter->Error().empty() ? "" : " (" + newPresenter->Error() + ")"));
    presenter = std::move(newPresenter);
    primary = std::make_unique<Surface>(width, height);
    back = std::make_unique<Surface>(width, height);
    presentFailures = 0;
    return true;
}

SurfaceResult SdlPlatform::Present() {
    presentWaited = false;
    if (!primary || !back || !presenter) return SurfaceResult::Generic;
    if (primary->IsLost() || back->IsLost()) return SurfaceResult::SurfaceLost;
    const int shownBefore = presenter->ShownFrames();
    const bool shown = presenter->Show(*back);
    const bool newFrame = shown && presenter->ShownFrames() != shownBefore;
    if (newFrame) {
        presentWaited = presenter->WaitsForRefresh();
        TraceFrame();
    }
    if (!shown) {
        // A window that will not take the frame (a device reset under way, a
        // surface that went with a resize) gets a fresh presenter; the frame
        // itself is dropped rather than retried forever.
        ++presentFailures;
        if (presentFailures == 1 || presentFailures % 500 == 0) Trace("frame not shown; rebuilding the presentation");
        if (!presenter->Reset()) Trace("cannot rebuild the presentation: " + presenter->Error());
    } else {
        presentFailures = 0;
    }
#ifdef __EMSCRIPTEN__
    const double now = web::Now();
    web::FramePresented(now - lastYield);
    if (mainLoopStarted && newFrame) {
        // The browser's vsync: the frame waits for the next animation frame,
        // when the page paints it, and the display sets the beat.
        presentWaited = web::WaitForAnimationFrame();
        lastYield = web::Now();
    } else if (now - lastYield >= kWebFrameMs) {
        // Loading never waits for the display, but still lets the browser
        // paint and handle events once a frame.
        web::Yield();
        lastYield = web::Now();
    }
#endif
    // Swap the pixels, not the objects: the display keeps its pointers to
    // "presented" and "back" for the whole run.
    if (!primary->SwapPixels(*back)) return SurfaceResult::SurfaceBusy;
    // The presented surface now holds the shown pixels (or, after a frame
    // equal to them, a copy of them): the next frame is compared with it.
    if (shown) presenter->ShownFrameMovedTo(*primary);
    return SurfaceResult::Ok;
}

SurfaceResult SdlPlatform::KeepPresented() {
    presentWaited = false;
    if (!primary || !back || !presenter) return SurfaceResult::Generic;
    if (primary->IsLost() || back->IsLost()) return SurfaceResult::SurfaceLost;
    // The presented surface holds the frame on screen: shown again whole
    // where the window lost it, otherwise nothing is done.
    if (presenter->NeedsWholeFrame() && !presenter->Show(*primary)) {
        Trace("kept frame not shown; rebuilding the presentation");
        if (!presenter->Reset()) Trace("cannot rebuild the presentation: " + presenter->Error());
    }
    return SurfaceResult::Ok;
}

void SdlPlatform::TraceFrame() {
    if (frameTrace != nullptr) std::fprintf(frameTrace, "%llu\n", static_cast<unsigned long long>(GetMicroseconds()));
}

double SdlPlatform::DisplayRefreshRate() {
    if (window == nullptr) return 0.0;
#ifdef __EMSCRIPTEN__
    // SDL knows no refresh rate in a browser; the page measures it.
    return web::AnimationFrameRate();
#endif
    if (!refreshKnown) {
        refreshKnown = true;
        const int display = SDL_GetWindowDisplayIndex(window);
        SDL_DisplayMode mode{};
        const double before = refreshRate;
        refreshRate = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0.0;
        if (refreshRate != before) Trace("display refresh: " + std::to_string(int(refreshRate)) + " Hz");
    }
    return refreshRate;
}

void SdlPlatform::ReleaseDisplay() {
    presenter.reset();
    primary.reset();
    back.reset();
}

// --- sound and timers -----------------------------------------------------------

bool SdlPlatform::OpenAudio() {
    if (!mixer) mixer = std::make_unique<Mixer>(SdlAudioOutput::kRate, SdlAudioOutput::kChannels);
    if (!audio.Open(mixer.get())) {
        lastError = audio.Error();
        Trace(lastError);
        return false;
    }
    audioWanted = true;
    return true;
}

void SdlPlatform::CloseAudio() {
    audioWanted = false;
    audio.Close();
}

std::unique_ptr<PeriodicTimer> SdlPlatform::CreateTimer() { return std::make_unique<SdlTimer>(); }

#ifdef __EMSCRIPTEN__
void SdlPlatform::PlayerFileSaved(const std::string& hostPath) { web::PlayerFileSaved(hostPath); }
#endif

}  // namespace platform
