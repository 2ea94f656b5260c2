// The ten best scores with the players' names, the name entry for a new
// entry, the table on the high-score screen and the file "HighScore.txt" in
// the data directory.
//
// The file is always read from and written to disk, also when the data
// container is in use (the container is read-only; a table read from it
// would never show a saved score). It ends with a guard line computed from
// its text; a file whose guard does not match is refused and the defaults
// are written instead. Saving writes a temporary file next to the old one,
// flushes it and renames it over the old one, so a failed write never loses
// the table that was there.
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
    };

    // Loads the file; when that fails, resets to the defaults and saves. True.
    bool Init();
    bool Load();
    // False (with a log line) when the file could not be written; the old file then stays.
    bool Save();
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
    Entry* Insert(int score, const std::string& name);
};
