// The game binary: runs the program on the SDL platform.
//
// Before the program starts, the entry point finds the data directory and
// the places for the files the game writes (UserPaths), reads the remembered
// display settings (UserSettings) and hands them to the SDL backend, and
// installs the gamepad mapping; the locale picks the language of the texts. When the program has ended it stores the
// display settings again. SIGINT and SIGTERM end the game cleanly (exit
// code 0). Unknown arguments are ignored; a malformed option, a --data-dir
// without game data and no game data found at all exit with 2. Otherwise
// the exit code is RunProgram's: 0, 1 after a failure, -1 (255) without a
// window or display; an exception that reaches this point gives -1 too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/DebugLog.h"
#include "app/FramePacer.h"
#include "app/GamepadMap.h"
#include "app/Program.h"
#include "app/UserPaths.h"
#include "app/UserSettings.h"
#include "game/MessageTable.h"
#include "platform/FileService.h"
#include "platform/sdl/SdlPlatform.h"
#include "resources/FileLoader.h"

namespace {

const char* const kNoGameData = "No game data found beside the program, in ../share/tarvellion/data or in ./data";

void PrintHelp() {
    std::printf(
        "Tarvellion - guide the frog across roads and rivers to the water lily.\n"
        "\n"
        "Usage: tarvellion [--windowed] [--scale=sharp|smooth] [--refresh=HZ] [--data-dir DIR] [--help]\n"
        "  --windowed            start in a window instead of full screen (this run only)\n"
        "  --scale=sharp         show the 800 x 600 picture in whole multiples, pixels crisp\n"
        "  --scale=smooth        scale the picture to fill the screen, filtered (the default)\n"
        "                        (the scale is remembered for later runs)\n"
        "  --refresh=HZ          pictures a second (50 to 240) instead of the refresh\n"
        "                        rate the display reports (50 when it reports none)\n"
        "  --data-dir DIR        read the game data from DIR\n"
        "  --help                print this text and exit\n"
        "\n"
        "Keys:\n"
        "  Arrow keys   move the frog\n"
        "  Space        catch insects\n"
        "  P            pause / resume\n"
        "  Escape       in a level: the pause panel (arrows and Enter choose; Escape\n"
        "               again leaves the game); elsewhere back to the title menu;\n"
        "               on the title menu: quit\n"
        "  Alt+Enter    toggle full screen (also F11; remembered)\n"
        "Title menu:\n"
        "  S start   H help   G high scores   E exit\n"
        "  U music on/off   T shadows on/off\n"
        "Help: C credits, M menu.  Credits and high scores: M menu.\n"
        "A new high score: type your name (10 letters), Enter to store it.\n"
        "\n"
        "Gamepad:\n"
        "  D-pad, left stick   move the frog (held: repeats)\n"
        "  A                   catch insects; on the title menu: start\n"
        "  Start               pause / resume; on the title menu: start\n"
        "  X                   title menu: help; help: credits\n"
        "  Y                   title menu: high scores\n"
        "  B                   help, credits, high scores: back to the title menu\n"
        "  Back                as Escape\n"
        "  Pause panel: d-pad chooses, A takes the item.\n"
        "  New high score: up/down choose the letter, A adds it, B deletes one,\n"
        "  Start stores the name.\n"
        "\n"
        "Language: LC_ALL, LC_MESSAGES or LANG (de*, ru*; else English).\n"
        "\n"
        "Files: the data is found in data/ beside the program, in\n"
        "../share/tarvellion/data beside it (an installed game), in ./data, or where\n"
        "--data-dir says. A build tree keeps HighScore.txt and tarvellion.cfg in its\n"
        "data directory and writes debug.txt in the current directory; an installed\n"
        "game (or one whose data directory cannot be written) keeps them in\n"
        "$XDG_DATA_HOME/tarvellion (~/.local/share/tarvellion) and writes debug.txt in\n"
        "$XDG_STATE_HOME/tarvellion (~/.local/state/tarvellion).\n"
        "\n"
        "Motion: a new picture at every refresh of the display (50 Hz where it does\n"
        "not say); \"fixedStep 1\" in tarvellion.cfg keeps a step every 20 ms instead.\n");
}

struct Arguments {
    bool help = false;
    bool windowed = false;
    bool scaleGiven = false;
    UserSettings::Scaling scaling = UserSettings::Scaling::Smooth;
    double refreshRate = 0.0;
    std::string dataDir;
    std::string error;
};

// A number of Hz (59.94 too) within the rates the pacing follows.
bool ParseRefreshRate(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || *end != '\0' || !(hz >= FramePacer::kLowestRate && hz <= FramePacer::kHighestRate))
        return false;
    out = hz;
    return true;
}

Arguments ParseArguments(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc && args.error.empty(); ++i) {
        const std::string arg = argv[i];
        if (arg == "--help") {
            args.help = true;
        } else if (arg == "--windowed") {
            args.windowed = true;
        } else if (arg.rfind("--scale=", 0) == 0) {
            args.scaleGiven = UserSettings::ParseScaling(arg.substr(8), args.scaling);
            if (!args.scaleGiven) args.error = "--scale wants sharp or smooth, not \"" + arg.substr(8) + "\"";
        } else if (arg.rfind("--refresh=", 0) == 0) {
            if (!ParseRefreshRate(arg.substr(10), args.refreshRate))
                args.error = "--refresh wants a rate from 50 to 240 Hz, not \"" + arg.substr(10) + "\"";
        } else if (arg == "--data-dir" || arg.rfind("--data-dir=", 0) == 0) {
            if (arg.size() > 10) {
                args.dataDir = arg.substr(11);
            } else if (i + 1 < argc) {
                args.dataDir = argv[++i];
            }
            if (args.dataDir.empty()) args.error = "--data-dir wants a directory";
        }
    }
    return args;
}

// Why no data was found: a place that is there but cannot be read says so,
// with its reason ("cannot read DIR: Permission denied").
std::string NoGameData(const UserPaths& paths) {
    return paths.unreadableData.empty() ? kNoGameData : paths.unreadableData;
}

// Makes the directories the writable files go to and points the debug log
// at its place. The notes say what the log should tell about it.
void PrepareWritablePlaces(UserPaths& paths, std::vector<std::string>& notes) {
    std::string note;
    if (!paths.saveDirectory.empty() && !UserPaths::MakeDirectories(paths.saveDirectory)) {
        FormatString(note, "Cannot create <%s>: the high scores will not be kept.\n", paths.saveDirectory.c_str());
        notes.push_back(note);
    }
    if (!paths.logDirectory.empty() && !UserPaths::MakeDirectories(paths.logDirectory)) paths.logDirectory.clear();
    SetDebugLogDirectory(paths.logDirectory);
    // A working directory that takes no files (a launcher may start us in /)
    // must not cost the log: the state directory takes it instead.
    if (!ResetDebugLog() && paths.logDirectory.empty() && UserPaths::MakeDirectories(paths.userStateDirectory)) {
        paths.logDirectory = paths.userStateDirectory;
        SetDebugLogDirectory(paths.logDirectory);
    }
    if (paths.source == UserPaths::DataSource::None) {
        FormatString(note, "%s.\n", NoGameData(paths).c_str());
        notes.push_back(note);
    }
    if (!paths.saveDirectory.empty()) {
        FormatString(note, "Data directory <%s>; high scores and settings in <%s>.\n", paths.dataDirectory.c_str(),
                     paths.saveDirectory.c_str());
        notes.push_back(note);
    }
}

// What the window looked like at the end, for the next start. Only the
// player's own switches change the full-screen choice.
void RememberDisplay(const platform::SdlPlatform& machine, const UserSettings& loaded, UserSettings settings,
                     const std::string& path) {
    if (!machine.HasWindow()) return;
    if (machine.PlayerFullScreenToggles() > 0) settings.fullScreen = machine.IsFullScreen();
    int width = 0;
    int height = 0;
    machine.GetWindowedSize(width, height);
    if (width >= UserSettings::kMinWindowWidth && height >= UserSettings::kMinWindowHeight &&
        width <= UserSettings::kMaxWindowSide && height <= UserSettings::kMaxWindowSide) {
        settings.windowWidth = width;
        settings.windowHeight = height;
    }
    if (settings.Text() != loaded.Text()) settings.Save(path);
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepStandardStreamsOpen();
    const Arguments args = ParseArguments(argc, argv);
    if (args.help) {
        PrintHelp();
        return 0;
    }
    if (!args.error.empty()) {
        std::fprintf(stderr, "tarvellion: %s (see --help)\n", args.error.c_str());
        return 2;
    }
    UserPaths& paths = UserPaths::Instance();
    if (!paths.Resolve(UserPathsInput::FromEnvironment(args.dataDir, argv[0]))) {
        std::fprintf(stderr, "tarvellion: %s\n", paths.error.c_str());
        return 2;
    }
    ProgramOptions options;
    PrepareWritablePlaces(paths, options.startupNotes);
    if (paths.source == UserPaths::DataSource::None) {
        // Nothing to play: say where the game looked, in the log too, and stop.
        for (const std::string& note : options.startupNotes) DebugLog("%s", note.c_str());
        std::fprintf(stderr, "tarvellion: %s (try --data-dir DIR).\n", NoGameData(paths).c_str());
        return 2;
    }
    FileLoader::SetHostDataDirectory(paths.dataDirectory);

    const std::string settingsPath = paths.SettingsFilePath();
    UserSettings loaded;
    loaded.Load(settingsPath);
    for (const std::string& note : loaded.loadNotes) options.startupNotes.push_back(note);
    UserSettings settings = loaded;
    if (args.scaleGiven) settings.scaling = args.scaling;
    options.fullScreen = settings.fullScreen && !args.windowed;
    options.language =
        MessageTable::LanguageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    options.refreshRate = args.refreshRate;
    options.fixedStep = settings.fixedStep;

    try {
        platform::SdlPlatform machine;
        platform::SdlPlatform::InstallQuitSignalHandlers();
        machine.SetWindowedSize(settings.windowWidth, settings.windowHeight);
        // The old fixed beat hands each frame over at once, as it always did.
        machine.SetVsync(!settings.fixedStep);
        machine.SetWindowIconFiles(paths.dataDirectory + "/icon.bmp", paths.dataDirectory + "/iconAlpha.bmp");
        machine.SetScaleMode(settings.scaling == UserSettings::Scaling::Sharp ? platform::ScaleMode::Sharp
                                                                              : platform::ScaleMode::Smooth);
        machine.SetGamepadKeyMapper(&GamepadKeyForGame);
        const int code = RunProgram(machine, options);
        RememberDisplay(machine, loaded, settings, settingsPath);
        return code;
    } catch (const std::exception& error) {
        DebugLog("%s\n", error.what());
        return -1;
    } catch (...) {
        DebugLog("Unknown exception caught.\n");
        return -1;
    }
}
