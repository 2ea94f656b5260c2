/*
 * Adds insects to the world at a steady pace, between a lower and an upper count. Update gathers
 * time and hands each due attempt to TrySpawn, which compares the number of living insects with
 * the limits and may roll for a chance. Spawn then asks ChooseKind for a weighted random kind,
 * places the new insect and passes its ownership to Game::insects. Init has to load the limits and
 * the interval before Update can work with the configured values.
 */
#include "insects/InsectFactory.h"

#include <memory>
#include <string>

#include "app/DebugLog.h"
#include "app/PerSecond.h"
#include "app/Randomizer.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "insects/Insect.h"

bool InsectFactory::Init() {
    SettingsManager& settings = SettingsManager::Instance();
    minNumInsects = settings.GetInt("minNumInsects");
    maxNumInsects = settings.GetInt("maxNumInsects");
    spawnChancePerCent = TruncateToInt(settings.GetFloat("insectSpawnChancePerCent"));
    spawnInterval = settings.GetFloat("insectSpawnInterval");
    return true;
}

int InsectFactory::ChooseKind() {
    static const std::string keys[] = {
        "relFrequencyBigBug",   "relFrequencyBusinessBug", "relFrequencyButterfly",  "relFrequencyNewsBug",
        "relFrequencyTaxiBug", "relFrequencyToolBug",     "relFrequencyVoyagerBug",
    };
    SettingsManager& settings = SettingsManager::Instance();
    int weights[7];
    int total = 0;
    for (int i = 0; i < 7; ++i) {
        // A negative weight would make the running sums skip kinds; it counts as 0.
        int weight = settings.GetInt(keys[i]);
        weights[i] = weight > 0 ? weight : 0;
        total += weights[i];
    }
    if (total <= 0) {
        if (!zeroWeightsLogged) {
            DebugLog("The insect frequencies add up to 0: no insects are spawned.\n");
            zeroWeightsLogged = true;
        }
        return 0;
    }
    // The draw lands in one weight's share of the total. With weights 2, 0, 3 and r = 2, the sums
    // run 2, 2, 5; the first one above r is the third, so the kind is 3, IK_BUTTERFLY. A weight of
    // 0 never raises the sum and is never chosen.
    int r = rand32767() % total;
    int sum = 0;
    for (int i = 0; i < 7; ++i) {
        sum += weights[i];
        if (r < sum) return i + IK_BIG_BUG;
    }
    return IK_VOYAGER_BUG;
}

void InsectFactory::Spawn() {
    Game& game = Game::Instance();
    const Grid2D<int, WorldCell>& grid = game.worldGrid;
    // An empty grid has no edge cell to enter by, and the row draw below would divide by zero.
    if (grid.longCount <= 0 || grid.latCount <= 0) return;
    int kind = ChooseKind();
    if (kind == 0) return;
    auto insect = std::make_unique<Insect>("Insect");
    insect->Init(kind);
    // longCount counts the rows and latCount the columns, so CellCenter gets the column first.
    int row = rand32767() % grid.longCount;
    // It enters at an edge and flies inward.
    bool fromLeft = rand32767() % 2 == 0;
    int lat = fromLeft ? 0 : grid.latCount - 1;
    insect->GameObject::SetState(fromLeft ? INS_FLY_RIGHT : INS_FLY_LEFT);
    Point centre = grid.CellCenter(lat, row);
    insect->x = static_cast<float>(centre.x);
    insect->y = static_cast<float>(centre.y);
    game.insects.push_back(std::move(insect));
}

void InsectFactory::TrySpawn() {
    int count = static_cast<int>(Game::Instance().insects.size());
    // Below the minimum no chance is rolled, but each attempt still adds at most one insect.
    if (count < minNumInsects) {
        Spawn();
    } else if (count >= maxNumInsects) {
        return;
    } else if (rand32767() % 100 < spawnChancePerCent) {
        Spawn();
    }
}

void InsectFactory::Update(float dt) {
    spawnTimer += dt;
    if (spawnTimer >= spawnInterval) {
        // Attempts come every spawnInterval seconds, whatever the step.
        spawnTimer = per_second::CarryPastDue(spawnTimer - spawnInterval, dt, spawnInterval);
        TrySpawn();
    }
}
