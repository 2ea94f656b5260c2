// The settings file: loading it and the typed lookups, in the default
// section and in a named one, of fixed keys and of the first word of the
// file's first lines; then a new game's level and its world grid built
// from those settings, as a level start does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("config.txt", data, size);
    // A fresh manager: answers are cached for the whole run otherwise.
    DestroyAllSingletons();
    SettingsManager& settings = SettingsManager::Instance();
    if (!settings.LoadSettings("data\\config.txt")) fuzzsupport::Fail("an existing settings file was not loaded");

    std::vector<std::string> keys = {"SECTION"};
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (int line = 0; line < 2 && start < text.size(); ++line) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string first = text.substr(start, end - start);
        size_t cut = first.find_first_of(" \t\r");
        keys.push_back(first.substr(0, cut));
        start = end + 1;
    }
    for (const std::string& key : keys) {
        for (const char* section : {static_cast<const char*>(nullptr), "Level"}) {
            settings.GetInt(key, section);
            settings.GetFloat(key, section);
            settings.GetBool(key, section);
            settings.GetInt(key, section);  // the cached answer
        }
    }

    Game& game = Game::Instance();
    game.level.NewGame();
    game.level.UpdateAreasInLevel();
    if (game.InitWorldGrid()) {
        const Grid2D<int, WorldCell>& grid = game.worldGrid;
        for (int lat : {-1, 0, grid.latCount - 1, grid.latCount})
            for (int lng : {-1, 0, grid.longCount - 1, grid.longCount}) {
                const Point centre = grid.CellCenter(lat, lng);
                game.worldGrid.CellAt(centre.x, centre.y);
                grid.IsOutside(centre.x, centre.y);
            }
    }
    return 0;
}
