// The game binary: runs the program on the SDL platform.
//
// Before the program starts, the entry point finds the data directory and
// The game binary: runs the program on the SDL platform.
//
// Before the program starts, the entry point finds the data directory and
// the places for the files the game writes (UserPaths), moves a settings file
// of an earlier version to its place, reads the user settings
// (UserSettingsFile) and hands the display ones to the SDL backend, picks the
// language (the remembered one; at the first start the locale's), and
// installs the gamepad mapping. When the program has ended it stores the
// window's state. SIGINT and SIGTERM end the game cleanly (exit code 0). An
// unknown option or a malformed one prints one line and the usage and exits
// with 2, as do a --data-dir without game data and no game data found at
// all. Otherwise the exit code is RunProgram's: 0, 1 after a failure, -1
// (255) without a window or display; an exception that reaches this point
// gives -1 too.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "app/CommandLine.h"
#include "app/DebugLog.h"
#include "app/GamepadMap.h"
#include "app/Program.h"
#include "app/UserPaths.h"
#include "app/UserSettings.h"
#include "game/MessageTable.h"
#include "platform/FileService.h"
#include "platform/sdl/SdlPlatform.h"
#include "resources/FileLoader.h"

#ifndef TARVELLION_VERSION
#error "the build names the version (CMakeLists.txt: project VERSION)"
#endif

namespace {

const char* const kUsage =
    "Usage: tarvellion [--windowed] [--scale=sharp|smooth] [--refresh=HZ] [--data-dir DIR] [--version] [--help]\n";
const char* const kNoGameData =
    "No game data found beside the program, in ../share/tarvellion/data, in ../share/games/tarvellion/data or in "
    "./data";

void PrintHelp() {
    std::printf(
        "Tarvellion - guide the frog across roads and rivers to the water lily.\n"
        "\n"
        "%s"
        "  --windowed            start in a window instead of full screen (this run only)\n"
        "  --scale=sharp         show the 800 x 600 picture in whole multiples, pixels crisp\n"
        "  --scale=smooth        scale the picture to fill the screen, filtered (the default)\n"
        "                        (the scale is remembered for later runs)\n"
        "  --refresh=HZ          pictures a second (50 to 240) instead of the refresh\n"
        "                        rate the display reports (50 when it reports none)\n"
        "  --data-dir DIR        read the game data from DIR\n"
        "  --version             print the version and exit\n"
        "  --help                print this text and exit\n"
        "\n"
        "Keys (the game's own can be changed on the options screen):\n"
        "  Arrow keys, W A S D, keypad arrows   move the frog\n"
        "  Space, Enter  catch insects\n"
        "  P            pause / resume\n"
        "  Escape       in a level: the pause panel (arrows and Enter choose; Escape\n"
        "               again leaves the game); elsewhere back to the title menu;\n"
        "               on the title menu: quit\n"
        "  Alt+Enter    toggle full screen (also F11; remembered)\n"
        "Title menu:\n"
        "  S start   H help   G high scores   O options   E exit\n"
        "  U music on/off   T shadows on/off\n"
        "  On every menu screen the arrow keys move the highlight and Enter presses it.\n"
        "Help: C credits, M menu.  Credits and high scores: M menu.\n"
        "A new high score: type your name (10 letters), Enter to store it.\n"
        "Options: volumes, music, shadows, full screen, scaling, language, keys.\n"
        "\n"
        "Gamepad:\n"
        "  D-pad, left stick   move the frog (held: repeats); on menus: the highlight\n"
        "  A                   catch insects; on menus: press the highlighted button\n"
        "  Start               pause / resume; on the title menu: start\n"
        "  X                   title menu: help; help: credits\n"
        "  Y                   title menu: high scores\n"
        "  B                   help, credits, high scores, options: back\n"
        "  Back                as Escape\n"
        "  Pause panel: d-pad chooses, A takes the item.\n"
        "  New high score: up/down choose the letter, A adds it, B deletes one,\n"
        "  Start stores the name.\n"
        "\n"
        "Language: LC_ALL, LC_MESSAGES or LANG (de*, ru*; else English).\n"
        "\n"
        "Files: the data is found in data/ beside the program, in\n"
        "../share/tarvellion/data or ../share/games/tarvellion/data beside it (an\n"
        "installed game), in ./data, or where --data-dir says. The settings (volumes,\n"
        "language, keys, display) are kept in $XDG_CONFIG_HOME/tarvellion/tarvellion.cfg\n"
        "(~/.config/tarvellion). A build tree keeps HighScore.txt in its data directory\n"
        "and writes debug.txt in the current directory; an installed game (or one whose\n"
        "data directory cannot be written) keeps it in $XDG_DATA_HOME/tarvellion\n"
        "(~/.local/share/tarvellion) and writes debug.txt in $XDG_STATE_HOME/tarvellion\n"
        "(~/.local/state/tarvellion).\n"
        "\n"
        "Motion: a new picture at every refresh of the display (50 Hz where it does\n"
        "not say); \"fixedStep 1\" in tarvellion.cfg keeps a step every 20 ms instead.\n",
        kUsage);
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
void RememberDisplay(const platform::SdlPlatform& machine, UserSettings& settings) {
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
}

}  // namespace

int main(int argc, char** argv) {
    platform::KeepStandardStreamsOpen();
    const CommandLine args = CommandLine::Parse(argc, argv);
    if (!args.error.empty()) {
        std::fprintf(stderr, "tarvellion: %s\n%s", args.error.c_str(), kUsage);
        return 2;
    }
    if (args.help) {
        PrintHelp();
        return 0;
    }
    if (args.version) {
        std::printf("Tarvellion %s\n", TARVELLION_VERSION);
        return 0;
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

    paths.MoveOldSettings(options.startupNotes);
    UserSettingsFile& settingsFile = UserSettingsFile::Instance();
    settingsFile.Load(paths.SettingsFilePath());
    UserSettings& settings = settingsFile.values;
    for (const std::string& note : settings.loadNotes) options.startupNotes.push_back(note);
    if (args.scaleGiven) settings.scaling = args.scaling;
    options.fullScreen = settings.fullScreen && !args.windowed;
    // The first start speaks the locale's language; from then on the
    // remembered one (the options screen changes it).
    if (settings.language.empty())
        settings.language =
            MessageTable::LanguageForLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
    options.language = settings.language;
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
        RememberDisplay(machine, settings);
        settingsFile.SaveIfChanged();
        return code;
    } catch (const std::exception& error) {
        DebugLog("%s\n", error.what());
        return -1;
    } catch (...) {
        DebugLog("Unknown exception caught.\n");
        return -1;
    }
}
