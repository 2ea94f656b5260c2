// The road: a crash for each kind of car (a closed ragtop bangs metal and
// breaks glass, an open one gives a dull canvas whump, a small car crunches
// thin and high, a truck hits deep and long with its air horn), the truck's
// brake squeal and the deadly truck loads.
#include <algorithm>
#include <cmath>

#include "audio/SoundEffects.h"
#include "audio/Voices.h"

namespace audio {

namespace {

// Crumpling sheet metal: band-passed noise chopped into random grains.
Signal Crunch(Rng& rng, double hz, double seconds, double tau) {
    // The filter, the grain level and the counters live outside the lambda and are captured by
    // reference, so they carry on from sample to sample during the render.
    Biquad body(Biquad::BAND_PASS, hz, 0.9);
    double grain = 0.0;
    size_t next = 0;
    size_t i = 0;
    return Render(seconds, [&](double t) {
        // Each level holds for a random stretch. If 60 is drawn at sample 0, i is already 1 and
        // next becomes 61, so samples 0 to 60 share the level and sample 61 draws a new one.
        if (i++ >= next) {
            grain = rng.Range(0.2f, 1.0f);
            next = i + static_cast<size_t>(rng.Range(60.0f, 400.0f));
        }
        // The grain level is applied after the filter. Applied before it, the filter would smooth
        // the sudden steps that make the noise crackle.
        return body.Process(rng.Bipolar()) * static_cast<float>(grain) * Strike(t, 0.002, tau);
    });
}

Signal GlassShards(Rng& rng, double seconds, int count) {
    Signal out(Samples(seconds), 0.0f);
    for (int k = 0; k < count; ++k) {
        // Shards start only in the first 60 % of the time, which leaves the rest for ringing: with
        // 0.9 s the latest starts at 0.54 s.
        const double at = rng.Range(0.02f, static_cast<float>(seconds * 0.6));
        MixInto(out, Bell(rng.Range(2600.0f, 5200.0f), 0.18, 0.6), Samples(at), rng.Range(0.1f, 0.25f));
    }
    return out;
}

// The length is the time the horn is held. The render runs 0.08 s longer, matching the last value
// of the envelope, so that the release fits in: a horn of 0.7 s gives 0.78 s of signal.
Signal Horn(double lowHz, double highHz, double seconds) {
    Oscillator a(Oscillator::SQUARE, 0.4);
    Oscillator b(Oscillator::SQUARE, 0.4);
    OnePoleLowPass tone(1600.0);
    const Adsr envelope{0.02, 0.05, 0.9, 0.08};
    return Render(seconds + 0.08, [&](double t) {
        return tone.Process(a.Next(lowHz) + b.Next(highHz)) * 0.5f * envelope.At(t, seconds);
    });
}

}  // namespace

// The layers draw from the same generator in turn, so swapping two of them or adding a draw
// changes the sound of those that follow. This goes for the other crashes too.
Signal MakeRagtopClosedCrash(Rng& rng) {
    Signal out(Samples(1.2), 0.0f);
    MixInto(out, Thump(95.0, 40.0, 0.45), 0, 0.9f);
    MixInto(out, MetalHit(rng, 310.0, 0.9, 0.5), 0, 0.9f);
    MixInto(out, Crunch(rng, 1300.0, 0.7, 0.16), Samples(0.01), 2.0f);
    MixInto(out, GlassShards(rng, 0.9, 9), Samples(0.06), 1.0f);
    return out;
}

Signal MakeRagtopOpenCrash(Rng& rng) {
    Signal out(Samples(0.9), 0.0f);
    MixInto(out, Thump(85.0, 38.0, 0.5), 0, 1.1f);
    MixInto(out, NoiseBurst(rng, Biquad::LOW_PASS, 1200.0, 300.0, 0.8, 0.4, 0.002, 0.07), 0, 1.5f);
    // The canvas flapping.
    Biquad cloth(Biquad::BAND_PASS, 1500.0, 1.2);
    Signal flap = Render(0.5, [&](double t) {
        // Opens and closes the noise 38 times a second, between 0 and 1: fast enough to read as a
        // flutter rather than as separate beats.
        const double flutter = 0.5 + 0.5 * std::sin(2.0 * kPi * 38.0 * t);
        return cloth.Process(rng.Bipolar()) * static_cast<float>(flutter) * Strike(t, 0.01, 0.12);
    });
    MixInto(out, flap, Samples(0.04), 1.6f);
    MixInto(out, MetalHit(rng, 240.0, 0.4, 0.25), 0, 0.35f);
    return out;
}

Signal MakeSmallCarCrash(Rng& rng) {
    Signal out(Samples(0.9), 0.0f);
    MixInto(out, Thump(150.0, 75.0, 0.25), 0, 0.7f);
    MixInto(out, MetalHit(rng, 640.0, 0.6, 0.35), 0, 0.9f);
    MixInto(out, Crunch(rng, 2600.0, 0.4, 0.09), 0, 1.8f);
    // Two short beeps of the car's horn. With the release each lasts 0.2 s, so the first, ending
    // at 0.5 s, just overlaps the second, which starts at 0.48 s.
    MixInto(out, Horn(440.0, 554.0, 0.12), Samples(0.3), 0.5f);
    MixInto(out, Horn(440.0, 554.0, 0.12), Samples(0.48), 0.4f);
    return out;
}

Signal MakeTruckCrash(Rng& rng) {
    Signal out(Samples(1.7), 0.0f);
    MixInto(out, Thump(70.0, 26.0, 1.2), 0, 1.2f);
    MixInto(out, MetalHit(rng, 150.0, 1.5, 0.6), 0, 1.0f);
    MixInto(out, Crunch(rng, 900.0, 1.2, 0.22), Samples(0.01), 2.0f);
    Signal horn = Horn(185.0, 233.0, 0.7);
    // Fades the horn over its last 0.3 s, so it dies away instead of stopping at the short
    // release. This has to come before the mix, which takes the samples as they are.
    Fade(horn, 0.02, 0.3);
    MixInto(out, horn, Samples(0.15), 0.45f);
    return out;
}

Signal MakeBrakeSqueal(Rng& rng) {
    const double length = 1.3;
    double phase = 0.0;
    Biquad tyre(Biquad::BAND_PASS, 1400.0, 1.0);
    return Render(length, [&](double t) {
        // The wobble is in semitones, which is why it is divided by 12 in the exponent below.
        // Together the two sines reach at most half a semitone, about 3 %: 3100 Hz can rise to
        // some 3191 Hz.
        const double wobble = 0.35 * std::sin(2.0 * kPi * 9.0 * t) + 0.15 * std::sin(2.0 * kPi * 23.0 * t);
        const double hz = Glide(t, length, 3100.0, 2500.0) * std::pow(2.0, wobble / 12.0);
        // Summing the phase keeps the tone continuous while the pitch moves, and the overtone,
        // taken from twice the same phase, stays locked to it.
        phase += 2.0 * kPi * hz / kRate;
        const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
        const double envelope = std::min(1.0, t / 0.06) * std::min(1.0, (length - t) / 0.25);
        const float scrape = tyre.Process(rng.Bipolar()) * 0.6f;
        return (static_cast<float>(tone) * 0.5f + scrape) * static_cast<float>(envelope);
    });
}

Signal MakeGarbageCrunch(Rng& rng) {
    const double length = 1.7;
    Oscillator motor(Oscillator::SAW);
    OnePoleLowPass hum(320.0);
    Signal out = Render(length, [&](double t) {
        const double envelope = std::min(1.0, t / 0.1) * std::min(1.0, (length - t) / 0.3);
        return hum.Process(motor.Next(Glide(t, 1.2, 48.0, 72.0))) * static_cast<float>(envelope) * 0.5f;
    });
    // The load being crushed: crunches that grow closer as the ram closes.
    double at = 0.1;
    // The last crunch starts before 1.4 s and lasts 0.14 s, so it is over before the buffer ends
    // at 1.7 s.
    while (at < length - 0.3) {
        MixInto(out, Crunch(rng, rng.Range(600.0f, 1600.0f), 0.14, 0.04), Samples(at), rng.Range(1.0f, 1.8f));
        // The factor shrinks from about 0.97 at the start to 0.59 at 1.4 s, so late steps are only
        // 0.03 to 0.09 s long. It stays above zero, which guarantees that the loop ends.
        at += rng.Range(0.05f, 0.15f) * (1.0 - 0.5 * at / length);
    }
    MixInto(out, Thump(110.0, 45.0, 0.4), Samples(length - 0.45), 0.8f);
    return out;
}

Signal MakeChefClatter(Rng& rng) {
    const double length = 2.0;
    Signal out(Samples(length), 0.0f);
    // Pans and pots tumbling, then the cutlery.
    for (int k = 0; k < 9; ++k) {
        // The random part is smaller than the spacing of 0.1 s, so the pans fall in order, the
        // last no later than 0.87 s.
        const double at = 0.1 * k + rng.Range(0.0f, 0.07f);
        MixInto(out, MetalHit(rng, rng.Range(280.0f, 950.0f), 0.6, rng.Range(0.25f, 0.5f)), Samples(at),
                rng.Range(0.4f, 0.8f));
    }
    for (int k = 0; k < 14; ++k) {
        const double at = rng.Range(0.2f, 1.3f);
        MixInto(out, Bell(rng.Range(2400.0f, 4800.0f), 0.12, 1.0), Samples(at), rng.Range(0.08f, 0.18f));
    }
    // One big, low pot closes the tumble, after the last of the nine pans has struck.
    MixInto(out, MetalHit(rng, 210.0, 0.8, 0.55), Samples(0.9), 0.9f);
    return out;
}

Signal MakeCementMixer(Rng& rng) {
    const double length = 2.0;
    Oscillator motor(Oscillator::SAW);
    OnePoleLowPass hum(250.0);
    Biquad rumble(Biquad::LOW_PASS, 220.0, 0.8);
    Biquad gravel(Biquad::BAND_PASS, 1100.0, 0.9);
    return Render(length, [&](double t) {
        // The drum turns about twice a second; the gravel falls once a turn.
        const double turn = std::fmod(t * 1.9, 1.0);
        // Falls from 1 at the start of a turn to about 0.0025 at its end, so each turn begins with
        // a sudden drop of gravel that thins out.
        const double fall = std::exp(-turn * 6.0);
        // The chance that a sample carries a grain sinks from 0.8 to 0.2 within a turn. Samples
        // without one feed silence to the filter, which gives separate pebbles instead of an even
        // hiss.
        const float grains = rng.Uniform() < 0.2f + 0.6f * static_cast<float>(fall) ? rng.Bipolar() : 0.0f;
        const double envelope = std::min(1.0, t / 0.15) * std::min(1.0, (length - t) / 0.4);
        const float v = hum.Process(motor.Next(44.0)) * 0.5f + rumble.Process(rng.Bipolar()) * 1.4f +
                        gravel.Process(grains) * static_cast<float>(0.6 + 1.2 * fall);
        return v * static_cast<float>(envelope);
    });
}

Signal MakeElectricZap(Rng& rng) {
    const double length = 1.1;
    Oscillator mains(Oscillator::SAW);
    Oscillator upper(Oscillator::SQUARE, 0.3);
    Biquad sizzle(Biquad::HIGH_PASS, 2500.0, 0.7);
    Biquad arc(Biquad::BAND_PASS, 3200.0, 2.0);
    double flicker = 1.0;
    size_t next = 0;
    size_t i = 0;
    return Render(length, [&](double t) {
        if (i++ >= next) {
            // Four times in five the current stays strong, otherwise it drops to 0.15 and the arc
            // seems to break off. The level holds for a random stretch, counted as in Crunch.
            flicker = rng.Uniform() < 0.8f ? rng.Range(0.6f, 1.0f) : 0.15;
            next = i + static_cast<size_t>(rng.Range(200.0f, 900.0f));
        }
        const float buzz = mains.Next(110.0) * 0.5f + upper.Next(165.0) * 0.3f;
        // About one sample in fifty is a spike, and the band-pass turns each into a short ping.
        // Such sparse spikes carry little energy, hence the factor 4.
        const float crackle = rng.Uniform() < 0.02f ? rng.Bipolar() * 4.0f : 0.0f;
        const double envelope = std::min(1.0, t / 0.005) * std::min(1.0, (length - t) / 0.2);
        const float v = buzz + sizzle.Process(rng.Bipolar()) * 0.4f + arc.Process(crackle);
        // The flicker acts on the finished sum, so the buzz, the sizzle and the crackle break off
        // together.
        return v * static_cast<float>(flicker * envelope);
    });
}

}  // namespace audio
