#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

double FramePacer::ChooseRate(double requested, double displayRate) {
    const double wanted = requested > 0.0 ? requested : displayRate;
    return wanted >= kLowestRate && wanted <= kHighestRate ? wanted : kFallbackRate;
}

void FramePacer::SetRequestedRate(double hz) {
    requested = hz;
    UpdatePeriod();
}

void FramePacer::SetDisplayRate(double hz) {
    if (hz == displayRate) return;
    displayRate = hz;
    UpdatePeriod();
}

void FramePacer::UpdatePeriod() {
    rate = ChooseRate(requested, displayRate);
    period = static_cast<uint64_t>(std::llround(1e6 / rate));
}

void FramePacer::Restart(uint64_t now) {
    lastStart = now;
    next = now + period;
}

bool FramePacer::IsDue(uint64_t now) const {
    if (fixedStep) return now - lastStart >= kFixedStepMicroseconds;
    return now >= next;
}

uint64_t FramePacer::NextDue() const { return fixedStep ? lastStart + kFixedStepMicroseconds : next; }

void FramePacer::Presented(uint64_t start, uint64_t end, bool waitedForRefresh) {
    lastStart = start;
    if (fixedStep) return;
    // A present that waited for most of a period was held by the display's
    // refresh: the display sets the beat. One that came back early did not
    // wait (a driver that grants vsync it cannot keep, or a frame that
    // started late): the clock's grid goes on.
    if (waitedForRefresh && end - start >= period * 3 / 4) {
        next = end;
        return;
    }
    next += period;
    // Less than a period behind, the grid holds and the next frame comes at
    // once; further behind (a long load, a stalled machine) it starts anew.
    if (next + period <= end) next = end;
}
