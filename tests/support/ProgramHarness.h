// Runs the whole program (RunProgram) on the headless platform with the
// build's real data, a manual clock that moves on to the next step at every
// main-loop wait (20 ms apart: a display that tells no refresh rate counts as
// 50 Hz; machine.SetDisplayRefreshRate() picks another), and a script that is
// called once per wait (about once per game step) to look at the world and
// post input.
//
// Each run gets its own temporary directory: the debug log goes there, and
// its data directory mirrors the build's data/ through symbolic links, so the
// high-score file a run writes never touches the build's data.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

// The build's generated data directory (<build>/data).
std::string BuildDataDirectory();
// True when the build's data holds a config.txt (the data tool has run).
bool HasBuildData();

std::string MakeTempDirectory(const std::string& tag);
// Mirrors the folder `from` into `to` (which exists): every file by a
// symbolic link, every sub-folder as a folder of links. The high-score files
// are left out.
void LinkDataFiles(const std::string& from, const std::string& to);
void RemoveTree(const std::string& path);
std::string ReadWholeFile(const std::string& path);
bool WriteWholeFile(const std::string& path, const std::string& text);

class ProgramRun {
public:
    // `withHighScore`: a HighScore.txt to put into the data view ("" for none).
    explicit ProgramRun(const std::string& withHighScore = "");
    // Settings lines that come before the build's config.txt, so they win.
    void OverrideSettings(const std::string& lines);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Runs the program to its end; returns its exit code. The script is
    // called on every idle wait; after `maxWaits` waits the run is ended with
    // the quit message (timedOut() tells).
    int Run(std::function<void(ProgramRun&)> script, int maxWaits = 200000);

    // The user settings of this run come from (and are saved to) `path`, as
    // the entry point does with tarvellion.cfg; false when it does not exist.
    // A language the file names wins over `language`.
    bool UseSettingsFile(const std::string& path);

    // Input, as the window would deliver it (`repeat`: a held key's auto-repeat).
    void Key(int virtualKey, bool repeat = false);
    void Char(int character, bool repeat = false);
    // A new high score's name is being typed and the entry takes keys (half
    // a second after it opened).
    bool NameEntryTakesKeys();
    void MoveMouse(int x, int y);
    void Click(int x, int y);
    void Quit();

    std::string Log() const;
    std::string HighScorePath() const { return dataDir + "/HighScore.txt"; }
    int Waits() const { return waits; }
    bool TimedOut() const { return timedOut; }
    // Seconds of game time since the run started.
    double Seconds() { return machine.GetMicroseconds() / 1e6; }

    // 0x00RRGGBB of a pixel of the frame presented last.
    uint32_t PresentedPixel(int x, int y);
    // A hash of the whole presented frame (to see that frames differ).
    uint64_t PresentedHash();

    platform::HeadlessPlatform machine;
    uint32_t seed = 0;  // the Randomizer's, given at construction
    std::string dir;
    std::string dataDir;
    // The language of the run's texts; a test that looks at them says which.
    std::string language = "en";

private:
    int waits = 0;
    bool timedOut = false;
    bool quitPosted = false;
};

}  // namespace testsupport
