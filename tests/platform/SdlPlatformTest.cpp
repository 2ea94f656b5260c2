// The SDL backend on SDL's dummy video and audio drivers: a real SDL, real
// events (pushed into SDL's own queue), a real window surface.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/sdl/BilinearScale.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlPresenter.h"
#include "platform/sdl/SdlTimer.h"

namespace {

using platform::Message;
using platform::MessageType;
using platform::SdlPlatform;
using platform::SdlPresenter;
using platform::SurfaceResult;
using platform::WindowOptions;

// Fixture for tests that drive an SdlPlatform: its helpers push raw SDL events or open a window
// and a display, and the test then checks the messages or pixels the backend made of them. gtest
// builds a new fixture for each test, so each one starts with a new host.
class SdlPlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The 1 overwrites what the caller's environment says, so a real screen or sound card
        // stays out of it. gtest constructs host before SetUp runs, so the variables are in place
        // for the calls in the test body, not for host's constructor.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Opens the window and throws away the messages that opening produces (focus gained, set
    // cursor), so that a test counts just its own. An ASSERT inside a helper returns from the
    // helper alone: after a failure here the test body goes on running.
    void Open(int width, int height, bool fullScreen) {
        WindowOptions options;
        options.width = width;
        options.height = height;
        options.fullScreen = fullScreen;
        ASSERT_TRUE(host.CreateGameWindow(options)) << host.LastError();
        Drain();
    }

    // Takes messages out until none is left, in the order the host gives them. The true makes
    // PeekMessage remove what it returns; with false the loop would see the first message forever.
    std::vector<Message> Drain() {
        std::vector<Message> taken;
        Message message;
        while (host.PeekMessage(message, true)) taken.push_back(message);
        return taken;
    }

    // The zeroed event leaves the scancode at 0, so the backend has to go by the key code, the
    // modifiers and the repeat flag. SDL_PushEvent returns 1 when the event was queued, 0 when a
    // filter dropped it and a negative number on error.
    static void PushKey(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat;
        event.key.keysym.sym = key;
        event.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void PushText(const char* utf8) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies at most one byte less than the buffer holds; the zeroed event then supplies the
        // terminator, which strncpy would not add to a text that fills the space.
        std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    static void PushButton(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event{};
        event.type = type;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = x;
        event.button.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // A window of width x height showing an 800 x 600 display on SDL's
    // framebuffer, with a 32-bit window surface.
    void OpenDisplay(int width, int height) {
        // Fills in the fixture's pointers for tests that look at pixels. SDL invalidates the
        // window surface when the window is resized, so window and WindowPixel hold for as long as
        // the size stays the same.
        Open(width, height, false);
        ASSERT_TRUE(host.InitDisplay(800, 600, 16, false)) << host.LastError();
        presenter = host.Presenter();
        ASSERT_NE(presenter, nullptr);
        back = host.GetBackSurface();
        front = host.GetPrimarySurface();
        window = SDL_GetWindowSurface(host.Window());
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->format->BytesPerPixel, 4);
    }
    uint32_t* WindowPixel(int x, int y) const {
        // The pitch counts bytes and may exceed width * 4, so the row is found on a byte pointer
        // and x is added after the cast, in pixels. Coordinates are not checked.
        return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window->pixels) + y * window->pitch) + x;
    }

    SdlPlatform host;
    // Borrowed pointers: what they point to belongs to host or SDL and is not freed here. They
    // stay null in tests that do not call OpenDisplay.
    const SdlPresenter* presenter = nullptr;
    platform::Surface* back = nullptr;
    platform::Surface* front = nullptr;
    SDL_Surface* window = nullptr;
};

TEST_F(SdlPlatformTest, WindowOpensFullScreenOnTheDesktopAndHasFocus) {
    WindowOptions options;
    ASSERT_TRUE(host.CreateGameWindow(options)) << host.LastError();
    EXPECT_TRUE(host.HasWindow());
    EXPECT_TRUE(host.IsFullScreen());
    EXPECT_STREQ(SDL_GetWindowTitle(host.Window()), "Tarvellion");
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_APP_NAME), "Tarvellion") << "what sound mixers show";
    // Nothing hands out focus on the dummy driver, so the backend does:
    // the game only runs while it has the focus.
    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].type, MessageType::FocusGained);
    EXPECT_EQ(messages[1].type, MessageType::SetCursor) << "the game hides the system cursor on this";

    ASSERT_TRUE(host.InitDisplay(800, 600, 16, true)) << host.LastError();
    EXPECT_EQ(host.GetBackSurface()->Width(), 800);
    EXPECT_EQ(host.GetPrimarySurface()->Height(), 600);
    EXPECT_FALSE(host.InitDisplay(800, 600, 24, true));
}

TEST_F(SdlPlatformTest, DisplayNeedsAWindow) {
    EXPECT_FALSE(host.InitDisplay(800, 600, 16, true));
    EXPECT_FALSE(host.LastError().empty());
    EXPECT_EQ(host.Present(), SurfaceResult::Generic);
}

// Ten keys go in and eleven messages come out: Caps Lock yields none, while Backspace and Return
// each yield a KeyDown and then a Char. Shift makes no difference to the key, since letters are
// capitals anyway, and an auto-repeated key arrives as a normal KeyDown.
TEST_F(SdlPlatformTest, KeysBecomeVirtualKeysAndBackspaceAlsoACharacter) {
    Open(800, 600, false);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_a);
    PushKey(SDLK_z, KMOD_SHIFT);
    PushKey(SDLK_UP, KMOD_NONE, 1);  // auto-repeat
    PushKey(SDLK_F1);                // a key a player may bind
    PushKey(SDLK_CAPSLOCK);          // nothing the game uses
    PushKey(SDLK_ESCAPE);
    PushKey(SDLK_SPACE);
    PushKey(SDLK_BACKSPACE);
    PushKey(SDLK_RETURN);

    const auto messages = Drain();
    struct Expected {
        MessageType type;
        int value;
    };
    const std::vector<Expected> expected = {
        {MessageType::KeyDown, 37}, {MessageType::KeyDown, 'A'}, {MessageType::KeyDown, 'Z'},
        {MessageType::KeyDown, 38}, {MessageType::KeyDown, 112}, {MessageType::KeyDown, 27},  {MessageType::KeyDown, 32},
        {MessageType::KeyDown, 8},  {MessageType::Char, 8},      {MessageType::KeyDown, 13},
        {MessageType::Char, 13},
    };
    ASSERT_EQ(messages.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(messages[i].type, expected[i].type) << "message " << i;
        const int value = messages[i].type == MessageType::Char ? messages[i].character : messages[i].key;
        EXPECT_EQ(value, expected[i].value) << "message " << i;
    }
}

TEST_F(SdlPlatformTest, AltEnterTogglesFullScreenWithoutTellingTheGame) {
    Open(800, 600, false);
    ASSERT_FALSE(host.IsFullScreen());
    // The switch happens while the host takes the event in, so IsFullScreen is asked after Drain.
    // The empty result shows that the Return key was swallowed together with its character.
    PushKey(SDLK_RETURN, KMOD_LALT);
    EXPECT_TRUE(Drain().empty());
    EXPECT_TRUE(host.IsFullScreen());
    PushKey(SDLK_RETURN, KMOD_RALT, 1);  // a held key must not flicker
    Drain();
    EXPECT_TRUE(host.IsFullScreen());
    PushKey(SDLK_RETURN, KMOD_RALT);
    Drain();
    EXPECT_FALSE(host.IsFullScreen());
    // The options screen's switch goes the same way.
    host.SetFullScreen(true);
    EXPECT_TRUE(host.IsFullScreen());
    host.SetFullScreen(true);
    EXPECT_TRUE(host.IsFullScreen()) << "asking twice changes nothing";
    host.SetFullScreen(false);
    EXPECT_FALSE(host.IsFullScreen());
    host.SetSmoothScaling(false);
    EXPECT_EQ(host.GetScaleMode(), platform::ScaleMode::Sharp);
    EXPECT_FALSE(host.IsSmoothScaling());
}

// A window the size of the whole desktop is a full-screen window that nobody
// (no window manager) made one: its size is never the one to come back to.
TEST_F(SdlPlatformTest, ADesktopSizedWindowIsNeverTakenForTheWindowedSize) {
    Open(800, 600, false);
    SDL_Rect desktop{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &desktop), 0);
    // Imitates a resize from outside to the full desktop. The remembered size must stay 800 x 600,
    // or leaving full screen would bring back a window as large as the screen.
    SDL_SetWindowSize(host.Window(), desktop.w, desktop.h);
    int width = 0;
    int height = 0;
    host.GetWindowedSize(width, height);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
    host.ToggleFullScreen();
    host.ToggleFullScreen();
    host.GetWindowedSize(width, height);
    EXPECT_EQ(width, 800) << "leaving full screen restores the player's size";
    EXPECT_EQ(height, 600);
    SDL_SetWindowSize(host.Window(), 640, 480);
    host.ToggleFullScreen();
    host.GetWindowedSize(width, height);
    EXPECT_EQ(width, 640) << "a real windowed size is kept";
}

TEST_F(SdlPlatformTest, TextInputArrivesInTheGamesCharacterCode) {
    Open(800, 600, false);
    host.SetTextInput(true);
    EXPECT_TRUE(SDL_IsTextInputActive());
    PushText("\xC3\x84");      // Ä
    // One text event can carry several characters and gives one Char message for each that has a
    // code. Ж is U+0416, six after А, so its code is 0x80 + 6 = 0x86.
    PushText("\xD0\x96x");     // Ж x
    PushText("\xE2\x82\xAC");  // € has no game code
    const auto messages = Drain();
    std::vector<int> characters;
    for (const auto& message : messages) {
        ASSERT_EQ(message.type, MessageType::Char);
        characters.push_back(message.character);
    }
    EXPECT_EQ(characters, (std::vector<int>{0xC4, 0x86, 'x'}));
    host.SetTextInput(false);
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(SdlPlatformTest, MouseIsMappedThroughTheLetterboxAtAFractionalScale) {
    // 1000 x 700: the picture is 933 x 700 at x = 33 (scale 7/6).
    Open(1000, 700, false);
    const auto box = host.WindowLetterbox();
    EXPECT_EQ(box.x, 33);
    EXPECT_EQ(box.width, 933);
    EXPECT_EQ(box.height, 700);

    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 33 + 466, 350);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 500, 350);
    // Past the right edge of the picture, which ends at 33 + 933 = 966, so x is clamped to 799; y
    // is 699 * 600 / 700 = 599.1, giving 599.
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 999, 699);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 10, 0);  // on the left bar
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 33 + 117;
    motion.motion.y = 175;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);

    const auto messages = Drain();
    // Five events went in. A release over a bar is still delivered, clamped to the picture's edge,
    // so the game does not miss the end of a press.
    ASSERT_EQ(messages.size(), 4u) << "the right button is not the game's";
    EXPECT_EQ(messages[0].type, MessageType::MouseDown);
    EXPECT_EQ(messages[0].x, 399);  // floor(466 * 800 / 933)
    EXPECT_EQ(messages[0].y, 300);
    EXPECT_EQ(messages[1].type, MessageType::MouseUp);
    EXPECT_EQ(messages[1].x, 799);
    EXPECT_EQ(messages[1].y, 599);
    EXPECT_EQ(messages[2].x, 0);
    EXPECT_EQ(messages[2].y, 0);
    EXPECT_EQ(messages[3].type, MessageType::MouseMove);
    EXPECT_EQ(messages[3].x, 100);  // floor(117 * 800 / 933)
    EXPECT_EQ(messages[3].y, 150);
}

TEST_F(SdlPlatformTest, FullScreenDesktopScalesThePictureToo) {
    Open(800, 600, true);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(host.Window(), &width, &height);
    const auto box = host.WindowLetterbox();
    ASSERT_GT(width, 0);
    // The desktop size is not known beforehand, so the test aims at the middle of the box it is
    // given. Halving and scaling can each round, hence the tolerance of one pixel.
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, box.x + box.width / 2, box.y + box.height / 2);
    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NEAR(messages[0].x, 400, 1);
    EXPECT_NEAR(messages[0].y, 300, 1);
}

TEST_F(SdlPlatformTest, WindowEventsAndQuit) {
    Open(800, 600, false);
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // SDL_PushEvent copies the event, so the same struct can be altered and pushed again.
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&event);
    event.window.event = SDL_WINDOWEVENT_ENTER;
    SDL_PushEvent(&event);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);

    const auto messages = Drain();
    ASSERT_EQ(messages.size(), 4u);
    EXPECT_EQ(messages[0].type, MessageType::FocusLost);
    EXPECT_EQ(messages[1].type, MessageType::FocusGained);
    EXPECT_EQ(messages[2].type, MessageType::SetCursor);
    EXPECT_EQ(messages[3].type, MessageType::Quit);
    EXPECT_EQ(messages[3].exitCode, 0);
}

TEST_F(SdlPlatformTest, WaitKeepsTheEventThatWokeIt) {
    Open(800, 600, false);
    // The quit is posted straight to the host while the key goes through SDL's queue, and the
    // posted one is delivered first. Peeking with false must leave it in place, so the second peek
    // finds the same quit with its code -1.
    host.PostQuit(-1);
    PushKey(SDLK_s);
    Message message;
    ASSERT_TRUE(host.PeekMessage(message, false));
    EXPECT_EQ(message.type, MessageType::Quit) << "posted messages come first";
    ASSERT_TRUE(host.PeekMessage(message, true));
    EXPECT_EQ(message.exitCode, -1);

    // A wait may take the waking event off SDL's queue, so the host has to keep it for the next
    // peek. As the key is already queued, the full second need not pass.
    host.WaitForMessage(1000);
    ASSERT_TRUE(host.PeekMessage(message, true));
    EXPECT_EQ(message.type, MessageType::KeyDown);
    EXPECT_EQ(message.key, 'S');
}

TEST_F(SdlPlatformTest, AWaitUntilADeadlineEndsThereOrWithAMessage) {
    Open(800, 600, false);
    const uint64_t start = host.GetMicroseconds();
    // A deadline 4500 microseconds away does not fit a wait counted in whole milliseconds: 4 of
    // them would end too early, so the remaining 500 microseconds count too.
    host.WaitForMessageUntil(start + 4500);
    EXPECT_GE(host.GetMicroseconds(), start + 4500) << "the last fraction of a millisecond is waited too";
    host.WaitForMessageUntil(start);
    PushKey(SDLK_p);
    host.WaitForMessageUntil(host.GetMicroseconds() + 60000000);
    Message message;
    ASSERT_TRUE(host.PeekMessage(message, true)) << "a key ends a minute's wait";
    EXPECT_EQ(message.key, 'P');
}

TEST_F(SdlPlatformTest, SignalPostsQuitWithCodeZero) {
    Open(800, 600, false);
    SdlPlatform::InstallQuitSignalHandlers();
    // raise runs the handler on this thread before it returns, so the quit is there for the next
    // peek. Without an installed handler SIGTERM would end the whole test process.
    std::raise(SIGTERM);
    Message message;
    ASSERT_TRUE(host.PeekMessage(message, true));
    EXPECT_EQ(message.type, MessageType::Quit);
    EXPECT_EQ(message.exitCode, 0);
    EXPECT_FALSE(host.PeekMessage(message, true)) << "one signal, one quit";
}

TEST_F(SdlPlatformTest, MessageBoxGoesToStandardErrorWhereNobodySeesAWindow) {
    Open(800, 600, false);
    testing::internal::CaptureStderr();
    host.ShowMessageBox("DirectDrawCreate FAILED", "ERROR");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: DirectDrawCreate FAILED\n");
}

TEST_F(SdlPlatformTest, PresentLetterboxesIntoTheWindowAndSwapsTheChain) {
    Open(1000, 600, false);  // 800 x 600 picture at x = 100
    ASSERT_TRUE(host.InitDisplay(800, 600, 16, false)) << host.LastError();
    const SdlPresenter* presenter = host.Presenter();
    ASSERT_NE(presenter, nullptr);
    EXPECT_EQ(presenter->CurrentPath(), SdlPresenter::Path::Framebuffer) << presenter->Description();

    platform::Surface* back = host.GetBackSurface();
    platform::Surface* front = host.GetPrimarySurface();
    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    // Right and bottom are exclusive, so this rectangle is the single pixel at 0, 0.
    const platform::Rect corner{0, 0, 1, 1};
    ASSERT_EQ(back->Fill(&corner, 0x07C0), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 1);
    // Present exchanges the contents and not the objects: front and back, fetched before the call,
    // stay usable, and front now holds the frame just drawn. Index 1 is read because pixel 0 is
    // the green corner.
    EXPECT_EQ(front->Data()[1], 0xF800);
    EXPECT_EQ(back->Data()[1], 0x0000) << "the old presented frame is the new back buffer";

    SDL_Surface* window = SDL_GetWindowSurface(host.Window());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->format->BytesPerPixel, 4);
    auto pixel = [&](int x, int y) {
        uint32_t value = 0;
        std::memcpy(&value, static_cast<uint8_t*>(window->pixels) + y * window->pitch + x * 4, 4);
        Uint8 r, g, b;
        SDL_GetRGB(value, window->format, &r, &g, &b);
        return (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    };
    EXPECT_EQ(pixel(50, 300), 0x000000u) << "left bar";
    EXPECT_EQ(pixel(950, 300), 0x000000u) << "right bar";
    EXPECT_EQ(pixel(500, 300), 0xFF0000u);
    EXPECT_EQ(pixel(100, 0), 0x00FF00u) << "the frame's first pixel sits at the letterbox corner";
    EXPECT_EQ(pixel(101, 0), 0xFF0000u);

    // The same picture again is not converted again.
    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    // The back buffer was black after the swap, so both fills are needed to rebuild the frame on
    // screen. Present then finds no difference and counts the frame as skipped.
    ASSERT_EQ(back->Fill(&corner, 0x07C0), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 1);
    EXPECT_EQ(presenter->SkippedFrames(), 1);

    ASSERT_EQ(back->Fill(nullptr, 0x001F), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 2);
    EXPECT_EQ(pixel(500, 300), 0x0000FFu);

    front->MarkLost();
    EXPECT_EQ(host.Present(), SurfaceResult::SurfaceLost);
}

// Frames are compared with the presented surface, where the shown pixels
// went: only the rows that changed reach the window; once that surface was
// written (a transition copies into it) the next frame goes out whole.
TEST_F(SdlPlatformTest, OnlyChangedRowsAreShownUntilThePresentedSurfaceIsWritten) {
    OpenDisplay(1000, 600);
    const uint32_t marker = 0x00123456u;
    const platform::Rect firstRow{0, 0, 800, 1};
    const platform::Rect secondRow{0, 1, 800, 2};

    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    // Keeps the window's own value for red, to compare without decoding. The marker is then
    // written behind the presenter's back: if it survives a Present, that pixel was not converted
    // again.
    const uint32_t red = *WindowPixel(500, 300);
    *WindowPixel(500, 300) = marker;
    // The back buffer holds the frame before the one shown (black here).
    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    ASSERT_EQ(back->Fill(&firstRow, 0x001F), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 2);
    EXPECT_NE(*WindowPixel(500, 0), red) << "the changed row";
    EXPECT_EQ(*WindowPixel(500, 300), marker) << "a row that did not change is not shown again";

    // The pixels do not change, so a comparison alone would find just row 1 different and leave
    // the marker standing. The write itself must count, because a surface written since its
    // Present is no longer a sure record of what the window shows.
    ASSERT_EQ(front->Fill(&secondRow, 0xF800), SurfaceResult::Ok);  // same pixels, but written
    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    ASSERT_EQ(back->Fill(&firstRow, 0x001F), SurfaceResult::Ok);
    ASSERT_EQ(back->Fill(&secondRow, 0x07E0), SurfaceResult::Ok);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 3);
    EXPECT_EQ(*WindowPixel(500, 300), red) << "after a write into the presented surface the frame goes out whole";
}

// Two frames painted whole by one layer (they carry its token) and then
// written in places can differ only there: only the blocks that differ are
// converted and sent, and the window shows the new frame exactly.
TEST_F(SdlPlatformTest, FramesPaintedByOneLayerSendOnlyTheBlocksThatChanged) {
    OpenDisplay(800, 600);
    ASSERT_EQ(host.WindowLetterbox().width, 800) << "a picture at a scale of one";
    const uint64_t token = platform::Surface::NewPaintToken();
    // The order matters: fill the whole surface, mark it with the token, then draw the sprites.
    // Writes after the token are the places where two frames with the same token can differ; the
    // fill before it is common to both.
    auto paint = [&](std::initializer_list<platform::Rect> sprites) {
        ASSERT_EQ(back->Fill(nullptr, 0x4208), SurfaceResult::Ok);
        back->MarkPainted(token);
        for (const platform::Rect& sprite : sprites) ASSERT_EQ(back->Fill(&sprite, 0xF800), SurfaceResult::Ok);
    };
    // Covers columns 100 to 139. The next frame has the square at 102 to 141, so columns 100 and
    // 101 turn back to the background, 140 and 141 turn red, and those between keep their colour.
    paint({platform::Rect{100, 100, 140, 140}});
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);

    // The square moved two pixels right; a one-pixel sprite appeared.
    paint({platform::Rect{102, 100, 142, 140}, platform::Rect{500, 300, 501, 301}});
    const uint32_t marker = 0x00123456u;
    *WindowPixel(300, 400) = marker;  // far from any change
    *WindowPixel(120, 120) = marker;  // inside the square, in a block that changed
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(presenter->ShownFrames(), 2);
    EXPECT_EQ(*WindowPixel(300, 400), marker) << "a block that did not change is not converted again";
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            if (x == 300 && y == 400) continue;
            Uint8 r, g, b;
            SDL_GetRGB(*WindowPixel(x, y), window->format, &r, &g, &b);
            const uint32_t want = SdlPresenter::ToArgb8888(front->Data()[size_t(y) * front->PitchPixels() + x]);
            ASSERT_EQ((uint32_t(r) << 16) | (uint32_t(g) << 8) | b, want & 0xFFFFFFu) << "at " << x << ", " << y;
        }
}

// The smooth software path converts each changed row, widens it and mixes
// the target rows that read it: the window shows what the filter gives for
// the whole frame, after a whole frame and after one with a few rows changed.
TEST_F(SdlPlatformTest, SmoothScalingShowsTheFiltersPictureAlsoAfterAPartialFrame) {
    Open(1440, 1080, false);
    host.SetScaleMode(platform::ScaleMode::Smooth);
    ASSERT_TRUE(host.InitDisplay(800, 600, 16, false)) << host.LastError();
    platform::Surface* back = host.GetBackSurface();
    // A fixed seed repeats the same noise on each run. Noise makes neighbouring rows differ, so a
    // target row mixed from the wrong source rows shows up.
    uint32_t seed = 5;
    auto paint = [&](platform::Surface& surface, int first, int last) {
        for (int y = first; y <= last; ++y)
            for (int x = 0; x < 800; ++x) {
                seed = seed * 1103515245u + 12345u;
                surface.Data()[size_t(y) * surface.PitchPixels() + x] = uint16_t(seed >> 16);
            }
        const platform::Rect rows{0, first, 800, last + 1};
        uint16_t* pixels = nullptr;
        int pitch = 0;
        ASSERT_EQ(surface.Lock(&rows, pixels, pitch), SurfaceResult::Ok);  // a write the surface knows of
        ASSERT_EQ(surface.Unlock(), SurfaceResult::Ok);
    };
    // The test's own copy of the frame, packed at 800 pixels per row. The memcpy calls between it
    // and the surface move 800 * 600 * 2 = 960000 bytes in one piece and so rely on the surface
    // having that pitch too.
    std::vector<uint16_t> frame(800 * 600);
    // Builds the expected picture by running converter and filter over the whole of frame, then
    // compares each pixel inside the letterbox. A partial update that left a stale row, or
    // filtered too few rows at the edge of a change, fails here.
    auto expectFilteredPicture = [&](const char* what) {
        std::vector<uint32_t> xrgb(800 * 600);
        for (int y = 0; y < 600; ++y)
            platform::SdlPresenter::ConvertRowToXrgb(xrgb.data() + y * 800, frame.data() + y * 800, 800, 0);
        SDL_Surface* window = SDL_GetWindowSurface(host.Window());
        ASSERT_NE(window, nullptr);
        // The window may have been fitted into the desktop: the picture fills it.
        const auto box = host.WindowLetterbox();
        ASSERT_GT(box.width, 800) << "an enlarged picture";
        platform::BilinearScale filter;
        filter.Prepare(800, 600, box.width, box.height);
        std::vector<uint32_t> want(size_t(box.width) * box.height);
        filter.ScaleRows(xrgb.data(), 800, want.data(), box.width, 0, box.height - 1, 0);
        for (int y = 0; y < box.height; ++y)
            for (int x = 0; x < box.width; ++x) {
                uint32_t got = 0;
                std::memcpy(&got, static_cast<uint8_t*>(window->pixels) + (box.y + y) * window->pitch + (box.x + x) * 4, 4);
                ASSERT_EQ(got & 0xFFFFFFu, want[size_t(y) * box.width + x]) << what << " at " << x << ", " << y;
            }
    };
    paint(*back, 0, 599);
    // Copied before Present, which swaps the surfaces' contents and would leave back holding the
    // older frame.
    std::memcpy(frame.data(), back->Data(), frame.size() * 2);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    expectFilteredPicture("whole frame");

    // The back buffer holds the frame before; it becomes the shown one with
    // rows 200..230 new.
    std::memcpy(back->Data(), frame.data(), frame.size() * 2);
    paint(*back, 200, 230);
    std::memcpy(frame.data(), back->Data(), frame.size() * 2);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    expectFilteredPicture("a few rows changed");

    // Both painted whole by one layer (one paint token), then written in two
    // places: only those runs of rows are filtered again.
    const uint64_t token = platform::Surface::NewPaintToken();
    // The first frame repeats the picture on screen and adds the token; the second carries the
    // same token and differs in rows 100 to 104 and 400 to 431.
    std::memcpy(back->Data(), frame.data(), frame.size() * 2);
    back->MarkPainted(token);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    std::memcpy(back->Data(), frame.data(), frame.size() * 2);
    back->MarkPainted(token);
    paint(*back, 100, 104);
    paint(*back, 400, 431);
    std::memcpy(frame.data(), back->Data(), frame.size() * 2);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    expectFilteredPicture("two runs of rows changed under one layer");
}

// TARVELLION_TRACE_FRAMES: a line per frame that reached the window, the
// microsecond clock when its present returned; a frame not shown again is
// not a line.
TEST(SdlPlatformFrameTrace, EveryShownFrameIsALineOfItsTime) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // mkstemp writes the chosen name over the Xs, so this has to be a writable array.
    char path[] = "/tmp/tarvellion-frames-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    setenv("TARVELLION_TRACE_FRAMES", path, 1);
    std::vector<uint64_t> between;
    {
        SdlPlatform host;
        // The host must have taken the path while it was constructed; unsetting the variable now
        // keeps later hosts in this process from tracing into the same file.
        unsetenv("TARVELLION_TRACE_FRAMES");
        ASSERT_TRUE(host.CreateGameWindow(WindowOptions{})) << host.LastError();
        ASSERT_TRUE(host.InitDisplay(800, 600, 16, false)) << host.LastError();
        // The first two colours are equal, so the second present repeats the shown frame. between
        // gets a reading before each present and one after the last, so present i lies between
        // readings i and i + 1.
        for (uint16_t colour : {0xF800, 0xF800, 0x07E0, 0x001F}) {
            between.push_back(host.GetMicroseconds());
            ASSERT_EQ(host.GetBackSurface()->Fill(nullptr, colour), SurfaceResult::Ok);
            ASSERT_EQ(host.Present(), SurfaceResult::Ok);
            EXPECT_FALSE(host.PresentWaitedForRefresh()) << "the dummy driver's framebuffer waits for nothing";
        }
        between.push_back(host.GetMicroseconds());
    }
    // Read after the inner block has destroyed the host, so nothing writes to the trace any more.
    std::FILE* file = std::fopen(path, "r");
    ASSERT_NE(file, nullptr);
    std::vector<uint64_t> lines;
    unsigned long long value = 0;
    while (std::fscanf(file, "%llu\n", &value) == 1) lines.push_back(value);
    std::fclose(file);
    std::remove(path);
    // Presents 1, 3 and 4 showed a frame (2 repeated the frame on screen);
    // each line lies between the clock readings around its present.
    ASSERT_EQ(lines.size(), 3u);
    const size_t present[] = {0, 2, 3};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_GE(lines[i], between[present[i]]) << i;
        EXPECT_LE(lines[i], between[present[i] + 1]) << i;
    }
}

TEST_F(SdlPlatformTest, SoundOpensOnTheDummyDeviceAndKeepsTheMixerWhenClosed) {
    ASSERT_TRUE(host.OpenAudio()) << host.LastError();
    ASSERT_NE(host.GetMixer(), nullptr);
    EXPECT_EQ(host.GetMixer()->OutputRate(), 44100);
    EXPECT_EQ(host.GetMixer()->OutputChannels(), 2);
    platform::Mixer* mixer = host.GetMixer();
    host.CloseAudio();
    EXPECT_EQ(host.GetMixer(), mixer) << "the game's buffers still refer to the mixer";
}

TEST_F(SdlPlatformTest, ALostSoundDeviceIsReplacedByTheDefaultOne) {
    Open(800, 600, false);
    ASSERT_TRUE(host.OpenAudio()) << host.LastError();
    const SDL_AudioDeviceID first = host.AudioDevice();
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.which = first + 100;  // somebody else's device
    SDL_PushEvent(&removed);
    EXPECT_TRUE(Drain().empty()) << "device changes are the backend's business";
    EXPECT_EQ(host.AudioReopenCount(), 0);

    // Losing the device in use must lead to a new one by the end of Drain. The new one also has to
    // be set playing, as SDL opens audio devices paused.
    removed.adevice.which = first;
    SDL_PushEvent(&removed);
    Drain();
    EXPECT_TRUE(host.IsAudioOpen());
    EXPECT_EQ(host.AudioReopenCount(), 1) << "the default device was opened afresh";
    EXPECT_EQ(SDL_GetAudioDeviceStatus(host.AudioDevice()), SDL_AUDIO_PLAYING);

    host.CloseAudio();
    SDL_Event added{};
    added.type = SDL_AUDIODEVICEADDED;
    SDL_PushEvent(&added);
    Drain();
    EXPECT_FALSE(host.IsAudioOpen()) << "a closed device stays closed";
    EXPECT_EQ(host.AudioReopenCount(), 1);
}

TEST(SdlPlatformNoDevice, NoSoundDeviceMeansOpenAudioFails) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlPlatform host;
        EXPECT_FALSE(host.OpenAudio());
        EXPECT_FALSE(host.LastError().empty());
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlPlatformNoDevice, NoDisplayMeansCreateGameWindowFails) {
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    {
        SdlPlatform host;
        EXPECT_FALSE(host.CreateGameWindow({}));
        EXPECT_FALSE(host.HasWindow());
        EXPECT_NE(host.LastError().find("display"), std::string::npos) << host.LastError();
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
}

// Restores an environment variable when the test ends.
class ScopedUnset {
public:
    explicit ScopedUnset(const char* name) : name(name) {
        const char* value = std::getenv(name);
        had = value != nullptr;
        // Copied before unsetenv, because the pointer from getenv need not stay valid. had tells a
        // variable set to an empty text from one not set at all.
        if (had) old = value;
        unsetenv(name);
    }
    ~ScopedUnset() {
        if (had) setenv(name, old.c_str(), 1);
    }

private:
    const char* name;
    bool had = false;
    std::string old;
};

TEST(SdlPlatformNoDevice, WithoutAnyDisplayTheWindowFailsInsteadOfRunningUnseen) {
    // The three guards are declared before host, so they are destroyed after it and the
    // environment comes back once the host is gone.
    ScopedUnset driver("SDL_VIDEODRIVER");
    ScopedUnset x11("DISPLAY");
    ScopedUnset wayland("WAYLAND_DISPLAY");
    SdlPlatform host;
    if (host.CreateGameWindow({})) {
        // SDL found a display without these variables, so the failure cannot be provoked here.
        // GTEST_SKIP also returns from the test.
        GTEST_SKIP() << "this machine has a real display: " << SDL_GetCurrentVideoDriver();
    }
    EXPECT_FALSE(host.HasWindow());
    EXPECT_NE(host.LastError().find("cannot open the display"), std::string::npos) << host.LastError();
}

// Waits (without a deadline that could make the test flaky on a loaded
// machine, but bounded) until `done` holds.
template <typename Condition>
bool WaitFor(Condition done) {
    // Up to 2000 polls with 5 ms between them, about ten seconds. done is called again after it
    // has held, so it must bear repeated calls.
    for (int i = 0; i < 2000 && !done(); ++i) SDL_Delay(5);
    return done();
}

TEST(SdlTimer, TicksOnItsOwnThreadUntilStopped) {
    platform::SdlTimer timer;
    std::atomic<int> ticks{0};
    std::atomic<SDL_threadID> thread{0};
    // The callback runs on the timer's thread, hence the atomics. thread is stored before ticks
    // goes up, so once three ticks are seen the id is known to be set. Both are captured by
    // reference and have to outlive the running timer.
    ASSERT_TRUE(timer.Start(2, [&] {
        thread = SDL_ThreadID();
        ++ticks;
    }));
    EXPECT_TRUE(timer.IsRunning());
    ASSERT_TRUE(WaitFor([&] { return ticks.load() >= 3; }));
    EXPECT_NE(thread.load(), SDL_ThreadID());
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    // Read after Stop, so a tick still in progress must have been waited for. The 30 ms that
    // follow would hold about 15 more periods of 2 ms.
    const int after = ticks.load();
    SDL_Delay(30);
    EXPECT_EQ(ticks.load(), after) << "no tick may run after Stop() returned";
}

TEST(SdlTimer, ATickMayStopItsOwnTimer) {
    platform::SdlTimer timer;
    std::atomic<int> ticks{0};
    ASSERT_TRUE(timer.Start(2, [&] {
        ++ticks;
        // Stop is called on the thread that runs the tick, so it must not wait for that tick to
        // finish, or it would wait for itself.
        timer.Stop();
    }));
    ASSERT_TRUE(WaitFor([&] { return !timer.IsRunning(); }));
    SDL_Delay(20);
    EXPECT_EQ(ticks.load(), 1);
    // An interval of 0 is refused.
    EXPECT_FALSE(timer.Start(0, [] {}));
}

}  // namespace
