/*
 * Wraps one speexdsp resampler state, which the constructor creates, the destructor destroys and
 * the other methods share. ProcessAll repeats Process until the input is used up or nothing moves.
 * When creation fails the state stays null, and conversion reports zero frames.
 */
#include "platform/Resampler.h"

#include <speex/speex_resampler.h>

#include <cstddef>

namespace platform {

Resampler::Resampler(int channels, uint32_t fromRate, uint32_t toRate, int quality)
    : channels(channels), from(fromRate), to(toRate) {
    int error = 0;
    state = speex_resampler_init(static_cast<spx_uint32_t>(channels), fromRate, toRate, quality, &error);
    // Without this the first output frames would be the filter's own
    // start-up zeros: a sound would begin late by the filter's length.
    if (state != nullptr) speex_resampler_skip_zeros(state);
}

Resampler::~Resampler() {
    if (state != nullptr) speex_resampler_destroy(state);
}

void Resampler::SetRates(uint32_t fromRate, uint32_t toRate) {
    // Unchanged rates return early, so a caller may pass the current ones each time without
    // touching the filter.
    if (state == nullptr || (fromRate == from && toRate == to)) return;
    from = fromRate;
    to = toRate;
    speex_resampler_set_rate(state, fromRate, toRate);
}

void Resampler::Process(const float* in, uint32_t& inFrames, float* out, uint32_t& outFrames) {
    if (state == nullptr) {
        inFrames = outFrames = 0;
        return;
    }
    spx_uint32_t inLength = inFrames;
    spx_uint32_t outLength = outFrames;
    speex_resampler_process_interleaved_float(state, in, &inLength, out, &outLength);
    inFrames = inLength;
    outFrames = outLength;
}

uint32_t Resampler::ProcessAll(const float* in, uint32_t inFrames, float* out, uint32_t outCapacity) {
    uint32_t offset = 0, written = 0;
    while (offset < inFrames) {
        uint32_t used = inFrames - offset;
        uint32_t made = outCapacity - written;
        // Goes in with what is left and comes back with what was used and made. Offsets count
        // samples: stereo frame 100 starts at 200.
        Process(in + static_cast<size_t>(offset) * channels, used, out + static_cast<size_t>(written) * channels, made);
        offset += used;
        written += made;
        // With a full output or a null state nothing moves, and the loop would never end.
        if (used == 0 && made == 0) break;
    }
    return written;
}

void Resampler::Reset() {
    if (state == nullptr) return;
    speex_resampler_reset_mem(state);
    // Clearing the history brings the start-up zeros back.
    speex_resampler_skip_zeros(state);
}

int Resampler::OutputLatency() const { return state != nullptr ? speex_resampler_get_output_latency(state) : 0; }

}  // namespace platform
