// Levels of the finished sounds. Loudness is measured on the signal through
// a 100 Hz high-pass (the ear barely counts the rumble below), as RMS in dB
// relative to full scale: "short-term" is the loudest 200 ms stretch (what a
// player hears of a short effect), "average" the whole file (for loops that
// play on and on). Mastering scales to a target and tames the peaks with a
// soft clipper, so that no file comes near clipping.
#pragma once

#include <functional>

#include "audio/Dsp.h"

namespace audio {

// Highest sample of any written file: -1.5 dBFS, leaving room for 16-bit
// rounding and for the overshoot of lossy coding.
constexpr float kCeiling = 0.841f;

double ShortTermLoudnessDb(const Signal& signal);
double AverageLoudnessDb(const Signal& signal);

// Effects are matched on their short-term loudness, loops on their average.
void MasterEffect(Signal& signal, double targetDb);
void MasterLoop(Signal& signal, double targetDb, float ceiling = kCeiling);
// Both channels with one gain, so the image stays where it is; the target is
// the average loudness of each channel.
void MasterStereoLoop(Signal& left, Signal& right, double targetDb);

// Runs a stateful sample processor over a loop as if it had been playing
// forever: one pass to bring its state into the loop's steady state, then the
// pass that is kept. The result's end flows into its start.
Signal ProcessLooped(const Signal& loop, const std::function<float(float)>& processor);

}  // namespace audio
