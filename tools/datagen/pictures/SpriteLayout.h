// Where each sprite's canvas lies relative to the object that draws it. The
// game draws a sprite with its top-left corner at (position + offsetX,
// position - offsetY) on screen, so a canvas of width W and height H that is
// centred on the object has offsetX = -W / 2 and offsetY = H / 2. Every
// mirrored sprite is centred horizontally so that its mirror image stays on
// the object. content/config.txt holds the same numbers; the data checks
// compare the two.
#pragma once

namespace layout {

// The frog: a 96 x 96 canvas centred on the frog ("frogDefaultOffsetX/Y" =
// -48, 48). Jump strips are taller or wider so that the frog can travel its
// whole distance inside them; their per-state offsets are added to the
// default and put the frog's resting centre at the jump's start point.
constexpr int kFrogCanvas = 96;
constexpr int kFrogCentre = 48;
constexpr int kCatchCanvas = 160;  // the tongue reaches farther than the frog is wide

// Vehicles face right (the mirrored sprite drives left).
constexpr int kSmallCarW = 112, kSmallCarH = 80;
constexpr int kRagtopW = 128, kRagtopH = 80;
constexpr int kTruckW = 256, kTruckH = 128;
constexpr int kTruckFrogAnchor = 58;  // frog rides this far behind the truck's centre
constexpr int kStarTruckCanvas = 48;
constexpr int kShadowDrop = 7;        // shadows fall straight down (light from the top)

// River objects.
constexpr int kTrunkW = 256, kTrunkH = 96;
constexpr int kBarrelCanvas = 80;
constexpr int kLilyCanvas = 80;
constexpr int kHippoW = 160, kHippoH = 100;
constexpr int kBoxW = 120, kBoxH = 200, kBoxCentreY = 60;  // trap arms reach down to the row below
constexpr int kPiranhaW = 64, kPiranhaH = 48;

// Overlays drawn over the frog.
constexpr int kExplosionCanvas = 160;
constexpr int kHammerW = 120, kHammerH = 170, kHammerFrogY = 125;

constexpr int kInsectCanvas = 48;
constexpr int kGoalLilyCanvas = 80;

// The card of the pause panel and the game over, and the highlight of a
// pause item: game/TextLayout.h lays the texts out on these sizes.
constexpr int kMessagePanelW = 440, kMessagePanelH = 250;
constexpr int kMessagePanelHighlightW = 408, kMessagePanelHighlightH = 48;

// The world picture.
constexpr int kWorldWidth = 800;
constexpr int kWorldHeight = 4200;
constexpr int kRow = 75;
constexpr int kColumn = 40;

}  // namespace layout
