#include "platform/FileService.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/Platform.h"

namespace platform {
namespace {

// How long a save waits for another copy of the game that holds the lock:
// one save takes milliseconds, so this much only passes when something
// holds the lock for good.
constexpr auto kLockPatience = std::chrono::seconds(3);
constexpr auto kLockRetry = std::chrono::milliseconds(2);

FileOutcome Outcome(FileStatus status, std::string reason) { return FileOutcome{status, std::move(reason)}; }

FileOutcome FromErrno(int error) {
    if (error == ENOENT || error == ENOTDIR) return Outcome(FileStatus::Missing, std::strerror(error));
    // O_NOFOLLOW met a link; a FIFO without a reader refuses a non-blocking writer.
    if (error == ELOOP) return Outcome(FileStatus::Refused, "it is a symbolic link");
    if (error == ENXIO) return Outcome(FileStatus::Refused, "it is not a regular file");
    return Outcome(FileStatus::Failed, std::strerror(error));
}

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a directory, not a regular file";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    return "it is not a regular file";
}

void CloseDescriptor(int fd) {
    if (fd >= 0) ::close(fd);
}

// Opens without ever blocking (a FIFO would wait for a writer), checks the
// kind of what was opened, then makes the descriptor blocking again: reads
// of a regular file never block anyway, and stdio expects no EAGAIN.
int OpenRegular(const std::string& path, int flags, mode_t mode, FileOutcome& outcome, struct stat& info) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, mode);
    if (fd < 0) {
        outcome = FromErrno(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        outcome = FromErrno(errno);
        CloseDescriptor(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        outcome = Outcome(FileStatus::Refused, KindName(info.st_mode));
        CloseDescriptor(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status >= 0) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    outcome = FileOutcome{};
    return fd;
}

bool IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

const char* const kForeignLink = "it is a symbolic link to something other than a regular file of yours";

bool WriteAll(int fd, const std::string& contents) {
    size_t done = 0;
    while (done < contents.size()) {
        const ssize_t wrote = ::write(fd, contents.data() + done, contents.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(wrote);
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A new file made by open() gets 0666 less the umask, as fopen's do; a
// replacement made by mkstemp starts at 0600 and gets the old file's
// permissions, or these when there was none (the umask cannot be read
// without setting it, and the browser's file system reports one it does
// not apply).
constexpr mode_t kNewFileMode = 0666;
constexpr mode_t kNewReplacementMode = 0644;

// Makes the rename itself durable: without it a crash right after the save
// may bring back the old directory entry.
bool SyncDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a directory
    CloseDescriptor(fd);
    return ok;
}

}  // namespace

std::FILE* OpenFileForReading(const std::string& path, FileOrigin origin, FileOutcome& outcome) {
    struct stat info {};
    int flags = O_RDONLY;
    bool link = false;
    if (origin == FileOrigin::PlayerFile) {
        link = IsLink(path);
        // Not a link when looked at: it must not become one before the open.
        if (!link) flags |= O_NOFOLLOW;
    }
    const int fd = OpenRegular(path, flags, 0, outcome, info);
    if (fd < 0) return nullptr;
    if (link && info.st_uid != ::geteuid()) {
        CloseDescriptor(fd);
        outcome = Outcome(FileStatus::Refused, kForeignLink);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        outcome = FromErrno(errno);
        CloseDescriptor(fd);
    }
    return file;
}

FileOutcome ReadPlayerFile(const std::string& path, size_t maxBytes, std::string& contents, bool& cut) {
    contents.clear();
    cut = false;
    FileOutcome outcome;
    std::FILE* file = OpenFileForReading(path, FileOrigin::PlayerFile, outcome);
    if (file == nullptr) return outcome;
    contents.resize(maxBytes);
    contents.resize(std::fread(contents.data(), 1, contents.size(), file));
    cut = std::fgetc(file) != EOF;
    if (std::ferror(file) != 0) outcome = Outcome(FileStatus::Failed, "a read failed");
    std::fclose(file);
    return outcome;
}

FileOutcome ResolvePlayerFile(const std::string& path, std::string& target) {
    target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        const FileOutcome outcome = FromErrno(errno);
        return outcome.status == FileStatus::Missing ? FileOutcome{} : outcome;
    }
    if (S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            // A dangling link: creating its target would write wherever it points.
            return Outcome(FileStatus::Refused, errno == ENOENT ? "it is a symbolic link to nothing" : kForeignLink);
        }
        if (::lstat(resolved, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            return Outcome(FileStatus::Refused, kForeignLink);
        target = resolved;
        return FileOutcome{};
    }
    if (!S_ISREG(info.st_mode)) return Outcome(FileStatus::Refused, KindName(info.st_mode));
    return FileOutcome{};
}

FileOutcome ReplaceFile(const std::string& path, const std::string& contents) {
    std::string target;
    FileOutcome outcome = ResolvePlayerFile(path, target);
    if (!outcome.Ok()) return outcome;

    struct stat old {};
    const mode_t mode = ::stat(target.c_str(), &old) == 0 ? (old.st_mode & 07777) : kNewReplacementMode;
    const std::string directory = DirectoryOf(target);
    std::string temporary = directory + "/." + NameOf(target) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return FromErrno(errno);

    bool ok = ::fchmod(fd, mode) == 0 && WriteAll(fd, contents) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.c_str());
        return Outcome(FileStatus::Failed, std::strerror(error));
    }
    if (!SyncDirectory(directory)) return Outcome(FileStatus::Failed, std::strerror(errno));
    // The browser build copies the file to lasting storage here.
    if (HasPlatform()) GetPlatform().PlayerFileSaved(target);
    return FileOutcome{};
}

FileOutcome RemovePlayerFile(const std::string& path) {
    if (::unlink(path.c_str()) == 0) return FileOutcome{};
    const FileOutcome outcome = FromErrno(errno);
    return outcome.status == FileStatus::Missing ? FileOutcome{} : outcome;
}

FileOutcome AppendToLogFile(const std::string& path, const std::string& text) {
    FileOutcome outcome;
    struct stat info {};
    const int fd = OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, kNewFileMode, outcome, info);
    if (fd < 0) return outcome;
    if (!WriteAll(fd, text)) outcome = FromErrno(errno);
    CloseDescriptor(fd);
    return outcome;
}

FileOutcome EmptyLogFile(const std::string& path) {
    FileOutcome outcome;
    struct stat info {};
    // No O_TRUNC: the kind is checked before anything is cut.
    const int fd = OpenRegular(path, O_WRONLY | O_CREAT | O_NOFOLLOW, kNewFileMode, outcome, info);
    if (fd < 0) return outcome;
    if (::ftruncate(fd, 0) != 0) outcome = FromErrno(errno);
    CloseDescriptor(fd);
    return outcome;
}

FileLock::~FileLock() { Release(); }

FileOutcome FileLock::Acquire(const std::string& path) {
    Release();
    FileOutcome outcome;
    struct stat info {};
    const int fd = OpenRegular(path, O_RDWR | O_CREAT | O_NOFOLLOW, kNewFileMode, outcome, info);
    if (fd < 0) return outcome;
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            outcome = FromErrno(errno);
            CloseDescriptor(fd);
            return outcome;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            CloseDescriptor(fd);
            return Outcome(FileStatus::Failed, "another program keeps it locked");
        }
        std::this_thread::sleep_for(kLockRetry);
    }
    descriptor = fd;
    return FileOutcome{};
}

void FileLock::Release() {
    // Closing the descriptor drops the flock.
    CloseDescriptor(descriptor);
    descriptor = -1;
}

void KeepStandardStreamsOpen() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open() hands out the lowest free descriptor, which is this one:
        // every lower one is open by now.
        ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    }
}

}  // namespace platform
