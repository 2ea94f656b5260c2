/*
 * Keeps a ranked table of scores and names, lets the player type a name into a new row, and stores
 * the table as text with a guard line. EnterScore opens an edit; typed and offered letters pass
 * through TakesNameInput before they change enteredName, and FinishEditing closes the edit and
 * calls Save. Save reads the file again under a lock and merges in the entries flagged unsaved.
 * editedEntry points into the entries list, so code that replaces the list must null it first.
 * Init has to come before loading or saving, because it sets the separator.
 */
#include "game/HighScore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "app/DebugLog.h"
#include "app/UserPaths.h"
#include "config/StringTokenizer.h"
#include "game/MessageTable.h"
#include "game/TextLayout.h"
#include "graphics/Font.h"
#include "graphics/ScreenShade.h"
#include "platform/FileService.h"
#include "platform/Platform.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace {

const char* const kHeader = "Tarvellion - Highscores\n\n";
const char* const kFileName = "HighScore.txt";
// ReadTable needs this many entries before it accepts a file. Raising it makes existing ten-entry
// files Incomplete, and Init then replaces them; names in ResetToDefaults would also need more
// strings, or its last pointers are null.
constexpr size_t kMaxEntries = 10;
// Both bounds are inclusive, 32 codes in all. A name holds one byte per letter.
constexpr int kFirstCyrillic = 0x80;
constexpr int kLastCyrillic = 0x9F;
constexpr int kLineBuffer = 1024;
// The game writes well under a kilobyte; a file this long is no table of its.
constexpr size_t kMaxTableBytes = 1 << 20;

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
        // Without the cast, bytes from 0x80 up would be sign-extended where char is signed, and
        // the same table would hash differently there.
        hash ^= static_cast<unsigned char>(text[i]);
        hash *= kFnvPrime;
    }
    return hash;
}

// bits must lie between 1 and 31, since a shift by 32 is undefined. Rotating 0x80000000 by 1 gives
// 1.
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
    // One byte goes to the terminating zero. A longer line is not lost: its rest comes back from
    // the next call.
    char buffer[kLineBuffer];
    if (std::fgets(buffer, sizeof buffer, file) == nullptr) return false;
    line.assign(buffer);
    return true;
}

// Lets unique_ptr close the file on each of ReadTable's many return paths.
struct FileCloser {
    void operator()(FILE* f) const {
        if (f != nullptr) std::fclose(f);
    }
};

}  // namespace

bool HighScore::Init() {
    // Must be set before LoadTable, which finds the end of the entries by it.
    separator = "---------------------------------\n";
    saveFailed = false;
    std::string reason;
    const TableFile found = LoadTable(reason);
    if (found == TableFile::Unreadable) {
        DebugLog("HighScore: cannot read <%s>: %s; the default table plays and the file is left as it is.\n",
                 FilePath().c_str(), reason.c_str());
        ResetToDefaults();
    } else if (found != TableFile::Loaded) {
        // A missing, incomplete or guard-failing file is replaced at once. If that write fails,
        // Init still succeeds and saveFailed makes Draw show the message.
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

std::string HighScore::TableText() const { return TextOf(entries); }

// Writes one line per entry, such as "*150:Ada". ReadTable splits at the first colon, so a name
// may itself contain colons.
std::string HighScore::TextOf(const std::list<Entry>& table) {
    std::string text = kHeader;
    for (const Entry& entry : table) {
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
    // Unsigned arithmetic wraps at 32 bits, so the result is the same on each platform. The hex
    // fields are not padded, which does no harm as ReadTable compares whole strings and never
    // parses them.
    uint32_t second = first * kDeriveMultiplier + kDeriveAddend;
    uint32_t third = RotateLeft(first ^ kGuardMask, 13) + second;
    std::string line;
    FormatString(line, "%x%x---%x", first, second, third);
    return line;
}

// Expects a byte value from 0 to 255, so a plain char must be cast to unsigned char first. Control
// codes fail, which keeps a line feed out of a name and each entry on one line.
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
    // Scores run from 100 for Ada to 1000 for Jonas; Insert puts each later one in front, so Jonas
    // ends up first.
    for (size_t i = 0; i < kMaxEntries; ++i) Insert(entries, Entry{static_cast<int>(100 * (i + 1)), names[i]});
}

// Keeps the table in descending order and puts a new score behind equal ones: 200 goes after the
// last 200 in 300, 200, 200, 100. The returned pointer stays valid while other entries come and
// go, because list nodes do not move.
HighScore::Entry* HighScore::Insert(std::list<Entry>& table, const Entry& entry) {
    auto it = table.begin();
    while (it != table.end() && it->score >= entry.score) ++it;
    return &*table.insert(it, entry);
}

bool HighScore::EnterScore(int score) {
    // A tie with the lowest entry does not qualify. Against the default table 100 is refused,
    // while 150 pushes out the 100 and lands behind 200.
    if (!entries.empty() && entries.back().score >= score) return false;
    if (!entries.empty()) entries.pop_back();
    // enteredName still holds the name from the previous edit, so the player starts with it filled
    // in.
    editedEntry = Insert(entries, Entry{score, enteredName, true});
    editStartTime = platform::HasPlatform() ? platform::GetPlatform().GetTicks() : 0;
    freshKeySinceStart = false;
    letterOffered = false;
    offeredLetter = MessageTable::Instance().Language() == "ru" ? kFirstCyrillic : 'A';
    SetNameInput(true);
    return true;
}

// Builds the stepping order once, on first use. The loop over 0x20 to 0x7E adds just what is not
// yet listed, space and punctuation, giving 133 codes from 'A' at index 0 to kLastCyrillic at 132.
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

// Decides whether a key may act on the name, and remembers the first fresh press after the grace
// time. Until then repeats are refused, so a key still held down from play types nothing.
bool HighScore::TakesNameInput(bool repeat) {
    if (editedEntry == nullptr) return false;
    const uint32_t now = platform::HasPlatform() ? platform::GetPlatform().GetTicks() : editStartTime;
    // The signed difference survives a wrap of the tick counter: from 0xFFFFFF00 to 0x10 is 272
    // ms.
    if (static_cast<int32_t>(now - editStartTime) < static_cast<int32_t>(kNameInputGraceMs)) return false;
    if (!repeat) freshKeySinceStart = true;
    return freshKeySinceStart;
}

void HighScore::AppendLetter(int c) {
    // Checked before the length, so a disallowed character is dropped without a click even when
    // the name is full.
    if (!IsAllowedNameChar(c)) return;
    if (enteredName.size() >= kMaxNameLength) {
        // The cursor stays where it is; the click says the name is full.
        SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
        return;
    }
    enteredName.push_back(static_cast<char>(c));
}

// Needs an open edit when the name is not empty; the callers ensure it through TakesNameInput.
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
    // Passing false makes this count as a fresh press, which also allows later key repeats.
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
    // The second modulo brings negative steps back into range: one step back from index 0 gives
    // -1, then 132, the last letter.
    offeredLetter = letters[static_cast<size_t>(((index + steps) % count + count) % count)];
    letterOffered = true;
}

void HighScore::AddOfferedLetter() {
    if (TakesNameInput(false)) AppendLetter(offeredLetter);
}

void HighScore::OnChar(int c, bool repeat) {
    if (editedEntry == nullptr) return;
    if (!TakesNameInput(repeat)) return;
    // 8 is backspace and 13 is return. A repeated return is swallowed, so holding the key cannot
    // close the edit.
    if (c == 8) {
        RemoveLastLetter();
    } else if (c == 13) {
        if (!repeat) FinishEditing();
    } else {
        AppendLetter(c);
    }
}

// format must take two strings, the path and then the reason. The constant false lets Save return
// the call directly.
bool HighScore::Fail(const char* format, const std::string& path, const std::string& reason) {
    DebugLog(format, path.c_str(), reason.c_str());
    saveFailed = true;
    return false;
}

bool HighScore::Save() {
    // An open edit is closed even if the save then fails. It has to happen before entries is
    // replaced below, or editedEntry would point to a freed node.
    if (editedEntry != nullptr) {
        editedEntry->name = enteredName;
        editedEntry = nullptr;
        SetNameInput(false);
    }
    std::string path;
    platform::FileOutcome outcome = platform::ResolvePlayerFile(FilePath(), path);
    if (!outcome.Ok()) return Fail("HighScore::Save will not write <%s>: %s\n", FilePath(), outcome.reason);
    // Another copy of the game saves under the same lock: what it wrote
    // between our reading and our writing would be lost otherwise.
    platform::FileLock lock;
    outcome = lock.Acquire(path + ".lock");
    if (!outcome.Ok()) return Fail("HighScore::Save could not lock <%s>: %s\n", path, outcome.reason);

    std::list<Entry> merged;
    std::string reason;
    const TableFile found = ReadTable(path, merged, reason);
    if (found == TableFile::Unreadable)
        return Fail("HighScore::Save cannot read <%s> (%s) and leaves it as it is\n", path, reason);
    if (found == TableFile::Loaded) {
        // Only flagged entries are added, since the others came from the file or are defaults and
        // would appear twice or displace real scores. With ten on disk and one new, the lowest of
        // eleven drops out, which may be the new one.
        for (const Entry& entry : entries)
            if (entry.unsaved) Insert(merged, entry);
        while (merged.size() > kMaxEntries) merged.pop_back();
    } else {
        if (found == TableFile::BadGuard)
            DebugLog("HighScore::Save: <%s> fails its guard and is replaced by this game's table\n", path.c_str());
        merged = entries;
    }
    // Nothing new and the file valid: no write, only the other copies' entries taken over.
    if (found != TableFile::Loaded || HasUnsavedEntries()) {
        // The flags are cleared in the merged copy alone. If the write fails, entries keeps its
        // own flags and SaveUnsavedEntries can try again.
        for (Entry& entry : merged) entry.unsaved = false;
        const std::string text = TextOf(merged);
        outcome = platform::ReplaceFile(path, text + separator + GuardLine(text));
        if (!outcome.Ok()) return Fail("HighScore::Save could not write <%s>: %s\n", path, outcome.reason);
    }
    entries = std::move(merged);
    saveFailed = false;
    return true;
}

bool HighScore::HasUnsavedEntries() const {
    for (const Entry& entry : entries)
        if (entry.unsaved) return true;
    return false;
}

void HighScore::SaveUnsavedEntries() {
    if (editedEntry != nullptr || HasUnsavedEntries()) Save();
}

// Unlike Init this does not fall back to the defaults: after false, entries is empty.
bool HighScore::Load() {
    std::string reason;
    return LoadTable(reason) == TableFile::Loaded;
}

HighScore::TableFile HighScore::LoadTable(std::string& reason) {
    // ReadTable clears entries, which would leave this pointer dangling.
    editedEntry = nullptr;
    const TableFile found = ReadTable(FilePath(), entries, reason);
    if (found == TableFile::BadGuard) DebugLog("You cheated you high scores! - lets reset.\n");
    return found;
}

// Straight from the disk, never from the container: Save writes there.
HighScore::TableFile HighScore::ReadTable(const std::string& path, std::list<Entry>& table,
                                          std::string& reason) const {
    table.clear();
    platform::FileOutcome outcome;
    std::unique_ptr<FILE, FileCloser> file(
        platform::OpenFileForReading(path, platform::FileOrigin::PlayerFile, outcome));
    if (!file) {
        reason = outcome.reason;
        // Callers may overwrite a Missing file but must leave an Unreadable one alone, so the two
        // have to stay apart.
        return outcome.status == platform::FileStatus::Missing ? TableFile::Missing : TableFile::Unreadable;
    }
    // The end of the file and a failed read look alike to fgets; only the
    // second means the table may be fine and must be kept.
    auto endOfFile = [&]() {
        table.clear();
        if (!std::ferror(file.get())) return TableFile::Incomplete;
        reason = "a read failed";
        return TableFile::Unreadable;
    };

    std::string text;
    std::string line;
    while (table.size() < kMaxEntries) {
        if (!ReadLine(file.get(), line)) return endOfFile();
        // The raw line goes into text, header and blank lines included, because the guard covers
        // the file's own characters and not the parsed entries.
        text += line;
        // An oversized file counts as Incomplete unless a read failed, so Save may replace it.
        if (text.size() > kMaxTableBytes) return endOfFile();
        if (line.empty() || line[0] != '*') continue;
        // "*%d:", held to 32 bits: the file is outside data.
        bool outOfRange = false;
        const int score = StringTokenizer::ReadLeadingInt(line.c_str() + 1, outOfRange);
        std::string name;
        size_t colon = line.find(':');
        if (colon != std::string::npos) {
            for (size_t i = colon + 1; i < line.size(); ++i) {
                int c = static_cast<unsigned char>(line[i]);
                // Disallowed bytes are skipped, among them the line feed that ReadLine leaves at
                // the end.
                if (IsAllowedNameChar(c)) name.push_back(line[i]);
            }
        }
        // Sorted on the way in: the lowest entry must be the last one whatever
        // order a file lists them in.
        Insert(table, Entry{score, name});
    }
    for (;;) {
        if (!ReadLine(file.get(), line)) return endOfFile();
        // The separator includes its line feed, so a longer row of dashes does not match. Lines
        // between the tenth entry and here are hashed but add no entry.
        if (line.compare(0, separator.size(), separator) == 0) break;
        text += line;
        if (text.size() > kMaxTableBytes) return endOfFile();
    }
    std::string guard;
    if (!ReadLine(file.get(), guard)) return endOfFile();
    // GuardLine returns no line end, so one found in the file must go before the comparison.
    StripLineEnd(guard);
    if (guard != GuardLine(text)) {
        table.clear();
        return TableFile::BadGuard;
    }
    return TableFile::Loaded;
}

void HighScore::Draw() {
    HUDFont& font = HUDFont::Instance();
    uint32_t clock = platform::GetPlatform().GetTicks();
    int row = 0;
    for (const Entry& entry : entries) {
        int y = 120 + 35 * row;
        // Counted before the blink can skip the row, so the rows below keep their places.
        ++row;
        // Compared by address, as two entries may have the same score and name.
        bool edited = &entry == editedEntry;
        // The edited row blinks, shown for two of every three 333 ms, with
        // the cursor after its last letter.
        if (edited && (clock / kBlinkMs) % 3 == 0) continue;
        font.DrawText(200, y, edited ? enteredName : entry.name, false);
        std::string score;
        FormatString(score, "%d", entry.score);
        font.DrawText(600, y, score, true);
        if (edited) DrawCursor(200 + font.GetTextWidth(enteredName), y);
    }
    if (editedEntry != nullptr) DrawNameEntryTexts();
    // The player must not leave believing the score is kept.
    if (saveFailed && editedEntry == nullptr)
        DrawScreenLine(MessageTable::Instance().Text("highScore.saveFailed"), text_layout::kSaveFailedY);
}

// Two equal results mean the table would look the same, apart from a hash collision or changed
// message texts. The clock enters only as hidden or shown, so the value does not change on each
// tick.
uint64_t HighScore::Appearance(uint32_t clock) const {
    // FNV-1a over what the table draws.
    uint64_t h = 14695981039346656037ull;
    auto mix = [&h](const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) h = (h ^ static_cast<const uint8_t*>(data)[i]) * 1099511628211ull;
    };
    // Hashes the value's bytes in memory order, so pass only types without padding and do not
    // store the result across platforms.
    auto mixValue = [&mix](auto value) { mix(&value, sizeof value); };
    int row = 0;
    for (const Entry& entry : entries) {
        mixValue(entry.score);
        mix(entry.name.data(), entry.name.size());
        mixValue(&entry == editedEntry ? row : -1);
        ++row;
    }
    mix(enteredName.data(), enteredName.size());
    mixValue(offeredLetter);
    mixValue(letterOffered);
    mixValue(saveFailed);
    mixValue(editedEntry != nullptr && (clock / kBlinkMs) % 3 == 0);
    return h;
}

uint32_t HighScore::MillisecondsToNextBlink(uint32_t clock) const {
    if (editedEntry == nullptr) return 0;
    // With 333 ms phases, clock 1000 gives 332. An exact boundary gives the full 333, so 0 is left
    // to mean that nothing blinks.
    return kBlinkMs - clock % kBlinkMs;
}

void HighScore::DrawCursor(int x, int y) {
    HUDFont& font = HUDFont::Instance();
    // The offered letter is a preview at the cursor, not yet part of the name, and is left out
    // when the name has no room for it.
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
    DrawScreenLine(texts.Text("highScore.typeName"), kTypeNameY);
}

void HighScore::DrawScreenLine(const std::string& text, int y) {
    using namespace text_layout;
    // On the grass below the back button, on a band of its own.
    screen_shade::ShadeRows(y - 2, kScreenHeight, screen_shade::KeepForDarkening(kBandDarkeningPercent));
    HUDFont& font = HUDFont::Instance();
    font.DrawText((kScreenWidth - font.GetTextWidth(text)) / 2, y, text, false);
}
