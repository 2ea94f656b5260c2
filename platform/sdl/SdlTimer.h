// A periodic timer on SDL's timer thread (the streaming sound's refill).
//
// Stop() returns only when no tick runs any more and none can start, so the
// owner may destroy what the tick uses right after it. A tick may stop its
// own timer, but must not destroy it.
#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

#include "platform/Platform.h"

namespace platform {

class SdlTimer : public PeriodicTimer {
public:
    SdlTimer() = default;
    ~SdlTimer() override;
    SdlTimer(const SdlTimer&) = delete;
    SdlTimer& operator=(const SdlTimer&) = delete;

    bool Start(uint32_t periodMs, std::function<void()> tick) override;
    void Stop() override;
    bool IsRunning() const override { return running.load(); }

private:
    static Uint32 OnTimer(Uint32 interval, void* self);

    std::recursive_mutex tickMutex;  // held while a tick runs
    std::function<void()> tick;
    std::atomic<bool> running{false};
    std::atomic<SDL_threadID> timerThread{0};
    uint32_t period = 0;
    SDL_TimerID id = 0;
};

}  // namespace platform
