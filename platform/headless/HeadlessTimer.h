// The headless backend's periodic timer: it never fires by itself. The
// platform's PumpTimers() runs the tick of every running timer once, on the
// test's thread, so a streaming sound's refill happens exactly when the test
// says. A timer may outlive its platform; it then simply never runs again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class HeadlessTimer;

// The running timers of one HeadlessPlatform, shared with the timers so that
// neither has to outlive the other.
struct HeadlessTimerRegistry {
    std::vector<HeadlessTimer*> timers;
};

class HeadlessTimer : public PeriodicTimer {
public:
    explicit HeadlessTimer(std::shared_ptr<HeadlessTimerRegistry> registry);
    ~HeadlessTimer() override;

    bool Start(uint32_t periodMs, std::function<void()> tick) override;
    void Stop() override;
    bool IsRunning() const override { return running; }

    uint32_t PeriodMs() const { return period; }
    // Runs the tick once if the timer is running.
    void Fire();

private:
    std::shared_ptr<HeadlessTimerRegistry> registry;
    std::function<void()> tick;
    uint32_t period = 0;
    bool running = false;
};

}  // namespace platform
