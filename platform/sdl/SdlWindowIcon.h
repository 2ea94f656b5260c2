// The window's icon from the data tool's icon picture: icon.bmp (colour,
// magenta where transparent) and iconAlpha.bmp (8-bit grey opacity), the
// same pair the game's own alpha sprites use.
//
// Read straight from the data directory with SDL_LoadBMP: a game that reads
// its data from the container has no loose icon and keeps SDL's default,
// which is no fault.
#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// A 32-bit ARGB surface for SDL_SetWindowIcon (the caller frees it), or
// nullptr with the reason in `error` when either file is missing or
// unreadable or the two differ in size.
SDL_Surface* LoadWindowIcon(const std::string& picturePath, const std::string& alphaPath, std::string& error);

}  // namespace platform
