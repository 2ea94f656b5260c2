// The one pseudo-random generator of the game. Every random choice draws an
// integer from 0 to 32767 (Rand()) and, for a choice among n values, takes
// Rand() % n; a chance too small for 15 bits (one rolled at every step of a
// fast display) draws a fraction from two of them (RandUnit()). The first access seeds it with the current time in seconds;
// tests and benchmarks seed it themselves for repeatable runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "app/Singleton.h"

class Randomizer : public Singleton<Randomizer> {
public:
    Randomizer();
    void Seed(uint32_t seed);
    // 0 .. 32767.
    int Rand();
    // A fraction in [0, 1) with 30 bits: (Rand() * 32768 + Rand()) / 2^30.
    double RandUnit();
    // Test hook: the next Rand() calls return these values, in order, before
    // the generator takes over again. Lets a test pin exact random choices.
    void ReplayForTests(const std::vector<int>& draws);
    size_t PendingReplays() const { return replay.size(); }

private:
    uint32_t state;
    std::deque<int> replay;
};

// Shorthand for Randomizer::Instance().Rand().
int rand32767();
