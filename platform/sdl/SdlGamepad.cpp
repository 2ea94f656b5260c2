/*
 * Turns controller events into key presses. HandleEvent() sorts the events into OnButton() and
 * OnStick(); directions from both meet in SetDirectionHeld(), which sends the first press and arms
 * the repeat, and Poll() sends the later ones. Everything ends in Press(), which drops the key
 * while the mapper or the sink is not set. The held state is shared by all open pads. The `now`
 * values must come from one millisecond clock, which may wrap around.
 */
#include "platform/sdl/SdlGamepad.h"

#include <cstdlib>

namespace platform {

bool SdlGamepad::Start() {
    // A second call must not initialise again: SDL counts the starts of a subsystem, and Close()
    // gives back only one.
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return false;
    started = true;
    return true;
}

void SdlGamepad::Close() {
    // The pads are closed while the subsystem still runs, before it is quit below.
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    pads.clear();
    ReleaseAll();
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

// Sends nothing to the sink, which only hears of presses. A d-pad direction still held down stays
// silent until its next button-down event.
void SdlGamepad::ReleaseAll() {
    for (int d = 0; d < kDirections; ++d) {
        dpadHeld[d] = false;
        stickHeld[d] = false;
    }
    stickX = 0;
    stickY = 0;
    repeating = kNone;
}

GamepadButton SdlGamepad::ButtonOf(int direction) {
    switch (direction) {
    case kUp: return GamepadButton::Up;
    case kDown: return GamepadButton::Down;
    case kLeft: return GamepadButton::Left;
    default: return GamepadButton::Right;
    }
}

void SdlGamepad::Press(GamepadButton button, bool repeat) {
    if (!mapper || !sink) return;
    // Asked for repeats too, so a direction held across a change of game state sends the key that
    // fits the new state. Zero means no key.
    const int key = mapper(button);
    if (key != 0) sink(key, repeat);
}

void SdlGamepad::SetDirectionHeld(int direction, bool fromStick, bool held, uint32_t now) {
    // OnStick() passes kNone for a centred stick, which ends here.
    if (direction < 0 || direction >= kDirections) return;
    const bool wasHeld = dpadHeld[direction] || stickHeld[direction];
    (fromStick ? stickHeld : dpadHeld)[direction] = held;
    // The d-pad and the stick count as one: pushing the second while the first is held sends no
    // new press, and the direction is let go only when both are.
    const bool isHeld = dpadHeld[direction] || stickHeld[direction];
    if (!wasHeld && isHeld) {
        // As on a keyboard, the direction pressed last is the one that repeats.
        Press(ButtonOf(direction), false);
        repeating = direction;
        nextRepeat = now + kRepeatDelayMs;
    } else if (wasHeld && !isHeld && repeating == direction) {
        // Another direction that is still held does not take over the repeat.
        repeating = kNone;
    }
}

void SdlGamepad::OnButton(GamepadButton button, bool down, uint32_t now) {
    switch (button) {
    case GamepadButton::Up: SetDirectionHeld(kUp, false, down, now); return;
    case GamepadButton::Down: SetDirectionHeld(kDown, false, down, now); return;
    case GamepadButton::Left: SetDirectionHeld(kLeft, false, down, now); return;
    case GamepadButton::Right: SetDirectionHeld(kRight, false, down, now); return;
    default:
        // Only the way down counts for these buttons; directions need both ways, to end their
        // repeat.
        if (down) Press(button, false);
        return;
    }
}

int SdlGamepad::StickDirection() const {
    int current = kNone;
    for (int d = 0; d < kDirections; ++d)
        if (stickHeld[d]) current = d;
    const int ax = std::abs(stickX);
    const int ay = std::abs(stickY);
    if (current != kNone) {
        // Stay until the stick comes back toward the middle or clearly turns
        // to the other axis: a stick held on the diagonal must not flicker.
        const bool horizontal = current == kLeft || current == kRight;
        // How far the stick is pushed in the held direction; negative once it has crossed to the
        // opposite side, which fails the release test below.
        const int along = current == kUp ? -stickY : current == kDown ? stickY : current == kLeft ? -stickX : stickX;
        const int across = horizontal ? ay : ax;
        // With right held at x = 12000, y = 15000 keeps right, but y = 17000 turns to the vertical
        // axis, being past the press threshold and larger than x.
        if (along >= kStickRelease && !(across >= kStickPress && across > along)) return current;
    }
    if (ax < kStickPress && ay < kStickPress) return kNone;
    // An exact diagonal goes to the vertical axis.
    if (ax > ay) return stickX > 0 ? kRight : kLeft;
    return stickY > 0 ? kDown : kUp;
}

void SdlGamepad::OnStick(int axis, int value, uint32_t now) {
    if (axis == 0) {
        stickX = value;
    } else if (axis == 1) {
        stickY = value;
    } else {
        return;
    }
    int current = kNone;
    for (int d = 0; d < kDirections; ++d)
        if (stickHeld[d]) current = d;
    const int wanted = StickDirection();
    if (wanted == current) return;
    // The old direction is let go before the new one is set, so at most one stickHeld entry is
    // true, which the search loops rely on. Either may be kNone.
    SetDirectionHeld(current, true, false, now);
    SetDirectionHeld(wanted, true, true, now);
}

void SdlGamepad::Poll(uint32_t now) {
    // The signed difference stays right when the clock wraps: with nextRepeat = 5 and now =
    // 0xFFFFFFFE it is -7, so not yet due.
    if (repeating == kNone || int32_t(now - nextRepeat) < 0) return;
    Press(ButtonOf(repeating), true);
    // Counted from the due time, not from `now`, so late polls do not add up: due at 400 and
    // polled at 410, the next is at 520. Polled at 700, 520 has passed too, and the next becomes
    // 820.
    nextRepeat += kRepeatIntervalMs;
    // After a stall (a long load, a dragged window) repeat from now on
    // instead of catching up with a burst.
    if (int32_t(now - nextRepeat) >= 0) nextRepeat = now + kRepeatIntervalMs;
}

uint32_t SdlGamepad::MillisecondsToNextRepeat(uint32_t now) const {
    if (repeating == kNone) return kNoRepeat;
    const int32_t left = int32_t(nextRepeat - now);
    // An overdue repeat gives 0; a negative value would turn into a huge wait as unsigned.
    return left <= 0 ? 0 : uint32_t(left);
}

// True means the event was a controller's, even if the pad failed to open or the button has no use
// here.
bool SdlGamepad::HandleEvent(const SDL_Event& event, uint32_t now) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is a device index here, an instance id everywhere else.
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (pad == nullptr) return true;
        // The instance id is the map's key because the removal event names the pad by it.
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        auto found = pads.find(id);
        if (found != pads.end()) {
            SDL_GameControllerClose(pad);  // announced twice (at start and as a hot-plug)
        } else {
            pads[id] = pad;
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto found = pads.find(event.cdevice.which);
        if (found != pads.end()) {
            SDL_GameControllerClose(found->second);
            pads.erase(found);
        }
        // The held state does not record which pad set it, so directions held on the remaining
        // pads are let go as well.
        ReleaseAll();
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: OnButton(GamepadButton::Up, down, now); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: OnButton(GamepadButton::Down, down, now); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: OnButton(GamepadButton::Left, down, now); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: OnButton(GamepadButton::Right, down, now); break;
        case SDL_CONTROLLER_BUTTON_A: OnButton(GamepadButton::A, down, now); break;
        case SDL_CONTROLLER_BUTTON_B: OnButton(GamepadButton::B, down, now); break;
        case SDL_CONTROLLER_BUTTON_X: OnButton(GamepadButton::X, down, now); break;
        case SDL_CONTROLLER_BUTTON_Y: OnButton(GamepadButton::Y, down, now); break;
        case SDL_CONTROLLER_BUTTON_BACK: OnButton(GamepadButton::Back, down, now); break;
        case SDL_CONTROLLER_BUTTON_START: OnButton(GamepadButton::Start, down, now); break;
        default: break;
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        // Each event carries one axis, so a diagonal push arrives in two steps, and OnStick()
        // decides anew after each with the last value of the other axis.
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) OnStick(0, event.caxis.value, now);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) OnStick(1, event.caxis.value, now);
        return true;
    default: return false;
    }
}

}  // namespace platform
