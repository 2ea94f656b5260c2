// The last stage of the master bus: a look-ahead peak limiter that keeps
// every output sample below its ceiling without clipping.
//
// Each frame asks for the gain that brings its loudest channel down to the
// ceiling. The limiter holds the smallest gain asked for within the
// look-ahead window, lets it recover with a release time, and averages it
// over the window, so the gain has already ramped down smoothly when the
// loud frame comes out of the delay line. Frames below the ceiling pass
// untouched (gain exactly 1): a single effect at its mastered level is never
// squeezed, and nothing pumps until the sum really would clip.
//
// Output lags input by LatencyFrames(). Not thread-safe; the mixer owns one.
#pragma once

#include <vector>

namespace platform {

class Limiter {
public:
    // -1 dBFS: below the -0.1 dBFS that some converters already distort at.
    static constexpr float kCeiling = 0.891f;
    static constexpr double kLookAheadSeconds = 0.0015;
    static constexpr double kReleaseSeconds = 0.15;

    Limiter(int channels, int rate);

    // In place, interleaved.
    void Process(float* samples, int frames);
    int LatencyFrames() const { return window; }
    // The gain applied to the last frame that came out (1 = no reduction).
    float CurrentGain() const { return lastGain; }

private:
    // Passes the block through the delay line alone (no reduction).
    void Delay(float* samples, int frames);

    int channels;
    int window;  // look-ahead frames (a power of two)
    int mask;
    float release;  // per-frame recovery coefficient
    long long frame = 0;

    std::vector<float> delay;  // window frames of audio
    std::vector<float> leaving;  // a block's last window, on its way into the line
    std::vector<float> held;   // the recovering gain of the last window frames
    double heldSum;            // their sum, for the moving average
    float recovering = 1.0f;
    int unreduced;  // frames in a row without reduction
    // Sliding minimum of the requested gains over window + 1 frames: a ring
    // of (frame, gain) pairs in increasing gain order.
    std::vector<long long> minFrames;
    std::vector<float> minGains;
    int minHead = 0;
    int minCount = 0;
    float lastGain = 1.0f;
};

}  // namespace platform
