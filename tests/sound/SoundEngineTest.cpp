#include <gtest/gtest.h>

#include "SoundTestSupport.h"
#include "objects/GameObject.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFx.h"

using soundtest::EncodeOgg;
using soundtest::MakeWav;
using soundtest::Pcm16;
using soundtest::Sine;

namespace {

constexpr int kVolumeAndFrequency = SoundEngine::SFX_VOLUME | SoundEngine::SFX_FREQUENCY;

class SoundEngineTest : public soundtest::SoundTest {
protected:
    SoundEngine& Engine() { return SoundEngine::Instance(); }

    // Init with the device, sound switched on, and one 22050 Hz mono sound.
    void LoadBeep(const std::vector<int16_t>& samples) {
        ASSERT_TRUE(Engine().Init());
        Engine().enabled = true;
        const std::string name = WriteData("beep.wav", MakeWav(1, 22050, 16, Pcm16(samples)));
        ASSERT_TRUE(Engine().CreateSfx("beep", name, kVolumeAndFrequency, false));
        TakeLog();
    }

    // The left channel of the next output frames (the headless device plays
    // 44100 Hz stereo, so a 22050 Hz sound shows every sample twice, the
    // second time halfway to the next).
    std::vector<int16_t> Left(int frames) {
        const auto out = machine.PumpAudio(frames);
        std::vector<int16_t> left;
        for (int i = 0; i < frames; ++i) left.push_back(out[2 * i]);
        return left;
    }
};

WaveDescription Wave(int rate, int bits, int channels, std::vector<uint8_t> data) {
    WaveDescription w;
    w.samplesPerSecond = rate;
    w.bitsPerSample = bits;
    w.channels = channels;
    w.frames = static_cast<uint32_t>(data.size() / (bits / 8) / channels);
    w.data = std::move(data);
    return w;
}

std::vector<uint8_t> Pcm32(const std::vector<int32_t>& samples) {
    std::vector<uint8_t> out;
    for (int32_t s : samples)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(s) >> (8 * i)));
    return out;
}

}  // namespace

TEST_F(SoundEngineTest, InitListsTheRegistriesAndCreatesTheLoadersInNameOrder) {
    EXPECT_TRUE(Engine().Init());
    EXPECT_EQ(TakeLog(),
              "Initializing Sound Engine\n"
              "Registered Sfx Loading types\n  OggLoader\n  WavLoader\n\n"
              "Registered Sfx Streaming types\n  OggStreaming\n\n"
              "Creating registered sfx-loaders:\n  OggLoader\n  WavLoader\n");
    EXPECT_NE(Engine().device, nullptr);
    EXPECT_TRUE(machine.IsAudioOpen());
    EXPECT_FALSE(Engine().enabled);
    EXPECT_EQ(Engine().name, "SoundEngine Singleton");
    EXPECT_NE(dynamic_cast<GameObject*>(&Engine()), nullptr);
}

TEST_F(SoundEngineTest, WithoutADeviceTheGameRunsSilent) {
    machine.SetAudioAvailable(false);
    EXPECT_FALSE(Engine().Init());
    EXPECT_NE(TakeLog().find("  WavLoader\nSoundEngine: DirectSoundCreate\n"), std::string::npos);
    EXPECT_EQ(Engine().device, nullptr);

    const std::string name = WriteData("beep.wav", MakeWav(1, 22050, 16, Pcm16({1000, 2000})));
    EXPECT_FALSE(Engine().CreateSfx("beep", name, 0, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateSfx data\\beep.wav\nWavLoader::Load data\\beep.wav\n"
              "SoundFx::CreateSoundBuffer: 88780078\n");
    EXPECT_EQ(Engine().GetSfx("beep"), nullptr);

    // The game leaves sound disabled; every request is ignored and a sound
    // always looks like it is playing, so nobody starts it.
    Engine().Play("BEEP");
    Engine().PlayLooped("BEEP");
    Engine().Stop("BEEP");
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    Engine().Shutdown();
    EXPECT_EQ(machine.PumpAudio(4), std::vector<int16_t>(8, 0));
}

TEST_F(SoundEngineTest, DisabledSoundIgnoresRequestsAndAnswersPlaying) {
    LoadBeep({1000, 2000, 3000});
    Engine().enabled = false;
    Engine().Play("BEEP");
    EXPECT_EQ(Left(4), std::vector<int16_t>(4, 0));
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    EXPECT_TRUE(Engine().IsPlaying("NEVER_LOADED"));
    EXPECT_FALSE(Engine().GetSfx("beep")->IsPlaying());

    Engine().enabled = true;
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    EXPECT_TRUE(Engine().IsPlaying("NEVER_LOADED"));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SoundEngineTest, PlayByLabelReachesTheSpeakers) {
    LoadBeep({1000, 2000, 3000, -4000});
    Engine().Play("B_E_E_P");
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    EXPECT_EQ(Left(8), (std::vector<int16_t>{1000, 1500, 2000, 2500, 3000, -500, -4000, -2000}));
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0}));
}

// The options' volumes: the theme and the high-score tune are music, every
// other sound an effect; a volume set before the device opened holds after.
TEST_F(SoundEngineTest, TheThemeAndTheHighScoreTuneFollowTheMusicVolumeTheRestTheEffects) {
    Engine().SetGroupVolumes(0.5f, 0.0f);
    LoadBeep({8000, 8000});
    const std::string tune = WriteData("theme.wav", MakeWav(1, 22050, 16, Pcm16({8000, 8000})));
    ASSERT_TRUE(Engine().CreateSfx("soundtheme", tune, kVolumeAndFrequency, false));
    Engine().Play("BEEP");
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0})) << "effects at 0 %";
    Engine().Play("SOUND_THEME");
    EXPECT_EQ(Left(2), (std::vector<int16_t>{4000, 4000})) << "music at 50 %";
    EXPECT_TRUE(SoundEngine::IsMusic("soundhighscore"));
    EXPECT_FALSE(SoundEngine::IsMusic("soundambientriver"));
}

TEST_F(SoundEngineTest, PlayOnAPlayingSoundRestartsIt) {
    LoadBeep({100, 200, 300, 400, 500, 600});
    Engine().Play("BEEP");
    Left(6);  // three samples in
    Engine().Play("BEEP");
    EXPECT_EQ(Left(3), (std::vector<int16_t>{100, 150, 200}));
}

TEST_F(SoundEngineTest, LoopedSoundRepeatsUntilStopped) {
    LoadBeep({100, 300});
    Engine().PlayLooped("BEEP");
    EXPECT_EQ(Left(8), (std::vector<int16_t>{100, 200, 300, 200, 100, 200, 300, 200}));
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    Engine().Stop("BEEP");
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    EXPECT_EQ(Left(2), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundEngineTest, VolumeIsGivenAsHundredthsOfADecibel) {
    struct Case {
        float linear;
        long hundredths;
    };
    for (const Case& c : {Case{1.0f, 0}, Case{0.0f, -10000}, Case{0.5f, -5000}, Case{0.95f, -500}, Case{0.75f, -2500},
                          Case{0.123f, -8769}}) {
        EXPECT_EQ(SoundFx::VolumeToHundredthsOfDb(c.linear), c.hundredths) << c.linear;
    }
    LoadBeep({20000, 20000});
    Engine().SetVolume("BEEP", 0.94f);
    EXPECT_EQ(Engine().GetSfx("beep")->buffer->GetVolume(), -600);
    Engine().Play("BEEP");
    EXPECT_NEAR(Left(1)[0], 20000 * 0.501, 10);
}

TEST_F(SoundEngineTest, HighRateStereoLoadedAsMonoBecomesHalfRateMono) {
    ASSERT_TRUE(Engine().Init());
    TakeLog();
    const std::string name = WriteData("tune.ogg", EncodeOgg(2, 44100, Sine(2, 44100, 8820, 441.0, 12000)));
    ASSERT_TRUE(Engine().CreateSfx("tune", name, 0, true));
    const auto* buffer = Engine().GetSfx("tune")->buffer.get();
    EXPECT_EQ(buffer->Format().samplesPerSecond, 22050);
    EXPECT_EQ(buffer->Format().channels, 1);
    EXPECT_EQ(buffer->Format().bitsPerSample, 16);
    EXPECT_EQ(buffer->SizeBytes(), 4410u * 2);
    EXPECT_EQ(buffer->Capabilities(), 0u);
    EXPECT_EQ(TakeLog().find("SoundEngine::CreateSfx data\\tune.ogg\nOggLoader::Load data\\tune.ogg\n"), 0u);
}

TEST_F(SoundEngineTest, ConversionHalvesTheRateAndMixesDown) {
    struct Case {
        const char* what;
        WaveDescription in;
        bool mono;
        int rate, channels;
        std::vector<uint8_t> data;
    };
    const std::vector<Case> cases = {
        {"8-bit centre stays centre", Wave(22050, 8, 2, {0x80, 0x80, 0xFF, 0x01}), true, 22050, 1, {0x80, 0x7F}},
        {"16-bit halves truncate toward zero", Wave(22050, 16, 2, Pcm16({-3, 2, 32767, 32767})), true, 22050, 1,
         Pcm16({0, 32766})},
        {"32-bit", Wave(11025, 32, 2, Pcm32({-7, -7, 1 << 30, 1 << 30})), true, 11025, 1, Pcm32({-6, 1 << 30})},
        {"22050 keeps its rate", Wave(22050, 16, 1, Pcm16({1, 2, 3})), false, 22050, 1, Pcm16({1, 2, 3})},
        {"stereo kept without mono", Wave(22050, 16, 2, Pcm16({1, 2, 3, 4})), false, 22050, 2, Pcm16({1, 2, 3, 4})},
        {"44100 drops every other frame", Wave(44100, 16, 2, Pcm16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})), false, 22050, 2,
         Pcm16({1, 2, 5, 6})},
        {"44100 stereo to mono", Wave(44100, 16, 2, Pcm16({10, 20, 30, 40, 50, 60})), true, 22050, 1, Pcm16({15})},
        {"mono ignores a mono source", Wave(22050, 8, 1, {1, 2}), true, 22050, 1, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaveDescription out;
        SoundEngine::ConvertWave(c.in, c.mono, out);
        EXPECT_EQ(out.samplesPerSecond, c.rate);
        EXPECT_EQ(out.channels, c.channels);
        EXPECT_EQ(out.bitsPerSample, c.in.bitsPerSample);
        EXPECT_EQ(out.data, c.data);
        EXPECT_EQ(out.frames, out.data.size() / (c.in.bitsPerSample / 8) / c.channels);
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SoundEngineTest, UnsupportedSampleWidthGivesSilenceNotGarbage) {
    WaveDescription in = Wave(44100, 24, 2, std::vector<uint8_t>(6 * 4, 0x77));
    WaveDescription out;
    out.data.assign(100, 0xEE);
    SoundEngine::ConvertWave(in, true, out);
    EXPECT_EQ(TakeLog(), "Unsupported num bits per Sample.\n");
    EXPECT_EQ(out.samplesPerSecond, 22050);
    EXPECT_EQ(out.frames, 2u);
    EXPECT_EQ(out.data, std::vector<uint8_t>(2 * 3, 0));
}

TEST_F(SoundEngineTest, FrameCountBeyondTheDataReadsOnlyTheData) {
    WaveDescription in = Wave(44100, 16, 2, Pcm16({1, 2, 3, 4}));
    in.frames = 1000;
    WaveDescription out;
    SoundEngine::ConvertWave(in, true, out);
    ASSERT_EQ(out.data.size(), 1000u);
    EXPECT_EQ(soundtest::ToSamples16(out.data)[0], 1);
    EXPECT_EQ(soundtest::ToSamples16(out.data)[1], 0);
}

TEST_F(SoundEngineTest, FailedLoadsAreLoggedAndStoreNothing) {
    ASSERT_TRUE(Engine().Init());
    TakeLog();
    EXPECT_FALSE(Engine().CreateSfx("missing", "data\\missing.wav", 0, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateSfx data\\missing.wav\nWavLoader::Load data\\missing.wav\n"
              "SoundEngine::Load could not load filename data\\missing.wav\n");
    EXPECT_FALSE(Engine().CreateSfx("odd", "data\\odd.mp3", 0, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateSfx data\\odd.mp3\nSoundEngine::Load could not load filename data\\odd.mp3\n");

    // A 32-bit file loads, but the device plays only 8 and 16 bits.
    const std::string deep = WriteData("deep.wav", MakeWav(1, 22050, 32, Pcm32({1, 2})));
    EXPECT_FALSE(Engine().CreateSfx("deep", deep, 0, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateSfx data\\deep.wav\nWavLoader::Load data\\deep.wav\n"
              "SoundFx::CreateSoundBuffer: 80070057\n");
    EXPECT_EQ(Engine().GetSfx("missing"), nullptr);
    EXPECT_EQ(Engine().GetSfx("deep"), nullptr);
}

TEST_F(SoundEngineTest, ShutdownReleasesEverySoundAndTheDevice) {
    LoadBeep({5000, 5000});
    Engine().PlayLooped("BEEP");
    Engine().Shutdown();
    EXPECT_EQ(Engine().GetSfx("beep"), nullptr);
    EXPECT_EQ(Engine().device, nullptr);
    EXPECT_FALSE(machine.IsAudioOpen());
    ASSERT_NE(machine.GetMixer(), nullptr);
    std::vector<int16_t> out(4, 1);
    machine.GetMixer()->Mix(out.data(), 2);
    EXPECT_EQ(out, std::vector<int16_t>(4, 0));
}
