// Owns the sound device, one instance of every registered sound file loader
// and every loaded SoundFx under its key (the label normalised like a sprite
// label: "SOUND_THEME" -> "soundtheme"). The game plays, loops, stops and
// queries sounds by label; all of these do nothing while sound is disabled
// (IsPlaying then answers true, as it does for a label never loaded), so the
// game runs unchanged without a device.
//
// `enabled` stays false until the Game sets it. Loading needs a device: with
// none, CreateSfx logs and creates nothing. Shutdown() releases every sound
// before the device is closed; the engine object itself lives on.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "objects/GameObject.h"
#include "sound/WaveDescription.h"

class SoundFx;
class SfxLoader;
namespace platform {
class Mixer;
}

class SoundEngine : public Singleton<SoundEngine>, public GameObject {
public:
    // CreateSfx flags.
    static constexpr int SFX_VOLUME = 1;
    static constexpr int SFX_FREQUENCY = 2;
    static constexpr int SFX_STREAMING = 16;

    SoundEngine();
    ~SoundEngine() override;

    // Lists the registries, creates the loaders and opens the device. False
    // (and a log line) when there is no device.
    bool Init();
    bool CreateSfx(const std::string& key, const std::string& fileName, int flags, bool mono);
    // The sound stored under `key`; a key never stored yields nothing (and is
    // remembered as empty).
    SoundFx* GetSfx(const std::string& key);
    void Shutdown();

    // Label operations (the label is normalised here).
    void Play(const std::string& label);
    void Stop(const std::string& label);
    void PlayLooped(const std::string& label);
    bool IsPlaying(const std::string& label);
    // Linear volume factor (1 full, 0 silent) of a loaded sound.
    void SetVolume(const std::string& label, float volume);
    // The player's volumes, linear factors 0 .. 1: "music" is the theme and
    // the high-score tune, everything else an effect. Kept for sounds loaded
    // later and for a device that opens later.
    void SetGroupVolumes(float music, float effects);
    static bool IsMusic(const std::string& key);

    // Rate above 22050 halved (every other frame dropped), a stereo source
    // mixed down to mono when asked (left/2 + right/2). A sample width other
    // than 8, 16 or 32 bits gives silence of the right length.
    static void ConvertWave(const WaveDescription& in, bool mono, WaveDescription& out);

    bool enabled = false;
    platform::Mixer* device = nullptr;

private:
    bool CreateStreamingSfx(const std::string& key, const std::string& fileName, int flags);

    std::vector<std::unique_ptr<SfxLoader>> loaders;
    std::map<std::string, std::unique_ptr<SoundFx>> sounds;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
};
