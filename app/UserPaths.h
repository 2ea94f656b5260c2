// Where the game finds its data and where it writes its own files.
//
// The data directory is the first of these that holds game data (config.txt
// or the container Tarvellion.dat, in any letter case):
//   1. the directory given with --data-dir (nothing else is tried then);
//   2. data/ beside the executable (a build tree, an unpacked archive);
//   3. ../share/tarvellion/data from the executable's directory (an
//      installed game: <prefix>/bin/tarvellion finds <prefix>/share/...);
//   4. ../share/games/tarvellion/data (Debian's layout for games:
//      /usr/games/tarvellion finds /usr/share/games/...);
//   5. data/ in the working directory (the old way; also the path kept when
//      nothing is found, source None, with which the entry point stops).
//
// Writable files: when the data directory is writable and not the installed
// one, HighScore.txt stays in it and debug.txt is written in the working
// directory, exactly as in a build tree. Otherwise HighScore.txt goes to
// $XDG_DATA_HOME/tarvellion (~/.local/share/tarvellion) and debug.txt to
// $XDG_STATE_HOME/tarvellion (~/.local/state/tarvellion). An installed data
// directory counts as read-only even for a user who could write it: a game
// must not scribble into its installation prefix.
//
// The user settings (tarvellion.cfg) are configuration, not data: they live
// in $XDG_CONFIG_HOME/tarvellion (~/.config/tarvellion) for every game, a
// build tree's too; only when no home is known at all do they stay beside the
// high scores. A settings file left in the old places (the data directory,
// $XDG_DATA_HOME/tarvellion) by an earlier version is moved over once.
//
// Resolve() decides once at start-up (main.cpp); the high-score table asks
// for its directory here. Before Resolve() (tests) every directory is "",
// which means the old places.
#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"

// What the resolution looks at; FromEnvironment() fills it from the process.
struct UserPathsInput {
    std::string dataDirOption;  // --data-dir, "" when not given
    std::string executableDir;  // directory of the running binary, "" when unknown
    std::string workingDir;
    std::string xdgDataHome;  // the variables as set, "" when unset
    std::string xdgStateHome;
    std::string xdgConfigHome;
    std::string home;

    static UserPathsInput FromEnvironment(const std::string& dataDirOption, const char* argv0);
};

class UserPaths : public Singleton<UserPaths> {
public:
    enum class DataSource { None, Option, BesideExecutable, Installed, InstalledGames, WorkingDirectory };

    // Fills every field below. False (reason in `error`) only when
    // --data-dir names a directory without game data.
    bool Resolve(const UserPathsInput& input);

    // Creates the directory `path` and its missing parents (mode 0700, as
    // the XDG rules ask). True when it exists afterwards.
    static bool MakeDirectories(const std::string& path);
    // True when a file can be created in `directory` (tried for real: access()
    // says yes to root on a read-only mount).
    static bool IsWritableDirectory(const std::string& directory);
    // True when `directory` holds config.txt or Tarvellion.dat. A folder that
    // exists but cannot be listed sets `unreadable` to "cannot read DIR: <reason>".
    static bool HoldsGameData(const std::string& directory);
    static bool HoldsGameData(const std::string& directory, std::string& unreadable);

    // Where HighScore.txt goes: saveDirectory, or the data directory when
    // that is "".
    std::string WritableFilesDirectory() const;
    // $XDG_CONFIG_HOME/tarvellion/tarvellion.cfg, or beside the high scores
    // when no home is known.
    std::string SettingsFilePath() const;
    // Moves a settings file of an earlier version (in the data directory or
    // in userDataDirectory) to SettingsFilePath() when nothing is there yet,
    // creating its directory: read once through the file service (a FIFO or
    // a foreign link is left alone), written there as an atomic replacement,
    // then removed. The notes say what happened, for the log.
    void MoveOldSettings(std::vector<std::string>& notes) const;

    DataSource source = DataSource::None;
    std::string dataDirectory;     // host path; "" before Resolve()
    std::string saveDirectory;     // "" = the data directory
    std::string logDirectory;      // "" = the working directory
    std::string userDataDirectory;   // $XDG_DATA_HOME/tarvellion, "" when no home is known
    std::string userStateDirectory;  // $XDG_STATE_HOME/tarvellion, "" when no home is known
    std::string userConfigDirectory;  // $XDG_CONFIG_HOME/tarvellion, "" when no home is known
    std::string error;
    // "cannot read DIR: <reason>" for the first place searched that exists
    // but cannot be read ("" when there was none): what to say instead of
    // "no game data" when nothing was found.
    std::string unreadableData;
};
