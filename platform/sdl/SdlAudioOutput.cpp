#include "platform/sdl/SdlAudioOutput.h"

#include <cstring>

namespace platform {

bool SdlAudioOutput::Open(Mixer* newMixer) {
    Close();
    mixer = newMixer;
    if (mixer == nullptr) return false;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = kChannels;
    wanted.samples = 1024;  // about 23 ms: short enough for effects, long enough not to starve
    wanted.callback = &SdlAudioOutput::Feed;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Any rate the device likes: the mixer resamples its bus straight to it,
    // instead of SDL converting a second time.
    device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return false;
    }
    mixer->SetOutputRate(obtained.freq);
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (device != 0) SDL_CloseAudioDevice(device);
    device = 0;
}

void SdlAudioOutput::Feed(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / int(sizeof(int16_t) * kChannels);
    if (output->mixer == nullptr) {
        std::memset(stream, 0, size_t(bytes));
        return;
    }
    output->mixer->Mix(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform
