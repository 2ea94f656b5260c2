// When the next frame is due: the beat of the main loop.
//
// Two ways:
//  - on the refresh (the default): one step and one picture per refresh of
//    the display, at the display's rate (50-240 Hz; anything else, or a
//    display that does not say, counts as 50 Hz; a rate given on the command
//    line overrides what the display says). Frames are due on a grid of
//    whole periods from a monotonic clock, so waking a little late never
//    stretches the beat; a loop that fell more than a period behind starts a
//    new grid instead of hurrying. When the last present waited for the
//    display's refresh itself (vsync, and it took at least three quarters
//    of a period since the frame began), the display sets the beat and the
//    next frame is due at once; a driver that grants vsync but returns at
//    once is paced by the clock;
//  - fixed step (`fixedStep 1` in the user settings): the old pace, a
//    step once at least 20 ms have passed since the last.
//
// Game::Tick asks it at every call; the main loop waits until NextDue().
// Plain arithmetic on the times it is given: no clock of its own.
#pragma once

#include <cstdint>

class FramePacer {
public:
    static constexpr double kFallbackRate = 50.0;
    static constexpr double kLowestRate = 50.0;
    static constexpr double kHighestRate = 240.0;
    static constexpr uint64_t kFixedStepMicroseconds = 20000;

    // The rate frames follow: `requested` (from --refresh; 0 for none) or
    // else what the display says, each only when within 50-240 Hz.
    static double ChooseRate(double requested, double displayRate);

    void SetFixedStep(bool on) { fixedStep = on; }
    bool FixedStep() const { return fixedStep; }
    void SetRequestedRate(double hz);
    // What the display says now; cheap to call at every tick.
    void SetDisplayRate(double hz);
    double Rate() const { return rate; }
    uint64_t PeriodMicroseconds() const { return period; }

    // Starts the beat anew at `now`: the next frame is due one period later
    // (the first call, and every unfocused one).
    void Restart(uint64_t now);
    bool IsDue(uint64_t now) const;
    // When the next frame is due.
    uint64_t NextDue() const;
    // A frame that started at `start` has been presented; `end` is when the
    // present returned, `waitedForRefresh` whether it waited for the display.
    void Presented(uint64_t start, uint64_t end, bool waitedForRefresh);

private:
    void UpdatePeriod();

    bool fixedStep = false;
    double requested = 0.0;
    double displayRate = 0.0;
    double rate = kFallbackRate;
    uint64_t period = kFixedStepMicroseconds;
    uint64_t lastStart = 0;
    uint64_t next = 0;
};
