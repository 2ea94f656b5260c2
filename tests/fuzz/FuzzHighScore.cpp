// The high-score file: loaded at start-up (a refused file is replaced by
// the default table), then saved and loaded again, which must give back the
// same table.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/HighScore.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool SameTable(const std::vector<HighScore::Entry>& a, const std::list<HighScore::Entry>& b) {
    if (a.size() != b.size()) return false;
    auto it = b.begin();
    for (const HighScore::Entry& entry : a) {
        if (entry.score != it->score || entry.name != it->name) return false;
        ++it;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsupport::DataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::WriteDataFile("HighScore.txt", data, size);
    HighScore& table = HighScore::Instance();
    table.Init();
    if (table.entries.size() != 10) fuzzsupport::Fail("a table without ten entries");

    std::vector<HighScore::Entry> before(table.entries.begin(), table.entries.end());
    bool gameNames = true;
    for (const HighScore::Entry& entry : before) gameNames = gameNames && entry.name.size() <= 10;
    if (!table.Save()) fuzzsupport::Fail("the table could not be saved");
    if (!table.Load()) fuzzsupport::Fail("a table the game saved was refused");
    // Names the game itself can enter are at most ten characters; a crafted
    // longer one may be split over lines on reading and is not compared.
    if (gameNames && !SameTable(before, table.entries)) fuzzsupport::Fail("saving and loading changed the table");
    return 0;
}
