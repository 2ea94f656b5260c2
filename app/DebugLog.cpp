#include "app/DebugLog.h"

#include <cstdarg>
#include <cstdio>

#include "platform/Platform.h"

namespace {
std::string& LogDirectory() {
    static std::string directory;
    return directory;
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
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);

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
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    out = buffer;
}

void ShowError(const std::string& text) {
    if (platform::HasPlatform()) platform::GetPlatform().ShowMessageBox(text, "ERROR");
}

void PostQuit(int exitCode) {
    if (platform::HasPlatform()) platform::GetPlatform().PostQuit(exitCode);
}
