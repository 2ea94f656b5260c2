/*
 * Makes short sounds by handing a per-sample function to one shared loop, which sizes the signal,
 * calls the function in time order and fades the end. The order matters because oscillators,
 * filters, running phases and random draws carry state from one sample to the next. Locals
 * captured by reference live long enough, since the loop finishes before the voice returns. Voices
 * that take an Rng advance the caller's generator, so the order in which they are called affects
 * later draws from it.
 */
#include "audio/Voices.h"

#include <algorithm>
#include <cmath>

namespace audio {

Signal Render(double seconds, const std::function<float(double)>& sample) {
    Signal out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) out[i] = sample(Seconds(i));
    // A part cut off while it still rings would click; round its last 4 ms.
    Fade(out, 0.0, std::min(0.004, seconds * 0.1));
    return out;
}

Signal Note(const NoteShape& shape, double midi, double gate) {
    Oscillator main(shape.shape, shape.pulseWidth);
    Oscillator upper(shape.shape, shape.pulseWidth);
    OnePoleLowPass tone(shape.lowPassHz);
    const double hz = MidiToHz(midi);
    return Render(shape.envelope.Length(gate), [&](double t) {
        double bend = 0.0;
        if (shape.vibratoHz > 0.0 && t > shape.vibratoDelay) {
            // Vibrato swells in over 0.2 s after its delay: with a delay of 0.15 s it has half its
            // depth at 0.25 s.
            const double depth = std::min(1.0, (t - shape.vibratoDelay) / 0.2) * shape.vibratoSemitones;
            bend = depth * std::sin(2.0 * kPi * shape.vibratoHz * (t - shape.vibratoDelay));
        }
        const double f = hz * std::pow(2.0, bend / 12.0);
        float v = main.Next(f);
        if (shape.octaveMix > 0.0) v += static_cast<float>(shape.octaveMix) * upper.Next(2.0 * f);
        return tone.Process(v) * shape.envelope.At(t, gate);
    });
}

Signal Bell(double hz, double seconds, double brightness) {
    return Render(seconds, [=](double t) {
        // The overtones die sooner than the tone itself, with a time constant of 0.25 against 0.3
        // of the length.
        const double index = brightness * std::exp(-t / (seconds * 0.25));
        const double modulator = std::sin(2.0 * kPi * hz * 3.5 * t);
        const double carrier = std::sin(2.0 * kPi * hz * t + index * modulator);
        return static_cast<float>(carrier) * Strike(t, 0.002, seconds * 0.3);
    });
}

Signal Bubble(double hz, double seconds) {
    // The phase is summed sample by sample because the pitch moves. The frequency grows linearly
    // from hz to 2.5 times hz, so 400 Hz ends at 1000 Hz.
    double phase = 0.0;
    return Render(seconds, [=](double t) mutable {
        // Real bubbles rise about 10% in pitch over their short ring.
        phase += 2.0 * kPi * hz * (1.0 + 1.5 * t / seconds) / kRate;
        return static_cast<float>(std::sin(phase)) * Strike(t, 0.003, seconds * 0.3);
    });
}

Signal MetalHit(Rng& rng, double hz, double seconds, double ring) {
    // Ratios of a struck plate, roughly; not a harmonic series.
    static const double ratios[6] = {1.0, 1.59, 2.14, 2.65, 3.16, 4.11};
    double detune[6];
    // Drawn once per hit, so each partial holds its pitch while it rings.
    for (double& d : detune) d = 1.0 + rng.Bipolar() * 0.02;
    Biquad click(Biquad::HIGH_PASS, 2000.0, 0.7);
    return Render(seconds, [&](double t) {
        double v = 0.0;
        for (int k = 0; k < 6; ++k) {
            // Higher partials die sooner: with ring 0.5 and 0.4 s the first has a time constant of
            // 0.2 s, the sixth 0.05 s.
            const double tau = ring * seconds / (1.0 + k * 0.6);
            v += std::sin(2.0 * kPi * hz * ratios[k] * detune[k] * t) * std::exp(-t / tau) / (1.0 + 0.3 * k);
        }
        const float noise = click.Process(rng.Bipolar()) * Strike(t, 0.0005, 0.02);
        return static_cast<float>(v * 0.4) + noise;
    });
}

Signal Thump(double fromHz, double toHz, double seconds) {
    double phase = 0.0;
    return Render(seconds, [=](double t) mutable {
        phase += 2.0 * kPi * Glide(t, seconds * 0.5, fromHz, toHz) / kRate;
        // Falls in a straight line from 0.5 to 0 at 4 ms, passing 0.25 at 2 ms.
        const double click = t < 0.004 ? (1.0 - t / 0.004) * 0.5 : 0.0;
        return static_cast<float>((std::sin(phase) + click)) * Strike(t, 0.002, seconds * 0.25);
    });
}

Signal NoiseBurst(Rng& rng, Biquad::Kind kind, double fromHz, double toHz, double q, double seconds,
                  double attack, double tau) {
    Biquad filter(kind, fromHz, q);
    return Render(seconds, [&](double t) {
        // Retuned for each sample so that the sweep moves smoothly rather than in steps.
        filter.Set(Glide(t, seconds, fromHz, toHz), q);
        return filter.Process(rng.Bipolar()) * Strike(t, attack, tau);
    });
}

}  // namespace audio
