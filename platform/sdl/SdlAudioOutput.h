// The sound device: SDL's default output, stereo, signed 16-bit, at 44100 Hz
// or whatever rate the device prefers (the mixer is told, and resamples its
// bus to it), fed by the Mixer from SDL's audio thread. SDL converts the
// channels and the sample format if the hardware wants others.
//
// When the device disappears (headphones pulled, a USB card unplugged) the
// owner calls Reopen() to move to the new default device; the mixer and all
// its buffers stay as they are.
#pragma once

#include <SDL.h>

#include <string>

#include "platform/Mixer.h"

namespace platform {

class SdlAudioOutput {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    SdlAudioOutput() = default;
    ~SdlAudioOutput() { Close(); }
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Starts playing `mixer` on the default device. False (reason in
    // Error()) when there is none.
    bool Open(Mixer* mixer);
    // Waits for a running callback, then closes the device.
    void Close();
    bool Reopen() { return mixer != nullptr && Open(mixer); }
    bool IsOpen() const { return device != 0; }
    SDL_AudioDeviceID Device() const { return device; }
    const std::string& Error() const { return error; }

private:
    static void Feed(void* self, Uint8* stream, int bytes);

    Mixer* mixer = nullptr;
    SDL_AudioDeviceID device = 0;
    std::string error;
};

}  // namespace platform
