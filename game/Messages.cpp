/*
 * Reads one text table per language, converts each text to the game's one-byte characters, and
 * answers lookups by key. The constructor loads the English table, and SetLanguage later fills or
 * empties a second table that Get searches first. Both go through ReadTable, which runs each kept
 * text through ToGameCode. Get returns references into these tables, so one taken from the chosen
 * table must not be held across a SetLanguage call, which clears that table.
 */
#include "game/Messages.h"

#include <cstdlib>

#include "app/DebugLog.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "platform/TextCodes.h"

namespace {

constexpr int kLineBytes = 1024;

// "de_DE.UTF-8@euro" -> "de"; "C" and "POSIX" name no language.
std::string LanguageOfLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        if (c == '_' || c == '.' || c == '@' || c == '-') break;
        // Folding by hand keeps the result independent of the C library's own locale: "DE_at"
        // gives "de", and "C" gives "c", which matches no known code.
        code += (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    return code;
}

}  // namespace

std::string Messages::ToGameCode(const std::string& utf8, bool& lost) {
    std::string out;
    size_t i = 0;
    while (i < utf8.size()) {
        // The lead byte tells how long the character is: 0xD0 starts a two-byte one, 0xE2 a
        // three-byte one. A stray continuation byte counts as one byte, so the loop still moves
        // on. If the string ends inside a character, substr hands over the shorter piece and i
        // then passes the end.
        size_t length = 1;
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead >= 0xF0) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC0) length = 2;
        const std::vector<int> codes = platform::GameCharactersFromUtf8(utf8.substr(i, length));
        if (utf8[i] == '\n' || utf8[i] == '\r') {
            out += utf8[i];
        } else if (codes.size() == 1) {
            out += static_cast<char>(codes[0]);
        } else {
            out += '?';
            // Set here but never cleared, so ReadTable can gather it over a whole table and log
            // once.
            lost = true;
        }
        i += length;
    }
    return out;
}

Messages::Messages() { ReadTable("en", english); }

const std::vector<std::string>& Messages::Languages() {
    static const std::vector<std::string> codes = {"en", "de", "ru"};
    return codes;
}

std::string Messages::LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        const std::string code = LanguageOfLocale(value);
        for (const std::string& known : Languages())
            if (code == known) return code;
        // A variable that is set but names an unknown language ends the search: LC_ALL "fr_FR"
        // with LANG "de_DE" gives "en".
        return "en";
    }
    return "en";
}

std::string Messages::LanguageFromEnvironment() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

bool Messages::ReadTable(const std::string& code, std::map<std::string, std::string>& into) {
    // Emptied before the file is opened, so a failed read cannot leave the previous language's
    // texts in place.
    into.clear();
    const std::string path = FileLoader::Instance().GetDataDir() + "lang\\" + code + ".txt";
    File file;
    if (!file.Open(path, "rb")) {
        DebugLog("Messages: no table %s.\n", path.c_str());
        return false;
    }
    char buffer[kLineBytes];
    bool lost = false;
    while (file.ReadLine(buffer, sizeof buffer) != nullptr) {
        std::string line = buffer;
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        // The first space ends the key, so further spaces belong to the text. A line with no
        // space, or starting with one, has no usable key.
        if (space == std::string::npos || space == 0) continue;
        const std::string key = line.substr(0, space);
        if (into.count(key) == 0) into[key] = ToGameCode(line.substr(space + 1), lost);
    }
    file.Close();
    if (lost) DebugLog("Messages: %s has characters the fonts cannot draw; they show as \"?\".\n", path.c_str());
    return true;
}

bool Messages::SetLanguage(const std::string& code) {
    language = "en";
    for (const std::string& known : Languages())
        if (code == known) language = code;
    FileLoader::Instance().SetLanguage(language);
    // English needs no second reading. With the chosen table empty, Get falls straight through to
    // it.
    if (language == "en") {
        chosen.clear();
        return !english.empty();
    }
    return ReadTable(language, chosen);
}

const std::string& Messages::Get(const std::string& key) {
    if (auto found = chosen.find(key); found != chosen.end()) return found->second;
    if (auto found = english.find(key); found != english.end()) return found->second;
    // The insert succeeds once per key, which limits the log to one line. Returning the set's own
    // copy keeps the reference valid even when the caller passed a temporary.
    if (missing.insert(key).second) DebugLog("Messages: no text for %s.\n", key.c_str());
    return *missing.find(key);
}
