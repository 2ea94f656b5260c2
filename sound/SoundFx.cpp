/*
 * Plays one sound from a set of interchangeable device buffers and builds such buffers from
 * decoded PCM. CreateSoundBuffer copies a wave into a new buffer; the constructor and AddTake take
 * ownership of finished ones. Play and PlayLooped swap one of the other takes into `buffer` before
 * starting it, so IsPlaying has to ask that one alone. Stop and the setters go to the other takes
 * as well, because any of them may be the next one picked.
 */
#include "sound/SoundFx.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "app/DebugLog.h"
#include "sound/SoundEngine.h"

namespace {
// Our mixer gives no reason codes; these stand in for the usual "invalid
// argument" and "no driver" results so the log line keeps its shape.
constexpr unsigned kInvalidParameter = 0x80070057u;
constexpr unsigned kNoDevice = 0x88780078u;
constexpr unsigned kLockRefused = 0x8878000Au;

bool SoundEnabled() { return SoundEngine::Exists() && SoundEngine::Instance().enabled; }
}  // namespace

SoundFx::SoundFx(const std::string& key, const std::string& fileName, std::unique_ptr<platform::SoundBuffer> buffer)
    : key(key), fileName(fileName), buffer(std::move(buffer)) {}

SoundFx::~SoundFx() {
    if (buffer && buffer->IsPlaying()) buffer->Stop();
    buffer.reset();
    otherTakes.clear();
}

// The swap leaves the take used before in the slot of the chosen one, out of reach for this pick
// but available to the next. With a single other take the remainder is 0 whatever the seed, so the
// two simply alternate. The seed must not be 0: the shifts and XORs would then keep it at 0 for
// good.
void SoundFx::PickTake() {
    for (auto& take : otherTakes) take->Stop();
    if (otherTakes.empty()) return;
    // xorshift32: any of the other takes, so the same one never comes twice
    // in a row.
    takeSeed ^= takeSeed << 13;
    takeSeed ^= takeSeed >> 17;
    takeSeed ^= takeSeed << 5;
    std::swap(buffer, otherTakes[takeSeed % otherTakes.size()]);
}

void SoundFx::Play() {
    if (!SoundEnabled() || !buffer) return;
    // Has to come before PickTake, which stops the other takes first and swaps afterwards: a
    // buffer still playing here would move among them and sound on beside the new take.
    if (buffer->IsPlaying()) buffer->Stop();
    PickTake();
    buffer->SetCurrentPosition(0);
    buffer->Play(false);
}

void SoundFx::Stop() {
    if (buffer) buffer->Stop();
    for (auto& take : otherTakes) take->Stop();
}

void SoundFx::PlayLooped() {
    if (!SoundEnabled() || !buffer) return;
    if (buffer->IsPlaying()) buffer->Stop();
    PickTake();
    buffer->SetCurrentPosition(0);
    buffer->Play(true);
}

bool SoundFx::IsPlaying() { return buffer && buffer->IsPlaying(); }

void SoundFx::SetFrequency(uint32_t hz) {
    if (buffer) buffer->SetFrequency(hz);
    for (auto& take : otherTakes) take->SetFrequency(hz);
}

void SoundFx::SetPan(float pan) {
    if (buffer) buffer->SetPan(pan);
    for (auto& take : otherTakes) take->SetPan(pan);
}

void SoundFx::SetGroup(platform::MixGroup group) {
    if (buffer) buffer->SetGroup(group);
    for (auto& take : otherTakes) take->SetGroup(group);
}

void SoundFx::AddTake(std::unique_ptr<platform::SoundBuffer> take) {
    if (!take) return;
    // The setters reach only the takes present when they are called, so a take added later copies
    // group, pan and volume from the current one.
    if (buffer) {
        take->SetGroup(buffer->Group());
        take->SetPan(buffer->GetPan());
        take->SetVolume(buffer->GetVolume());
    }
    otherTakes.push_back(std::move(take));
}

long SoundFx::VolumeToHundredthsOfDb(float x) {
    // A linear factor is a gain: 20 log10(x) decibels. Rounded, so that 0.1
    // in a float is -20 dB and not a hair above it.
    if (!(x > 0.0f)) return kSilentHundredthsOfDb;
    // For 0.5 this is 2000 * -0.30103 = -602.06, rounded to -602. A factor above 1 gives a
    // positive value, which the clamp cuts to 0, so a sound is never amplified.
    const double hundredths = 2000.0 * std::log10(static_cast<double>(x));
    return std::clamp(std::lround(hundredths), kSilentHundredthsOfDb, 0L);
}

void SoundFx::SetVolume(float x) {
    const long hundredths = VolumeToHundredthsOfDb(x);
    if (buffer) buffer->SetVolume(hundredths);
    for (auto& take : otherTakes) take->SetVolume(hundredths);
}

std::unique_ptr<platform::SoundBuffer> SoundFx::CreateSoundBuffer(platform::Mixer* device, const WaveDescription& wave,
                                                                  int flags) {
    platform::PcmFormat format;
    format.samplesPerSecond = wave.samplesPerSecond;
    format.bitsPerSample = wave.bitsPerSample;
    format.channels = wave.channels;
    uint32_t capabilities = 0;
    if (flags & 1) capabilities |= platform::BUFFER_CAN_VOLUME;
    if (flags & 2) capabilities |= platform::BUFFER_CAN_FREQUENCY;
    // Multiplied in 64 bits, so that an oversized wave is refused below instead of wrapping to a
    // small size: 0x80000000 frames of 4 bytes would be 0 in 32 bits.
    const uint64_t bytes = static_cast<uint64_t>(format.BlockAlign() > 0 ? format.BlockAlign() : 0) * wave.frames;

    if (device == nullptr) {
        DebugLog("SoundFx::CreateSoundBuffer: %x\n", kNoDevice);
        return nullptr;
    }
    std::unique_ptr<platform::SoundBuffer> buffer;
    if (bytes > 0 && bytes <= UINT32_MAX)
        buffer = device->CreateBuffer(format, static_cast<uint32_t>(bytes), capabilities);
    if (!buffer) {
        DebugLog("SoundFx::CreateSoundBuffer: %x\n", kInvalidParameter);
        return nullptr;
    }

    void* region1 = nullptr;
    void* region2 = nullptr;
    uint32_t bytes1 = 0, bytes2 = 0;
    if (!buffer->Lock(0, buffer->SizeBytes(), region1, bytes1, region2, bytes2)) {
        DebugLog("SoundFx::Lock: %x\n", kLockRefused);
        return nullptr;
    }
    // The data may be shorter than the buffer (a description whose frame
    // count and byte size disagree); whatever is missing stays silent.
    const uint8_t* source = wave.data.data();
    size_t available = wave.data.size();
    uint8_t* regions[2] = {static_cast<uint8_t*>(region1), static_cast<uint8_t*>(region2)};
    const uint32_t sizes[2] = {bytes1, bytes2};
    // The source runs on from the first region into the second. With 100 bytes available and
    // regions of 80 and 40, the first takes 80 and the second gets the remaining 20 followed by 20
    // zeros.
    for (int r = 0; r < 2; ++r) {
        if (regions[r] == nullptr || sizes[r] == 0) continue;
        const size_t copy = std::min<size_t>(sizes[r], available);
        if (copy > 0) std::memcpy(regions[r], source, copy);
        std::memset(regions[r] + copy, 0, sizes[r] - copy);
        source += copy;
        available -= copy;
    }
    if (!buffer->Unlock()) {
        DebugLog("SoundFx::Unlock: %x\n", kLockRefused);
        return nullptr;
    }
    return buffer;
}
