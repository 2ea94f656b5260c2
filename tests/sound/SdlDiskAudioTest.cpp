// The SDL backend really plays: SDL's "disk" audio driver writes what the
// device would have sent to the speakers into a file, and the file must hold
// our mixed signal: a looped effect and a streamed Ogg tune refilled on SDL's
// timer thread, both audible at their own pitch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "SoundTestSupport.h"
#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "platform/sdl/SdlPlatform.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace {

bool HasAudioDriver(const char* name) {
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i)
        if (std::string(SDL_GetAudioDriver(i)) == name) return true;
    return false;
}

// Amplitude of the `hz` component of one channel of interleaved stereo.
double ToneAmplitude(const std::vector<int16_t>& stereo, size_t firstFrame, size_t frames, double hz, int rate) {
    double re = 0.0, im = 0.0;
    for (size_t i = 0; i < frames; ++i) {
        const double phase = 2.0 * M_PI * hz * static_cast<double>(i) / rate;
        const double s = stereo[2 * (firstFrame + i)];
        re += s * std::cos(phase);
        im += s * std::sin(phase);
    }
    return 2.0 * std::sqrt(re * re + im * im) / static_cast<double>(frames);
}

class SdlDiskAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        directory = std::filesystem::temp_directory_path() / ("tarvellion-disk-audio-" + std::to_string(seed()));
        std::filesystem::create_directories(directory / "data");
        output = directory / "speakers.raw";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        DestroyAllSingletons();
        SetDebugLogDirectory(directory.string());
        FileLoader::SetHostDataDirectory((directory / "data").string());
    }

    void TearDown() override {
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
        unsetenv("SDL_DISKAUDIOFILE");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SetDebugLogDirectory("");
        FileLoader::SetHostDataDirectory("data");
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }

    void WriteData(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream out(directory / "data" / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path directory;
    std::filesystem::path output;
};

}  // namespace

TEST_F(SdlDiskAudioTest, TheDiskDriverReceivesTheMixedSignal) {
    if (!HasAudioDriver("disk")) GTEST_SKIP() << "this SDL has no disk audio driver";
    using soundtest::Sine;
    WriteData("beep.wav", soundtest::MakeWav(1, 22050, 16, soundtest::Pcm16(Sine(1, 22050, 22050, 441.0, 8000))));
    WriteData("tune.ogg", soundtest::EncodeOgg(1, 22050, Sine(1, 22050, 22050 * 3, 220.5, 6000)));
    {
        platform::SdlPlatform host;
        platform::SetPlatform(&host);
        SoundEngine& engine = SoundEngine::Instance();
        ASSERT_TRUE(engine.Init()) << host.LastError();
        engine.enabled = true;
        ASSERT_TRUE(engine.CreateSfx("beep", "data\\beep.wav", SoundEngine::SFX_VOLUME, false));
        ASSERT_TRUE(
            engine.CreateSfx("tune", "data\\tune.ogg", SoundEngine::SFX_VOLUME | SoundEngine::SFX_STREAMING, false));
        engine.PlayLooped("BEEP");
        engine.PlayLooped("TUNE");
        // The stream is heard 30000 bytes (0.68 s) behind the play cursor.
        // Wait for 1.5 s of output, however slowly a busy machine writes it.
        const auto wanted = static_cast<std::uintmax_t>(44100 * 4 * 3 / 2);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        std::error_code error;
        while (std::chrono::steady_clock::now() < deadline &&
               (!std::filesystem::exists(output, error) || std::filesystem::file_size(output, error) < wanted))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        engine.Shutdown();
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
    }

    std::ifstream in(output, std::ios::binary);
    ASSERT_TRUE(in.good());
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> stereo(raw.size() / 2);
    std::memcpy(stereo.data(), raw.data(), stereo.size() * 2);
    const size_t frames = stereo.size() / 2;
    ASSERT_GT(frames, 44100u / 2) << "the device wrote too little";

    // Some fifth of a second must carry both tones at their levels (the
    // effect at full volume, the stream through Vorbis).
    constexpr size_t kWindow = 8820;
    double bestBeep = 0.0, bestTune = 0.0;
    for (size_t start = 0; start + kWindow <= frames; start += kWindow / 2) {
        const double beep = ToneAmplitude(stereo, start, kWindow, 441.0, 44100);
        const double tune = ToneAmplitude(stereo, start, kWindow, 220.5, 44100);
        if (std::min(beep / 8000.0, tune / 6000.0) > std::min(bestBeep / 8000.0, bestTune / 6000.0)) {
            bestBeep = beep;
            bestTune = tune;
        }
    }
    RecordProperty("beepAmplitude", static_cast<int>(bestBeep));
    RecordProperty("tuneAmplitude", static_cast<int>(bestTune));
    RecordProperty("framesWritten", static_cast<int>(frames));
    // Both are centred: each side carries 1/sqrt(2) of them, and the bus
    // sums 3 dB down.
    const double side = std::sqrt(0.5) * platform::Mixer::kHeadroom;
    EXPECT_NEAR(bestBeep, 8000.0 * side, 400.0);
    EXPECT_NEAR(bestTune, 6000.0 * side, 600.0);
}
