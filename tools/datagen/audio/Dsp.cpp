/*
 * Supplies the sample-level parts that sounds are built from: random numbers, oscillators,
 * filters, envelopes, a reverb and mixing helpers. Oscillators, filters and the reverb carry state
 * from one sample to the next, so each voice needs its own instance, called once per sample in
 * time order. Glide, Strike and Adsr::At depend only on the time passed in and the settings. The
 * mixing helpers then work on whole signals in place.
 */
#include "audio/Dsp.h"

#include <algorithm>
#include <cmath>

namespace audio {

// Note 69 gives 440 Hz and each 12 notes double it, so 81 gives 880 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Moves by equal ratios, which the ear hears as a steady slide: 100 to 400 passes 200 at half
// time. Both ends must be non-zero and of the same sign.
double Glide(double t, double duration, double from, double to) {
    if (t >= duration || duration <= 0.0) return to;
    return from * std::pow(to / from, t / duration);
}

Rng::Rng(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x2545F4914F6CDD1Dull) {
    // A zero state would stay zero under the shifts and yield nothing but zeros.
    if (state == 0) state = 1;
    for (int i = 0; i < 4; ++i) Next();
}

uint32_t Rng::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}

// Keeps 24 bits, which a float holds exactly, so the result can reach 0 but never rounds up to 1.
float Rng::Uniform() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
float Rng::Bipolar() { return Uniform() * 2.0f - 1.0f; }

namespace {

// The polyBLEP residual that rounds off a unit step at phase 0.
double Blep(double t, double dt) {
    // Just after the step the residual climbs from -1 to 0, and just before it from 0 to 1.
    // Together they cancel a jump of 2, so the wave passes through the middle of the edge.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

}  // namespace

Oscillator::Oscillator(Shape shape, double pulseWidth, double startPhase)
    : shape(shape), width(pulseWidth), phase(startPhase), integrator(shape == TRIANGLE ? -1.0 : 0.0) {}

float Oscillator::Next(double hz) {
    // The phase step per sample. Staying below 0.5 keeps the two Blep windows apart and lets a
    // single subtraction wrap the phase; the lower bound avoids a zero step.
    const double dt = std::min(0.49, std::max(1e-7, hz / kRate));
    double value = 0.0;
    switch (shape) {
    case SINE:
        value = std::sin(2.0 * kPi * phase);
        break;
    case SAW:
        value = 2.0 * phase - 1.0 - Blep(phase, dt);
        break;
    case SQUARE:
    case TRIANGLE: {
        double square = phase < width ? 1.0 : -1.0;
        square += Blep(phase, dt);
        // Phase measured from the falling edge, so the same residual can smooth it: with width
        // 0.25, phase 0.1 becomes 0.85.
        double shifted = phase - width;
        if (shifted < 0.0) shifted += 1.0;
        square -= Blep(shifted, dt);
        // A narrow pulse sits off centre; without this its notes would thump.
        square -= 2.0 * width - 1.0;
        if (shape == SQUARE) {
            value = square;
        } else {
            // Leaky integration keeps the triangle centred whatever the start.
            integrator = integrator * 0.9999 + 4.0 * dt * square;
            value = integrator;
        }
        break;
    }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

Biquad::Biquad(Kind kind, double hz, double q, double gainDb) : kind(kind) { Set(hz, q, gainDb); }

// Recomputes the coefficients but leaves the sample history alone, so a filter can be retuned
// while it runs. The clamps keep the frequency below half the sample rate and the division by q
// finite; gainDb matters only for PEAK.
void Biquad::Set(double hz, double q, double gainDb) {
    hz = std::clamp(hz, 10.0, kRate * 0.49);
    const double w = 2.0 * kPi * hz / kRate;
    const double cosW = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double n0 = 1, n1 = 0, n2 = 0, d0 = 1, d1 = 0, d2 = 0;
    switch (kind) {
    case LOW_PASS:
        n0 = (1 - cosW) / 2, n1 = 1 - cosW, n2 = (1 - cosW) / 2;
        d0 = 1 + alpha, d1 = -2 * cosW, d2 = 1 - alpha;
        break;
    case HIGH_PASS:
        n0 = (1 + cosW) / 2, n1 = -(1 + cosW), n2 = (1 + cosW) / 2;
        d0 = 1 + alpha, d1 = -2 * cosW, d2 = 1 - alpha;
        break;
    case BAND_PASS:  // peak gain 1 at the centre
        n0 = alpha, n1 = 0, n2 = -alpha;
        d0 = 1 + alpha, d1 = -2 * cosW, d2 = 1 - alpha;
        break;
    case PEAK: {
        // This factor acts in both numerator and denominator, so the centre gain is its square: 12
        // dB gives about 2 here and about 4 at the centre.
        const double a = std::pow(10.0, gainDb / 40.0);
        n0 = 1 + alpha * a, n1 = -2 * cosW, n2 = 1 - alpha * a;
        d0 = 1 + alpha / a, d1 = -2 * cosW, d2 = 1 - alpha / a;
        break;
    }
    }
    b0 = n0 / d0, b1 = n1 / d0, b2 = n2 / d0, a1 = d1 / d0, a2 = d2 / d0;
}

float Biquad::Process(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older slots must be filled first, or x2 and y2 would receive the new values.
    x2 = x1, x1 = x, y2 = y1, y1 = y;
    return static_cast<float>(y);
}

// After a step in the input, the output covers about 63% of the distance in 1 / (2 pi hz) seconds.
void OnePoleLowPass::Set(double hz) { coefficient = 1.0 - std::exp(-2.0 * kPi * hz / kRate); }

float OnePoleLowPass::Process(float x) {
    state += coefficient * (x - state);
    return static_cast<float>(state);
}

float Adsr::At(double t, double gate) const {
    if (t < 0.0) return 0.0f;
    // Level while the note is held. A zero attack or decay skips its branch, so neither is ever
    // divided by.
    auto held = [this](double u) {
        if (u < attack) return u / attack;
        u -= attack;
        if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
        return sustain;
    };
    if (t < gate) return static_cast<float>(held(t));
    const double r = t - gate;
    if (r >= release) return 0.0f;
    // Release starts from the level reached at the gate, not from sustain. With attack 0.1, gate
    // 0.05 and release 0.2, the level at 0.15 is 0.5 * 0.5 = 0.25.
    return static_cast<float>(held(gate) * (1.0 - r / release));
}

float Strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0f;
    if (t < attack) return static_cast<float>(t / attack);
    return static_cast<float>(std::exp(-(t - attack) / tau));
}

Reverb::Reverb(double roomSeconds, double feedback, double damping)
    : feedback(static_cast<float>(feedback)), damping(static_cast<float>(damping)) {
    // Mutually prime-ish delay ratios keep the echoes from stacking up.
    static const double combRatios[4] = {1.0, 1.117, 1.233, 1.361};
    static const double passSeconds[2] = {0.0051, 0.0017};
    // Each line holds at least one sample, because Process indexes it and takes a remainder by its
    // size.
    for (int i = 0; i < 4; ++i) combs[i].line.assign(std::max<size_t>(1, Samples(roomSeconds * combRatios[i])), 0.0f);
    for (int i = 0; i < 2; ++i) passes[i].line.assign(std::max<size_t>(1, Samples(passSeconds[i])), 0.0f);
}

// Returns only the reflections: the input is first heard after the shortest comb delay, so callers
// mix in the dry sound themselves. Feedback must stay below 1 in size for the tail to die away.
float Reverb::Process(float x) {
    float sum = 0.0f;
    for (Comb& comb : combs) {
        const float out = comb.line[comb.at];
        // Low-passes what goes round the loop, so higher damping makes each repeat duller.
        comb.store = out * (1.0f - damping) + comb.store * damping;
        comb.line[comb.at] = x + comb.store * feedback;
        comb.at = (comb.at + 1) % comb.line.size();
        sum += out;
    }
    float y = sum * 0.25f;
    for (AllPass& pass : passes) {
        const float delayed = pass.line[pass.at];
        const float in = y + delayed * 0.5f;
        pass.line[pass.at] = in;
        pass.at = (pass.at + 1) % pass.line.size();
        y = delayed - in * 0.5f;
    }
    return y;
}

// Lengthens the target when needed: 5 samples placed at 8 in a target of 10 make it 13 long.
void MixInto(Signal& target, const Signal& source, size_t at, float gain) {
    if (target.size() < at + source.size()) target.resize(at + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[at + i] += source[i] * gain;
}

// Never changes the target's length: 4 samples placed at 8 in a loop of 10 land on 8, 9, 0 and 1.
// A source longer than the loop goes round again and adds to itself.
void MixWrapped(Signal& target, const Signal& source, size_t at, float gain) {
    if (target.empty()) return;
    size_t index = at % target.size();
    for (float sample : source) {
        target[index] += sample * gain;
        if (++index == target.size()) index = 0;
    }
}

void Scale(Signal& signal, float gain) {
    for (float& sample : signal) sample *= gain;
}

// Raised-cosine ramps that bring the first and last samples to 0. Lengths are cut to the signal,
// so on a short one the ramps overlap and their gains multiply; a zero length leaves that end
// untouched.
void Fade(Signal& signal, double inSeconds, double outSeconds) {
    const size_t in = std::min(signal.size(), Samples(inSeconds));
    const size_t out = std::min(signal.size(), Samples(outSeconds));
    for (size_t i = 0; i < in; ++i) signal[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / in));
    for (size_t i = 0; i < out; ++i) {
        signal[signal.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / out));
    }
}

// Largest absolute value, so negative swings count too; an empty signal gives 0, which a caller
// must not divide by.
float Peak(const Signal& signal) {
    float peak = 0.0f;
    for (float sample : signal) peak = std::max(peak, std::fabs(sample));
    return peak;
}

}  // namespace audio
