// What a player feels of the game flow: one play step of the busiest level
// (seven areas, traffic, insects, shadows, drawn into the back buffer) and the
// start-up from the entry point to the first title frame, both on the real
// data the build generated.
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "app/DebugLog.h"
#include "app/Program.h"
#include "app/Randomizer.h"
#include "app/Singleton.h"
#include "game/Game.h"
#include "graphics/DirectDraw.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"

namespace {

// A private directory for the log and a data directory that links to the
// build's data, so that the high-score file written at start-up stays out of
// the build's data. `config`, when given, is written as config.txt instead.
class Scratch {
public:
    explicit Scratch(const std::string& config = "") {
        char pattern[] = "/tmp/tarvellion-bench-XXXXXX";
        if (mkdtemp(pattern) != nullptr) dir = pattern;
        std::string data = dir + "/data";
        mkdir(data.c_str(), 0755);
        std::string source = std::string(TARVELLION_BINARY_DIR) + "/data";
        if (DIR* d = opendir(source.c_str())) {
            while (dirent* e = readdir(d)) {
                std::string name = e->d_name;
                if (name == "." || name == ".." || name.rfind("HighScore", 0) == 0) continue;
                if (!config.empty() && name == "config.txt") continue;
                if (symlink((source + "/" + name).c_str(), (data + "/" + name).c_str()) != 0) continue;
            }
            closedir(d);
        }
        if (!config.empty()) {
            if (FILE* file = std::fopen((data + "/config.txt").c_str(), "wb")) {
                std::fwrite(config.data(), 1, config.size(), file);
                std::fclose(file);
            }
        }
        FileLoader::SetHostDataDirectory(data);
        SetDebugLogDirectory(dir);
    }
    ~Scratch() {
        SetDebugLogDirectory("");
        FileLoader::SetHostDataDirectory("data");
        if (dir.rfind("/tmp/tarvellion-bench-", 0) == 0) {
            std::string command = "rm -rf '" + dir + "'";
            if (std::system(command.c_str()) != 0) dir.clear();
        }
    }
    std::string dir;
};

bool HasData() {
    struct stat info {};
    return stat((std::string(TARVELLION_BINARY_DIR) + "/data/config.txt").c_str(), &info) == 0;
}

// Runs the program until the first title frame has been presented, then
// calls `atTitle` (from inside the main loop) and ends the run.
int RunToTitle(platform::HeadlessPlatform& machine, const std::function<void()>& atTitle) {
    DestroyAllSingletons();
    machine.SetAdvanceClockOnWait(true);
    bool done = false;
    machine.SetIdleHandler([&]() {
        if (done) return;
        Game& game = Game::Instance();
        if (game.state == GS_TITLE_MENU && machine.PresentCount() > 0) {
            done = true;
            atTitle();
            machine.PostQuit(0);
        }
    });
    platform::Message focus;
    focus.type = platform::MessageType::FocusGained;
    machine.PostMessage(focus);
    int code = RunProgram(machine);
    DestroyAllSingletons();
    platform::SetPlatform(nullptr);
    return code;
}

std::string ShippedConfig() {
    std::string text;
    if (FILE* file = std::fopen((std::string(TARVELLION_BINARY_DIR) + "/data/config.txt").c_str(), "rb")) {
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, got);
        std::fclose(file);
    }
    return text;
}

// Start-up as shipped (range 0), and with the shipped config.txt behind
// 200,000 lines of other keys (range 1): every lookup then finds its key
// after them.
void BM_StartupToTitle(benchmark::State& state) {
    if (!HasData()) {
        state.SkipWithError("no generated data in the build directory");
        return;
    }
    std::string config;
    if (state.range(0) == 1) {
        const std::string shipped = ShippedConfig();
        size_t lines = 0;
        for (char c : shipped) lines += c == '\n' ? 1 : 0;
        char line[64];
        for (size_t i = 0; lines + i < 200000; ++i) {
            std::snprintf(line, sizeof line, "paddingKey%06zu %zu\n", i, i);
            config += line;
        }
        config += shipped;
    }
    Scratch scratch(config);
    for (auto _ : state) {
        platform::HeadlessPlatform machine;
        auto start = std::chrono::steady_clock::now();
        double seconds = 0.0;
        RunToTitle(machine, [&]() {
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_StartupToTitle)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A new game at level 15 (seven areas from the world's first), seeded.
Game& StartBusiestLevelGame() {
    Randomizer::Instance().Seed(2024);
    Game& game = Game::Instance();
    game.NewGame();
    game.level.levelIndex = 14;
    game.level.firstArea = 0;
    return game;
}

// The set-up of the busiest level, whose lanes run initInterval seconds in
// that one step before the level is shown: as shipped (20 s) and at the top
// of its range (40 s).
void BM_SetUpBusiestLevel(benchmark::State& state) {
    if (!HasData()) {
        state.SkipWithError("no generated data in the build directory");
        return;
    }
    const std::string interval = "initInterval " + std::to_string(state.range(0)) + "\n";
    Scratch scratch(interval + ShippedConfig());
    platform::HeadlessPlatform machine;
    RunToTitle(machine, [&]() {
        Game& game = StartBusiestLevelGame();
        for (auto _ : state) game.SetUpLevel();
    });
}
BENCHMARK(BM_SetUpBusiestLevel)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void BM_PlayStepBusiestLevel(benchmark::State& state) {
    if (!HasData()) {
        state.SkipWithError("no generated data in the build directory");
        return;
    }
    Scratch scratch;
    platform::HeadlessPlatform machine;
    size_t areas = 0, insects = 0, objects = 0;
    // Steps that ended early (a death stops the step before the top layers and the HUD).
    size_t cutShort = 0;
    RunToTitle(machine, [&]() {
        Game& game = StartBusiestLevelGame();
        game.SetUpLevel();
        game.shadowsOn = true;
        game.SetState(GS_PLAYING);
        // Let the zoom transition finish so that the steps draw into the back buffer.
        for (int i = 0; i < 40; ++i) {
            machine.AdvanceTicks(20);
            game.Tick(true);
        }
        if (DirectDraw::Instance().fading || game.state != GS_PLAYING) {
            state.SkipWithError("the level did not come up: still in its transition or left the play state");
            return;
        }
        for (auto _ : state) {
            game.level.timeLeft = 200.0f;
            game.state = GS_PLAYING;
            machine.AdvanceTicks(20);
            game.RunStateHandler(0.02f);
            if (game.state != GS_PLAYING) ++cutShort;
        }
        areas = game.areas.size();
        insects = game.insects.size();
        for (Area& area : game.areas)
            for (ObjectTrack& track : area.tracks) objects += track.objects.size();
    });
    state.counters["areas"] = static_cast<double>(areas);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["insects"] = static_cast<double>(insects);
    state.counters["cutShort"] = static_cast<double>(cutShort);
}
// A fixed number of steps: the level then plays the same way in every run
// (the seeded traffic and insects), and two builds are measured on the same frames.
BENCHMARK(BM_PlayStepBusiestLevel)->Unit(benchmark::kMicrosecond)->Iterations(20000);

}  // namespace
