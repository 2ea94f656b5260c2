// The one place sprites come from. Holds one SpriteInfo per label (registered
// at start-up by the sprite catalogue) and the table of loaded sprites. The
// first GetSprite() of a label loads its picture files, builds the sprite of
// the registered kind (optionally mirrored) and keeps it; later requests
// return the same object. Also collects sprites whose surfaces could not be
// restored and restores every surface after the display reported a loss.
//
// Labels are normalised (MakeLabel) by the caller. A label without a sprite
// draws nothing: callers test the result. A sprite that could not be built is
// logged once ("Failed to load sprite ...") and then stays null until the
// sprites are released.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Singleton.h"
#include "graphics/Sprite.h"

struct SpriteInfo {
    std::string name = "default";
    bool crop = false;
    int type = 0;  // 0 still, 1 shadow, 2 animation, 3 run-length animation
    int frameCount = 1;
    float animLength = 0.0f;
    bool mirrored = false;
    bool loop = true;
};

class SpriteManager : public Singleton<SpriteManager> {
public:
    ~SpriteManager() override;

    void RegisterSpriteInfo(const SpriteInfo& info);
    // Null (after logging) when the label was never registered.
    SpriteInfo* GetSpriteInfo(const std::string& label);
    Sprite* GetSprite(const std::string& label, bool mirrored);
    void AddSprite(Sprite* sprite, const std::string& name, bool mirrored);
    Sprite* LoadSprite(const SpriteInfo& info, bool mirrored);
    void GetLabels(std::list<std::string>& list) const;
    // Builds the sprite of `label` again from its files (a picture with
    // painted words after the language changed). Whoever kept a pointer to
    // the old sprite must ask again.
    Sprite* ReloadSprite(const std::string& label);
    bool ReleaseSprites();
    void OnSurfacesLost();
    void MarkInvalid(Sprite* sprite);
    void CheckSurfaces();
    void RestoreSurfaces();
    bool SurfacesLost() const { return surfacesLost; }

    // Set by whoever draws the game's background from its own surface: called
    // by RestoreSurfaces() after every sprite was restored, to fill it again.
    std::function<void()> onSurfacesRestored;

private:
    std::map<std::string, std::unique_ptr<Sprite>> loaded;
    // The same sprites by key, for GetSprite.
    std::unordered_map<std::string, Sprite*> index;
    std::string lookupKey;
    // GetSprite's recent answers by the address of the label string asked
    // with, and that label's text. Valid while `generation` (bumped by every
    // change of the stored sprites) is unchanged.
    struct Recent {
        const char* data = nullptr;
        bool mirrored = false;
        uint64_t generation = 0;
        size_t size = 0;
        char text[40] = {};
        Sprite* sprite = nullptr;
    };
    static constexpr size_t kRecentSlots = 256;
    std::vector<Recent> recentLookups = std::vector<Recent>(kRecentSlots);
    uint64_t generation = 1;
    std::map<std::string, SpriteInfo> infos;
    std::set<std::string> failed;  // keys (label, mirrored) whose build failed
    std::vector<Sprite*> invalid;
    bool surfacesLost = false;
};
