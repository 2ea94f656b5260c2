// Where the game's run-time texts go: the panels, the HUD bands, the
// name-entry lines and the options screen's rows, and the width of the box
// each message key is drawn in. The drawing code lays its texts out from
// these numbers; a test measures every language's every text against its box.
#pragma once

#include <algorithm>
#include <string>

namespace text_layout {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// The card of the pause panel and of the game over ("MESSAGE_PANEL"), and
// the highlight behind the chosen pause item ("MESSAGE_PANEL_HIGH_LIGHT").
constexpr int kPanelLeft = 180;
constexpr int kPanelTop = 150;
constexpr int kPanelWidth = 440;
constexpr int kPanelHeight = 250;
constexpr int kPanelPadding = 24;
constexpr int kPanelTextWidth = kPanelWidth - 2 * kPanelPadding;
constexpr int kPanelTitleY = kPanelTop + 26;
constexpr int kPanelLineY[2] = {kPanelTop + 110, kPanelTop + 170};
constexpr int kHighlightLeft = kPanelLeft + kPanelPadding - 8;
constexpr int kHighlightWidth = kPanelTextWidth + 16;
constexpr int kHighlightHeight = 48;
constexpr int kHighlightAbove = 7;  // the highlight's top above its text's

// The HUD's two translucent bands, about 40 % black: kBandRows fully shaded
// rows at the screen's edge, then a soft edge of kBandEdgeRows toward the
// playfield. The bottom band's soft edge begins at kBottomBandTop.
constexpr int kBandRows = 56;
constexpr int kBandEdgeRows = 8;
constexpr int kBottomBandTop = kScreenHeight - kBandRows - kBandEdgeRows;
constexpr int kBandDarkeningPercent = 40;

// Name entry on the high-score screen.
constexpr int kNewScoreY = 470;
constexpr int kNewScoreWidth = 460;  // inside the painted paper
constexpr int kTypeNameY = 564;      // below the back button
constexpr int kSaveFailedY = kTypeNameY;  // a failed save, where the hint was
constexpr int kLineWidth = 780;      // a whole screen line, with a margin

// The options screen: one row per setting (or action), a highlight picture
// of the row's size behind the chosen one. The settings page has long labels
// and short values, the keys page short labels and long lists of keys, so
// the two split a row differently. The back button is painted into the
// picture at the same place as on the other screens.
struct OptionsColumns {
    int labelX;      // labels start here...
    int labelRight;  // ...and must end before this
    int valueLeft;   // values are centred between these (the settings page
    int valueRight;  // draws its "<" ">" on them)
};
constexpr int kOptionsRowLeft = 90, kOptionsRowRight = 710;
constexpr int kOptionsFirstRowTop = 122, kOptionsRowStep = 42, kOptionsRowHeight = 38;
constexpr int kOptionsLineWidth = kOptionsRowRight - kOptionsRowLeft - 20;  // a text over a whole row
constexpr OptionsColumns kSettingsColumns{105, 448, 452, 705};
constexpr OptionsColumns kKeysColumns{105, 335, 340, 705};
constexpr int kOptionsArrowsWidth = 50;  // "<" and ">" of a value that steps

inline const OptionsColumns& OptionsColumnsOf(int page) { return page == 0 ? kSettingsColumns : kKeysColumns; }
// The room a value has; one that steps (volumes, the language) has its
// arrows at the ends.
inline int OptionsValueWidth(int page, bool withArrows = false) {
    const OptionsColumns& c = OptionsColumnsOf(page);
    return c.valueRight - c.valueLeft - (withArrows ? kOptionsArrowsWidth : 0);
}
inline int OptionsLabelWidth(int page) {
    const OptionsColumns& c = OptionsColumnsOf(page);
    return c.labelRight - c.labelX;
}

// The help screen's plates, one per game action, where the keys bound to it
// are drawn (tools/datagen/pictures/Screens.cpp paints them at the same
// places), with a margin at either end.
constexpr int kHelpPlateLeft = 228, kHelpPlateRight = 560;
constexpr int kHelpPlateFirstTop = 82, kHelpPlateStep = 27;
constexpr int kHelpPlateTextWidth = kHelpPlateRight - kHelpPlateLeft - 12;

// The width of the box `key` is drawn in (plural keys by their base, such
// as "message.points"; a key's name "key.*" is drawn both on the keys page
// and on the help screen's plates); 0 for a key the game does not draw.
int TextBoxWidth(const std::string& key);

}  // namespace text_layout
