// The program from start to end on the platform it is given: log reset,
// window, display, file loader, sound engine, Game initialisation and
// loading, the main loop and the shutdown in its fixed order.
//
// Returns the exit code: 0 after a normal run; 1 after a run that posted a
// quit with a code other than 0 (a fatal failure, at start-up or later: the
// shutdown lines, then the report of app/FatalFailure.h); -1 when the window
// or the display cannot be created (no shutdown); 1 when the debug log cannot
// be created. Exceptions are not caught here; the entry point does that.
//
// The loop drains every waiting message before it ticks, so a key that came
// before a refresh is acted on in that refresh's step; while no message
// waits and the next step is not due it waits for messages until that step
// instead of spinning.
#pragma once

#include <string>
#include <vector>

#include "platform/Platform.h"

struct ProgramOptions {
    bool fullScreen = true;
    // The language of the run-time texts (MessageTable::Languages()); the
    // entry point takes it from the locale.
    std::string language = "en";
    // Steps per second instead of what the display says (--refresh); 0: the
    // display's own rate.
    double refreshRate = 0.0;
    // The old fixed beat: a step every 20 ms, whatever the display.
    bool fixedStep = false;
    // Lines the entry point has to say before the log exists (where the
    // data was found, a damaged settings file); logged right after the
    // log is emptied, each as it is.
    std::vector<std::string> startupNotes;
};

int RunProgram(platform::Platform& machine, const ProgramOptions& options = {});

class Game;
// The main loop alone, until it takes the quit message (RunProgram calls it
// once the game is loaded; tests drive it on a game they set up themselves).
void RunMainLoop(platform::Platform& machine, Game& game);
