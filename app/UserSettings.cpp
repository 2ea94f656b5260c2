/*
 * Reads the settings file into a UserSettings and writes it back with the player's own lines in
 * place. Load keeps the lines as read and passes their pairs through ApplyValue; Text walks the
 * same lines and asks ValueOf for the current value of each known key; Save hands that text to the
 * file service. UserSettingsFile wraps this for the running game: its Load has to come first,
 * since it sets the path and the text that SaveIfChanged compares against.
 */
#include "app/UserSettings.h"

#include <cerrno>
#include <cstdlib>
#include <set>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/UserPaths.h"
#include "platform/FileService.h"

namespace {

// A whole decimal number and nothing else ("12abc" and "" are not numbers).
bool ParseInt(const std::string& text, long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    // strtol reports its failures in three ways: a value too large for long sets errno, which it
    // never clears itself, a text without digits leaves `end` at the start, and trailing text
    // stops `end` early. `out` is untouched in all three.
    if (errno != 0 || end == text.c_str() || *end != '\0') return false;
    out = value;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

struct KeyValue {
    std::string key;
    std::string value;
};

// "key value" of a line, or an empty key for comments and blank lines.
KeyValue SplitLine(const std::string& line) {
    size_t first = 0;
    while (first < line.size() && IsBlank(line[first])) ++first;
    if (first == line.size() || line[first] == '#') return {};
    size_t keyEnd = first;
    while (keyEnd < line.size() && !IsBlank(line[keyEnd])) ++keyEnd;
    size_t valueStart = keyEnd;
    while (valueStart < line.size() && IsBlank(line[valueStart])) ++valueStart;
    size_t valueEnd = line.size();
    while (valueEnd > valueStart && IsBlank(line[valueEnd - 1])) --valueEnd;
    // "  keyUp  Up W " gives key "keyUp" and value "Up W": blanks inside the value stay, as a
    // binding may list several keys. "#" counts only at the start of a line, so "music 1 # loud"
    // has the value "1 # loud", which ParseSwitch refuses. A key alone gets an empty value.
    return {line.substr(first, keyEnd - first), line.substr(valueStart, valueEnd - valueStart)};
}

bool ParseSwitch(const std::string& value, bool& out) {
    long number = 0;
    if (!ParseInt(value, number) || (number != 0 && number != 1)) return false;
    out = number == 1;
    return true;
}

bool ParseRange(const std::string& value, long low, long high, int& out) {
    long number = 0;
    // The range is checked while the number is still a long, so a huge value is refused before the
    // cast to int could change it.
    if (!ParseInt(value, number) || number < low || number > high) return false;
    out = int(number);
    return true;
}

// Volumes move in steps of 10 %; a hand-written 75 becomes 80.
bool ParseVolume(const std::string& value, int& out) {
    int percent = 0;
    if (!ParseRange(value, 0, 100, percent)) return false;
    // Integer division drops the remainder: 74 gives 79 / 10 * 10 = 70, and 100 gives 105 / 10 *
    // 10 = 100, so the result never leaves 0 to 100.
    out = (percent + 5) / 10 * 10;
    return true;
}

bool ParseLanguage(const std::string& value, std::string& out) {
    std::string lower = value;
    ToLower(lower);
    if (lower != "en" && lower != "de" && lower != "ru") return false;
    out = lower;
    return true;
}

// The keys the game knows, in the order a new file lists them.
const char* const kKnownKeys[] = {"fullScreen", "windowWidth", "windowHeight",  "scale",    "fixedStep",
                                  "music",      "shadows",     "musicVolume",   "effectsVolume", "language",
                                  "keyUp",      "keyDown",     "keyLeft",       "keyRight", "keyCatch",
                                  "keyPause"};

// What a key the file did not have yet is written with, before its line.
const char* CommentFor(const std::string& key) {
    if (key == "fixedStep") return "# 1: a step every 20 ms instead of a picture at every refresh of the display.\n";
    return "";
}

// The key names of the bindings come from KeyBindings, so ApplyValue and ValueOf share this lookup
// instead of listing them again. -1 means that no action has this name.
int BindingIndex(const std::string& key) {
    for (int action = 0; action < GA_COUNT; ++action)
        if (key == KeyBindings::SettingName(GameAction(action))) return action;
    return -1;
}

// One known "key value" into the settings; false when the value is not usable
// or the key is not one of ours.
bool ApplyValue(UserSettings& s, const std::string& key, const std::string& value) {
    // The parsers write to their target only on success, so a bad value leaves the setting as it
    // was. A new setting needs an entry here, in ValueOf and in kKnownKeys; if it is missing from
    // kKnownKeys, Text copies its old line back and ignores the current value.
    if (key == "fullScreen") return ParseSwitch(value, s.fullScreen);
    if (key == "windowWidth")
        return ParseRange(value, UserSettings::kMinWindowWidth, UserSettings::kMaxWindowSide, s.windowWidth);
    if (key == "windowHeight")
        return ParseRange(value, UserSettings::kMinWindowHeight, UserSettings::kMaxWindowSide, s.windowHeight);
    if (key == "scale") return UserSettings::ParseScaling(value, s.scaling);
    if (key == "fixedStep") return ParseSwitch(value, s.fixedStep);
    if (key == "music") return ParseSwitch(value, s.musicOn);
    if (key == "shadows") return ParseSwitch(value, s.shadowsOn);
    if (key == "musicVolume") return ParseVolume(value, s.musicVolume);
    if (key == "effectsVolume") return ParseVolume(value, s.effectsVolume);
    if (key == "language") return ParseLanguage(value, s.language);
    const int action = BindingIndex(key);
    // The index is tested first, because -1 must not be cast to a GameAction.
    return action >= 0 && s.keys.SetKeysText(GameAction(action), value);
}

bool IsKnownKey(const std::string& key) {
    for (const char* known : kKnownKeys)
        if (key == known) return true;
    return false;
}

// The value a known key is written with; "" for a language not chosen yet,
// which is then not written at all.
std::string ValueOf(const UserSettings& s, const std::string& key) {
    // Each value is written in a form that ApplyValue reads back, such as "1" and "0" for the
    // switches.
    if (key == "fullScreen") return s.fullScreen ? "1" : "0";
    if (key == "windowWidth") return std::to_string(s.windowWidth);
    if (key == "windowHeight") return std::to_string(s.windowHeight);
    if (key == "scale") return UserSettings::ScalingName(s.scaling);
    if (key == "fixedStep") return s.fixedStep ? "1" : "0";
    if (key == "music") return s.musicOn ? "1" : "0";
    if (key == "shadows") return s.shadowsOn ? "1" : "0";
    if (key == "musicVolume") return std::to_string(s.musicVolume);
    if (key == "effectsVolume") return std::to_string(s.effectsVolume);
    if (key == "language") return s.language;
    const int action = BindingIndex(key);
    return action >= 0 ? s.keys.KeysText(GameAction(action)) : "";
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
    // Only what describes the file is reset, not the settings themselves: a key the file lacks
    // keeps the value this object already had. UserSettingsFile::Load assigns a fresh object first
    // for that reason.
    loadNotes.clear();
    fileLines.clear();
    fileCut = false;
    fileUnreadable = false;
    std::string text;
    const platform::FileOutcome outcome = platform::ReadPlayerFile(path, kMaxFileBytes, text, fileCut);
    if (!outcome.Ok()) {
        // A failed read leaves no text that could be cut; `fileUnreadable` blocks rewriting
        // instead. A missing file sets neither flag, so Save may create it.
        fileCut = false;
        if (outcome.status != platform::FileStatus::Missing) {
            fileUnreadable = true;
            std::string note;
            FormatString(note, "UserSettings: cannot read <%s>: %s.\n", path.c_str(), outcome.reason.c_str());
            loadNotes.push_back(note);
        }
        return false;
    }

    int skipped = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            // The last line of a file cut at the size limit is a fragment.
            if (fileCut) break;
            end = text.size();
        }
        std::string line = text.substr(start, end - start);
        // After a last line without a newline this lies past the end, which also stops the loop.
        start = end + 1;
        // A file with CRLF line ends would otherwise give values like "1\r", which ParseInt
        // refuses. Text writes plain "\n" in their place.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Stored before it is interpreted, so Text also gets comments, blank lines and unknown
        // keys back.
        fileLines.push_back(line);
        const KeyValue pair = SplitLine(line);
        if (pair.key.empty()) continue;
        // Unknown keys are not counted as unusable. For a repeated key the last usable value wins:
        // "music 0" and later "music 1" leave the music on.
        if (!ApplyValue(*this, pair.key, pair.value) && IsKnownKey(pair.key)) ++skipped;
    }
    std::string note;
    if (fileCut) {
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
    std::set<std::string> written;
    auto writeKey = [&](const std::string& key) {
        // Marked even if the value is empty and no line results, so that the key counts as handled
        // and later repeats are dropped.
        written.insert(key);
        const std::string value = ValueOf(*this, key);
        if (!value.empty()) text += key + " " + value + "\n";
    };
    if (fileLines.empty()) text = "# Tarvellion remembers these between runs; delete the file to forget them.\n";
    for (const std::string& line : fileLines) {
        const KeyValue pair = SplitLine(line);
        if (pair.key.empty() || !IsKnownKey(pair.key)) {
            text += line + "\n";
        } else if (written.count(pair.key) == 0) {
            writeKey(pair.key);
        }
    }
    // Adds the known keys that the file did not have. The explanation from CommentFor is written
    // only here, so it is not added again once the file has the key.
    for (const char* key : kKnownKeys) {
        if (written.count(key) != 0) continue;
        text += CommentFor(key);
        writeKey(key);
    }
    return text;
}

bool UserSettings::Save(const std::string& path) const {
    if (fileCut) {
        DebugLog("UserSettings: <%s> is longer than %zu bytes and is not rewritten.\n", path.c_str(), kMaxFileBytes);
        return false;
    }
    if (fileUnreadable) {
        DebugLog("UserSettings: <%s> could not be read and is not rewritten.\n", path.c_str());
        return false;
    }
    const platform::FileOutcome outcome = platform::ReplaceFile(path, Text());
    if (outcome.Ok()) return true;
    DebugLog("UserSettings: could not write <%s>: %s.\n", path.c_str(), outcome.reason.c_str());
    return false;
}

bool UserSettingsFile::Load(const std::string& settingsPath) {
    path = settingsPath;
    values = UserSettings();
    const bool found = values.Load(path);
    // This is the text Save would write, not the file's raw bytes. A file with "musicVolume 75" is
    // stored here as 80, so neither rounding nor missing keys count as a change; the file is
    // rewritten only after a setting really differs.
    storedText = values.Text();
    return found;
}

bool UserSettingsFile::SaveIfChanged() {
    if (path.empty()) return true;
    const std::string text = values.Text();
    if (text == storedText) return true;
    // ~/.config/tarvellion is made when there is first something to keep.
    const size_t slash = path.rfind('/');
    // The slash > 0 test leaves out a file directly under the root, which has no folder to make.
    // The result is not needed, because Save fails and logs if the folder is still missing.
    if (slash != std::string::npos && slash > 0) UserPaths::MakeDirectories(path.substr(0, slash));
    if (!values.Save(path)) return false;
    // Updated only after a successful write, so a failed save is tried again on the next call.
    storedText = text;
    return true;
}
