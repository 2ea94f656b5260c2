/*
 * Describes each drawable label in one constant table and hands the rows to SpriteManager as
 * SpriteInfo records. No picture is read here: the manager keeps the records by label and builds a
 * sprite when GetSprite first asks for it, so a wrong row shows up only at that point. The
 * settings have to be loaded beforehand, because animation lengths are read while the table is
 * walked. To add a sprite, add a row and, if its length is kSetting, the matching Interval
 * setting.
 */
#include "graphics/SpriteCatalogue.h"

#include <string>

#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "graphics/SpriteManager.h"

namespace {

// The numbers are a contract with the switch in SpriteManager::LoadSprite, which receives them as
// plain ints. Value 0 becomes an AlphaSprite when an alpha picture is found and a SurfaceSprite
// otherwise, 1 a ShadowSprite, 2 an AnimatedSprite with an optional alpha picture, and 3 an
// AnimatedRLESprite, for which no alpha picture is requested. Renumbering needs the same change in
// that switch, and a new value without its own case ends in the default branch, which logs and
// quits the game.
enum Kind { kStill = 0, kShadow = 1, kAnimation = 2, kRleAnimation = 3 };
// Where animLength comes from: kOneSecond stores 1.0 without touching the settings, kSetting reads
// a float setting named after the label. Stills and shadows are built without a length, so the
// choice has no effect on how they look.
enum Length { kOneSecond, kSetting };

// Rows are filled by position, so the order of these fields must match the order of values in the
// table. Three adjacent bools can be swapped without a compile error.
struct Row {
    // The raw spelling. MakeLabel turns it into the key under which the record is stored, and
    // GetSprite looks that key up without converting it, so callers have to pass a label already
    // in the same form.
    const char* label;
    Kind kind;
    // Handed to Create for the two animated kinds only; stills and shadows are built without it.
    // It has to agree with the frames in the picture.
    int frames;
    // Selects the source of the length, not the length itself, which lets timings be tuned in the
    // settings without rebuilding.
    Length length;
    // Passed on for stills and both animated kinds. ShadowSprite trims to the bounding box
    // whatever this says.
    bool crop;
    // Copied into the record as it stands. Which direction gets built follows from the mirrored
    // argument of GetSprite, so one row serves both directions and no second row is needed for the
    // flipped picture.
    bool mirrored;
    // Reaches Create for the animated kinds only. TRUCK_GARBAGE_DRIVE, for example, repeats, while
    // TRUCK_GARBAGE_KILL does not.
    bool loop;
};

// Label, kind, frames, length, crop, mirrored, loop.
const Row kRows[] = {
    {"PROGRESS_BAR", kStill, 1, kOneSecond, true, false, false},
    {"CURSOR", kStill, 1, kOneSecond, true, false, false},
    {"CURSOR_DOWN", kStill, 1, kOneSecond, true, false, false},
    {"TITLE_MENU", kRleAnimation, 1, kOneSecond, false, false, false},
    {"HIGH_SCORE", kRleAnimation, 1, kOneSecond, false, false, false},
    {"HELP", kRleAnimation, 1, kOneSecond, false, false, false},
    {"CREDITS", kRleAnimation, 1, kOneSecond, false, false, false},
    {"CREDITS_MASK", kRleAnimation, 1, kOneSecond, false, false, false},
    {"PRELOAD", kRleAnimation, 1, kOneSecond, false, false, false},
    {"CHECK_MUSIC", kRleAnimation, 1, kOneSecond, false, false, false},
    {"CHECK_SHADOW", kRleAnimation, 1, kOneSecond, false, false, false},
    {"LOGO_OLBEK", kRleAnimation, 1, kOneSecond, false, false, false},
    {"LOGO_VANTREL", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_START_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_HELP_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_HIGH_SCORE_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_EXIT_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_MUSIC_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_SHADOW_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_BACK_HELP_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_CREDITS_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_BACK_CREDITS_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"OPTIONS", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_OPTIONS_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"BUTTON_BACK_OPTIONS_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"OPTIONS_ROW_HIGH_LIGHT", kRleAnimation, 1, kOneSecond, false, false, false},
    {"INVISIBLE_OBJECT", kAnimation, 1, kSetting, false, true, false},
    {"WATER_LILY_GOAL", kStill, 1, kOneSecond, false, false, false},
    {"HUD_FONT", kStill, 1, kOneSecond, false, false, false},
    {"SCORE_FONT", kStill, 1, kOneSecond, false, false, false},
    {"STAR", kStill, 1, kOneSecond, true, false, false},
    {"STAR_TRUCK", kAnimation, 30, kSetting, true, false, true},
    {"FROG_HEAD", kStill, 1, kOneSecond, true, false, false},
    {"FROG_TO_GOAL", kStill, 1, kOneSecond, true, false, false},
    {"FROG_TO_GOAL_LEFT", kStill, 1, kOneSecond, true, false, false},
    {"MESSAGE_PANEL", kStill, 1, kOneSecond, false, false, false},
    {"MESSAGE_PANEL_HIGH_LIGHT", kStill, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_00", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_01", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_02", kRleAnimation, 1, kOneSecond, false, false, false},
    {"TOP_LAYER_00", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_03", kRleAnimation, 1, kOneSecond, false, false, false},
    {"TOP_LAYER_01", kRleAnimation, 1, kOneSecond, false, false, false},
    {"TOP_LAYER_02", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_04", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_05", kRleAnimation, 1, kOneSecond, false, false, false},
    {"ROAD_TOP_LAYER_06", kRleAnimation, 1, kOneSecond, false, false, false},
    {"RAGTOP_CLOSED_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"RAGTOP_OPEN_DRIVE", kAnimation, 6, kSetting, true, true, true},
    {"SMALL_CAR_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"TRUCK_GARBAGE_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"TRUCK_GARBAGE_KILL", kRleAnimation, 6, kSetting, true, true, false},
    {"TRUCK_CHEZ_FRED_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"TRUCK_CHEZ_FRED_KILL", kRleAnimation, 9, kSetting, true, true, false},
    {"SHADOW_SMALL_CAR", kShadow, 1, kOneSecond, true, true, false},
    {"SHADOW_RAGTOP", kShadow, 1, kOneSecond, true, true, false},
    {"SHADOW_TRUCK", kShadow, 1, kOneSecond, true, true, false},
    {"TRUCK_AQUARIUM_DRIVE", kAnimation, 5, kSetting, true, true, true},
    {"TRUCK_AQUARIUM_KILL", kRleAnimation, 45, kSetting, true, true, false},
    {"TRUCK_CEMENT_MIXER_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"TRUCK_CEMENT_MIXER_KILL", kRleAnimation, 14, kSetting, true, true, false},
    {"TRUCK_ELECTRIC_DRIVE", kAnimation, 3, kSetting, true, true, true},
    {"TRUCK_ELECTRIC_KILL", kRleAnimation, 31, kSetting, true, true, false},
    {"FROG_LEG", kRleAnimation, 13, kSetting, true, true, false},
    {"FROG_IDLE", kAnimation, 10, kSetting, true, false, true},
    {"FROG_IN_GOAL", kStill, 1, kOneSecond, false, false, false},
    {"FROG_MOVE_UP", kAnimation, 24, kSetting, true, false, false},
    {"FROG_MOVE_UP_TRUCK_UP", kAnimation, 22, kSetting, true, false, false},
    {"FROG_MOVE_UP_TRUCK_DOWN", kAnimation, 22, kSetting, true, false, false},
    {"FROG_MOVE_DOWN", kAnimation, 25, kSetting, true, false, false},
    {"FROG_MOVE_DOWN_TRUCK_DOWN", kAnimation, 22, kSetting, true, false, false},
    {"FROG_MOVE_LEFT", kAnimation, 18, kSetting, true, false, false},
    {"FROG_MOVE_RIGHT", kAnimation, 19, kSetting, true, false, false},
    {"FROG_ROCKET_JUMP", kAnimation, 27, kSetting, true, false, false},
    {"FROG_ROCKET_JUMP_BOARDING", kAnimation, 27, kSetting, true, false, false},
    {"FROG_CATCH_INSECT", kAnimation, 25, kSetting, true, false, false},
    {"FROG_PIERCED", kAnimation, 29, kSetting, true, false, false},
    {"FROG_FINISH", kAnimation, 22, kSetting, true, false, false},
    {"FROG_KNOCKED_OVER", kAnimation, 3, kSetting, true, false, false},
    {"FROG_DROWN", kAnimation, 23, kSetting, true, false, false},
    {"FROG_KILL_TRUCK_LEFT", kAnimation, 22, kSetting, true, false, false},
    {"FROG_KILL_TRUCK_RIGHT", kAnimation, 22, kSetting, true, false, false},
    {"FROG_KILL_BOX_DROWN", kAnimation, 20, kSetting, true, false, false},
    {"FROG_KILL_BOX_HAMMER", kAnimation, 20, kSetting, true, false, false},
    {"FROG_KILL_BOX_RED_BUTTON", kAnimation, 24, kSetting, true, false, false},
    {"FROG_KILL_BOX_BOMB", kAnimation, 14, kSetting, true, false, false},
    {"FROG_KILL_PIRANHA", kAnimation, 16, kSetting, true, false, false},
    {"FROG_SHOW_DOWN_WAIT", kAnimation, 1, kSetting, true, false, false},
    {"EXPLOSION", kAnimation, 14, kSetting, true, false, false},
    {"INSECT_BIG_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_BIG_BUG_PIERCING", kAnimation, 6, kSetting, true, false, false},
    {"INSECT_BUSINESS_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_BUTTERFLY_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_NEWS_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_TAXI_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_TAXI_BUG_PIERCING", kAnimation, 6, kSetting, true, false, false},
    {"INSECT_TOOL_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"INSECT_VOYAGER_BUG_FLY_LEFT", kAnimation, 12, kSetting, true, true, true},
    {"BARREL_SWIMMING", kAnimation, 8, kSetting, true, false, true},
    {"BOX_SWIMMING", kAnimation, 7, kSetting, true, false, true},
    {"BOX_DROWN_KILL", kRleAnimation, 17, kSetting, true, false, false},
    {"BOX_HAMMER_KILL", kRleAnimation, 23, kSetting, true, false, false},
    {"HAMMER_DOWN", kRleAnimation, 16, kSetting, true, false, false},
    {"HIPPO_SWIMMING", kAnimation, 8, kSetting, true, true, true},
    {"HIPPO_DIVING", kRleAnimation, 14, kSetting, true, true, false},
    {"TRUNK_SWIMMING", kAnimation, 9, kSetting, true, false, true},
    {"WATER_LILY_SWIMMING", kAnimation, 1, kSetting, true, false, true},
    {"WATER_LILY_DIVING", kRleAnimation, 11, kSetting, true, false, false},
    {"BOX_RED_BUTTON_KILL", kRleAnimation, 28, kSetting, true, false, false},
    {"BOX_BOMB_KILL", kRleAnimation, 17, kSetting, true, false, false},
    {"PIRANHA_SWIMMING", kAnimation, 8, kSetting, true, true, true},
};

}  // namespace

bool RegisterSpriteCatalogue() {
    SpriteManager& manager = SpriteManager::Instance();
    // Rows are registered in table order and a later row with the same label replaces the earlier
    // one, since the manager assigns over an existing record.
    for (const Row& row : kRows) {
        // A fresh record per row, so nothing carries over from the row before.
        SpriteInfo info;
        // Set before animLength, which builds its setting name from info.name.
        info.name = MakeLabel(row.label);
        info.crop = row.crop;
        // The enum converts to the int that LoadSprite switches on.
        info.type = row.kind;
        info.frameCount = row.frames;
        // For FROG_IDLE this reads the setting named by its converted label followed by
        // "Interval"; CURSOR gets 1.0 and reads nothing.
        info.animLength = row.length == kSetting ? SettingsManager::Instance().GetFloat(info.name + "Interval") : 1.0f;
        info.mirrored = row.mirrored;
        info.loop = row.loop;
        // The manager stores a copy, so the local record may end with this pass of the loop.
        manager.RegisterSpriteInfo(info);
    }
    return true;
}
