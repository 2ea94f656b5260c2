#include "game/Game.h"

#include <algorithm>

#include "app/DebugLog.h"
#include "game/HighScore.h"
#include "graphics/DirectDraw.h"
#include "graphics/SpriteManager.h"
#include "insects/Insect.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"
#include "world/WaterLilyGoal.h"

namespace {
// The longest a still screen waits without a message: a quit signal and the
// like are still taken within this.
constexpr uint64_t kStillScreenWaitMicroseconds = 250000;
}  // namespace

Game::Game() { level.Clear(); }

Game::~Game() = default;

void Game::SetState(GameState target) {
    if (target != state) {
        bool screen = target == GS_TITLE_MENU || target == GS_HELP || target == GS_HIGH_SCORE ||
                      target == GS_CREDITS || target == GS_OPTIONS;
        bool gameStarts = target == GS_PLAYING && state == GS_TITLE_MENU;
        if (screen || gameStarts) DirectDraw::Instance().StartFade(false);
        menuFocus = -1;
        if (target == GS_OPTIONS) options = OptionsScreen();
    }
    state = target;
    if (target == GS_CREDITS) {
        creditsOffset = 0.0f;
        creditsMask.token = 0;  // no screen holds the mask of this visit yet
    }
}

void Game::Tick(bool hasFocus) {
    platform::Platform& machine = platform::GetPlatform();
    const uint64_t now = machine.GetMicroseconds();
    pacer.SetDisplayRate(machine.DisplayRefreshRate());
    if (firstTick) {
        lastTime = now;
        pacer.Restart(now);
        firstTick = false;
    }
    if (!hasFocus) {
        lastTime = now;
        pacer.Restart(now);
        return;
    }
    if (!pacer.IsDue(now)) return;
    // The real time since the last step, never clamped: the rules are
    // written in seconds, whatever the beat.
    float dt = static_cast<float>(static_cast<double>(now - lastTime) * 1e-6);
    lastTime = now;
    // A still screen sleeps up to a quarter second between its steps; the
    // level it gives way to (resumed, or started from the title) goes on
    // from one refresh of time, not from the time the screen slept.
    if (lastStepStill && !IsStillScreen(state))
        dt = std::min(dt, static_cast<float>(static_cast<double>(pacer.PeriodMicroseconds()) * 1e-6));
    lastStepStill = IsStillScreen(state);

    RunStateHandler(dt);

    SpriteManager::Instance().CheckSurfaces();
    DirectDraw::Instance().fadeTime += std::min(dt, 0.1f);
    DirectDraw::Instance().Flip();
    pacer.Presented(now, machine.GetMicroseconds(), machine.PresentWaitedForRefresh());
}

uint64_t Game::MicrosecondsToNextStep() {
    if (firstTick) return 0;
    platform::Platform& machine = platform::GetPlatform();
    const uint64_t now = machine.GetMicroseconds();
    const uint64_t due = pacer.NextDue();
    const uint64_t toStep = due > now ? due - now : 0;
    // The credits change at the pace of their scrolling: no longer waits.
    if (!frameKept || state == GS_CREDITS) return toStep;
    // A still screen changes with a message (which ends the wait) or with
    // the high-score table's blink; it need not wake at every refresh.
    const uint32_t blink = state == GS_HIGH_SCORE ? HighScore::Instance().MillisecondsToNextBlink(machine.GetTicks()) : 0;
    const uint64_t still = blink > 0 ? uint64_t{blink} * 1000 : kStillScreenWaitMicroseconds;
    return std::max(toStep, std::min(still, kStillScreenWaitMicroseconds));
}

bool Game::IsStillScreen(GameState s) {
    return s == GS_TITLE_MENU || s == GS_HELP || s == GS_HIGH_SCORE || s == GS_PAUSED;
}

Game::ScreenLook Game::CurrentLook() const {
    ScreenLook look;
    look.state = state;
    platform::Platform& machine = platform::GetPlatform();
    const platform::MouseState mouse = machine.GetMouseState();
    look.mouseX = mouse.x;
    look.mouseY = mouse.y;
    look.mouseDown = mouse.leftDown;
    look.musicOn = musicOn;
    look.shadowsOn = shadowsOn;
    if (state == GS_PAUSED) look.pauseItem = pauseItem;
    if (state == GS_HIGH_SCORE) look.table = HighScore::Instance().Appearance(machine.GetTicks());
    if (state == GS_CREDITS) {
        // Where its lines and its logos are drawn (CreditsLayout).
        look.table = static_cast<uint32_t>(static_cast<int>(creditsOffset + 500.0f)) |
                     uint64_t{static_cast<uint32_t>(static_cast<int>(creditsOffset + 1650.0f))} << 32;
    }
    return look;
}

void Game::RunStateHandler(float dt) {
    frameKept = false;
    // The credits move by whole pixels only every few steps; between, they
    // are a still screen too.
    if (state == GS_CREDITS) AdvanceCredits(dt);
    if (!IsStillScreen(state) && state != GS_CREDITS) {
        lookShown = false;
    } else {
        const ScreenLook look = CurrentLook();
        DirectDraw& display = DirectDraw::Instance();
        if (lookShown && look == shownLook && display.CanKeepFrame()) {
            display.KeepFrame();
            frameKept = true;
            if (state == GS_CREDITS) WrapCredits();
            return;
        }
        shownLook = look;
        lookShown = true;
    }
    switch (state) {
        case GS_PLAYING: StepPlaying(dt); break;
        case GS_WORLD_DONE: StepWorldDone(dt); break;
        case GS_FROG_DYING: StepFrogDying(dt); break;
        case GS_FROG_DEAD: StepFrogDead(dt); break;
        case GS_HELP: StepHelp(dt); break;
        case GS_PAUSED: StepPaused(dt); break;
        case GS_HIGH_SCORE: StepHighScore(dt); break;
        case GS_ENTER_HIGH_SCORE: StepEnterHighScore(dt); break;
        case GS_GAME_OVER: StepGameOver(dt); break;
        case GS_TITLE_MENU: StepTitleMenu(dt); break;
        case GS_SHOW_DOWN: StepShowDown(dt); break;
        case GS_CREDITS: StepCredits(dt); break;
        case GS_OPTIONS: StepOptions(dt); break;
        default: DebugLog("Invalid GameState %i\n", static_cast<int>(state)); break;
    }
}

bool Game::Shutdown() {
    // A quit while a new high score is named (window closed, Ctrl+C, SIGTERM)
    // keeps the score with the name typed so far, as Esc does.
    HighScore::Instance().SaveUnsavedEntries();
    insects.clear();
    ClearLevelObjects();
    areas.clear();
    SpriteManager::Instance().onSurfacesRestored = nullptr;
    SpriteManager::Instance().ReleaseSprites();
    return true;
}
