// tarvellion-data DIR [--pictures-only | --sounds-only]
// Writes the complete generated data directory of the game into DIR.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "Generators.h"
#include "pictures/DesktopIcons.h"

// Exit codes: 2 without a directory, 1 when a step fails, 0 on success or --help.
int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: tarvellion-data DIR [--pictures-only | --sounds-only]\n");
        return argc < 2 ? 2 : 0;
    }
    const std::string dir = argv[1];
    bool pictures = true;
    bool sounds = true;
    // Only the second argument is looked at; an unknown word there is ignored and both kinds are
    // made.
    if (argc > 2 && std::strcmp(argv[2], "--pictures-only") == 0) sounds = false;
    if (argc > 2 && std::strcmp(argv[2], "--sounds-only") == 0) pictures = false;

    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // A directory that already exists is no error, so a rerun writes into it; hence the test on
    // the code and not on the returned bool.
    if (error) {
        std::fprintf(stderr, "tarvellion-data: cannot create %s: %s\n", dir.c_str(), error.message().c_str());
        return 1;
    }
    auto start = std::chrono::steady_clock::now();
    // The first failure ends the run, and nothing here removes what earlier steps wrote.
    if (pictures && !GeneratePictures(dir)) return 1;
    if (pictures && !WriteDesktopIcons(dir)) return 1;
    if (sounds && !GenerateSounds(dir)) return 1;
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("tarvellion-data: wrote %s in %.1f s\n", dir.c_str(), seconds);
    return 0;
}
