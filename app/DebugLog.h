// The debug log, string formatting and the error box.
//
// DebugLog appends its formatted text unchanged to debug.txt (opened, written
// and closed for every call, so the log survives a crash; a link, FIFO or
// anything else but a regular file at that name is never written) and sends
// the same text to the platform's debugger channel. Callers end their lines
// with "\n" themselves. A "%" inside an argument is written as it is.
#pragma once

#include <string>

// Directory that holds debug.txt; "" is the working directory. The entry point
// may move it (an installed game logs to the player's state directory).
void SetDebugLogDirectory(const std::string& directory);
std::string DebugLogPath();

// Empties debug.txt. False when the file cannot be created, or something
// other than a regular file stands at its name.
bool ResetDebugLog();

// printf-style; at most 2047 characters of a line are kept.
void DebugLog(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf-style into `out` through a 16384-byte work buffer (longer results are cut).
void FormatString(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Modal box with the caption "ERROR" and one OK button.
void ShowError(const std::string& text);

// Posts the quit message with `exitCode` (fatal failures use -1). A code
// other than 0 also notes the run as failed, with the line logged last as
// its cause (app/FatalFailure.h): log the reason first, then post.
void PostQuit(int exitCode);
