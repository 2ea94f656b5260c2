// Every sound effect of the game, one maker each. A maker draws its random
// choices from `rng` (seeded per sound by the caller), so each effect is the
// same on every run. The returned signal is raw: the caller masters it.
#pragma once

#include "audio/Dsp.h"

namespace audio {

// The frog itself.
Signal MakeCroak(Rng& rng);
Signal MakeHop(Rng& rng);
Signal MakeRocketWhoosh(Rng& rng);
Signal MakeDrown(Rng& rng);
Signal MakeEat(Rng& rng);
Signal MakeKnockedOver(Rng& rng);
Signal MakeBlockedKnock(Rng& rng);
Signal MakeStarSparkle(Rng& rng);
Signal MakePierced(Rng& rng);

// Jingles and the interface.
Signal MakeFrogHome(Rng& rng);
Signal MakeLevelDone(Rng& rng);
Signal MakeMenuClick(Rng& rng);
Signal MakeGameOver(Rng& rng);
Signal MakeBonusLife(Rng& rng);
Signal MakeLoseLife(Rng& rng);
Signal MakeCountDown(Rng& rng);

// The road: crashes and the trucks' deadly loads.
Signal MakeRagtopClosedCrash(Rng& rng);
Signal MakeRagtopOpenCrash(Rng& rng);
Signal MakeSmallCarCrash(Rng& rng);
Signal MakeTruckCrash(Rng& rng);
Signal MakeBrakeSqueal(Rng& rng);
Signal MakeGarbageCrunch(Rng& rng);
Signal MakeChefClatter(Rng& rng);
Signal MakeCementMixer(Rng& rng);
Signal MakeElectricZap(Rng& rng);

// The river: boxes and their traps, hippos, piranhas.
Signal MakeBoxDrown(Rng& rng);
Signal MakeHammerBonk(Rng& rng);
Signal MakeDive(Rng& rng);
Signal MakeHippoAngry(Rng& rng);
Signal MakeRedButtonBuzz(Rng& rng);
Signal MakeAquariumGlass(Rng& rng);
Signal MakeBombBoom(Rng& rng);
Signal MakePiranhaChomp(Rng& rng);

}  // namespace audio
