// Every text the game draws at run time, in the active language.
//
// One table per language, data/lang/<code>.txt (content/lang/ in the
// source), UTF-8, one entry per line: "key = text". Blank lines and lines
// starting with '#' are skipped. On load each text is converted into the HUD
// font's 8-bit code (platform/GameCharacters.h); a character the font cannot
// draw is dropped with a log line, so Russian texts are written in capitals.
// Cyrillic capitals with a Latin twin (А В Е К М Н О Р С Т Х) become the
// Latin letters: the game's messages have always been drawn that way, and
// every run-time text (the credits too, ToGameText) is drawn alike.
// In a text, "{n}" stands for a number (Format, Plural).
//
// English is the fallback of every other language: a key missing from the
// active table, or a table that cannot be read, gives the English text with
// a log line; a key missing from English too gives the key itself. Nothing
// here fails hard.
//
// Plurals: an entry with number forms is written once per form of the
// language, "<key>.one", "<key>.few", "<key>.many", "<key>.other" (the
// forms the language has, see PluralForm); Plural(key, n) picks the one for n.
//
// The language also decides which pictures with painted words are drawn:
// SetLanguage tells the FileLoader, which then looks in the language's folder
// first. The entry point chooses the language at start (the remembered
// one, at the first start LanguageForLocale on the environment);
// SetLanguage may be called again at any time (the options screen, through
// Game::ChangeLanguage, which also reloads the pictures and the credits).
// Callers look texts up whenever they draw them, so a new language shows at
// the next frame. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/Singleton.h"

class MessageTable : public Singleton<MessageTable> {
public:
    // The languages the game ships, English first (the fallback).
    static const std::vector<std::string>& Languages();
    // The language of a locale setting: "de" for de*, "ru" for ru*, "en" for
    // anything else. The first of LC_ALL, LC_MESSAGES and LANG that is set
    // and not empty decides (null for an unset variable).
    static std::string LanguageForLocale(const char* lcAll, const char* lcMessages, const char* lang);
    // The plural form of n in `language`: "one" or "other" in English and
    // German; "one", "few" or "many" in Russian (1, 21 ОЧКО; 2-4, 22 ОЧКА;
    // 0, 5-20, 25 ОЧКОВ). The sign of n does not count.
    static const char* PluralForm(const std::string& language, long n);
    // `text` with every "{n}" replaced by n.
    static std::string Format(const std::string& text, long n);
    // A UTF-8 text in the 8-bit code the HUD font draws, as the tables are
    // converted; `dropped` (when given) counts the characters left out.
    static std::string ToGameText(const std::string& utf8, int* dropped = nullptr);

    // Reads English and `language` from the data directory and makes
    // `language` active, for the texts and for the pictures the FileLoader
    // picks. An unknown language is logged and English is used.
    // False when the active language's table (or English) could not be read;
    // the fallbacks then apply.
    bool SetLanguage(const std::string& language);
    const std::string& Language() const { return active; }

    // The text of `key` in the 8-bit code, following the fallbacks above.
    const std::string& Text(const std::string& key);
    // Format(Text(key + "." + form of n), n); a missing form falls back to
    // English with English's form of n.
    std::string Plural(const std::string& key, long n);

    // The entries of a loaded language ("" for none), for tests and tools.
    const std::map<std::string, std::string>& Entries(const std::string& language) const;
    // The path of a language's table in the data directory.
    static std::string TablePath(const std::string& language);

private:
    bool LoadTable(const std::string& language);
    const std::string* Find(const std::string& language, const std::string& key) const;

    std::string active = "en";
    std::map<std::string, std::map<std::string, std::string>> tables;
    // Keys already reported missing, so a text drawn every frame logs once;
    // a key missing everywhere is its own text.
    std::map<std::string, std::string> reported;
};
