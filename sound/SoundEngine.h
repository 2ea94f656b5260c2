// Owns the sound device, one instance of every registered sound file loader
// and every loaded SoundFx under its key (the label normalised like a sprite
// label: "SOUND_THEME" -> "soundtheme"). The game plays, loops, stops and
// queries sounds by label; all of these do nothing while sound is disabled
// (IsPlaying then answers true), so the game runs unchanged without a device.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"

class SoundFx;
class SfxLoader;
namespace platform {
class Mixer;
}

class SoundEngine : public Singleton<SoundEngine> {
public:
    SoundEngine();
    ~SoundEngine() override;

    bool Init();
    bool CreateSfx(const std::string& key, const std::string& fileName, int flags, bool mono);
    SoundFx* GetSfx(const std::string& key);
    void Shutdown();

    // Label operations (the label is normalised here).
    void Play(const std::string& label);
    void Stop(const std::string& label);
    void PlayLooped(const std::string& label);
    bool IsPlaying(const std::string& label);
    // Linear volume factor (1 full, 0 silent) of a loaded sound.
    void SetVolume(const std::string& label, float volume);

    bool enabled = false;
    platform::Mixer* device = nullptr;

private:
    std::vector<std::unique_ptr<SfxLoader>> loaders;
    std::map<std::string, std::unique_ptr<SoundFx>> sounds;
};
