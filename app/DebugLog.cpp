#include "app/DebugLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

#include "app/FatalFailure.h"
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

bool ResetDebugLog() {
    FILE* file = std::fopen(DebugLogPath().c_str(), "w");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}

void DebugLog(const char* format, ...) {
    char line[2048];
    va_list args;
    va_start(args, format);
    FormatInto(line, sizeof line, format, args);
    va_end(args);

    std::lock_guard<std::mutex> guard(LogMutex());
    LastLine() = line;
    if (FILE* file = std::fopen(DebugLogPath().c_str(), "a")) {
        std::fputs(line, file);
        std::fflush(file);
        std::fclose(file);
    }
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
