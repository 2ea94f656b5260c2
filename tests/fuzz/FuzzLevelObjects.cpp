// The level objects files of a four-area level (two files: the first area's
// and the one six rows up), loaded into a 20 x 26 grid with the goal placed.
//
// Input layout: the first file's bytes, a zero byte, the second file's
// bytes (none when there is no zero byte).
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "app/Randomizer.h"
#include "game/Game.h"
#include "world/BlockInfo.h"
#include "world/WaterLilyGoal.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr int kColumns = 20;
constexpr int kRows = 26;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    Randomizer::Instance().Seed(7);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
    const size_t firstSize = zero != nullptr ? static_cast<size_t>(zero - data) : size;
    fuzzsupport::WriteDataFile("ArbitraryObjects_00_00.txt", data, firstSize);
    if (zero != nullptr)
        fuzzsupport::WriteDataFile("ArbitraryObjects_00_01.txt", zero + 1, size - firstSize - 1);
    else
        fuzzsupport::RemoveDataFile("ArbitraryObjects_00_01.txt");

    Game& game = Game::Instance();
    game.level.areasInLevel = 4;
    game.level.worldIndex = 0;
    game.level.firstArea = 0;
    game.level.levelIndex = 0;
    game.worldGrid.Init(kColumns, kRows, 40, 75);
    if (!game.LoadLevelObjects()) return 0;
    if (game.goal == nullptr) fuzzsupport::Fail("a level without a goal");
    if (game.goal->x < 0 || game.goal->y < 0 || game.goal->x > kColumns * 40 || game.goal->y > kRows * 75)
        fuzzsupport::Fail("a goal outside the grid");
    for (int lat = 0; lat < kColumns; ++lat)
        for (int lon = 0; lon < kRows; ++lon) {
            Point c = game.worldGrid.CellCenter(lat, lon);
            BlockInfo::Instance().IsBlocked(c.x, c.y);
        }
    game.ClearLevelObjects();
    return 0;
}
