// Where the game's run-time texts go: the panels, the HUD bands and the
// name-entry lines, and the width of the box each message key is drawn in.
// The drawing code lays its texts out from these numbers; a test measures
// every language's every text against its box.
#pragma once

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

// The width of the box `key` is drawn in (plural keys by their base, such
// as "message.points"); 0 for a key the game does not draw.
int TextBoxWidth(const std::string& key);

}  // namespace text_layout
