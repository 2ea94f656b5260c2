// The data tool's small synthesiser: sample buffers, a seeded noise source,
// band-limited oscillators, envelopes, filters and a room reverb. Everything
// runs at the game's own mixing rate (22050 Hz, mono), in floats, and is
// deterministic: the same calls give the same samples on every run, so the
// written files never change by regenerating them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace audio {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Signal = std::vector<float>;

inline size_t Samples(double seconds) { return static_cast<size_t>(seconds * kRate + 0.5); }
inline double Seconds(size_t sample) { return static_cast<double>(sample) / kRate; }
double MidiToHz(double note);
// Exponential glide from `from` to `to` over `duration`, holding `to` after.
double Glide(double t, double duration, double from, double to);

// xorshift64*: fast, seeded, the same sequence everywhere.
class Rng {
public:
    explicit Rng(uint64_t seed);
    uint32_t Next();
    float Uniform();  // [0, 1)
    float Bipolar();  // [-1, 1)
    float Range(float low, float high) { return low + (high - low) * Uniform(); }

private:
    uint64_t state;
};

// A phase-accumulating oscillator. Square and saw edges are smoothed with
// polyBLEP so that high notes do not fold back into audible whistles at this
// low sampling rate; the triangle is the integral of the smoothed square.
class Oscillator {
public:
    enum Shape { SINE, SQUARE, SAW, TRIANGLE };
    explicit Oscillator(Shape shape, double pulseWidth = 0.5, double startPhase = 0.0);
    float Next(double hz);

private:
    Shape shape;
    double width;
    double phase;
    double integrator = 0.0;
};

// RBJ cookbook biquad, direct form I. Set* may be called every sample for
// sweeps; the state is kept.
class Biquad {
public:
    enum Kind { LOW_PASS, HIGH_PASS, BAND_PASS, PEAK };
    Biquad(Kind kind, double hz, double q, double gainDb = 0.0);
    void Set(double hz, double q, double gainDb = 0.0);
    float Process(float x);

private:
    Kind kind;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

class OnePoleLowPass {
public:
    explicit OnePoleLowPass(double hz) { Set(hz); }
    void Set(double hz);
    float Process(float x);

private:
    double coefficient = 1.0;
    double state = 0.0;
};

// Attack, decay to sustain while the gate is held, then release.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.7, release = 0.1;
    float At(double t, double gate) const;
    double Length(double gate) const { return gate + release; }
};

// Linear attack, exponential decay with time constant `tau`.
float Strike(double t, double attack, double tau);

// Schroeder room: four damped combs into two all-passes. Stateful; feed it a
// continuous signal.
class Reverb {
public:
    Reverb(double roomSeconds, double feedback, double damping);
    float Process(float x);

private:
    struct Comb {
        std::vector<float> line;
        size_t at = 0;
        float store = 0.0f;
    };
    struct AllPass {
        std::vector<float> line;
        size_t at = 0;
    };
    Comb combs[4];
    AllPass passes[2];
    float feedback;
    float damping;
};

// Adds `source` × gain into `target` from sample `at`, growing `target` when
// the source runs past its end.
void MixInto(Signal& target, const Signal& source, size_t at, float gain = 1.0f);
// Adds `source` circularly: whatever runs past the end of `target` wraps to
// its start. Used for everything that must loop without a seam.
void MixWrapped(Signal& target, const Signal& source, size_t at, float gain = 1.0f);
void Scale(Signal& signal, float gain);
// Raised-cosine fade in and out over the given lengths.
void Fade(Signal& signal, double inSeconds, double outSeconds);
float Peak(const Signal& signal);

}  // namespace audio
