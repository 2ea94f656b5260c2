/*
 * Maps a message key to the pixel width its text may take, using the measures in the header. Exact
 * keys are looked up in a table first, then two key prefixes cover the families of action and key
 * names.
 */
#include "game/TextLayout.h"

namespace text_layout {

int TextBoxWidth(const std::string& key) {
    struct Box {
        const char* key;
        int width;
    };
    // Built on the first call and kept. The widths follow from the layout: panel texts get 440 - 2
    // * 24 = 392, settings labels 448 - 105 = 343, plain settings values 705 - 452 = 253, and the
    // language name 203 because its arrows take 50.
    static const Box boxes[] = {
        {"pause.title", kPanelTextWidth},
        {"pause.resume", kPanelTextWidth},
        {"pause.backToTitle", kPanelTextWidth},
        {"gameOver.title", kPanelTextWidth},
        {"gameOver.score", kPanelTextWidth},
        {"gameOver.best", kPanelTextWidth},
        {"highScore.newScore", kNewScoreWidth},
        {"highScore.typeName", kLineWidth},
        {"highScore.saveFailed", kLineWidth},
        {"message.areaDone", kLineWidth},
        {"message.bonusLife", kLineWidth},
        {"message.bonusPoints", kLineWidth},
        {"message.truckToTruck", kLineWidth},
        {"message.timeOut", kLineWidth},
        {"message.points", kLineWidth},
        {"language.name", OptionsValueWidth(0, true)},
        {"options.musicVolume", OptionsLabelWidth(0)},
        {"options.effectsVolume", OptionsLabelWidth(0)},
        {"options.music", OptionsLabelWidth(0)},
        {"options.shadows", OptionsLabelWidth(0)},
        {"options.display", OptionsLabelWidth(0)},
        {"options.scaling", OptionsLabelWidth(0)},
        {"options.language", OptionsLabelWidth(0)},
        {"options.keys", OptionsLabelWidth(0)},
        {"options.on", OptionsValueWidth(0)},
        {"options.off", OptionsValueWidth(0)},
        {"options.fullScreen", OptionsValueWidth(0)},
        {"options.window", OptionsValueWidth(0)},
        {"options.smooth", OptionsValueWidth(0)},
        {"options.sharp", OptionsValueWidth(0)},
        {"options.change", OptionsValueWidth(0)},
        {"options.keysTitle", kOptionsLineWidth},
        {"options.pressKey", OptionsValueWidth(1)},
        {"options.pressKeyHint", kOptionsLineWidth},
        {"options.defaultKeys", kOptionsLineWidth},
        {"options.reservedKey", kOptionsLineWidth},
    };
    for (const Box& box : boxes)
        if (key == box.key) return box.width;
    // Searching backward from position 0 can match only at the start, so this is a prefix test.
    // Action names are labels on the keys page, 335 - 105 = 230 wide.
    if (key.rfind("action.", 0) == 0) return OptionsLabelWidth(1);
    // One text has to fit both places, so the narrower wins: 705 - 340 = 365 on the keys page
    // against 560 - 228 - 12 = 320 on a plate.
    if (key.rfind("key.", 0) == 0) return std::min(OptionsValueWidth(1), kHelpPlateTextWidth);
    return 0;
}

}  // namespace text_layout
