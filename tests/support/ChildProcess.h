// A program of this build started as a process of its own, the way a desktop
// or a terminal starts it: its own working directory, exactly the
// environment given (plus the sanitizers' options, so a sanitized build keeps
// them), standard output and standard error caught in files.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// The variables a desktop session would give the game, on SDL's dummy
// drivers: nothing opens a window or plays a sound.
std::vector<std::string> DesktopEnvironment(const std::string& home);

class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();  // a child still running is killed
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // `outputDir` takes stdout.txt and stderr.txt. False when it cannot fork.
    bool Start(const std::string& binary, const std::vector<std::string>& arguments,
               std::vector<std::string> environment, const std::string& directory, const std::string& outputDir);
    // False once the process has ended (its status is then kept).
    bool Running();
    void Signal(int signal);
    // The exit code (0..255); -1 when a signal ended it; -1000 when it was
    // still running after `limit` and had to be killed.
    int Wait(std::chrono::milliseconds limit);

    std::string Out() const;
    std::string Err() const;

private:
    pid_t child = -1;
    bool ended = false;
    int status = 0;
    std::string outputDir;
};

}  // namespace testsupport
