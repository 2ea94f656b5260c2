// Every text the game writes at run time fits the box it is drawn in, in
// every language, measured with the real HUD font of the generated data.
// (The data tool fits the painted words itself and fails when one does not.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "game/KeyLabels.h"
#include "game/Messages.h"
#include "game/OptionsLayout.h"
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

    // Every text of `keys` in every language within `width` pixels.
    void ExpectFit(const std::vector<std::string>& keys, int width, const char* box) {
        for (const std::string& language : Messages::Languages()) {
            ASSERT_TRUE(Messages::Instance().SetLanguage(language));
            for (const std::string& key : keys) {
                const std::string& text = Messages::Instance().Get(key);
                EXPECT_NE(text, key) << language << " has no " << key;
                EXPECT_LE(HUDFont::Instance().GetTextWidth(text), width) << language << " " << key << " in " << box;
            }
        }
    }

    platform::HeadlessPlatform machine;
    std::string log;
};

TEST_F(TextFitTest, TheOptionsScreensRows) {
    const OptionsColumns& settings = kSettingsColumns;
    ExpectFit({"optionsMusicVolume", "optionsEffectsVolume", "optionsMusic", "optionsShadows", "optionsDisplay",
               "optionsScaling", "optionsLanguage", "optionsKeys"},
              settings.labelRight - settings.labelX, "a setting's label");
    ExpectFit({"optionsOn", "optionsOff", "optionsFullScreen", "optionsWindow", "optionsSmooth", "optionsSharp",
               "optionsChange"},
              OptionsValueWidth(0), "a setting's value");
    ExpectFit({"languageName"}, OptionsValueWidth(0, true), "a value between arrows");
    EXPECT_LE(HUDFont::Instance().GetTextWidth("100 %"), OptionsValueWidth(0, true));
    ExpectFit({"actionUp", "actionDown", "actionLeft", "actionRight", "actionCatch", "actionPause"},
              kKeysColumns.labelRight - kKeysColumns.labelX, "an action's label");
    ExpectFit({"optionsPressKey", "keyUp", "keyDown", "keyLeft", "keyRight", "keySpace", "keyEnter", "keyBackspace",
               "keyTab", "keyShift", "keyControl", "keyPageUp", "keyPageDown", "keyHome", "keyEnd", "keyInsert",
               "keyDelete"},
              OptionsValueWidth(1), "a key's value");
    ExpectFit({"optionsDefaultKeys", "optionsKeysTitle", "optionsPressKeyHint", "optionsReservedKey"},
              kOptionsRowRight - kOptionsRowLeft - 20, "a whole row");
    // The shipped keys, all of each action's, beside its label.
    for (const std::string& language : Messages::Languages()) {
        ASSERT_TRUE(Messages::Instance().SetLanguage(language));
        const KeyBindings keys;
        for (int action = 0; action < GA_COUNT; ++action)
            EXPECT_LE(HUDFont::Instance().GetTextWidth(KeysLabel(keys, GameAction(action))), OptionsValueWidth(1))
                << language << " " << KeysLabel(keys, GameAction(action));
    }
}

TEST_F(TextFitTest, TheHelpScreensKeyPlatesShowEveryShippedKey) {
    for (const std::string& language : Messages::Languages()) {
        ASSERT_TRUE(Messages::Instance().SetLanguage(language));
        const KeyBindings keys;
        for (int action = 0; action < GA_COUNT; ++action) {
            const HelpKeyPlate plate = HelpKeyPlateOf(GameAction(action));
            const std::string shown = HelpKeysText(keys, GameAction(action));
            EXPECT_EQ(shown, KeysLabel(keys, GameAction(action))) << language << ": the plate drops a shipped key";
            EXPECT_LE(HUDFont::Instance().GetTextWidth(shown), plate.right - plate.left - 12) << language << shown;
        }
        // The longest key names, bound as first keys, still fit: the list
        // gives up alternatives rather than run off the plate.
        KeyBindings wide;
        ASSERT_TRUE(wide.Bind(GA_UP, platform::VK_NEXT_KEY));
        ASSERT_TRUE(wide.Bind(GA_CATCH, platform::VK_BACK_KEY));
        for (GameAction action : {GA_UP, GA_CATCH}) {
            const HelpKeyPlate plate = HelpKeyPlateOf(action);
            const std::string shown = HelpKeysText(wide, action);
            EXPECT_EQ(shown.rfind(KeyLabel(wide.Keys(action)[0]), 0), 0u) << shown;
            EXPECT_LE(HUDFont::Instance().GetTextWidth(shown), plate.right - plate.left - 12) << language << shown;
        }
    }
}

TEST_F(TextFitTest, TheInLevelMessagesAndTheCreditsFitTheScreen) {
    ExpectFit({"messageAreaDone1", "messageAreaDone2", "messageBonusLife1", "messageBonusPoints1",
               "messageBonusPoints2", "messageTruckToTruck1", "messageTruckToTruck2", "messageTimeOut1", "hudPause"},
              780, "the screen");
    // The credits scroll through the frame's window, 60 .. 740; every
    // language has the English lines' count, so the logos land in its gap.
    const std::string english = testsupport::ReadWholeFile(testsupport::BuildDataDirectory() + "/credits.txt");
    const int englishLines = int(std::count(english.begin(), english.end(), '\n')) + (english.back() != '\n');
    for (const std::string& language : Messages::Languages()) {
        const std::string file = testsupport::BuildDataDirectory() +
                                 (language == "en" ? "/credits.txt" : "/lang/" + language + "/credits.txt");
        const std::string text = testsupport::ReadWholeFile(file);
        ASSERT_FALSE(text.empty()) << file;
        bool lost = false;
        size_t start = 0;
        int lines = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            const std::string line = Messages::ToGameCode(text.substr(start, end - start), lost);
            EXPECT_LE(HUDFont::Instance().GetTextWidth(line), 660) << language << ": line " << lines + 1;
            start = end + 1;
            ++lines;
        }
        EXPECT_FALSE(lost) << language << " credits use a letter the font lacks";
        EXPECT_EQ(lines, englishLines) << language << ": the logos need the lines where the English has them";
    }
}

}  // namespace
