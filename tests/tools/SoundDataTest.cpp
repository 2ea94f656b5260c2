// The sounds tarvellion-data writes, checked the way the game meets them:
// every file is read through the game's own WavLoader or OggLoader from a
// data directory, then measured: format and length, peak, loudness against
// the other sounds, and for the loops the seam where the end runs into the
// start. A second run must give the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/Singleton.h"
#include "resources/DataLimits.h"
#include "resources/FileLoader.h"
#include "resources/ResourceFixtures.h"
#include "sound/OggLoader.h"
#include "sound/WavLoader.h"

namespace {

enum class Use { EFFECT, AMBIENT, MUSIC };

struct SoundCase {
    const char* label;
    Use use;
};

// The game's sound list in load order.
const SoundCase kSounds[] = {
    {"SOUND_HIGHSCORE", Use::MUSIC},
    {"SOUND_FROG_DROWN", Use::EFFECT},
    {"SOUND_FROG_EAT", Use::EFFECT},
    {"SOUND_FROG_MOVE", Use::EFFECT},
    {"SOUND_FROG_JUMP", Use::EFFECT},
    {"SOUND_FROG_KNOCKED_OVER", Use::EFFECT},
    {"SOUND_FROG_BLOCKED_MOVE", Use::EFFECT},
    {"SOUND_FROG_PICK_STAR", Use::EFFECT},
    {"SOUND_FROG_PIERCED", Use::EFFECT},
    {"SOUND_FROG_IDLE", Use::EFFECT},
    {"SOUND_LEVEL_FINISHED", Use::EFFECT},
    {"SOUND_LEVEL_FINISHED_FULL_LEVEL", Use::EFFECT},
    {"SOUND_MENU_BUTTON_CLICK", Use::EFFECT},
    {"SOUND_GAME_OVER", Use::EFFECT},
    {"SOUND_BONUS_LIFE", Use::EFFECT},
    {"SOUND_LOSE_LIFE", Use::EFFECT},
    {"SOUND_COUNT_DOWN", Use::EFFECT},
    {"SOUND_RAGTOP_CLOSED_CRASH", Use::EFFECT},
    {"SOUND_RAGTOP_OPEN_CRASH", Use::EFFECT},
    {"SOUND_SMALL_CAR_CRASH", Use::EFFECT},
    {"SOUND_TRUCK_CRASH", Use::EFFECT},
    {"SOUND_FROG_KILL_BOX_DROWN", Use::EFFECT},
    {"SOUND_FROG_KILL_BOX_HAMMER", Use::EFFECT},
    {"SOUND_FROG_KILL_CHEZ_FRED", Use::EFFECT},
    {"SOUND_FROG_KILL_GARBAGE", Use::EFFECT},
    {"SOUND_TRUCK_BREAK", Use::EFFECT},
    {"SOUND_DIVE", Use::EFFECT},
    {"SOUND_HIPPO_ANGRY", Use::EFFECT},
    {"SOUND_FROG_KILL_BOX_RED_BUTTON", Use::EFFECT},
    {"SOUND_FROG_KILL_AQUARIUM", Use::EFFECT},
    {"SOUND_FROG_KILL_BOX_BOMB", Use::EFFECT},
    {"SOUND_FROG_KILL_CEMENT_MIXER", Use::EFFECT},
    {"SOUND_FROG_KILL_ELECTRIC", Use::EFFECT},
    {"SOUND_FROG_KILL_PIRANHA", Use::EFFECT},
    {"SOUND_THEME", Use::MUSIC},
    {"SOUND_AMBIENT_RIVER", Use::AMBIENT},
    {"SOUND_AMBIENT_ROAD", Use::AMBIENT},
    {"SOUND_AMBIENT_INSECTS", Use::AMBIENT},
    {"SOUND_AMBIENT_ROAD_UNDERGROUND", Use::AMBIENT},
};

constexpr int kRate = 22050;
// The idle croak comes in takes: soundfrogidle.wav, soundfrogidle2.wav, ...
constexpr size_t kCroakTakes = 4;
// -1 dBFS in 16-bit samples.
const double kPeakLimit = 32767.0 * std::pow(10.0, -1.0 / 20.0);

std::string Extension(Use use) { return use == Use::MUSIC ? ".ogg" : ".wav"; }

// One channel of 16-bit interleaved data.
std::vector<double> Samples(const WaveDescription& wave, int channel = 0) {
    const size_t channels = static_cast<size_t>(std::max(1, wave.channels));
    std::vector<double> out(wave.data.size() / 2 / channels);
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t at = 2 * (i * channels + static_cast<size_t>(channel));
        out[i] = static_cast<int16_t>(wave.data[at] | (wave.data[at + 1] << 8));
    }
    return out;
}

// The measurement the levels are judged by: a 100 Hz second-order high-pass
// (the ear barely counts the rumble below), then RMS relative to full scale.
std::vector<double> Weighted(const std::vector<double>& x) {
    const double w = 2.0 * M_PI * 100.0 / kRate, alpha = std::sin(w) / (2.0 * 0.7071), c = std::cos(w);
    const double a0 = 1 + alpha;
    const double b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, b2 = b0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
    std::vector<double> y(x.size());
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        y[i] = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x[i], y2 = y1, y1 = y[i];
    }
    return y;
}

double Db(double meanSquare) { return 10.0 * std::log10(std::max(meanSquare, 1e-12) / (32768.0 * 32768.0)); }

// The loudest 200 ms: what a player hears of a short effect.
double ShortTermDb(const std::vector<double>& x) {
    const std::vector<double> y = Weighted(x);
    const size_t window = kRate / 5, hop = kRate / 20;
    double loudest = 0.0;
    for (size_t start = 0; start < y.size(); start += hop) {
        double sum = 0.0;
        for (size_t i = start; i < std::min(y.size(), start + window); ++i) sum += y[i] * y[i];
        loudest = std::max(loudest, sum / window);
    }
    return Db(loudest);
}

double AverageDb(const std::vector<double>& x) {
    const std::vector<double> y = Weighted(x);
    double sum = 0.0;
    for (double v : y) sum += v * v;
    return Db(sum / std::max<size_t>(1, y.size()));
}

double PeakOf(const std::vector<double>& x) {
    double peak = 0.0;
    for (double v : x) peak = std::max(peak, std::fabs(v));
    return peak;
}

double PercentileJump(const std::vector<double>& x, double fraction) {
    std::vector<double> jumps(x.size() - 1);
    for (size_t i = 0; i + 1 < x.size(); ++i) jumps[i] = std::fabs(x[i + 1] - x[i]);
    const size_t at = static_cast<size_t>(fraction * (jumps.size() - 1));
    std::nth_element(jumps.begin(), jumps.begin() + static_cast<long>(at), jumps.end());
    return jumps[at];
}

double RmsOf(const std::vector<double>& x, size_t from, size_t count) {
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i) sum += x[i] * x[i];
    return std::sqrt(sum / count);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

bool RunDataTool(const std::filesystem::path& dir) {
    const std::string command = std::string("\"") + TARVELLION_BINARY_DIR + "/tarvellion-data\" \"" + dir.string() +
                                "\" --sounds-only >/dev/null";
    return std::system(command.c_str()) == 0;
}

struct Decoded {
    WaveDescription wave;
    std::vector<double> samples;  // the left channel of a stereo bed
    std::vector<double> right;    // empty for mono
};

class SoundDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = std::make_unique<testfix::TempDir>();
        generated = RunDataTool(root->path / "data");
    }
    static void TearDownTestSuite() { root.reset(); }

    void SetUp() override {
        ASSERT_TRUE(generated) << "tarvellion-data (built into " << TARVELLION_BINARY_DIR
                               << ") did not write the sounds";
        DestroyAllSingletons();
        oldDataDirectory = FileLoader::HostDataDirectory();
        FileLoader::SetHostDataDirectory((root->path / "data").string());
        SetDebugLogDirectory(root->path.string());
        ResetDebugLog();
    }
    void TearDown() override {
        DestroyAllSingletons();
        FileLoader::SetHostDataDirectory(oldDataDirectory);
        SetDebugLogDirectory("");
    }

    // Read as the game reads it: "data\" + normalised label + extension,
    // through the loader that accepts the name.
    static bool Load(const SoundCase& sound, Decoded& out) {
        const std::string name = "data\\" + MakeLabel(sound.label) + Extension(sound.use);
        return LoadFile(name, sound.use, out);
    }

    static bool LoadFile(const std::string& name, Use use, Decoded& out) {
        const bool loaded = use == Use::MUSIC ? OggLoader().Load(name, out.wave) : WavLoader().Load(name, out.wave);
        out.samples = Samples(out.wave);
        if (out.wave.channels == 2) out.right = Samples(out.wave, 1);
        return loaded;
    }

    static const Decoded& Get(const SoundCase& sound) {
        static std::map<std::string, Decoded> cache;
        auto it = cache.find(sound.label);
        if (it == cache.end()) {
            Decoded decoded;
            Load(sound, decoded);
            it = cache.emplace(sound.label, std::move(decoded)).first;
        }
        return it->second;
    }

    static double EffectsMedianDb() {
        std::vector<double> levels;
        for (const SoundCase& sound : kSounds) {
            if (sound.use == Use::EFFECT && std::string(sound.label) != "SOUND_FROG_IDLE")
                levels.push_back(ShortTermDb(Get(sound).samples));
        }
        return Median(levels);
    }

    static std::unique_ptr<testfix::TempDir> root;
    static bool generated;
    std::string oldDataDirectory;
};

std::unique_ptr<testfix::TempDir> SoundDataTest::root;
bool SoundDataTest::generated = false;

TEST_F(SoundDataTest, EveryLabelHasExactlyItsOneFileInTheGamesFormat) {
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(root->path / "data")) files += entry.is_regular_file();
    EXPECT_EQ(files, std::size(kSounds) + kCroakTakes - 1);

    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.label);
        const std::string stem = MakeLabel(sound.label);
        const std::string other = sound.use == Use::MUSIC ? ".wav" : ".ogg";
        // The game tries ".wav" first: a stray one would shadow the tune.
        EXPECT_FALSE(std::filesystem::exists(root->path / "data" / (stem + other)));

        Decoded decoded;
        ASSERT_TRUE(Load(sound, decoded));
        EXPECT_EQ(decoded.wave.samplesPerSecond, kRate);
        EXPECT_EQ(decoded.wave.bitsPerSample, 16);
        // The beds are stereo (the game keeps their width); the rest mono.
        EXPECT_EQ(decoded.wave.channels, sound.use == Use::AMBIENT ? 2 : 1);
        EXPECT_EQ(decoded.wave.frames, decoded.samples.size());
        const double seconds = static_cast<double>(decoded.wave.frames) / kRate;
        if (sound.use == Use::EFFECT) {
            EXPECT_GE(seconds, 0.05);
            EXPECT_LE(seconds, 3.0);
        } else if (sound.use == Use::AMBIENT) {
            EXPECT_GE(seconds, 4.0);
            EXPECT_LE(seconds, 20.0);
        } else {
            EXPECT_GE(seconds, std::string(sound.label) == "SOUND_THEME" ? 60.0 : 20.0);
            EXPECT_LE(seconds, 120.0);
        }
    }
}

// The readers refuse a file past its kind's limit: every file the tool
// writes stays within half of it, so the limit keeps its margin.
TEST_F(SoundDataTest, EverySoundStaysWithinHalfItsSizeLimit) {
    for (const SoundCase& sound : kSounds) {
        const auto path = root->path / "data" / (MakeLabel(sound.label) + Extension(sound.use));
        const DataKind kind = sound.use == Use::MUSIC ? DataKind::Music : DataKind::Sound;
        EXPECT_LE(2 * std::filesystem::file_size(path), MaxDataBytes(kind)) << path;
    }
}

TEST_F(SoundDataTest, NoSoundComesWithinOneDecibelOfClipping) {
    for (const SoundCase& sound : kSounds) {
        const std::vector<double>& samples = Get(sound).samples;
        ASSERT_FALSE(samples.empty()) << sound.label;
        EXPECT_LE(PeakOf(samples), kPeakLimit) << sound.label;
        EXPECT_LE(PeakOf(Get(sound).right), kPeakLimit) << sound.label;
        // ... and none is so quiet that the limit says nothing (the beds,
        // mastered well under everything else, may peak lower).
        EXPECT_GE(PeakOf(samples), kPeakLimit / (sound.use == Use::AMBIENT ? 8.0 : 4.0)) << sound.label;
    }
}

TEST_F(SoundDataTest, EffectsAreEquallyLoudAndTheBedsAndMusicSitUnderThem) {
    const double effects = EffectsMedianDb();
    std::printf("%-34s %8s %10s %10s\n", "sound", "peak dB", "short dB", "avg dB");
    for (const SoundCase& sound : kSounds) {
        const std::vector<double>& samples = Get(sound).samples;
        const double shortTerm = ShortTermDb(samples);
        const double average = AverageDb(samples);
        std::printf("%-34s %8.2f %10.2f %10.2f\n", sound.label, 20.0 * std::log10(PeakOf(samples) / 32768.0), shortTerm,
                    average);
        // As heard: a centred mono effect reaches each side 3 dB down, a
        // stereo bed at its file level, the theme 8 dB down in a level. The
        // idle croak, back every two seconds, sits with the beds.
        if (std::string(sound.label) == "SOUND_FROG_IDLE") {
            EXPECT_GE(effects - shortTerm, 10.0) << sound.label;
            EXPECT_LE(effects - shortTerm, 14.0) << sound.label;
        } else if (sound.use == Use::EFFECT) {
            EXPECT_NEAR(shortTerm, effects, 3.0) << sound.label;
        } else if (sound.use == Use::AMBIENT) {
            EXPECT_GE(effects - average, 15.0) << sound.label;
            EXPECT_LE(effects - average, 21.0) << sound.label;
        } else {
            EXPECT_GE(effects - average, 0.0) << sound.label;
            EXPECT_LE(effects - average, 6.0) << sound.label;
        }
    }
}

TEST_F(SoundDataTest, LoopsRunFromTheirEndIntoTheirStartWithoutASeam) {
    for (const SoundCase& sound : kSounds) {
        if (sound.use == Use::EFFECT) continue;
        SCOPED_TRACE(sound.label);
        for (const std::vector<double>* channel : {&Get(sound).samples, &Get(sound).right}) {
            if (channel->empty()) continue;
            const std::vector<double>& x = *channel;
            ASSERT_GT(x.size(), static_cast<size_t>(kRate));
            // The step the mixer takes when it wraps is no bigger than the
            // steps the file takes anyway.
            EXPECT_LE(std::fabs(x.front() - x.back()), PercentileJump(x, 0.99));
            // A steady bed does not jump in level either: its last and first
            // tenth of a second match within 3 dB. (A tune may well go from a
            // quiet last beat to a loud downbeat.)
            if (sound.use == Use::MUSIC) continue;
            const size_t tenth = kRate / 10;
            const double tail = RmsOf(x, x.size() - tenth, tenth), head = RmsOf(x, 0, tenth);
            EXPECT_LE(std::fabs(20.0 * std::log10(std::max(tail, 1.0) / std::max(head, 1.0))), 3.0);
        }
    }
}

TEST_F(SoundDataTest, TheBedsAreWideButStillOnePlace) {
    for (const SoundCase& sound : kSounds) {
        if (sound.use != Use::AMBIENT) continue;
        SCOPED_TRACE(sound.label);
        const Decoded& bed = Get(sound);
        ASSERT_EQ(bed.right.size(), bed.samples.size());
        double lr = 0.0, ll = 0.0, rr = 0.0;
        for (size_t i = 0; i < bed.samples.size(); ++i) {
            lr += bed.samples[i] * bed.right[i];
            ll += bed.samples[i] * bed.samples[i];
            rr += bed.right[i] * bed.right[i];
        }
        // Not the same signal twice (1), not two unrelated ones (0).
        const double correlation = lr / std::sqrt(ll * rr);
        EXPECT_GE(correlation, 0.3);
        EXPECT_LE(correlation, 0.9);
        // And balanced: neither side louder.
        EXPECT_NEAR(10.0 * std::log10(ll / rr), 0.0, 1.0);
    }
}

// Lengths of a croak take: where it first and last rises above -40 dBFS.
struct Extent {
    size_t first = 0;
    size_t last = 0;
};

Extent ExtentOf(const std::vector<double>& x) {
    const double threshold = 32768.0 * 0.01;
    Extent extent;
    for (size_t i = 0; i < x.size(); ++i) {
        if (std::fabs(x[i]) < threshold) continue;
        if (extent.last == 0) extent.first = i;
        extent.last = i;
    }
    return extent;
}

// The strongest period between 4 and 10 ms (the croak's voice), as Hz.
double VoiceHz(const std::vector<double>& x, const Extent& extent) {
    double best = -1.0;
    size_t bestLag = 0;
    for (size_t lag = kRate / 250; lag <= kRate / 100; ++lag) {
        double sum = 0.0;
        for (size_t i = extent.first; i + lag <= extent.last; ++i) sum += x[i] * x[i + lag];
        if (sum > best) {
            best = sum;
            bestLag = lag;
        }
    }
    return static_cast<double>(kRate) / static_cast<double>(bestLag);
}

TEST_F(SoundDataTest, TheCroakTakesVaryALittleAndAllStartAtOnce) {
    Decoded first;
    ASSERT_TRUE(LoadFile("data\\soundfrogidle.wav", Use::EFFECT, first));
    const Extent plain = ExtentOf(first.samples);
    const double plainHz = VoiceHz(first.samples, plain);
    const double plainDb = ShortTermDb(first.samples);
    std::set<size_t> ends = {plain.last};
    for (size_t take = 2; take <= kCroakTakes; ++take) {
        SCOPED_TRACE(take);
        Decoded other;
        ASSERT_TRUE(LoadFile("data\\soundfrogidle" + std::to_string(take) + ".wav", Use::EFFECT, other));
        EXPECT_EQ(other.wave.channels, 1);
        EXPECT_EQ(other.wave.frames, first.wave.frames);
        const Extent extent = ExtentOf(other.samples);
        // The croak starts when the idle frog starts it, whichever take.
        EXPECT_LE(extent.first, plain.first + kRate / 200);
        EXPECT_NEAR(ShortTermDb(other.samples), plainDb, 1.0);
        EXPECT_NEAR(VoiceHz(other.samples, extent) / plainHz, 1.0, 0.08);
        ends.insert(extent.last);
    }
    // The rhythm differs from take to take.
    EXPECT_EQ(ends.size(), kCroakTakes);
}

TEST_F(SoundDataTest, EffectsStartAndEndInSilenceSoTheyDoNotClick) {
    for (const SoundCase& sound : kSounds) {
        if (sound.use != Use::EFFECT) continue;
        const std::vector<double>& x = Get(sound).samples;
        EXPECT_LE(std::fabs(x.front()), 64.0) << sound.label;
        EXPECT_LE(std::fabs(x.back()), 64.0) << sound.label;
    }
}

TEST_F(SoundDataTest, RegeneratingChangesNoByte) {
    testfix::TempDir again;
    ASSERT_TRUE(RunDataTool(again.path / "data"));
    for (const auto& entry : std::filesystem::directory_iterator(root->path / "data")) {
        const std::string name = entry.path().filename().string();
        const testfix::Bytes first = testfix::ReadBytes(root->path / "data" / name);
        const testfix::Bytes second = testfix::ReadBytes(again.path / "data" / name);
        ASSERT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == second) << name;
    }
}

}  // namespace
