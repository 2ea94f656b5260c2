// One loaded sound: its key, the file it came from and the device buffer it
// owns (stopped and released with it). Play and PlayLooped do nothing while
// sound is disabled (SoundEngine::enabled); Play on a playing sound restarts
// it from the beginning.
//
// A sound may have further takes (the same sound performed a little
// differently): each Play picks one of them, never the one heard last, from
// a generator of its own, so the game's random sequence stays untouched.
// `buffer` is always the take picked last.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Mixer.h"
#include "sound/WaveDescription.h"

class SoundFx {
public:
    SoundFx(const std::string& key, const std::string& fileName, std::unique_ptr<platform::SoundBuffer> buffer);
    virtual ~SoundFx();
    SoundFx(const SoundFx&) = delete;
    SoundFx& operator=(const SoundFx&) = delete;

    virtual void Play();
    virtual void Stop();
    virtual void PlayLooped();
    virtual bool IsPlaying();
    virtual void SetFrequency(uint32_t hz);
    // -1 (left) .. 1 (right), for every take.
    void SetPan(float pan);
    void SetGroup(platform::MixGroup group);
    void AddTake(std::unique_ptr<platform::SoundBuffer> take);
    size_t TakeCount() const { return 1 + otherTakes.size(); }
    // Linear factor, 1 full and 0 silent; the buffer gets 2000 log10(x)
    // hundredths of a decibel (0.5 is -6 dB), rounded; x <= 0 is silent and
    // nothing goes below -10000.
    virtual void SetVolume(float x);

    // A device buffer holding `wave` (zero bytes when it has no data). Flag
    // bit 0 asks for volume control, bit 1 for frequency control. Nothing,
    // with a log line, when the device refuses the buffer or its lock.
    static std::unique_ptr<platform::SoundBuffer> CreateSoundBuffer(platform::Mixer* device,
                                                                    const WaveDescription& wave, int flags);
    // The hundredths of a decibel SetVolume gives the buffer.
    static long VolumeToHundredthsOfDb(float x);
    static constexpr long kSilentHundredthsOfDb = -10000;

    std::string key;
    std::string fileName;
    std::unique_ptr<platform::SoundBuffer> buffer;

private:
    void PickTake();

    std::vector<std::unique_ptr<platform::SoundBuffer>> otherTakes;
    uint32_t takeSeed = 0x9E3779B9u;
};
