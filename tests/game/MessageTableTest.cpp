// The run-time message tables: the locale's language, the plural forms, the
// file format and its conversion to the font's code, the English fallback,
// the pictures' language, and the shipped tables themselves.
#include "game/MessageTable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <set>
#include <string>

#include "resources/FileLoader.h"
#include "support/GameTestEnvironment.h"

namespace {

// Gives the tests a lang folder in which they write small tables of their own, and a way to count
// log lines, since many rules here are about how often something is reported.
class MessageTableTest : public ::testing::Test {
protected:
    void Write(const std::string& language, const std::string& text) {
        env.WriteDataFile("lang/" + language + ".txt", text);
    }
    // Write needs the folder to be there. A mkdir that fails because it already exists changes
    // nothing.
    void SetUp() override { mkdir((env.dataDir + "/lang").c_str(), 0755); }
    int Count(const std::string& what) {
        const std::string log = env.Log();
        int n = 0;
        // The search goes on one character after each hit, in a single copy of the log taken
        // before the loop.
        for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    }
    testsupport::GameTestEnvironment env;
};

// nullptr stands for a variable that is not set, as getenv reports it. The first one that is set
// and not empty decides alone: a language the game lacks gives English and does not pass the
// choice on to the next variable.
TEST(LanguageForLocale, TheFirstSetVariableDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "de_AT@euro", "de"},
        {nullptr, nullptr, "de", "de"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, nullptr, "ru_UA", "ru"},
        {nullptr, nullptr, "ru", "ru"},
        {nullptr, nullptr, "de_CH.UTF-8@euro", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "en_GB.UTF-8", "en"},
        {nullptr, nullptr, "dE_DE", "en"},                 // locale names are case-sensitive
        {nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", "ru"},     // LC_MESSAGES before LANG
        {"de_CH.UTF-8", "ru_RU.UTF-8", "fr_FR", "de"},     // LC_ALL before both
        {"C", "ru_RU.UTF-8", "de_DE", "en"},               // a set LC_ALL wins even when it is C
        {"fr_FR", "ru_RU", "de_DE", "en"},                 // ... or a language the game lacks
        {"", "ru_RU.UTF-8", "de_DE", "ru"},                // an empty variable counts as unset
        {"", "", "de_DE", "de"},
        {"", "", "", "en"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageTable::LanguageForLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "(unset)") << " / " << (c.lcMessages ? c.lcMessages : "(unset)") << " / "
            << (c.lang ? c.lang : "(unset)");
    }
}

// Russian goes by the last two digits: 1 takes "one" and 2 to 4 take "few", except that 11 to 14
// take "many" like the rest. So 21 is "one" while 11 and 111 are "many". The sign does not count:
// -2 is "few" and -1 is "one".
TEST(PluralForm, EachLanguageHasItsOwnRule) {
    struct Case {
        const char* language;
        long n;
        const char* form;
    };
    const Case cases[] = {
        {"en", 1, "one"},   {"en", 0, "other"},  {"en", 2, "other"},  {"en", 21, "other"}, {"en", -1, "one"},
        {"de", 1, "one"},   {"de", 11, "other"}, {"de", 200, "other"},
        {"ru", 1, "one"},   {"ru", 21, "one"},   {"ru", 101, "one"},  {"ru", 1001, "one"},
        {"ru", 2, "few"},   {"ru", 3, "few"},    {"ru", 4, "few"},    {"ru", 22, "few"},   {"ru", 104, "few"},
        {"ru", 0, "many"},  {"ru", 5, "many"},   {"ru", 11, "many"},  {"ru", 12, "many"},  {"ru", 14, "many"},
        {"ru", 19, "many"}, {"ru", 20, "many"},  {"ru", 25, "many"},  {"ru", 111, "many"}, {"ru", 112, "many"},
        {"ru", 200, "many"}, {"ru", -2, "few"},
    };
    // The forms are C strings, so their text must be compared and not their addresses.
    for (const Case& c : cases)
        EXPECT_STREQ(MessageTable::PluralForm(c.language, c.n), c.form) << c.language << " " << c.n;
}

TEST(MessageFormat, EveryPlaceholderBecomesTheNumber) {
    EXPECT_EQ(MessageTable::Format("{n} POINTS", 250), "250 POINTS");
    EXPECT_EQ(MessageTable::Format("{n}/{n}", -3), "-3/-3");
    // Only the exact {n} is replaced. Another name in braces and an unclosed brace stay as they
    // are.
    EXPECT_EQ(MessageTable::Format("NO NUMBER {x} {", 7), "NO NUMBER {x} {");
}

TEST_F(MessageTableTest, LinesAreKeyEqualsTextInUtf8ConvertedToTheFontsCode) {
    // English sets the trimming rules: spaces around key and text go, as does the CR, while a
    // second equals sign stays in the text.
    Write("en", "# a comment\n\nplain = HELLO WORLD  \r\n  spaced   =   A = B\n");
    Write("ru",
          "plain = \xD0\x9F\xD0\xA0\xD0\x98\xD0\x92\xD0\x95\xD0\xA2\n"  // ПРИВЕТ
          "umlauts = \xC3\x84\xC3\x96\xC3\x9C \xC3\x9F\n"              // ÄÖÜ ß
          "lower = \xD1\x91\xD0\xB6\n"                                 // ёж: the capitals Е Ж
          "broken line without equals\n"
          "two words = no\n"
          "= no key\n"
          "dropped = A\xE2\x82\xAC" "B\xC3\xA9\n");  // € and é are not in the font
    MessageTable& texts = MessageTable::Instance();
    EXPECT_TRUE(texts.SetLanguage("ru"));
    EXPECT_EQ(texts.Language(), "ru");
    // The literal is split because a hex escape swallows all hex digits after it: without the
    // break, B and E would be read as part of \x88.
    EXPECT_EQ(texts.Text("plain"), "\x8F" "P\x88" "BET") << "Р В Е Т drawn with their Latin twins";
    EXPECT_EQ(texts.Text("umlauts"), "\xC4\xD6\xDC \xDF");
    // Small Cyrillic letters become capitals first; the first one then shares the Latin E.
    EXPECT_EQ(texts.Text("lower"), "E\x86");
    EXPECT_EQ(texts.Text("dropped"), "AB");
    EXPECT_EQ(texts.Entries("en").at("plain"), "HELLO WORLD") << "the text is trimmed, CR included";
    EXPECT_EQ(texts.Entries("en").at("spaced"), "A = B") << "only the first = separates";
    // The lines plain, umlauts, lower and dropped. The three malformed lines leave no entry
    // behind.
    EXPECT_EQ(texts.Entries("ru").size(), 4u);
    // One line without an equals sign, one key of two words and one empty key.
    EXPECT_EQ(Count("is not \"key = text\"; skipped.\n"), 3);
    // Both lost characters are reported in one line for the text, not in a line each.
    EXPECT_EQ(Count("Message dropped of <data\\lang\\ru.txt>: 2 characters the font cannot draw were left out.\n"),
              1);
    // Texts read elsewhere (the credits) are converted alike.
    int dropped = 0;
    EXPECT_EQ(MessageTable::ToGameText("\xD0\x93\xD0\xA0\xD0\x9E\xD0\x9C\xD0\x9A\xD0\x9E \xE2\x82\xAC" "5", &dropped),
              "\x83POMKO 5")
        << "ГРОМКО, the euro sign left out";
    EXPECT_EQ(dropped, 1);
}

// The steps share one log and one MessageTable, and the files are rewritten or removed between
// them, so their order matters.
TEST_F(MessageTableTest, AMissingKeyOrTableFallsBackToEnglishWithOneLogLine) {
    Write("en", "greeting = HELLO\nonly.english = ENGLISH\nscore.one = {n} POINT\nscore.other = {n} POINTS\n");
    Write("de", "greeting = HALLO\n");
    MessageTable& texts = MessageTable::Instance();
    // A table that lacks keys still counts as loaded; gaps only show when a text is asked for.
    ASSERT_TRUE(texts.SetLanguage("de"));
    EXPECT_EQ(texts.Text("greeting"), "HALLO");
    EXPECT_EQ(FileLoader::Instance().Language(), "de") << "its pictures are looked for first";
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(texts.Text("only.english"), "ENGLISH");
    EXPECT_EQ(Count("Message only.english has no de text; showing the English one.\n"), 1) << "once, not per frame";
    EXPECT_EQ(texts.Plural("score", 1), "1 POINT") << "English forms when the language has none";
    EXPECT_EQ(texts.Plural("score", 7), "7 POINTS");
    // A key found in neither table is returned as its own text, so there is something to draw, and
    // it is also logged only once.
    for (int frame = 0; frame < 2; ++frame) EXPECT_EQ(texts.Text("nowhere"), "nowhere");
    EXPECT_EQ(Count("Message nowhere is missing from the message tables.\n"), 1);

    // Russian plural forms missing: English's form of the number is used.
    Write("ru", "score.many = {n} \xD0\x9E\xD0\xA7\xD0\x9A\xD0\x9E\xD0\x92\n");
    ASSERT_TRUE(texts.SetLanguage("ru"));
    // 5 takes "many" in Russian, the one form this table has.
    EXPECT_EQ(texts.Plural("score", 5), "5 O\x97KOB");
    // 2 takes "few" in Russian, which neither table holds. The English rule is then applied to the
    // number itself and gives "other"; looking for score.few in English would find nothing.
    EXPECT_EQ(texts.Plural("score", 2), "2 POINTS");
    EXPECT_EQ(texts.Plural("score", 1), "1 POINT");

    // No table for the language at all, then an unknown language.
    std::remove((env.dataDir + "/lang/ru.txt").c_str());
    // The table is gone from disk, and the call must notice: SetLanguage cannot go on serving the
    // Russian texts it read before. It returns false, yet English still answers.
    EXPECT_FALSE(texts.SetLanguage("ru"));
    EXPECT_EQ(texts.Text("greeting"), "HELLO");
    EXPECT_EQ(Count("Could not read the message table <data\\lang\\ru.txt>.\n"), 1);
    // True, unlike the call before: an unknown name means English, and that table can be read.
    EXPECT_TRUE(texts.SetLanguage("tlh"));
    EXPECT_EQ(texts.Language(), "en");
    // The pictures must switch along with the texts, or the two would show different languages.
    EXPECT_EQ(FileLoader::Instance().Language(), "en");
    EXPECT_EQ(Count("Unknown language \"tlh\"; using English.\n"), 1);

    // Without English too, every text is its key.
    std::remove((env.dataDir + "/lang/en.txt").c_str());
    // False although the German table is there, because the English one behind it could not be
    // read. German texts still work; only the fallback is lost.
    EXPECT_FALSE(texts.SetLanguage("de"));
    EXPECT_EQ(texts.Text("greeting"), "HALLO");
    EXPECT_EQ(texts.Text("only.english"), "only.english");
}

TEST_F(MessageTableTest, AnOversizedTableIsNotRead) {
    // 2 << 20 is 2097152 letters, twice the limit of 1048576 bytes.
    Write("en", "big = " + std::string(2 << 20, 'A') + "\n");
    EXPECT_FALSE(MessageTable::Instance().SetLanguage("en"));
    EXPECT_EQ(Count("Message table <data\\lang\\en.txt> is larger than 1048576 bytes; not read.\n"), 1);
    // The key itself comes back, so no part of the big file was kept.
    EXPECT_EQ(MessageTable::Instance().Text("big"), "big");
}

// The shipped tables: English holds every key; German and Russian translate
// every one of them, with each plural form their language has, and nothing
// the font cannot draw.
TEST_F(MessageTableTest, TheShippedTablesAreCompleteInEveryLanguage) {
    env.UseLanguage("en");
    MessageTable& texts = MessageTable::Instance();
    // Taken as a copy, since SetLanguage in the loop below loads tables again.
    const auto english = texts.Entries("en");
    ASSERT_FALSE(english.empty());
    // Cuts a plural ending off a key: score.one becomes score, and a key without one comes back
    // unchanged, which is how the loops tell plurals apart. The size check keeps a key that is
    // nothing but an ending from becoming empty.
    auto base = [](const std::string& key) {
        for (const char* form : {".one", ".few", ".many", ".other"}) {
            const std::string suffix = form;
            if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0)
                return key.substr(0, key.size() - suffix.size());
        }
        return key;
    };
    for (const std::string& language : MessageTable::Languages()) {
        SCOPED_TRACE(language);
        // Cleared before each load, so that the two log checks speak of this language alone.
        env.ClearLog();
        ASSERT_TRUE(texts.SetLanguage(language));
        EXPECT_EQ(env.Log().find("cannot draw"), std::string::npos) << env.Log();
        EXPECT_EQ(env.Log().find("skipped"), std::string::npos) << env.Log();
        const auto& table = texts.Entries(language);
        std::set<std::string> plurals;
        for (const auto& [key, text] : english) {
            // Plural keys cannot be matched one to one, as the languages differ in their forms:
            // English has no "few" or "many". Only their stems are collected here, and the forms
            // are checked further down.
            if (base(key) != key) {
                plurals.insert(base(key));
                continue;
            }
            EXPECT_EQ(table.count(key), 1u) << key << " is not translated";
        }
        for (const auto& [key, text] : table) {
            EXPECT_FALSE(text.empty()) << key;
            // A form such as score.few is not an English key but is accepted through its stem, so
            // the stems must be complete before this loop runs.
            EXPECT_TRUE(english.count(key) || plurals.count(base(key))) << key << " is not an English key";
        }
        for (const std::string& plural : plurals) {
            // These numbers reach every Russian form: 1 and 21 give "one", 2 and 22 "few", 0, 5
            // and 111 "many". For English and German they reach both "one" and "other".
            for (long n : {0L, 1L, 2L, 5L, 21L, 22L, 111L}) {
                const std::string form = plural + "." + MessageTable::PluralForm(language, n);
                EXPECT_EQ(table.count(form), 1u) << form;
            }
        }
    }
}

}  // namespace
