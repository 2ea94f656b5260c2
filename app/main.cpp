// The game binary: runs the program on the SDL platform.
//
// Options: --windowed starts in an 800 x 600 window instead of desktop full
// screen; --help prints the keys and options. Every other argument is
// ignored. SIGINT and SIGTERM end the game cleanly (exit code 0).
#include <cstdio>
#include <cstring>
#include <exception>

#include "app/DebugLog.h"
#include "app/Program.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

void PrintHelp() {
    std::printf(
        "Tarvellion - guide the frog across roads and rivers to the water lily.\n"
        "\n"
        "Usage: tarvellion [--windowed] [--help]\n"
        "  --windowed   start in an 800 x 600 window instead of full screen\n"
        "  --help       print this text and exit\n"
        "\n"
        "Keys:\n"
        "  Arrow keys   move the frog\n"
        "  Space        catch insects\n"
        "  P            pause / resume\n"
        "  Escape       back to the title menu; on the title menu: quit\n"
        "  Alt+Enter    toggle full screen (also F11)\n"
        "Title menu:\n"
        "  S start   H help   G high scores   E exit\n"
        "  U music on/off   T shadows on/off\n"
        "Help: C credits, M menu.  Credits and high scores: M menu.\n"
        "A new high score: type your name, Enter to store it.\n"
        "\n"
        "The game reads its data from ./data and writes debug.txt in the\n"
        "current directory.\n");
}

}  // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            PrintHelp();
            return 0;
        }
        if (std::strcmp(argv[i], "--windowed") == 0) options.fullScreen = false;
    }
    try {
        platform::SdlPlatform machine;
        platform::SdlPlatform::InstallQuitSignalHandlers();
        return RunProgram(machine, options);
    } catch (const std::exception& error) {
        DebugLog("%s\n", error.what());
        return -1;
    } catch (...) {
        DebugLog("Unknown exception caught.\n");
        return -1;
    }
}
