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
#pragma once

#include <cstdint>
#include <list>
#include <string>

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
    void OnChar(int c);
    bool IsEditing() const { return editedEntry != nullptr; }
    void Draw();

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

private:
    // Keeps the order by score; an equal score goes after the entries it equals.
    static Entry* Insert(std::list<Entry>& table, const Entry& entry);
    TableFile LoadTable(std::string& reason);
    TableFile ReadTable(const std::string& path, std::list<Entry>& table, std::string& reason) const;
    static std::string TextOf(const std::list<Entry>& table);
    bool Fail(const char* format, const std::string& path, const std::string& reason);

    bool saveFailed = false;
};
