#include "support/GameTestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "app/DebugLog.h"
#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "graphics/DirectDraw.h"
#include "resources/FileLoader.h"
#include "support/ProgramHarness.h"

namespace testsupport {

GameTestEnvironment::GameTestEnvironment() {
    DestroyAllSingletons();
    dir = MakeTempDirectory("unit");
    dataDir = dir + "/data";
    mkdir(dataDir.c_str(), 0755);
    // The real message tables, as the game ships them.
    const std::string tables = std::string(TARVELLION_SOURCE_DIR) + "/content/lang";
    if (symlink(tables.c_str(), (dataDir + "/lang").c_str()) != 0) std::perror("lang");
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

std::string GameTestEnvironment::Log() const { return ReadWholeFile(dir + "/debug.txt"); }

void GameTestEnvironment::ClearLog() { ResetDebugLog(); }

uint16_t GameTestEnvironment::BackPixel(int x, int y) {
    platform::Surface* surface = DirectDraw::Instance().GetDrawSurface();
    return surface->Data()[static_cast<size_t>(y) * surface->PitchPixels() + x];
}

}  // namespace testsupport
