#include "game/HighScore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/DebugLog.h"
#include "app/UserPaths.h"
#include "game/MessageTable.h"
#include "game/TextLayout.h"
#include "graphics/Font.h"
#include "graphics/ScreenShade.h"
#include "platform/Platform.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace {

const char* const kHeader = "Tarvellion - Highscores\n\n";
const char* const kFileName = "HighScore.txt";
constexpr size_t kMaxEntries = 10;
constexpr int kFirstCyrillic = 0x80;
constexpr int kLastCyrillic = 0x9F;
constexpr int kLineBuffer = 1024;

// FNV-1a over the table's text, then two values derived from it so that the
// guard is not simply a hash a player could recompute by copying one number.
constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
constexpr uint32_t kDeriveMultiplier = 0x9E3779B1u;
constexpr uint32_t kDeriveAddend = 0x7F4A7C15u;
constexpr uint32_t kGuardMask = 0xC0DEF00Du;

uint32_t Fnv1a(const std::string& text, size_t length) {
    uint32_t hash = kFnvOffset;
    for (size_t i = 0; i < length; ++i) {
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= kFnvPrime;
    }
    return hash;
}

uint32_t RotateLeft(uint32_t v, int bits) { return (v << bits) | (v >> (32 - bits)); }

// Text input (and with it the on-screen keyboard or IME of the host) is only
// wanted while a name is being typed.
void SetNameInput(bool active) {
    if (platform::HasPlatform()) platform::GetPlatform().SetTextInput(active);
}

void StripLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
}

// Reads one line of at most 1023 characters; false at the end of the file.
bool ReadLine(FILE* file, std::string& line) {
    char buffer[kLineBuffer];
    if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
    line.assign(buffer);
    return true;
}

struct FileCloser {
    void operator()(FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};

}  // namespace

bool HighScore::Init() {
    separator = "---------------------------------\n";
    if (!Load()) {
        ResetToDefaults();
        Save();
    }
    editedEntry = nullptr;
    enteredName.clear();
    return true;
}

std::string HighScore::FilePath() const {
    // An installed game keeps the table in the player's own directory.
    const std::string& directory = UserPaths::Instance().saveDirectory;
    if (!directory.empty()) return directory + "/" + kFileName;
    return FileUtil::HostPath(FileLoader::Instance().GetDataDir() + kFileName);
}

std::string HighScore::TableText() const {
    std::string text = kHeader;
    for (const Entry& entry : entries) {
        std::string line;
        FormatString(line, "*%d:%s\n", entry.score, entry.name.c_str());
        text += line;
    }
    return text;
}

std::string HighScore::GuardLine(const std::string& text) {
    // The text's last byte (the last entry's line feed) is not part of the hash.
    size_t length = text.empty() ? 0 : text.size() - 1;
    uint32_t first = Fnv1a(text, length);
    uint32_t second = first * kDeriveMultiplier + kDeriveAddend;
    uint32_t third = RotateLeft(first ^ kGuardMask, 13) + second;
    std::string line;
    FormatString(line, "%x%x---%x", first, second, third);
    return line;
}

bool HighScore::IsAllowedNameChar(int c) {
    if (c >= 0x20 && c <= 0x7E) return c != 0x25;
    if (c >= kFirstCyrillic && c <= kLastCyrillic) return true;  // the HUD font's Cyrillic capitals
    switch (c) {
        case 0xC4: case 0xD6: case 0xDC: case 0xE4: case 0xF6: case 0xFC: case 0xDF:
            return true;
        default:
            return false;
    }
}

void HighScore::ResetToDefaults() {
    static const char* const names[kMaxEntries] = {"Ada",  "Boris", "Clara", "Dmitri", "Elsa",
                                                  "Felix", "Greta", "Hugo",  "Ilse",   "Jonas"};
    entries.clear();
    editedEntry = nullptr;
    for (size_t i = 0; i < kMaxEntries; ++i) Insert(static_cast<int>(100 * (i + 1)), names[i]);
}

HighScore::Entry* HighScore::Insert(int score, const std::string& name) {
    auto it = entries.begin();
    while (it != entries.end() && it->score >= score) ++it;
    return &*entries.insert(it, Entry{score, name});
}

bool HighScore::EnterScore(int score) {
    if (!entries.empty() && entries.back().score >= score) return false;
    if (!entries.empty()) entries.pop_back();
    editedEntry = Insert(score, enteredName);
    editStartTime = platform::HasPlatform() ? platform::GetPlatform().GetTicks() : 0;
    freshKeySinceStart = false;
    letterOffered = false;
    offeredLetter = MessageTable::Instance().Language() == "ru" ? kFirstCyrillic : 'A';
    SetNameInput(true);
    return true;
}

const std::vector<int>& HighScore::OfferedLetters() {
    static const std::vector<int> letters = [] {
        std::vector<int> order;
        for (int c = 'A'; c <= 'Z'; ++c) order.push_back(c);
        for (int c : {0xC4, 0xD6, 0xDC}) order.push_back(c);
        for (int c = 'a'; c <= 'z'; ++c) order.push_back(c);
        for (int c : {0xE4, 0xF6, 0xFC, 0xDF}) order.push_back(c);
        for (int c = '0'; c <= '9'; ++c) order.push_back(c);
        for (int c = 0x20; c <= 0x7E; ++c)
            if (IsAllowedNameChar(c) && std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
        for (int c = kFirstCyrillic; c <= kLastCyrillic; ++c) order.push_back(c);
        return order;
    }();
    return letters;
}

bool HighScore::TakesNameInput(bool repeat) {
    if (editedEntry == nullptr) return false;
    const uint32_t now = platform::HasPlatform() ? platform::GetPlatform().GetTicks() : editStartTime;
    if (static_cast<int32_t>(now - editStartTime) < static_cast<int32_t>(kNameInputGraceMs)) return false;
    if (!repeat) freshKeySinceStart = true;
    return freshKeySinceStart;
}

void HighScore::AppendLetter(int c) {
    if (!IsAllowedNameChar(c)) return;
    if (enteredName.size() >= kMaxNameLength) {
        // The cursor stays where it is; the click says the name is full.
        SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
        return;
    }
    enteredName.push_back(static_cast<char>(c));
}

void HighScore::RemoveLastLetter() {
    if (enteredName.empty()) return;
    enteredName.pop_back();
    editedEntry->name = enteredName;
}

void HighScore::FinishEditing() {
    editedEntry->name = enteredName;
    editedEntry = nullptr;
    SetNameInput(false);
    Save();
}

void HighScore::DeleteLastLetter() {
    if (TakesNameInput(false)) RemoveLastLetter();
}

void HighScore::StoreName() {
    if (TakesNameInput(false)) FinishEditing();
}

void HighScore::StepOfferedLetter(int steps) {
    // Stepping moves nothing into the name, so it is never held back.
    if (editedEntry == nullptr) return;
    const std::vector<int>& letters = OfferedLetters();
    const int count = static_cast<int>(letters.size());
    auto at = std::find(letters.begin(), letters.end(), offeredLetter);
    const int index = at == letters.end() ? 0 : static_cast<int>(at - letters.begin());
    offeredLetter = letters[static_cast<size_t>(((index + steps) % count + count) % count)];
    letterOffered = true;
}

void HighScore::AddOfferedLetter() {
    if (TakesNameInput(false)) AppendLetter(offeredLetter);
}

void HighScore::OnChar(int c, bool repeat) {
    if (editedEntry == nullptr) return;
    if (!TakesNameInput(repeat)) return;
    if (c == 8) {
        RemoveLastLetter();
    } else if (c == 13) {
        if (!repeat) FinishEditing();
    } else {
        AppendLetter(c);
    }
}

bool HighScore::Save() {
    if (editedEntry != nullptr) {
        editedEntry->name = enteredName;
        editedEntry = nullptr;
        SetNameInput(false);
    }
    const std::string path = FilePath();
    const std::string text = TableText();
    // The old table stays until the new one is complete on disk.
    if (!FileUtil::ReplaceFile(path, text + separator + GuardLine(text))) {
        DebugLog("HighScore::Save could not write <%s>\n", path.c_str());
        return false;
    }
    return true;
}

bool HighScore::Load() {
    entries.clear();
    editedEntry = nullptr;
    // Straight from the disk, never from the container: Save writes there.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(FilePath().c_str(), "r"));
    if (!file) return false;

    std::string text;
    std::string line;
    while (entries.size() < kMaxEntries) {
        if (!ReadLine(file.get(), line)) {
            entries.clear();
            return false;
        }
        text += line;
        if (line.empty() || line[0] != '*') continue;
        int score = 0;
        if (std::sscanf(line.c_str(), "*%d:", &score) != 1) score = 0;
        std::string name;
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            for (size_t i = colon + 1; i < line.size(); ++i) {
                int c = static_cast<unsigned char>(line[i]);
                if (IsAllowedNameChar(c)) name.push_back(line[i]);
            }
        }
        // Sorted on the way in: the lowest entry must be the last one whatever
        // order a file lists them in.
        Insert(score, name);
    }
    for (;;) {
        if (!ReadLine(file.get(), line)) {
            entries.clear();
            return false;
        }
        if (line.compare(0, separator.size(), separator) == 0) break;
        text += line;
    }
    std::string guard;
    if (!ReadLine(file.get(), guard)) {
        entries.clear();
        return false;
    }
    StripLineEnd(guard);
    if (guard != GuardLine(text)) {
        DebugLog("You cheated you high scores! - lets reset.\n");
        entries.clear();
        return false;
    }
    return true;
}

void HighScore::Draw() {
    HUDFont& font = HUDFont::Instance();
    uint32_t clock = platform::GetPlatform().GetTicks();
    int row = 0;
    for (const Entry& entry : entries) {
        int y = 120 + 35 * row;
        ++row;
        bool edited = &entry == editedEntry;
        font.DrawText(200, y, edited ? enteredName : entry.name, false);
        std::string score;
        FormatString(score, "%d", entry.score);
        font.DrawText(600, y, score, true);
        // The cursor blinks after the last letter (two of every three 333 ms).
        if (edited && (clock / 333) % 3 != 0) DrawCursor(200 + font.GetTextWidth(enteredName), y);
    }
    if (editedEntry != nullptr) DrawNameEntryTexts();
}

void HighScore::DrawCursor(int x, int y) {
    HUDFont& font = HUDFont::Instance();
    if (letterOffered && enteredName.size() < kMaxNameLength)
        font.DrawText(x, y, std::string(1, static_cast<char>(offeredLetter)), false);
    font.DrawText(x, y, "_", false);
}

void HighScore::DrawNameEntryTexts() {
    using namespace text_layout;
    HUDFont& font = HUDFont::Instance();
    MessageTable& texts = MessageTable::Instance();
    const std::string& headline = texts.Text("highScore.newScore");
    font.DrawText((kScreenWidth - font.GetTextWidth(headline)) / 2, kNewScoreY, headline, false);
    // The hint sits on the grass below the back button, on a band of its own.
    const std::string& hint = texts.Text("highScore.typeName");
    screen_shade::ShadeRows(kTypeNameY - 2, kScreenHeight, screen_shade::KeepForDarkening(kBandDarkeningPercent));
    font.DrawText((kScreenWidth - font.GetTextWidth(hint)) / 2, kTypeNameY, hint, false);
}
