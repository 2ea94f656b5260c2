/*
 * Turns the argument words into a CommandLine value. Options are taken in order, each setting its
 * own field, and the first problem fills `error` and ends the loop, so fields set before it keep
 * their values. getopt_long works through the globals optind, opterr and optarg, so two parses
 * must not run at the same time.
 */
#include "app/CommandLine.h"

#include <getopt.h>

#include <cstdlib>

#include "app/FramePacer.h"

namespace {

// Starting at 1000 keeps the ids clear of every character code, so none can equal the ':' or '?'
// that getopt_long returns for a bad option.
enum OptionId { kWindowed = 1000, kScale, kRefresh, kDataDir, kVersion, kHelp };

const option kOptions[] = {
    {"windowed", no_argument, nullptr, kWindowed},      {"scale", required_argument, nullptr, kScale},
    {"refresh", required_argument, nullptr, kRefresh},  {"data-dir", required_argument, nullptr, kDataDir},
    {"version", no_argument, nullptr, kVersion},        {"help", no_argument, nullptr, kHelp},
    {nullptr, 0, nullptr, 0},
};

// A number of Hz (59.94 too) within the rates the pacing follows.
bool ParseRefreshRate(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double hz = std::strtod(text.c_str(), &end);
    // The range test is negated so that "nan", which strtod accepts, fails it too; "60x" is
    // refused because the parse stops at the x.
    if (end == text.c_str() || *end != '\0' || !(hz >= FramePacer::kLowestRate && hz <= FramePacer::kHighestRate))
        return false;
    out = hz;
    return true;
}

}  // namespace

CommandLine CommandLine::Parse(int argc, char** argv) {
    CommandLine line;
    // getopt_long keeps its place in globals: 0 starts it afresh (glibc), and
    // its own messages are replaced by ours.
    optind = 0;
    opterr = 0;
    int id = 0;
    // The leading ":" tells a missing value apart from an unknown option.
    while (line.error.empty() && (id = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
        // After a long option optind is one past its last word: with `--scale` ending the line,
        // this is "--scale" itself.
        const std::string given = optind > 0 && optind <= argc ? argv[optind - 1] : "";
        switch (id) {
        case kWindowed: line.windowed = true; break;
        case kScale:
            line.scaleGiven = UserSettings::ParseScaling(optarg, line.scaling);
            if (!line.scaleGiven) line.error = std::string("--scale wants sharp or smooth, not \"") + optarg + "\"";
            break;
        case kRefresh:
            if (!ParseRefreshRate(optarg, line.refreshRate))
                line.error = std::string("--refresh wants a rate from 50 to 240 Hz, not \"") + optarg + "\"";
            break;
        case kDataDir:
            line.dataDir = optarg;
            if (line.dataDir.empty()) line.error = "--data-dir wants a directory";
            break;
        case kVersion: line.version = true; break;
        case kHelp: line.help = true; break;
        case ':': line.error = "option " + given + " wants a value"; break;
        default: line.error = "unknown option " + given; break;
        }
    }
    // An earlier error is kept; otherwise optind now stands at the first word that is not an
    // option.
    if (line.error.empty() && optind < argc) line.error = std::string("unexpected argument \"") + argv[optind] + "\"";
    return line;
}
