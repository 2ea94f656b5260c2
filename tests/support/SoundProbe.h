// Listens to the game's sounds the way a player does: through the headless
// machine's mixer. Every label a test names is loaded into the SoundEngine as
// a quiet two-part tone of its own pitches (a short onset, then a long body),
// so the mixed output tells which sounds started and how loud each one is,
// whatever the mixer does in between (resampling, volume law, panning): a
// test asks "did the hippo's grumble start?" or "is the river as loud as the
// river at volume 0.9?", never which buffer or which decibel value.
//
// The mixer only runs when the probe pumps it, so game time and sound time
// are independent: a test acts, then listens.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace platform {
class HeadlessPlatform;
}

namespace testsupport {

class SoundProbe {
public:
    // Opens the machine's sound device, switches sound on and loads each
    // label (upper case, as the game names it) from a tone file written into
    // `hostDataDir` (the host side of the game's "data\"). Every tone lasts
    // kToneSeconds; its first kOnsetSeconds are the onset, except for the
    // `loops`, which are all body, so that they sound the same all through.
    SoundProbe(platform::HeadlessPlatform& machine, const std::string& hostDataDir,
               const std::vector<std::string>& labels, const std::vector<std::string>& loops = {});

    static constexpr double kToneSeconds = 4.0;
    static constexpr double kOnsetSeconds = 0.1;

    // The labels whose beginning is heard now: mixes a short stretch, then
    // lets kOnsetSeconds pass, so a sound counts as started once per start.
    std::set<std::string> Started();
    // How loud each label sounds now, 0 silent, about 1 for its tone at full
    // volume: mixes `seconds` (after letting `settle` seconds pass).
    std::map<std::string, double> Loudness(double seconds = 0.05, double settle = 0.02);
    double LoudnessOf(const std::string& label);
    // Lets `seconds` of sound pass unheard.
    void Skip(double seconds);

private:
    struct Tone {
        std::string label;
        double onsetHz = 0.0;
        double bodyHz = 0.0;
    };
    struct Heard {
        double onset = 0.0;
        double body = 0.0;
    };
    std::map<std::string, Heard> Listen(double seconds);

    platform::HeadlessPlatform& machine;
    std::vector<Tone> tones;
};

// Text for a failure message: the labels of a set, comma-separated.
std::string Joined(const std::set<std::string>& labels);

}  // namespace testsupport
