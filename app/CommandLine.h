// The game's command line, parsed with getopt_long:
//   --windowed            start in a window (this run only)
//   --scale=sharp|smooth  the scaling (remembered)
//   --refresh=HZ          pictures a second, 50 to 240 (59.94 too), instead
//                         of what the display reports
//   --data-dir DIR        where the data is (also --data-dir=DIR)
//   --version, --help
// Long options may be shortened to any unambiguous prefix, as getopt_long
// allows. Anything else (an unknown option, a missing or bad value, a
// stray argument) is an error: `error` names it in one line, and the entry
// point prints it with the usage and exits with 2.
#pragma once

#include <string>

#include "app/UserSettings.h"

struct CommandLine {
    bool help = false;
    bool version = false;
    bool windowed = false;
    bool scaleGiven = false;
    UserSettings::Scaling scaling = UserSettings::Scaling::Smooth;
    double refreshRate = 0.0;  // 0: the display's
    std::string dataDir;
    std::string error;  // "" when the line is fine

    static CommandLine Parse(int argc, char** argv);
};
