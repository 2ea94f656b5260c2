// The one place that opens, replaces and locks the files that come from
// outside the program: the game data, the high-score table, the user
// settings and the debug log. Game code never opens a file itself.
//
// Every open is non-blocking and accepts a regular file only, so a FIFO, a
// device or a directory planted at a name is refused instead of hanging the
// game. Two kinds of file are told apart:
//  - game data is read wherever a link leads (an installed game's data may be
//    a tree of links) as long as the end is a regular file;
//  - the player's own files (table, settings) follow a symbolic link only to
//    a regular file the player owns (a dotfile set-up), and a replacement is
//    then written beside the link's target, so the link stays.
// The debug log never follows a link at its name, at any open.
//
// ReplaceFile never leaves a half-written file: the new contents go to a
// temporary file of a unique name (mkstemp, so nothing planted at a
// predictable name is ever opened) in the same directory, are flushed to the
// disk, renamed over the old file, and the directory itself is flushed; the
// platform is then told (Platform::PlayerFileSaved: the browser build copies
// the file to its lasting storage).
//
// Nothing here writes to the debug log (the log is built on this service):
// every call hands back a FileOutcome whose reason the caller logs. Used by
// both backends alike; the functions may be called before any Platform is
// installed (the entry point reads the user settings first).
#pragma once

#include <cstdio>
#include <string>

namespace platform {

enum class FileStatus {
    Ok,
    Missing,  // no file of that name
    Refused,  // not a regular file, or a link the rules above do not follow
    Failed,   // the system said no: permissions, an I/O error, a full disk
};

struct FileOutcome {
    FileStatus status = FileStatus::Ok;
    std::string reason;  // for the log line; "" when Ok

    bool Ok() const { return status == FileStatus::Ok; }
};

enum class FileOrigin { GameData, PlayerFile };

// An open stdio stream for reading ("rb"), or null with `outcome` saying why.
std::FILE* OpenFileForReading(const std::string& path, FileOrigin origin, FileOutcome& outcome);

// The first `maxBytes` of the player's file `path` (OpenFileForReading's
// rules), `cut` set when the file holds more. A failed read is Failed.
FileOutcome ReadPlayerFile(const std::string& path, size_t maxBytes, std::string& contents, bool& cut);

// Where a replacement of the player's file `path` is written: `path`
// itself, or the target of the link at `path` when that is a regular file the
// player owns. Missing is not a failure here: the file will be created.
FileOutcome ResolvePlayerFile(const std::string& path, std::string& target);

// Replaces the player's file `path` (after ResolvePlayerFile) with exactly
// `contents`. On failure the old file is untouched and no temporary file is
// left behind.
FileOutcome ReplaceFile(const std::string& path, const std::string& contents);

// Removes the player's file `path` (a link at the name goes, never what it
// points to). A missing file is no failure.
FileOutcome RemovePlayerFile(const std::string& path);

// The debug log: appends `text` (creating the file), or empties the file.
FileOutcome AppendToLogFile(const std::string& path, const std::string& text);
FileOutcome EmptyLogFile(const std::string& path);

// An exclusive advisory lock (flock) on the file `path`, created when
// missing and left in place afterwards. Acquire waits a little for another
// process that holds it, then gives up rather than hang. Released by
// Release() or the destructor.
class FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    FileOutcome Acquire(const std::string& path);
    void Release();
    bool IsHeld() const { return descriptor >= 0; }

private:
    int descriptor = -1;
};

// Opens /dev/null on whichever of the standard descriptors 0, 1 and 2 is
// closed, so that no later open (the X connection, a data file) is handed
// one of them and then written to as standard error (TARVELLION_TRACE=1
// with standard error closed wrote the trace into the X connection). The
// entry point calls it first thing.
void KeepStandardStreamsOpen();

}  // namespace platform
