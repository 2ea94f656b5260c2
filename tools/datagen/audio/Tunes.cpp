// The two tunes: the theme that runs under the menus and the levels, and the
// gentler one of the high-score table. Both are loops; the last bar of each
// leads back into its first.
#include "audio/Tunes.h"

#include "audio/Sequencer.h"

namespace audio {

namespace {

// Each source line fills one bar: the lengths after the slash are sixteenths and add up to 16, as
// 2+2+4+2+2+4 does in the first. Eight lines cover bars 4 to 11, so an edit has to keep the sums
// or the melody no longer fits its chords.
const char* const kThemeA =
    "e5/2 g5/2 c6/4 b5/2 a5/2 g5/4 "
    "a5/2 g5/2 e5/4 c5/2 e5/2 a5/4 "
    "f5/2 a5/2 c6/2 a5/2 f5/4 g5/2 a5/2 "
    "g5/6 f5/2 e5/2 d5/2 b4/4 "
    "e5/2 g5/2 c6/4 d6/2 e6/2 c6/4 "
    "a5/4 c6/2 a5/2 e5/4 r/4 "
    "g5/2 f5/2 d5/4 b4/2 d5/2 g5/4 "
    "c6/8 r/8";

const char* const kThemeB =
    "a5/3 a5/1 a5/2 c6/2 a5/4 f5/4 "
    "b5/3 b5/1 b5/2 d6/2 b5/4 g5/4 "
    "g5/2 b5/2 e6/4 d6/2 b5/2 g5/4 "
    "a5/2 c6/2 e6/4 d6/2 c6/2 a5/4 "
    "f5/2 a5/2 d6/4 c6/2 a5/2 f5/4 "
    "g5/2 b5/2 d6/2 f6/2 e6/2 d6/2 b5/4 "
    "c6/4 e6/4 g6/4 e6/4 "
    "d6/4 b5/2 g5/2 a5/2 b5/2 d6/4";

// Eight bars, four to a source line. The f#5 falls in the seventh, where MakeTheme sets a D chord.
const char* const kThemeBridge =
    "e5/8 a5/8 c6/8 a5/4 f5/4 g5/8 e5/8 d5/4 g5/4 b5/8 "
    "c6/8 e6/8 f6/4 e6/4 c6/8 d6/4 a5/4 f#5/8 g5/4 a5/4 b5/4 d6/4";

const char* const kThemeTurn =
    "c6/4 g5/4 e5/4 g5/4 a5/4 f5/4 c5/4 f5/4 g5/4 b5/4 d6/4 f6/4 "
    "e6/2 d6/2 c6/2 b5/2 a5/2 g5/2 f5/2 d5/2";

const char* const kHighScoreTune =
    "a5/4 c6/4 f6/4 e6/2 c6/2 d6/4 a5/4 f5/4 a5/4 a#5/4 d6/4 f6/4 d6/4 c6/6 a#5/2 a5/4 g5/4 "
    "a5/4 c6/4 f6/4 g6/2 a6/2 f6/4 d6/4 a5/8 a#5/2 c6/2 d6/4 f6/4 d6/4 c6/8 r/8 "
    "d6/4 f6/4 a#6/4 a6/2 g6/2 g6/4 e6/4 c6/8 e6/4 c6/4 a5/4 c6/4 d6/4 f6/4 a6/8 "
    "g6/4 f6/4 d6/4 a#5/4 c6/4 e6/4 g6/4 a#6/4 a6/8 f6/8 e6/4 d6/2 c6/2 a#5/2 a5/2 g5/4";

// One character per sixteenth, 16 to the bar: the kick falls on steps 0, 6 and 8, the snare below
// on 4 and 12.
const char* const kKick = "x.....x.x.......";
const char* const kSnare = "....x.......x...";
const char* const kHats = "x.x.x.x.x.x.x.xo";
const char* const kFill = "....x.......xxxx";

}  // namespace

// Lays the sections end to end: intro in bars 0-3, theme A 4-11, theme B 12-19, A again 20-27,
// bridge 28-35 and turn 36-39. Bar ranges include their last bar, and a chord string holds one
// name per bar, so moving a section means changing its chords, melody and accompaniment together.
Signal MakeTheme() {
    // 2520-sample sixteenths: 131.25 beats a minute, 40 bars, 73 seconds.
    Sequencer song(2520, 40);
    song.SetChords(0, "C Am F G");
    song.SetChords(4, "C Am F G C Am G C");
    song.SetChords(12, "F G Em Am Dm G C G");
    song.SetChords(20, "C Am F G C Am G C");
    song.SetChords(28, "Am F C G Am F D G");
    song.SetChords(36, "C F G G");

    song.Arpeggio(0, 3, Sequencer::ARP, 0.13f);
    song.Drums(0, 3, kKick, "", kHats, kFill, 4);
    song.Melody(4, kThemeA, Sequencer::LEAD, 0.32f);
    song.Melody(12, kThemeB, Sequencer::LEAD, 0.3f);
    song.Melody(20, kThemeA, Sequencer::BRIGHT_LEAD, 0.27f);
    song.Melody(28, kThemeBridge, Sequencer::FLUTE, 0.42f);
    song.Melody(36, kThemeTurn, Sequencer::LEAD, 0.3f);
    song.Stabs(4, 27, 0.07f);
    song.Stabs(36, 39, 0.07f);
    song.Pad(28, 35, 0.06f);
    song.Arpeggio(28, 35, Sequencer::ARP, 0.08f);
    song.Drums(4, 35, kKick, kSnare, kHats, kFill, 8);
    song.Drums(36, 39, kKick, kSnare, kHats, kFill, 4);
    song.Bass(0, 39, 0.34f);
    return song.Mix(0.035, 0.5f);
}

Signal MakeHighScoreTune() {
    // 3000-sample sixteenths: 110.25 beats a minute, 16 bars, 35 seconds.
    Sequencer song(3000, 16);
    // Sixteen chords for sixteen bars; the closing C leads back to the F of bar 0.
    song.SetChords(0, "F Dm A# C F Dm A# C A# C Am Dm A# C F C");
    song.Melody(0, kHighScoreTune, Sequencer::BELL, 0.3f);
    // Doubles the bell from the same string, so an edit to the tune changes both voices.
    song.Melody(0, kHighScoreTune, Sequencer::FLUTE, 0.12f, -12.0);
    song.Pad(0, 15, 0.07f);
    song.Bass(0, 15, 0.25f);
    song.Drums(0, 15, "x.......x.......", kSnare, "..x...x...x...x.", "....x.......x.xx", 8);
    return song.Mix(0.05, 0.7f);
}

}  // namespace audio
