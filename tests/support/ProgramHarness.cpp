/*
 * Runs the whole program on a headless platform in a temporary directory while a test steers it.
 * The constructor prepares the files, clock and random seed; Run then installs an idle handler,
 * posts the focus message and stays in RunProgram until the program ends. The test's script is
 * called from that handler, so it runs between the program's own steps and acts mostly by posting
 * messages. The destructor undoes the global settings before the directory goes.
 */
#include "support/ProgramHarness.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/DebugLog.h"
#include "app/Program.h"
#include "app/Randomizer.h"
#include "app/Singleton.h"
#include "app/UserSettings.h"
#include "game/HighScore.h"
#include "resources/FileLoader.h"

namespace testsupport {

std::string BuildDataDirectory() { return std::string(TARVELLION_BINARY_DIR) + "/data"; }

bool HasBuildData() {
    struct stat info {};
    // The presence of config.txt is taken as the sign that the data has been generated.
    return stat((BuildDataDirectory() + "/config.txt").c_str(), &info) == 0;
}

std::string MakeTempDirectory(const std::string& tag) {
    std::string pattern = "/tmp/tarvellion-" + tag + "-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated copy. On
    // failure the result is an empty string, which RemoveTree ignores.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    char* made = mkdtemp(buffer.data());
    return made != nullptr ? std::string(made) : std::string();
}

void RemoveTree(const std::string& path) {
    // rfind from position 0 tests for a prefix. This keeps rm -rf away from an empty path and from
    // anything whose path does not start with /tmp/.
    if (path.empty() || path.rfind("/tmp/", 0) != 0) return;
    std::string command = "rm -rf '" + path + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not remove %s\n", path.c_str());
}

// A file that is missing or cannot be opened reads as an empty string, so callers cannot tell it
// from an empty file.
std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

void LinkDataFiles(const std::string& from, const std::string& to) {
    DIR* source = opendir(from.c_str());
    if (source == nullptr) return;
    while (dirent* entry = readdir(source)) {
        std::string name = entry->d_name;
        // Following the dot entries would recurse without end. High score files, including names
        // that merely begin that way, are left out, so earlier scores do not leak into a run.
        if (name == "." || name == ".." || name.rfind("HighScore.txt", 0) == 0) continue;
        const std::string target = from + "/" + name;
        const std::string link = to + "/" + name;
        struct stat info {};
        // stat follows links, so a link to a folder is treated as a folder too.
        if (stat(target.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
            // A folder of its own, so that a test may take a file out of it.
            mkdir(link.c_str(), 0755);
            LinkDataFiles(target, link);
        } else if (symlink(target.c_str(), link.c_str()) != 0) {
            std::fprintf(stderr, "could not link %s\n", link.c_str());
        }
    }
    closedir(source);
}

ProgramRun::ProgramRun(const std::string& withHighScore) {
    DestroyAllSingletons();
    dir = MakeTempDirectory("run");
    dataDir = dir + "/data";
    mkdir(dataDir.c_str(), 0755);
    LinkDataFiles(BuildDataDirectory(), dataDir);
    if (!withHighScore.empty()) WriteWholeFile(HighScorePath(), withHighScore);
    FileLoader::SetHostDataDirectory(dataDir);
    SetDebugLogDirectory(dir);
    // Nothing a run does may reach the player's own settings, and no run
    // speaks the language of the machine's locale: `language` (English)
    // unless a test says otherwise, or its settings file does.
    setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
    machine.SetAdvanceClockOnWait(true);
    machine.SetTicks(1000);
    // Every run of a test plays the same game; TARVELLION_TEST_SEED=n plays
    // another one, to see that a test does not live on one lucky layout.
    seed = 20240611u;
    // Text that does not start with a number gives the seed 0.
    if (const char* chosen = std::getenv("TARVELLION_TEST_SEED")) seed = static_cast<uint32_t>(std::strtoul(chosen, nullptr, 10));
    Randomizer::Instance().Seed(seed);
}

void ProgramRun::OverrideSettings(const std::string& lines) {
    const std::string path = dataDir + "/config.txt";
    const std::string shipped = ReadWholeFile(BuildDataDirectory() + "/config.txt");
    // config.txt is a link at this point. Writing through it would overwrite the build's own file
    // and change every later run.
    unlink(path.c_str());
    // The lines should end with a newline, or the last one would run into the first shipped line.
    WriteWholeFile(path, lines + shipped);
}

ProgramRun::~ProgramRun() {
    DestroyAllSingletons();
    platform::SetPlatform(nullptr);
    SetDebugLogDirectory("");
    FileLoader::SetHostDataDirectory("data");
    // TARVELLION_KEEP_RUNS=1 keeps each run's log and files for a look afterwards.
    if (std::getenv("TARVELLION_KEEP_RUNS") != nullptr)
        std::fprintf(stderr, "run kept in %s\n", dir.c_str());
    else
        RemoveTree(dir);
}

int ProgramRun::Run(std::function<void(ProgramRun&)> script, int maxWaits) {
    // The script runs on waits 1 to maxWaits: with a limit of 3, the fourth wait sets timedOut and
    // quits instead. After any Quit the handler still counts but no longer calls the script, so a
    // program that is shutting down gets no more input from it.
    machine.SetIdleHandler([this, script, maxWaits]() {
        ++waits;
        if (quitPosted) return;
        if (waits > maxWaits) {
            timedOut = true;
            Quit();
            return;
        }
        if (script) script(*this);
    });
    // The window has the focus from the start, as a freshly opened one does.
    platform::Message focus;
    focus.type = platform::MessageType::FocusGained;
    machine.PostMessage(focus);
    // As the entry point does: the remembered language, else the run's own.
    UserSettings& settings = UserSettingsFile::Instance().values;
    // settings is a reference, so the choice is also seen by later readers of the singleton. A
    // language that UseSettingsFile loaded before Run is kept.
    if (settings.language.empty()) settings.language = language;
    ProgramOptions options;
    options.language = settings.language;
    return RunProgram(machine, options);
}

// Posts the key press alone. Typed text needs Char as well, since no character message is derived
// here.
void ProgramRun::Key(int virtualKey, bool repeat) {
    platform::Message message;
    message.type = platform::MessageType::KeyDown;
    message.key = virtualKey;
    message.repeat = repeat;
    machine.PostMessage(message);
}

void ProgramRun::Char(int character, bool repeat) {
    platform::Message message;
    message.type = platform::MessageType::Char;
    message.character = character;
    message.repeat = repeat;
    machine.PostMessage(message);
}

bool ProgramRun::UseSettingsFile(const std::string& path) { return UserSettingsFile::Instance().Load(path); }

bool ProgramRun::NameEntryTakesKeys() {
    const HighScore& table = HighScore::Instance();
    // Counts on the machine's clock from the start of editing, so a script can hold its typing
    // back until the grace time is over.
    return table.IsEditing() && machine.GetTicks() - table.editStartTime >= HighScore::kNameInputGraceMs;
}

void ProgramRun::MoveMouse(int x, int y) {
    platform::MouseState mouse;
    mouse.x = x;
    mouse.y = y;
    machine.SetMouseState(mouse);
}

void ProgramRun::Click(int x, int y) {
    platform::MouseState mouse;
    mouse.x = x;
    mouse.y = y;
    mouse.leftDown = true;
    machine.SetMouseState(mouse);
    platform::Message message;
    message.type = platform::MessageType::MouseDown;
    message.x = x;
    message.y = y;
    machine.PostMessage(message);
    // The mouse state changes around the two posts as well, for code that polls it instead of
    // reading messages. On return the button is up and the pointer stays at (x, y).
    mouse.leftDown = false;
    message.type = platform::MessageType::MouseUp;
    machine.PostMessage(message);
    machine.SetMouseState(mouse);
}

void ProgramRun::Quit() {
    // Tells the idle handler to leave the script alone from now on.
    quitPosted = true;
    machine.PostQuit(0);
}

std::string ProgramRun::Log() const { return ReadWholeFile(dir + "/debug.txt"); }

uint32_t ProgramRun::PresentedPixel(int x, int y) {
    platform::Surface* surface = machine.GetPrimarySurface();
    // 0 is also the value of a black pixel, so a point outside the surface cannot be told from
    // black.
    if (surface == nullptr || x < 0 || y < 0 || x >= surface->Width() || y >= surface->Height()) return 0;
    uint16_t p = surface->Data()[static_cast<size_t>(y) * surface->PitchPixels() + x];
    uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    // Packs the channels as 0xRRGGBB, widened to 8 bits by repeating their top bits: 0xF800 gives
    // 0xFF0000.
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

uint64_t ProgramRun::PresentedHash() {
    platform::Surface* surface = machine.GetPrimarySurface();
    if (surface == nullptr) return 0;
    uint64_t hash = 1469598103934665603ull;
    const uint16_t* data = surface->Data();
    // Covers the full pitch, so padding at the row ends counts in the hash as well.
    size_t count = static_cast<size_t>(surface->Height()) * surface->PitchPixels();
    for (size_t i = 0; i < count; ++i) {
        // Xor followed by a multiplication makes the order of the pixels matter, not just their
        // values.
        hash ^= data[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace testsupport
