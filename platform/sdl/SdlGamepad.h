// Game controllers through SDL's GameController layer, hot-plugged: a pad
// that is plugged in (or was there at start) is opened when SDL announces
// it, an unplugged one is closed and its held directions are let go.
//
// Presses become the game's virtual keys: every press asks the mapper the
// program installed (the answer depends on the game's state) and hands the
// key to the sink, which posts it as a key message. The d-pad and the left
// stick are the four directions; a held direction repeats like a held key
// (first after kRepeatDelayMs, then every kRepeatIntervalMs), the other
// buttons do not (a held Start must not pause and resume in turn). The
// stick counts as pushed past kStickPress along its dominant axis and as
// let go below kStickRelease, so a resting or trembling stick sends nothing.
//
// The state machine (OnButton, OnStick, Poll) needs no device, so tests
// drive it directly. Main thread only.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>

#include "platform/Gamepad.h"

namespace platform {

class SdlGamepad {
public:
    // repeat: the auto-repeat of a held direction, not a fresh press.
    using KeySink = std::function<void(int virtualKey, bool repeat)>;

    static constexpr uint32_t kRepeatDelayMs = 400;
    static constexpr uint32_t kRepeatIntervalMs = 120;
    static constexpr int kStickPress = 16000;
    static constexpr int kStickRelease = 10000;
    static constexpr uint32_t kNoRepeat = UINT32_MAX;

    SdlGamepad() = default;
    ~SdlGamepad() { Close(); }
    SdlGamepad(const SdlGamepad&) = delete;
    SdlGamepad& operator=(const SdlGamepad&) = delete;

    void SetMapper(GamepadKeyMapper newMapper) { mapper = std::move(newMapper); }
    void SetSink(KeySink newSink) { sink = std::move(newSink); }

    // Starts SDL's controller subsystem; pads then arrive as device-added
    // events. False (reason from SDL) when the subsystem cannot start.
    bool Start();
    // Closes every pad.
    void Close();
    // Takes controller events; false for every other event.
    bool HandleEvent(const SDL_Event& event, uint32_t now);

    void OnButton(GamepadButton button, bool down, uint32_t now);
    // axis 0 = x (negative left), 1 = y (negative up); SDL's -32768..32767.
    void OnStick(int axis, int value, uint32_t now);
    // Sends the repeat of a held direction when it is due.
    void Poll(uint32_t now);
    // Milliseconds until the next repeat, kNoRepeat when none is pending.
    uint32_t MillisecondsToNextRepeat(uint32_t now) const;
    // Lets go of everything held (a pad went away).
    void ReleaseAll();

    int OpenPadCount() const { return int(pads.size()); }

private:
    enum Direction { kUp, kDown, kLeft, kRight, kDirections, kNone = -1 };

    void Press(GamepadButton button, bool repeat);
    void SetDirectionHeld(int direction, bool fromStick, bool held, uint32_t now);
    int StickDirection() const;
    static GamepadButton ButtonOf(int direction);

    GamepadKeyMapper mapper;
    KeySink sink;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
    bool started = false;

    bool dpadHeld[kDirections] = {};
    bool stickHeld[kDirections] = {};
    int stickX = 0;
    int stickY = 0;
    int repeating = kNone;  // the direction pressed last, while it is held
    uint32_t nextRepeat = 0;
};

}  // namespace platform
