// Our own software mixer: the sound device's buffers and the master bus they
// are mixed into.
//
// The game writes PCM into SoundBuffers (lock, with two regions when the lock
// wraps; unlock), plays them once or looped, reads their play and write
// cursors, and sets volume (hundredths of a decibel, 0 = full, -10000 =
// silent), frequency, pan and the group a buffer belongs to.
//
// Mix() sums every playing buffer on a bus at 22050 Hz (the rate of every
// sound the game ships): each buffer with its gain, its group's volume, the
// focus duck, 3 dB of headroom and a constant-power pan, ramped across each block so that
// changes never click. A buffer at another rate goes through its own
// resampler first. The bus is then resampled to the output rate (in two
// steps when that is no whole multiple of the bus rate) and
// passes the look-ahead limiter last, so the output never clips. A buffer
// stopped while it is heard fades out over one more block instead of being
// cut off mid-wave (its cursor stays where it stopped).
//
// Thread safety: Mix() runs on the audio thread (SDL's callback) or is pumped
// by a test; every other operation may run at the same time on the game
// thread or the streaming timer's thread. One mutex in the mixer guards all
// of its state; a Mix() of 20 ms holds it for some tens of microseconds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/Limiter.h"
#include "platform/Resampler.h"

namespace platform {

struct PcmFormat {
    int samplesPerSecond = 22050;
    int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
    int channels = 1;        // 1 or 2
    int BlockAlign() const { return channels * (bitsPerSample / 8); }
};

enum BufferCapability : uint32_t {
    BUFFER_CAN_VOLUME = 0x80,
    BUFFER_CAN_FREQUENCY = 0x20,
};

// Every buffer belongs to one group; each group has a linear volume.
enum class MixGroup { Effects = 0, Music = 1 };
constexpr int kMixGroups = 2;

// Constant-power pan law: pan -1 is full left, 0 the centre (both sides at
// 1/sqrt(2)), 1 full right; left^2 + right^2 = 1 everywhere.
void PanGains(float pan, float& left, float& right);

class Mixer;
struct BufferState;

class SoundBuffer {
public:
    ~SoundBuffer();  // stops the buffer and removes it from the mixer
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    uint32_t SizeBytes() const;
    PcmFormat Format() const;
    uint32_t Capabilities() const;

    // Locks `bytes` bytes from `offset`; when the range passes the end of the
    // buffer the rest comes as a second region from its start.
    bool Lock(uint32_t offset, uint32_t bytes, void*& region1, uint32_t& bytes1, void*& region2, uint32_t& bytes2);
    bool Unlock();

    void Play(bool looped);
    void Stop();
    bool IsPlaying() const;
    void SetCurrentPosition(uint32_t byteOffset);
    // Play cursor: the byte the mixer reads next. Write cursor: the first byte
    // that is safe to write (a little ahead of the play cursor).
    void GetCursors(uint32_t& playCursor, uint32_t& writeCursor) const;

    // Hundredths of a decibel, clamped to -10000 .. 0. False without the
    // volume capability.
    bool SetVolume(long hundredthsOfDb);
    long GetVolume() const;
    // Playback rate in samples per second. False without the capability.
    bool SetFrequency(uint32_t hz);
    uint32_t GetFrequency() const;

    // -1 (left) .. 1 (right), clamped; 0 at creation. A mono buffer is
    // placed by the pan law; a stereo one keeps its own image and is
    // balanced toward the side with the same law, scaled so that the
    // centre leaves both channels as they are.
    void SetPan(float pan);
    float GetPan() const;
    void SetGroup(MixGroup group);
    MixGroup Group() const;

private:
    friend class Mixer;
    SoundBuffer(Mixer& mixer, std::shared_ptr<BufferState> state);
    Mixer& mixer;
    std::shared_ptr<BufferState> state;
};

class Mixer {
public:
    // The rate every shipped sound has; the bus runs at it (or at the
    // output rate, when that is lower).
    static constexpr int kBusRate = 22050;
    // Focus lost: everything 20 dB down.
    static constexpr float kDuckGain = 0.1f;
    // The bus sums 3 dB down: room for a few effects at once before the
    // limiter has anything to do.
    static constexpr float kHeadroom = 0.70710678f;

    Mixer(int outputRate, int outputChannels);
    ~Mixer();

    int OutputRate() const;
    int OutputChannels() const { return outputChannels; }
    int BusRate() const;
    // The device may open at another rate than asked for; the bus is then
    // resampled to that one.
    void SetOutputRate(int rate);
    // Output frames between a buffer's sample and its sound at the output
    // (the look-ahead of the limiter and the resampler's filter).
    int LatencyFrames() const;

    // A silent buffer of `bytes` bytes in `format`, in the effects group.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes, uint32_t capabilities);

    // Linear, 0 (silent) .. 1 (full); 1 at creation.
    void SetGroupVolume(MixGroup group, float volume);
    float GroupVolume(MixGroup group) const;
    // Lowers (or restores) everything by kDuckGain, eased over a few tens
    // of milliseconds.
    void SetDucked(bool ducked);
    bool IsDucked() const;

    // Mixes `frames` output frames of interleaved signed 16-bit samples.
    void Mix(int16_t* out, int frames);

private:
    friend class SoundBuffer;
    void Configure(int rate);
    void MixBus(float* bus, int frames);
    // `toSilence` ramps the voice down to nothing over the block.
    void MixVoice(BufferState& s, float* bus, int frames, float duckFrom, float duckTo, bool toSilence);
    // The last block of a buffer stopped while it was heard.
    void MixFadeOut(BufferState& s, float* bus, int frames, float duckFrom);
    // Fills `frames` frames of the buffer's own channels at the bus rate
    // from a buffer at another rate.
    void ResampleVoice(BufferState& s, float* out, int frames);

    int outputRate;
    int outputChannels;
    int busRate;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<BufferState>> buffers;
    std::array<float, kMixGroups> groupVolume{1.0f, 1.0f};
    float duckTarget = 1.0f;
    float duck = 1.0f;

    // The master bus, used by Mix() alone.
    std::unique_ptr<Resampler> busResampler;  // none when the bus runs at the output rate
    // From a whole multiple of the bus rate to an output rate that is none.
    std::unique_ptr<Resampler> finalResampler;
    std::vector<float> stepped;  // a block of bus at that multiple
    std::unique_ptr<Limiter> limiter;
    std::vector<float> bus;
    std::vector<float> voiceScratch;
    std::vector<float> sourceScratch;
    std::vector<float> pending;  // resampled output not yet handed out
    size_t pendingFrames = 0;
};

}  // namespace platform
