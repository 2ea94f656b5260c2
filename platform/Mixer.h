// Our own software mixer: the sound device's buffers and the loop that mixes
// them into the output.
//
// The game writes PCM into SoundBuffers (lock, with two regions when the lock
// wraps; unlock), plays them once or looped, reads their play and write
// cursors, and sets volume (hundredths of a decibel, 0 = full, -10000 =
// silent) and frequency. Mix() resamples every playing buffer to the output
// rate, applies its volume and adds it into the output.
//
// Thread safety: Mix() runs on the audio thread (SDL's callback) or is pumped
// by a test; every SoundBuffer operation may run at the same time on the game
// thread or the streaming timer's thread. One mutex in the mixer guards all
// buffer state.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

struct PcmFormat {
    int samplesPerSecond = 22050;
    int bitsPerSample = 16;  // 8 (unsigned) or 16 (signed)
    int channels = 1;        // 1 or 2
    int BlockAlign() const { return channels * (bitsPerSample / 8); }
};

// Every buffer plays in one of two groups, each with a linear gain of its
// own on top of the buffer's volume: the player's music and effects volumes.
enum class MixGroup { Effects = 0, Music = 1 };

enum BufferCapability : uint32_t {
    BUFFER_CAN_VOLUME = 0x80,
    BUFFER_CAN_FREQUENCY = 0x20,
};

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
    // Effects until told otherwise.
    void SetGroup(MixGroup group);

private:
    friend class Mixer;
    SoundBuffer(Mixer& mixer, std::shared_ptr<BufferState> state);
    Mixer& mixer;
    std::shared_ptr<BufferState> state;
};

class Mixer {
public:
    Mixer(int outputRate, int outputChannels);
    ~Mixer();

    int OutputRate() const { return outputRate; }
    int OutputChannels() const { return outputChannels; }

    // A silent buffer of `bytes` bytes in `format`.
    std::unique_ptr<SoundBuffer> CreateBuffer(const PcmFormat& format, uint32_t bytes, uint32_t capabilities);

    // Mixes `frames` output frames of interleaved signed 16-bit samples.
    void Mix(int16_t* out, int frames);
    // Linear gain of a group, 0 (silent) .. 1 (full); 1 for both at start.
    void SetGroupGain(MixGroup group, float gain);
    float GroupGain(MixGroup group) const;

private:
    friend class SoundBuffer;
    int outputRate;
    int outputChannels;
    mutable std::mutex mutex;
    std::vector<std::shared_ptr<BufferState>> buffers;
    float groupGains[2] = {1.0f, 1.0f};
};

}  // namespace platform
