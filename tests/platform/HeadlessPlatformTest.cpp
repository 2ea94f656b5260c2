/*
 * Drives the headless platform through its public calls and reads back what it recorded. Each test
 * builds its own host, so no queue, clock or display state passes from one to the next. Time,
 * timers and sound move only when a test asks: waits and clock setters move the clock, PumpTimers
 * runs ticks, PumpAudio mixes frames. A window has to exist before the display is set up, and the
 * two display surfaces then live through presents, losses and restores.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace {

using platform::HeadlessPlatform;
using platform::Message;
using platform::MessageType;
using platform::SurfaceResult;

// The key number acts as a label, so a test can tell which posted message it got back.
Message Key(int key) {
    Message message;
    message.type = MessageType::KeyDown;
    message.key = key;
    return message;
}

TEST(HeadlessPlatform, MessagesComeOutInPostingOrderAndPeekLeavesThem) {
    HeadlessPlatform host;
    host.PostMessage(Key(37));
    host.PostMessage(Key(38));
    // Quit travels through the same queue as the keys, so it comes out third here and does not
    // overtake them.
    host.PostQuit(7);

    Message seen;
    ASSERT_TRUE(host.PeekMessage(seen, false));
    EXPECT_EQ(seen.key, 37);
    ASSERT_TRUE(host.PeekMessage(seen, false));
    EXPECT_EQ(seen.key, 37) << "a peek without remove must not take the message";

    // Removing until PeekMessage returns false empties the queue; the last check shows that false
    // is also the answer on a queue already empty.
    std::vector<Message> taken;
    while (host.PeekMessage(seen, true)) taken.push_back(seen);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[0].key, 37);
    EXPECT_EQ(taken[1].key, 38);
    EXPECT_EQ(taken[2].type, MessageType::Quit);
    EXPECT_EQ(taken[2].exitCode, 7);
    EXPECT_FALSE(host.PeekMessage(seen, true));
}

TEST(HeadlessPlatform, WaitNeverBlocksAndCanDriveTheClockAndAnIdleHandler) {
    HeadlessPlatform host;
    host.SetTicks(1000);
    // Advancing on wait is still off, so this wait returns with the clock left at 1000.
    host.WaitForMessage(20);
    EXPECT_EQ(host.GetTicks(), 1000u) << "the manual clock only moves when asked";

    host.SetAdvanceClockOnWait(true);
    int idleCalls = 0;
    host.SetIdleHandler([&] {
        ++idleCalls;
        // The handler posts only on its second call. The first wait with it therefore finds
        // nothing and takes its full 20 ms (1000 to 1020), while the second is ended by the
        // message.
        if (idleCalls == 2) host.PostMessage(Key(32));
    });
    host.WaitForMessage(20);
    EXPECT_EQ(host.GetTicks(), 1020u);
    host.WaitForMessage(20);
    EXPECT_EQ(host.GetTicks(), 1020u) << "a message arrived, so the wait ends without time passing";
    EXPECT_EQ(idleCalls, 2);
    // Each call counts as a wait: the one before the handler was set, the full one and the one cut
    // short.
    EXPECT_EQ(host.WaitCount(), 3);

    host.AdvanceTicks(5);
    EXPECT_EQ(host.GetTicks(), 1025u);
    // 0xFFFFFFF0 + 0x20 is 0x100000010, of which 32 bits keep 0x10. Code that compares ticks has
    // to expect this jump back to a small number.
    host.SetTicks(0xFFFFFFF0u);
    host.AdvanceTicks(0x20);
    EXPECT_EQ(host.GetTicks(), 0x10u) << "the 32-bit clock wraps like the real one";
}

TEST(HeadlessPlatform, MillisecondsAndMicrosecondsAreOneClockAndAWaitUntilMovesItToTheDeadline) {
    HeadlessPlatform host;
    host.SetTicks(1000);
    EXPECT_EQ(host.GetMicroseconds(), 1000000u);
    host.AdvanceMicroseconds(16667);
    // The clock stands at 1016667 microseconds; milliseconds are cut off, not rounded, so this
    // reads 1016 and not 1017.
    EXPECT_EQ(host.GetTicks(), 1016u);
    // The argument is a point on the clock, not a length of time. It lies 16667 microseconds
    // ahead, but nothing has yet allowed waits to move the clock.
    host.WaitForMessageUntil(1033334);
    EXPECT_EQ(host.GetMicroseconds(), 1016667u) << "the manual clock only moves when asked";

    host.SetAdvanceClockOnWait(true);
    host.WaitForMessageUntil(1033334);
    EXPECT_EQ(host.GetMicroseconds(), 1033334u);
    // This deadline has already passed, so the wait has to return without setting the clock to it.
    host.WaitForMessageUntil(1000000);
    EXPECT_EQ(host.GetMicroseconds(), 1033334u) << "never backwards";
    host.PostMessage(Key(32));
    host.WaitForMessageUntil(1050001);
    EXPECT_EQ(host.GetMicroseconds(), 1033334u) << "a waiting message ends the wait at once";
    // All four waits count, including the one whose deadline had passed and the one that found a
    // message.
    EXPECT_EQ(host.WaitCount(), 4);
}

TEST(HeadlessPlatform, WithVsyncAPresentWaitsForTheNextRefresh) {
    HeadlessPlatform host;
    ASSERT_TRUE(host.CreateGameWindow(platform::WindowOptions{}));
    ASSERT_TRUE(host.InitDisplay(8, 8, 16, false));
    EXPECT_EQ(host.DisplayRefreshRate(), 0.0) << "unknown until set";
    host.SetDisplayRefreshRate(100);
    // At 100 Hz a refresh falls every 10000 microseconds. From 1234 the next one is at 10000,
    // which is where the present with vsync must leave the clock; the present without it stays at
    // 1234.
    host.SetMicroseconds(1234);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_FALSE(host.PresentWaitedForRefresh());
    EXPECT_EQ(host.GetMicroseconds(), 1234u);
    host.SetVsync(true);
    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_TRUE(host.PresentWaitedForRefresh());
    EXPECT_EQ(host.GetMicroseconds(), 10000u);
    EXPECT_EQ(host.WaitCount(), 1) << "the wait for the refresh is a wait";
}

TEST(HeadlessPlatform, RecordsBoxesDebugTextMouseAndInputModes) {
    HeadlessPlatform host;
    host.ShowMessageBox("DirectDrawCreate FAILED", "ERROR");
    host.DebugOutput("one\n");
    // The percent sign must come out as it went in: the text is plain text, not a format string.
    host.DebugOutput("two 100%\n");
    host.SetMouseState({412, 300, true});
    host.ShowSystemCursor(false);
    host.SetTextInput(true);

    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0].text, "DirectDrawCreate FAILED");
    EXPECT_EQ(host.MessageBoxes()[0].caption, "ERROR");
    EXPECT_EQ(host.DebugText(), "one\ntwo 100%\n");
    EXPECT_EQ(host.GetMouseState().x, 412);
    EXPECT_EQ(host.GetMouseState().y, 300);
    EXPECT_TRUE(host.GetMouseState().leftDown);
    EXPECT_FALSE(host.IsCursorShown());
    EXPECT_TRUE(host.IsTextInputActive());
}

TEST(HeadlessPlatform, NoDisplayMeansNoWindowAndNoDisplay) {
    HeadlessPlatform host;
    // Has to be set before the window is asked for. The refusal leaves an error text to show, and
    // a caller that goes on anyway gets no display and a null back surface.
    host.SetDisplayAvailable(false);
    EXPECT_FALSE(host.CreateGameWindow({}));
    EXPECT_FALSE(host.HasWindow());
    EXPECT_FALSE(host.LastError().empty());
    EXPECT_FALSE(host.InitDisplay(800, 600, 16, true));
    EXPECT_EQ(host.GetBackSurface(), nullptr);
}

TEST(HeadlessPlatform, DisplayOnlyInSixteenBits) {
    HeadlessPlatform host;
    ASSERT_TRUE(host.CreateGameWindow({}));
    // A refused depth does no lasting harm: the same host accepts 16 bits on the next call.
    EXPECT_FALSE(host.InitDisplay(800, 600, 32, true));
    ASSERT_TRUE(host.InitDisplay(800, 600, 16, true));
    ASSERT_NE(host.GetPrimarySurface(), nullptr);
    EXPECT_EQ(host.GetBackSurface()->Width(), 800);
    EXPECT_EQ(host.GetBackSurface()->Height(), 600);
}

// Gives each test a window and an 8 by 6 display, small enough to work out pixel indexes by hand.
// A failed ASSERT in SetUp keeps the test body from running, so the tests can use both surfaces
// without checking for null.
class HeadlessDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(host.CreateGameWindow({}));
        ASSERT_TRUE(host.InitDisplay(8, 6, 16, true));
    }
    HeadlessPlatform host;
};

TEST_F(HeadlessDisplay, PresentSwapsPixelsButKeepsTheSurfaceObjects) {
    // Both pointers are taken before the present and compared after it, because callers may hold
    // on to them across frames: the pixels change places, the objects do not.
    platform::Surface* front = host.GetPrimarySurface();
    platform::Surface* back = host.GetBackSurface();
    ASSERT_EQ(back->Fill(nullptr, 0xF800), SurfaceResult::Ok);
    ASSERT_EQ(front->Fill(nullptr, 0x001F), SurfaceResult::Ok);
    // Nothing draws into the back surface after this, yet its pixels are exchanged. The version
    // has to change with them, or someone caching by version would keep using the old picture.
    const uint64_t backVersion = back->ContentVersion();

    ASSERT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(host.GetPrimarySurface(), front);
    EXPECT_EQ(host.GetBackSurface(), back);
    EXPECT_EQ(front->Data()[0], 0xF800) << "the finished frame is the presented one";
    EXPECT_EQ(front->Data()[8 * 6 - 1], 0xF800);
    EXPECT_EQ(back->Data()[0], 0x001F) << "the old presented frame becomes the back buffer";
    EXPECT_NE(back->ContentVersion(), backVersion);
    EXPECT_EQ(host.PresentCount(), 1);
}

TEST_F(HeadlessDisplay, LossRefusesPresentUntilBothSurfacesAreRestored) {
    platform::Surface fade(8, 6);
    // Surfaces passed in the list are lost along with the display's own two, as an off-screen
    // picture would be.
    host.ForceDisplayLoss({&fade});
    EXPECT_TRUE(fade.IsLost());
    EXPECT_EQ(host.Present(), SurfaceResult::SurfaceLost);
    EXPECT_EQ(host.Present(), SurfaceResult::SurfaceLost);

    // Restoring one surface is not enough. The present needs both, so it is refused a third time
    // here.
    ASSERT_EQ(host.GetBackSurface()->Restore(), SurfaceResult::Ok);
    EXPECT_EQ(host.Present(), SurfaceResult::SurfaceLost) << "the presented surface is still lost";
    ASSERT_EQ(host.GetPrimarySurface()->Restore(), SurfaceResult::Ok);

    ASSERT_EQ(host.GetBackSurface()->Fill(nullptr, 0x07E0), SurfaceResult::Ok);
    EXPECT_EQ(host.Present(), SurfaceResult::Ok);
    EXPECT_EQ(host.GetPrimarySurface()->Data()[3], 0x07E0);
    // Only the present that succeeded counts as one; the three refused are counted apart, two
    // before any restore and one with just the back surface restored.
    EXPECT_EQ(host.PresentCount(), 1);
    EXPECT_EQ(host.LostPresentCount(), 3);
}

TEST(HeadlessPlatform, TimersRunOnlyWhenPumpedAndStopForGood) {
    HeadlessPlatform host;
    int refills = 0;
    auto timer = host.CreateTimer();
    EXPECT_FALSE(timer->IsRunning());
    // PumpTimers returns how many ticks it ran, and a timer that was created but not started gives
    // none.
    EXPECT_EQ(host.PumpTimers(), 0);

    ASSERT_TRUE(timer->Start(100, [&] { ++refills; }));
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(refills, 0) << "starting must not tick";
    // A pump ticks a running timer once without looking at its period: the clock never moves here,
    // yet two pumps give two ticks.
    EXPECT_EQ(host.PumpTimers(), 1);
    EXPECT_EQ(host.PumpTimers(), 1);
    EXPECT_EQ(refills, 2);

    timer->Stop();
    EXPECT_FALSE(timer->IsRunning());
    EXPECT_EQ(host.PumpTimers(), 0);
    EXPECT_EQ(refills, 2);
    EXPECT_FALSE(timer->Start(0, [&] { ++refills; })) << "a zero period is refused";
}

TEST(HeadlessPlatform, ATickThatStopsAnotherTimerKeepsItFromRunning) {
    HeadlessPlatform host;
    auto first = host.CreateTimer();
    auto second = host.CreateTimer();
    int secondTicks = 0;
    // The tick destroys the other timer in the middle of a pump. The pump must therefore not go on
    // with a list of timers it gathered beforehand without checking that they still exist.
    ASSERT_TRUE(first->Start(100, [&] { second.reset(); }));
    ASSERT_TRUE(second->Start(100, [&] { ++secondTicks; }));
    EXPECT_EQ(host.PumpTimers(), 1);
    EXPECT_EQ(secondTicks, 0);
    // Only the first timer is left; the destroyed one no longer counts as running.
    EXPECT_EQ(host.RunningTimerCount(), 1);
}

TEST(HeadlessPlatform, ATimerMayOutliveItsPlatform) {
    auto host = std::make_unique<HeadlessPlatform>();
    auto timer = host->CreateTimer();
    ASSERT_TRUE(timer->Start(100, [] {}));
    // The host goes first on purpose. The timer must then report itself stopped, and its own
    // destruction must not reach back into the host.
    host.reset();
    EXPECT_FALSE(timer->IsRunning());
    timer.reset();
}

TEST(HeadlessPlatform, AudioIsMixedOnlyWhenPumpedAndNotAtAllWithoutDevice) {
    HeadlessPlatform silent;
    silent.SetAudioAvailable(false);
    EXPECT_FALSE(silent.OpenAudio());
    EXPECT_EQ(silent.GetMixer(), nullptr);

    HeadlessPlatform host;
    ASSERT_TRUE(host.OpenAudio());
    platform::Mixer* mixer = host.GetMixer();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->OutputRate(), 44100);
    EXPECT_EQ(mixer->OutputChannels(), 2);

    platform::PcmFormat format;
    format.samplesPerSecond = 44100;
    format.channels = 2;
    format.bitsPerSample = 16;
    // 64 stereo frames of 4 bytes each. Every sample is set to the same value, so the loop has no
    // seam that could disturb the level.
    auto buffer = mixer->CreateBuffer(format, 64 * 4, platform::BUFFER_CAN_VOLUME);
    void* region1 = nullptr;
    void* region2 = nullptr;
    uint32_t bytes1 = 0;
    uint32_t bytes2 = 0;
    ASSERT_TRUE(buffer->Lock(0, 64 * 4, region1, bytes1, region2, bytes2));
    auto* samples = static_cast<int16_t*>(region1);
    for (uint32_t i = 0; i < bytes1 / 2; ++i) samples[i] = 1000;
    ASSERT_TRUE(buffer->Unlock());
    buffer->Play(true);

    // Past the limiter's look-ahead and the resamplers' filters, the steady
    // level comes out as it went in, 3 dB down for the bus's headroom.
    const std::vector<int16_t> out = host.PumpAudio(2048);
    // 2048 frames of two channels make 4096 samples. Index 4000 is the left side of frame 2000,
    // index 4095 the right side of the last frame.
    ASSERT_EQ(out.size(), 4096u);
    EXPECT_NEAR(out[4000], 1000 * platform::Mixer::kHeadroom, 3);
    EXPECT_NEAR(out[4095], 1000 * platform::Mixer::kHeadroom, 3);

    host.CloseAudio();
    EXPECT_FALSE(host.IsAudioOpen());
    EXPECT_EQ(host.GetMixer(), mixer) << "buffers still refer to the mixer";
    // The looped buffer was never stopped, but with the device closed a pump still returns the
    // full length, four stereo frames of zeros.
    EXPECT_EQ(host.PumpAudio(4), std::vector<int16_t>(8, 0));
}

}  // namespace
