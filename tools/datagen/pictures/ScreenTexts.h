// The words painted into the menu pictures, one set per language. The data
// tool draws every screen once per set: English into the data folder itself,
// the others into data/lang/<code>/, where the game looks first.
//
// Every text is fitted to its box when it is painted: it may shrink a little
// (to 80 % of its size), and a text that does not fit even then stops the
// data tool with its name, so an overlong translation never ships.
#pragma once

#include <string>
#include <vector>

struct ScreenTexts {
    std::string code;  // "en", "de", "ru"
    // Title menu.
    std::string subtitle, start, help, highScores, exit, music, shadows, options;
    // Help: heading, the labels of the six key rows (the game draws the keys
    // beside them), the fixed keys and the controller, the hazards (two lines
    // each), the closing line, and the buttons.
    std::string howToPlay;
    std::vector<std::string> keyRows;    // up, down, left, right, catch, pause
    std::vector<std::string> fixedKeys;  // 6 short lines beside them: Esc, F11, U, the controller
    std::vector<std::string> hazards;  // 16 lines: 8 pairs
    std::string closing, credits, back;
    // The other screens.
    std::string highScoreHeading, creditsHeading, loading, optionsHeading;
};

const std::vector<ScreenTexts>& AllScreenTexts();
