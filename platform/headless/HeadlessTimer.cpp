/*
 * Keeps a timer in its registry's list just while it runs, so whoever walks that list meets the
 * running timers in start order.
 */
#include "platform/headless/HeadlessTimer.h"

#include <algorithm>

namespace platform {

HeadlessTimer::HeadlessTimer(std::shared_ptr<HeadlessTimerRegistry> registry) : registry(std::move(registry)) {}

HeadlessTimer::~HeadlessTimer() { Stop(); }

bool HeadlessTimer::Start(uint32_t periodMs, std::function<void()> newTick) {
    if (periodMs == 0 || !newTick) return false;
    // Refused arguments leave a running timer as it was; a restart leaves the list first, so it is
    // never entered twice.
    Stop();
    tick = std::move(newTick);
    period = periodMs;
    running = true;
    registry->timers.push_back(this);
    return true;
}

void HeadlessTimer::Stop() {
    if (!running) return;
    running = false;
    auto& list = registry->timers;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void HeadlessTimer::Fire() {
    if (running) tick();
}

}  // namespace platform
