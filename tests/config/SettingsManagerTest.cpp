#include <string>

#include "config/SettingsManager.h"
#include "resources/ResourceFixtures.h"

namespace {

class SettingsManagerTest : public testfix::DataDirTest {
protected:
    SettingsManager& Load(const std::string& text) {
        WriteData("config.txt", text);
        StartLoader();
        SettingsManager& settings = SettingsManager::Instance();
        EXPECT_TRUE(settings.LoadSettings(FileLoader::Instance().GetDataDir() + "config.txt"));
        ResetDebugLog();
        return settings;
    }
    static std::string Miss(const std::string& key, const std::string& section = "(null)") {
        return "SettingsManager: Could not find setting <" + key + "> in section <" + section + ">\n";
    }
};

TEST_F(SettingsManagerTest, KeysMatchWithoutRegardToCaseButCacheAsSpelled) {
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
    EXPECT_EQ(CountOf(Log(), Miss("speed")), 3u);
    EXPECT_EQ(CountOf(Log(), Miss("Speed")), 1u);
}

struct SectionCase {
    const char* what;
    const char* section;  // null: no section
    int value;
    bool found;
};

class SectionTest : public SettingsManagerTest, public ::testing::WithParamInterface<SectionCase> {};

TEST_P(SectionTest, SectionAThenOutside) {
    const SectionCase& c = GetParam();
    SettingsManager& settings = Load("SECTION A\nx 1\nENDSECTION\nx 2\n");
    EXPECT_EQ(settings.GetInt("x", c.section), c.value);
    EXPECT_EQ(CountOf(Log(), Miss("x", c.section ? c.section : "(null)")), c.found ? 0u : 1u) << Log();
}

INSTANTIATE_TEST_SUITE_P(Settings, SectionTest,
                         ::testing::Values(SectionCase{"anywhere", nullptr, 1, true}, SectionCase{"in_a", "A", 1, true},
                                           SectionCase{"in_a_lower_case", "a", 1, true},
                                           SectionCase{"never_opened", "B", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(SettingsManagerTest, SectionLookupSkipsLinesOutsideTheSection) {
    SettingsManager& settings = Load("y 6\nsection Deep\ny 5\nendsection\ny 7\n");
    EXPECT_EQ(settings.GetInt("y", "DEEP"), 5);
    EXPECT_EQ(settings.GetInt("y"), 6);
    EXPECT_EQ(settings.GetInt("y", "deep"), 5) << "its own cache entry, same answer";
}

TEST_F(SettingsManagerTest, CommentsOnlyAtTheVeryFirstCharacter) {
    SettingsManager& settings = Load("#numAreas 9\n   #numAreas 8\n\t\n\nnumAreas 3 remark\n");
    EXPECT_EQ(settings.GetInt("numAreas"), 3);
    EXPECT_EQ(settings.GetInt("#numAreas"), 8) << "the indented line is an ordinary line";
}

TEST_F(SettingsManagerTest, ValuesConvertTheirLeadingPart) {
    SettingsManager& settings =
        Load("levelTimeSeconds 90.5 seconds\ncount 12abc\nflag 2\noff 0\nbare\ntabbed\t\t-7\r\nspeed nan\n");
    EXPECT_EQ(settings.GetInt("levelTimeSeconds"), 90);
    EXPECT_FLOAT_EQ(settings.GetFloat("levelTimeSeconds"), 90.5f);
    EXPECT_EQ(settings.GetInt("count"), 12);
    EXPECT_TRUE(settings.GetBool("flag"));
    EXPECT_FALSE(settings.GetBool("off"));
    EXPECT_EQ(settings.GetInt("bare"), 0);
    EXPECT_EQ(settings.GetInt("tabbed"), -7);
    EXPECT_EQ(settings.GetFloat("speed"), 0.0f) << "a value that is not a number does not convert";
    EXPECT_EQ(Log(), "") << "a line without a value is found, not missed";
}

TEST_F(SettingsManagerTest, NamelessSectionIsLoggedOnEveryScanPastIt) {
    SettingsManager& settings = Load("a 1\nSECTION\nb 2\n");
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_EQ(CountOf(Log(), "Section defined without name\n"), 0u) << "the scan stopped before it";
    EXPECT_EQ(settings.GetInt("b"), 2);
    EXPECT_EQ(settings.GetFloat("b"), 2.0f);
    EXPECT_EQ(settings.GetInt("b"), 2);
    EXPECT_EQ(CountOf(Log(), "Section defined without name\n"), 2u);
}

TEST_F(SettingsManagerTest, LongLinesAreReadInPieces) {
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
    EXPECT_EQ(settings.GetInt("speed"), 3);
    EXPECT_EQ(settings.GetFloat("speed"), 3.0f) << "the first file that has the key answers";
    EXPECT_EQ(settings.GetInt("width"), 40);
}

TEST_F(SettingsManagerTest, MissingFileLogsBothLinesAndEveryLookupMisses) {
    StartLoader();
    SettingsManager& settings = SettingsManager::Instance();
    EXPECT_FALSE(settings.LoadSettings("data\\config.txt"));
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
    EXPECT_EQ(file.lines, (std::vector<std::string>{"# tuning", "numAreas 5", "last 1"}));
    SettingsManager& settings = SettingsManager::Instance();
    ASSERT_TRUE(settings.LoadSettings("data\\config.txt"));
    EXPECT_EQ(settings.GetInt("numareas"), 5);
}

}  // namespace
