// The icons a desktop shows for the installed game: the window icon's design
// (a frog face on a teal disc) drawn afresh at each size of the hicolor
// theme, so the small ones are sharp instead of shrunk. They are PNG files
// for the desktop, not game data: they go beside the data directory, into
// <dataDir>/../icons/hicolor/<N>x<N>/apps/tarvellion.png, where the install
// rules pick them up.
#pragma once

#include <string>

// The sizes written, in pixels.
inline constexpr int kDesktopIconSizes[] = {32, 48, 64, 128, 256};

// False, after printing why, when a file cannot be written.
bool WriteDesktopIcons(const std::string& dataDir);
