// Where the options screen puts its rows, shared by the screen and the test
// that every text fits its box. The settings page has long labels and short
// values, the keys page short labels and long lists of keys, so the two split
// a row differently. The back button is painted into the picture at the same
// place as on the other screens.
#pragma once

struct OptionsColumns {
    int labelX;      // labels start here...
    int labelRight;  // ...and must end before this
    int valueLeft;   // values are centred between these (the settings page
    int valueRight;  // draws its "<" ">" on them)
};

constexpr int kOptionsRowLeft = 90, kOptionsRowRight = 710;
constexpr int kOptionsFirstRowTop = 122, kOptionsRowStep = 42, kOptionsRowHeight = 38;
constexpr OptionsColumns kSettingsColumns{105, 448, 452, 705};
constexpr OptionsColumns kKeysColumns{105, 335, 340, 705};

inline const OptionsColumns& OptionsColumnsOf(int page) { return page == 0 ? kSettingsColumns : kKeysColumns; }
// The room a value has; one that steps (volumes, the language) has its
// arrows at the ends.
inline int OptionsValueWidth(int page, bool withArrows = false) {
    const OptionsColumns& c = OptionsColumnsOf(page);
    return c.valueRight - c.valueLeft - (withArrows ? 50 : 0);
}
