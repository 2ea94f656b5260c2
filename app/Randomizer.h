// The one pseudo-random generator of the game. Every random choice draws an
// integer from 0 to 32767 (Rand()) and, for a choice among n values, takes
// Rand() % n. The first access seeds it with the current time in seconds;
// tests and benchmarks seed it themselves for repeatable runs.
#pragma once

#include <cstdint>

#include "app/Singleton.h"

class Randomizer : public Singleton<Randomizer> {
public:
    Randomizer();
    void Seed(uint32_t seed);
    // 0 .. 32767.
    int Rand();

private:
    uint32_t state;
};

// Shorthand for Randomizer::Instance().Rand().
int rand32767();
