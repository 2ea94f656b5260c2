// Writes every sound of the game: the effects as 16-bit mono WAVE files
// (the croak in several takes), the ambient beds as stereo ones, the two
// tunes as Ogg Vorbis, each under the normalised label the game loads it by. The sounds are independent, so
// they are made on all cores; each has its own seeded noise source, so the
// files are the same whatever the order the threads finish in.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Generators.h"
#include "audio/AmbientLoops.h"
#include "audio/Mastering.h"
#include "audio/SoundEffects.h"
#include "audio/SoundFileWriter.h"
#include "audio/Tunes.h"

namespace {

using audio::Rng;
using audio::Signal;

enum class Kind { EFFECT, IDLE, AMBIENT, MUSIC };

struct SoundJob {
    const char* label;
    Kind kind;
    Signal (*make)(Rng&);
    // Further takes, written as <stem>2.wav, <stem>3.wav, ...
    int takes = 1;
    Signal (*makeTake)(Rng&) = nullptr;
};

// The mix as a player hears it, per channel: effects are matched on their
// loudest 200 ms and lead (a centred one reaches each side 3 dB down, at
// -18 dB). The idle croak, which comes back every two seconds for as long as
// the frog waits, and the stereo beds (at their file level when the frog is
// close; three of them play at once) sit 10 to 12 dB under the effects. The theme, 8 dB down in a level,
// stays clearly heard over beds and croak, and in the menus plays just under
// where the effects would.
constexpr double kEffectLoudnessDb = -15.0;
constexpr double kIdleLoudnessDb = -27.0;
constexpr double kAmbientLoudnessDb = -33.0;
constexpr double kMusicLoudnessDb = -17.0;
// The second channel of a bed is a separate rendering of the same scene,
// each side carrying this much of the other: an inter-channel correlation
// of 2c / (1 + c^2), about 0.6, wide but still one place.
constexpr float kBedCrossfeed = 0.33f;
// Vorbis rings a little above the input on sharp attacks; leave it room.
constexpr float kMusicCeiling = 0.70f;
constexpr float kMusicQuality = 0.4f;

Signal Theme(Rng&) { return audio::MakeTheme(); }
Signal HighScore(Rng&) { return audio::MakeHighScoreTune(); }

// The idle frog restarts this whenever it has ended: the pause after the
// "rib-bit" keeps it from croaking without a breath.
Signal PaddedCroak(Signal croak) {
    croak.resize(audio::Samples(2.2), 0.0f);
    return croak;
}

Signal Croak(Rng& rng) { return PaddedCroak(audio::MakeCroak(rng)); }

Signal CroakTake(Rng& rng) {
    const audio::CroakTake take = audio::DrawCroakTake(rng);
    return PaddedCroak(audio::MakeCroak(rng, take));
}

// The load order of the game; the tunes first because they take longest.
const SoundJob kJobs[] = {
    {"SOUND_THEME", Kind::MUSIC, Theme},
    {"SOUND_HIGHSCORE", Kind::MUSIC, HighScore},
    {"SOUND_FROG_DROWN", Kind::EFFECT, audio::MakeDrown},
    {"SOUND_FROG_EAT", Kind::EFFECT, audio::MakeEat},
    {"SOUND_FROG_MOVE", Kind::EFFECT, audio::MakeHop},
    {"SOUND_FROG_JUMP", Kind::EFFECT, audio::MakeRocketWhoosh},
    {"SOUND_FROG_KNOCKED_OVER", Kind::EFFECT, audio::MakeKnockedOver},
    {"SOUND_FROG_BLOCKED_MOVE", Kind::EFFECT, audio::MakeBlockedKnock},
    {"SOUND_FROG_PICK_STAR", Kind::EFFECT, audio::MakeStarSparkle},
    {"SOUND_FROG_PIERCED", Kind::EFFECT, audio::MakePierced},
    {"SOUND_FROG_IDLE", Kind::IDLE, Croak, 4, CroakTake},
    {"SOUND_LEVEL_FINISHED", Kind::EFFECT, audio::MakeFrogHome},
    {"SOUND_LEVEL_FINISHED_FULL_LEVEL", Kind::EFFECT, audio::MakeLevelDone},
    {"SOUND_MENU_BUTTON_CLICK", Kind::EFFECT, audio::MakeMenuClick},
    {"SOUND_GAME_OVER", Kind::EFFECT, audio::MakeGameOver},
    {"SOUND_BONUS_LIFE", Kind::EFFECT, audio::MakeBonusLife},
    {"SOUND_LOSE_LIFE", Kind::EFFECT, audio::MakeLoseLife},
    {"SOUND_COUNT_DOWN", Kind::EFFECT, audio::MakeCountDown},
    {"SOUND_RAGTOP_CLOSED_CRASH", Kind::EFFECT, audio::MakeRagtopClosedCrash},
    {"SOUND_RAGTOP_OPEN_CRASH", Kind::EFFECT, audio::MakeRagtopOpenCrash},
    {"SOUND_SMALL_CAR_CRASH", Kind::EFFECT, audio::MakeSmallCarCrash},
    {"SOUND_TRUCK_CRASH", Kind::EFFECT, audio::MakeTruckCrash},
    {"SOUND_FROG_KILL_BOX_DROWN", Kind::EFFECT, audio::MakeBoxDrown},
    {"SOUND_FROG_KILL_BOX_HAMMER", Kind::EFFECT, audio::MakeHammerBonk},
    {"SOUND_FROG_KILL_CHEZ_FRED", Kind::EFFECT, audio::MakeChefClatter},
    {"SOUND_FROG_KILL_GARBAGE", Kind::EFFECT, audio::MakeGarbageCrunch},
    {"SOUND_TRUCK_BREAK", Kind::EFFECT, audio::MakeBrakeSqueal},
    {"SOUND_DIVE", Kind::EFFECT, audio::MakeDive},
    {"SOUND_HIPPO_ANGRY", Kind::EFFECT, audio::MakeHippoAngry},
    {"SOUND_FROG_KILL_BOX_RED_BUTTON", Kind::EFFECT, audio::MakeRedButtonBuzz},
    {"SOUND_FROG_KILL_AQUARIUM", Kind::EFFECT, audio::MakeAquariumGlass},
    {"SOUND_FROG_KILL_BOX_BOMB", Kind::EFFECT, audio::MakeBombBoom},
    {"SOUND_FROG_KILL_CEMENT_MIXER", Kind::EFFECT, audio::MakeCementMixer},
    {"SOUND_FROG_KILL_ELECTRIC", Kind::EFFECT, audio::MakeElectricZap},
    {"SOUND_FROG_KILL_PIRANHA", Kind::EFFECT, audio::MakePiranhaChomp},
    {"SOUND_AMBIENT_RIVER", Kind::AMBIENT, audio::MakeRiverLoop},
    {"SOUND_AMBIENT_ROAD", Kind::AMBIENT, audio::MakeTrafficLoop},
    {"SOUND_AMBIENT_INSECTS", Kind::AMBIENT, audio::MakeInsectLoop},
    {"SOUND_AMBIENT_ROAD_UNDERGROUND", Kind::AMBIENT, audio::MakeTunnelLoop},
};

// The game's label normalisation: underscores out, A-Z lower-cased.
std::string FileStem(const char* label) {
    std::string stem;
    for (const char* c = label; *c != '\0'; ++c) {
        if (*c == '_') continue;
        stem += (*c >= 'A' && *c <= 'Z') ? static_cast<char>(*c - 'A' + 'a') : *c;
    }
    return stem;
}

uint64_t Seed(const char* label) {
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (const char* c = label; *c != '\0'; ++c) hash = (hash ^ static_cast<uint8_t>(*c)) * 1099511628211ull;
    return hash;
}

bool WriteEffect(const std::string& path, Signal signal, double loudnessDb) {
    // Whatever still rings when the buffer ends must not stop with a click.
    audio::Fade(signal, 0.0, 0.012);
    audio::MasterEffect(signal, loudnessDb);
    return audio::WriteWave(path, signal);
}

// Two renderings of the bed with their own random events, each fed a little
// into the other side.
bool WriteBed(const std::string& path, const SoundJob& job) {
    Rng leftRng(Seed(job.label));
    Rng rightRng(Seed(job.label) ^ 0x5A5A5A5A5A5A5A5Aull);
    const Signal first = job.make(leftRng);
    const Signal second = job.make(rightRng);
    Signal left(first.size()), right(first.size());
    for (size_t i = 0; i < first.size(); ++i) {
        const float other = i < second.size() ? second[i] : 0.0f;
        left[i] = first[i] + kBedCrossfeed * other;
        right[i] = other + kBedCrossfeed * first[i];
    }
    audio::MasterStereoLoop(left, right, kAmbientLoudnessDb);
    return audio::WriteWave(path, left, right);
}

bool MakeSound(const std::string& dataDir, const SoundJob& job) {
    Rng rng(Seed(job.label));
    const std::string path = dataDir + "/" + FileStem(job.label);
    switch (job.kind) {
    case Kind::EFFECT:
    case Kind::IDLE: {
        const double loudness = job.kind == Kind::IDLE ? kIdleLoudnessDb : kEffectLoudnessDb;
        bool ok = WriteEffect(path + ".wav", job.make(rng), loudness);
        for (int take = 2; take <= job.takes && ok; ++take) {
            Rng takeRng(Seed(job.label) + static_cast<uint64_t>(take));
            ok = WriteEffect(path + std::to_string(take) + ".wav", job.makeTake(takeRng), loudness);
        }
        return ok;
    }
    case Kind::AMBIENT: return WriteBed(path + ".wav", job);
    case Kind::MUSIC: {
        Signal signal = job.make(rng);
        audio::MasterLoop(signal, kMusicLoudnessDb, kMusicCeiling);
        return audio::WriteOggVorbis(path + ".ogg", signal, kMusicQuality);
    }
    }
    return false;
}

}  // namespace

bool GenerateSounds(const std::string& dataDir) {
    const size_t count = sizeof(kJobs) / sizeof(kJobs[0]);
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    auto work = [&]() {
        for (size_t i = next++; i < count; i = next++) {
            if (!MakeSound(dataDir, kJobs[i])) {
                std::fprintf(stderr, "tarvellion-data: could not make %s\n", kJobs[i].label);
                failed = true;
            }
        }
    };
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (std::thread& thread : pool) thread.join();
    return !failed;
}
