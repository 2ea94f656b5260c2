/*
 * Loads sound files into device buffers and plays them by label. Init() creates the loaders and
 * then opens the device, so it has to run before sounds are created. A plain sound passes through
 * a loader, ConvertWave() and a device buffer into `sounds`; a streaming one keeps its decoder
 * next to a two-second buffer. Calls by label go through SfxOfLabel(), whose cache `byLabel` holds
 * bare pointers into `sounds` and so must be emptied when an entry there is replaced or removed.
 */
#include "sound/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "platform/Platform.h"
#include "sound/SfxLoader.h"
#include "sound/SfxRegistry.h"
#include "sound/SfxStreaming.h"
#include "sound/SoundFx.h"
#include "sound/StreamingSoundFx.h"

namespace {

constexpr int kMaxRate = 22050;

// One sample of `bits` width as a signed value (8-bit samples are unsigned
// and stay unsigned here: their average is taken as unsigned numbers too).
int64_t ReadSample(const uint8_t* p, int bits) {
    switch (bits) {
    case 8: return p[0];
    // Puts the low byte first whatever the machine's byte order; the cast to a signed type turns
    // the bytes FF FF (65535) into -1.
    case 16: return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    default: {
        uint32_t v = 0;
        std::memcpy(&v, p, 4);
        return static_cast<int32_t>(v);
    }
    }
}

// The counterpart of ReadSample(): the value must already fit the width, as the casts simply cut
// off higher bits.
void WriteSample(uint8_t* p, int bits, int64_t value) {
    switch (bits) {
    case 8: p[0] = static_cast<uint8_t>(value); break;
    case 16: {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        break;
    }
    default: {
        const auto v = static_cast<uint32_t>(static_cast<int32_t>(value));
        std::memcpy(p, &v, 4);
        break;
    }
    }
}

}  // namespace

SoundEngine::SoundEngine() : GameObject("SoundEngine Singleton") {}

SoundEngine::~SoundEngine() { Shutdown(); }

bool SoundEngine::Init() {
    DebugLog("Initializing Sound Engine\n");
    SfxRegistry<SfxLoader>::ListEntries("Registered Sfx Loading types");
    SfxRegistry<SfxStreaming>::ListEntries("Registered Sfx Streaming types");
    DebugLog("Creating registered sfx-loaders:\n");
    // A second Init() must not leave two instances of a loader in the list.
    loaders.clear();
    for (const std::string& name : SfxRegistry<SfxLoader>::Names()) {
        DebugLog("  %s\n", name.c_str());
        if (auto loader = SfxRegistry<SfxLoader>::Create(name)) loaders.push_back(std::move(loader));
    }

    if (!platform::HasPlatform() || !platform::GetPlatform().OpenAudio()) {
        DebugLog("SoundEngine: DirectSoundCreate\n");
        return false;
    }
    device = platform::GetPlatform().GetMixer();
    if (device == nullptr) {
        // The device opened but offers nothing to play into.
        DebugLog("SoundEngine: SetCooperativeLevel\n");
        // Closed here because `device` is still null, and Shutdown() closes the audio only when it
        // is set.
        platform::GetPlatform().CloseAudio();
        return false;
    }
    return true;
}

// `out` must be another object than `in`: its data is emptied before the input is read.
void SoundEngine::ConvertWave(const WaveDescription& in, bool mono, WaveDescription& out) {
    out.samplesPerSecond = in.samplesPerSecond;
    out.bitsPerSample = in.bitsPerSample;
    out.channels = in.channels;
    out.frames = in.frames;
    out.data.clear();

    const int bytesPerSample = in.bitsPerSample / 8;
    const size_t inFrameBytes = static_cast<size_t>(bytesPerSample > 0 ? bytesPerSample : 0) *
                                static_cast<size_t>(in.channels > 0 ? in.channels : 0);
    // Never read past the data, whatever the frame count claims.
    uint32_t inFrames = in.frames;
    // Without a valid width or channel count a frame has no bytes, and the division below would be
    // by zero.
    if (inFrameBytes == 0)
        inFrames = 0;
    else if (in.data.size() / inFrameBytes < inFrames)
        inFrames = static_cast<uint32_t>(in.data.size() / inFrameBytes);

    // The rate is halved once at most: 44100 becomes 22050, but 48000 becomes 24000 and stays
    // there. An odd last frame is lost, 5 frames becoming 2.
    const bool halve = in.samplesPerSecond > kMaxRate;
    if (halve) {
        out.samplesPerSecond = in.samplesPerSecond / 2;
        out.frames = in.frames / 2;
    }
    if (mono && in.channels == 2) out.channels = 1;

    // Computed in 64 bits, since bits times frames can exceed 32 bits. One second of 16-bit stereo
    // at 22050 gives 16 * 22050 * 2 / 8 = 88200 bytes.
    const uint64_t newSize = static_cast<uint64_t>(in.bitsPerSample > 0 ? in.bitsPerSample : 0) * out.frames *
                             static_cast<uint64_t>(out.channels > 0 ? out.channels : 0) / 8;
    out.data.assign(static_cast<size_t>(newSize), 0);

    // With rate and channels unchanged the bytes are copied as they are, whatever the sample
    // width, because the width check comes only after this. Data shorter than the frame count
    // claims leaves zeros at the end.
    if (!halve && out.channels == in.channels) {
        std::memcpy(out.data.data(), in.data.data(), std::min<size_t>(out.data.size(), in.data.size()));
        return;
    }
    if (in.bitsPerSample != 8 && in.bitsPerSample != 16 && in.bitsPerSample != 32) {
        // The new data stays zero bytes: silence rather than whatever the
        // memory held.
        DebugLog("Unsupported num bits per Sample.\n");
        return;
    }

    const size_t step = halve ? 2 : 1;
    const size_t outFrameBytes = static_cast<size_t>(bytesPerSample) * out.channels;
    for (size_t i = 0; i < out.frames; ++i) {
        // When halving, output frame 3 is taken from input frame 6; the frames between are
        // skipped, not averaged.
        const size_t source = i * step;
        if (source >= inFrames) break;
        const uint8_t* from = in.data.data() + source * inFrameBytes;
        uint8_t* to = out.data.data() + i * outFrameBytes;
        if (in.channels > out.channels) {
            const int64_t left = ReadSample(from, in.bitsPerSample);
            const int64_t right = ReadSample(from + bytesPerSample, in.bitsPerSample);
            // Halving before adding keeps the sum within the sample width: two 16-bit samples of
            // 32767 give 32766. For unsigned 8-bit data the middle value survives, 128 and 128
            // giving 128.
            WriteSample(to, in.bitsPerSample, left / 2 + right / 2);
        } else {
            std::memcpy(to, from, outFrameBytes);
        }
    }
}

bool SoundEngine::CreateSfx(const std::string& key, const std::string& fileName, int flags, bool mono) {
    if (flags & SFX_STREAMING) return CreateStreamingSfx(key, fileName, flags);
    DebugLog("SoundEngine::CreateSfx %s\n", fileName.c_str());
    auto buffer = LoadBuffer(fileName, flags, mono);
    if (!buffer) return false;
    // Storing under a key already in use destroys the former SoundFx, so pointers obtained from
    // GetSfx() must not be kept across this call.
    sounds[key] = std::make_unique<SoundFx>(key, fileName, std::move(buffer));
    // The cache may hold a pointer to the sound just replaced, or null for a label asked for
    // before it was loaded.
    byLabel.clear();
    return true;
}

bool SoundEngine::AddTake(const std::string& key, const std::string& fileName, int flags, bool mono) {
    SoundFx* sound = GetSfx(key);
    if (sound == nullptr || (flags & SFX_STREAMING)) return false;
    DebugLog("SoundEngine::CreateSfx %s\n", fileName.c_str());
    auto buffer = LoadBuffer(fileName, flags, mono);
    if (!buffer) return false;
    // The SoundFx object itself stays the same, so `byLabel` remains valid and is not cleared.
    sound->AddTake(std::move(buffer));
    return true;
}

std::unique_ptr<platform::SoundBuffer> SoundEngine::LoadBuffer(const std::string& fileName, int flags, bool mono) {
    WaveDescription loaded;
    bool ok = false;
    for (auto& loader : loaders) {
        // A loader that accepts the name but fails to load does not end the search; the next one
        // is asked.
        if (loader->CanLoad(fileName) && loader->Load(fileName, loaded)) {
            ok = true;
            break;
        }
    }
    if (!ok) {
        DebugLog("SoundEngine::Load could not load filename %s\n", fileName.c_str());
        return nullptr;
    }

    WaveDescription converted;
    ConvertWave(loaded, mono, converted);
    // Gives the decoded PCM back before the device buffer is created, so that both copies are not
    // held during that step.
    loaded.data = std::vector<uint8_t>();
    return SoundFx::CreateSoundBuffer(device, converted, flags & (SFX_VOLUME | SFX_FREQUENCY));
}

bool SoundEngine::CreateStreamingSfx(const std::string& key, const std::string& fileName, int flags) {
    DebugLog("SoundEngine::CreateStreamingSfx %s\n", fileName.c_str());
    std::unique_ptr<SfxStreaming> stream;
    WaveDescription wave;
    for (const std::string& name : SfxRegistry<SfxStreaming>::Names()) {
        auto candidate = SfxRegistry<SfxStreaming>::Create(name);
        if (candidate && candidate->CanLoad(fileName) && candidate->Open(fileName, wave)) {
            // Moving the decoder out keeps it open beyond the loop; candidates that are turned
            // down are destroyed at the end of their round.
            stream = std::move(candidate);
            break;
        }
    }
    if (!stream) {
        DebugLog("SoundEngine::Load could not load filename %s\n", fileName.c_str());
        return false;
    }
    // Two seconds of the stream's own format, silent until the first refill.
    wave.frames = static_cast<uint32_t>(wave.samplesPerSecond > 0 ? wave.samplesPerSecond : 0) * 2;
    wave.data.clear();
    auto buffer = SoundFx::CreateSoundBuffer(device, wave, flags & (SFX_VOLUME | SFX_FREQUENCY));
    if (!buffer) return false;
    // The new sound takes over both the decoder and the buffer. If the buffer could not be made,
    // the return above destroys the decoder, which closes it.
    sounds[key] = std::make_unique<StreamingSoundFx>(key, fileName, std::move(stream), std::move(buffer));
    byLabel.clear();
    return true;
}

SoundFx* SoundEngine::GetSfx(const std::string& key) { return sounds[key].get(); }

SoundFx* SoundEngine::SfxOfLabel(const std::string& label) {
    auto known = byLabel.find(label);
    // A cached null counts as known too, so a label without a sound is not normalised again on
    // each call.
    if (known != byLabel.end()) return known->second;
    SoundFx* sound = GetSfx(MakeLabel(label));
    byLabel.emplace(label, sound);
    return sound;
}

// The bare pointers go first, then the sounds, then the device. Setting `device` to null makes a
// second call, such as the one from the destructor, skip closing the audio.
void SoundEngine::Shutdown() {
    loaders.clear();
    byLabel.clear();
    sounds.clear();
    if (device != nullptr && platform::HasPlatform()) platform::GetPlatform().CloseAudio();
    device = nullptr;
}

float SoundEngine::PanAt(float x) {
    // clamp would let a NaN through, so a position that is not finite is heard in the centre.
    if (!std::isfinite(x)) return 0.0f;
    const float half = kFieldWidth * 0.5f;
    // x = 600 gives (600 - 400) / 400 = 0.5, times 0.8 a pan of 0.4. Positions outside the field
    // stay at the border values -0.8 and 0.8.
    return std::clamp((x - half) / half, -1.0f, 1.0f) * kPanSpread;
}

void SoundEngine::PlayPanned(const std::string& label, float pan) {
    if (!enabled) return;
    if (SoundFx* sound = SfxOfLabel(label)) {
        // Set on each start, so a place left over from an earlier call does not carry over to this
        // one.
        sound->SetPan(pan);
        sound->Play();
    }
}

void SoundEngine::Play(const std::string& label) { PlayPanned(label, 0.0f); }

void SoundEngine::Play(const std::string& label, float x) { PlayPanned(label, PanAt(x)); }

void SoundEngine::SetPlace(const std::string& label, float x) {
    if (!enabled) return;
    if (SoundFx* sound = SfxOfLabel(label)) sound->SetPan(PanAt(x));
}

// Does not look at `enabled`, unlike the playing calls, so groups can be assigned while sound is
// still off.
void SoundEngine::SetGroup(const std::string& label, platform::MixGroup group) {
    if (SoundFx* sound = SfxOfLabel(label)) sound->SetGroup(group);
}

void SoundEngine::SetGroupVolume(platform::MixGroup group, float volume) {
    if (device != nullptr) device->SetGroupVolume(group, volume);
}

float SoundEngine::GroupVolume(platform::MixGroup group) const {
    return device != nullptr ? device->GroupVolume(group) : 1.0f;
}

void SoundEngine::SetDucked(bool ducked) {
    if (device != nullptr) device->SetDucked(ducked);
}

void SoundEngine::Stop(const std::string& label) {
    if (!enabled) return;
    if (SoundFx* sound = SfxOfLabel(label)) sound->Stop();
}

void SoundEngine::PlayLooped(const std::string& label) {
    if (!enabled) return;
    if (SoundFx* sound = SfxOfLabel(label)) sound->PlayLooped();
}

bool SoundEngine::IsPlaying(const std::string& label) {
    if (!enabled) return true;
    SoundFx* sound = SfxOfLabel(label);
    return sound == nullptr || sound->IsPlaying();
}

// A volume given while sound is disabled is dropped, not remembered, and has to be set again once
// sound is on.
void SoundEngine::SetVolume(const std::string& label, float volume) {
    if (!enabled) return;
    if (SoundFx* sound = SfxOfLabel(label)) sound->SetVolume(volume);
}
