// The game's music, rendered by the sequencer as seamless loops.
#pragma once

#include "audio/Dsp.h"

namespace audio {

Signal MakeTheme();
Signal MakeHighScoreTune();

}  // namespace audio
