/*
 * Turns the process environment into the directories the game reads from and writes to.
 * FromEnvironment takes a snapshot of the option, the XDG variables, the home and the binary's
 * place; Resolve works from that snapshot and from what it finds on disk, so a caller can also
 * fill one by hand. Resolve first derives the per-user folders, then searches for the data, then
 * probes whether that place takes files. SettingsFilePath and MoveOldSettings read the resulting
 * fields, so they belong after Resolve.
 */
#include "app/UserPaths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "app/Labels.h"
#include "app/UserSettings.h"
#include "platform/FileService.h"

namespace fs = std::filesystem;

namespace {

const char* const kAppFolder = "tarvellion";
const char* const kSettingsFile = "tarvellion.cfg";

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The XDG rules: a relative or empty value is as good as unset.
std::string XdgBase(const std::string& value, const std::string& home, const char* fallback) {
    // With home "/home/u" and fallback ".config", the values "cfg" and "" both give
    // "/home/u/.config", while "/srv/cfg" comes back as it is. Without a home the result is "",
    // and Resolve then leaves the matching folder empty.
    if (!value.empty() && value[0] == '/') return value;
    if (home.empty()) return "";
    return (fs::path(home) / fallback).lexically_normal().string();
}

std::string Absolute(const std::string& path, const std::string& base) {
    fs::path p(path);
    // The path is folded by its text alone, so it need not exist: "../d" on base "/a/b" gives
    // "/a/d". An absolute path ignores the base, and an empty base leaves a relative path
    // relative.
    if (p.is_relative() && !base.empty()) p = fs::path(base) / p;
    return p.lexically_normal().string();
}

// lexically_normal keeps a final slash, so "/d/" given as the option has to be trimmed to "/d"
// here. The size check leaves the root "/" whole.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

UserPathsInput UserPathsInput::FromEnvironment(const std::string& dataDirOption, const char* argv0) {
    UserPathsInput input;
    input.dataDirOption = dataDirOption;
    std::error_code error;
    input.workingDir = fs::current_path(error).string();
    // /proc/self/exe names the binary itself, whatever PATH or symbolic
    // link started it; argv[0] only helps when it holds a directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    // A bare name was found through PATH, so joining it to the working directory would point at
    // the wrong place. The error is cleared so that the check below judges this second attempt,
    // not the failed link read.
    if (error && argv0 != nullptr && std::string(argv0).find('/') != std::string::npos) {
        error.clear();
        exe = fs::weakly_canonical(fs::path(Absolute(argv0, input.workingDir)), error);
    }
    if (!error && !exe.empty()) input.executableDir = exe.parent_path().string();
    input.xdgDataHome = Environment("XDG_DATA_HOME");
    input.xdgStateHome = Environment("XDG_STATE_HOME");
    input.xdgConfigHome = Environment("XDG_CONFIG_HOME");
    input.home = Environment("HOME");
    // Environment gives "" for an unset and for an empty HOME alike, so the password database is
    // asked in both cases.
    if (input.home.empty()) {
        if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr)
            input.home = user->pw_dir;
    }
    return input;
}

bool UserPaths::HoldsGameData(const std::string& directory) {
    std::string unreadable;
    return HoldsGameData(directory, unreadable);
}

bool UserPaths::HoldsGameData(const std::string& directory, std::string& unreadable) {
    unreadable.clear();
    std::error_code error;
    fs::directory_iterator it(directory, error);
    if (error) {
        // A folder that is not there holds no data; one that is there but
        // cannot be listed is a different fault, and says why.
        if (error != std::errc::no_such_file_or_directory && error != std::errc::not_a_directory)
            unreadable = "cannot read " + directory + ": " + error.message();
        return false;
    }
    // The folder is listed instead of being asked for fixed names, because the letter case on disk
    // is not known: "CONFIG.TXT" and "Config.txt" both match once lowered.
    for (const fs::directory_entry& item : it) {
        std::string name = item.path().filename().string();
        ToLower(name);
        if (name == "config.txt" || name == "tarvellion.dat") return true;
    }
    return false;
}

bool UserPaths::IsWritableDirectory(const std::string& directory) {
    const std::string probe = (fs::path(directory) / (".tarvellion-probe-" + std::to_string(getpid()))).string();
    // O_EXCL makes the call fail when the name is taken, so the unlink below can only hit a file
    // created here. The process id in the name keeps two running games from sharing a probe.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) return errno == EEXIST;  // somebody's probe: the directory takes files
    close(fd);
    unlink(probe.c_str());
    return true;
}

bool UserPaths::MakeDirectories(const std::string& path) {
    if (path.empty()) return false;
    std::error_code error;
    if (fs::is_directory(path, error)) return true;
    // Parents come first: for "/a/b/c" with only "/a" present, the calls go down to "/a", then
    // make "/a/b" and "/a/b/c" on the way back. The root is its own parent and a plain name has an
    // empty one; both tests are needed to end the recursion.
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty() && parent != fs::path(path) && !MakeDirectories(parent.string())) return false;
    // EEXIST may mean that another process made the folder in between, or that a file has the
    // name; the directory check tells them apart.
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return fs::is_directory(path, error);
    return false;
}

bool UserPaths::Resolve(const UserPathsInput& input) {
    *this = UserPaths();
    const std::string dataHome = XdgBase(input.xdgDataHome, input.home, ".local/share");
    const std::string stateHome = XdgBase(input.xdgStateHome, input.home, ".local/state");
    if (!dataHome.empty()) userDataDirectory = (fs::path(dataHome) / kAppFolder).string();
    if (!stateHome.empty()) userStateDirectory = (fs::path(stateHome) / kAppFolder).string();
    const std::string configHome = XdgBase(input.xdgConfigHome, input.home, ".config");
    if (!configHome.empty()) userConfigDirectory = (fs::path(configHome) / kAppFolder).string();

    if (!input.dataDirOption.empty()) {
        const std::string wanted = WithoutTrailingSlash(Absolute(input.dataDirOption, input.workingDir));
        std::string unreadable;
        if (!HoldsGameData(wanted, unreadable)) {
            error = unreadable.empty() ? "no game data (config.txt or Tarvellion.dat) in " + wanted : unreadable;
            return false;
        }
        source = DataSource::Option;
        dataDirectory = wanted;
    } else {
        struct Candidate {
            DataSource source;
            std::string path;
        };
        // The order is the priority, and the first hit ends the search. An empty path marks a
        // place that cannot be formed because its base directory is unknown.
        const Candidate candidates[] = {
            {DataSource::BesideExecutable, input.executableDir.empty() ? "" : input.executableDir + "/data"},
            {DataSource::Installed,
             input.executableDir.empty() ? "" : input.executableDir + "/../share/" + kAppFolder + "/data"},
            {DataSource::InstalledGames,
             input.executableDir.empty() ? "" : input.executableDir + "/../share/games/" + kAppFolder + "/data"},
            {DataSource::WorkingDirectory, input.workingDir.empty() ? "" : input.workingDir + "/data"},
        };
        for (const Candidate& candidate : candidates) {
            if (candidate.path.empty()) continue;
            // From "/usr/games", "/usr/games/../share/games/tarvellion/data" becomes
            // "/usr/share/games/tarvellion/data".
            const std::string path = fs::path(candidate.path).lexically_normal().string();
            std::string unreadable;
            if (HoldsGameData(path, unreadable)) {
                source = candidate.source;
                dataDirectory = path;
                break;
            }
            // A missing folder leaves `unreadable` empty, so the slot stays open until the first
            // place with a real read error fills it. It is kept even if a later candidate
            // succeeds.
            if (unreadableData.empty()) unreadableData = unreadable;
        }
        // The result is still true in this case; a caller learns that nothing was found from
        // `source` staying None.
        if (source == DataSource::None) dataDirectory = Absolute("data", input.workingDir);
    }

    const bool installed = source == DataSource::Installed || source == DataSource::InstalledGames;
    // The && skips the probe for an installed game, so no file is created in its prefix even for a
    // moment.
    const bool keepOldPlaces = !installed && IsWritableDirectory(dataDirectory);
    // Without a home to go to, the old places are the only ones left.
    if (!keepOldPlaces && !userDataDirectory.empty()) {
        saveDirectory = userDataDirectory;
        logDirectory = userStateDirectory;
    }
    return true;
}

std::string UserPaths::WritableFilesDirectory() const { return saveDirectory.empty() ? dataDirectory : saveDirectory; }

std::string UserPaths::SettingsFilePath() const {
    if (!userConfigDirectory.empty()) return userConfigDirectory + "/" + kSettingsFile;
    const std::string directory = WritableFilesDirectory();
    return directory.empty() ? std::string("data/") + kSettingsFile : directory + "/" + kSettingsFile;
}

void UserPaths::MoveOldSettings(std::vector<std::string>& notes) const {
    const std::string target = SettingsFilePath();
    std::error_code error;
    // Anything at the new place, a link too, is the player's from now on.
    if (fs::exists(fs::symlink_status(target, error))) return;
    // The data directory goes first. If both places hold a file, only that one is moved, since any
    // outcome but Missing ends the loop.
    for (const std::string& directory : {dataDirectory, userDataDirectory}) {
        if (directory.empty()) continue;
        const std::string old = directory + "/" + kSettingsFile;
        // Without a config folder the target lies in one of these two directories and cannot be
        // its own source.
        if (old == target) continue;
        // Read once, by the same rules as the settings themselves: a FIFO
        // or a foreign link at the old name is left where it is.
        std::string contents;
        bool cut = false;
        platform::FileOutcome outcome = platform::ReadPlayerFile(old, UserSettings::kMaxFileBytes, contents, cut);
        if (outcome.status == platform::FileStatus::Missing) continue;
        if (!outcome.Ok() || cut) {
            notes.push_back("Cannot move the old settings <" + old + ">: " +
                            (cut ? std::string("it is too long") : outcome.reason) + "; left there.\n");
            return;
        }
        if (!MakeDirectories(fs::path(target).parent_path().string())) {
            notes.push_back("Cannot create the folder of <" + target + ">; the settings stay in <" + old + ">.\n");
            return;
        }
        // A replacement written in full before the old file goes: a crash in
        // between leaves both, never neither.
        outcome = platform::ReplaceFile(target, contents);
        if (!outcome.Ok()) {
            notes.push_back("Could not move the settings from <" + old + "> to <" + target + ">: " + outcome.reason +
                            ".\n");
            return;
        }
        // If the removal fails, the next start finds the target in place and returns at the top,
        // so the old file never overwrites newer settings.
        outcome = platform::RemovePlayerFile(old);
        if (!outcome.Ok()) {
            notes.push_back("Copied the settings from <" + old + "> to <" + target + ">; the old file stays: " +
                            outcome.reason + ".\n");
            return;
        }
        notes.push_back("Moved the settings from <" + old + "> to <" + target + ">.\n");
        return;
    }
}
