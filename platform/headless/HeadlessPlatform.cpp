#include "platform/headless/HeadlessPlatform.h"

#include <algorithm>

#include "platform/headless/HeadlessTimer.h"

namespace platform {

HeadlessPlatform::HeadlessPlatform() : timers(std::make_shared<HeadlessTimerRegistry>()) {}

HeadlessPlatform::~HeadlessPlatform() {
    // Timers that outlive us keep the registry alive but must not find
    // themselves in it as running for a platform that is gone.
    for (HeadlessTimer* timer : std::vector<HeadlessTimer*>(timers->timers)) timer->Stop();
    ReleaseDisplay();
}

bool HeadlessPlatform::CreateGameWindow(const WindowOptions& options) {
    windowOptions = options;
    if (!displayAvailable) {
        lastError = "no display available";
        return false;
    }
    window = true;
    fullScreen = options.fullScreen;
    return true;
}

void HeadlessPlatform::PostQuit(int exitCode) {
    Message message;
    message.type = MessageType::Quit;
    message.exitCode = exitCode;
    PostMessage(message);
}

void HeadlessPlatform::PostMessage(const Message& message) {
    std::lock_guard<std::mutex> lock(queueMutex);
    queue.push_back(message);
}

bool HeadlessPlatform::PeekMessage(Message& out, bool remove) {
    std::lock_guard<std::mutex> lock(queueMutex);
    if (queue.empty()) return false;
    out = queue.front();
    if (remove) queue.pop_front();
    return true;
}

void HeadlessPlatform::RunIdleHandler() {
    ++waitCount;
    // The handler may itself run a nested loop that waits; it is not called
    // again from there.
    if (idleHandler && !inIdleHandler) {
        inIdleHandler = true;
        idleHandler();
        inIdleHandler = false;
    }
}

void HeadlessPlatform::WaitForMessage(uint32_t timeoutMs) {
    RunIdleHandler();
    if (advanceClockOnWait && PendingMessageCount() == 0) now += uint64_t(timeoutMs) * 1000;
}

void HeadlessPlatform::WaitForMessageUntil(uint64_t deadline) {
    RunIdleHandler();
    if (advanceClockOnWait && PendingMessageCount() == 0) now = std::max(now, deadline);
}

size_t HeadlessPlatform::PendingMessageCount() const {
    std::lock_guard<std::mutex> lock(queueMutex);
    return queue.size();
}

void HeadlessPlatform::ShowMessageBox(const std::string& text, const std::string& caption) {
    messageBoxes.push_back({text, caption});
}

void HeadlessPlatform::DebugOutput(const char* text) {
    if (text != nullptr) debugText += text;
}

bool HeadlessPlatform::InitDisplay(int width, int height, int bitsPerPixel, bool /*fullScreen*/) {
    if (!window) {
        lastError = "no window to show the display in";
        return false;
    }
    if (!displayModeAvailable) {
        lastError = "the display cannot be set up";
        return false;
    }
    if (bitsPerPixel != 16 || width <= 0 || height <= 0) {
        lastError = "only 16-bit displays of a positive size exist here";
        return false;
    }
    primary = std::make_unique<Surface>(width, height);
    back = std::make_unique<Surface>(width, height);
    presentCount = 0;
    lostPresentCount = 0;
    return true;
}

void HeadlessPlatform::ForceDisplayLoss(const std::vector<Surface*>& alsoLost) {
    if (primary) primary->MarkLost();
    if (back) back->MarkLost();
    for (Surface* surface : alsoLost) {
        if (surface != nullptr) surface->MarkLost();
    }
}

SurfaceResult HeadlessPlatform::Present() {
    if (!primary || !back) return SurfaceResult::Generic;
    presentWaited = false;
    if (primary->IsLost() || back->IsLost()) {
        ++lostPresentCount;
        return SurfaceResult::SurfaceLost;
    }
    // Swap the pixels, not the objects: the display keeps its pointers to
    // "presented" and "back" for the whole run.
    if (!primary->SwapPixels(*back)) return SurfaceResult::SurfaceBusy;
    ++presentCount;
    presentWaited = vsync;
    if (vsync) {
        // Waiting for the refresh is a wait like any other for the idle
        // handler; the display takes the frame at its next refresh.
        RunIdleHandler();
        const uint64_t period = uint64_t(1e6 / (refreshRate > 0.0 ? refreshRate : 50.0));
        now = (now / period + 1) * period;
    }
    return SurfaceResult::Ok;
}

SurfaceResult HeadlessPlatform::KeepPresented() {
    if (!primary || !back) return SurfaceResult::Generic;
    presentWaited = false;
    if (primary->IsLost() || back->IsLost()) {
        ++lostPresentCount;
        return SurfaceResult::SurfaceLost;
    }
    ++keptCount;
    return SurfaceResult::Ok;
}

void HeadlessPlatform::ReleaseDisplay() {
    primary.reset();
    back.reset();
}

bool HeadlessPlatform::OpenAudio() {
    if (!audioAvailable) {
        lastError = "no sound device";
        return false;
    }
    if (!mixer) mixer = std::make_unique<Mixer>(audioRate, audioChannels);
    audioOpen = true;
    return true;
}

// The mixer stays: sound buffers still held by the game refer to it, and
// they may be destroyed after the device was closed.
void HeadlessPlatform::CloseAudio() { audioOpen = false; }

std::vector<int16_t> HeadlessPlatform::PumpAudio(int frames) {
    const int channels = mixer ? mixer->OutputChannels() : audioChannels;
    std::vector<int16_t> samples(static_cast<size_t>(std::max(frames, 0)) * channels, 0);
    if (audioOpen && frames > 0) mixer->Mix(samples.data(), frames);
    return samples;
}

std::unique_ptr<PeriodicTimer> HeadlessPlatform::CreateTimer() { return std::make_unique<HeadlessTimer>(timers); }

int HeadlessPlatform::PumpTimers() {
    // A tick may stop its own or another timer: run over a copy and skip
    // the ones that stopped meanwhile.
    const std::vector<HeadlessTimer*> snapshot = timers->timers;
    int ran = 0;
    for (HeadlessTimer* timer : snapshot) {
        const auto& live = timers->timers;
        if (std::find(live.begin(), live.end(), timer) == live.end()) continue;
        timer->Fire();
        ++ran;
    }
    return ran;
}

int HeadlessPlatform::RunningTimerCount() const { return static_cast<int>(timers->timers.size()); }

}  // namespace platform
