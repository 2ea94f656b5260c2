// The few choices the game remembers between runs, kept in tarvellion.cfg
// beside the high-score file: full screen or window, the window's size,
// whether the picture is scaled sharp or smooth, and whether the game steps
// every 20 ms instead of at every refresh of the display.
//
// The file is plain text, one "key value" pair per line:
//     fullScreen 1
//     windowWidth 1024
//     windowHeight 768
//     scale sharp
//     fixedStep 0
// Lines starting with "#" and empty lines are skipped. The file is read
// defensively: at most 4096 bytes, unknown keys, bad numbers, sizes out of
// range and words other than sharp/smooth are skipped and a skipped key
// keeps its default. The settings are read before the debug log exists, so
// Load() leaves its complaints (one line naming how many lines it skipped,
// one when the file was cut, one when it could not be read) in `loadNotes`
// for the caller to log. Reading and writing go through the platform's file
// service: a FIFO or a foreign link at the name is refused, and Save()
// replaces the file atomically (beside the target of a link the player set
// up).
#pragma once

#include <string>
#include <vector>

class UserSettings {
public:
    enum class Scaling { Smooth, Sharp };

    static constexpr int kMinWindowWidth = 200;
    static constexpr int kMinWindowHeight = 150;
    static constexpr int kMaxWindowSide = 16384;

    // False when the file does not exist or cannot be read (the defaults stay).
    bool Load(const std::string& path);
    // False (with a log line) when the file could not be written.
    bool Save(const std::string& path) const;
    // The file's text for these values.
    std::string Text() const;

    // "sharp" / "smooth" (any letter case) into `out`; false for anything else.
    static bool ParseScaling(const std::string& word, Scaling& out);
    static const char* ScalingName(Scaling scaling);

    bool fullScreen = true;
    int windowWidth = 800;
    int windowHeight = 600;
    Scaling scaling = Scaling::Smooth;
    bool fixedStep = false;
    std::vector<std::string> loadNotes;  // debug-log lines, each ending in "\n"
};
