// Decides when a new insect is created and of which kind, and puts it at the
// left or right edge of the world on a random row, flying inward. Its spawn
// clock carries over from level to level. Seven weights that add up to 0 (or
// less) spawn nothing; that is logged once.
#pragma once

#include "app/Singleton.h"

class InsectFactory : public Singleton<InsectFactory> {
public:
    // Counts, chance and interval; called at every level start.
    bool Init();
    // An InsectKind, or 0 when the weights leave no kind to choose.
    int ChooseKind();
    // Creates one insect in Game::insects (none when no kind can be chosen).
    void Spawn();
    void TrySpawn();
    void Update(float dt);

    int minNumInsects = 0;
    int maxNumInsects = 100;
    int spawnChancePerCent = 0;
    float spawnInterval = 1.0f;
    float spawnTimer = 0.0f;

private:
    bool zeroWeightsLogged = false;
};
