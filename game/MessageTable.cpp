#include "game/MessageTable.h"

#include <algorithm>
#include <cstdlib>

#include "app/DebugLog.h"
#include "platform/GameCharacters.h"
#include "resources/File.h"
#include "resources/FileLoader.h"

namespace {

const char* const kFallback = "en";
// A table holds a few hundred short lines; anything far larger is not one.
constexpr long kMaxTableBytes = 1L << 20;

std::string Trim(const std::string& text) {
    const char* const space = " \t\r\n";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

// The Cyrillic capitals that look like Latin ones are drawn with the Latin
// glyphs, as the game's messages always were: the font's own Cyrillic
// glyphs differ from the Latin twins in their dithering (and К in shape),
// and the messages must look as they did.
int DrawnCode(int code) {
    switch (code) {
    case 0x80: return 'A';
    case 0x82: return 'B';
    case 0x85: return 'E';
    case 0x8A: return 'K';
    case 0x8C: return 'M';
    case 0x8D: return 'H';
    case 0x8E: return 'O';
    case 0x90: return 'P';
    case 0x91: return 'C';
    case 0x92: return 'T';
    case 0x95: return 'X';
    default: return code;
    }
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    File file;
    if (!file.Open(path, "rb")) return false;
    const long size = file.GetSize();
    if (size < 0 || size > kMaxTableBytes) {
        DebugLog("Message table <%s> is larger than %ld bytes; not read.\n", path.c_str(), kMaxTableBytes);
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    const size_t got = size > 0 ? file.Read(bytes.data(), bytes.size()) : 0;
    bytes.resize(got);
    return true;
}

}  // namespace

const std::vector<std::string>& MessageTable::Languages() {
    static const std::vector<std::string> languages = {"en", "de", "ru"};
    return languages;
}

std::string MessageTable::LanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* locale = "";
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            locale = candidate;
            break;
        }
    }
    const std::string value = locale;
    if (value.rfind("de", 0) == 0) return "de";
    if (value.rfind("ru", 0) == 0) return "ru";
    return kFallback;
}

const char* MessageTable::PluralForm(const std::string& language, long n) {
    const long v = n < 0 ? -n : n;
    if (language == "ru") {
        const long last = v % 10, lastTwo = v % 100;
        if (last == 1 && lastTwo != 11) return "one";
        if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "few";
        return "many";
    }
    return v == 1 ? "one" : "other";
}

std::string MessageTable::Format(const std::string& text, long n) {
    static const std::string placeholder = "{n}";
    const std::string number = std::to_string(n);
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, from)) {
        out.append(text, from, at - from);
        out += number;
        from = at + placeholder.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

std::string MessageTable::ToGameText(const std::string& utf8, int* dropped) {
    std::string text;
    for (int code : platform::GameCharactersFromUtf8(utf8, dropped)) text.push_back(static_cast<char>(DrawnCode(code)));
    return text;
}

std::string MessageTable::TablePath(const std::string& language) {
    return FileLoader::Instance().GetDataDir() + "lang\\" + language + ".txt";
}

bool MessageTable::LoadTable(const std::string& language) {
    const std::string path = TablePath(language);
    std::map<std::string, std::string>& table = tables[language];
    table.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        DebugLog("Could not read the message table <%s>.\n", path.c_str());
        return false;
    }
    size_t start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        const std::string line = Trim(bytes.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (line.empty() || line[0] == '#') continue;
        const size_t equals = line.find('=');
        const std::string key = equals == std::string::npos ? "" : Trim(line.substr(0, equals));
        if (key.empty() || key.find_first_of(" \t") != std::string::npos) {
            DebugLog("Line %d of <%s> is not \"key = text\"; skipped.\n", lineNumber, path.c_str());
            continue;
        }
        int dropped = 0;
        const std::string text = ToGameText(Trim(line.substr(equals + 1)), &dropped);
        if (dropped > 0)
            DebugLog("Message %s of <%s>: %d characters the font cannot draw were left out.\n", key.c_str(),
                     path.c_str(), dropped);
        table[key] = text;
    }
    return true;
}

bool MessageTable::SetLanguage(const std::string& language) {
    const std::vector<std::string>& known = Languages();
    std::string chosen = language;
    if (std::find(known.begin(), known.end(), chosen) == known.end()) {
        DebugLog("Unknown language \"%s\"; using English.\n", language.c_str());
        chosen = kFallback;
    }
    tables.clear();
    reported.clear();
    bool ok = LoadTable(kFallback);
    if (chosen != kFallback) ok = LoadTable(chosen) && ok;
    active = chosen;
    FileLoader::Instance().SetLanguage(active);
    return ok;
}

const std::string* MessageTable::Find(const std::string& language, const std::string& key) const {
    auto table = tables.find(language);
    if (table == tables.end()) return nullptr;
    auto entry = table->second.find(key);
    return entry == table->second.end() ? nullptr : &entry->second;
}

const std::string& MessageTable::Text(const std::string& key) {
    if (const std::string* text = Find(active, key)) return *text;
    const std::string* english = Find(kFallback, key);
    auto known = reported.find(key);
    if (known == reported.end()) {
        if (english != nullptr) {
            DebugLog("Message %s has no %s text; showing the English one.\n", key.c_str(), active.c_str());
        } else {
            DebugLog("Message %s is missing from the message tables.\n", key.c_str());
        }
        known = reported.emplace(key, key).first;
    }
    return english != nullptr ? *english : known->second;
}

std::string MessageTable::Plural(const std::string& key, long n) {
    const std::string form = key + "." + PluralForm(active, n);
    if (Find(active, form) != nullptr || active == kFallback) return Format(Text(form), n);
    return Format(Text(key + "." + PluralForm(kFallback, n)), n);
}

const std::map<std::string, std::string>& MessageTable::Entries(const std::string& language) const {
    static const std::map<std::string, std::string> none;
    auto table = tables.find(language);
    return table == tables.end() ? none : table->second;
}
