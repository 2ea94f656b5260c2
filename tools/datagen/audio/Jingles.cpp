// The short tunes and interface sounds: a frog home, a level done, a bonus
// life, a lost life, game over, the count-down beep and the menu click. They
// share the theme's key (C major) and its square-wave lead, so they sound
// like part of the same game.
#include <cmath>

#include "audio/SoundEffects.h"
#include "audio/Voices.h"

namespace audio {

namespace {

// One note or rest of a phrase. Lengths are in beats, so the tempo is set only by the
// `beatSeconds` given to PlayPhrase.
struct Step {
    double midi;  // 0 = rest
    double beats;
};

// The common starting voice of the phrases here. It is returned by value, so callers can turn
// their copy into a bass or a pad. The vibrato delay of 0.18 s is far longer than the quick notes:
// half a beat in MakeFrogHome is held for only about 55 ms.
NoteShape Lead(double pulseWidth, double release) {
    NoteShape shape;
    shape.shape = Oscillator::SQUARE;
    shape.pulseWidth = pulseWidth;
    shape.envelope = {0.004, 0.08, 0.65, release};
    shape.lowPassHz = 4200.0;
    shape.vibratoHz = 6.0;
    shape.vibratoSemitones = 0.25;
    shape.vibratoDelay = 0.18;
    return shape;
}

// Plays `steps` one after the other from `at`, each note held for 85% of its
// length; returns where the phrase ends.
double PlayPhrase(Signal& out, const NoteShape& shape, const Step* steps, int count, double at, double beatSeconds,
                  float gain, double transpose = 0.0) {
    for (int i = 0; i < count; ++i) {
        const double length = steps[i].beats * beatSeconds;
        if (steps[i].midi > 0.0) {
            // Transposing comes after the test for a rest, so a rest stays silent in any octave.
            MixInto(out, Note(shape, steps[i].midi + transpose, length * 0.85), Samples(at), gain);
        }
        // Time stays in seconds and is rounded to a sample only when mixing, so rounding errors do
        // not add up along the phrase.
        at += length;
    }
    // The end of the last step, not of its release. Callers add a tail for the ringing, or start
    // the next phrase here.
    return at;
}

// `gain` applies per note, so a larger chord is louder: four notes at 0.13 can add up to 0.52.
void Chord(Signal& out, const NoteShape& shape, const double* notes, int count, double at, double gate, float gain) {
    for (int i = 0; i < count; ++i) MixInto(out, Note(shape, notes[i], gate), Samples(at), gain);
}

}  // namespace

// Tune and bass both start at 0 in an empty buffer that grows as they are mixed. The bass lasts
// 3.5 beats against the tune's 3.
Signal MakeFrogHome(Rng&) {
    Signal out;
    static const Step tune[] = {{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 1.5}};
    const double end = PlayPhrase(out, Lead(0.25, 0.2), tune, 4, 0.0, 0.13, 0.5f);
    NoteShape bass = Lead(0.5, 0.15);
    bass.shape = Oscillator::TRIANGLE;
    static const Step under[] = {{48, 1.0}, {55, 1.0}, {60, 1.5}};
    PlayPhrase(out, bass, under, 3, 0.0, 0.13, 0.6f);
    // Sets the final length whatever the mixing grew it to, cutting or padding with silence. The
    // tail has to cover the releases.
    out.resize(Samples(end + 0.35), 0.0f);
    return out;
}

Signal MakeLevelDone(Rng&) {
    Signal out;
    const double beat = 0.15;
    static const Step tune[] = {{67, 0.5}, {72, 0.5}, {76, 0.5}, {79, 1.0}, {76, 0.5}, {79, 2.0},
                                {81, 0.5}, {79, 0.5}, {81, 0.5}, {84, 3.0}};
    const double end = PlayPhrase(out, Lead(0.25, 0.3), tune, 10, 0.0, beat, 0.45f);
    NoteShape pad = Lead(0.5, 0.4);
    pad.lowPassHz = 1800.0;
    static const double first[3] = {60, 64, 67};
    static const double second[3] = {65, 69, 72};
    static const double last[4] = {60, 64, 67, 72};
    // Chord positions are written in beats and not derived from the tune, so changing a step's
    // length above means moving these as well. The harmony goes C, F, C.
    Chord(out, pad, first, 3, 0.0, beat * 4.5, 0.13f);
    Chord(out, pad, second, 3, beat * 5.0, beat * 2.0, 0.13f);
    Chord(out, pad, last, 4, beat * 7.0, beat * 3.0, 0.13f);
    // A snare roll into the last chord.
    Rng rng(7);
    // Six hits about 50 ms apart, from beat 5 to 6.65, growing from 0.25 to 0.5 in gain. The noise
    // comes from a local generator with a fixed seed, not from the one passed in.
    for (int i = 0; i < 6; ++i) {
        MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 2500.0, 1800.0, 0.8, 0.1, 0.001, 0.03),
                Samples(beat * (5.0 + 0.33 * i)), 0.25f + 0.05f * i);
    }
    // The last chord is held to beat 10, 1.5 s, and releases for 0.4 s more; the buffer ends at
    // about 1.93 s, so it rings out.
    out.resize(Samples(end + 0.5), 0.0f);
    return out;
}

Signal MakeBonusLife(Rng&) {
    Signal out;
    static const Step run[] = {{76, 0.5}, {79, 0.5}, {88, 0.5}, {84, 0.5}, {86, 0.5}, {91, 1.5}};
    double end = PlayPhrase(out, Lead(0.125, 0.15), run, 6, 0.0, 0.11, 0.45f);
    // An echo: the last three notes again, an octave up and quieter, beginning where the first
    // phrase ends. The offset and the count must together stay within the six steps of `run`.
    end = PlayPhrase(out, Lead(0.125, 0.25), run + 3, 3, end, 0.11, 0.3f, 12.0);
    out.resize(Samples(end + 0.3), 0.0f);
    return out;
}

Signal MakeLoseLife(Rng&) {
    // The sad trombone of the arcades: three sighs down, the last one sags.
    Signal out(Samples(2.3), 0.0f);
    static const double notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 4; ++i) {
        // A short note lasts 0.47 s with its release but the next begins after 0.4 s, so their
        // edges overlap. The last one runs to 2.35 s, and MixInto extends the buffer for it.
        const double gate = i < 3 ? 0.32 : 1.0;
        Oscillator horn(Oscillator::SAW);
        Biquad mouth(Biquad::LOW_PASS, 900.0, 1.5);
        const Adsr envelope{0.03, 0.1, 0.8, 0.15};
        Signal note = Render(gate + 0.15, [&](double t) {
            double midi = notes[i] - 0.3 * std::min(1.0, t / gate);
            // Only the last note wobbles, by half a semitone at 5 Hz, and sinks 0.8 semitones per
            // second. Both terms are zero at 0.25 s, so the pitch does not jump when they set in.
            if (i == 3 && t > 0.25) midi += 0.5 * std::sin(2.0 * kPi * 5.0 * (t - 0.25)) - 0.8 * (t - 0.25);
            // The envelope drives brightness as well as loudness: the cutoff opens from 500 to
            // 1400 Hz at the peak and settles at 1220 Hz on the sustain.
            mouth.Set(500.0 + 900.0 * envelope.At(t, gate), 1.5);
            return mouth.Process(horn.Next(MidiToHz(midi - 12.0))) * envelope.At(t, gate);
        });
        MixInto(out, note, Samples(0.4 * i), 0.8f);
    }
    return out;
}

Signal MakeGameOver(Rng&) {
    Signal out;
    const double beat = 0.25;
    // The three 0.66 steps are a triplet over two beats, matching the 2.0 step in the bass below.
    static const Step tune[] = {{72, 1.0}, {67, 1.0}, {63, 1.0}, {62, 0.66}, {63, 0.66}, {62, 0.66}, {60, 4.0}};
    NoteShape lead = Lead(0.5, 0.6);
    lead.vibratoSemitones = 0.35;
    const double end = PlayPhrase(out, lead, tune, 7, 0.0, beat, 0.4f);
    // Copied after the lead was changed, so the bass shares its wider vibrato and 0.6 s release.
    NoteShape bass = lead;
    bass.shape = Oscillator::TRIANGLE;
    static const Step under[] = {{48, 3.0}, {43, 2.0}, {36, 4.0}};
    PlayPhrase(out, bass, under, 3, 0.0, beat, 0.7f);
    out.resize(Samples(end + 0.6), 0.0f);
    return out;
}

Signal MakeCountDown(Rng&) {
    Oscillator tone(Oscillator::SQUARE, 0.5);
    Oscillator octave(Oscillator::SINE);
    OnePoleLowPass soft(3500.0);
    return Render(0.16, [&](double t) {
        // A 3 ms ramp, full level until 0.11 s, then a fast decay to about 1.5% at the end. The
        // pieces meet at 1, so there is no step between them.
        const float envelope = t < 0.003 ? static_cast<float>(t / 0.003) : (t < 0.11 ? 1.0f : std::exp(-(t - 0.11) / 0.012f));
        return (soft.Process(tone.Next(880.0)) * 0.6f + octave.Next(1760.0) * 0.3f) * envelope;
    });
}

Signal MakeMenuClick(Rng& rng) {
    Signal out = Render(0.09, [phase = 0.0](double t) mutable {
        // The pitch falls within the first 20 ms, about one decay constant, so the drop is heard
        // as part of the click.
        phase += 2.0 * kPi * Glide(t, 0.02, 1800.0, 1100.0) / kRate;
        return static_cast<float>(std::sin(phase)) * Strike(t, 0.0005, 0.018);
    });
    MixInto(out, NoiseBurst(rng, Biquad::BAND_PASS, 4500.0, 4500.0, 1.0, 0.02, 0.0002, 0.003), 0, 1.2f);
    return out;
}

}  // namespace audio
