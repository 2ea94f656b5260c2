// A small step sequencer for the game's tunes. Time runs in sixteenth-note
// steps of a whole number of samples, bars have 16 steps, and the song is a
// loop: a note that rings past the last bar wraps into the first, and the
// reverb runs in its steady state, so the end of the tune flows into its
// start without a seam.
//
// Melodies are written as text, one token per note: pitch letter, optional
// '#', octave, '/', length in steps ("e5/2 g5/2 c6/4"); "r/4" is a rest.
// Chords are one symbol per bar ("C Am F G7", '#' and 'm' and '7' allowed);
// bass, off-beat stabs and arpeggios are built from them.
#pragma once

#include <string>
#include <vector>

#include "audio/Dsp.h"

namespace audio {

class Sequencer {
public:
    enum Instrument { LEAD, BRIGHT_LEAD, FLUTE, BELL, BASS, STAB, ARP, PAD };

    Sequencer(size_t stepSamples, int bars);

    size_t Length() const { return dry.size(); }
    double StepSeconds() const { return static_cast<double>(stepSamples) / kRate; }

    void SetChords(int firstBar, const std::string& symbols);
    void Melody(int bar, const std::string& text, Instrument instrument, float gain, double transpose = 0.0);
    void Bass(int firstBar, int lastBar, float gain);
    void Stabs(int firstBar, int lastBar, float gain);
    void Arpeggio(int firstBar, int lastBar, Instrument instrument, float gain);
    void Pad(int firstBar, int lastBar, float gain);
    // One character per step: 'x' hits, 'o' (hats only) is an open hat,
    // anything else is silence. The fill replaces the snare line of every
    // `fillEvery`-th bar (0: never).
    void Drums(int firstBar, int lastBar, const std::string& kick, const std::string& snare, const std::string& hats,
               const std::string& fill = "", int fillEvery = 0);

    // The finished loop: dry mix plus the reverb, one sample per sample.
    Signal Mix(double reverbSeconds, float wet);

private:
    void PlayNote(Instrument instrument, double midi, double step, double steps, float gain);
    void PlayDrum(char kind, double step, float gain);
    std::vector<int> ChordTones(int bar) const;

    size_t stepSamples;
    int bars;
    std::vector<std::string> chords;
    Signal dry;
    Signal send;
    Rng noise;
};

}  // namespace audio
