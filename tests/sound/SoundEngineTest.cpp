/*
 * Drives the sound engine from a file on disk to the samples a simulated device plays. A test
 * writes a WAV or Ogg file, CreateSfx loads and converts it into a buffer, Play starts it by
 * label, and pumping the machine's audio returns the mixed output for comparison. The engine is a
 * singleton shared by all these steps. The output format is chosen before Init opens the device,
 * and enabled must be set afterwards, since Init leaves sound off. Other tests check conversion,
 * volume and pan arithmetic directly, or read the log, which TakeLog empties.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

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

// Adds to the shared sound fixture a ready-made one-sound setup and the two helpers that make
// exact sample comparison possible: one predicts the mixer's level, the other removes its delay.
class SoundEngineTest : public soundtest::SoundTest {
protected:
    SoundEngine& Engine() { return SoundEngine::Instance(); }

    // Init with the device, sound switched on, and one 22050 Hz mono sound.
    // The device plays 22050 Hz mono, so what it plays are the sound's own
    // samples.
    void LoadBeep(const std::vector<int16_t>& samples) {
        // Must come before Init, which opens the device. Matching the sound's own rate and channel
        // count keeps resampling and panning out of the output, so samples can be compared for
        // equality.
        machine.SetAudioOutput(22050, 1);
        ASSERT_TRUE(Engine().Init());
        Engine().enabled = true;
        const std::string name = WriteData("beep.wav", MakeWav(1, 22050, 16, Pcm16(samples)));
        ASSERT_TRUE(Engine().CreateSfx("beep", name, kVolumeAndFrequency, false));
        // Drops the lines written by Init and the load, so that a test's next TakeLog holds only
        // what the test itself caused.
        TakeLog();
    }

    // What the bus makes of the sound's samples: they sum 3 dB down.
    static std::vector<int16_t> AtHeadroom(std::vector<int16_t> samples) {
        // Rounds to the nearest integer, because the callers compare the result with the mixer's
        // output sample for sample.
        for (int16_t& s : samples) s = static_cast<int16_t>(std::lround(s * platform::Mixer::kHeadroom));
        return samples;
    }

    // The next `frames` frames of what was playing, once the limiter's
    // look-ahead has let them through.
    std::vector<int16_t> Heard(int frames) {
        // Pumps the latency on top of the wanted frames and drops that much from the front.
        // Counting frames as samples is right only for mono output; the stereo test pumps the
        // machine directly. Each call also moves playback on by more than it returns, by the
        // latency.
        const int latency = machine.GetMixer()->LatencyFrames();
        auto out = machine.PumpAudio(frames + latency);
        out.erase(out.begin(), out.begin() + latency);
        return out;
    }
};

// Builds a wave whose frame count is derived from its data: 24 bytes of 24-bit stereo are 24 / 3 /
// 2 = 4 frames. Tests that need a count that disagrees with the data change it afterwards.
WaveDescription Wave(int rate, int bits, int channels, std::vector<uint8_t> data) {
    WaveDescription w;
    w.samplesPerSecond = rate;
    w.bitsPerSample = bits;
    w.channels = channels;
    w.frames = static_cast<uint32_t>(data.size() / (bits / 8) / channels);
    w.data = std::move(data);
    return w;
}

// Writes each sample low byte first, as WAV data is stored: -7 becomes F9 FF FF FF. The cast to
// unsigned makes the shift work on the plain bit pattern of a negative value.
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
    // Opening the device does not switch sound on; that is left to the caller, which is why the
    // tests that play something set enabled themselves.
    EXPECT_FALSE(Engine().enabled);
    EXPECT_EQ(Engine().name, "SoundEngine Singleton");
    EXPECT_NE(dynamic_cast<GameObject*>(&Engine()), nullptr);
}

TEST_F(SoundEngineTest, WithoutADeviceTheGameRunsSilent) {
    machine.SetAudioAvailable(false);
    EXPECT_FALSE(Engine().Init());
    // The loaders are created before the device is tried, so they exist even though Init fails.
    // That is why the load below gets as far as creating the buffer before it is refused.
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
    // Four frames give eight samples, as the output is stereo when a test has not chosen
    // otherwise.
    EXPECT_EQ(machine.PumpAudio(4), std::vector<int16_t>(8, 0));
}

TEST_F(SoundEngineTest, DisabledSoundIgnoresRequestsAndAnswersPlaying) {
    LoadBeep({1000, 2000, 3000});
    Engine().enabled = false;
    Engine().Play("BEEP");
    EXPECT_EQ(Heard(4), std::vector<int16_t>(4, 0));
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    EXPECT_TRUE(Engine().IsPlaying("NEVER_LOADED"));
    // The sound itself knows it was not started; only the engine's answer is forced to true while
    // sound is disabled.
    EXPECT_FALSE(Engine().GetSfx("beep")->IsPlaying());

    Engine().enabled = true;
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    // An unknown label keeps answering true even with sound enabled, so code that starts a sound
    // only when it is not playing leaves it alone.
    EXPECT_TRUE(Engine().IsPlaying("NEVER_LOADED"));
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SoundEngineTest, PlayByLabelReachesTheSpeakers) {
    LoadBeep({1000, 2000, 3000, -4000});
    // Underscores and case do not count when a label is matched, so this finds the sound created
    // as "beep".
    Engine().Play("B_E_E_P");
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    // Two frames more than the sound holds: they must be silence, and by then the one-shot has
    // ended by itself.
    EXPECT_EQ(Heard(6), AtHeadroom(std::vector<int16_t>{1000, 2000, 3000, -4000, 0, 0}));
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    EXPECT_EQ(Heard(2), (std::vector<int16_t>{0, 0}));
}

// The engine remembers which sound a label named; a sound loaded (or loaded
// again) after the label was asked for is the one it names from then on.
TEST_F(SoundEngineTest, ALabelAskedForBeforeItsSoundWasLoadedFindsItAfterwards) {
    LoadBeep({1000, 2000});
    EXPECT_TRUE(Engine().IsPlaying("SOUND_BOOP")) << "a label never loaded answers playing";
    const std::string boop = WriteData("boop.wav", MakeWav(1, 22050, 16, Pcm16({-700, 700})));
    // Created without the underscore, yet SOUND_BOOP must find it, although that label was already
    // looked up once without success.
    ASSERT_TRUE(Engine().CreateSfx("soundboop", boop, 0, false));
    EXPECT_FALSE(Engine().IsPlaying("SOUND_BOOP"));
    Engine().Play("SOUND_BOOP");
    EXPECT_EQ(Heard(2), AtHeadroom(std::vector<int16_t>{-700, 700}));

    Engine().Play("BEEP");
    Heard(1);
    const std::string other = WriteData("beep2.wav", MakeWav(1, 22050, 16, Pcm16({300, 300, 300})));
    ASSERT_TRUE(Engine().CreateSfx("beep", other, 0, false));
    EXPECT_FALSE(Engine().IsPlaying("BEEP")) << "the new sound, not the one that was playing";
    Engine().Play("BEEP");
    EXPECT_EQ(Heard(3), AtHeadroom(std::vector<int16_t>{300, 300, 300}));
}

TEST_F(SoundEngineTest, PlayOnAPlayingSoundRestartsIt) {
    LoadBeep({100, 200, 300, 400, 500, 600});
    Engine().Play("BEEP");
    Heard(3);
    Engine().Play("BEEP");
    // The opening samples return at their plain level. Carrying on from the old position, or
    // mixing a second copy over the first, would give other values.
    EXPECT_EQ(Heard(3), AtHeadroom(std::vector<int16_t>{100, 200, 300}));
}

TEST_F(SoundEngineTest, LoopedSoundRepeatsUntilStopped) {
    LoadBeep({100, 300});
    Engine().PlayLooped("BEEP");
    // Five frames from a two-frame sound cross the loop point twice, and no gap may appear at
    // either crossing.
    EXPECT_EQ(Heard(5), AtHeadroom(std::vector<int16_t>{100, 300, 100, 300, 100}));
    EXPECT_TRUE(Engine().IsPlaying("BEEP"));
    Engine().Stop("BEEP");
    // The sound counts as stopped at once, although its fade is still to be heard.
    EXPECT_FALSE(Engine().IsPlaying("BEEP"));
    Heard(256);  // the stop fades out over one mixing block
    EXPECT_EQ(Heard(2), (std::vector<int16_t>{0, 0}));
}

TEST_F(SoundEngineTest, ALinearVolumeBecomesALinearGain) {
    struct Case {
        float linear;
        long hundredths;
    };
    // 2000 log10(x): half the amplitude is -6 dB, a tenth -20 dB.
    for (const Case& c : {Case{1.0f, 0}, Case{0.5f, -602}, Case{0.4f, -796}, Case{0.1f, -2000}, Case{0.0f, -10000},
                          Case{-0.5f, -10000}, Case{1e-7f, -10000}, Case{3.0f, 0}, Case{std::nanf(""), -10000}}) {
        // The result is rounded, not truncated: 0.4 gives -795.9 and becomes -796. It is held
        // between -10000 and 0, so 1e-7, which would be -14000, and zero, negative or NaN input
        // all end at the bottom, while 3.0 is not amplified.
        EXPECT_EQ(SoundFx::VolumeToHundredthsOfDb(c.linear), c.hundredths) << c.linear;
    }
    LoadBeep({20000, 20000});
    // 2000 log10(0.501) is -600.3, stored as -600. The small loss from storing whole hundredths of
    // a decibel is why the level below is compared with a tolerance.
    Engine().SetVolume("BEEP", 0.501f);
    EXPECT_EQ(Engine().GetSfx("beep")->buffer->GetVolume(), -600);
    Engine().Play("BEEP");
    EXPECT_NEAR(Heard(1)[0], 20000 * 0.501 * platform::Mixer::kHeadroom, 10);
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
    // 8820 frames at 44100 Hz become 4410 at 22050 Hz, each a single 16-bit sample.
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
    // Each channel is halved before the two are added, so the sum cannot overflow, and the
    // truncation shows in the results. 16-bit 32767 and 32767 give 16383 + 16383 = 32766; 32-bit
    // -7 and -7 give -3 - 3 = -6; 8-bit 0xFF and 0x01 give 127 + 0 = 0x7F. At 44100 Hz every
    // second frame is dropped without averaging, and an odd last frame goes too: five frames
    // become two.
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
        // The frame count must agree with the bytes produced, after both the halved rate and the
        // mixdown.
        EXPECT_EQ(out.frames, out.data.size() / (c.in.bitsPerSample / 8) / c.channels);
    }
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(SoundEngineTest, UnsupportedSampleWidthGivesSilenceNotGarbage) {
    // 24 bytes are four frames of 24-bit stereo. At half the rate and in mono they become two
    // frames of three bytes, so the output keeps a valid shape even though its content is silence.
    WaveDescription in = Wave(44100, 24, 2, std::vector<uint8_t>(6 * 4, 0x77));
    WaveDescription out;
    // Old content in the output, which must be replaced completely rather than kept or added to.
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
    // The output is sized by the claimed count: 1000 frames halve to 500, at two bytes each. Only
    // two source frames exist, so the first output sample is 1 / 2 + 2 / 2 = 1 and the next is
    // already silence.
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
    // Neither loader accepts this extension, so the log has no loader line between the request and
    // the failure, unlike the missing WAV above.
    EXPECT_FALSE(Engine().CreateSfx("odd", "data\\odd.mp3", 0, false));
    EXPECT_EQ(TakeLog(),
              "SoundEngine::CreateSfx data\\odd.mp3\nSoundEngine::Load could not load filename data\\odd.mp3\n");

    // A 32-bit file loads, but the device plays only 8 and 16 bits.
    const std::string deep = WriteData("deep.wav", MakeWav(1, 22050, 32, Pcm32({1, 2})));
    // Here the failure comes one step later, when the buffer is created, and still nothing may be
    // stored under the name.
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
    // The mixer outlives the closed device, so it can be asked directly whether the looped sound
    // is really gone.
    ASSERT_NE(machine.GetMixer(), nullptr);
    const size_t samples = 2 * static_cast<size_t>(machine.GetMixer()->OutputChannels());
    // Filled with ones, so that the zeros expected below prove that Mix wrote silence instead of
    // leaving the buffer untouched.
    std::vector<int16_t> out(samples, 1);
    machine.GetMixer()->Mix(out.data(), 2);
    EXPECT_EQ(out, std::vector<int16_t>(samples, 0));
}

TEST_F(SoundEngineTest, PlayAtAPlacePansByThePlayfieldX) {
    struct Case {
        float x;
        float pan;
    };
    // The field's edges are 0.8 of the way to the stereo field's.
    for (const Case& c : {Case{0.0f, -0.8f}, Case{200.0f, -0.4f}, Case{400.0f, 0.0f}, Case{800.0f, 0.8f},
                          Case{-300.0f, -0.8f}, Case{5000.0f, 0.8f}, Case{std::nanf(""), 0.0f}})
        EXPECT_FLOAT_EQ(SoundEngine::PanAt(c.x), c.pan) << c.x;

    // Panning can be heard only with two output channels, so this test does not use LoadBeep,
    // which sets up mono.
    machine.SetAudioOutput(44100, 2);
    ASSERT_TRUE(Engine().Init());
    Engine().enabled = true;
    const std::string name = WriteData("beep.wav", MakeWav(1, 22050, 16, Pcm16(Sine(1, 22050, 22050, 441.0, 8000))));
    ASSERT_TRUE(Engine().CreateSfx("beep", name, 0, true));
    // Borrowed from the loaded sound, which owns the buffer; valid only as long as that sound
    // stays in the engine.
    platform::SoundBuffer* buffer = Engine().GetSfx("beep")->buffer.get();
    Engine().Play("BEEP", 100.0f);
    EXPECT_FLOAT_EQ(buffer->GetPan(), SoundEngine::PanAt(100.0f));
    // The first stretch is thrown away, so the measurement below starts after the mixer's delay,
    // with the tone fully under way.
    machine.PumpAudio(4096);
    const auto left = machine.PumpAudio(4096);
    // Sums the energy of each side: even samples are left, odd ones right. Place 100 gives a pan
    // of -0.6, and the factor of 5 demanded below leaves a wide margin under the theoretical 9.5.
    double l = 0.0, r = 0.0;
    for (size_t i = 0; i + 1 < left.size(); i += 2)
        l += double(left[i]) * left[i], r += double(left[i + 1]) * left[i + 1];
    EXPECT_GT(l, 5.0 * r) << "heard on the left (cos^2 / sin^2 of 18 degrees: 9.5)";
    // Play without a place is centred again, whatever came before.
    Engine().Play("BEEP");
    EXPECT_EQ(buffer->GetPan(), 0.0f);
    // Moves the sound without a new Play: 700 lies as far right of the centre as 100 lies left of
    // it.
    Engine().SetPlace("BEEP", 700.0f);
    EXPECT_FLOAT_EQ(buffer->GetPan(), SoundEngine::PanAt(700.0f));
}

TEST_F(SoundEngineTest, EachPlayPicksAnotherTakeThanTheOneBefore) {
    machine.SetAudioOutput(22050, 1);
    ASSERT_TRUE(Engine().Init());
    Engine().enabled = true;
    // Three takes, each a different constant level.
    for (int take = 1; take <= 3; ++take) {
        const std::string file = "croak" + std::to_string(take) + ".wav";
        const std::string name =
            WriteData(file, MakeWav(1, 22050, 16, Pcm16(std::vector<int16_t>(4096, int16_t(1000 * take)))));
        // The first take creates the sound and the others join it; AddTake does not create a sound
        // of its own, as the check after the loop shows.
        if (take == 1)
            ASSERT_TRUE(Engine().CreateSfx("croak", name, SoundEngine::SFX_VOLUME, false));
        else
            ASSERT_TRUE(Engine().AddTake("croak", name, SoundEngine::SFX_VOLUME, false));
    }
    EXPECT_FALSE(Engine().AddTake("nothing", "data\\croak1.wav", 0, false));
    SoundFx* croak = Engine().GetSfx("croak");
    ASSERT_EQ(croak->TakeCount(), 3u);
    // Set once, after all takes are in, and expected to hold for whichever of them is played.
    Engine().SetVolume("CROAK", 0.5f);
    std::vector<int> heard;
    for (int play = 0; play < 30; ++play) {
        Engine().Play("CROAK");
        const auto out = Heard(8);
        // Undoes the volume and the headroom to get back the take's number: take 2 arrives as 2000
        // * 0.5 * kHeadroom and comes out as 2. Rounding absorbs the mixer's small errors.
        heard.push_back(static_cast<int>(std::lround(out[4] / (0.5 * platform::Mixer::kHeadroom) / 1000.0)));
        // The takes are 4096 frames long so that one is still running here and Stop has something
        // to stop.
        ASSERT_TRUE(Engine().IsPlaying("CROAK"));
        Engine().Stop("CROAK");
        ASSERT_FALSE(Engine().IsPlaying("CROAK"));
        Heard(256);  // let the stopped take fade out before the next one
    }
    std::set<int> takes(heard.begin(), heard.end());
    EXPECT_EQ(takes, (std::set<int>{1, 2, 3})) << "every take is heard, each at the volume set for the sound";
    // Starts at 1 because each play is compared with the one before it.
    for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << i;
}

TEST_F(SoundEngineTest, GroupVolumesAndTheDuckReachTheMixer) {
    // Without a device there is no mixer volume to report, and the answer is full volume.
    EXPECT_FLOAT_EQ(Engine().GroupVolume(platform::MixGroup::Music), 1.0f);
    Engine().SetGroupVolume(platform::MixGroup::Music, 0.3f);  // no device yet: nothing happens
    ASSERT_TRUE(Engine().Init());
    Engine().SetGroupVolume(platform::MixGroup::Music, 0.3f);
    Engine().SetGroupVolume(platform::MixGroup::Effects, 0.6f);
    // Read from the mixer itself, so the engine cannot pass by merely remembering the value it was
    // given.
    EXPECT_FLOAT_EQ(machine.GetMixer()->GroupVolume(platform::MixGroup::Music), 0.3f);
    EXPECT_FLOAT_EQ(Engine().GroupVolume(platform::MixGroup::Effects), 0.6f);
    Engine().SetDucked(true);
    EXPECT_TRUE(machine.GetMixer()->IsDucked());
}
