// Every text the game writes at run time fits the box it is drawn in, in
// every language, measured with the real HUD font and the shipped tables of
// the generated data. (The data tool fits the painted words itself and fails
// when one does not.)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "game/KeyLabels.h"
#include "game/MessageTable.h"
#include "game/TextLayout.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/SpriteCatalogue.h"
#include "platform/headless/HeadlessPlatform.h"
#include "resources/FileLoader.h"
#include "support/ProgramHarness.h"

namespace {

class TextFitTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testsupport::HasBuildData()) GTEST_SKIP() << "no generated data";
        DestroyAllSingletons();
        log = testsupport::MakeTempDirectory("textfit");
        SetDebugLogDirectory(log);
        ResetDebugLog();
        FileLoader::SetHostDataDirectory(testsupport::BuildDataDirectory());
        platform::SetPlatform(&machine);
        machine.CreateGameWindow(platform::WindowOptions());
        DirectDraw::Instance().Init(800, 600, 16, true);
        ASSERT_TRUE(SettingsManager::Instance().LoadSettings("data\\config.txt"));
        ASSERT_TRUE(RegisterSpriteCatalogue());
        ASSERT_TRUE(HUDFont::Instance().Load("data\\HUDFont.fnt", MakeLabel("HUD_FONT")));
    }
    void TearDown() override {
        DestroyAllSingletons();
        platform::SetPlatform(nullptr);
        FileLoader::SetHostDataDirectory("data");
        SetDebugLogDirectory("");
        testsupport::RemoveTree(log);
    }

    platform::HeadlessPlatform machine;
    std::string log;
};

// Every key of every language's table has a box (game/TextLayout.h) and fits
// it, a number at its widest where the text holds one.
TEST_F(TextFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    HUDFont& font = HUDFont::Instance();
    MessageTable& texts = MessageTable::Instance();
    for (const std::string& language : MessageTable::Languages()) {
        ASSERT_TRUE(texts.SetLanguage(language));
        ASSERT_FALSE(texts.Entries(language).empty()) << language;
        for (const auto& [key, text] : texts.Entries(language)) {
            std::string base = key;
            for (const char* form : {".one", ".few", ".many", ".other"}) {
                const size_t at = base.rfind(form);
                if (at != std::string::npos && at + std::strlen(form) == base.size()) base.erase(at);
            }
            const int box = text_layout::TextBoxWidth(base);
            EXPECT_GT(box, 0) << key << " has no box to be drawn in";
            // The widest number these texts meet: a six-figure score.
            const int width = font.GetTextWidth(MessageTable::Format(text, 888888));
            EXPECT_LE(width, box) << language << " " << key << " is " << width << " px wide";
            EXPECT_GT(width, 0) << language << " " << key;
        }
    }
}

// What the options screen puts together from several texts.
TEST_F(TextFitTest, TheOptionsScreensComposedValuesFit) {
    HUDFont& font = HUDFont::Instance();
    EXPECT_LE(font.GetTextWidth("100 %"), text_layout::OptionsValueWidth(0, true));
    // The shipped keys, all of each action's, beside its label.
    for (const std::string& language : MessageTable::Languages()) {
        ASSERT_TRUE(MessageTable::Instance().SetLanguage(language));
        const KeyBindings keys;
        for (int action = 0; action < GA_COUNT; ++action)
            EXPECT_LE(font.GetTextWidth(KeysLabel(keys, GameAction(action))), text_layout::OptionsValueWidth(1))
                << language << " " << KeysLabel(keys, GameAction(action));
    }
}

TEST_F(TextFitTest, TheHelpScreensKeyPlatesShowEveryShippedKey) {
    for (const std::string& language : MessageTable::Languages()) {
        ASSERT_TRUE(MessageTable::Instance().SetLanguage(language));
        const KeyBindings keys;
        for (int action = 0; action < GA_COUNT; ++action) {
            const std::string shown = HelpKeysText(keys, GameAction(action));
            EXPECT_EQ(shown, KeysLabel(keys, GameAction(action))) << language << ": the plate drops a shipped key";
            EXPECT_LE(HUDFont::Instance().GetTextWidth(shown), text_layout::kHelpPlateTextWidth) << language << shown;
        }
        // The longest key names, bound as first keys, still fit: the list
        // gives up alternatives rather than run off the plate.
        KeyBindings wide;
        ASSERT_TRUE(wide.Bind(GA_UP, platform::VK_NEXT_KEY));
        ASSERT_TRUE(wide.Bind(GA_CATCH, platform::VK_BACK_KEY));
        for (GameAction action : {GA_UP, GA_CATCH}) {
            const std::string shown = HelpKeysText(wide, action);
            EXPECT_EQ(shown.rfind(KeyLabel(wide.Keys(action)[0]), 0), 0u) << shown;
            EXPECT_LE(HUDFont::Instance().GetTextWidth(shown), text_layout::kHelpPlateTextWidth) << language << shown;
        }
    }
}

// The credits scroll through the frame's window, 60 .. 740; every language
// has the English lines' count, so the logos land in its gap.
TEST_F(TextFitTest, TheCreditsFitTheScreenInEveryLanguage) {
    const std::string english = testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/credits.txt");
    const int englishLines = int(std::count(english.begin(), english.end(), '\n')) + (english.back() != '\n');
    for (const std::string& language : MessageTable::Languages()) {
        const std::string file = testsupport::BuildDataDirectory() +
                                 (language == "en" ? "/credits.txt" : "/lang/" + language + "/credits.txt");
        const std::string text = testsupport::ReadWholeFile(file);
        ASSERT_FALSE(text.empty()) << file;
        int dropped = 0;
        size_t start = 0;
        int lines = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            int lost = 0;
            const std::string line = MessageTable::ToGameText(text.substr(start, end - start), &lost);
            dropped += lost;
            EXPECT_LE(HUDFont::Instance().GetTextWidth(line), 660) << language << ": line " << lines + 1;
            start = end + 1;
            ++lines;
        }
        EXPECT_EQ(dropped, 0) << language << " credits use a letter the font lacks";
        EXPECT_EQ(lines, englishLines) << language << ": the logos need the lines where the English has them";
    }
}

}  // namespace
