/*
 * Writes small configuration texts into a test data directory, loads them through the file loader
 * and checks what the typed getters and FindLine answer and what lands in the log. Most tests go
 * through Load, which empties the log after loading, so the lines counted later come from the
 * lookups. Tests about messages written during loading start the loader and call LoadSettings
 * themselves. The settings manager is a singleton whose loaded files and cached answers pile up,
 * so the test that tries many files destroys all singletons before each one.
 */
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "app/Labels.h"
#include "app/Singleton.h"
#include "config/SettingRanges.h"
#include "config/SettingsManager.h"
#include "resources/ResourceFixtures.h"
#include "support/ProgramHarness.h"

namespace {

class SettingsManagerTest : public testfix::DataDirTest {
protected:
    // The order matters: the file is written before the loader starts, and the log is reset last
    // so that a test sees only the messages of its own lookups. A failed load is reported with
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    SettingsManager& Load(const std::string& text) {
        WriteData("config.txt", text);
        StartLoader();
        SettingsManager& settings = SettingsManager::Instance();
        EXPECT_TRUE(settings.LoadSettings(FileLoader::Instance().GetDataDir() + "config.txt"));
        ResetDebugLog();
        return settings;
    }
    // Builds the complete log line, newline included, so that counting it cannot match a longer
    // key or another section. A lookup without a section is logged with "(null)" in its place.
    static std::string Miss(const std::string& key, const std::string& section = "(null)") {
        return "SettingsManager: Could not find setting <" + key + "> in section <" + section + ">\n";
    }
};

TEST_F(SettingsManagerTest, KeysMatchWithoutRegardToCaseButCacheAsSpelled) {
    // The file has the key in capitals and neither lookup does, so the match must fold the case of
    // both sides.
    SettingsManager& settings = Load("NUMAREAS 4\n");
    EXPECT_EQ(settings.GetInt("numAreas"), 4);
    EXPECT_EQ(settings.GetInt("NumAreas"), 4);
    EXPECT_EQ(Log(), "");

    // A miss shows the caching: each spelling is its own key, each type its
    // own map, and each is looked up (and logged) once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(settings.GetInt("speed"), 0);
        EXPECT_EQ(settings.GetInt("Speed"), 0);
        EXPECT_EQ(settings.GetFloat("speed"), 0.0f);
        EXPECT_FALSE(settings.GetBool("speed"));
    }
    // The loop makes twelve calls but only four lines appear: "speed" is missed once each as int,
    // float and bool, and "Speed" once as int. Repeated passes are answered from the cache, which
    // remembers misses too.
    EXPECT_EQ(CountOf(Log(), Miss("speed")), 3u);
    EXPECT_EQ(CountOf(Log(), Miss("Speed")), 1u);
}

// One lookup of x and its outcome. A miss reads as 0, so found is checked through the log and not
// through the value. The text in what becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores.
struct SectionCase {
    const char* what;
    const char* section;  // null: no section
    int value;
    bool found;
};

class SectionTest : public SettingsManagerTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, SectionAThenOutside) {
    const SectionCase& c = GetParam();
    // Both lines define x. Without a section the first one in file order answers, even though it
    // stands inside A, so the expected value is 1 and not 2.
    SettingsManager& settings = Load("SECTION A\nx 1\nENDSECTION\nx 2\n");
    EXPECT_EQ(settings.GetInt("x", c.section), c.value);
    // The null section is replaced before it reaches Miss, since a std::string must not be built
    // from a null pointer.
    EXPECT_EQ(CountOf(Log(), Miss("x", c.section ? c.section : "(null)")), c.found ? 0u : 1u) << Log();
}

INSTANTIATE_TEST_SUITE_P(Settings, SectionTest,
                         ::testing::Values(SectionCase{"anywhere", nullptr, 1, true}, SectionCase{"in_a", "A", 1, true},
                                           SectionCase{"in_a_lower_case", "a", 1, true},
                                           SectionCase{"never_opened", "B", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsManagerTest, SectionLookupSkipsLinesOutsideTheSection) {
    // Each y has its own value, so the answer tells which line was used: 6 is first in the file, 5
    // is the only one inside the section, and 7 would mean that endsection was ignored.
    SettingsManager& settings = Load("y 6\nsection Deep\ny 5\nendsection\ny 7\n");
    EXPECT_EQ(settings.GetInt("y", "DEEP"), 5);
    EXPECT_EQ(settings.GetInt("y"), 6);
    EXPECT_EQ(settings.GetInt("y", "deep"), 5) << "its own cache entry, same answer";
}

TEST_F(SettingsManagerTest, CommentsOnlyAtTheVeryFirstCharacter) {
    // The first line is dropped as a comment. The second starts with a blank, so its first word
    // "#numAreas" is a key like any other. The tab-only and empty lines yield no key, and the word
    // after the 3 does not disturb the number.
    SettingsManager& settings = Load("#numAreas 9\n   #numAreas 8\n\t\n\nnumAreas 3 remark\n");
    EXPECT_EQ(settings.GetInt("numAreas"), 3);
    EXPECT_EQ(settings.GetInt("#numAreas"), 8) << "the indented line is an ordinary line";
}

TEST_F(SettingsManagerTest, ValuesConvertTheirLeadingPart) {
    SettingsManager& settings =
        Load("levelTimeSeconds 90.5 seconds\ncount 12abc\nflag 2\noff 0\nbare\ntabbed\t\t-7\r\nspeed nan\n");
    // The int read stops at the decimal point, giving 90, while the float read of the same line
    // keeps the .5. Each getter converts the text itself and not the other's result.
    EXPECT_EQ(settings.GetInt("levelTimeSeconds"), 90);
    EXPECT_FLOAT_EQ(settings.GetFloat("levelTimeSeconds"), 90.5f);
    EXPECT_EQ(settings.GetInt("count"), 12);
    // A bool is true for any integer other than 0, not just for 1.
    EXPECT_TRUE(settings.GetBool("flag"));
    EXPECT_FALSE(settings.GetBool("off"));
    EXPECT_EQ(settings.GetInt("bare"), 0);
    // A run of tabs separates like a single blank, and the carriage return before the newline does
    // not spoil the number.
    EXPECT_EQ(settings.GetInt("tabbed"), -7);
    EXPECT_EQ(settings.GetFloat("speed"), 0.0f) << "a value that is not a number does not convert";
    EXPECT_EQ(Log(), "") << "a line without a value is found, not missed";
}

// The file is indexed at load: a nameless "SECTION" line is found then,
// once, however many there are and however often keys are looked up.
TEST_F(SettingsManagerTest, NamelessSectionsAreLoggedOnceAtLoad) {
    // Load is not used here because it would wipe the message that this test counts.
    WriteData("config.txt", "a 1\nSECTION\nb 2\nSECTION\n");
    StartLoader();
    SettingsManager& settings = SettingsManager::Instance();
    ASSERT_TRUE(settings.LoadSettings("data\\config.txt"));
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(settings.GetInt("b"), 2);
    EXPECT_EQ(settings.GetFloat("b"), 2.0f);
    // A nameless SECTION opens nothing that can be asked for by name, so b is missed in "A"
    // although it follows such a line. Without a section it is still found.
    EXPECT_EQ(settings.GetInt("b", "A"), 0);
    EXPECT_EQ(CountOf(Log(), "Section defined without name\n"), 1u) << Log();
}

// "%d" is undefined beyond 32 bits; the nearest 32-bit value is read, with
// one line naming the key. The leading part that fits still counts.
TEST_F(SettingsManagerTest, IntegersBeyondThirtyTwoBitsReadAsTheNearestValue) {
    struct Case {
        const char* token;
        int value;
        bool logged;
    };
    // The minimum is written as a subtraction because 2147483648 does not fit an int and so cannot
    // simply be negated. 4294967296 is 2 to the 32nd: cut down to 32 bits it would become 0, so
    // this row tells clamping from wrapping. Tokens without leading digits read as 0 and log
    // nothing.
    const Case cases[] = {
        {"2147483647", 2147483647, false}, {"2147483648", 2147483647, true},
        {"-2147483648", -2147483647 - 1, false}, {"-2147483649", -2147483647 - 1, true},
        {"99999999999999999999999", 2147483647, true}, {"12abc", 12, false},
        {"3.7", 3, false}, {"+7", 7, false}, {"-", 0, false}, {"abc", 0, false},
        {"4294967296x", 2147483647, true},
    };
    std::string text;
    // Each token gets a key of its own, value0 onwards, so that a log line can be tied to its row.
    for (size_t i = 0; i < std::size(cases); ++i) text += "value" + std::to_string(i) + " " + cases[i].token + "\n";
    SettingsManager& settings = Load(text);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "value" + std::to_string(i);
        SCOPED_TRACE(cases[i].token);
        EXPECT_EQ(settings.GetInt(key), cases[i].value);
        // The second read must give the same number without logging again; the count below covers
        // both reads.
        EXPECT_EQ(settings.GetInt(key), cases[i].value);
        const std::string line = "SettingsManager: the value of " + key + " lies beyond the 32-bit range; " +
                                 std::to_string(cases[i].value) + " is used.\n";
        // The key is followed by a blank in the logged line, so the line for value1 is not also
        // found in the one for value10.
        EXPECT_EQ(CountOf(Log(), line), cases[i].logged ? 1u : 0u) << Log();
    }
    // value1 holds 2147483648, which is clamped to 2147483647 and so counts as true.
    EXPECT_TRUE(settings.GetBool("value1")) << "a bool reads the same integer";
}

// Every count, size and interval is held to its range, with one line
// naming the key; a key the file does not have keeps its 0.
TEST_F(SettingsManagerTest, ValuesOutsideTheirRangeAreClampedWithOneLine) {
    // The value is a float so that one table serves both getters. Key and line may differ in case,
    // as with numFrogLifes, and the message must then use the spelling of the caller.
    struct Case {
        const char* key;  // as the code spells it
        const char* line;  // as the file has it
        float value;
        const char* logged;  // "" when inside the range
    };
    const Case cases[] = {
        {"numAreas", "numAreas 2000000000", 32, "SettingsManager: numAreas 2000000000 is outside 1 to 32; 32 is used.\n"},
        {"numFrogLifes", "NUMFROGLIFES 2147483647", 10,
         "SettingsManager: numFrogLifes 2147483647 is outside 1 to 10; 10 is used.\n"},
        {"numInitialInsects", "numInitialInsects 100000000", 20,
         "SettingsManager: numInitialInsects 100000000 is outside 0 to 20; 20 is used.\n"},
        {"numLatCells", "numLatCells -3", 1, "SettingsManager: numLatCells -3 is outside 1 to 200; 1 is used.\n"},
        {"initInterval", "initInterval 100000", 40,
         "SettingsManager: initInterval 100000 is outside 0 to 40; 40 is used.\n"},
        {"frogmoveupInterval", "frogmoveupInterval -2.5", 0,
         "SettingsManager: frogmoveupInterval -2.5 is outside 0 to 600; 0 is used.\n"},
        {"MinSpawnInterval_03_02", "MinSpawnInterval_03_02 -5", 0.1f,
         "SettingsManager: MinSpawnInterval_03_02 -5 is outside 0.1 to 600; 0.1 is used.\n"},
        {"truckObjectWidth", "truckObjectWidth 100000000", 800,
         "SettingsManager: truckObjectWidth 100000000 is outside 1 to 800; 800 is used.\n"},
        {"numFrogsToGoal", "numFrogsToGoal 3", 3, ""},
        {"trackSpeed_00_00", "trackSpeed_00_00 100000", 100000, ""},  // a speed has no range
    };
    std::string text;
    for (const Case& c : cases) text += std::string(c.line) + "\n";
    SettingsManager& settings = Load(text);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The getter is chosen from the name: keys containing "Interval" are read as floats, since
        // a bound such as 0.1 would be lost in an int.
        const bool integer = std::string(c.key).find("Interval") == std::string::npos;
        // The clamped value is what gets cached, so the second read returns it and writes no
        // further line.
        for (int twice = 0; twice < 2; ++twice) {
            if (integer) {
                EXPECT_EQ(settings.GetInt(c.key), static_cast<int>(c.value));
            } else {
                EXPECT_FLOAT_EQ(settings.GetFloat(c.key), c.value);
            }
        }
        if (*c.logged != '\0') {
            EXPECT_EQ(CountOf(Log(), c.logged), 1u) << Log();
        }
    }
    // Eight of the ten rows are outside their range. The total also catches a message for the two
    // rows that must stay silent, numFrogsToGoal and trackSpeed_00_00.
    EXPECT_EQ(CountOf(Log(), "is outside"), 8u) << Log();
    EXPECT_EQ(settings.GetInt("numVisibleAreas"), 0) << "a missing key is not raised to its range";
}

// The shipped balance lies inside the ranges: loading it clamps nothing.
TEST_F(SettingsManagerTest, TheShippedConfigurationIsInsideEveryRange) {
    const std::string shipped = testsupport::ReadWholeFile(std::string(TARVELLION_SOURCE_DIR) + "/content/config.txt");
    SettingsManager& settings = Load(shipped);
    // Counts the keys that really have a range, since the test would also pass if no key were
    // recognised.
    int ranged = 0;
    for (size_t start = 0, end = 0; start < shipped.size(); start = end + 1) {
        end = shipped.find('\n', start);
        // A last line without a newline ends at the end of the text; the next start then lies
        // beyond it and the loop stops.
        if (end == std::string::npos) end = shipped.size();
        const std::string line = shipped.substr(start, end - start);
        if (line.empty() || line[0] == '#') continue;
        const std::string key = line.substr(0, line.find_first_of(" \t"));
        if (FindSettingRange(key) == nullptr) continue;
        ++ranged;
        // The results are dropped; only the log matters. Both getters are called because each type
        // has its own cache and does its own conversion.
        settings.GetInt(key);
        settings.GetFloat(key);
    }
    EXPECT_GT(ranged, 100) << "the families cover the lanes' intervals and the animation lengths";
    EXPECT_EQ(CountOf(Log(), "is outside"), 0u) << Log();
}

// The index answers exactly as the scan from the top did, for files made
// of every kind of line: keys in any case, repeats, comments, blanks,
// named and nameless sections, sections inside sections, ENDSECTION.
std::string ScanLikeBefore(const std::vector<std::string>& lines, const std::string& key, const char* section) {
    auto upper = [](std::string text) {
        ToUpper(text);
        return text;
    };
    const std::string upperKey = upper(key);
    const std::string upperSection = section != nullptr ? upper(section) : "";
    // One flag and no nesting. Opening another section does not close the wanted one: after
    // "SECTION A" and "SECTION B", a key is found in A as well as in B, and a single ENDSECTION
    // ends both.
    bool inSection = false;
    for (const std::string& line : lines) {
        if (!line.empty() && line[0] == '#') continue;
        StringTokenizer tokens(line, " \t");
        if (tokens.GetNumTokens() == 0) continue;
        const std::string word = upper(tokens.NextString());
        if (word == "SECTION" && tokens.GetNumRemaining() > 0 && section != nullptr &&
            upper(tokens.NextString()) == upperSection)
            inSection = true;
        if (word == "ENDSECTION") inSection = false;
        // The flag is updated before the key is compared. So "SECTION" looked up in A returns the
        // line that opens A, while "ENDSECTION" is never found in a section, because that line has
        // just closed it.
        if ((section == nullptr || inSection) && word == upperKey) return line;
    }
    return "(none)";
}

TEST_F(SettingsManagerTest, TheIndexGivesExactlyTheAnswersOfTheScan) {
    // The x lines carry different values, so the returned line shows which of them matched.
    // "section 8" and "8 nine" use the same word as a section name and as a key.
    const char* const vocabulary[] = {"x 1",        "X 2",       "y 3",        "Y\t4",      "#x 5",      "  #x 6",
                                      "",           "   ",       "SECTION A",  "section a", "SECTION B", "SECTION",
                                      "ENDSECTION", "endsection", "z",        "x 7 remark", "section 8", "8 nine"};
    const std::string keys[] = {"x", "Y", "z", "SECTION", "ENDSECTION", "#x", "8", "missing"};
    const char* const sections[] = {nullptr, "A", "b", "8", "none"};
    // The fixed seed gives the same files on each run, so a failure can be repeated. Unsigned
    // arithmetic wraps without undefined behaviour, and the upper half is used because the low
    // bits of such a generator repeat after short cycles.
    uint32_t seed = 12345;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int file = 0; file < 300; ++file) {
        std::vector<std::string> lines;
        std::string text;
        const int count = 1 + static_cast<int>(next() % 14);
        for (int i = 0; i < count; ++i) {
            lines.push_back(vocabulary[next() % std::size(vocabulary)]);
            text += lines.back() + "\n";
        }
        // Files loaded later only add keys, so without this the answers of the previous file would
        // win. The reference must be fetched anew afterwards, as the old manager is gone.
        DestroyAllSingletons();
        SettingsManager& settings = Load(text);
        for (const std::string& key : keys) {
            for (const char* section : sections) {
                std::string found;
                // Whole lines are compared, and "(none)" stands for a miss on both sides because
                // no line of the vocabulary has that text.
                if (!settings.FindLine(key, section, found)) found = "(none)";
                ASSERT_EQ(found, ScanLikeBefore(lines, key, section))
                    << "key " << key << ", section " << (section ? section : "(none)") << ", file:\n" << text;
            }
        }
    }
}

TEST_F(SettingsManagerTest, LongLinesAreReadInPieces) {
    // The first piece is nothing but z, so the second begins with the blank and its key is "tail".
    // Were the piece one character shorter, the second would start with "z" and "tail" would be
    // missed.
    std::string text(998, 'z');
    text += " tail 5\nafter 6\n";
    SettingsManager& settings = Load(text);
    EXPECT_EQ(settings.GetInt("tail"), 5) << "the 999-byte buffer ends the first piece after 998 characters";
    EXPECT_EQ(settings.GetInt("after"), 6);
}

TEST_F(SettingsManagerTest, AnswersStayCachedAndLaterFilesOnlyAddKeys) {
    SettingsManager& settings = Load("speed 3\n");
    EXPECT_EQ(settings.GetInt("speed"), 3);
    WriteData("more.txt", "speed 9\nwidth 40\n");
    ASSERT_TRUE(settings.LoadSettings("data\\more.txt"));
    // This answer may come from the cache. The float below is asked for the first time after both
    // files are loaded, so its 3 shows the order of the files themselves.
    EXPECT_EQ(settings.GetInt("speed"), 3);
    EXPECT_EQ(settings.GetFloat("speed"), 3.0f) << "the first file that has the key answers";
    EXPECT_EQ(settings.GetInt("width"), 40);
}

TEST_F(SettingsManagerTest, MissingFileLogsBothLinesAndEveryLookupMisses) {
    StartLoader();
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_FALSE(settings.LoadSettings("data\\config.txt"));
    // The reader and the manager each write a line. The whole log is compared, so nothing else may
    // be logged up to here.
    EXPECT_EQ(Log(),
              "Settings::Load could not open file <data\\config.txt>\n"
              "SettingsManager::LoadSettings: could not load settings <data\\config.txt>\n");
    EXPECT_EQ(settings.GetInt("numAreas"), 0);
    EXPECT_NE(Log().find(Miss("numAreas")), std::string::npos);
}

TEST_F(SettingsManagerTest, SettingsFromTheContainer) {
    WriteContainer(testfix::MakeContainer({{"data\\config.txt", testfix::ToBytes("# tuning\r\nnumAreas 5\r\nlast 1")}}));
    StartLoader();
    Settings file;
    ASSERT_TRUE(file.Load("data\\config.txt"));
    // The carriage returns are gone and the last line is kept without a newline. The comment is
    // still among the lines, so reading a file does not filter it; lookups do that.
    EXPECT_EQ(file.lines, (std::vector<std::string>{"# tuning", "numAreas 5", "last 1"}));
    SettingsManager& settings = SettingsManager::Instance();
    ASSERT_TRUE(settings.LoadSettings("data\\config.txt"));
    EXPECT_EQ(settings.GetInt("numareas"), 5);
}

}  // namespace
