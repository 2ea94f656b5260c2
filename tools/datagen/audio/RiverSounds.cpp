// The river: the traps of the boxes (drowning, hammer, red button, bomb),
// the aquarium, the hippo and whatever dives, the piranha's bite.
#include <algorithm>
#include <cmath>

#include "audio/SoundEffects.h"
#include "audio/Voices.h"

namespace audio {

namespace {

// Brightness scales only the first of the two frequencies: 0.7 starts the noise at 3150 instead of
// 4500, while the 500 stays. The decay and the thump follow the length, so a shorter splash is
// also a tighter one.
Signal Splash(Rng& rng, double seconds, double brightness) {
    Signal out = NoiseBurst(rng, Biquad::LOW_PASS, 4500.0 * brightness, 500.0, 0.9, seconds, 0.004, seconds * 0.25);
    MixInto(out, Thump(160.0, 70.0, seconds * 0.5), 0, 0.4f);
    return out;
}

}  // namespace

Signal MakeBoxDrown(Rng& rng) {
    const double length = 1.9;
    Signal out(Samples(length), 0.0f);
    // The wooden box groans as the water takes it.
    Oscillator wood(Oscillator::SAW);
    Biquad grain(Biquad::BAND_PASS, 700.0, 6.0);
    Signal creak = Render(0.45, [&](double t) {
        // Before the random part the pitch swings between 60 and 110 Hz, 2.5 times a second. The
        // jitter is drawn anew for each sample, which roughens the tone.
        const double hz = 85.0 + 25.0 * std::sin(2.0 * kPi * 2.5 * t) + rng.Bipolar() * 8.0;
        // The half sine spans exactly the 0.45 s of the render, so the creak starts and ends at
        // zero. Change both numbers together.
        return grain.Process(wood.Next(hz)) * static_cast<float>(std::sin(kPi * t / 0.45));
    });
    MixInto(out, creak, 0, 2.5f);
    MixInto(out, Splash(rng, 0.4, 0.7), Samples(0.3), 0.9f);
    // Glug, glug: pairs of big, low bubbles.
    for (int k = 0; k < 6; ++k) {
        const double at = 0.55 + 0.2 * k;
        for (int b = 0; b < 3; ++b) {
            // The last bubble starts at 0.55 + 0.2 * 5 + 0.035 * 2 = 1.62 s, which leaves it 0.28
            // s of the 1.9 to ring out. The gain sinks from 0.9 to 0.4 over the six rounds.
            MixInto(out, Bubble(rng.Range(230.0f, 420.0f), 0.09), Samples(at + 0.035 * b),
                    static_cast<float>(0.9 - 0.1 * k));
        }
    }
    return out;
}

Signal MakeHammerBonk(Rng& rng) {
    Signal out(Samples(0.8), 0.0f);
    // The phase is summed sample by sample because the pitch glides: computing sin(2 pi hz t) from
    // the current pitch would bend it wrongly. The lambda owns both phases and has to be mutable
    // to carry them from one sample to the next.
    Signal block = Render(0.25, [phase = 0.0, upper = 0.0](double t) mutable {
        const double hz = Glide(t, 0.06, 760.0, 430.0);
        phase += 2.0 * kPi * hz / kRate;
        upper += 2.0 * kPi * hz * 2.76 / kRate;
        // The upper partial, at 2.76 times the pitch, is not a harmonic, which gives the knock its
        // woody ring. Its shorter decay, 0.02 against 0.06, leaves the plain tone to end the
        // sound.
        return static_cast<float>(std::sin(phase) * Strike(t, 0.0008, 0.06) + 0.4 * std::sin(upper) * Strike(t, 0.0005, 0.02));
    });
    MixInto(out, block, 0, 1.0f);
    MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 1800.0, 1800.0, 1.0, 0.02, 0.0003, 0.004), 0, 1.0f);
    // The cartoon spring that follows the blow.
    Signal boing = Render(0.5, [phase = 0.0](double t) mutable {
        // The wobble starts at 12 % of the pitch, between about 229 and 291 Hz, and has shrunk to
        // about 4.4 % after a quarter of a second.
        const double hz = 260.0 * (1.0 + 0.12 * std::sin(2.0 * kPi * 14.0 * t) * std::exp(-t / 0.25));
        phase += 2.0 * kPi * hz / kRate;
        return static_cast<float>(std::sin(phase) + 0.3 * std::sin(3.0 * phase)) * Strike(t, 0.01, 0.15);
    });
    MixInto(out, boing, Samples(0.06), 0.45f);
    return out;
}

Signal MakeDive(Rng& rng) {
    Signal out(Samples(0.8), 0.0f);
    Signal bloop = Render(0.2, [phase = 0.0](double t) mutable {
        phase += 2.0 * kPi * Glide(t, 0.16, 620.0, 180.0) / kRate;
        return static_cast<float>(std::sin(phase)) * Strike(t, 0.005, 0.07);
    });
    MixInto(out, bloop, 0, 0.8f);
    MixInto(out, Splash(rng, 0.35, 0.6), Samples(0.02), 0.9f);
    for (int k = 0; k < 4; ++k) {
        // The random delay of at most 0.03 s is smaller than the 0.08 s spacing, so the bubbles
        // keep their order. The latest can start at 0.52 s of the 0.8.
        MixInto(out, Bubble(rng.Range(400.0f, 800.0f), 0.06), Samples(0.25 + 0.08 * k + rng.Range(0.0f, 0.03f)),
                0.4f);
    }
    return out;
}

// A burst of noise comes first as the snort, and the growl sets in 0.15 s later. It lasts 1.05 s
// and so ends at 1.2 s, inside the 1.3 s of the buffer.
Signal MakeHippoAngry(Rng& rng) {
    const double length = 1.3;
    Signal out(Samples(length), 0.0f);
    MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 700.0, 400.0, 1.5, 0.25, 0.01, 0.06), 0, 2.2f);
    Oscillator throat(Oscillator::SAW);
    Biquad low(Biquad::BAND_PASS, 420.0, 2.5);
    Biquad high(Biquad::BAND_PASS, 950.0, 3.0);
    OnePoleLowPass roughness(40.0);
    Signal growl = Render(1.05, [&](double t) {
        // Both glides meet at 98 Hz after 0.35 s. If one of these values changes the other must
        // follow, or the voice jumps in pitch.
        const double contour = t < 0.35 ? Glide(t, 0.35, 70.0, 98.0) : Glide(t - 0.35, 0.7, 98.0, 62.0);
        // Noise through a 40 Hz low-pass becomes a slow random drift. The factor 8 drives it into
        // tanh, so it tends to flip between loud and soft, and the result stays within 0.1 and
        // 1.0.
        const double rough = 0.55 + 0.45 * std::tanh(8.0 * roughness.Process(rng.Bipolar()));
        const float voice = throat.Next(contour) * static_cast<float>(rough);
        // Rises over 80 ms and falls over the last 0.3 s: at 0.9 s the second factor is 0.15 / 0.3
        // = 0.5. The 1.05 must match the render length for the growl to end near zero.
        const double envelope = std::min(1.0, t / 0.08) * std::min(1.0, (1.05 - t) / 0.3);
        // The two band-passes colour the saw like the resonances of a throat, and a little of the
        // unfiltered voice keeps its bite.
        return (1.8f * low.Process(voice) + high.Process(voice) + 0.3f * voice) * static_cast<float>(envelope);
    });
    MixInto(out, growl, Samples(0.15), 1.0f);
    return out;
}

// Nothing here is random, and the unused generator only keeps the signature the same as that of
// the other makers. The two tones stand at 138 and 207 Hz, a ratio of 2 to 3.
Signal MakeRedButtonBuzz(Rng&) {
    const double length = 0.85;
    Oscillator a(Oscillator::SQUARE, 0.5);
    Oscillator b(Oscillator::SAW);
    OnePoleLowPass tone(2600.0);
    return Render(length, [&](double t) {
        // Without the 4 ms rise and the 30 ms fall the steady buzz would click at both ends.
        const double envelope = std::min(1.0, t / 0.004) * std::min(1.0, (length - t) / 0.03);
        return tone.Process(a.Next(138.0) * 0.5f + b.Next(207.0) * 0.5f) * static_cast<float>(envelope);
    });
}

Signal MakeAquariumGlass(Rng& rng) {
    const double length = 1.5;
    Signal out(Samples(length), 0.0f);
    // Two taps against the glass: high, inharmonic, short.
    static const double partials[4] = {1.0, 1.62, 2.47, 3.31};
    for (int tap = 0; tap < 2; ++tap) {
        const double base = tap == 0 ? 1850.0 : 1790.0;
        Signal clink = Render(0.5, [&](double t) {
            double v = 0.0;
            // Higher partials die sooner: the time constants are 0.2, 0.1, 0.067 and 0.05 s. The
            // frequencies are fixed, so the phase can come straight from t, and each partial
            // starts at zero.
            for (int k = 0; k < 4; ++k) v += std::sin(2.0 * kPi * base * partials[k] * t) * std::exp(-t / (0.2 / (1 + k)));
            return static_cast<float>(v * 0.3);
        });
        MixInto(out, clink, Samples(0.16 * tap), tap == 0 ? 1.0f : 0.8f);
    }
    // Then the water inside sloshing and bubbling.
    Biquad water(Biquad::LOW_PASS, 700.0, 0.8);
    Signal slosh = Render(1.0, [&](double t) {
        const double wave = 0.5 + 0.5 * std::sin(2.0 * kPi * 3.0 * t);
        // The sine rises and falls once over the one second rendered. In a longer render it would
        // turn negative and the slosh would swell again.
        return water.Process(rng.Bipolar()) * static_cast<float>(wave * std::sin(kPi * t));
    });
    MixInto(out, slosh, Samples(0.35), 1.2f);
    for (int k = 0; k < 7; ++k) {
        MixInto(out, Bubble(rng.Range(600.0f, 1200.0f), 0.05), Samples(rng.Range(0.4f, 1.3f)), 0.35f);
    }
    return out;
}

Signal MakeBombBoom(Rng& rng) {
    const double length = 2.2;
    Signal out(Samples(length), 0.0f);
    Biquad blast(Biquad::LOW_PASS, 3000.0, 0.7);
    Signal noise = Render(length, [&](double t) {
        // The cutoff is moved for every sample while the same filter runs on, so the blast darkens
        // smoothly from 3000 to 140 Hz.
        blast.Set(Glide(t, 0.8, 3000.0, 140.0), 0.7);
        return blast.Process(rng.Bipolar()) * Strike(t, 0.003, 0.35);
    });
    MixInto(out, noise, 0, 1.6f);
    MixInto(out, Thump(85.0, 28.0, 1.8), 0, 1.1f);
    // Debris raining down.
    for (int k = 0; k < 18; ++k) {
        // Drawn into a variable because it sets both the place and the loudness. Later debris is
        // quieter: the last factor is about 0.91 at 0.15 s and 0.125 at 1.4 s, and stays positive
        // because 1.6 lies beyond the latest start.
        const double at = rng.Range(0.15f, 1.4f);
        MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 2200.0, 1500.0, 1.5, 0.04, 0.0005, 0.008), Samples(at),
                rng.Range(0.2f, 0.5f) * static_cast<float>(1.0 - at / 1.6));
    }
    return out;
}

Signal MakePiranhaChomp(Rng& rng) {
    Signal out(Samples(0.75), 0.0f);
    for (int k = 0; k < 3; ++k) {
        // Three bites start at 0, 0.19 and 0.38 s. In each, a bright snap and a thump fall
        // together, and a duller, longer noise follows 10 ms later.
        const size_t at = Samples(0.19 * k);
        MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 2800.0, 2000.0, 1.3, 0.04, 0.0005, 0.008), at, 2.0f);
        MixInto(out, Thump(320.0, 120.0, 0.1), at, 0.7f);
        MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 900.0, 600.0, 1.2, 0.12, 0.004, 0.035), at + Samples(0.01),
                1.4f);
    }
    return out;
}

}  // namespace audio
