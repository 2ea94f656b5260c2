/*
 * Brings finished sounds to a target loudness. A signal first loses its subsonic part, then is
 * measured, multiplied by a gain and soft-clipped in rounds until the measurement is close to the
 * target. Effects pass once through a filter that starts at rest, while loops go through
 * ProcessLooped so that the filter leaves no seam. The signals are changed in place, and stereo
 * channels share one gain.
 */
#include "audio/Mastering.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace audio {

namespace {

// The filter is built anew on each call, so one measurement leaves no state behind for the next.
Signal Weighted(const Signal& signal) {
    Biquad highPass(Biquad::HIGH_PASS, 100.0, 0.707);
    Signal out(signal.size());
    for (size_t i = 0; i < signal.size(); ++i) out[i] = highPass.Process(signal[i]);
    return out;
}

double ToDb(double meanSquare) { return 10.0 * std::log10(std::max(meanSquare, 1e-12)); }

// A knee from 60% of the ceiling: quiet parts stay untouched, peaks bend
// smoothly toward the ceiling instead of being cut off. Memoryless, so a
// loop stays a loop.
float SoftClip(float x, float ceiling) {
    const float knee = ceiling * 0.6f;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) return x;
    const float room = ceiling - knee;
    // tanh has slope 1 at zero, so the curve leaves the knee without a corner, and it stays within
    // 1, so the result stays within the ceiling. With ceiling 0.841 the knee is 0.505 and the room
    // 0.336: an input of 1.0 comes out near 0.807.
    const float bent = knee + room * std::tanh((magnitude - knee) / room);
    return x < 0.0f ? -bent : bent;
}

// One gain for every channel, measured on all of them together.
void ScaleToTarget(const std::vector<Signal*>& channels, double targetDb, double (*measure)(const Signal&),
                   float ceiling) {
    // Averages powers, not decibels: channels at -20 and -26 dB give about -22 dB, not -23. Needs
    // at least one channel. ToDb's floor of -120 dB keeps the logarithm finite on silence.
    auto loudness = [&]() {
        double power = 0.0;
        for (const Signal* channel : channels) power += std::pow(10.0, measure(*channel) / 10.0);
        return 10.0 * std::log10(power / static_cast<double>(channels.size()));
    };
    // Clipping takes away some of the loudness the gain has just added, so the level is measured
    // again and corrected, for at most six rounds.
    for (int round = 0; round < 6; ++round) {
        const double gainDb = targetDb - loudness();
        if (std::fabs(gainDb) < 0.05) break;
        const float gain = static_cast<float>(std::pow(10.0, gainDb / 20.0));
        for (Signal* channel : channels)
            for (float& sample : *channel) sample = SoftClip(sample * gain, ceiling);
    }
    // A signal already on target leaves the rounds without passing through SoftClip, so its peaks
    // may still be too high. Here the ceiling wins over the loudness target.
    float peak = 0.0f;
    for (const Signal* channel : channels) peak = std::max(peak, Peak(*channel));
    if (peak > ceiling)
        for (Signal* channel : channels) Scale(*channel, ceiling / peak);
}

}  // namespace

double ShortTermLoudnessDb(const Signal& signal) {
    const Signal weighted = Weighted(signal);
    const size_t window = Samples(0.2);
    const size_t hop = Samples(0.05);
    double loudest = 0.0;
    for (size_t start = 0; start < weighted.size(); start += hop) {
        const size_t end = std::min(weighted.size(), start + window);
        double sum = 0.0;
        for (size_t i = start; i < end; ++i) sum += static_cast<double>(weighted[i]) * weighted[i];
        // Divides by the full window even when fewer samples are left, so a short sound counts as
        // if padded with silence: 50 ms of steady noise reads 6 dB lower than 200 ms of it.
        loudest = std::max(loudest, sum / static_cast<double>(window));
        if (end == weighted.size()) break;
    }
    return ToDb(loudest);
}

double AverageLoudnessDb(const Signal& signal) {
    if (signal.empty()) return ToDb(0.0);
    const Signal weighted = Weighted(signal);
    double sum = 0.0;
    for (float sample : weighted) sum += static_cast<double>(sample) * sample;
    return ToDb(sum / static_cast<double>(weighted.size()));
}

// Below 25 Hz there is nothing to hear, only offset that would eat into
// the headroom and thump when a sound starts or stops.
constexpr double kSubsonicHz = 25.0;

void MasterEffect(Signal& signal, double targetDb) {
    Biquad subsonic(Biquad::HIGH_PASS, kSubsonicHz, 0.707);
    for (float& sample : signal) sample = subsonic.Process(sample);
    ScaleToTarget({&signal}, targetDb, ShortTermLoudnessDb, kCeiling);
}

namespace {
void RemoveSubsonic(Signal& loop) {
    Biquad subsonic(Biquad::HIGH_PASS, kSubsonicHz, 0.707);
    loop = ProcessLooped(loop, [&subsonic](float x) { return subsonic.Process(x); });
}
}  // namespace

void MasterLoop(Signal& signal, double targetDb, float ceiling) {
    RemoveSubsonic(signal);
    ScaleToTarget({&signal}, targetDb, AverageLoudnessDb, ceiling);
}

void MasterStereoLoop(Signal& left, Signal& right, double targetDb) {
    RemoveSubsonic(left);
    RemoveSubsonic(right);
    ScaleToTarget({&left, &right}, targetDb, AverageLoudnessDb, kCeiling);
}

// Calls the processor twice per sample, in order, and drops the results of the first pass. The
// processor must keep its state outside the function, as the lambdas here do by capturing their
// filter by reference.
Signal ProcessLooped(const Signal& loop, const std::function<float(float)>& processor) {
    for (float sample : loop) processor(sample);
    Signal out(loop.size());
    for (size_t i = 0; i < loop.size(); ++i) out[i] = processor(loop[i]);
    return out;
}

}  // namespace audio
