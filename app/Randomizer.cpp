#include "app/Randomizer.h"

#include <ctime>

Randomizer::Randomizer() { Seed(static_cast<uint32_t>(std::time(nullptr))); }

void Randomizer::Seed(uint32_t seed) { state = seed; }

int Randomizer::Rand() {
    if (!replay.empty()) {
        int value = replay.front();
        replay.pop_front();
        return value;
    }
    // The classic linear congruential generator with a 15-bit result: cheap,
    // and the same sequence on every platform for a given seed.
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

double Randomizer::RandUnit() {
    const int high = Rand();
    const int low = Rand();
    return (static_cast<double>(high) * 32768.0 + static_cast<double>(low)) / 1073741824.0;
}

void Randomizer::ReplayForTests(const std::vector<int>& draws) { replay.assign(draws.begin(), draws.end()); }

int rand32767() { return Randomizer::Instance().Rand(); }
