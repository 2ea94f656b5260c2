// Band-limited sample-rate conversion of interleaved float frames, done by
// speexdsp's resampler (a windowed-sinc filter bank). The mixer uses one to
// bring its 22050 Hz bus to the device's rate and one per sound whose rate
// differs from the bus.
//
// The filter keeps a short history, so output lags input by a few frames
// (OutputLatency); Reset() forgets the history, as when a sound starts over.
#pragma once

#include <cstdint>

struct SpeexResamplerState_;

namespace platform {

class Resampler {
public:
    // Images above the lower Nyquist frequency stay near -90 dB at about
    // 20 us per 20 ms of stereo 22050 -> 44100 Hz: the quality step past
    // which the cost grows faster than anyone could hear.
    static constexpr int kQuality = 4;

    Resampler(int channels, uint32_t fromRate, uint32_t toRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool IsValid() const { return state != nullptr; }
    int Channels() const { return channels; }
    void SetRates(uint32_t fromRate, uint32_t toRate);
    // Reads up to `inFrames` and writes up to `outFrames`; both are set to
    // the frames actually used.
    void Process(const float* in, uint32_t& inFrames, float* out, uint32_t& outFrames);
    void Reset();
    // Output frames between an input frame and its output.
    int OutputLatency() const;

private:
    SpeexResamplerState_* state = nullptr;
    int channels;
    uint32_t from;
    uint32_t to;
};

}  // namespace platform
