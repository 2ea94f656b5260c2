// The SDL backend's player comforts: sharp and smooth scaling and the
// pointer mapped through it, game controllers (the repeat machine and real
// SDL controller events), the text-entry rule, the window icon and a
// remembered window size that no longer fits the desktop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/SdlDisplayScaling.h"
#include "platform/sdl/SdlGamepad.h"
#include "platform/sdl/SdlInputMap.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlTextEntry.h"
#include "platform/sdl/SdlWindowIcon.h"
#include "resources/ResourceFixtures.h"

namespace fs = std::filesystem;

namespace {

using platform::FitPicture;
using platform::GamepadButton;
using platform::Letterbox;
using platform::Message;
using platform::MessageType;
using platform::ScaleMode;
using platform::SdlGamepad;
using platform::SdlPlatform;
using platform::WindowOptions;

// --- scaling ---------------------------------------------------------------

TEST(DisplayScaling, SharpShowsTheLargestWholeMultipleCentred) {
    struct Case {
        int w, h;
        Letterbox want;  // x, y, width, height
    };
    // The factor is the smaller of w / 800 and h / 600, cut to a whole number, and the rest is
    // split into bars: 1700 x 1300 gives 2 and (1700 - 1600) / 2 = 50. At 700 x 500 the factor
    // would be 0, so the picture is fitted by height instead: 800 x 500 / 600 = 666, with x = (700
    // - 666) / 2 = 17.
    const Case cases[] = {
        {1920, 1080, {560, 240, 800, 600}},    // 1.8 would fit; sharp stays at 1
        {1700, 1300, {50, 50, 1600, 1200}},    // 2 x
        {2560, 1440, {480, 120, 1600, 1200}},  // 2.4 would fit; sharp takes 2
        {3840, 2160, {720, 180, 2400, 1800}},  // 3 x
        {800, 600, {0, 0, 800, 600}},
        {700, 500, {17, 0, 666, 500}},  // smaller than the picture: it shrinks to fit
    };
    for (const Case& c : cases) {
        const Letterbox box = FitPicture(c.w, c.h, 800, 600, ScaleMode::Sharp);
        EXPECT_EQ(box.x, c.want.x) << c.w << "x" << c.h;
        EXPECT_EQ(box.y, c.want.y) << c.w << "x" << c.h;
        EXPECT_EQ(box.width, c.want.width) << c.w << "x" << c.h;
        EXPECT_EQ(box.height, c.want.height) << c.w << "x" << c.h;
    }
}

TEST(DisplayScaling, EveryWindowGetsAFittingCentredPictureInBothModes) {
    // Both steps are odd, so even and odd window sizes alternate. An odd remainder cannot be split
    // evenly, which is why the centring checks allow a difference of 1.
    for (int w = 200; w <= 4000; w += 97) {
        for (int h = 150; h <= 2400; h += 61) {
            const Letterbox smooth = FitPicture(w, h, 800, 600, ScaleMode::Smooth);
            const Letterbox fit = Letterbox::Fit(w, h, 800, 600);
            ASSERT_EQ(smooth.width, fit.width);
            ASSERT_EQ(smooth.height, fit.height);
            const Letterbox sharp = FitPicture(w, h, 800, 600, ScaleMode::Sharp);
            ASSERT_LE(sharp.x + sharp.width, w);
            ASSERT_LE(sharp.y + sharp.height, h);
            ASSERT_LE(sharp.width, smooth.width);
            ASSERT_LE(std::abs(2 * sharp.x + sharp.width - w), 1) << w << "x" << h << " not centred";
            ASSERT_LE(std::abs(2 * sharp.y + sharp.height - h), 1) << w << "x" << h << " not centred";
            // Below 800 x 600 there is no whole multiple to test. From that size up, k must be the
            // largest factor that fits, so one more has to overflow at least one side.
            if (w >= 800 && h >= 600) {
                const int k = sharp.width / 800;
                ASSERT_EQ(sharp.width, 800 * k) << w << "x" << h;
                ASSERT_EQ(sharp.height, 600 * k) << w << "x" << h;
                ASSERT_TRUE(800 * (k + 1) > w || 600 * (k + 1) > h) << w << "x" << h << " could be larger";
            }
        }
    }
}

// Both window pixels of a doubled picture pixel must map back to it: for 399 they are 50 + 798 =
// 848 and 849, and each gives 399. The picture ends at 1250 vertically, so 1290 lies on the lower
// bar and is held at row 599.
TEST(DisplayScaling, SharpPixelsAreWholeBlocksUnderThePointer) {
    const Letterbox box = FitPicture(1700, 1300, 800, 600, ScaleMode::Sharp);  // 2 x at (50, 50)
    int x = -1;
    int y = -1;
    for (int picture : {0, 1, 399, 799}) {
        for (int within : {0, 1}) {
            box.ToLogical(50 + 2 * picture + within, 50 + within, x, y);
            EXPECT_EQ(x, picture);
            EXPECT_EQ(y, 0);
        }
    }
    box.ToLogical(10, 1290, x, y);  // the bars pull to the nearest edge
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 599);
}

// --- the gamepad's repeat machine -------------------------------------------

class GamepadMachine : public ::testing::Test {
protected:
    void SetUp() override {
        // Maps the arrows to 37 to 40, A to the space key's 32 and Start to P. A result of 0 means
        // that the button has no key, and the pad must then send nothing.
        pad.SetMapper([](GamepadButton button) {
            switch (button) {
            case GamepadButton::Up: return 38;
            case GamepadButton::Down: return 40;
            case GamepadButton::Left: return 37;
            case GamepadButton::Right: return 39;
            case GamepadButton::A: return 32;
            case GamepadButton::Start: return int('P');
            default: return 0;  // means nothing in this state
            }
        });
        // Keys and repeat flags go into two lists in step, one entry each per call.
        pad.SetSink([this](int key, bool repeat) {
            keys.push_back(key);
            repeats.push_back(repeat);
        });
    }
    // Empties the list as it returns it, so the next check sees just the keys sent since then. The
    // repeat flags stay behind until TakeRepeats is called, and can therefore cover several calls
    // of Take.
    std::vector<int> Take() {
        std::vector<int> taken;
        taken.swap(keys);
        return taken;
    }
    std::vector<bool> TakeRepeats() {
        std::vector<bool> taken;
        taken.swap(repeats);
        return taken;
    }

    SdlGamepad pad;
    std::vector<int> keys;
    std::vector<bool> repeats;
};

// Times are in milliseconds and passed in, so no real waiting is needed. A press at 1000 repeats
// at 1400 and then at 1520: a first wait of 400, then 120 between repeats.
TEST_F(GamepadMachine, ADirectionJumpsOncePerPressAndRepeatsLikeAKey) {
    pad.OnButton(GamepadButton::Up, true, 1000);
    EXPECT_EQ(Take(), (std::vector<int>{38}));
    EXPECT_EQ(pad.MillisecondsToNextRepeat(1000), SdlGamepad::kRepeatDelayMs);
    pad.Poll(1000 + SdlGamepad::kRepeatDelayMs - 1);
    EXPECT_TRUE(Take().empty());
    pad.Poll(1400);
    pad.Poll(1519);
    pad.Poll(1520);
    EXPECT_EQ(Take(), (std::vector<int>{38, 38}));
    EXPECT_EQ(TakeRepeats(), (std::vector<bool>{false, true, true})) << "the press, then its repeats";
    // A stalled loop gets one repeat, not a burst that catches up.
    pad.Poll(5000);
    // The next repeat is counted from the late one at 5000 and not from the times that were
    // missed. One millisecond later, the interval minus 1 remains.
    pad.Poll(5001);
    EXPECT_EQ(Take(), (std::vector<int>{38}));
    EXPECT_EQ(pad.MillisecondsToNextRepeat(5001), SdlGamepad::kRepeatIntervalMs - 1);

    pad.OnButton(GamepadButton::Up, false, 5010);
    pad.Poll(9000);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(pad.MillisecondsToNextRepeat(9000), SdlGamepad::kNoRepeat);
}

// A new direction takes over the repeat and starts its own wait: Left, pressed at 100, repeats at
// 500, and Up sends nothing although it is held past 400. Letting go of Up leaves Left's rhythm
// alone, so its next repeat comes at 500 + 120 = 620.
TEST_F(GamepadMachine, TheDirectionPressedLastRepeats) {
    pad.OnButton(GamepadButton::Up, true, 0);
    pad.OnButton(GamepadButton::Left, true, 100);
    pad.Poll(500);
    EXPECT_EQ(Take(), (std::vector<int>{38, 37, 37}));
    pad.OnButton(GamepadButton::Up, false, 510);  // not the repeating one
    pad.Poll(620);
    EXPECT_EQ(Take(), (std::vector<int>{37}));
    pad.OnButton(GamepadButton::Left, false, 630);
    pad.Poll(2000);
    EXPECT_TRUE(Take().empty()) << "Up was let go already";
}

// Repeating is for directions alone: Start is held for two seconds and still sends one key. Y
// falls into the mapper's default branch and gets 0, so the sink is not called for it.
TEST_F(GamepadMachine, ButtonsFireOnceAndButtonsWithoutMeaningSendNothing) {
    pad.OnButton(GamepadButton::Start, true, 0);
    pad.Poll(2000);
    pad.OnButton(GamepadButton::Start, false, 2000);
    pad.OnButton(GamepadButton::A, true, 2100);
    pad.OnButton(GamepadButton::A, false, 2200);
    pad.OnButton(GamepadButton::Y, true, 2300);
    EXPECT_EQ(Take(), (std::vector<int>{'P', 32})) << "a held Start must not pause and resume in turn";
    EXPECT_EQ(TakeRepeats(), (std::vector<bool>{false, false}));
}

// Axis 0 is horizontal and axis 1 vertical, with positive values meaning right and down. A push
// counts from kStickPress on and lasts until the value drops below kStickRelease, so a stick that
// trembles between the two limits does not send the key again.
TEST_F(GamepadMachine, TheStickHasADeadZoneAndHysteresis) {
    pad.OnStick(0, SdlGamepad::kStickPress - 1, 0);  // resting or trembling
    pad.OnStick(1, -(SdlGamepad::kStickPress - 1), 0);
    EXPECT_TRUE(Take().empty());
    pad.OnStick(0, SdlGamepad::kStickPress, 10);
    EXPECT_EQ(Take(), (std::vector<int>{39}));
    pad.OnStick(0, SdlGamepad::kStickRelease, 20);  // eased off, not let go
    pad.OnStick(0, SdlGamepad::kStickPress + 500, 30);
    EXPECT_TRUE(Take().empty()) << "one push, one jump";
    // Being exactly at the release limit still counted as held; one below it lets go, and that is
    // what allows the next push to send a key.
    pad.OnStick(0, SdlGamepad::kStickRelease - 1, 40);
    pad.OnStick(0, SdlGamepad::kStickPress, 50);
    EXPECT_EQ(Take(), (std::vector<int>{39}));
    // On the diagonal the held direction stays until the other axis clearly wins.
    pad.OnStick(1, SdlGamepad::kStickPress, 60);
    EXPECT_TRUE(Take().empty());
    pad.OnStick(1, 32000, 70);
    EXPECT_EQ(Take(), (std::vector<int>{40}));
    pad.OnStick(0, 0, 80);
    pad.OnStick(1, 0, 90);
    // The lowest 16-bit value has no positive counterpart in 16 bits, so its size must be worked
    // out in a wider type for a full push up to register.
    pad.OnStick(1, -32768, 100);
    EXPECT_EQ(Take(), (std::vector<int>{38}));
    pad.ReleaseAll();  // the pad went away
    pad.Poll(10000);
    EXPECT_TRUE(Take().empty());
}

// The second source adds no key and does not restart the wait: the repeat at 400 is counted from
// the press at 0, not from the stick at 10. The hold ends when both sources have let go.
TEST_F(GamepadMachine, DpadAndStickOnTheSameDirectionAreOneHold) {
    pad.OnButton(GamepadButton::Down, true, 0);
    pad.OnStick(1, 30000, 10);
    EXPECT_EQ(Take(), (std::vector<int>{40}));
    pad.OnButton(GamepadButton::Down, false, 20);
    pad.Poll(400);
    EXPECT_EQ(Take(), (std::vector<int>{40})) << "the stick still holds it";
    pad.OnStick(1, 0, 410);
    pad.Poll(2000);
    EXPECT_TRUE(Take().empty());
}

// --- the backend on SDL's dummy drivers --------------------------------------

class DesktopPlatform : public ::testing::Test {
protected:
    // SDL picks its drivers when video and audio start, so these must be set before Open or
    // OpenAudio is called. The dummy drivers let the tests run without a screen or sound card.
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // The final Drain discards whatever creating the window has queued, so later comparisons see
    // just the events a test pushes. A failed ASSERT in here leaves this helper but not the
    // calling test.
    void Open(int width, int height) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.fullScreen = false;
        ASSERT_TRUE(host.CreateGameWindow(options)) << host.LastError();
        Drain();
    }
    std::vector<Message> Drain() {
        std::vector<Message> taken;
        Message message;
        while (host.PeekMessage(message, true)) taken.push_back(message);
        return taken;
    }
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error, hence the exact comparison.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }
    // The event starts zeroed, so its repeat field is 0 and it counts as a fresh press unless a
    // test sets it.
    static SDL_Event Key(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.keysym.sym = key;
        return event;
    }
    static SDL_Event Text(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copying one byte less than the buffer keeps the last byte of the zeroed event as the
        // terminator, even for text that is too long.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        return event;
    }
    static SDL_Event PadButton(Uint8 button, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        event.cbutton.button = button;
        event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    // (type, key or character) pairs, for one comparison.
    static std::vector<std::pair<MessageType, int>> Summary(const std::vector<Message>& messages) {
        std::vector<std::pair<MessageType, int>> out;
        for (const Message& m : messages) out.emplace_back(m.type, m.type == MessageType::Char ? m.character : m.key);
        return out;
    }

    SdlPlatform host;
};

TEST_F(DesktopPlatform, WhileANameIsTypedLettersReachOnlyTheName) {
    Open(800, 600);
    host.SetTextInput(true);
    Push(Key(SDLK_m));  // SDL sends the key, then its text
    Push(Text("m"));
    Push(Key(SDLK_p));
    Push(Text("P"));
    Push(Key(SDLK_SPACE));
    Push(Text(" "));
    Push(Key(SDLK_7));
    Push(Text("7"));
    Push(Key(SDLK_BACKSPACE));
    Push(Key(SDLK_LEFT));
    Push(Key(SDLK_RETURN));
    Push(Key(SDLK_ESCAPE));
    Push(Text("\xC3\xA9"));  // é: the fonts have no glyph, so it is dropped
    using P = std::pair<MessageType, int>;
    // Letters, digits and the space arrive as Char alone, because their key events are held back.
    // Backspace and Return give a KeyDown and a Char, while Left and Escape give just the KeyDown,
    // so the name field can still be edited and closed.
    const std::vector<P> typing = {
        {MessageType::Char, 'm'},  {MessageType::Char, 'P'},   {MessageType::Char, ' '},   {MessageType::Char, '7'},
        {MessageType::KeyDown, 8}, {MessageType::Char, 8},     {MessageType::KeyDown, 37}, {MessageType::KeyDown, 13},
        {MessageType::Char, 13},   {MessageType::KeyDown, 27},
    };
    EXPECT_EQ(Summary(Drain()), typing);

    // Once entry is switched off, the same key arrives as a KeyDown with the upper-case code 'M',
    // although SDL names it by the lower-case letter.
    host.SetTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
    Push(Key(SDLK_m));
    EXPECT_EQ(Summary(Drain()), (std::vector<P>{{MessageType::KeyDown, 'M'}})) << "a command again";
}

// SDL's text events have no repeat flag, so the backend must carry it over from the key event
// before them. The held p is itself swallowed, but its flag reaches the Char. The fresh a at the
// end shows that the flag does not stick.
TEST_F(DesktopPlatform, AHeldKeyAndTheTextItTypesArriveMarkedAsRepeats) {
    Open(800, 600);
    SDL_Event held = Key(SDLK_ESCAPE);
    held.key.repeat = 1;
    Push(Key(SDLK_ESCAPE));
    Push(held);
    host.SetTextInput(true);
    SDL_Event heldP = Key(SDLK_p);
    heldP.key.repeat = 1;
    Push(heldP);
    Push(Text("p"));
    SDL_Event heldBack = Key(SDLK_BACKSPACE);
    heldBack.key.repeat = 1;
    Push(heldBack);
    Push(Key(SDLK_a));
    Push(Text("a"));
    std::vector<std::tuple<MessageType, int, bool>> got;
    for (const Message& m : Drain())
        got.emplace_back(m.type, m.type == MessageType::Char ? m.character : m.key, m.repeat);
    using T = std::tuple<MessageType, int, bool>;
    EXPECT_EQ(got, (std::vector<T>{{MessageType::KeyDown, 27, false},
                                   {MessageType::KeyDown, 27, true},
                                   {MessageType::Char, 'p', true},
                                   {MessageType::KeyDown, 8, true},
                                   {MessageType::Char, 8, true},
                                   {MessageType::Char, 'a', false}}));
}

TEST(TextEntryRule, OnlyKeysThatTypeSomethingAreHeldBack) {
    for (int key = 'A'; key <= 'Z'; ++key) EXPECT_TRUE(platform::IsTypingKey(key)) << key;
    for (int key = '0'; key <= '9'; ++key) EXPECT_TRUE(platform::IsTypingKey(key)) << key;
    EXPECT_TRUE(platform::IsTypingKey(platform::VK_SPACE_KEY));
    // Punctuation and the keypad type too, so a key bound to them cannot act during a name.
    for (int key : {int(platform::VK_NUMPAD0_KEY) + 8, int(platform::VK_ADD_KEY), int(platform::VK_OEM_1_KEY), int(platform::VK_OEM_3_KEY),
                    int(platform::VK_OEM_4_KEY), int(platform::VK_OEM_7_KEY)})
        EXPECT_TRUE(platform::IsTypingKey(key)) << key;
    for (int key : {platform::VK_ESCAPE_KEY, platform::VK_RETURN_KEY, platform::VK_BACK_KEY, platform::VK_LEFT_KEY,
                    platform::VK_UP_KEY, platform::VK_RIGHT_KEY, platform::VK_DOWN_KEY, platform::VK_F11_KEY,
                    platform::VK_F1_KEY, platform::VK_TAB_KEY, platform::VK_SHIFT_KEY, platform::VK_HOME_KEY})
        EXPECT_FALSE(platform::IsTypingKey(key)) << key;
    // Latin-1 letters the fonts cannot draw would be blanks in the name.
    EXPECT_EQ(platform::GameCharactersFromUtf8("\xC3\xA9\xC2\xA9\xC3\x80z"), (std::vector<int>{'z'}));
}

TEST_F(DesktopPlatform, ControllerButtonsBecomeTheKeysTheMapperNames) {
    std::vector<GamepadButton> asked;
    host.SetGamepadKeyMapper([&asked](GamepadButton button) {
        asked.push_back(button);
        // B has no key, A gives 32 and any other button 38, so the D-pad's Up can be told from A
        // in the messages.
        return button == GamepadButton::B ? 0 : button == GamepadButton::A ? 32 : 38;
    });
    Open(800, 600);
    Push(PadButton(SDL_CONTROLLER_BUTTON_A, true));
    Push(PadButton(SDL_CONTROLLER_BUTTON_A, false));
    Push(PadButton(SDL_CONTROLLER_BUTTON_B, true));
    Push(PadButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    SDL_Event axis{};
    axis.type = SDL_CONTROLLERAXISMOTION;
    axis.caxis.axis = SDL_CONTROLLER_AXIS_RIGHTX;  // not the frog's stick
    axis.caxis.value = 32000;
    Push(axis);
    using P = std::pair<MessageType, int>;
    EXPECT_EQ(Summary(Drain()), (std::vector<P>{{MessageType::KeyDown, 32}, {MessageType::KeyDown, 38}}));
    // The mapper is asked about presses and not about A's release. B is asked about and yields no
    // message, while the right stick does not get as far as the mapper.
    EXPECT_EQ(asked, (std::vector<GamepadButton>{GamepadButton::A, GamepadButton::B, GamepadButton::Up}));

    // Unplugging lets go of the held direction: no repeat afterwards.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // The test opens no controller, so this id matches none. The held Up must be let go all the
    // same, or it would repeat with no pad left to release it.
    removed.cdevice.which = 4242;
    Push(removed);
    Drain();
    EXPECT_EQ(host.Gamepad().MillisecondsToNextRepeat(SDL_GetTicks()), SdlGamepad::kNoRepeat);
}

// At 1000 x 700 the height limits the smooth picture: 700 / 600 = 7/6, so it is 933 wide with x =
// (1000 - 933) / 2 = 33. A click 699 into it gives 699 x 6 / 7 = 599.
TEST_F(DesktopPlatform, ThePointerFollowsTheScaleModeAtEverySize) {
    Open(1000, 700);
    auto click = [this](int x, int y) {
        SDL_Event event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.state = SDL_PRESSED;
        event.button.x = x;
        event.button.y = y;
        Push(event);
        const auto messages = Drain();
        EXPECT_EQ(messages.size(), 1u);
        // The EXPECT above does not stop the test, so an empty list must not be indexed. The pair
        // -1, -1 cannot match an expected point.
        return messages.empty() ? std::pair<int, int>{-1, -1} : std::pair<int, int>{messages[0].x, messages[0].y};
    };
    // Smooth: 933 x 700 at x = 33, a scale of 7/6.
    EXPECT_EQ(click(33 + 700, 350), std::make_pair(600, 300));
    EXPECT_EQ(click(33 + 699, 349), std::make_pair(599, 299));
    // Sharp: 800 x 600 at (100, 50), and the same window point is elsewhere.
    host.SetScaleMode(ScaleMode::Sharp);
    EXPECT_EQ(host.WindowLetterbox().x, 100);
    EXPECT_EQ(click(33 + 700, 350), std::make_pair(633, 300));
    EXPECT_EQ(click(99, 20), std::make_pair(0, 0)) << "on the bars";
    // The picture covers x 100 to 899 and y 50 to 649, so this click is one past both ends and is
    // held at the last pixel.
    EXPECT_EQ(click(900, 650), std::make_pair(799, 599));
    const platform::MouseState held = host.GetMouseState();
    EXPECT_GE(held.x, 0);
    EXPECT_LT(held.x, 800);
}

// The remembered size is 4 times too wide and 2 times too high. Shrinking by the larger factor, 4,
// gives the full width and half the height, which keeps the ratio at 2 x w / h; clamping each side
// by itself would lose it.
TEST_F(DesktopPlatform, ARememberedSizeLargerThanTheDesktopIsShrunkIntoIt) {
    // The display can be measured only once SDL's video is running, and the remembered size has to
    // be set before the window is opened.
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    host.SetWindowedSize(usable.w * 4, usable.h * 2);
    Open(800, 600);
    int width = 0;
    int height = 0;
    host.GetWindowedSize(width, height);
    EXPECT_LE(width, usable.w);
    EXPECT_LE(height, usable.h);
    EXPECT_NEAR(double(width) / height, 2.0 * usable.w / usable.h, 0.01) << "the shape is kept";
}

TEST_F(DesktopPlatform, SoundGoesSilentWithoutADeviceAndResumesWhenOneAppears) {
    Open(800, 600);
    ASSERT_TRUE(host.OpenAudio()) << host.LastError();
    platform::Mixer* mixer = host.GetMixer();
    // The device goes and nothing can replace it: SDL's audio is gone too.
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    // The id is read while the device is still open; the subsystem is shut down on the next line.
    removed.adevice.which = host.AudioDevice();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Push(removed);
    EXPECT_TRUE(Drain().empty());
    EXPECT_FALSE(host.IsAudioOpen()) << "the game plays on, silent";
    // A failed attempt to reopen is not counted, so the count goes to 1 when the new device has
    // really been opened.
    EXPECT_EQ(host.AudioReopenCount(), 0);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_Event added{};
    added.type = SDL_AUDIODEVICEADDED;
    Push(added);
    Drain();
    EXPECT_TRUE(host.IsAudioOpen()) << "a new default device is taken without a restart";
    EXPECT_EQ(host.AudioReopenCount(), 1);
    EXPECT_EQ(host.GetMixer(), mixer) << "with the same mixer and the game's buffers in it";
    // SDL opens a device paused, so reopening must also start it again, or the sound would stay
    // silent with a device in place.
    EXPECT_EQ(SDL_GetAudioDeviceStatus(host.AudioDevice()), SDL_AUDIO_PLAYING);
}

// --- the window icon -----------------------------------------------------------

class WindowIcon : public DesktopPlatform {
protected:
    // The base setup comes first, as it selects the dummy drivers. The paths are just names at
    // this point; the files exist once WriteIcon has run, and one test relies on their absence.
    void SetUp() override {
        DesktopPlatform::SetUp();
        ASSERT_FALSE(tmp.path.empty());
        picture = (tmp.path / "icon.bmp").string();
        alpha = (tmp.path / "iconAlpha.bmp").string();
    }
    // A 3 x 2 colour picture and a grey alpha map of `alphaWidth` x 2.
    void WriteIcon(int alphaWidth) {
        SDL_Surface* colour = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
        // Pixels are addressed through the pitch because a row may be padded: three pixels take 9
        // bytes, but the next row can start later than that.
        auto* c = static_cast<Uint8*>(colour->pixels);
        const Uint8 rgb[6][3] = {{255, 0, 255}, {10, 20, 30}, {0, 255, 0}, {1, 2, 3}, {200, 100, 50}, {0, 0, 0}};
        for (int i = 0; i < 6; ++i)
            for (int k = 0; k < 3; ++k) c[(i / 3) * colour->pitch + (i % 3) * 3 + k] = rgb[i][k];
        ASSERT_EQ(SDL_SaveBMP(colour, picture.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(colour);

        SDL_Surface* grey = SDL_CreateRGBSurfaceWithFormat(0, alphaWidth, 2, 8, SDL_PIXELFORMAT_INDEX8);
        SDL_Color shades[256];
        // Palette entry i is the grey of brightness i, so the index written into a pixel is also
        // the alpha value that it stands for.
        for (int i = 0; i < 256; ++i) shades[i] = SDL_Color{Uint8(i), Uint8(i), Uint8(i), 255};
        SDL_SetPaletteColors(grey->format->palette, shades, 0, 256);
        auto* g = static_cast<Uint8*>(grey->pixels);
        // The top left pixel gets 0 and the others 40 x (x + 3y), for example 40 at (1, 0) and 200
        // at (2, 1). A width of 4 reaches 240; a wider map would pass 255 and wrap round in the
        // byte.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < alphaWidth; ++x)
                g[y * grey->pitch + x] = Uint8(x == 0 && y == 0 ? 0 : 40 * (x + 3 * y));
        ASSERT_EQ(SDL_SaveBMP(grey, alpha.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(grey);
    }

    testfix::TempDir tmp;
    std::string picture;
    std::string alpha;
};

// Expected pixels are alpha, red, green, blue: 0x28 is 40 with the colour 10, 20, 30, and 0xC8 is
// 200 over black. An alpha of 0 leaves the colour as it was and does not clear it.
TEST_F(WindowIcon, ColourAndAlphaMapBecomeOneTranslucentPicture) {
    WriteIcon(3);
    std::string error;
    SDL_Surface* icon = platform::LoadWindowIcon(picture, alpha, error);
    ASSERT_NE(icon, nullptr) << error;
    ASSERT_EQ(icon->format->format, SDL_PIXELFORMAT_ARGB8888);
    auto pixel = [icon](int x, int y) {
        // The pitch is in bytes, so the row is found through a byte pointer before the cast to
        // 32-bit pixels.
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(icon->pixels) + y * icon->pitch)[x];
    };
    EXPECT_EQ(pixel(0, 0), 0x00FF00FFu) << "the magenta corner is fully transparent";
    EXPECT_EQ(pixel(1, 0), 0x280A141Eu);
    EXPECT_EQ(pixel(2, 1), 0xC8000000u);
    // The surface belongs to the caller, who has to free it.
    SDL_FreeSurface(icon);

    host.SetWindowIconFiles(picture, alpha);
    Open(800, 600);
    EXPECT_TRUE(host.HasWindowIcon());
}

// With no files on disk the error must name the picture. A map 4 wide beside a picture 3 wide is
// refused for its size, and neither case returns a partly built icon.
TEST_F(WindowIcon, AMissingOrMismatchedPairLeavesTheDefaultIcon) {
    std::string error;
    EXPECT_EQ(platform::LoadWindowIcon(picture, alpha, error), nullptr);
    EXPECT_NE(error.find("icon.bmp"), std::string::npos) << error;
    WriteIcon(4);
    EXPECT_EQ(platform::LoadWindowIcon(picture, alpha, error), nullptr);
    EXPECT_NE(error.find("differ in size"), std::string::npos) << error;

    host.SetWindowIconFiles(picture, alpha);
    Open(800, 600);
    EXPECT_TRUE(host.HasWindow()) << "a bad icon never stops the game";
    EXPECT_FALSE(host.HasWindowIcon());
}

}  // namespace
