// Losing the focus freezes the game; its sound steps back 20 dB instead of
// playing on at full volume, and comes back with the focus.
#include <gtest/gtest.h>

#include "app/Singleton.h"
#include "app/WindowProc.h"
#include "platform/headless/HeadlessPlatform.h"
#include "sound/SoundEngine.h"

namespace {

// Sends focus messages straight to WindowProc on a headless platform and watches the mixer and
// WindowHasFocus. SetUp installs the platform before a test first asks for the SoundEngine, and
// TearDown destroys the singletons while that platform is still in place.
class FocusDuckTest : public ::testing::Test {
protected:
    void SetUp() override {
        DestroyAllSingletons();
        platform::SetPlatform(&machine);
    }
    void TearDown() override {
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
    }
    void Send(platform::MessageType type) {
        platform::Message message;
        message.type = type;
        WindowProc(message);
    }
    platform::HeadlessPlatform machine;
};

TEST_F(FocusDuckTest, TheFocusMessagesDuckAndRestoreTheMix) {
    ASSERT_TRUE(SoundEngine::Instance().Init());
    platform::Mixer* mixer = machine.GetMixer();
    ASSERT_NE(mixer, nullptr);
    // Gaining the focus first gives a known unducked start, so the change after the loss is the
    // message's doing.
    Send(platform::MessageType::FocusGained);
    EXPECT_FALSE(mixer->IsDucked());
    Send(platform::MessageType::FocusLost);
    EXPECT_FALSE(WindowHasFocus());
    EXPECT_TRUE(mixer->IsDucked());
    Send(platform::MessageType::FocusGained);
    EXPECT_TRUE(WindowHasFocus());
    EXPECT_FALSE(mixer->IsDucked());
}

TEST_F(FocusDuckTest, WithoutASoundDeviceTheFocusStillMoves) {
    // Has to come before Init, which is expected to fail here; the focus flag must not depend on
    // its success.
    machine.SetAudioAvailable(false);
    EXPECT_FALSE(SoundEngine::Instance().Init());
    Send(platform::MessageType::FocusLost);
    EXPECT_FALSE(WindowHasFocus());
    Send(platform::MessageType::FocusGained);
    EXPECT_TRUE(WindowHasFocus());
}

}  // namespace
