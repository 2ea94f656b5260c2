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
    double position = 0.0;  // in source frames, fractional while resampling
    long volume = 0;
    float gain = 1.0f;
    MixGroup group = MixGroup::Effects;
    uint32_t frequency = 0;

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

bool ValidFormat(const PcmFormat& format) {
    return (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
           (format.channels == 1 || format.channels == 2) &&
           format.samplesPerSecond >= static_cast<int>(kMinFrequency) &&
           format.samplesPerSecond <= static_cast<int>(kMaxFrequency);
}

// One channel of one frame as a signed 16-bit value.
inline int SampleAt(const BufferState& s, uint32_t frame, int channel) {
    const int bytesPerSample = s.format.bitsPerSample / 8;
    const size_t at = (static_cast<size_t>(frame) * s.format.channels + channel) * bytesPerSample;
    if (bytesPerSample == 1) return (static_cast<int>(s.data[at]) - 128) * 256;
    return static_cast<int16_t>(static_cast<uint16_t>(s.data[at] | (s.data[at + 1] << 8)));
}

// One frame mapped onto the output's channels (a stereo source played on a
// mono output is averaged; a mono source feeds both sides).
inline void FrameAt(const BufferState& s, uint32_t frame, int outChannels, float out[2]) {
    if (s.format.channels == 1) {
        out[0] = out[1] = static_cast<float>(SampleAt(s, frame, 0));
    } else if (outChannels == 1) {
        out[0] = 0.5f * static_cast<float>(SampleAt(s, frame, 0) + SampleAt(s, frame, 1));
    } else {
        out[0] = static_cast<float>(SampleAt(s, frame, 0));
        out[1] = static_cast<float>(SampleAt(s, frame, 1));
    }
}

// Adds one buffer into the accumulator; returns with the buffer stopped when
// a once-played buffer ran out.
void MixBuffer(BufferState& s, float groupGain, int outputRate, int outChannels, int32_t* acc, int frames) {
    const float gain = s.gain * groupGain;
    const double step = static_cast<double>(s.frequency) / outputRate;
    const double length = static_cast<double>(s.frames);
    for (int f = 0; f < frames; ++f) {
        const uint32_t i = static_cast<uint32_t>(s.position);
        const float frac = static_cast<float>(s.position - i);
        float a[2] = {0.0f, 0.0f};
        FrameAt(s, i, outChannels, a);
        if (frac > 0.0f) {
            // The neighbour of the last frame is the first when looping and
            // silence otherwise.
            float b[2] = {0.0f, 0.0f};
            if (i + 1 < s.frames)
                FrameAt(s, i + 1, outChannels, b);
            else if (s.looped)
                FrameAt(s, 0, outChannels, b);
            for (int c = 0; c < outChannels; ++c) a[c] += (b[c] - a[c]) * frac;
        }
        for (int c = 0; c < outChannels; ++c)
            acc[f * outChannels + c] += static_cast<int32_t>(std::lround(a[c] * gain));

        s.position += step;
        if (s.position >= length) {
            if (s.looped) {
                s.position = std::fmod(s.position, length);
            } else {
                s.playing = false;
                s.position = 0.0;
                return;
            }
        }
    }
}

}  // namespace

// --- SoundBuffer ------------------------------------------------------------

void SoundBuffer::SetGroup(MixGroup group) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->group = group;
}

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
    state->staging.clear();
    return true;
}

void SoundBuffer::Play(bool looped) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->looped = looped;
    state->playing = true;
}

void SoundBuffer::Stop() {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    state->playing = false;
}

bool SoundBuffer::IsPlaying() const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    return state->playing;
}

void SoundBuffer::SetCurrentPosition(uint32_t byteOffset) {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    const uint32_t frame = byteOffset / static_cast<uint32_t>(state->format.BlockAlign());
    state->position = state->frames == 0 ? 0.0 : static_cast<double>(frame % state->frames);
}

void SoundBuffer::GetCursors(uint32_t& playCursor, uint32_t& writeCursor) const {
    std::lock_guard<std::mutex> guard(mixer.mutex);
    const uint32_t align = static_cast<uint32_t>(state->format.BlockAlign());
    const uint32_t size = static_cast<uint32_t>(state->data.size());
    playCursor = static_cast<uint32_t>(state->position) * align;
    // The mixer reads a little past the play cursor while it interpolates and
    // between two pumps; 10 ms of the buffer's own rate keeps writers clear.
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

// --- Mixer ------------------------------------------------------------------

Mixer::Mixer(int outputRate, int outputChannels)
    : outputRate(outputRate > 0 ? outputRate : 22050), outputChannels(outputChannels == 2 ? 2 : 1) {}

// Buffers must be destroyed before their mixer (the sound engine shuts down
// before the device is closed); the states left here die with the list.
Mixer::~Mixer() = default;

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

void Mixer::Mix(int16_t* out, int frames) {
    if (frames <= 0) return;
    const size_t samples = static_cast<size_t>(frames) * outputChannels;
    std::vector<int32_t> acc(samples, 0);
    {
        std::lock_guard<std::mutex> guard(mutex);
        for (auto& state : buffers) {
            if (state->playing && state->frames > 0) MixBuffer(*state, groupGains[int(state->group)], outputRate, outputChannels, acc.data(), frames);
        }
    }
    for (size_t i = 0; i < samples; ++i) out[i] = static_cast<int16_t>(std::clamp(acc[i], -32768, 32767));
}

void Mixer::SetGroupGain(MixGroup group, float gain) {
    std::lock_guard<std::mutex> guard(mutex);
    groupGains[int(group)] = std::clamp(gain, 0.0f, 1.0f);
}

float Mixer::GroupGain(MixGroup group) const {
    std::lock_guard<std::mutex> guard(mutex);
    return groupGains[int(group)];
}

}  // namespace platform
