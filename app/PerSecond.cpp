/*
 * Stateless arithmetic that fits per-frame chances and late timers to steps of any length.
 */
#include "app/PerSecond.h"

#include <cmath>

namespace per_second {

double ChanceInStep(double perFrame, float dt) {
    if (perFrame <= 0.0 || dt <= 0.0f) return 0.0;
    if (perFrame >= 1.0) return 1.0;
    // A chance of 0.1 over 0.04 s gives 1 - 0.9^2 = 0.19.
    return 1.0 - std::pow(1.0 - perFrame, static_cast<double>(dt) / kFrameAt50Hz);
}

float CarryPastDue(float overdue, float dt, float period) {
    return overdue > 0.0f && overdue <= dt && overdue < period ? overdue : 0.0f;
}

}  // namespace per_second
