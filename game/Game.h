// The whole shared world state and the game's state machine.
//
// The entry point calls Tick() continuously; the tick steps once per refresh
// of the display (its FramePacer says when; 50 Hz where the display does not
// say, or every 20 ms with `fixedStep 1`), runs the handler of the current
// state with the real elapsed seconds (never clamped), then lets the sprite
// manager restore lost surfaces, advances the transition clock and flips the
// display. The rules know no step rate: what they do per step they do per
// second. Every
// handler draws its whole screen in every step, back to front; objects draw
// in their own Update, so update order is drawing order.
//
// The Game owns the frog, the areas (which own their tracks and objects), the
// insects and the level objects. Its operations are spread over files by
// subject: Game.cpp (construction, states, tick, shutdown), GamePlay.cpp (the
// level play cycle), GameLoading.cpp (start-up), GameScreens.cpp (menus and
// screens and their keys), GameOptions.cpp (the options screen),
// GamePanels.cpp (the pause panel and the game-over card), GameHud.cpp,
// GameCamera.cpp (camera and top layers),
// GameLevelObjects.cpp, GameWorld.cpp (grid and track object queries),
// GameFrog.cpp (frog hazards, goal, insects).
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "app/FramePacer.h"
#include "app/Geometry.h"
#include "app/Singleton.h"
#include "platform/Surface.h"
#include "frog/Frog.h"
#include "game/GameState.h"
#include "game/KeyBindings.h"
#include "game/Level.h"
#include "world/Area.h"
#include "world/Background.h"
#include "world/Grid2D.h"

class Insect;
class TrackObject;
class WaterLilyGoal;

class Game : public Singleton<Game> {
public:
    Game();
    ~Game() override;

    // --- states and tick ---
    void SetState(GameState target);
    void Tick(bool hasFocus);
    // Microseconds until the tick will step again (0 when a step is due);
    // the main loop waits this long for messages instead of spinning.
    uint64_t MicrosecondsToNextStep();
    // The beat of the steps; the entry point sets its mode and rate.
    FramePacer pacer;
    // One step of the current state's handler, without the frame's finish
    // (surface check, transition clock, flip); Tick calls it. Benchmarks and
    // tests use it to time or drive a step on its own.
    void RunStateHandler(float dt);
    bool Shutdown();

    // What a still screen (the title menu, help, high scores, the pause
    // panel) shows, besides its own picture: the same look, the same frame.
    // A step of a still screen whose look did not change draws nothing and
    // keeps the frame on screen. The credits, whose text moves by whole
    // pixels every few steps, are kept the same way between moves.
    struct ScreenLook {
        GameState state = GS_LOADING;
        int mouseX = 0;
        int mouseY = 0;
        bool mouseDown = false;
        bool musicOn = false;
        bool shadowsOn = false;
        int pauseItem = 0;
        uint64_t table = 0;  // the high-score table as drawn, or where the credits are
        bool operator==(const ScreenLook&) const = default;
    };
    static bool IsStillScreen(GameState s);
    ScreenLook CurrentLook() const;
    // True while the last step kept the frame on screen.
    bool KeptFrame() const { return frameKept; }

    // --- start-up ---
    bool Init();
    bool Load();
    bool UpdateProgressBar(float progress);
    void LoadCredits();

    // --- play cycle ---
    void NewGame();
    void SetUpLevel();
    void SetUpAreas();
    void SetUpShowDown();
    void ApplySpeedFactor();
    void UpdateWorld(float dt, bool moveAll);
    void UpdateInsects(float dt);
    void ResetInsects();
    void UpdateLevelTime(float dt);
    void UpdateScrollTarget();
    void UpdateAmbientSounds(bool stop);
    bool IsFrogUnderObjects();
    bool CheckFrogInGoal();

    // --- frog hazards and insects ---
    bool CheckFrogDeath();
    void CatchInsects();
    bool IsFrogOnScreen();

    // --- world queries ---
    bool InitWorldGrid();
    Area* GetAreaAt(int px, int py);
    TrackObject* GetTrackObjectAt(int px, int py);
    TrackObject* GetTrackObjectAfter(int px, int py, float seconds);

    // --- camera, background, top layers ---
    void UpdateCamera(float dt);
    bool LoadTopLayer();
    bool LoadRoadTopLayer();
    void DrawTopLayers(float dt);
    void DrawRoadTopLayers();

    // --- level objects and goal ---
    bool LoadLevelObjects();
    void ClearLevelObjects();

    // --- menus, screens, HUD ---
    // One thing the credits screen draws: line `line` of creditLines, or
    // (line -1) the logo `logo`, with its top-left corner at x, y.
    struct CreditsItem {
        int line = -1;
        const char* logo = nullptr;
        int x = 0;
        int y = 0;
    };
    // What the credits draw at the current creditsOffset, in drawing order.
    std::vector<CreditsItem> CreditsLayout();
    void DrawButtonHighlights();
    void DrawCursor();
    void ToggleMusic();
    void OnMouseDown(int x, int y);
    void OnMouseUp(int x, int y);
    void OnMouseMove(int x, int y);
    void DrawHud(float dt, bool blinkLives, bool blinkGoalFrogs);
    // Keyboard and character messages from the window procedure; `repeat`
    // marks a held key's auto-repeat, which only the arrows and the keys
    // bound to the frog's hops and catches obey.
    void OnKeyDown(int key, bool repeat = false);
    void OnChar(int character, bool repeat = false);
    // The window lost the focus: a level pauses, and stays paused when the
    // focus comes back.
    void OnFocusLost();

    // --- pause panel and game-over card ---
    enum PauseItem { PAUSE_RESUME = 0, PAUSE_BACK_TO_TITLE = 1 };
    // From a level state: remembers it in pausedState, highlights Resume.
    void EnterPause();
    static bool IsLevelState(GameState s) { return s == GS_PLAYING || s == GS_FROG_DYING || s == GS_FROG_DEAD; }

    // --- user settings ---
    // Takes the remembered music, shadows, volumes and display choices from
    // the user settings (Init calls it); RememberSettings writes the Game's
    // own switches back and saves the file when something changed.
    void ApplyUserSettings();
    void RememberSettings();
    // Makes `language` the language of the texts, the painted pictures and
    // the credits, at once (the options screen).
    void ChangeLanguage(const std::string& language);
    const KeyBindings& Keys() const;

    // Fields, in the game design's order.
    GameState state = GS_TITLE_MENU;
    Level level;
    Background background;
    Grid2D<int, WorldCell> worldGrid;
    Frog frog{"Frog"};
    std::vector<Area> areas;
    std::list<std::unique_ptr<Insect>> insects;
    std::list<std::unique_ptr<GameObject>> levelObjects;
    Vec2f viewPos;
    Point viewTarget;
    std::vector<Point> topLayerOffsets;
    std::vector<Point> roadTopLayerOffsets;
    bool soundDeviceOk = false;
    bool musicOn = true;
    bool shadowsOn = true;
    float waitAfterFrogDeath = 0.0f;
    float deathTimer = 0.0f;
    float waitBeforeScrollUp = 0.0f;
    float worldDoneTimer = 0.0f;
    float showDownTimer = 0.0f;
    float gameOverTimer = 0.0f;
    float scrollAcceleration = 1.0f;
    Vec2f scrollVelocity;
    float inGoalDistance = 0.0f;
    WaterLilyGoal* goal = nullptr;
    float creditsOffset = 0.0f;
    // The credits' mask and the token of the screens that hold it; with
    // repaintWrittenOnly false it is drawn whole every step (as tests compare).
    struct CreditsMask {
        const Sprite* sprite = nullptr;
        uint64_t token = 0;
        bool repaintWrittenOnly = true;
    } creditsMask;
    std::vector<std::string> creditLines;
    GameState pausedState = GS_PLAYING;
    float themeVolumeCut = 0.0f;
    // The button the arrow keys and the d-pad have highlighted on a menu
    // screen (an index into that screen's buttons), -1 for none: the mouse
    // took over.
    int menuFocus = -1;
    // The options screen: which page (0 the settings, 1 the keys), the row
    // highlighted, the action waiting for its new key (-1 for none) and the
    // line that says why a key was refused (empty for none).
    struct OptionsScreen {
        int page = 0;
        int focus = 0;
        int waitingAction = -1;
        std::string notice;
    } options;
    PauseItem pauseItem = PAUSE_RESUME;

private:
    void StepPlaying(float dt);
    void StepFrogDying(float dt);
    void StepFrogDead(float dt);
    void StepGameOver(float dt);
    void StepPaused(float dt);
    void StepWorldDone(float dt);
    void StepShowDown(float dt);
    void StepTitleMenu(float dt);
    void StepHelp(float dt);
    void StepHighScore(float dt);
    void StepEnterHighScore(float dt);
    void StepCredits(float dt);
    // The credits scroll by the time passed; WrapCredits starts them again
    // from the top once they passed their end.
    void AdvanceCredits(float dt);
    void WrapCredits();
    void DrawCreditsBackground();
    void DrawCreditsMask();
    void StepOptions(float dt);
    // Arrow keys and Enter on a menu screen; true when the key was theirs.
    bool OnMenuNavigationKey(int key);
    void PressButton(int action);
    void OnOptionsKey(int key);
    void OnOptionsClick(int x, int y);
    // Changes the highlighted options row by `step` (-1 left, +1 right or Enter).
    void ChangeOption(int row, int step);
    bool IsOptionsRowAt(int x, int y) const;
    void OnOptionsPointer(int x, int y);
    void TogglePause();
    // A held key's auto-repeat (see GameScreens.cpp for what it may do).
    void OnHeldKey(int key);
    // The frog's command (or pause) for a key bound to one of its actions.
    void CommandFrog(int key);
    // The fixed letters of the menu screens; true when the key started a
    // game or opened the options, which the frog must not hear.
    bool OnMenuLetter(int key);

    // Draws the level behind the frog: the frog before or after the world by `under`.
    void UpdateFrogAndWorld(float dt, bool moveAll, bool under);
    void FinishHighScore();
    // Keys the pause panel and the name entry take before the key table;
    // true when the key was theirs.
    bool OnPausePanelKey(int key);
    bool OnNameEntryKey(int key);
    void ChoosePauseItem();
    // A press or release over a pause item; true when it hit one.
    bool OnPausePanelMouse(int x, int y, bool release);
    // The dimmed frozen level behind the pause panel, kept from the first
    // paused step (and again after the display lost its surfaces).
    void KeepPauseBackdrop();
    bool ShowPauseBackdrop();
    void DrawPausePanel();
    void DrawGameOverCard();
    void DrawBottomHud(bool blinkLives, bool blinkGoalFrogs);

    // Normalised labels of the top-layer sprites, "" where no sprite of that
    // number is registered (the sprite manager treats such a request as fatal).
    std::vector<std::string> topLayerLabels;
    std::vector<std::string> roadTopLayerLabels;
    bool firstTick = true;
    uint64_t lastTime = 0;  // microseconds of the last step
    ScreenLook shownLook;
    bool lookShown = false;  // shownLook is on screen
    bool frameKept = false;
    bool lastStepStill = false;  // the last step was a still screen's
    std::unique_ptr<platform::Surface> pauseBackdrop;
    bool pauseBackdropStale = true;
};
