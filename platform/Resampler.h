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
    // For a signal already band-limited far below both rates (a doubled
    // bus on its way from 44100 to 48000 Hz), where a short filter's wide
    // transition band still leaves every image below -70 dB.
    static constexpr int kShortQuality = 1;

    Resampler(int channels, uint32_t fromRate, uint32_t toRate, int quality = kQuality);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool IsValid() const { return state != nullptr; }
    int Channels() const { return channels; }
    void SetRates(uint32_t fromRate, uint32_t toRate);
    // Reads up to `inFrames` and writes up to `outFrames`; both are set to
    // the frames actually used.
    void Process(const float* in, uint32_t& inFrames, float* out, uint32_t& outFrames);
    // Reads all `inFrames` (as long as `outCapacity` has room) and returns
    // the frames written.
    uint32_t ProcessAll(const float* in, uint32_t inFrames, float* out, uint32_t outCapacity);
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
