#include "platform/sdl/SdlTimer.h"

namespace platform {
namespace {

Uint32 PostFence(Uint32 /*interval*/, void* semaphore) {
    SDL_SemPost(static_cast<SDL_sem*>(semaphore));
    return 0;
}

}  // namespace

SdlTimer::~SdlTimer() { Stop(); }

bool SdlTimer::Start(uint32_t periodMs, std::function<void()> newTick) {
    if (periodMs == 0 || !newTick) return false;
    Stop();
    if (!SDL_WasInit(SDL_INIT_TIMER) && SDL_InitSubSystem(SDL_INIT_TIMER) != 0) return false;
    {
        std::lock_guard<std::recursive_mutex> lock(tickMutex);
        tick = std::move(newTick);
        period = periodMs;
        running = true;
    }
    id = SDL_AddTimer(periodMs, &SdlTimer::OnTimer, this);
    if (id == 0) {
        running = false;
        return false;
    }
    return true;
}

Uint32 SdlTimer::OnTimer(Uint32 /*interval*/, void* param) {
    auto* self = static_cast<SdlTimer*>(param);
    self->timerThread = SDL_ThreadID();
    std::lock_guard<std::recursive_mutex> lock(self->tickMutex);
    if (!self->running) return 0;
    self->tick();
    return self->running ? self->period : 0;
}

void SdlTimer::Stop() {
    if (id == 0) {
        running = false;
        return;
    }
    SDL_RemoveTimer(id);
    id = 0;
    {
        // Waits for a tick that is running on the timer thread right now.
        std::lock_guard<std::recursive_mutex> lock(tickMutex);
        running = false;
    }
    if (SDL_ThreadID() == timerThread.load()) return;  // stopped from inside our own tick
    // SDL may have picked our callback just before the removal and not yet
    // entered it. The timer thread runs callbacks one after another, so once
    // a fence timer added now has fired, that call has come and gone.
    SDL_sem* fence = SDL_CreateSemaphore(0);
    if (fence == nullptr) return;
    if (SDL_AddTimer(1, &PostFence, fence) != 0) SDL_SemWait(fence);
    SDL_DestroySemaphore(fence);
}

}  // namespace platform
