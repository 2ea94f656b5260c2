/*
 * Keeps one mutex-guarded note of whether the run has failed and why, and turns it into the text
 * for the player. Clearing it opens the note for a new cause, and later causes are ignored until
 * it is cleared again. The report copies the cause under the lock and does its path work after
 * letting go.
 */
#include "app/FatalFailure.h"

#include <filesystem>
#include <mutex>

#include "app/DebugLog.h"
#include "resources/FileLoader.h"

namespace {

struct Note {
    std::mutex mutex;
    bool failed = false;
    std::string cause;
};

Note& TheNote() {
    static Note note;
    return note;
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // When no absolute path can be made, the path is shown as it was given.
    return error ? path : absolute.lexically_normal().string();
}

}  // namespace

void ClearFatalFailure() {
    Note& note = TheNote();
    std::lock_guard<std::mutex> guard(note.mutex);
    note.failed = false;
    note.cause.clear();
}

void NoteFatalFailure(const std::string& cause) {
    Note& note = TheNote();
    std::lock_guard<std::mutex> guard(note.mutex);
    if (note.failed) return;
    note.failed = true;
    note.cause = cause;
}

bool HasFatalFailure() {
    Note& note = TheNote();
    std::lock_guard<std::mutex> guard(note.mutex);
    return note.failed;
}

std::string FatalFailureReport() {
    std::string cause;
    {
        Note& note = TheNote();
        std::lock_guard<std::mutex> guard(note.mutex);
        cause = note.cause;
    }
    while (!cause.empty() && (cause.back() == '\n' || cause.back() == '\r' || cause.back() == ' ')) cause.pop_back();
    if (cause.empty()) cause = "an unknown failure";
    // The cause cannot be empty here, which back() needs. "Disk full\n" has lost its line end and
    // now becomes "Disk full."
    if (cause.back() != '.' && cause.back() != '!') cause += '.';
    std::string where = "the data folder " + AbsolutePath(FileLoader::HostDataDirectory());
    // The loader is asked only if it exists, so a failure before that still gets a report, naming
    // the data folder.
    if (Singleton<FileLoader>::Exists() && FileLoader::Instance().UsesContainer())
        where = "the container " + AbsolutePath(FileLoader::Instance().ContainerHostPath());
    // A message box does not wrap long lines: one part per line.
    return "Tarvellion stopped: " + cause + "\nIt looked for its data in " + where + ";\nthe log is " +
           AbsolutePath(DebugLogPath()) + ".";
}

void ShowFatalFailure() { ShowError(FatalFailureReport()); }
