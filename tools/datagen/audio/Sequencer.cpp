/*
 * Renders a tune directly into two loop-long buffers, one dry and one feeding the reverb. The part
 * writers, such as Melody, Bass and Drums, turn text or chords into calls of PlayNote and
 * PlayDrum, which mix each sound into both buffers at once and wrap what rings past the end.
 * Chords are read at the moment a part is written, so SetChords has to come before the parts built
 * on them. Mix comes last and adds the reverb.
 */
#include "audio/Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>

#include "audio/Mastering.h"
#include "audio/Voices.h"

namespace audio {

namespace {

// Semitones above c. The letter must be a to g, in either case, because it indexes the table
// without a check. The table starts at a, hence 9 and 11 come before the 0 of c.
int PitchClass(char letter) {
    static const int classes[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    return classes[std::tolower(static_cast<unsigned char>(letter)) - 'a'];
}

// "c#5" -> 73; -1 for a rest or anything unreadable.
int ParsePitch(const std::string& text) {
    // Only lower-case letters count as notes, so "C5" is treated as a rest.
    if (text.empty() || text[0] == 'r' || text[0] < 'a' || text[0] > 'g') return -1;
    size_t at = 1;
    int pitch = PitchClass(text[0]);
    if (at < text.size() && text[at] == '#') pitch += 1, ++at;
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return -1;
    // The octave is a single digit, and c0 is 12, so no readable note can collide with the -1. For
    // "c#5" this is 1 + 12 * (5 + 1) = 73, and "a4" gives 69.
    return pitch + 12 * (text[at] - '0' + 1);
}

// The share of an instrument that goes to the reverb. PlayNote multiplies it by the note's gain,
// so the balance of dry and wet stays the same at any loudness.
float SendOf(Sequencer::Instrument instrument) {
    switch (instrument) {
    case Sequencer::BASS: return 0.05f;
    case Sequencer::STAB: return 0.2f;
    case Sequencer::LEAD:
    case Sequencer::BRIGHT_LEAD: return 0.25f;
    case Sequencer::ARP:
    case Sequencer::FLUTE: return 0.35f;
    case Sequencer::BELL: return 0.4f;
    case Sequencer::PAD: return 0.5f;
    }
    return 0.2f;
}

// Starts from the defaults of NoteShape and sets only what differs. BELL keeps the defaults
// because PlayNote renders it with Bell and does not ask for a shape.
NoteShape ShapeOf(Sequencer::Instrument instrument) {
    NoteShape shape;
    switch (instrument) {
    case Sequencer::LEAD:
    case Sequencer::BRIGHT_LEAD:
        shape.shape = Oscillator::SQUARE;
        shape.pulseWidth = instrument == Sequencer::LEAD ? 0.25 : 0.3;
        shape.octaveMix = instrument == Sequencer::LEAD ? 0.0 : 0.35;
        shape.envelope = {0.004, 0.08, 0.6, 0.08};
        shape.vibratoHz = 5.5, shape.vibratoSemitones = 0.2, shape.vibratoDelay = 0.2;
        shape.lowPassHz = 3500.0;
        break;
    case Sequencer::FLUTE:
        shape.shape = Oscillator::TRIANGLE;
        shape.envelope = {0.03, 0.1, 0.8, 0.12};
        shape.vibratoHz = 5.0, shape.vibratoSemitones = 0.25, shape.vibratoDelay = 0.12;
        shape.lowPassHz = 5000.0;
        break;
    case Sequencer::BASS:
        shape.shape = Oscillator::TRIANGLE;
        shape.envelope = {0.003, 0.12, 0.55, 0.04};
        shape.lowPassHz = 900.0;
        break;
    case Sequencer::STAB:
        shape.shape = Oscillator::SQUARE;
        shape.envelope = {0.002, 0.06, 0.3, 0.05};
        shape.lowPassHz = 2200.0;
        break;
    case Sequencer::ARP:
        shape.shape = Oscillator::TRIANGLE;
        shape.envelope = {0.002, 0.08, 0.2, 0.05};
        shape.lowPassHz = 4000.0;
        break;
    case Sequencer::PAD:
        shape.shape = Oscillator::SAW;
        // Slow to rise and slow to fade, so that one chord melts into the next.
        shape.envelope = {0.3, 0.4, 0.7, 0.5};
        shape.vibratoHz = 0.7, shape.vibratoSemitones = 0.08, shape.vibratoDelay = 0.0;
        shape.lowPassHz = 1100.0;
        break;
    case Sequencer::BELL:
        break;
    }
    return shape;
}

}  // namespace

// The send buffer takes its size from the dry one, so dry must stay declared before send in the
// class. Bars without a symbol play C. The fixed seed makes the drums come out the same on each
// run, given the same order of calls.
Sequencer::Sequencer(size_t stepSamples, int bars)
    : stepSamples(stepSamples), bars(bars), chords(static_cast<size_t>(bars), "C"),
      dry(stepSamples * 16 * static_cast<size_t>(bars), 0.0f), send(dry.size(), 0.0f), noise(0x5EED) {}

void Sequencer::SetChords(int firstBar, const std::string& symbols) {
    std::istringstream in(symbols);
    std::string symbol;
    // Symbols beyond the last bar are dropped, and bars that get none keep the chord they had. The
    // first bar must not be negative.
    for (int bar = firstBar; in >> symbol && bar < bars; ++bar) chords[static_cast<size_t>(bar)] = symbol;
}

std::vector<int> Sequencer::ChordTones(int bar) const {
    // Bars past the end wrap around like the notes do: in a song of 8 bars, bar 9 takes the chord
    // of bar 1.
    const std::string& symbol = chords[static_cast<size_t>(bar % bars)];
    int root = PitchClass(symbol[0]);
    size_t at = 1;
    if (at < symbol.size() && symbol[at] == '#') root += 1, ++at;
    const bool minor = at < symbol.size() && symbol[at] == 'm';
    const bool seventh = symbol.find('7') != std::string::npos;
    // The root comes first, which Bass and Arpeggio rely on. Tones may pass 11: "G7" gives 7, 11,
    // 14 and 17, so the callers reduce them modulo 12 and choose the octave themselves.
    std::vector<int> tones = {root, root + (minor ? 3 : 4), root + 7};
    if (seventh) tones.push_back(root + 10);
    return tones;
}

void Sequencer::Melody(int bar, const std::string& text, Instrument instrument, float gain, double transpose) {
    std::istringstream in(text);
    std::string token;
    double step = bar * 16.0;
    while (in >> token) {
        const size_t slash = token.find('/');
        // A token without a slash is skipped and takes no time. One with a length but no readable
        // pitch is a rest: it plays nothing but still moves the position on.
        if (slash == std::string::npos) continue;
        const double steps = std::atof(token.c_str() + slash + 1);
        const int pitch = ParsePitch(token.substr(0, slash));
        if (pitch >= 0) PlayNote(instrument, pitch + transpose, step, steps, gain);
        // Bar lines do not matter here, so a melody may run on through several bars. From bar 1,
        // "e5/2 g5/2 c6/4" starts its notes at steps 16, 18 and 20.
        step += steps;
    }
}

void Sequencer::Bass(int firstBar, int lastBar, float gain) {
    // A bouncing root-octave-fifth figure, the motor of the tune.
    static const int steps[8] = {0, 3, 4, 6, 8, 11, 12, 14};
    static const int offsets[8] = {0, 0, 12, 7, 0, 0, 12, 7};
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        // Puts the root between 36 and 47 whatever the chord. For "Am" it is 45, and the figure
        // adds the octave at 57 and the fifth at 52.
        const int root = 36 + ChordTones(bar)[0] % 12;
        for (int k = 0; k < 8; ++k) PlayNote(BASS, root + offsets[k], bar * 16.0 + steps[k], 1.6, gain);
    }
}

void Sequencer::Stabs(int firstBar, int lastBar, float gain) {
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        for (int tone : ChordTones(bar)) {
            // Folds the tones into 65 to 76, so the chords change without leaping: "G7" becomes
            // 67, 71, 74 and 65. The stabs fall on steps 2, 6, 10 and 14, halfway between the
            // beats.
            const int midi = 60 + (tone % 12 < 5 ? tone % 12 + 12 : tone % 12);
            for (int beat = 0; beat < 4; ++beat) PlayNote(STAB, midi, bar * 16.0 + beat * 4 + 2, 1.0, gain);
        }
    }
}

void Sequencer::Arpeggio(int firstBar, int lastBar, Instrument instrument, float gain) {
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        const std::vector<int> tones = ChordTones(bar);
        for (int step = 0; step < 16; ++step) {
            // One slot more than there are tones, the extra one being the root an octave up. "Am"
            // runs 81, 72, 76, 93 and repeats on each beat. With a seventh there are five slots,
            // so the pattern shifts against the beat.
            const size_t index = static_cast<size_t>(step) % (tones.size() + 1);
            const int midi = index < tones.size() ? 72 + tones[index] % 12 : 84 + tones[0] % 12;
            PlayNote(instrument, midi, bar * 16.0 + step, 1.0, gain);
        }
    }
}

void Sequencer::Pad(int firstBar, int lastBar, float gain) {
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        // Keeps the pad between 55 and 66. Because 55 is itself a g, adding 5 before the modulo
        // lands on the right note: c, e and g become 60, 64 and 55.
        for (int tone : ChordTones(bar)) PlayNote(PAD, 55 + (tone + 5) % 12, bar * 16.0, 15.0, gain);
    }
}

void Sequencer::Drums(int firstBar, int lastBar, const std::string& kick, const std::string& snare,
                      const std::string& hats, const std::string& fill, int fillEvery) {
    for (int bar = firstBar; bar <= lastBar; ++bar) {
        // Counted from the first bar of this call, not of the song: starting at bar 4 with a fill
        // every 4 bars, the fills fall on bars 7, 11 and so on.
        const bool filled = fillEvery > 0 && !fill.empty() && (bar - firstBar + 1) % fillEvery == 0;
        const std::string& snares = filled ? fill : snare;
        for (size_t step = 0; step < 16; ++step) {
            const double at = bar * 16.0 + static_cast<double>(step);
            if (step < kick.size() && kick[step] == 'x') PlayDrum('k', at, 0.7f);
            // The length checks let a pattern be shorter than 16 steps, the rest being silent.
            // Hits late in a fill are softer, so the roll does not drown the bar that follows.
            if (step < snares.size() && snares[step] == 'x') PlayDrum('s', at, filled && step > 8 ? 0.45f : 0.6f);
            if (step < hats.size() && (hats[step] == 'x' || hats[step] == 'o')) {
                PlayDrum(hats[step], at, step % 4 == 0 ? 0.22f : 0.15f);
            }
        }
    }
}

void Sequencer::PlayNote(Instrument instrument, double midi, double step, double steps, float gain) {
    // Holding a note for only 90 % of its length lets repeated notes be heard apart. A bell rings
    // on after its gate and gets at least 0.7 s.
    const double gate = steps * StepSeconds() * 0.9;
    const Signal note = instrument == BELL ? Bell(MidiToHz(midi), std::max(0.7, gate + 0.5), 1.1)
                                           : Note(ShapeOf(instrument), midi, gate);
    // The position is rounded from the exact step for each note, so fractions of a sample do not
    // add up over the song.
    const size_t at = static_cast<size_t>(std::lround(step * static_cast<double>(stepSamples)));
    MixWrapped(dry, note, at, gain);
    MixWrapped(send, note, at, gain * SendOf(instrument));
}

void Sequencer::PlayDrum(char kind, double step, float gain) {
    Signal hit;
    switch (kind) {
    case 'k':
        hit = Render(0.3, [phase = 0.0](double t) mutable {
            phase += 2.0 * kPi * Glide(t, 0.05, 160.0, 48.0) / kRate;
            return static_cast<float>(std::sin(phase)) * Strike(t, 0.001, 0.11);
        });
        break;
    case 's':
        hit = NoiseBurst(noise, Biquad::BAND_PASS, 1900.0, 1700.0, 0.7, 0.2, 0.001, 0.055);
        // Scaled before the thump is added, so that only the noise is raised and the body of the
        // snare keeps its own level.
        Scale(hit, 1.8f);
        MixInto(hit, Thump(200.0, 170.0, 0.12), 0, 0.5f);
        break;
    default:
        // Closed and open hats share the noise and differ only in length and decay. Snares and
        // hats draw from one generator, so adding a hit slightly changes the later ones.
        hit = NoiseBurst(noise, Biquad::HIGH_PASS, 7000.0, 7000.0, 0.7, kind == 'o' ? 0.25 : 0.06, 0.0005,
                         kind == 'o' ? 0.08 : 0.014);
        break;
    }
    const size_t at = static_cast<size_t>(std::lround(step * static_cast<double>(stepSamples)));
    MixWrapped(dry, hit, at, gain);
    MixWrapped(send, hit, at, gain * 0.12f);
}

// Reads the two buffers without changing them and builds a new reverb each time, so it can be
// called again with other settings. The reverb runs through the loop twice, and the second pass
// already holds the tail of the last bars at its start.
Signal Sequencer::Mix(double reverbSeconds, float wet) {
    Reverb room(reverbSeconds, 0.78, 0.35);
    const Signal tail = ProcessLooped(send, [&room](float x) { return room.Process(x); });
    Signal out(dry.size());
    for (size_t i = 0; i < dry.size(); ++i) out[i] = dry[i] + tail[i] * wet;
    return out;
}

}  // namespace audio
