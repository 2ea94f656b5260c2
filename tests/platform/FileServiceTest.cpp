/*
 * Drives the file functions of the platform layer against real files, links, FIFOs and
 * directories, and checks both the returned status and what is left on disk. The fixture gives a
 * test its own temporary directory, and its helpers plant the objects there before the call under
 * test. Where a test must change state that belongs to a whole process, or needs a second holder
 * of a lock, it forks. The child then leaves with _exit, and the parent collects it with waitpid.
 */
#include "platform/FileService.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "support/FilePermissions.h"
#include "support/ProgramHarness.h"

namespace {

namespace fs = std::filesystem;
using platform::FileOrigin;
using platform::FileOutcome;
using platform::FileStatus;
using testsupport::ReadWholeFile;
using testsupport::WriteWholeFile;

// A user id that is not ours, for links to somebody else's file.
constexpr uid_t kNobody = 65534;

class FileServiceTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, since that merely returns from the test body. A forked child
    // must not get here, or it would delete the directory while the parent still checks it.
    void TearDown() override { testsupport::RemoveTree(dir); }

    std::string Path(const std::string& name) const { return dir + "/" + name; }
    // Helpers that return a value must use EXPECT, because a failing ASSERT expands to a plain
    // return and compiles in void functions only.
    std::string Fifo(const std::string& name) const {
        const std::string path = Path(name);
        EXPECT_EQ(mkfifo(path.c_str(), 0644), 0);
        return path;
    }
    // The target is stored in the link as given and need not exist, which is how the tests make
    // dangling links.
    std::string Link(const std::string& name, const std::string& target) const {
        const std::string path = Path(name);
        EXPECT_EQ(symlink(target.c_str(), path.c_str()), 0);
        return path;
    }
    // Every name in the directory, to see that no temporary file stays.
    std::vector<std::string> Names() const {
        // Sorted because directory_iterator gives no fixed order. It doesn't descend, so files
        // inside a subdirectory need a check of their own.
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(dir)) names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Initialised with the fixture object, which gtest builds anew for every test, so no test sees
    // another's files.
    std::string dir = testsupport::MakeTempDirectory("files");
};

// Also checks the contract between handle and outcome: an open file comes with Ok, a null one with
// a reason. At most 256 bytes are read, and contents stays untouched when the open fails.
FileStatus ReadStatus(const std::string& path, FileOrigin origin, std::string* contents = nullptr) {
    FileOutcome outcome;
    std::FILE* file = platform::OpenFileForReading(path, origin, outcome);
    if (file != nullptr) {
        char buffer[256];
        const size_t got = std::fread(buffer, 1, sizeof buffer, file);
        if (contents != nullptr) contents->assign(buffer, got);
        std::fclose(file);
        EXPECT_TRUE(outcome.Ok());
    } else {
        EXPECT_FALSE(outcome.reason.empty());
    }
    return outcome.status;
}

TEST_F(FileServiceTest, ReadingTakesRegularFilesOnlyAndNeverWaitsOnAFifo) {
    WriteWholeFile(Path("plain"), "plain bytes");
    const std::string fifo = Fifo("fifo");
    fs::create_directory(Path("folder"));
    WriteWholeFile(Path("target"), "linked bytes");
    const std::string mine = Link("mine", Path("target"));
    const std::string toFifo = Link("to-fifo", fifo);
    const std::string dangling = Link("dangling", Path("nothing"));

    struct Case {
        std::string path;
        FileStatus asData;
        FileStatus asPlayerFile;
    };
    // Both origins agree in all these rows; they part when a link leads to another user's file,
    // tested next. Opening a FIFO for reading normally blocks until a writer comes, and none does
    // here, so a waiting open would hang the test instead of failing it.
    const Case cases[] = {
        {Path("plain"), FileStatus::Ok, FileStatus::Ok},
        {Path("absent"), FileStatus::Missing, FileStatus::Missing},
        {fifo, FileStatus::Refused, FileStatus::Refused},
        {Path("folder"), FileStatus::Refused, FileStatus::Refused},
        {mine, FileStatus::Ok, FileStatus::Ok},  // a link to the player's own file
        {toFifo, FileStatus::Refused, FileStatus::Refused},
        {dangling, FileStatus::Missing, FileStatus::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(ReadStatus(c.path, FileOrigin::GameData), c.asData);
        EXPECT_EQ(ReadStatus(c.path, FileOrigin::PlayerFile), c.asPlayerFile);
    }
    std::string contents;
    ReadStatus(mine, FileOrigin::PlayerFile, &contents);
    EXPECT_EQ(contents, "linked bytes");
}

TEST_F(FileServiceTest, APlayerFileFollowsNoLinkToSomebodyElsesFile) {
    // Giving a file to another user takes privileges, so an ordinary run skips this test rather
    // than failing it.
    if (geteuid() != 0) GTEST_SKIP() << "only root can make a file of another user";
    WriteWholeFile(Path("theirs"), "their bytes");
    ASSERT_EQ(chown(Path("theirs").c_str(), kNobody, kNobody), 0);
    // The link itself belongs to the test's user; its target alone has another owner, so the
    // refusals below turn on the target.
    const std::string link = Link("link", Path("theirs"));

    EXPECT_EQ(ReadStatus(link, FileOrigin::GameData), FileStatus::Ok) << "game data may be a tree of links";
    EXPECT_EQ(ReadStatus(link, FileOrigin::PlayerFile), FileStatus::Refused);
    const FileOutcome replaced = platform::ReplaceFile(link, "planted");
    EXPECT_EQ(replaced.status, FileStatus::Refused);
    EXPECT_EQ(ReadWholeFile(Path("theirs")), "their bytes");
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(FileServiceTest, ReplacingWritesExactlyTheNewBytesAndLeavesNoTemporaryFile) {
    const std::string path = Path("table.txt");
    ASSERT_TRUE(platform::ReplaceFile(path, "first").Ok());
    EXPECT_EQ(ReadWholeFile(path), "first");
    // A mode a fresh file would hardly get by itself: under umask 022, creating with 0666 gives
    // 0644, and mkstemp gives 0600.
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(platform::ReplaceFile(path, "second, longer").Ok());
    EXPECT_EQ(ReadWholeFile(path), "second, longer");
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    // The mask drops the file type bits: 0100640 & 07777 is 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "a replaced file keeps its permissions";
    EXPECT_EQ(Names(), std::vector<std::string>{"table.txt"});
}

// The old code wrote "<name>.tmp" with O_TRUNC: a link planted there made
// the game overwrite the link's target.
TEST_F(FileServiceTest, ALinkPlantedAtTheOldTemporaryNameIsNeverWritten) {
    WriteWholeFile(Path("victim"), "precious");
    Link("table.txt.tmp", Path("victim"));
    ASSERT_TRUE(platform::ReplaceFile(Path("table.txt"), "scores").Ok());
    EXPECT_EQ(ReadWholeFile(Path("victim")), "precious");
    EXPECT_EQ(ReadWholeFile(Path("table.txt")), "scores");
}

TEST_F(FileServiceTest, ALinkToThePlayersOwnFileStaysAndItsTargetIsReplaced) {
    fs::create_directory(Path("dotfiles"));
    WriteWholeFile(Path("dotfiles/table.txt"), "old");
    const std::string link = Link("table.txt", Path("dotfiles/table.txt"));

    std::string target;
    ASSERT_TRUE(platform::ResolvePlayerFile(link, target).Ok());
    // Compared with the canonical path, since the temporary directory may itself be reached
    // through a link.
    EXPECT_EQ(target, fs::canonical(Path("dotfiles/table.txt")).string());
    ASSERT_TRUE(platform::ReplaceFile(link, "new").Ok());
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    EXPECT_EQ(ReadWholeFile(Path("dotfiles/table.txt")), "new");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dotfiles", "table.txt"}));
    for (const auto& item : fs::directory_iterator(Path("dotfiles")))
        EXPECT_EQ(item.path().filename(), "table.txt") << "a temporary file stayed beside the target";
}

TEST_F(FileServiceTest, ReplacingRefusesWhatIsNoRegularFileAndLeavesItAlone) {
    const std::string fifo = Fifo("fifo");
    fs::create_directory(Path("folder"));
    // Opening this with O_CREAT and following the link would create the target, so its absence is
    // checked at the end.
    const std::string dangling = Link("dangling", Path("would-be-created"));
    for (const std::string& path : {fifo, Path("folder"), dangling}) {
        SCOPED_TRACE(path);
        const FileOutcome outcome = platform::ReplaceFile(path, "bytes");
        EXPECT_EQ(outcome.status, FileStatus::Refused);
        EXPECT_FALSE(outcome.reason.empty());
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(Path("folder")));
    EXPECT_FALSE(fs::exists(Path("would-be-created")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "fifo", "folder"}));
}

// A write that fails half-way (here the file-size limit, as a full disk
// would): the old file stays whole and the temporary one goes.
TEST_F(FileServiceTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const std::string path = Path("table.txt");
    WriteWholeFile(path, "old table");
    // The size limit and the signal setting hold for a whole process, and an unprivileged process
    // can't raise a lowered hard limit again. The child takes both with it when it ends.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, it lets write fail with EFBIG, which
        // the code under test can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Of the 4096 bytes, 64 fit and the next write fails, so the failure comes after part of
        // the data is stored.
        const rlimit limit{64, 64};
        setrlimit(RLIMIT_FSIZE, &limit);
        const FileOutcome outcome = platform::ReplaceFile(path, std::string(4096, 'x'));
        // A failed expectation in the child would not reach the parent's results, so the verdict
        // travels as the exit code.
        _exit(outcome.status == FileStatus::Failed && !outcome.reason.empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the failed write was reported as done";
    EXPECT_EQ(ReadWholeFile(path), "old table");
    EXPECT_EQ(Names(), std::vector<std::string>{"table.txt"});
}

TEST_F(FileServiceTest, AnUnwritableDirectoryFailsWithTheSystemsReason) {
    const std::string path = Path("table.txt");
    WriteWholeFile(path, "old table");
    // Without write permission on the directory no entry can be created or renamed in it, though
    // the file's own mode is unchanged.
    ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
    FileOutcome outcome;
    {
        // Root normally passes over mode bits, so the call must run while this object is active.
        // The block ends it before the directory is opened up again.
        testsupport::ObeyFilePermissions obey;
        ASSERT_TRUE(obey.Active());
        outcome = platform::ReplaceFile(path, "new table");
    }
    // Removing entries needs write permission on the directory, so TearDown depends on this.
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(outcome.status, FileStatus::Failed);
    // Leaves out the first letter to match both "Permission" and "permission".
    EXPECT_NE(outcome.reason.find("ermission"), std::string::npos) << outcome.reason;
    EXPECT_EQ(ReadWholeFile(path), "old table");
}

TEST_F(FileServiceTest, TheLogFollowsNoLinkAndWaitsOnNoFifo) {
    const std::string log = Path("debug.txt");
    ASSERT_TRUE(platform::EmptyLogFile(log).Ok());
    ASSERT_TRUE(platform::AppendToLogFile(log, "one\n").Ok());
    ASSERT_TRUE(platform::AppendToLogFile(log, "two\n").Ok());
    EXPECT_EQ(ReadWholeFile(log), "one\ntwo\n");
    ASSERT_TRUE(platform::EmptyLogFile(log).Ok());
    EXPECT_EQ(ReadWholeFile(log), "");

    WriteWholeFile(Path("victim"), "precious");
    const std::string planted = Link("planted.txt", Path("victim"));
    const std::string fifo = Fifo("fifo.txt");
    // Opening a FIFO for writing normally blocks while it has no reader, so a log call that waited
    // would hang here.
    for (const std::string& path : {planted, fifo}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(platform::EmptyLogFile(path).status, FileStatus::Refused);
        EXPECT_EQ(platform::AppendToLogFile(path, "line\n").status, FileStatus::Refused);
    }
    EXPECT_EQ(ReadWholeFile(Path("victim")), "precious");
}

TEST_F(FileServiceTest, ALockWaitsForTheProcessThatHoldsItAndRefusesAPlantedName) {
    const std::string lockPath = Path("table.lock");
    // Carries one byte from child to parent once the child has the lock. Without it the parent
    // might lock first, and the test would show nothing about waiting.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        platform::FileLock held;
        const bool ok = held.Acquire(lockPath).Ok();
        char byte = ok ? 1 : 0;
        (void)!write(ready[1], &byte, 1);
        usleep(300 * 1000);
        // Written while the lock is still held: _exit skips the destructor of held, so the lock
        // goes when the process ends. A parent that truly waited must therefore find this file.
        WriteWholeFile(Path("released"), "");
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 1);
    platform::FileLock lock;
    EXPECT_TRUE(lock.Acquire(lockPath).Ok());
    EXPECT_TRUE(fs::exists(Path("released"))) << "the lock was taken while the other process held it";
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);

    const std::string fifo = Fifo("fifo.lock");
    // The target is a lock file that Acquire accepted just before, so the refusal is for the link
    // itself.
    const std::string link = Link("link.lock", lockPath);
    for (const std::string& path : {fifo, link}) {
        platform::FileLock other;
        EXPECT_EQ(other.Acquire(path).status, FileStatus::Refused) << path;
        EXPECT_FALSE(other.IsHeld());
    }
}

TEST(StandardStreams, AClosedStandardErrorIsFilledWithNothingSoNoLaterOpenTakesIt) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Done in a child so that the test program keeps its own standard error.
        close(2);
        platform::KeepStandardStreamsOpen();
        struct stat info {};
        const bool isNull = fstat(2, &info) == 0 && S_ISCHR(info.st_mode);
        // open returns the lowest free descriptor. Had 2 stayed closed, this would get 2 at most,
        // and the child would exit with 1.
        const int next = open("/dev/null", O_RDONLY);
        _exit(isNull && next > 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
