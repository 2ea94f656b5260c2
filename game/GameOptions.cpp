// The options screen (GS_OPTIONS) and the user settings behind it.
//
// Page 0 holds the settings, one row each, changed with the mouse (the left
// half of a row's value steps down, the rest up or over), with the arrow
// keys (up and down pick the row, left and right change it, Enter steps on)
// or the controller's d-pad and A. Page 1 holds the keys: Enter on an action
// waits for the next key, which becomes the action's first key (Escape
// cancels). Every change is saved at once. Escape, the back button or the
// last row goes back: from the keys to the settings, from there to the title.
#include <algorithm>
#include <string>

#include "app/Labels.h"
#include "app/UserSettings.h"
#include "game/Game.h"
#include "game/KeyLabels.h"
#include "game/MessageTable.h"
#include "game/TextLayout.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "sound/SoundEngine.h"

using namespace platform;
using namespace text_layout;

namespace {

enum SettingRow {
    ROW_MUSIC_VOLUME,
    ROW_EFFECTS_VOLUME,
    ROW_MUSIC,
    ROW_SHADOWS,
    ROW_DISPLAY,
    ROW_SCALING,
    ROW_LANGUAGE,
    ROW_KEYS,
    ROW_SETTINGS_BACK,
    SETTING_ROWS
};
// The keys page: the six actions, then "default keys", then back.
constexpr int ROW_DEFAULT_KEYS = GA_COUNT;
constexpr int KEY_ROWS = GA_COUNT + 2;

constexpr int kRowLeft = kOptionsRowLeft, kRowRight = kOptionsRowRight, kFirstRowTop = kOptionsFirstRowTop;
constexpr int kRowStep = kOptionsRowStep, kRowHeight = kOptionsRowHeight;
constexpr int kTextOffsetY = 4;
constexpr int kBackLeft = 359, kBackTop = 523, kBackRight = 440, kBackBottom = 561;

const char* const kSettingLabels[] = {"options.musicVolume", "options.effectsVolume", "options.music",
                                      "options.shadows",     "options.display",       "options.scaling",
                                      "options.language",    "options.keys"};
const char* const kActionLabels[GA_COUNT] = {"action.up",    "action.down",  "action.left",
                                             "action.right", "action.catch", "action.pause"};

// Every picture with painted words: drawn again when the language changes.
const char* const kPaintedWithWords[] = {
    "TITLE_MENU", "HELP", "HIGH_SCORE", "CREDITS_MASK", "PRELOAD", "OPTIONS",
    "BUTTON_START_HIGH_LIGHT", "BUTTON_HELP_HIGH_LIGHT", "BUTTON_HIGH_SCORE_HIGH_LIGHT", "BUTTON_EXIT_HIGH_LIGHT",
    "BUTTON_MUSIC_HIGH_LIGHT", "BUTTON_SHADOW_HIGH_LIGHT", "BUTTON_BACK_HELP_HIGH_LIGHT", "BUTTON_CREDITS_HIGH_LIGHT",
    "BUTTON_BACK_HIGH_SCORE_HIGH_LIGHT", "BUTTON_BACK_CREDITS_HIGH_LIGHT", "BUTTON_OPTIONS_HIGH_LIGHT",
    "BUTTON_BACK_OPTIONS_HIGH_LIGHT",
};

const std::string& Text(const std::string& key) { return MessageTable::Instance().Text(key); }

UserSettings& Settings() { return UserSettingsFile::Instance().values; }

int RowTop(int row) { return kFirstRowTop + row * kRowStep; }

int RowCount(int page) { return page == 0 ? SETTING_ROWS : KEY_ROWS; }

bool IsBackRow(int page, int row) { return row == RowCount(page) - 1; }

// The row under (x, y), -1 for none; the back row is the painted button.
int RowAt(int page, int x, int y) {
    if (kBackLeft < x && x < kBackRight && kBackTop < y && y < kBackBottom) return RowCount(page) - 1;
    if (x <= kRowLeft || x >= kRowRight) return -1;
    for (int row = 0; row + 1 < RowCount(page); ++row)
        if (RowTop(row) < y && y < RowTop(row) + kRowHeight) return row;
    return -1;
}

void DrawNamed(const char* name, int x, int y) {
    if (Sprite* sprite = SpriteManager::Instance().GetSprite(MakeLabel(name), false)) sprite->Draw(x, y);
}

void DrawCentred(const std::string& text, int centreX, int y) {
    HUDFont& font = HUDFont::Instance();
    font.DrawText(centreX - font.GetTextWidth(text) / 2, y, text, false);
}

// What a row's value says on page 0.
std::string SettingValue(const Game& game, int row) {
    UserSettings& s = Settings();
    switch (row) {
    case ROW_MUSIC_VOLUME: return std::to_string(s.musicVolume) + " %";
    case ROW_EFFECTS_VOLUME: return std::to_string(s.effectsVolume) + " %";
    case ROW_MUSIC: return Text(game.musicOn ? "options.on" : "options.off");
    case ROW_SHADOWS: return Text(game.shadowsOn ? "options.on" : "options.off");
    case ROW_DISPLAY: return Text(GetPlatform().IsFullScreen() ? "options.fullScreen" : "options.window");
    case ROW_SCALING: return Text(GetPlatform().IsSmoothScaling() ? "options.smooth" : "options.sharp");
    case ROW_LANGUAGE: return Text("language.name");
    case ROW_KEYS: return Text("options.change");
    default: return "";
    }
}

// The options' volumes are linear gains of the mixer's groups: music (the
// theme and the high-score tune) and effects (everything else).
void ApplyVolumes(const UserSettings& s) {
    SoundEngine& sound = SoundEngine::Instance();
    sound.SetGroupVolume(platform::MixGroup::Music, float(s.musicVolume) / 100.0f);
    sound.SetGroupVolume(platform::MixGroup::Effects, float(s.effectsVolume) / 100.0f);
}

// Rows whose value steps up and down draw arrows beside it.
bool Steps(int row) { return row == ROW_MUSIC_VOLUME || row == ROW_EFFECTS_VOLUME || row == ROW_LANGUAGE; }

}  // namespace

const KeyBindings& Game::Keys() const { return Settings().keys; }

void Game::ApplyUserSettings() {
    UserSettings& s = Settings();
    musicOn = s.musicOn;
    shadowsOn = s.shadowsOn;
    ApplyVolumes(s);
}

void Game::ChangeLanguage(const std::string& language) {
    MessageTable::Instance().SetLanguage(language);
    for (const char* label : kPaintedWithWords) SpriteManager::Instance().ReloadSprite(MakeLabel(label));
    LoadCredits();
}

void Game::RememberSettings() {
    UserSettings& s = Settings();
    s.musicOn = musicOn;
    s.shadowsOn = shadowsOn;
    UserSettingsFile::Instance().SaveIfChanged();
}

void Game::StepOptions(float /*dt*/) {
    SoundEngine::Instance().Stop("SOUND_FROG_IDLE");
    DrawNamed("OPTIONS", 0, 0);
    if (options.page == 1) DrawCentred(Text("options.keysTitle"), 400, 80);
    HUDFont& font = HUDFont::Instance();
    for (int row = 0; row < RowCount(options.page); ++row) {
        // One row is lit: the keys' choice, or the row the pointer moved to.
        const bool lit = row == options.focus;
        if (IsBackRow(options.page, row)) {
            if (lit) DrawNamed("BUTTON_BACK_OPTIONS_HIGH_LIGHT", kBackLeft, kBackTop);
            continue;
        }
        const int top = RowTop(row);
        if (lit) DrawNamed("OPTIONS_ROW_HIGH_LIGHT", kRowLeft, top);
        const int y = top + kTextOffsetY;
        std::string label;
        std::string value;
        if (options.page == 0) {
            label = Text(kSettingLabels[row]);
            value = SettingValue(*this, row);
        } else if (row < GA_COUNT) {
            label = Text(kActionLabels[row]);
            value = row == options.waitingAction ? Text("options.pressKey") : KeysLabel(Keys(), GameAction(row));
        } else {
            label = Text("options.defaultKeys");
        }
        const OptionsColumns& columns = OptionsColumnsOf(options.page);
        font.DrawText(columns.labelX, y, label, false);
        if (value.empty()) continue;
        DrawCentred(value, (columns.valueLeft + columns.valueRight) / 2, y);
        if (options.page == 0 && Steps(row)) {
            font.DrawText(columns.valueLeft, y, "<", false);
            font.DrawText(columns.valueRight, y, ">", true);
        }
    }
    const std::string& notice = options.waitingAction >= 0 ? Text("options.pressKeyHint") : options.notice;
    if (!notice.empty()) DrawCentred(notice, 400, RowTop(RowCount(options.page) - 1) + 4);
    DrawCursor();
    UpdateAmbientSounds(true);
}

void Game::ChangeOption(int row, int step) {
    UserSettings& s = Settings();
    SoundEngine& sound = SoundEngine::Instance();
    options.notice.clear();
    if (options.page == 1) {
        if (row < GA_COUNT) {
            options.waitingAction = row;
        } else if (row == ROW_DEFAULT_KEYS) {
            s.keys = KeyBindings();
            RememberSettings();
        } else {
            options.page = 0;
            options.focus = ROW_KEYS;
        }
        return;
    }
    switch (row) {
    case ROW_MUSIC_VOLUME:
    case ROW_EFFECTS_VOLUME: {
        int& volume = row == ROW_MUSIC_VOLUME ? s.musicVolume : s.effectsVolume;
        volume = std::clamp(volume + 10 * step, 0, 100);
        ApplyVolumes(s);
        // The player hears the new level at once.
        if (row == ROW_EFFECTS_VOLUME) sound.Play("SOUND_FROG_MOVE");
        break;
    }
    case ROW_MUSIC: ToggleMusic(); break;
    case ROW_SHADOWS: shadowsOn = !shadowsOn; break;
    case ROW_DISPLAY:
        GetPlatform().SetFullScreen(!GetPlatform().IsFullScreen());
        s.fullScreen = GetPlatform().IsFullScreen();
        break;
    case ROW_SCALING:
        GetPlatform().SetSmoothScaling(!GetPlatform().IsSmoothScaling());
        s.scaling = GetPlatform().IsSmoothScaling() ? UserSettings::Scaling::Smooth : UserSettings::Scaling::Sharp;
        break;
    case ROW_LANGUAGE: {
        const std::vector<std::string>& codes = MessageTable::Languages();
        const int count = int(codes.size());
        const int at = int(std::find(codes.begin(), codes.end(), MessageTable::Instance().Language()) - codes.begin());
        s.language = codes[size_t(((at + step) % count + count) % count)];
        ChangeLanguage(s.language);
        break;
    }
    case ROW_KEYS:
        options.page = 1;
        options.focus = 0;
        break;
    default: SetState(GS_TITLE_MENU); break;
    }
    RememberSettings();
}

void Game::OnOptionsKey(int key) {
    if (options.waitingAction >= 0) {
        const int action = options.waitingAction;
        options.waitingAction = -1;
        if (key == VK_ESCAPE_KEY) return;
        if (Settings().keys.Bind(GameAction(action), key)) {
            RememberSettings();
        } else {
            options.notice = Text("options.reservedKey");
        }
        return;
    }
    const int rows = RowCount(options.page);
    switch (key) {
    case VK_ESCAPE_KEY:
        if (options.page == 1) {
            options.page = 0;
            options.focus = ROW_KEYS;
        } else {
            SetState(GS_TITLE_MENU);
        }
        break;
    case VK_UP_KEY: options.focus = (options.focus + rows - 1) % rows; break;
    case VK_DOWN_KEY: options.focus = (options.focus + 1) % rows; break;
    case VK_LEFT_KEY:
        if (options.page == 0 && Steps(options.focus)) ChangeOption(options.focus, -1);
        break;
    case VK_RIGHT_KEY:
        if (options.page == 0 && Steps(options.focus)) ChangeOption(options.focus, +1);
        break;
    case VK_RETURN_KEY:
        SoundEngine::Instance().Play("SOUND_MENU_BUTTON_CLICK");
        ChangeOption(options.focus, +1);
        break;
    default: break;
    }
}

void Game::OnOptionsClick(int x, int y) {
    const int row = RowAt(options.page, x, y);
    if (row < 0) return;
    if (options.waitingAction >= 0) options.waitingAction = -1;
    options.focus = row;
    const OptionsColumns& columns = OptionsColumnsOf(options.page);
    const bool down = options.page == 0 && Steps(row) && x < (columns.valueLeft + columns.valueRight) / 2;
    ChangeOption(row, down ? -1 : +1);
}

bool Game::IsOptionsRowAt(int x, int y) const { return RowAt(options.page, x, y) >= 0; }

void Game::OnOptionsPointer(int x, int y) {
    const int row = RowAt(options.page, x, y);
    if (row >= 0) options.focus = row;
}
