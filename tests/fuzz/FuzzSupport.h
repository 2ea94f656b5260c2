// Shared set-up of the fuzz targets.
//
// Every target runs its parser on the real entry point, which mostly reads
// from a path: the input is written into a scratch data directory (the host
// side of "data\") that lives as long as the process and is removed at exit
// (in /dev/shm where there is one: the table's saves flush to the disk).
// The debug log writes nothing and the machine forgets its debugger text
// and message boxes, since a long run would otherwise keep millions of lines
// in memory and on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzzsupport {

// The scratch data directory, created on first use.
const std::string& DataDirectory();
// Writes data/<name> with exactly these bytes.
void WriteDataFile(const std::string& name, const uint8_t* bytes, size_t size);
void RemoveDataFile(const std::string& name);
// Installs a quiet headless machine with the game's 800 x 600 x 16 display
// open, as picture conversion needs it. Once per process.
void OpenDisplay();
// Takes every message the game posted (a failed load posts the quit
// message) off the machine's queue, so a long run does not pile them up.
void DrainMessages();
// Stops the process the way a sanitizer report would, so libFuzzer keeps
// the input: used where a parser returned something its contract forbids.
[[noreturn]] void Fail(const char* what);

}  // namespace fuzzsupport
