// Registers every sprite label the game draws with the SpriteManager, with
// the kind, frame count, animation length, crop, mirrored and loop flags that
// tell the manager how to build it. Runs once during the game's
// initialisation, after the configuration is loaded: animation lengths of the
// animated rows come from the float settings "<normalised label>Interval".
#pragma once

// Always true.
bool RegisterSpriteCatalogue();
