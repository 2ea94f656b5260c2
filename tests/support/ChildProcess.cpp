/*
 * Starts a program with fork and execve, sends it signals and collects its exit status. Start
 * comes first; Running, Wait and the destructor then share the pid and the ended flag. That flag
 * is set once waitpid has reaped the child, because from then on the system may give the same pid
 * to another process, which must not be signalled.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "support/ProgramHarness.h"

namespace testsupport {

std::vector<std::string> DesktopEnvironment(const std::string& home) {
    return {"HOME=" + home, "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "PATH=/usr/bin:/bin"};
}

ChildProcess::~ChildProcess() {
    if (child > 0 && !ended) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
}

bool ChildProcess::Start(const std::string& binary, const std::vector<std::string>& arguments,
                         std::vector<std::string> environment, const std::string& directory,
                         const std::string& outputs) {
    outputDir = outputs;
    for (const char* keep : {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"})
        if (const char* value = std::getenv(keep)) environment.push_back(std::string(keep) + "=" + value);
    // execve wants arrays of char pointers ended by null. They point into the strings of
    // environment and words, so neither vector may change afterwards. All this is built before the
    // fork, since allocating in the forked child could hang on a lock another thread held.
    std::vector<char*> variables;
    for (std::string& v : environment) variables.push_back(v.data());
    variables.push_back(nullptr);
    std::vector<std::string> words = arguments;
    words.insert(words.begin(), binary);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string outPath = outputDir + "/stdout.txt";
    const std::string errPath = outputDir + "/stderr.txt";

    child = fork();
    if (child < 0) return false;
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Codes 125 to 127 tell a failed setup from the program's own result: output files,
        // directory, execve. _exit keeps the child from running the parent's exit handlers.
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(125);
        if (chdir(directory.c_str()) != 0) _exit(126);
        execve(binary.c_str(), argv.data(), variables.data());
        _exit(127);
    }
    ended = false;
    return true;
}

bool ChildProcess::Running() {
    if (child <= 0 || ended) return false;
    if (waitpid(child, &status, WNOHANG) == child) ended = true;
    return !ended;
}

void ChildProcess::Signal(int signal) {
    if (Running()) kill(child, signal);
}

int ChildProcess::Wait(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Running()) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        ended = true;
        return -1000;
    }
    // Without a started child there is no status to decode.
    if (child <= 0) return -1000;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ChildProcess::Out() const { return ReadWholeFile(outputDir + "/stdout.txt"); }
std::string ChildProcess::Err() const { return ReadWholeFile(outputDir + "/stderr.txt"); }

}  // namespace testsupport
