#include "platform/Mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

// Everything the mixer and the buffer's owner share. Guarded by the mixer's
// mutex, except `format`, `capabilities` and the size of `data`, which never
// change after creation.
struct BufferState {
    PcmFormat format;
    uint32_t capabilities = 0;
    std::vector<uint8_t> data;
    uint32_t frames = 0;

    bool playing = false;
    bool looped = false;
    uint32_t position = 0;  // the next source frame to read
    long volume = 0;
    float gain = 1.0f;
    uint32_t frequency = 0;
    float pan = 0.0f;
    MixGroup group = MixGroup::Effects;

    // The gains the last block ended with; the next block ramps from them.
    // A buffer that starts begins at its target at once, so no attack is
    // softened.
    float appliedLeft = 0.0f;
    float appliedRight = 0.0f;
    bool ramping = false;

    // A buffer stopped while it was heard plays on for one more block from
    // where it stopped, ramping down to silence, so a stop never clicks.
    // `position` stays where Stop() left it; the tail reads from its own.
    bool fadingOut = false;
    uint32_t fadePosition = 0;

    // Only for a frequency other than the bus rate.
    std::unique_ptr<Resampler> resampler;
    bool resamplerStale = false;

    // A lock hands out a staging copy; Unlock writes it back under the mutex,
    // so the audio thread never reads half-written memory.
    bool locked = false;
    uint32_t lockOffset = 0;
    std::vector<uint8_t> staging;
};

namespace {

constexpr long kMinVolume = -10000;
constexpr uint32_t kMinFrequency = 100;
constexpr uint32_t kMaxFrequency = 200000;
// Bus frames mixed at a time: gain and pan changes ramp over one block
// (about 12 ms), short enough to follow the game, long enough not to click.
constexpr int kBlockFrames = 256;
constexpr double kDuckSeconds = 0.05;
constexpr float kSqrt2 = 1.41421356f;

bool ValidFormat(const PcmFormat& format) {
    return (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           (format.channels == 1 || format.channels == 2) &&
           format.samplesPerSecond >= static_cast<int>(kMinFrequency) &&
           format.samplesPerSecond <= static_cast<int>(kMaxFrequency);
}

// Stored samples as floats in -1 .. 1. Unsigned 8-bit silence rests at 0x80.
struct Read8 {
    const uint8_t* in;
    float operator()(size_t i) const { return (static_cast<float>(in[i]) - 128.0f) * (1.0f / 128.0f); }
};
struct Read16 {
    const uint8_t* in;
    float operator()(size_t i) const {
        const auto v = static_cast<int16_t>(static_cast<uint16_t>(in[2 * i] | (in[2 * i + 1] << 8)));
        return static_cast<float>(v) * (1.0f / 32768.0f);
    }
};
struct ReadFloat {
    const float* in;
    float operator()(size_t i) const { return in[i]; }
};

// `count` frames from `first` as floats, interleaved as stored.
void ConvertFrames(const BufferState& s, uint32_t first, uint32_t count, float* out) {
    const size_t samples = static_cast<size_t>(count) * s.format.channels;
    const size_t start = static_cast<size_t>(first) * s.format.channels;
    if (s.format.bitsPerSample == 8) {
        const Read8 read{s.data.data() + start};
        for (size_t i = 0; i < samples; ++i) out[i] = read(i);
    } else {
        const Read16 read{s.data.data() + start * 2};
        for (size_t i = 0; i < samples; ++i) out[i] = read(i);
    }
}

// A voice's left and right gains, moving linearly over a block from the
// start pair (before frame 0) to the end pair (at its last frame); a block
// read in several runs (a loop wrapping) carries on from `done` frames.
struct GainRamp {
    float left, right, stepLeft, stepRight;
    int done = 0;
};

// Adds `frames` frames of a voice into the bus with the ramp's gains. Each
// frame's gain is computed from the start, not summed up step by step, so
// the loops vectorise.
template <typename Read>
void Accumulate(Read voice, int voiceChannels, float* bus, int busChannels, int frames, GainRamp& ramp) {
    const float left0 = ramp.left, right0 = ramp.right;
    const float stepLeft = ramp.stepLeft, stepRight = ramp.stepRight;
    const int done = ramp.done;
    if (busChannels == 2 && voiceChannels == 1) {
        for (int f = 0; f < frames; ++f) {
            const float at = static_cast<float>(done + f + 1);
            const float v = voice(static_cast<size_t>(f));
            bus[2 * f] += v * (left0 + stepLeft * at);
            bus[2 * f + 1] += v * (right0 + stepRight * at);
        }
    } else if (busChannels == 2) {
        for (int f = 0; f < frames; ++f) {
            const float at = static_cast<float>(done + f + 1);
            bus[2 * f] += voice(2 * static_cast<size_t>(f)) * (left0 + stepLeft * at);
            bus[2 * f + 1] += voice(2 * static_cast<size_t>(f) + 1) * (right0 + stepRight * at);
        }
    } else if (voiceChannels == 1) {
        for (int f = 0; f < frames; ++f)
            bus[f] += voice(static_cast<size_t>(f)) * (left0 + stepLeft * static_cast<float>(done + f + 1));
    } else {
        for (int f = 0; f < frames; ++f)
            bus[f] += 0.5f * (voice(2 * static_cast<size_t>(f)) + voice(2 * static_cast<size_t>(f) + 1)) *
                      (left0 + stepLeft * static_cast<float>(done + f + 1));
    }
    ramp.done += frames;
}

// The stored frames straight into the bus, without a float copy first.
void AccumulateStored(const BufferState& s, uint32_t first, uint32_t count, float* bus, int busChannels,
                      GainRamp& ramp) {
    const size_t start = static_cast<size_t>(first) * s.format.channels;
    const int frames = static_cast<int>(count);
    if (s.format.bitsPerSample == 8)
        Accumulate(Read8{s.data.data() + start}, s.format.channels, bus, busChannels, frames, ramp);
    else
        Accumulate(Read16{s.data.data() + start * 2}, s.format.channels, bus, busChannels, frames, ramp);
}

}  // namespace

void PanGains(float pan, float& left, float& right) {
    const double angle = (std::clamp(static_cast<double>(pan), -1.0, 1.0) + 1.0) * (3.14159265358979323846 / 4.0);
    left = static_cast<float>(std::cos(angle));
    right = static_cast<float>(std::sin(angle));
}

// --- SoundBuffer ------------------------------------------------------------

SoundBuffer::SoundBuffer(Mixer& mixer, std::shared_ptr<BufferState> state) : mixer(mixer), state(std::move(state)) {}

SoundBuffer::~SoundBuffer() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->playing = false;
    auto& list = mixer.buffers;
    list.erase(std::remove(list.begin(), list.end(), state), list.end());
}

uint32_t SoundBuffer::SizeBytes() const { return static_cast<uint32_t>(state->data.size()); }

PcmFormat SoundBuffer::Format() const { return state->format; }

uint32_t SoundBuffer::Capabilities() const { return state->capabilities; }

bool SoundBuffer::Lock(uint32_t offset, uint32_t bytes, void*& region1, uint32_t& bytes1, void*& region2,
                       uint32_t& bytes2) {
    region1 = region2 = nullptr;
    bytes1 = bytes2 = 0;
    std::lock_guard<std::mutex> guard(mixer.mutex);
    const uint32_t size = static_cast<uint32_t>(state->data.size());
    if (state->locked || bytes == 0 || bytes > size || offset >= size) return false;

    state->locked = true;
    state->lockOffset = offset;
    state->staging.resize(bytes);
    const uint32_t first = std::min(bytes, size - offset);
    std::memcpy(state->staging.data(), state->data.data() + offset, first);
    std::memcpy(state->staging.data() + first, state->data.data(), bytes - first);

    region1 = state->staging.data();
    bytes1 = first;
    if (first < bytes) {
        region2 = state->staging.data() + first;
        bytes2 = bytes - first;
    }
    return true;
}

bool SoundBuffer::Unlock() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (!state->locked) return false;
    const uint32_t size = static_cast<uint32_t>(state->data.size());
    const uint32_t bytes = static_cast<uint32_t>(state->staging.size());
    const uint32_t first = std::min(bytes, size - state->lockOffset);
    std::memcpy(state->data.data() + state->lockOffset, state->staging.data(), first);
    std::memcpy(state->data.data(), state->staging.data() + first, bytes - first);
    state->locked = false;
    // Loading locks each sound whole once: a kept capacity would double the
    // memory of every sound for the rest of the run.
    std::vector<uint8_t>().swap(state->staging);
    return true;
}

void SoundBuffer::Play(bool looped) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->looped = looped;
    if (!state->playing) state->ramping = false;
    state->playing = true;
    state->fadingOut = false;
}

void SoundBuffer::Stop() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    if (state->playing && state->ramping) {
        state->fadingOut = true;
        state->fadePosition = state->position;
    }
    state->playing = false;
}

bool SoundBuffer::IsPlaying() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->playing;
}

void SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    const uint32_t frame = byteOffset / static_cast<uint32_t>(state->format.BlockAlign());
    state->position = state->frames == 0 ? 0 : frame % state->frames;
    state->resamplerStale = true;
}

void SoundBuffer::GetCursors(uint32_t& playCursor, uint32_t& writeCursor) const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    const uint32_t align = static_cast<uint32_t>(state->format.BlockAlign());
    const uint32_t size = static_cast<uint32_t>(state->data.size());
    playCursor = state->position * align;
    // The mixer reads a block past the play cursor at a time (more through a
    // resampler); 10 ms of the buffer's own rate keeps writers clear.
    const uint32_t lead = std::max<uint32_t>(1, state->frequency / 100) * align;
    writeCursor = size == 0 ? 0 : (playCursor + lead) % size;
}

bool SoundBuffer::SetVolume(long hundredthsOfDb) {
    if ((state->capabilities & BUFFER_CAN_VOLUME) == 0) return false;
    const long v = std::clamp(hundredthsOfDb, kMinVolume, 0L);
    const float gain = v <= kMinVolume ? 0.0f : static_cast<float>(std::pow(10.0, v / 2000.0));
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->volume = v;
    state->gain = gain;
    return true;
}

long SoundBuffer::GetVolume() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->volume;
}

bool SoundBuffer::SetFrequency(uint32_t hz) {
    if ((state->capabilities & BUFFER_CAN_FREQUENCY) == 0) return false;
    // 0 returns to the rate the buffer was made with.
    const uint32_t f =
        hz == 0 ? static_cast<uint32_t>(state->format.samplesPerSecond) : std::clamp(hz, kMinFrequency, kMaxFrequency);
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->frequency = f;
    return true;
}

uint32_t SoundBuffer::GetFrequency() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->frequency;
}

void SoundBuffer::SetPan(float pan) {
    const float p = std::isfinite(pan) ? std::clamp(pan, -1.0f, 1.0f) : 0.0f;
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->pan = p;
}

float SoundBuffer::GetPan() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->pan;
}

void SoundBuffer::SetGroup(MixGroup group) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->group = group;
}

MixGroup SoundBuffer::Group() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->group;
}

// --- Mixer ------------------------------------------------------------------

Mixer::Mixer(int outputRate, int outputChannels) : outputChannels(outputChannels == 2 ? 2 : 1) {
    Configure(outputRate);
}

// Buffers must be destroyed before their mixer (the sound engine shuts down
// before the device is closed); the states left here die with the list.
Mixer::~Mixer() = default;

void Mixer::Configure(int rate) {
    outputRate = rate > 0 ? rate : kBusRate;
    busRate = std::min(kBusRate, outputRate);
    busResampler.reset();
    finalResampler.reset();
    // speexdsp filters a whole-number ratio straight from a table; for any
    // other (22050 -> 48000) it interpolates between table entries at every
    // frame, five times the work. So the bus is first multiplied up through
    // the full filter, and the small step left (44100 -> 48000) takes a
    // short one: nothing above 11 kHz reaches it.
    const int multiple = outputRate / busRate;
    const int stepRate = busRate * multiple;
    if (busRate != outputRate)
        busResampler = std::make_unique<Resampler>(outputChannels, static_cast<uint32_t>(busRate),
                                                   static_cast<uint32_t>(multiple > 1 ? stepRate : outputRate));
    if (multiple > 1 && stepRate != outputRate)
        finalResampler = std::make_unique<Resampler>(outputChannels, static_cast<uint32_t>(stepRate),
                                                     static_cast<uint32_t>(outputRate), Resampler::kShortQuality);
    stepped.assign(static_cast<size_t>(kBlockFrames * multiple + 16) * outputChannels, 0.0f);
    limiter = std::make_unique<Limiter>(outputChannels, outputRate);
    pendingFrames = 0;
}

int Mixer::OutputRate() const {
    std::lock_guard<std::mutex> guard(mutex);
    return outputRate;
}

int Mixer::BusRate() const {
    std::lock_guard<std::mutex> guard(mutex);
    return busRate;
}

void Mixer::SetOutputRate(int rate) {
    std::lock_guard<std::mutex> guard(mutex);
    if (rate > 0 && rate != outputRate) Configure(rate);
}

int Mixer::LatencyFrames() const {
    std::lock_guard<std::mutex> guard(mutex);
    return limiter->LatencyFrames();
}

std::unique_ptr<SoundBuffer> Mixer::CreateBuffer(const PcmFormat& format, uint32_t bytes, uint32_t capabilities) {
    if (!ValidFormat(format) || bytes < static_cast<uint32_t>(format.BlockAlign())) return nullptr;
    auto state = std::make_shared<BufferState>();
    state->format = format;
    state->capabilities = capabilities & (BUFFER_CAN_VOLUME | BUFFER_CAN_FREQUENCY);
    state->frames = bytes / static_cast<uint32_t>(format.BlockAlign());
    // Silence: unsigned 8-bit samples rest at 0x80, not at 0.
    state->data.assign(bytes, format.bitsPerSample == 8 ? 0x80 : 0x00);
    state->frequency = static_cast<uint32_t>(format.samplesPerSecond);
    {
        std::lock_guard<std::mutex> guard(mutex);
        buffers.push_back(state);
    }
    return std::unique_ptr<SoundBuffer>(new SoundBuffer(*this, std::move(state)));
}

void Mixer::SetGroupVolume(MixGroup group, float volume) {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    std::lock_guard<std::mutex> guard(mutex);
    groupVolume[static_cast<size_t>(group)] = v;
}

float Mixer::GroupVolume(MixGroup group) const {
    std::lock_guard<std::mutex> guard(mutex);
    return groupVolume[static_cast<size_t>(group)];
}

void Mixer::SetDucked(bool ducked) {
    std::lock_guard<std::mutex> guard(mutex);
    duckTarget = ducked ? kDuckGain : 1.0f;
}

bool Mixer::IsDucked() const {
    std::lock_guard<std::mutex> guard(mutex);
    return duckTarget < 1.0f;
}

void Mixer::ResampleVoice(BufferState& s, float* out, int frames) {
    const int channels = s.format.channels;
    if (!s.resampler || s.resampler->Channels() != channels)
        s.resampler = std::make_unique<Resampler>(channels, s.frequency, static_cast<uint32_t>(busRate));
    else if (s.resamplerStale)
        s.resampler->Reset();
    s.resamplerStale = false;
    s.resampler->SetRates(s.frequency, static_cast<uint32_t>(busRate));

    int produced = 0;
    while (produced < frames && s.playing) {
        // A little more than the block needs; what the filter leaves is read
        // again next time.
        const double ratio = static_cast<double>(s.frequency) / busRate;
        const uint32_t want = static_cast<uint32_t>(std::ceil((frames - produced) * ratio)) + 4;
        sourceScratch.resize(static_cast<size_t>(want) * channels);
        uint32_t filled = 0;
        uint32_t at = s.position;
        while (filled < want) {
            if (at >= s.frames) {
                if (!s.looped) break;
                at = 0;
            }
            const uint32_t run = std::min(want - filled, s.frames - at);
            ConvertFrames(s, at, run, sourceScratch.data() + static_cast<size_t>(filled) * channels);
            filled += run;
            at += run;
        }
        // Past the end of a once-played sound the filter rings out on zeros.
        std::fill(sourceScratch.begin() + static_cast<std::ptrdiff_t>(filled) * channels, sourceScratch.end(), 0.0f);

        uint32_t used = want;
        uint32_t made = static_cast<uint32_t>(frames - produced);
        s.resampler->Process(sourceScratch.data(), used, out + static_cast<size_t>(produced) * channels, made);
        produced += static_cast<int>(made);
        const uint64_t next = static_cast<uint64_t>(s.position) + used;
        if (next >= s.frames && !s.looped) {
            s.playing = false;
            s.position = 0;
            s.resamplerStale = true;
        } else {
            s.position = static_cast<uint32_t>(next % s.frames);
        }
        if (used == 0 && made == 0) break;
    }
    std::fill(out + static_cast<size_t>(produced) * channels, out + static_cast<size_t>(frames) * channels, 0.0f);
}

void Mixer::MixVoice(BufferState& s, float* busOut, int frames, float duckFrom, float duckTo, bool toSilence) {
    const int channels = s.format.channels;
    float sideLeft = 1.0f, sideRight = 1.0f;
    if (outputChannels == 2) {
        PanGains(s.pan, sideLeft, sideRight);
        if (channels == 2) {
            sideLeft *= kSqrt2;
            sideRight *= kSqrt2;
        }
    }
    const float base = s.gain * groupVolume[static_cast<size_t>(s.group)] * kHeadroom;
    const float endLeft = toSilence ? 0.0f : base * duckTo * sideLeft;
    const float endRight = toSilence ? 0.0f : base * duckTo * sideRight;
    const float startLeft = s.ramping ? s.appliedLeft : base * duckFrom * sideLeft;
    const float startRight = s.ramping ? s.appliedRight : base * duckFrom * sideRight;
    GainRamp ramp{startLeft, startRight, (endLeft - startLeft) / static_cast<float>(frames),
                  (endRight - startRight) / static_cast<float>(frames)};
    // A voice turned all the way down (a bed far from anything, a group at
    // zero) only moves on: nothing it adds could be heard.
    const bool heard = startLeft != 0.0f || startRight != 0.0f || endLeft != 0.0f || endRight != 0.0f;

    if (s.frequency != static_cast<uint32_t>(busRate)) {
        voiceScratch.resize(static_cast<size_t>(frames) * channels);
        ResampleVoice(s, voiceScratch.data(), frames);
        if (heard) Accumulate(ReadFloat{voiceScratch.data()}, channels, busOut, outputChannels, frames, ramp);
    } else {
        int produced = 0;
        while (produced < frames) {
            const uint32_t run = std::min(static_cast<uint32_t>(frames - produced), s.frames - s.position);
            if (heard)
                AccumulateStored(s, s.position, run, busOut + static_cast<size_t>(produced) * outputChannels,
                                 outputChannels, ramp);
            produced += static_cast<int>(run);
            s.position += run;
            if (s.position >= s.frames) {
                s.position = 0;
                if (!s.looped) {
                    s.playing = false;
                    break;
                }
            }
        }
    }
    s.appliedLeft = endLeft;
    s.appliedRight = endRight;
    s.ramping = true;
}

void Mixer::MixBus(float* busOut, int frames) {
    std::fill(busOut, busOut + static_cast<size_t>(frames) * outputChannels, 0.0f);
    const float duckFrom = duck;
    duck = duckTarget + (duck - duckTarget) * static_cast<float>(std::exp(-frames / (kDuckSeconds * busRate)));
    if (std::fabs(duck - duckTarget) < 1e-4f) duck = duckTarget;
    for (auto& state : buffers) {
        if (state->frames == 0) continue;
        if (state->playing) {
            MixVoice(*state, busOut, frames, duckFrom, duck, false);
        } else if (state->fadingOut) {
            MixFadeOut(*state, busOut, frames, duckFrom);
        }
    }
}

void Mixer::MixFadeOut(BufferState& s, float* busOut, int frames, float duckFrom) {
    const uint32_t stoppedAt = s.position;
    s.position = s.fadePosition;
    s.playing = true;
    MixVoice(s, busOut, frames, duckFrom, duckFrom, true);
    s.playing = false;
    s.position = stoppedAt;
    s.fadingOut = false;
    s.ramping = false;
    s.resamplerStale = true;
}

void Mixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard<std::mutex> guard(mutex);
    const size_t channels = static_cast<size_t>(outputChannels);
    const double ratio = static_cast<double>(outputRate) / busRate;
    const size_t capacity = (static_cast<size_t>(frames) + static_cast<size_t>(std::ceil(kBlockFrames * ratio)) + 16);
    if (pending.size() < capacity * channels) pending.resize(capacity * channels);
    bus.resize(static_cast<size_t>(kBlockFrames) * channels);

    while (pendingFrames < static_cast<size_t>(frames)) {
        const size_t missing = static_cast<size_t>(frames) - pendingFrames;
        if (!busResampler) {
            const int block = static_cast<int>(std::min<size_t>(missing, kBlockFrames));
            MixBus(pending.data() + pendingFrames * channels, block);
            pendingFrames += static_cast<size_t>(block);
            continue;
        }
        const int block = std::clamp(static_cast<int>(std::ceil(missing / ratio)), 1, kBlockFrames);
        MixBus(bus.data(), block);
        float* into = pending.data() + pendingFrames * channels;
        const auto room = static_cast<uint32_t>(capacity - pendingFrames);
        if (!finalResampler) {
            pendingFrames += busResampler->ProcessAll(bus.data(), static_cast<uint32_t>(block), into, room);
            continue;
        }
        const uint32_t steppedFrames =
            busResampler->ProcessAll(bus.data(), static_cast<uint32_t>(block), stepped.data(),
                                     static_cast<uint32_t>(stepped.size() / channels));
        pendingFrames += finalResampler->ProcessAll(stepped.data(), steppedFrames, into, room);
    }

    const size_t samples = static_cast<size_t>(frames) * channels;
    limiter->Process(pending.data(), frames);
    // Rounded half away from zero, as lround would, then clamped: in this
    // order and with these selects the compiler vectorises the loop.
    for (size_t i = 0; i < samples; ++i) {
        float v = pending[i] * 32768.0f + __builtin_copysignf(0.5f, pending[i]);
        v = v > -32768.0f ? v : -32768.0f;
        v = v < 32767.0f ? v : 32767.0f;
        out[i] = static_cast<int16_t>(static_cast<int32_t>(v));
    }
    pendingFrames -= static_cast<size_t>(frames);
    std::memmove(pending.data(), pending.data() + samples, pendingFrames * channels * sizeof(float));
}

}  // namespace platform
