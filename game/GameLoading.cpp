// Start-up: settings, score, high scores, messages, fonts, the sprite
// catalogue, then every sound and every sprite behind a progress bar.
#include <list>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "app/WindowProc.h"
#include "config/SettingsManager.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "game/HighScore.h"
#include "game/MessageTable.h"
#include "game/ScreenMessage.h"
#include "graphics/DirectDraw.h"
#include "graphics/Font.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteCatalogue.h"
#include "graphics/SpriteManager.h"
#include "platform/Platform.h"
#include "resources/File.h"
#include "resources/FileLoader.h"
#include "sound/SoundEngine.h"

namespace {

enum SoundKind { EFFECT, MUSIC, BED };

struct SoundToLoad {
    const char* label;
    bool volumeControl;
    // Music plays in the music group; the ambient beds keep their stereo
    // width, everything else is mixed down to mono.
    SoundKind kind = EFFECT;
};

// A sound with takes has them as <key>2.wav, <key>3.wav, ...
constexpr int kMaxTakes = 8;

// Load order matters only for the progress bar; the theme is started after the last one.
const SoundToLoad kSounds[] = {
    {"SOUND_HIGHSCORE", false, MUSIC},
    {"SOUND_FROG_DROWN", false},
    {"SOUND_FROG_EAT", false},
    {"SOUND_FROG_MOVE", false},
    {"SOUND_FROG_JUMP", false},
    {"SOUND_FROG_KNOCKED_OVER", false},
    {"SOUND_FROG_BLOCKED_MOVE", false},
    {"SOUND_FROG_PICK_STAR", false},
    {"SOUND_FROG_PIERCED", false},
    {"SOUND_FROG_IDLE", false},
    {"SOUND_LEVEL_FINISHED", false},
    {"SOUND_LEVEL_FINISHED_FULL_LEVEL", false},
    {"SOUND_MENU_BUTTON_CLICK", false},
    {"SOUND_GAME_OVER", false},
    {"SOUND_BONUS_LIFE", false},
    {"SOUND_LOSE_LIFE", false},
    {"SOUND_COUNT_DOWN", false},
    {"SOUND_RAGTOP_CLOSED_CRASH", false},
    {"SOUND_RAGTOP_OPEN_CRASH", false},
    {"SOUND_SMALL_CAR_CRASH", false},
    {"SOUND_TRUCK_CRASH", false},
    {"SOUND_FROG_KILL_BOX_DROWN", false},
    {"SOUND_FROG_KILL_BOX_HAMMER", false},
    {"SOUND_FROG_KILL_CHEZ_FRED", false},
    {"SOUND_FROG_KILL_GARBAGE", false},
    {"SOUND_TRUCK_BREAK", false},
    {"SOUND_DIVE", false},
    {"SOUND_HIPPO_ANGRY", false},
    {"SOUND_FROG_KILL_BOX_RED_BUTTON", false},
    {"SOUND_FROG_KILL_AQUARIUM", false},
    {"SOUND_FROG_KILL_BOX_BOMB", false},
    {"SOUND_FROG_KILL_CEMENT_MIXER", false},
    {"SOUND_FROG_KILL_ELECTRIC", false},
    {"SOUND_FROG_KILL_PIRANHA", false},
    {"SOUND_THEME", true, MUSIC},
    {"SOUND_AMBIENT_RIVER", true, BED},
    {"SOUND_AMBIENT_ROAD", true, BED},
    {"SOUND_AMBIENT_INSECTS", true, BED},
    {"SOUND_AMBIENT_ROAD_UNDERGROUND", true, BED},
};
constexpr int kNumSounds = static_cast<int>(sizeof kSounds / sizeof kSounds[0]);
static_assert(kNumSounds == 39);

}  // namespace

bool Game::Init() {
    const std::string dataDir = FileLoader::Instance().GetDataDir();
    SettingsManager::Instance().LoadSettings(dataDir + "config.txt");
    ApplyUserSettings();
    // A lost screen loses the background's ring buffer too: copy the band in
    // again once the sprite manager has the surfaces back.
    // The pause panel's dimmed frame is kept the same way and drawn afresh.
    SpriteManager::Instance().onSurfacesRestored = [this] {
        background.Refill();
        pauseBackdropStale = true;
    };

    bool ok = GameScore::Instance().Init() && HighScore::Instance().Init() && ScreenMessage::Instance().Init() &&
              HUDFont::Instance().Load(dataDir + "HUDFont.fnt", MakeLabel("HUD_FONT")) &&
              ScoreFont::Instance().Load(dataDir + "ScoreFont.fnt", MakeLabel("SCORE_FONT")) &&
              RegisterSpriteCatalogue();
    if (!ok) {
        DebugLog("Failed to initialize game.\n");
        PostQuit(-1);
        return false;
    }
    SettingsManager& settings = SettingsManager::Instance();
    waitAfterFrogDeath = settings.GetFloat("waitAfterFrogDeathInterval");
    waitBeforeScrollUp = settings.GetFloat("waitBeforeScrollUpEndLevel");
    worldDoneTimer = 0.0f;
    showDownTimer = 0.0f;
    scrollAcceleration = settings.GetFloat("scrollAccelerationPPS");
    scrollVelocity = Vec2f{0.0f, 0.0f};
    inGoalDistance = settings.GetFloat("inGoalDistance");
    themeVolumeCut = settings.GetFloat("inGameSoundThemeVolumedB");
    LoadCredits();
    return true;
}

bool Game::Load() {
    std::list<std::string> labels;
    SpriteManager::Instance().GetLabels(labels);
    const int total = static_cast<int>(labels.size()) + kNumSounds;
    int count = 0;

    bool enabled = SettingsManager::Instance().GetBool("enableSound");
    if (!soundDeviceOk) {
        DebugLog("Disabling Sound due to invalid device.\n");
        enabled = false;
    }
    SoundEngine& sound = SoundEngine::Instance();
    sound.enabled = enabled;

    const std::string dataDir = FileLoader::Instance().GetDataDir();
    if (enabled) {
        for (const SoundToLoad& entry : kSounds) {
            const std::string key = MakeLabel(entry.label);
            const int flags = entry.volumeControl ? 1 : 0;
            const bool mono = entry.kind != BED;
            if (!sound.CreateSfx(key, dataDir + key + ".wav", flags, mono))
                sound.CreateSfx(key, dataDir + key + ".ogg", flags, mono);
            for (int take = 2; take <= kMaxTakes; ++take) {
                const std::string name = dataDir + key + std::to_string(take) + ".wav";
                if (!FileLoader::Instance().Exists(name) || !sound.AddTake(key, name, flags, mono)) break;
            }
            if (entry.kind == MUSIC) sound.SetGroup(entry.label, platform::MixGroup::Music);
            bool going = UpdateProgressBar(static_cast<float>(count) / static_cast<float>(total));
            count += 1;
            if (!going) {
                DebugLog("Failed to update after loading %s", key.c_str());
                return false;
            }
        }
        // U may have turned the music off while the sounds loaded.
        if (musicOn) sound.PlayLooped("SOUND_THEME");
    }

    SpriteManager& sprites = SpriteManager::Instance();
    for (const std::string& label : labels) {
        DebugLog("Loading %s...\n", label.c_str());
        sprites.GetSprite(label, false);
        SpriteInfo* info = sprites.GetSpriteInfo(label);
        if (info != nullptr && info->mirrored) sprites.GetSprite(label, true);
        bool going = UpdateProgressBar(static_cast<float>(count) / static_cast<float>(total));
        count += 1;
        if (!going) {
            DebugLog("Failed to update after loading %s", label.c_str());
            return false;
        }
    }
    NewGame();
    // Decoding and converting left large freed blocks behind.
    platform::ReturnFreedMemory();
    return true;
}

bool Game::UpdateProgressBar(float progress) {
    static const std::string preloadLabel = MakeLabel("PRELOAD");
    static const std::string barLabel = MakeLabel("PROGRESS_BAR");
    SpriteManager& sprites = SpriteManager::Instance();
    Sprite* preload = sprites.GetSprite(preloadLabel, false);
    Sprite* bar = sprites.GetSprite(barLabel, false);
    if (preload == nullptr || bar == nullptr) {
        DebugLog("Failed to load progress bar sprite");
        return false;
    }
    DebugLog("RelProg: %2.2f\n", progress);
    preload->Draw(0, 0);
    const int w = bar->GetWidth();
    const int h = bar->GetHeight();
    const int top = static_cast<int>(static_cast<float>(h - 2) * (1.0f - progress));
    bar->DrawPartScaled(IRect{0, top, w - 1, h - 1}, IRect{0, top + 111, w - 1, h - 1 + 111});
    sprites.CheckSurfaces();
    DirectDraw::Instance().Flip();

    // Keys work during loading: Escape ends the program after this item.
    platform::Platform& machine = platform::GetPlatform();
    platform::Message message;
    while (machine.PeekMessage(message, true)) {
        if (message.type == platform::MessageType::Quit) {
            DebugLog("Received WM_QUI.\n");
            return false;
        }
        WindowProc(message);
    }
    return true;
}

void Game::LoadCredits() {
    creditLines.clear();
    // The headings are the player's language's: its folder's credits first.
    FileLoader& files = FileLoader::Instance();
    const std::string translated = files.GetDataDir() + "lang\\" + files.Language() + "\\credits.txt";
    File file;
    if (!(files.Language() != "en" && files.Exists(translated) && file.OpenData(translated, DataKind::Text)) &&
        !file.OpenData(files.GetDataDir() + "credits.txt", DataKind::Text))
        return;
    // UTF-8 like the message tables, drawn in the same code; the line ends
    // stay as they were read.
    char buffer[1024];
    while (file.ReadLine(buffer, sizeof buffer) != nullptr) {
        const std::string line = buffer;
        const size_t end = line.find_last_not_of("\r\n") + 1;
        creditLines.push_back(MessageTable::ToGameText(line.substr(0, end)) + line.substr(end));
    }
    file.Close();
}
