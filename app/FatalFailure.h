// What the player is told when the game ends on a failure.
//
// The first failure noted in a run is the one reported. PostQuit with a code
// other than 0 notes one, taking the line logged just before it as its cause:
// every fatal site logs its reason, then posts. RunProgram clears the note at
// start and, when one was made, ends with exit code 1 after the shutdown lines
// and shows the report; the bitmap loader, which ends the process on the spot,
// notes its own cause and shows the report before it exits.
//
// The report names the cause, where the game looked for its data (the data
// folder or its container) and where the log is, each part on a line of its
// own. ShowError carries it: the "ERROR" box, and on the SDL backend the same
// text as one line on standard error.
#pragma once

#include <string>

void ClearFatalFailure();
// Notes `cause` unless a failure was noted already.
void NoteFatalFailure(const std::string& cause);
bool HasFatalFailure();
std::string FatalFailureReport();
void ShowFatalFailure();
