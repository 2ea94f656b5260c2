/*
 * Sets up and takes down the process-wide state that the game code reads: the singletons, the
 * installed platform, the data directory and the debug log. The platform is installed and its
 * window created before DirectDraw is initialised, and the temporary directory is removed last,
 * when no global setting names it any more. In between, a test puts files into the data directory
 * and has the singletons load them.
 */
#include "support/GameTestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "game/MessageTable.h"
#include "graphics/DirectDraw.h"
#include "resources/FileLoader.h"
#include "support/ProgramHarness.h"

namespace testsupport {

GameTestEnvironment::GameTestEnvironment() {
    DestroyAllSingletons();
    dir = MakeTempDirectory("unit");
    dataDir = dir + "/data";
    mkdir(dataDir.c_str(), 0755);
    FileLoader::SetHostDataDirectory(dataDir);
    SetDebugLogDirectory(dir);
    ResetDebugLog();
    platform::SetPlatform(&machine);
    platform::WindowOptions options;
    machine.CreateGameWindow(options);
    DirectDraw::Instance().Init(800, 600, 16, true);
}

GameTestEnvironment::~GameTestEnvironment() {
    DestroyAllSingletons();
    // machine is a member and dies after this body, so the global pointer to it has to be cleared
    // here.
    platform::SetPlatform(nullptr);
    SetDebugLogDirectory("");
    FileLoader::SetHostDataDirectory("data");
    RemoveTree(dir);
}

void GameTestEnvironment::LoadConfig(const std::string& text) {
    WriteDataFile("config.txt", text);
    SettingsManager::Instance().LoadSettings("data\\config.txt");
}

void GameTestEnvironment::WriteDataFile(const std::string& name, const std::string& text) {
    WriteWholeFile(dataDir + "/" + name, text);
}

void GameTestEnvironment::UseLanguage(const std::string& language) {
    mkdir((dataDir + "/lang").c_str(), 0755);
    for (const std::string& code : MessageTable::Languages()) {
        const std::string name = "lang/" + code + ".txt";
        // Never through a link into the build's data.
        unlink((dataDir + "/" + name).c_str());
        WriteDataFile(name, ReadWholeFile(std::string(TARVELLION_SOURCE_DIR) + "/content/" + name));
    }
    MessageTable::Instance().SetLanguage(language);
}

bool GameTestEnvironment::UseBuildData() {
    if (!HasBuildData()) return false;
    // A file the test has already written stays, because symlink does not replace an existing
    // name.
    LinkDataFiles(BuildDataDirectory(), dataDir);
    return true;
}

std::string GameTestEnvironment::Log() const { return ReadWholeFile(dir + "/debug.txt"); }

void GameTestEnvironment::ClearLog() { ResetDebugLog(); }

uint16_t GameTestEnvironment::BackPixel(int x, int y) {
    platform::Surface* surface = DirectDraw::Instance().GetDrawSurface();
    // Rows lie PitchPixels apart, which need not equal the width. The point must lie on the
    // surface.
    return surface->Data()[static_cast<size_t>(y) * surface->PitchPixels() + x];
}

}  // namespace testsupport
