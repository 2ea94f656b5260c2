// What a player hears: the whole program on the headless platform with the
// generated sounds, the mixer pumped in step with the game clock, and the
// output measured as a player's ears would take it: no sample near full
// scale in busy play, silence in the pause but for the theme, the theme
// heard over the beds in a level, the road bed moving with the traffic.
//
// TARVELLION_SOUND_RECORDING=<path> writes each run's output there (raw
// 44100 Hz stereo signed 16-bit, "<path>.<test>.raw") to listen to or to
// look at with sox.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "frog/Frog.h"
#include "game/Game.h"
#include "objects/TrackObject.h"
#include "platform/Mixer.h"
#include "sound/SoundEngine.h"
#include "sound/SoundFx.h"
#include "support/Autopilot.h"
#include "support/ProgramHarness.h"

using testsupport::Autopilot;
using testsupport::ProgramRun;

namespace {

constexpr int kRate = platform::HeadlessPlatform::kAudioRate;
// -0.1 dBFS: the loudest a sample may come.
const int kFullScaleLimit = static_cast<int>(32768.0 * std::pow(10.0, -0.1 / 20.0));

// The output of a run, pumped from the mixer as the game clock moves.
class Recorder {
public:
    void Pump(ProgramRun& run) {
        const uint32_t now = run.machine.GetTicks();
        if (last == 0) last = now;
        const int frames = static_cast<int>((now - last) * static_cast<uint64_t>(kRate) / 1000);
        last += static_cast<uint32_t>(static_cast<uint64_t>(frames) * 1000 / kRate);
        if (frames <= 0) return;
        const std::vector<int16_t> out = run.machine.PumpAudio(frames);
        samples.insert(samples.end(), out.begin(), out.end());
    }
    size_t Frames() const { return samples.size() / 2; }
    void Save(const std::string& name) const {
        const char* path = std::getenv("TARVELLION_SOUND_RECORDING");
        if (path == nullptr) return;
        if (FILE* file = std::fopen((std::string(path) + "." + name + ".raw").c_str(), "wb")) {
            std::fwrite(samples.data(), sizeof(int16_t), samples.size(), file);
            std::fclose(file);
        }
    }

    std::vector<int16_t> samples;  // interleaved stereo

private:
    uint32_t last = 0;
};

int PeakOf(const std::vector<int16_t>& samples, size_t from = 0) {
    int peak = 0;
    for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    return peak;
}

// Mean square (full scale 1) of the mid signal in 150 - 2500 Hz, through two
// second-order high-passes and two low-passes, over frames [from, to).
double BandPower(const std::vector<int16_t>& stereo, size_t from, size_t to) {
    struct Biquad {
        double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        Biquad(bool highPass, double hz) {
            const double w = 2.0 * M_PI * hz / kRate, c = std::cos(w), alpha = std::sin(w) / (2.0 * 0.7071);
            const double a0 = 1.0 + alpha;
            b0 = (highPass ? (1 + c) / 2 : (1 - c) / 2) / a0;
            b1 = (highPass ? -(1 + c) : 1 - c) / a0;
            b2 = b0;
            a1 = -2 * c / a0;
            a2 = (1 - alpha) / a0;
        }
        double Run(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            return y;
        }
    };
    Biquad filters[4] = {{true, 150.0}, {true, 150.0}, {false, 2500.0}, {false, 2500.0}};
    double sum = 0.0;
    for (size_t f = from; f < to; ++f) {
        double v = 0.5 * (stereo[2 * f] + stereo[2 * f + 1]) / 32768.0;
        for (Biquad& filter : filters) v = filter.Run(v);
        sum += v * v;
    }
    return sum / static_cast<double>(to - from);
}

// Starts a game from the title menu (music off first when asked), then
// hands over to `play` once the level runs.
class LevelScript {
public:
    explicit LevelScript(bool music) : music(music) {}

    // True once the game is in the level.
    bool Advance(ProgramRun& run) {
        Game& game = Game::Instance();
        if (started) return true;
        if (game.state != GS_TITLE_MENU || ++waited < 30) return false;
        if (!music && game.musicOn) {
            run.Key('U');
            return false;
        }
        run.Key('S');
        started = true;
        return false;
    }

private:
    bool music;
    bool started = false;
    int waited = 0;
};

}  // namespace

TEST(SoundMixTest, TwoMinutesOfBusyPlayNeverReachFullScale) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
    ProgramRun run;
    Recorder recorder;
    LevelScript start(true);
    Autopilot pilot;
    int deaths = 0, keys = 0;
    GameState previous = GS_LOADING;
    double levelStart = -1.0;
    run.Run([&](ProgramRun& r) {
        recorder.Pump(r);
        if (!start.Advance(r)) return;
        Game& game = Game::Instance();
        if (levelStart < 0.0) levelStart = r.Seconds();
        if (game.state == GS_FROG_DYING && previous != GS_FROG_DYING) ++deaths;
        previous = game.state;
        if (game.level.lives < 2) game.level.lives = 5;
        // Careful and reckless in turns: frogs home, run over, drowned.
        const int phase = static_cast<int>(r.Seconds() - levelStart) / 10;
        pilot.mode = phase % 2 == 0 ? Autopilot::Mode::Careful : Autopilot::Mode::Reckless;
        if (pilot.Step(r) != 0) ++keys;
        if (r.Seconds() - levelStart >= 120.0) r.Quit();
    });
    recorder.Save("busy");
    ASSERT_GE(recorder.Frames(), static_cast<size_t>(120 * kRate));
    RecordProperty("deaths", deaths);
    RecordProperty("keys", keys);
    RecordProperty("peak", PeakOf(recorder.samples));
    EXPECT_GE(deaths, 5) << "not the busy play this is about";
    EXPECT_GE(keys, 100);
    EXPECT_LT(PeakOf(recorder.samples), kFullScaleLimit);
}

// The pause: the idle frog's croak must not start again and again, the beds
// stop; only the theme plays on (at its in-level volume).
TEST(SoundMixTest, ThePauseIsSilentButForTheTheme) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
    for (bool music : {false, true}) {
        SCOPED_TRACE(music ? "music on" : "music off");
        ProgramRun run;
        Recorder recorder;
        LevelScript start(music);
        double pausedAt = -1.0;
        size_t pauseFrame = 0;
        run.Run([&](ProgramRun& r) {
            recorder.Pump(r);
            if (!start.Advance(r)) return;
            Game& game = Game::Instance();
            if (pausedAt < 0.0 && game.state == GS_PLAYING && game.frog.state == FS_IDLE &&
                SoundEngine::Instance().IsPlaying("SOUND_FROG_IDLE")) {
                r.Key('P');
                pausedAt = r.Seconds();
                pauseFrame = recorder.Frames();
            }
            if (pausedAt >= 0.0 && r.Seconds() - pausedAt > 3.0) r.Quit();
        });
        recorder.Save(music ? "pause-music" : "pause-silent");
        ASSERT_GT(pauseFrame, 0u);
        // A quarter of a second for what was ringing to end.
        const size_t from = pauseFrame + kRate / 4;
        ASSERT_GT(recorder.Frames(), from + 2 * kRate);
        const std::vector<int16_t> pause(recorder.samples.begin() + static_cast<std::ptrdiff_t>(2 * from),
                                         recorder.samples.end());
        if (!music) {
            EXPECT_EQ(PeakOf(pause), 0);
            continue;
        }
        // The theme, and not one block of something played over and over:
        // successive 1024-frame blocks are not the same sound.
        double level = 0.0;
        int repeats = 0, blocks = 0;
        for (size_t b = 1024; b + 1024 <= pause.size() / 2; b += 1024, ++blocks) {
            double same = 0.0, a = 0.0, c = 0.0;
            for (size_t f = 0; f < 1024; ++f) {
                const double x = pause[2 * (b + f)], y = pause[2 * (b + f - 1024)];
                same += x * y;
                a += x * x;
                c += y * y;
                level += x * x;
            }
            if (same > 0.95 * std::sqrt(a * c)) ++repeats;
        }
        const double rmsDb = 10.0 * std::log10(level / (1024.0 * blocks) / (32768.0 * 32768.0));
        RecordProperty("pauseThemeDb", static_cast<int>(std::lround(rmsDb)));
        EXPECT_LE(repeats, blocks / 20);
        EXPECT_GT(rmsDb, -45.0) << "the theme plays on during the pause";
    }
}

// With the music on, the band where the theme's melody and chords live is at
// least 3 dB louder than with it off, over the same stretch of the same level.
TEST(SoundMixTest, TheThemeIsHeardOverTheBedsInALevel) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
    double band[2] = {0.0, 0.0};
    for (bool music : {false, true}) {
        ProgramRun run;
        Recorder recorder;
        LevelScript start(music);
        double levelStart = -1.0;
        size_t from = 0;
        run.Run([&](ProgramRun& r) {
            recorder.Pump(r);
            if (!start.Advance(r)) return;
            if (levelStart < 0.0) {
                levelStart = r.Seconds();
                from = recorder.Frames() + kRate;  // after the level's fade-in
            }
            if (r.Seconds() - levelStart > 21.0) r.Quit();
        });
        recorder.Save(music ? "level-music" : "level-silent");
        ASSERT_GT(recorder.Frames(), from + 19 * static_cast<size_t>(kRate));
        band[music ? 1 : 0] = BandPower(recorder.samples, from, from + 19 * static_cast<size_t>(kRate));
    }
    const double gainDb = 10.0 * std::log10(band[1] / band[0]);
    RecordProperty("musicBandGainDb10", static_cast<int>(std::lround(gainDb * 10.0)));
    EXPECT_GE(gainDb, 3.0);
}

// The frog waits on the start strip while the traffic passes: the road bed
// sits where the vehicle nearest the frog is, and the output's balance swings
// with it. To hear the road bed alone, every other sound is put into the
// music group and that group turned down.
TEST(SoundMixTest, TheRoadBedFollowsTheNearestVehicle) {
    if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
    ProgramRun run;
    Recorder recorder;
    LevelScript start(false);
    struct Window {
        size_t frame;
        float pan;
    };
    std::vector<Window> windows;
    int checked = 0, mismatched = 0;
    float leftmost = 1.0f, rightmost = -1.0f;
    double levelStart = -1.0;
    run.Run([&](ProgramRun& r) {
        recorder.Pump(r);
        if (!start.Advance(r)) return;
        Game& game = Game::Instance();
        if (game.state != GS_PLAYING) return;
        SoundEngine& sound = SoundEngine::Instance();
        if (levelStart < 0.0) {
            levelStart = r.Seconds();
            for (const char* other : {"SOUND_FROG_IDLE", "SOUND_AMBIENT_RIVER", "SOUND_AMBIENT_INSECTS",
                                      "SOUND_AMBIENT_ROAD_UNDERGROUND", "SOUND_THEME"})
                sound.SetGroup(other, platform::MixGroup::Music);
            sound.SetGroupVolume(platform::MixGroup::Music, 0.0f);
        }
        const Point p = game.frog.GetCurrentPixel();
        const TrackObject* nearest = nullptr;
        float distance = 1e30f;
        for (Area& area : game.areas) {
            if (area.areaType == AREA_RIVER) continue;
            const TrackObject* object = area.NearestObject(static_cast<float>(p.x), static_cast<float>(p.y));
            if (object == nullptr) continue;
            const float d = std::hypot(object->x - p.x, object->y - p.y);
            if (d < distance) {
                distance = d;
                nearest = object;
            }
        }
        if (nearest != nullptr) {
            const float expected = SoundEngine::PanAt(nearest->x);
            const float pan = sound.GetSfx("soundambientroad")->buffer->GetPan();
            ++checked;
            if (std::fabs(pan - expected) > 1e-4f) ++mismatched;
            leftmost = std::min(leftmost, pan);
            rightmost = std::max(rightmost, pan);
            windows.push_back({recorder.Frames(), pan});
        }
        // A minute: over half of one, the balance's correlation with the
        // bed's place ranged 0.58 to 0.81 with the layout (seeds).
        if (r.Seconds() - levelStart > 60.0) r.Quit();
    });
    recorder.Save("road-balance");
    ASSERT_GT(checked, 500);
    // (The step the level starts in may see its objects before they moved.)
    EXPECT_LE(mismatched, 1);
    // From one side to the other.
    EXPECT_LT(leftmost, -0.3f);
    EXPECT_GT(rightmost, 0.3f);

    // The heard balance over a fifth of a second against the bed's place.
    std::vector<double> pans, balances;
    const size_t span = kRate / 5;
    for (size_t w = 0; w + 10 < windows.size(); w += 10) {
        const size_t from = windows[w].frame;
        if (from + span > recorder.Frames()) break;
        double left = 0.0, right = 0.0;
        for (size_t f = from; f < from + span; ++f) {
            left += static_cast<double>(recorder.samples[2 * f]) * recorder.samples[2 * f];
            right += static_cast<double>(recorder.samples[2 * f + 1]) * recorder.samples[2 * f + 1];
        }
        if (left + right <= 0.0) continue;
        pans.push_back(windows[w + 5].pan);
        balances.push_back(10.0 * std::log10((right + 1.0) / (left + 1.0)));
    }
    ASSERT_GT(pans.size(), 50u);
    double mp = 0, mb = 0;
    for (size_t i = 0; i < pans.size(); ++i) mp += pans[i], mb += balances[i];
    mp /= pans.size(), mb /= balances.size();
    double cov = 0, vp = 0, vb = 0;
    for (size_t i = 0; i < pans.size(); ++i) {
        cov += (pans[i] - mp) * (balances[i] - mb);
        vp += (pans[i] - mp) * (pans[i] - mp);
        vb += (balances[i] - mb) * (balances[i] - mb);
    }
    const double correlation = cov / std::sqrt(vp * vb);
    const auto [low, high] = std::minmax_element(balances.begin(), balances.end());
    RecordProperty("balanceCorrelation100", static_cast<int>(std::lround(correlation * 100.0)));
    RecordProperty("balanceRangeDb10", static_cast<int>(std::lround((*high - *low) * 10.0)));
    // Not 1: the bed is stereo, and the cars in it move on their own.
    EXPECT_GT(correlation, 0.6);
    EXPECT_LT(*low, -3.0);
    EXPECT_GT(*high, 3.0);
}
