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
//
// Where a sound comes from on screen sets its place in the stereo field:
// Play(label, x) takes the horizontal position in playfield pixels (0 at the
// left edge, kFieldWidth at the right); Play(label) is centred. Every sound
// belongs to the effects group unless the game puts it into the music group;
// each group has a linear volume.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Singleton.h"
#include "objects/GameObject.h"
#include "platform/Mixer.h"
#include "sound/WaveDescription.h"

class SoundFx;
class SfxLoader;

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

    // The playfield's width in pixels: x = 0 is heard at the left, this at
    // the right.
    static constexpr float kFieldWidth = 800.0f;
    // The edges of the field are not quite the edges of the stereo field: a
    // sound at the border still reaches the far ear, 16 dB down.
    static constexpr float kPanSpread = 0.8f;
    static float PanAt(float x);

    // A further take of the sound under `key` (loaded like CreateSfx); false
    // when there is no such sound or the file does not load.
    bool AddTake(const std::string& key, const std::string& fileName, int flags, bool mono);

    // Label operations (the label is normalised here).
    void Play(const std::string& label);
    void Play(const std::string& label, float x);
    // Moves a sound that plays on (an ambient loop) to `x`.
    void SetPlace(const std::string& label, float x);
    void SetGroup(const std::string& label, platform::MixGroup group);
    void Stop(const std::string& label);
    void PlayLooped(const std::string& label);
    bool IsPlaying(const std::string& label);
    // Linear volume factor (1 full, 0 silent) of a loaded sound.
    void SetVolume(const std::string& label, float volume);

    // Linear, 0 .. 1; 1 until set. Without a device: 1, and setting does
    // nothing.
    void SetGroupVolume(platform::MixGroup group, float volume);
    float GroupVolume(platform::MixGroup group) const;
    // Everything 20 dB down while the window has no focus.
    void SetDucked(bool ducked);

    // Rate above 22050 halved (every other frame dropped), a stereo source
    // mixed down to mono when asked (left/2 + right/2). A sample width other
    // than 8, 16 or 32 bits gives silence of the right length.
    static void ConvertWave(const WaveDescription& in, bool mono, WaveDescription& out);

    bool enabled = false;
    platform::Mixer* device = nullptr;

private:
    bool CreateStreamingSfx(const std::string& key, const std::string& fileName, int flags);
    void PlayPanned(const std::string& label, float pan);
    // GetSfx of the normalised label.
    SoundFx* SfxOfLabel(const std::string& label);
    // Loads, converts and fills a device buffer; nothing (with the log
    // lines) when no loader reads the file.
    std::unique_ptr<platform::SoundBuffer> LoadBuffer(const std::string& fileName, int flags, bool mono);

    std::vector<std::unique_ptr<SfxLoader>> loaders;
    std::map<std::string, std::unique_ptr<SoundFx>> sounds;
    // The sound of each label asked for as the game writes it, so that the
    // beds' volumes and places set in every step are not normalised anew.
    // Emptied whenever `sounds` changes.
    std::unordered_map<std::string, SoundFx*> byLabel;
};
