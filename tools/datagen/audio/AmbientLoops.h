// The four ambient beds that play while a level runs, their volumes
// following the frog: river water, road traffic, the hum of a road tunnel and
// buzzing insects. Each is a seamless loop: every event that runs past the
// end wraps round to the start, every filter runs in its steady state and
// every steady tone fits a whole number of periods into the loop.
#pragma once

#include "audio/Dsp.h"

namespace audio {

Signal MakeRiverLoop(Rng& rng);
Signal MakeTrafficLoop(Rng& rng);
Signal MakeTunnelLoop(Rng& rng);
Signal MakeInsectLoop(Rng& rng);

}  // namespace audio
