// The sprite labels the game registers at start-up, with the parameters the
// sprite manager builds them with. The data tool draws one picture per label
// from this list, and the data checks walk the same list, so a label missing
// here is caught by the tests rather than by a player.
#pragma once

#include <string>
#include <vector>

// In the table, PK_STILL and PK_SHADOW rows have one frame and no length setting. A PK_ANIMATION
// row has a length setting even with a single frame, as WATER_LILY_SWIMMING shows.
// PK_RLE_ANIMATION covers two cases: one-frame menu and layer pictures without a setting, and
// multi-frame sequences with one, such as TRUCK_AQUARIUM_KILL with 45 frames. The kind alone
// therefore does not tell how many frames to expect.
enum PictureKind { PK_STILL = 0, PK_SHADOW = 1, PK_ANIMATION = 2, PK_RLE_ANIMATION = 3 };

// The table fills these members by position. The last four are all bool, so swapping two of them
// here would still compile and would silently change how the rows are read. A new member belongs
// at the end, where rows that leave it out get zero or false.
struct CatalogueEntry {
    // Points at a string literal, so it stays valid for the whole run and copying an entry copies
    // just the pointer. Compare it by content, not by address.
    const char* label;   // as written in the game, before MakeLabel
    PictureKind kind;
    // At least 1 in each row, still pictures included, so a loop over the frames needs no special
    // case. Counts of related labels can differ: FROG_MOVE_LEFT has 18 and FROG_MOVE_RIGHT 19.
    int frames;
    // For FROG_IDLE the name is "frogidleInterval". True on all PK_ANIMATION rows and on the
    // PK_RLE_ANIMATION rows with more than one frame; a new row that sets it needs a setting of
    // that name.
    bool lengthSetting;  // animation length read from "<normalised label>Interval"
    // True for every row with more than one frame. Rows with one frame go either way: CURSOR has
    // it, while the fonts, the message panels and the one-frame PK_RLE_ANIMATION pictures do not.
    bool crop;
    // The FLY_LEFT insects set it and have no right-facing row beside them, while FROG_MOVE_LEFT
    // and FROG_MOVE_RIGHT are separate rows and leave it false.
    bool mirrored;
    // True in PK_ANIMATION rows alone, for motions that go on without end such as driving,
    // swimming and flying. One-shot sequences, the KILL and DIVING rows among them, leave it
    // false.
    bool loop;
};

// Builds the table on the first call and returns the same one from then on. Because the function
// is inline, its static is shared by every source file that includes the header, so all callers
// walk one list. The const reference stays valid until statics are destroyed at exit, so there is
// no need to copy the vector.
inline const std::vector<CatalogueEntry>& PictureCatalogue() {
    // Rows are grouped by subject and not sorted: TOP_LAYER_00, for instance, stands between two
    // ROAD_TOP_LAYER rows, so finding a label means walking the list. As an example of the
    // columns, TRUCK_GARBAGE_KILL reads as a six-frame PK_RLE_ANIMATION with a length setting,
    // crop and mirrored true, and no loop.
    static const std::vector<CatalogueEntry> entries = {
        // Start-up, menus and screens.
        {"PROGRESS_BAR", PK_STILL, 1, false, true, false, false},
        {"CURSOR", PK_STILL, 1, false, true, false, false},
        {"CURSOR_DOWN", PK_STILL, 1, false, true, false, false},
        {"TITLE_MENU", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"HIGH_SCORE", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"HELP", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"CREDITS", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"CREDITS_MASK", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"PRELOAD", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"CHECK_MUSIC", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"CHECK_SHADOW", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"LOGO_OLBEK", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"LOGO_VANTREL", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_START_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_HELP_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_HIGH_SCORE_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_EXIT_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_MUSIC_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_SHADOW_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_BACK_HELP_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_CREDITS_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_BACK_CREDITS_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"OPTIONS", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_OPTIONS_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"BUTTON_BACK_OPTIONS_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"OPTIONS_ROW_HIGH_LIGHT", PK_RLE_ANIMATION, 1, false, false, false, false},
        // World, goals, HUD and layers.
        {"INVISIBLE_OBJECT", PK_ANIMATION, 1, true, false, true, false},
        {"WATER_LILY_GOAL", PK_STILL, 1, false, false, false, false},
        {"HUD_FONT", PK_STILL, 1, false, false, false, false},
        {"SCORE_FONT", PK_STILL, 1, false, false, false, false},
        {"STAR", PK_STILL, 1, false, true, false, false},
        {"STAR_TRUCK", PK_ANIMATION, 30, true, true, false, true},
        {"FROG_HEAD", PK_STILL, 1, false, true, false, false},
        {"FROG_TO_GOAL", PK_STILL, 1, false, true, false, false},
        {"FROG_TO_GOAL_LEFT", PK_STILL, 1, false, true, false, false},
        {"MESSAGE_PANEL", PK_STILL, 1, false, false, false, false},
        {"MESSAGE_PANEL_HIGH_LIGHT", PK_STILL, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_00", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_01", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_02", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"TOP_LAYER_00", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_03", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"TOP_LAYER_01", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"TOP_LAYER_02", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_04", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_05", PK_RLE_ANIMATION, 1, false, false, false, false},
        {"ROAD_TOP_LAYER_06", PK_RLE_ANIMATION, 1, false, false, false, false},
        // Road vehicles and their shadows.
        {"RAGTOP_CLOSED_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"RAGTOP_OPEN_DRIVE", PK_ANIMATION, 6, true, true, true, true},
        {"SMALL_CAR_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"TRUCK_GARBAGE_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"TRUCK_GARBAGE_KILL", PK_RLE_ANIMATION, 6, true, true, true, false},
        {"TRUCK_CHEZ_FRED_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"TRUCK_CHEZ_FRED_KILL", PK_RLE_ANIMATION, 9, true, true, true, false},
        {"SHADOW_SMALL_CAR", PK_SHADOW, 1, false, true, true, false},
        {"SHADOW_RAGTOP", PK_SHADOW, 1, false, true, true, false},
        {"SHADOW_TRUCK", PK_SHADOW, 1, false, true, true, false},
        {"TRUCK_AQUARIUM_DRIVE", PK_ANIMATION, 5, true, true, true, true},
        {"TRUCK_AQUARIUM_KILL", PK_RLE_ANIMATION, 45, true, true, true, false},
        {"TRUCK_CEMENT_MIXER_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"TRUCK_CEMENT_MIXER_KILL", PK_RLE_ANIMATION, 14, true, true, true, false},
        {"TRUCK_ELECTRIC_DRIVE", PK_ANIMATION, 3, true, true, true, true},
        {"TRUCK_ELECTRIC_KILL", PK_RLE_ANIMATION, 31, true, true, true, false},
        // Frog.
        {"FROG_LEG", PK_RLE_ANIMATION, 13, true, true, true, false},
        {"FROG_IDLE", PK_ANIMATION, 10, true, true, false, true},
        {"FROG_IN_GOAL", PK_STILL, 1, false, false, false, false},
        {"FROG_MOVE_UP", PK_ANIMATION, 24, true, true, false, false},
        {"FROG_MOVE_UP_TRUCK_UP", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_MOVE_UP_TRUCK_DOWN", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_MOVE_DOWN", PK_ANIMATION, 25, true, true, false, false},
        {"FROG_MOVE_DOWN_TRUCK_DOWN", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_MOVE_LEFT", PK_ANIMATION, 18, true, true, false, false},
        {"FROG_MOVE_RIGHT", PK_ANIMATION, 19, true, true, false, false},
        {"FROG_ROCKET_JUMP", PK_ANIMATION, 27, true, true, false, false},
        {"FROG_ROCKET_JUMP_BOARDING", PK_ANIMATION, 27, true, true, false, false},
        {"FROG_CATCH_INSECT", PK_ANIMATION, 25, true, true, false, false},
        {"FROG_PIERCED", PK_ANIMATION, 29, true, true, false, false},
        {"FROG_FINISH", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_KNOCKED_OVER", PK_ANIMATION, 3, true, true, false, false},
        {"FROG_DROWN", PK_ANIMATION, 23, true, true, false, false},
        {"FROG_KILL_TRUCK_LEFT", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_KILL_TRUCK_RIGHT", PK_ANIMATION, 22, true, true, false, false},
        {"FROG_KILL_BOX_DROWN", PK_ANIMATION, 20, true, true, false, false},
        {"FROG_KILL_BOX_HAMMER", PK_ANIMATION, 20, true, true, false, false},
        {"FROG_KILL_BOX_RED_BUTTON", PK_ANIMATION, 24, true, true, false, false},
        {"FROG_KILL_BOX_BOMB", PK_ANIMATION, 14, true, true, false, false},
        {"FROG_KILL_PIRANHA", PK_ANIMATION, 16, true, true, false, false},
        {"FROG_SHOW_DOWN_WAIT", PK_ANIMATION, 1, true, true, false, false},
        {"EXPLOSION", PK_ANIMATION, 14, true, true, false, false},
        // Insects.
        {"INSECT_BIG_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_BIG_BUG_PIERCING", PK_ANIMATION, 6, true, true, false, false},
        {"INSECT_BUSINESS_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_BUTTERFLY_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_NEWS_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_TAXI_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_TAXI_BUG_PIERCING", PK_ANIMATION, 6, true, true, false, false},
        {"INSECT_TOOL_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        {"INSECT_VOYAGER_BUG_FLY_LEFT", PK_ANIMATION, 12, true, true, true, true},
        // River objects.
        {"BARREL_SWIMMING", PK_ANIMATION, 8, true, true, false, true},
        {"BOX_SWIMMING", PK_ANIMATION, 7, true, true, false, true},
        {"BOX_DROWN_KILL", PK_RLE_ANIMATION, 17, true, true, false, false},
        {"BOX_HAMMER_KILL", PK_RLE_ANIMATION, 23, true, true, false, false},
        {"HAMMER_DOWN", PK_RLE_ANIMATION, 16, true, true, false, false},
        {"HIPPO_SWIMMING", PK_ANIMATION, 8, true, true, true, true},
        {"HIPPO_DIVING", PK_RLE_ANIMATION, 14, true, true, true, false},
        {"TRUNK_SWIMMING", PK_ANIMATION, 9, true, true, false, true},
        {"WATER_LILY_SWIMMING", PK_ANIMATION, 1, true, true, false, true},
        {"WATER_LILY_DIVING", PK_RLE_ANIMATION, 11, true, true, false, false},
        {"BOX_RED_BUTTON_KILL", PK_RLE_ANIMATION, 28, true, true, false, false},
        {"BOX_BOMB_KILL", PK_RLE_ANIMATION, 17, true, true, false, false},
        {"PIRANHA_SWIMMING", PK_ANIMATION, 8, true, true, true, true},
    };
    return entries;
}

// MakeLabel without the game library: underscores removed, A-Z lower-cased.
inline std::string NormalisedLabel(const std::string& label) {
    // An empty label, or one of underscores alone, gives an empty string. Distinct labels can
    // collapse: "FROG_LEG" and "FrogLeg" both give "frogleg", so labels that differ only in case
    // or underscores would share a setting name.
    std::string out;
    for (char c : label) {
        // ROAD_TOP_LAYER_00 becomes roadtoplayer00; the digits pass through the next step
        // unchanged.
        if (c == '_') continue;
        // Comparing against A and Z directly keeps the result the same in any locale, which
        // tolower does not promise. In ASCII 'O' is 79, and 79 - 65 + 97 gives 111, which is 'o'.
        out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return out;
}
