// Everything the player can change and the game remembers between runs, kept
// in tarvellion.cfg (UserPaths::SettingsFilePath): full screen or window, the
// window's size, sharp or smooth scaling, whether the game steps every 20 ms
// instead of at every refresh of the display, music and shadows on or off,
// the music and effects volumes, the language and the keys.
//
// The file is plain text, one "key value" pair per line:
//     fullScreen 1
//     windowWidth 1024
//     windowHeight 768
//     scale sharp
//     fixedStep 0
//     music 1
//     shadows 0
//     musicVolume 70
//     effectsVolume 100
//     language de
//     keyUp Up W Keypad8
// Lines starting with "#" and empty lines are skipped. The file is read
// defensively: at most 64 KiB, bad numbers, values out of range and unknown
// words are skipped, and a skipped key keeps its default. Rewriting keeps
// the player's own lines: comments, blank lines and keys this game does not
// know stay where they were, each known key is written where it first stood
// (later repeats go), and keys the file lacked are added at its end. A file
// cut at the size limit, or one that is there but could not be read, is
// never rewritten, so nothing of the player's is lost.
//
// The settings are read before the debug log exists, so Load() leaves its
// complaints (one line naming how many lines it skipped, one when the file
// was cut, one when it could not be read) in `loadNotes` for the caller to
// log. Reading and writing go through the platform's file service: a FIFO or
// a foreign link at the name is refused, and Save() replaces the file
// atomically (beside the target of a link the player set up).
#pragma once

#include <string>
#include <vector>

#include "app/Singleton.h"
#include "game/KeyBindings.h"

class UserSettings {
public:
    enum class Scaling { Smooth, Sharp };

    static constexpr int kMinWindowWidth = 200;
    static constexpr int kMinWindowHeight = 150;
    static constexpr int kMaxWindowSide = 16384;
    static constexpr size_t kMaxFileBytes = 64 * 1024;

    // False when the file does not exist or cannot be read (the defaults stay).
    bool Load(const std::string& path);
    // False (with a log line) when the file could not be written, or was too
    // long to be rewritten without losing its end.
    bool Save(const std::string& path) const;
    // The file's text for these values, the loaded file's own lines kept.
    std::string Text() const;

    // "sharp" / "smooth" (any letter case) into `out`; false for anything else.
    static bool ParseScaling(const std::string& word, Scaling& out);
    static const char* ScalingName(Scaling scaling);

    bool fullScreen = true;
    int windowWidth = 800;
    int windowHeight = 600;
    Scaling scaling = Scaling::Smooth;
    bool fixedStep = false;
    bool musicOn = true;
    bool shadowsOn = true;
    int musicVolume = 100;    // percent, in steps of 10
    int effectsVolume = 100;  // percent, in steps of 10
    std::string language;     // "en", "de", "ru"; "" until chosen (the locale decides)
    KeyBindings keys;
    std::vector<std::string> loadNotes;  // debug-log lines, each ending in "\n"

private:
    std::vector<std::string> fileLines;  // as read, without line ends
    bool fileCut = false;
    bool fileUnreadable = false;  // there, but refused or failed
};

// The settings of this run, shared by the entry point (which loads them
// before the window exists and stores the window's size at the end) and the
// game (whose options screen changes them and saves at once). Without a
// path (unit tests) nothing is ever written.
class UserSettingsFile : public Singleton<UserSettingsFile> {
public:
    bool Load(const std::string& path);
    // Writes the file (and its missing folders) when the values differ from
    // what it holds.
    bool SaveIfChanged();
    const std::string& Path() const { return path; }

    UserSettings values;

private:
    std::string path;
    std::string storedText;
};
