// The message tables: the language a first start picks from the locale, the
// English fallback, and the conversion of the tables' UTF-8 into the game's
// 8-bit code.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "game/Messages.h"
#include "resources/FileLoader.h"
#include "support/GameTestEnvironment.h"

namespace {

// A nullptr or an empty string passes the choice on to the next variable; any other value ends the
// search. Letter case is ignored here, so RU_ru gives ru, but the language part must match as a
// whole: deu is not taken for de.
TEST(LanguageFromLocale, TheFirstVariableSetDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {"", "", "", "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "de_AT", "de"},
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {nullptr, nullptr, "ru", "ru"},
        {nullptr, nullptr, "RU_ru.KOI8-R", "ru"},
        {nullptr, nullptr, "de_CH.UTF-8@euro", "de"},
        {nullptr, nullptr, "fr_FR.UTF-8", "en"},
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "deu", "en"},
        {nullptr, "ru_RU.UTF-8", "de_DE.UTF-8", "ru"},  // LC_MESSAGES before LANG
        {"de_DE", "ru_RU", "en_US", "de"},              // LC_ALL before both
        {"fr_FR", "ru_RU", "de_DE", "en"},              // a set LC_ALL decides even when foreign
        {"", "ru_RU", "de_DE", "ru"},                   // an empty one counts as unset
    };
    for (const Case& c : cases)
        EXPECT_EQ(Messages::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " / " << (c.lcMessages ? c.lcMessages : "-") << " / "
            << (c.lang ? c.lang : "-");
}

TEST(MessageText, UtfEightBecomesTheFontsCode) {
    bool lost = false;
    EXPECT_EQ(Messages::ToGameCode("MUSIKLAUTSTÄRKE", lost), "MUSIKLAUTST\xC4RKE");
    // Each Cyrillic capital gets a code of its own here, even those that look like Latin letters,
    // and the line break passes through.
    EXPECT_EQ(Messages::ToGameCode("ГРОМКОСТЬ\n", lost), "\x83\x90\x8E\x8C\x8A\x8E\x91\x92\x9C\n");
    EXPECT_FALSE(lost);
    // Each character the font lacks becomes one question mark, so the text keeps its length in
    // characters: six letters, a space, the euro sign and the 5 give nine.
    EXPECT_EQ(Messages::ToGameCode("громко €5", lost), "?????? ?5") << "no lower-case Cyrillic in the font";
    EXPECT_TRUE(lost);
}

// Tables of its own instead of the shipped ones.
class MessagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // unlink removes a link but not a directory, so lang has to be a link at this point. It
        // must go before the writes below, which would otherwise land in the folder it points to.
        ASSERT_EQ(unlink((env.dataDir + "/lang").c_str()), 0);
        ASSERT_EQ(mkdir((env.dataDir + "/lang").c_str(), 0755), 0);
        // A key ends at the first space and the rest of the line is its text. The second hello,
        // the CR and the line without a text are there to be handled by the loader.
        env.WriteDataFile("lang/en.txt", "# English\nhello HELLO\nbye BYE\n\nhello HELLO AGAIN\n");
        env.WriteDataFile("lang/de.txt", "hello HALLO\r\nbroken\n");
    }
    testsupport::GameTestEnvironment env;
};

TEST_F(MessagesTest, AKeyTheLanguageLacksComesFromEnglishAndAnUnknownOneShowsItself) {
    Messages& messages = Messages::Instance();
    // Asked before any SetLanguage call, so English must be ready without one.
    EXPECT_EQ(messages.Get("hello"), "HELLO") << "English from the start; a key's first line wins";
    ASSERT_TRUE(messages.SetLanguage("de"));
    EXPECT_EQ(messages.Get("hello"), "HALLO");
    EXPECT_EQ(messages.Get("bye"), "BYE");
    EXPECT_EQ(FileLoader::Instance().Language(), "de") << "its pictures are looked for first";
    EXPECT_EQ(messages.Get("noSuchKey"), "noSuchKey");
    messages.Get("noSuchKey");
    const std::string log = env.Log();
    // The first and the last place of the line are the same when it was written once.
    EXPECT_EQ(log.find("no text for noSuchKey"), log.rfind("no text for noSuchKey")) << "logged once";

    // A language the game does not know is no failure: the call succeeds and Language reports en.
    ASSERT_TRUE(messages.SetLanguage("fr")) << "anything else is English";
    EXPECT_EQ(messages.Language(), "en");
    EXPECT_EQ(messages.Get("hello"), "HELLO");

    // Russian is known, so its missing table is reported as a failure, while Get goes on with
    // English.
    EXPECT_FALSE(messages.SetLanguage("ru")) << "no Russian table here";
    EXPECT_EQ(messages.Get("hello"), "HELLO") << "English serves every key then";
    EXPECT_NE(env.Log().find("Messages: no table data\\lang\\ru.txt"), std::string::npos) << env.Log();
}

}  // namespace
