/*
 * Brings the subsystems up, runs the message loop and takes them down in reverse order: game,
 * sound, files, display. A log, window or display that fails returns early, before there is a game
 * to shut down. In the loop, messages go to WindowProc, and WindowHasFocus decides both how the
 * game ticks and how the loop waits. The exit code of a full run comes from the fatal-failure
 * note, read after the shutdown so that a failure during it counts too.
 */
#include "app/Program.h"

#include <cstdio>

#include "app/DebugLog.h"
#include "app/FatalFailure.h"
#include "app/WindowProc.h"
#include "game/Game.h"
#include "game/MessageTable.h"
#include "graphics/DirectDraw.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr int kDepth = 16;

}  // namespace

void RunMainLoop(platform::Platform& machine, Game& game) {
    bool stop = false;
    while (!stop) {
        platform::Message message;
        if (machine.PeekMessage(message, true)) {
            if (message.type != platform::MessageType::Quit) {
                WindowProc(message);
                continue;
            }
            DebugLog("Received WM_QUI.\n");
            // The quit message does not skip the tick: the game gets one last call, and the loop
            // ends without waiting.
            stop = true;
        }
        game.Tick(WindowHasFocus());
        if (stop) break;
        if (!machine.PeekMessage(message, false)) {
            if (!WindowHasFocus()) {
                // Without the focus the tick counts no time; the queue is
                // still looked at every 20 ms.
                machine.WaitForMessage(20);
            } else if (const uint64_t wait = game.MicrosecondsToNextStep(); wait > 0) {
                // The wait becomes a deadline on the machine's clock: 5000 left at 1000000 gives
                // 1005000. With 0 left the loop goes straight round to the next tick.
                machine.WaitForMessageUntil(machine.GetMicroseconds() + wait);
            }
        }
    }
}

int RunProgram(platform::Platform& machine, const ProgramOptions& options) {
    platform::SetPlatform(&machine);
    // The note outlives a run, so a second run in the same process would otherwise begin as
    // failed.
    ClearFatalFailure();
    if (!ResetDebugLog()) return 1;
    // Passing the note through "%s" keeps a percent sign in it, as in a folder name, from being
    // read as a format.
    for (const std::string& note : options.startupNotes) DebugLog("%s", note.c_str());
    SetWindowFocus(false);

    platform::WindowOptions window;
    window.title = "Tarvellion";
    window.width = kWidth;
    window.height = kHeight;
    window.fullScreen = options.fullScreen;
    if (!machine.CreateGameWindow(window)) {
        DebugLog("Could not create the game window: %s\n", machine.LastError().c_str());
        std::fprintf(stderr, "Tarvellion: could not create the game window: %s\n", machine.LastError().c_str());
        return -1;
    }
    if (!DirectDraw::Instance().Init(kWidth, kHeight, kDepth, options.fullScreen)) {
        std::fprintf(stderr, "Tarvellion: could not set up the display (see debug.txt).\n");
        return -1;
    }
    FileLoader::Instance().Open();
    MessageTable::Instance().SetLanguage(options.language);
    Game::Instance().soundDeviceOk = SoundEngine::Instance().Init();

    Game& game = Game::Instance();
    game.pacer.SetFixedStep(options.fixedStep);
    game.pacer.SetRequestedRate(options.refreshRate);
    game.Init();
    game.SetState(GS_LOADING);
    bool loaded = game.Load();
    game.SetState(GS_TITLE_MENU);
    // A failed load skips the loop but not the shutdown, since the subsystems are already up.
    if (loaded) RunMainLoop(machine, game);

    DebugLog("Exiting game.\n");
    game.Shutdown();
    DebugLog("Shutting down SoundEngine.\n");
    SoundEngine::Instance().Shutdown();
    DebugLog("Shutting down FileLoader.\n");
    FileLoader::Instance().Close();
    DebugLog("Shutting down DirectDraw.\n");
    DirectDraw::Instance().Release();
    DebugLog("Exiting.\n");
    // The code the quit message carried is not the exit code: any failure
    // noted on the way (a quit posted with -1, early or late) ends with 1.
    if (!HasFatalFailure()) return 0;
    ShowFatalFailure();
    return 1;
}
