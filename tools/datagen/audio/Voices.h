// Building blocks shared by the effects and the music: short sounds that
// many effects are made of (a note, a bubble, a metal hit, a thump, a burst
// of filtered noise). Each returns a fresh signal starting at sample 0.
#pragma once

#include <functional>

#include "audio/Dsp.h"

namespace audio {

// One sample per call of `sample(t)`, t in seconds from the start; the last
// few milliseconds are faded out.
Signal Render(double seconds, const std::function<float(double)>& sample);

struct NoteShape {
    Oscillator::Shape shape = Oscillator::SQUARE;
    double pulseWidth = 0.5;
    Adsr envelope;
    double vibratoHz = 0.0;
    double vibratoSemitones = 0.0;
    double vibratoDelay = 0.15;
    double lowPassHz = 6000.0;
    // Extra oscillator an octave up (0 = none), for brighter leads.
    double octaveMix = 0.0;
};

// A note held for `gate` seconds, then released.
Signal Note(const NoteShape& shape, double midi, double gate);
// A bell: two-operator FM whose brightness dies away with the sound.
Signal Bell(double hz, double seconds, double brightness);
// A bubble rising through water: a sine whose pitch climbs as it decays.
Signal Bubble(double hz, double seconds);
// A struck metal object: inharmonic partials above `hz`, each with its own
// decay, plus the noise of the blow.
Signal MetalHit(Rng& rng, double hz, double seconds, double ring);
// A low body blow: a sine falling from `fromHz` to `toHz` with a soft click.
Signal Thump(double fromHz, double toHz, double seconds);
// White noise through a filter whose centre glides from `fromHz` to `toHz`,
// shaped by a linear attack and an exponential decay.
Signal NoiseBurst(Rng& rng, Biquad::Kind kind, double fromHz, double toHz, double q, double seconds,
                  double attack, double tau);

}  // namespace audio
