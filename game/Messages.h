// The texts the game writes at run time, in the player's language.
//
// One table per language, data\lang\<code>.txt (content/lang/ in the source
// tree): a "key text" pair per line, the text running to the end of the line
// in UTF-8, converted on load to the game's 8-bit code (platform/TextCodes.h;
// a character the fonts cannot draw becomes "?" with one log line). Lines
// starting with "#" and blank lines are skipped; a key's first line wins.
// English is always loaded too: a key the chosen table lacks is taken from it,
// and a key neither has comes back as itself (logged once), so a missing
// text shows rather than vanishes.
//
// The language also decides which pictures with painted words are drawn:
// FileLoader tries data\lang\<code>\ before data\ (SetLanguage tells it).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Singleton.h"

class Messages : public Singleton<Messages> {
public:
    Messages();

    // The languages the game speaks, in the options screen's order.
    static const std::vector<std::string>& Languages();
    // The language a fresh install starts in: the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty decides ("de_AT.UTF-8"
    // is German, "ru" Russian); anything else, or nothing, is English.
    // Arguments may be null.
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string LanguageFromEnvironment();

    // Loads the tables of `code` (one of Languages(); anything else is
    // English). False when the chosen table could not be read (English then
    // serves every key).
    bool SetLanguage(const std::string& code);
    const std::string& Language() const { return language; }
    const std::string& Get(const std::string& key);
    // A UTF-8 text in the game's 8-bit code; line ends stay, what the fonts
    // cannot draw becomes "?" and sets `lost`.
    static std::string ToGameCode(const std::string& utf8, bool& lost);

private:
    bool ReadTable(const std::string& code, std::map<std::string, std::string>& into);

    std::string language = "en";
    std::map<std::string, std::string> chosen;
    std::map<std::string, std::string> english;
    std::set<std::string> missing;
};
