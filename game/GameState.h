// The Game's states. The numbers are fixed: they appear in the log and are
// stored in pausedState.
#pragma once

enum GameState : int {
    GS_LOADING = 0,
    GS_PLAYING = 1,
    GS_WORLD_DONE = 2,
    GS_FROG_DYING = 4,
    GS_FROG_DEAD = 5,
    GS_HELP = 6,
    GS_PAUSED = 7,
    GS_HIGH_SCORE = 8,
    GS_ENTER_HIGH_SCORE = 9,
    GS_GAME_OVER = 10,
    GS_TITLE_MENU = 11,
    GS_SHOW_DOWN = 12,
    GS_CREDITS = 13,
    GS_OPTIONS = 14,
};
