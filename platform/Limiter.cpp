#include "platform/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {
int WindowFrames(int rate) {
    const int wanted = std::max(2, static_cast<int>(std::lround(rate * Limiter::kLookAheadSeconds)));
    int window = 2;
    while (window < wanted) window *= 2;
    return window;
}
}  // namespace

Limiter::Limiter(int channels, int rate)
    : channels(channels > 0 ? channels : 1),
      window(WindowFrames(rate > 0 ? rate : 44100)),
      mask(window - 1),
      release(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * (rate > 0 ? rate : 44100))))),
      delay(static_cast<size_t>(window) * this->channels, 0.0f),
      leaving(static_cast<size_t>(window) * this->channels),
      held(static_cast<size_t>(window), 1.0f),
      heldSum(window),
      unreduced(window),
      minFrames(static_cast<size_t>(2 * window), 0),
      minGains(static_cast<size_t>(2 * window), 1.0f) {}

void Limiter::Delay(float* samples, int frames) {
    if (frames < window) {
        for (int f = 0; f < frames; ++f, ++frame) {
            float* io = samples + static_cast<size_t>(f) * channels;
            float* line = delay.data() + static_cast<size_t>(frame & mask) * channels;
            for (int c = 0; c < channels; ++c) std::swap(line[c], io[c]);
        }
        return;
    }
    // A whole window or more: the line comes out first, then the block moves
    // up behind it, and the block's last window stays in the line.
    const size_t frameSize = static_cast<size_t>(channels) * sizeof(float);
    const size_t windowSamples = static_cast<size_t>(window) * channels;
    const size_t start = static_cast<size_t>(frame & mask);
    leaving.assign(samples + static_cast<size_t>(frames - window) * channels,
                   samples + static_cast<size_t>(frames) * channels);
    std::memmove(samples + windowSamples, samples, static_cast<size_t>(frames - window) * frameSize);
    const size_t firstPart = static_cast<size_t>(window) - start;
    std::memcpy(samples, delay.data() + start * channels, firstPart * frameSize);
    std::memcpy(samples + firstPart * channels, delay.data(), start * frameSize);
    // The block ends on a whole number of windows past `frame`, so its last
    // window lands at the same place in the ring.
    std::memcpy(delay.data() + start * channels, leaving.data(), firstPart * frameSize);
    std::memcpy(delay.data(), leaving.data() + firstPart * channels, start * frameSize);
    frame += frames;
}

void Limiter::Process(float* samples, int frames) {
    const size_t count = static_cast<size_t>(frames) * channels;
    float blockPeak = 0.0f;
    for (size_t i = 0; i < count; ++i) blockPeak = std::max(blockPeak, std::fabs(samples[i]));
    if (unreduced >= window && blockPeak <= kCeiling) {
        // Nothing to do but delay: gain 1 throughout, and the gains this
        // block would ask for (all 1) can never be the window's minimum.
        minCount = 0;
        Delay(samples, frames);
        lastGain = 1.0f;
        return;
    }
    const float averageScale = 1.0f / static_cast<float>(window);
    for (int f = 0; f < frames; ++f, ++frame) {
        float* io = samples + static_cast<size_t>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(io[c]));
        const float wanted = peak > kCeiling ? kCeiling / peak : 1.0f;

        // Sliding minimum over the window and the frame leaving the delay
        // line: drop what left it, then every entry that asks for less
        // reduction than the new one.
        const int ring = 2 * window - 1;
        if (minCount > 0 && minFrames[static_cast<size_t>(minHead)] < frame - window) {
            minHead = (minHead + 1) & ring;
            --minCount;
        }
        while (minCount > 0 && minGains[static_cast<size_t>((minHead + minCount - 1) & ring)] >= wanted) --minCount;
        const int tail = (minHead + minCount) & ring;
        minFrames[static_cast<size_t>(tail)] = frame;
        minGains[static_cast<size_t>(tail)] = wanted;
        ++minCount;
        const float hold = minGains[static_cast<size_t>(minHead)];

        // Down at once, up with the release time. The last thousandth is
        // skipped: in floats the recovery would stall just short of 1.
        if (hold < recovering)
            recovering = hold;
        else
            recovering = hold - recovering < 1e-3f ? hold : recovering + (hold - recovering) * release;
        const size_t slot = static_cast<size_t>(frame & mask);
        heldSum += static_cast<double>(recovering) - held[slot];
        held[slot] = recovering;
        // Exactly 1 once a whole window went unreduced, so quiet passages
        // come through bit for bit.
        unreduced = recovering == 1.0f ? std::min(unreduced + 1, window) : 0;
        if (unreduced >= window) heldSum = window;
        const float gain = unreduced >= window ? 1.0f : std::min(1.0f, static_cast<float>(heldSum) * averageScale);

        float* line = delay.data() + slot * channels;
        for (int c = 0; c < channels; ++c) {
            const float out = line[c] * gain;
            line[c] = io[c];
            io[c] = out;
        }
        lastGain = gain;
    }
}

}  // namespace platform
