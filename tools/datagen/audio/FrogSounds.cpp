// The frog's own sounds: croak, hop, rocket jump, drowning, eating, being
// knocked over or blocked, catching a star, being stung.
#include <algorithm>
#include <cmath>

#include "audio/SoundEffects.h"
#include "audio/Voices.h"

namespace audio {

namespace {

// One "rib" of a croak: a buzzing glottal pulse train chopped into fast
// pulses and coloured by two throat formants.
Signal CroakSyllable(Rng& rng, double seconds, double fromHz, double toHz) {
    // The saw, both filters and the noise source live outside the lambda and are captured by
    // reference, so phase and filter memory carry over from sample to sample.
    Oscillator voice(Oscillator::SAW);
    Biquad low(Biquad::BAND_PASS, 520.0, 3.0);
    Biquad high(Biquad::BAND_PASS, 1350.0, 4.0);
    return Render(seconds, [&](double t) {
        const double hz = Glide(t, seconds, fromHz, toHz);
        // Swings between 0 and 1 at 34 Hz. Squaring it at the point of use narrows the pulses: the
        // halfway value 0.5 becomes 0.25 while the peak stays 1.
        const double pulse = 0.5 + 0.5 * std::sin(2.0 * kPi * 34.0 * t);
        const float buzz = voice.Next(hz) * static_cast<float>(pulse * pulse) + 0.05f * rng.Bipolar();
        const float shaped = 1.6f * low.Process(buzz) + 1.0f * high.Process(buzz);
        // Half a sine over the syllable, zero at both ends, so it can be mixed in at any offset
        // without a click. The clamp stops the sine from going negative if t ever passes
        // `seconds`.
        const double envelope = std::sin(kPi * std::min(1.0, t / seconds));
        return shaped * static_cast<float>(envelope);
    });
}

}  // namespace

// Varies pitch by up to 5% and the three durations by up to 15% around the defaults of a plain
// take. The draws come from one sequence, so reordering them or adding one in between changes the
// takes that existing seeds give.
CroakTake DrawCroakTake(Rng& rng) {
    const CroakTake plain;
    CroakTake take;
    take.pitch = rng.Range(0.95f, 1.05f);
    take.firstSeconds = plain.firstSeconds * rng.Range(0.85f, 1.15f);
    take.gapSeconds = plain.gapSeconds * rng.Range(0.85f, 1.15f);
    take.secondSeconds = plain.secondSeconds * rng.Range(0.85f, 1.15f);
    return take;
}

// Two falling syllables with a gap between them; the second starts higher and falls further.
// `pitch` scales both ends of both glides, so the intervals stay the same: at 1.05 the first runs
// from 157.5 to 126 Hz. The first syllable takes its noise from `rng` before the second.
Signal MakeCroak(Rng& rng, const CroakTake& take) {
    Signal out(Samples(0.5), 0.0f);
    const double p = take.pitch;
    MixInto(out, CroakSyllable(rng, take.firstSeconds, 150.0 * p, 120.0 * p), 0);
    MixInto(out, CroakSyllable(rng, take.secondSeconds, 165.0 * p, 115.0 * p),
            Samples(take.firstSeconds + take.gapSeconds));
    return out;
}

Signal MakeHop(Rng& rng) {
    Signal out = Render(0.16, [phase = 0.0](double t) mutable {
        // Adds up the phase sample by sample, because sin(2 pi f t) with a moving f would give the
        // wrong pitch. Dividing by kRate assumes one call per sample, in order. The pitch reaches
        // 760 Hz at 90 ms and stays there while the strike dies to under 1% by 0.16 s.
        phase += 2.0 * kPi * Glide(t, 0.09, 280.0, 760.0) / kRate;
        const double body = std::sin(phase) + 0.3 * std::sin(2.0 * phase);
        return static_cast<float>(body) * Strike(t, 0.004, 0.032);
    });
    MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 3000.0, 1500.0, 1.2, 0.05, 0.001, 0.012), 0, 0.5f);
    return out;
}

Signal MakeRocketWhoosh(Rng& rng) {
    const double length = 1.2;
    Biquad air(Biquad::BAND_PASS, 400.0, 1.6);
    Oscillator flame(Oscillator::SAW);
    OnePoleLowPass soften(1800.0);
    return Render(length, [&](double t) {
        // Two glides joined at 0.35 s, both at 2600 Hz there, so the sweep has no jump. It reaches
        // 700 Hz at 0.9 s and holds. Change the join time or the peak in both halves together.
        const double centre = t < 0.35 ? Glide(t, 0.35, 350.0, 2600.0) : Glide(t - 0.35, 0.55, 2600.0, 700.0);
        // Retuned per sample; Set keeps the filter's memory, so the sweep stays smooth.
        air.Set(centre, 1.6);
        const float whoosh = air.Process(rng.Bipolar()) * 2.2f;
        const float tone = soften.Process(flame.Next(Glide(t, 0.5, 160.0, 620.0))) * 0.35f;
        // Linear rise to 1 at 0.3 s, then an exponential fall. The min and max keep the inactive
        // factor at exactly 1. At 0.6 s the level is about 0.26, and at 1.2 s about 0.02.
        const double swell = std::min(1.0, t / 0.3) * std::exp(-std::max(0.0, t - 0.3) / 0.22);
        return (whoosh + tone) * static_cast<float>(swell);
    });
}

Signal MakeDrown(Rng& rng) {
    Signal out(Samples(1.7), 0.0f);
    MixInto(out, NoiseBurst(rng, Biquad::LOW_PASS, 5000.0, 500.0, 0.9, 0.5, 0.004, 0.11), 0, 1.2f);
    MixInto(out, Thump(180.0, 70.0, 0.25), 0, 0.5f);
    // The gurgle: bubbles that come slower and deeper as the frog sinks.
    double at = 0.12;
    // Either limit can end the loop: short random steps use up the 16 bubbles first, long ones
    // reach 1.45 s sooner.
    for (int i = 0; i < 16 && at < 1.45; ++i) {
        // Runs from about 0.08 at the first bubble towards 1. It lowers the pitch by up to 45%,
        // drops the gain from about 0.86 towards 0.4 and widens the spacing from roughly 45-85 ms
        // towards 100-140 ms.
        const double depth = at / 1.45;
        const double hz = rng.Range(520.0, 950.0) * (1.0 - 0.45 * depth);
        MixInto(out, Bubble(hz, rng.Range(0.05, 0.09)), Samples(at), static_cast<float>(0.9 - 0.5 * depth));
        at += rng.Range(0.04, 0.08) + 0.06 * depth;
    }
    return out;
}

Signal MakeEat(Rng& rng) {
    Signal out(Samples(0.5), 0.0f);
    // Uneven on purpose of rhythm: three quick bites, an 80 ms pause, then two more.
    static const double bites[5] = {0.0, 0.055, 0.10, 0.18, 0.23};
    for (double bite : bites) {
        const double hz = rng.Range(1600.0, 3200.0);
        MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, hz, hz * 0.7, 1.4, 0.06, 0.001, 0.014), Samples(bite),
                rng.Range(1.6f, 2.4f));
        MixInto(out, Thump(220.0, 120.0, 0.05), Samples(bite), 0.25f);
    }
    // ... and the gulp.
    Signal gulp = Render(0.13, [phase = 0.0](double t) mutable {
        phase += 2.0 * kPi * Glide(t, 0.13, 260.0, 110.0) / kRate;
        // Half a sine over the same 0.13 s as the glide, so the gulp begins and ends at zero. Keep
        // the three lengths equal.
        return static_cast<float>(std::sin(phase)) * static_cast<float>(std::sin(kPi * t / 0.13));
    });
    // Starts 90 ms after the last bite and ends at 0.45 s, inside the buffer.
    MixInto(out, gulp, Samples(0.32), 0.7f);
    return out;
}

Signal MakeKnockedOver(Rng& rng) {
    Signal out(Samples(0.6), 0.0f);
    MixInto(out, Thump(120.0, 42.0, 0.5), 0, 1.0f);
    MixInto(out, NoiseBurst(rng, Biquad::LOW_PASS, 900.0, 250.0, 0.8, 0.2, 0.001, 0.045), 0, 1.4f);
    // The frog's "oof".
    Oscillator voice(Oscillator::TRIANGLE);
    // Starts 50 ms after the thump, so the impact is heard first, and has its own half-sine
    // envelope.
    Signal oof = Render(0.14, [&](double t) {
        return voice.Next(Glide(t, 0.14, 520.0, 260.0)) * static_cast<float>(std::sin(kPi * t / 0.14));
    });
    MixInto(out, oof, Samples(0.05), 0.3f);
    return out;
}

Signal MakeBlockedKnock(Rng& rng) {
    Signal out(Samples(0.22), 0.0f);
    MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 320.0, 260.0, 3.0, 0.12, 0.0008, 0.025), 0, 3.0f);
    Signal body = Render(0.18, [phase = 0.0](double t) mutable {
        // The pitch drops to 150 Hz within 50 ms and then holds, which puts the fall in the attack
        // and leaves a steady tail.
        phase += 2.0 * kPi * Glide(t, 0.05, 210.0, 150.0) / kRate;
        return static_cast<float>(std::sin(phase)) * Strike(t, 0.001, 0.035);
    });
    MixInto(out, body, 0, 0.8f);
    return out;
}

Signal MakeStarSparkle(Rng& rng) {
    Signal out(Samples(1.0), 0.0f);
    // A C major triad, C-E-G, climbing over two octaves. At 45 ms apart the last note enters at
    // 0.225 s.
    static const int notes[6] = {84, 88, 91, 96, 100, 103};
    for (int i = 0; i < 6; ++i) {
        MixInto(out, Bell(MidiToHz(notes[i]), 0.45, 1.5), Samples(0.045 * i), 0.45f);
    }
    Biquad air(Biquad::HIGH_PASS, 6000.0, 0.7);
    Signal shimmer = Render(0.8, [&](double t) {
        const double tremolo = 0.5 + 0.5 * std::sin(2.0 * kPi * 28.0 * t);
        return air.Process(rng.Bipolar()) * static_cast<float>(tremolo) * Strike(t, 0.1, 0.2);
    });
    MixInto(out, shimmer, 0, 0.25f);
    return out;
}

Signal MakePierced(Rng& rng) {
    Signal out(Samples(0.45), 0.0f);
    // A bright saw built from its harmonics up to 10 kHz only: at this rate
    // a plain saw this high would fold back into a mess of whistles.
    Biquad edge(Biquad::BAND_PASS, 2200.0, 2.0);
    double phase = 0.0;
    Signal sting = Render(0.2, [&](double t) {
        const double hz = Glide(t, 0.2, 2300.0, 1500.0);
        phase += 2.0 * kPi * hz / kRate;
        double saw = 0.0;
        // The harmonic count follows the pitch: four at 2300 Hz (the highest at 9200), six at 1500
        // Hz (the highest at 9000). A fifth joins below 2000 Hz and a sixth below about 1667 Hz.
        // The limit must stay under half the sampling rate, 11025 Hz.
        for (int k = 1; k * hz < 10000.0; ++k) saw += std::sin(k * phase) / k;
        // The filter's centre follows the fundamental down, so the emphasis stays on it.
        edge.Set(hz, 2.0);
        return edge.Process(static_cast<float>(saw)) * Strike(t, 0.001, 0.06);
    });
    MixInto(out, sting, 0, 1.6f);
    MixInto(out, NoiseBurst(rng, Biquad::HIGH_PASS, 4000.0, 4000.0, 0.7, 0.03, 0.0005, 0.006), 0, 0.8f);
    // Attack, decay, sustain, release, in the order of the struct's fields. With the 0.2 s gate
    // below, the release ends at 0.28 s, within the 0.3 s render.
    const Adsr ouch{0.005, 0.05, 0.6, 0.08};
    Oscillator voice(Oscillator::TRIANGLE);
    OnePoleLowPass soft(2500.0);
    Signal yelp = Render(0.3, [&](double t) {
        return soft.Process(voice.Next(Glide(t, 0.3, 900.0, 320.0))) * ouch.At(t, 0.2);
    });
    MixInto(out, yelp, Samples(0.06), 0.35f);
    return out;
}

}  // namespace audio
