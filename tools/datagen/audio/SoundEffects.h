// Every sound effect of the game, one maker each. A maker draws its random
// choices from `rng` (seeded per sound by the caller), so each effect is the
// same on every run. The returned signal is raw: the caller masters it.
#pragma once

#include "audio/Dsp.h"

namespace audio {

// How one take of the croak differs from another: its pitch and the
// lengths of its two syllables and of the breath between them. Every take
// starts on its first sample.
struct CroakTake {
    double pitch = 1.0;
    double firstSeconds = 0.16;
    double gapSeconds = 0.06;
    double secondSeconds = 0.22;
};
// Within 5 % of the plain pitch, each length within 15 % of the plain one.
CroakTake DrawCroakTake(Rng& rng);

// The frog itself.
Signal MakeCroak(Rng& rng, const CroakTake& take = CroakTake());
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
