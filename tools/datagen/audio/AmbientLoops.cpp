#include "audio/AmbientLoops.h"

#include <cmath>

#include "audio/Mastering.h"
#include "audio/Voices.h"

namespace audio {

namespace {

Signal WhiteNoise(Rng& rng, size_t length) {
    Signal out(length);
    for (float& sample : out) sample = rng.Bipolar();
    return out;
}

Signal Filtered(const Signal& loop, Biquad filter) {
    return ProcessLooped(loop, [&filter](float x) { return filter.Process(x); });
}

// A slow swell that fits `cycles` whole periods into the loop.
float LoopLfo(size_t i, size_t length, double cycles, double phase) {
    return static_cast<float>(std::sin(2.0 * kPi * (cycles * static_cast<double>(i) / length + phase)));
}

// A bell-shaped rise and fall over `seconds`, for things passing by.
float PassBy(double t, double seconds) {
    const double x = (t / seconds - 0.5) * 4.0;
    return static_cast<float>(std::exp(-x * x));
}

}  // namespace

Signal MakeRiverLoop(Rng& rng) {
    const size_t length = Samples(8.0);
    const Signal noise = WhiteNoise(rng, length);
    const Signal body = Filtered(noise, Biquad(Biquad::LOW_PASS, 650.0, 0.7));
    const Signal babble = Filtered(noise, Biquad(Biquad::BAND_PASS, 1400.0, 1.2));
    Signal out(length);
    for (size_t i = 0; i < length; ++i) {
        const float lap = 0.75f + 0.15f * LoopLfo(i, length, 3.0, 0.0) + 0.1f * LoopLfo(i, length, 7.0, 0.3);
        // Several slow swells of unrelated periods: the babble never
        // settles into an audible beat.
        const float ripple = 0.55f + 0.2f * LoopLfo(i, length, 5.0, 0.6) + 0.15f * LoopLfo(i, length, 13.0, 0.2) +
                             0.1f * LoopLfo(i, length, 29.0, 0.9);
        out[i] = body[i] * lap * 1.6f + babble[i] * ripple * 0.35f;
    }
    // Droplets and little bubbles on the surface.
    for (int k = 0; k < 30; ++k) {
        MixWrapped(out, Bubble(rng.Range(700.0f, 1700.0f), rng.Range(0.03f, 0.07f)), rng.Next() % length,
                   rng.Range(0.05f, 0.15f));
    }
    return out;
}

Signal MakeTrafficLoop(Rng& rng) {
    const size_t length = Samples(12.0);
    const Signal rumble = Filtered(WhiteNoise(rng, length), Biquad(Biquad::LOW_PASS, 170.0, 0.7));
    Signal out(length);
    for (size_t i = 0; i < length; ++i) out[i] = rumble[i] * (1.4f + 0.3f * LoopLfo(i, length, 2.0, 0.1));
    // Cars going by, their engines dropping in pitch as they pass.
    for (int car = 0; car < 7; ++car) {
        const double seconds = rng.Range(2.2f, 3.4f);
        const double engine = rng.Range(70.0f, 120.0f);
        Oscillator motor(Oscillator::SAW);
        OnePoleLowPass tone(600.0);
        Biquad tyres(Biquad::BAND_PASS, 900.0, 0.8);
        Signal pass = Render(seconds, [&](double t) {
            const double doppler = 1.0 + 0.06 * std::tanh((seconds * 0.5 - t) * 3.0);
            const float v = tone.Process(motor.Next(engine * doppler)) * 0.5f + tyres.Process(rng.Bipolar()) * 0.6f;
            return v * PassBy(t, seconds);
        });
        MixWrapped(out, pass, Samples(car * 12.0 / 7.0 + rng.Range(0.0f, 1.2f)), rng.Range(0.4f, 0.9f));
    }
    return out;
}

Signal MakeTunnelLoop(Rng& rng) {
    const size_t length = Samples(8.0);
    Signal out(length);
    // 50 Hz mains hum and its harmonics: whole periods in eight seconds. The
    // tube's reflections reach each ear at another phase.
    const double phase = 2.0 * kPi * rng.Uniform();
    for (size_t i = 0; i < length; ++i) {
        const double t = Seconds(i);
        const double hum = std::sin(2.0 * kPi * 50.0 * t + phase) + 0.5 * std::sin(2.0 * kPi * 100.0 * t + 2.0 * phase) +
                           0.2 * std::sin(2.0 * kPi * 150.0 * t + 3.0 * phase);
        out[i] = static_cast<float>(hum) * (0.25f + 0.05f * LoopLfo(i, length, 1.0, 0.0));
    }
    const Signal air = Filtered(WhiteNoise(rng, length), Biquad(Biquad::LOW_PASS, 320.0, 0.8));
    for (size_t i = 0; i < length; ++i) out[i] += air[i] * (1.2f + 0.4f * LoopLfo(i, length, 2.0, 0.4));
    // A distant car in the tube, washed out by the echo.
    Signal echoSource(length, 0.0f);
    for (int car = 0; car < 2; ++car) {
        Biquad whoosh(Biquad::BAND_PASS, 500.0, 1.0);
        Signal pass = Render(3.0, [&](double t) { return whoosh.Process(rng.Bipolar()) * PassBy(t, 3.0); });
        MixWrapped(echoSource, pass, Samples(1.0 + 4.0 * car), 0.5f);
    }
    Reverb tube(0.09, 0.82, 0.4);
    const Signal wet = ProcessLooped(echoSource, [&tube](float x) { return tube.Process(x); });
    for (size_t i = 0; i < length; ++i) out[i] += echoSource[i] * 0.3f + wet[i] * 1.2f;
    return out;
}

Signal MakeInsectLoop(Rng& rng) {
    const size_t length = Samples(9.0);
    Signal out(length, 0.0f);
    // Flies and bees drifting past, wings beating at a few hundred hertz.
    for (int fly = 0; fly < 9; ++fly) {
        const double seconds = rng.Range(2.0f, 3.5f);
        const double wing = rng.Range(170.0f, 330.0f);
        const double wobbleHz = rng.Range(3.0f, 7.0f);
        Oscillator buzz(Oscillator::SAW);
        Biquad body(Biquad::BAND_PASS, wing * 3.0, 1.5);
        Signal pass = Render(seconds, [&](double t) {
            const double hz = wing * (1.0 + 0.03 * std::sin(2.0 * kPi * wobbleHz * t));
            const float v = buzz.Next(hz);
            return (body.Process(v) * 1.5f + v * 0.2f) * PassBy(t, seconds);
        });
        MixWrapped(out, pass, Samples(fly * 1.0 + rng.Range(0.0f, 0.6f)), rng.Range(0.3f, 0.6f));
    }
    // Crickets: short trills of chirps, a few times through the loop.
    for (int trill = 0; trill < 9; ++trill) {
        const double at = trill * 1.0 + rng.Range(0.0f, 0.4f);
        for (int chirp = 0; chirp < 4; ++chirp) {
            Signal c = Render(0.025, [](double t) {
                return static_cast<float>(std::sin(2.0 * kPi * 4400.0 * t) * std::sin(kPi * t / 0.025));
            });
            MixWrapped(out, c, Samples(at + 0.045 * chirp), 0.12f);
        }
    }
    return out;
}

}  // namespace audio
