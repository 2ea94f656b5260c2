// The ten best scores with the players' names, the name entry for a new
// entry, the table on the high-score screen and the file "HighScore.txt" in
// the data directory.
//
// The file is always read from and written to disk, also when the data
// container is in use (the container is read-only; a table read from it
// would never show a saved score). It ends with a guard line computed from
// its text; a file whose guard does not match, or that ends early, is
// refused and the defaults are written instead. A file that cannot be read
// at all (permissions, an I/O error, a FIFO, a foreign link) is never
// written over: the game plays with the default table in memory.
//
// Several copies of the game may share the file. Save() therefore merges:
// under a lock on "HighScore.txt.lock" it reads the table on disk, adds the
// entries this copy made since its last successful save (each entry is
// saved once, however often Save() is called), and replaces the file
// atomically through the platform's file service. The merged table is then
// the one in memory.
//
// Name entry: typed characters append (at most 10; one more plays the menu
// click), Backspace removes the last one, Enter stores the name. A player
// with only a game controller steps a letter offered at the cursor through
// the allowed letters (StepOfferedLetter), adds it, deletes and stores with
// the calls below. For the first half second after the entry opens nothing
// goes into the name, and a key held since before it opened types nothing
// until a fresh key press: the keys a player was pressing in the game
// (P, the arrows) must not spell a name.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "app/Singleton.h"

class HighScore : public Singleton<HighScore> {
public:
    struct Entry {
        int score = 0;
        std::string name;
        bool unsaved = false;  // made by this copy of the game, not yet in the file
    };

    // What reading the file found.
    enum class TableFile { Loaded, Missing, Incomplete, BadGuard, Unreadable };

    // Loads the file; a missing or refused one is replaced by the defaults,
    // an unreadable one is left alone (logged) while the defaults play. True.
    bool Init();
    bool Load();
    // False (with a log line) when the table could not be written; the file
    // then stays as it was, and LastSaveFailed() says so until a save works.
    bool Save();
    // Saves when an entry of this game is not in the file yet (the name
    // typed so far when it is still being typed); the quit path calls it.
    void SaveUnsavedEntries();
    bool HasUnsavedEntries() const;
    bool LastSaveFailed() const { return saveFailed; }
    void ResetToDefaults();
    // Enters `score` when it beats the lowest entry and starts the name entry.
    bool EnterScore(int score);
    // Every character message goes here; ignored unless a name is being typed.
    // `repeat`: the character comes from a held key's auto-repeat.
    void OnChar(int c, bool repeat = false);
    // The controller's name entry: the offered letter moves `steps` places
    // through the allowed letters (wrapping); Add appends it.
    void StepOfferedLetter(int steps);
    void AddOfferedLetter();
    void DeleteLastLetter();
    void StoreName();
    bool IsEditing() const { return editedEntry != nullptr; }
    // The highest score of the table (0 when it is empty).
    int BestScore() const { return entries.empty() ? 0 : entries.front().score; }
    void Draw();
    // Everything Draw() shows at time `clock` (ms), folded into one number:
    // equal numbers, the same picture. The edited row's blink is part of it.
    uint64_t Appearance(uint32_t clock) const;
    // Milliseconds from `clock` until the blink changes what Draw() shows;
    // 0 when nothing changes by itself.
    uint32_t MillisecondsToNextBlink(uint32_t clock) const;

    // The path of the file on the host.
    std::string FilePath() const;
    // The table's text as the file holds it before the separator line.
    std::string TableText() const;
    // The guard line of a file whose text before the separator is `text`.
    static std::string GuardLine(const std::string& text);
    static bool IsAllowedNameChar(int c);

    std::string separator;
    std::list<Entry> entries;
    std::string enteredName;
    Entry* editedEntry = nullptr;
    // The controller's letter at the cursor, shown once it has been stepped.
    int offeredLetter = 'A';
    bool letterOffered = false;
    uint32_t editStartTime = 0;
    bool freshKeySinceStart = false;

    static constexpr uint32_t kNameInputGraceMs = 500;
    static constexpr size_t kMaxNameLength = 10;
    // The order in which the controller offers the allowed letters.
    static const std::vector<int>& OfferedLetters();

private:
    // Keeps the order by score; an equal score goes after the entries it equals.
    static Entry* Insert(std::list<Entry>& table, const Entry& entry);
    TableFile LoadTable(std::string& reason);
    TableFile ReadTable(const std::string& path, std::list<Entry>& table, std::string& reason) const;
    static std::string TextOf(const std::list<Entry>& table);
    bool Fail(const char* format, const std::string& path, const std::string& reason);
    // False while name input is held back (see the header comment).
    bool TakesNameInput(bool repeat);
    void AppendLetter(int c);
    void RemoveLastLetter();
    void FinishEditing();
    void DrawCursor(int x, int y);
    void DrawNameEntryTexts();
    // A centred line over a shaded strip to the screen's bottom.
    static void DrawScreenLine(const std::string& text, int y);

    bool saveFailed = false;
    static constexpr uint32_t kBlinkMs = 333;
};
