#include "app/UserSettings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "platform/FileService.h"

namespace {

constexpr size_t kMaxFileBytes = 4096;

struct FileCloser {
    void operator()(FILE* file) const {
        if (file != nullptr) std::fclose(file);
    }
};

// A whole decimal number and nothing else ("12abc" and "" are not numbers).
bool ParseInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    out = value;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// One "key value" line into the settings; false when the line is not usable.
bool ApplyLine(UserSettings& settings, const std::string& line) {
    size_t keyEnd = 0;
    while (keyEnd < line.size() && !IsBlank(line[keyEnd])) ++keyEnd;
    const std::string key = line.substr(0, keyEnd);
    size_t valueStart = keyEnd;
    while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
    size_t valueEnd = line.size();
    while (valueEnd > valueStart && IsBlank(line[valueEnd - 1])) --valueEnd;
    const std::string value = line.substr(valueStart, valueEnd - valueStart);

    long number = 0;
    if (key == "fullScreen" || key == "fixedStep") {
        if (!ParseInt(value, number) || (number != 0 && number != 1)) return false;
        (key == "fullScreen" ? settings.fullScreen : settings.fixedStep) = number == 1;
        return true;
    }
    if (key == "windowWidth") {
        if (!ParseInt(value, number) || number < UserSettings::kMinWindowWidth || number > UserSettings::kMaxWindowSide)
            return false;
        settings.windowWidth = int(number);
        return true;
    }
    if (key == "windowHeight") {
        if (!ParseInt(value, number) || number < UserSettings::kMinWindowHeight ||
            number > UserSettings::kMaxWindowSide)
            return false;
        settings.windowHeight = int(number);
        return true;
    }
    if (key == "scale") return UserSettings::ParseScaling(value, settings.scaling);
    return false;
}

}  // namespace

bool UserSettings::ParseScaling(const std::string& word, Scaling& out) {
    std::string lower = word;
    ToLower(lower);
    if (lower == "sharp") {
        out = Scaling::Sharp;
        return true;
    }
    if (lower == "smooth") {
        out = Scaling::Smooth;
        return true;
    }
    return false;
}

const char* UserSettings::ScalingName(Scaling scaling) { return scaling == Scaling::Sharp ? "sharp" : "smooth"; }

bool UserSettings::Load(const std::string& path) {
    loadNotes.clear();
    platform::FileOutcome outcome;
    std::unique_ptr<FILE, FileCloser> file(
        platform::OpenFileForReading(path, platform::FileOrigin::PlayerFile, outcome));
    if (!file) {
        std::string note;
        if (outcome.status != platform::FileStatus::Missing) {
            FormatString(note, "UserSettings: cannot read <%s>: %s.\n", path.c_str(), outcome.reason.c_str());
            loadNotes.push_back(note);
        }
        return false;
    }
    std::string text(kMaxFileBytes, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file.get()));
    const bool cut = std::fgetc(file.get()) != EOF;

    int skipped = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The last line of a file cut at the size limit is a fragment.
            if (cut) break;
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        line.erase(0, first);
        if (line.empty() || line[0] == '#') continue;
        if (!ApplyLine(*this, line)) ++skipped;
    }
    std::string note;
    if (cut) {
        FormatString(note, "UserSettings: <%s> is longer than %zu bytes; the rest is ignored.\n", path.c_str(),
                     kMaxFileBytes);
        loadNotes.push_back(note);
    }
    if (skipped > 0) {
        FormatString(note, "UserSettings: skipped %d unusable lines in <%s>.\n", skipped, path.c_str());
        loadNotes.push_back(note);
    }
    return true;
}

std::string UserSettings::Text() const {
    std::string text;
    FormatString(text,
                 "# Tarvellion remembers these between runs; delete the file to forget them.\n"
                 "fullScreen %d\nwindowWidth %d\nwindowHeight %d\nscale %s\n"
                 "# 1: a step every 20 ms instead of a picture at every refresh of the display.\n"
                 "fixedStep %d\n",
                 fullScreen ? 1 : 0, windowWidth, windowHeight, ScalingName(scaling), fixedStep ? 1 : 0);
    return text;
}

bool UserSettings::Save(const std::string& path) const {
    const platform::FileOutcome outcome = platform::ReplaceFile(path, Text());
    if (outcome.Ok()) return true;
    DebugLog("UserSettings: could not write <%s>: %s.\n", path.c_str(), outcome.reason.c_str());
    return false;
}
