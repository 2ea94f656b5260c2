#include "app/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "app/FatalFailure.h"
#include "platform/FileService.h"
#include "platform/Platform.h"

namespace {
std::string& LogDirectory() {
    static std::string directory;
    return directory;
}

// The streaming music's timer thread logs too: one line at a time keeps the
// file and the debugger channel in the same order.
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}

// The reason a fatal site logged just before it posted the quit message.
std::string& LastLine() {
    static std::string line;
    return line;
}

// printf-style into `buffer`; a format the C library refuses (an encoding
// error) leaves an empty text rather than undefined bytes.
void FormatInto(char* buffer, size_t size, const char* format, va_list args) {
    buffer[0] = '\0';
    if (std::vsnprintf(buffer, size, format, args) < 0) buffer[0] = '\0';
}
}  // namespace

void SetDebugLogDirectory(const std::string& directory) { LogDirectory() = directory; }

std::string DebugLogPath() {
    const std::string& directory = LogDirectory();
    if (directory.empty()) return "debug.txt";
    return directory + "/debug.txt";
}

bool ResetDebugLog() { return platform::EmptyLogFile(DebugLogPath()).Ok(); }

void DebugLog(const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    FormatInto(line, sizeof line, format, args);
    va_end(args);

    std::lock_guard<std::mutex> guard(LogMutex());
    LastLine() = line;
    // Opened anew for every line (so the log survives a crash), and never
    // through a link planted at its name.
    platform::AppendToLogFile(DebugLogPath(), line);
    if (platform::HasPlatform()) platform::GetPlatform().DebugOutput(line);
}

void FormatString(std::string& out, const char* format, ...) {
    char buffer[16384];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, sizeof buffer, format, args);
    va_end(args);
    out = buffer;
}

void ShowError(const std::string& text) {
    if (platform::HasPlatform()) platform::GetPlatform().ShowMessageBox(text, "ERROR");
}

void PostQuit(int exitCode) {
    if (exitCode != 0) {
        std::string cause;
        {
            std::lock_guard<std::mutex> guard(LogMutex());
            cause = LastLine();
        }
        NoteFatalFailure(cause);
    }
    if (platform::HasPlatform()) platform::GetPlatform().PostQuit(exitCode);
}
