// A fresh world for unit tests of the game flow: every singleton destroyed,
// a headless platform installed with its display open (DirectDraw ready), a
// temporary data directory (the host side of "data\") that a test fills with
// the files it needs, and the debug log in that directory.
#pragma once

#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace testsupport {

class GameTestEnvironment {
public:
    GameTestEnvironment();
    ~GameTestEnvironment();
    GameTestEnvironment(const GameTestEnvironment&) = delete;
    GameTestEnvironment& operator=(const GameTestEnvironment&) = delete;

    // Writes data/config.txt and loads it into the SettingsManager.
    void LoadConfig(const std::string& text);
    void WriteDataFile(const std::string& name, const std::string& text);
    // Copies the shipped message tables (content/lang) into data/lang and
    // makes `language` the active one: tests that look at texts say which.
    void UseLanguage(const std::string& language);
    // The build's generated data in data/ (by links, as ProgramRun has it),
    // for tests that measure real pictures and texts; Game::Init then reads
    // it. False when the data tool has not run.
    bool UseBuildData();
    std::string Log() const;
    void ClearLog();
    // 16-bit pixel of the back buffer.
    uint16_t BackPixel(int x, int y);

    platform::HeadlessPlatform machine;
    std::string dir;
    std::string dataDir;
};

}  // namespace testsupport
