/*
 * Builds sprites on demand from registered descriptions, owns them and hands out plain pointers.
 * GetSprite tries a small table of recent answers, then the index by key, and only then calls
 * LoadSprite, which reads the pictures and stores the result through AddSprite. The maps loaded
 * and index share their keys: loaded owns the sprites, index serves the quick lookup, and
 * generation is raised to make the recent answers stale. Lost surfaces and invalid sprites are
 * only noted during drawing and dealt with in CheckSurfaces.
 */
#include "graphics/SpriteManager.h"

#include <algorithm>
#include <cstring>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "graphics/AlphaSprite.h"
#include "graphics/AnimatedRLESprite.h"
#include "graphics/AnimatedSprite.h"
#include "graphics/DirectDraw.h"
#include "graphics/ShadowSprite.h"
#include "graphics/SurfaceSprite.h"
#include "platform/Platform.h"
#include "resources/FileLoader.h"
#include "resources/Image.h"

namespace {

// The two directions of a label are separate sprites, kept apart by the suffix in the key.
std::string KeyFor(const std::string& name, bool mirrored) { return mirrored ? name + MirroredSuffix() : name; }

// A label is a few dozen bytes: compared in place, without a call to memcmp.
bool SameBytes(const char* a, const char* b, size_t n) {
    size_t i = 0;
    // Eight bytes at a time, then the rest singly: 19 bytes take two blocks and three single
    // compares. memcpy into x and y allows any alignment.
    for (; i + 8 <= n; i += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y) return false;
    }
    for (; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// Null is accepted because an alpha picture is optional.
void MirrorIf(bool mirrored, Image* image) {
    if (mirrored && image != nullptr) image->Mirror();
}

}  // namespace

SpriteManager::~SpriteManager() = default;

// Replaces the description only; a sprite already built from the old one stays as it is.
void SpriteManager::RegisterSpriteInfo(const SpriteInfo& info) {
    SpriteInfo& entry = infos[info.name];
    entry = info;
}

// The pointer leads to the stored record, so changes made through it affect the next build.
SpriteInfo* SpriteManager::GetSpriteInfo(const std::string& label) {
    auto found = infos.find(label);
    if (found == infos.end()) {
        DebugLog("Can't access SpriteInfo for label %s.\n", label.c_str());
        return nullptr;
    }
    return &found->second;
}

Sprite* SpriteManager::GetSprite(const std::string& label, bool mirrored) {
    // Every object asks for its sprite in every step, nearly always with the
    // same label string (a function-local static): the last answer for that
    // string is remembered by its address, with a copy of its text to check
    // it against, so a hit costs one short compare in one place in memory.
    const auto slot = (reinterpret_cast<uintptr_t>(label.data()) >> 3 ^ (mirrored ? 1u : 0u)) % kRecentSlots;
    Recent& recent = recentLookups[slot];
    // The generation test comes first, so a pointer to a sprite that has since been removed is not
    // returned. The text compare catches a different string that now occupies the same address.
    if (recent.generation == generation && recent.data == label.data() && recent.mirrored == mirrored &&
        recent.size == label.size() && SameBytes(recent.text, label.data(), label.size()))
        return recent.sprite;
    // Otherwise the key is built in a kept buffer and looked up by hash.
    lookupKey.assign(label);
    if (mirrored) lookupKey.append(MirroredSuffix());
    auto indexed = index.find(lookupKey);
    if (indexed != index.end()) {
        // Labels longer than the slot's copy are not remembered.
        if (label.size() <= sizeof recent.text) {
            recent = Recent{label.data(), mirrored, generation, label.size(), {}, indexed->second};
            std::memcpy(recent.text, label.data(), label.size());
        }
        return indexed->second;
    }
    // lookupKey is rewritten by the next lookup that reaches the index, so the key is copied
    // before LoadSprite runs.
    const std::string key = lookupKey;
    // Every draw asks again: a sprite that could not be built is not built
    // (nor logged) anew each time.
    if (failed.count(key) != 0) return nullptr;
    auto info = infos.find(label);
    if (info == infos.end()) {
        // An unregistered label is a programming error and ends the game, unlike a sprite whose
        // Create fails.
        DebugLog("Failed to access SpriteInfo for label %s.\n", label.c_str());
        PostQuit(-1);
        return nullptr;
    }
    Sprite* sprite = LoadSprite(info->second, mirrored);
    if (sprite == nullptr) failed.insert(key);
    return sprite;
}

Sprite* SpriteManager::ReloadSprite(const std::string& label) {
    for (bool mirrored : {false, true}) {
        auto found = loaded.find(KeyFor(label, mirrored));
        if (found == loaded.end()) continue;
        invalid.erase(std::remove(invalid.begin(), invalid.end(), found->second.get()), invalid.end());
        loaded.erase(found);
    }
    return GetSprite(label, false);
}

// Takes ownership of the sprite and deletes one previously stored under the same key. A stored
// sprite also clears the key's earlier failure.
void SpriteManager::AddSprite(Sprite* sprite, const std::string& name, bool mirrored) {
    const std::string key = KeyFor(name, mirrored);
    failed.erase(key);
    auto found = loaded.find(key);
    if (found != loaded.end()) {
        // The old sprite goes; it must not stay behind in the invalid list.
        invalid.erase(std::remove(invalid.begin(), invalid.end(), found->second.get()), invalid.end());
        // Resetting a unique_ptr to the pointer it already holds would delete the sprite and keep
        // a dangling pointer.
        if (found->second.get() == sprite) return;
    }
    loaded[key].reset(sprite);
    index[key] = sprite;
    ++generation;
}

Sprite* SpriteManager::LoadSprite(const SpriteInfo& info, bool mirrored) {
    const std::string key = KeyFor(info.name, mirrored);
    auto old = loaded.find(key);
    // The old sprite goes before the new one is built, so a failed build leaves nothing under this
    // key.
    if (old != loaded.end()) {
        invalid.erase(std::remove(invalid.begin(), invalid.end(), old->second.get()), invalid.end());
        loaded.erase(old);
        index.erase(key);
        ++generation;
    }

    FileLoader& files = FileLoader::Instance();
    std::unique_ptr<Sprite> sprite;
    bool created = false;
    auto refused = [&]() -> Sprite* {
        DebugLog("Failed to load sprite %s.\n", info.name.c_str());
        return nullptr;
    };
    // A picture that can't be loaded ends the game; a Create that returns false only yields null,
    // which GetSprite then remembers as failed.
    auto fatal = [&]() -> Sprite* {
        refused();
        PostQuit(-1);
        return nullptr;
    };

    switch (info.type) {
        case 0: {
            Image* image = files.LoadImage(info.name, true);
            if (image == nullptr) return fatal();
            Image* alpha = files.LoadAlphaImage(info.name);
            MirrorIf(mirrored, image);
            MirrorIf(mirrored, alpha);
            const int w = image->width, h = image->height;
            // The presence of an alpha picture, not the description, picks the class.
            if (alpha != nullptr) {
                auto alphaSprite = std::make_unique<AlphaSprite>();
                created = alphaSprite->Create(image, alpha, w, h, 0, 0, info.crop);
                sprite = std::move(alphaSprite);
            } else {
                auto surfaceSprite = std::make_unique<SurfaceSprite>();
                created = surfaceSprite->Create(image, w, h, 0, 0, info.crop);
                sprite = std::move(surfaceSprite);
            }
            break;
        }
        case 1: {
            std::unique_ptr<Image> image(files.LoadImage(info.name, false));
            if (!image) return fatal();
            MirrorIf(mirrored, image.get());
            auto shadow = std::make_unique<ShadowSprite>();
            created = shadow->Create(image.get(), image->width, image->height);
            sprite = std::move(shadow);
            break;
        }
        case 2: {
            // Both pictures are freed when this case ends, so Create has to take what it needs.
            std::unique_ptr<Image> image(files.LoadImage(info.name, true));
            if (!image) return fatal();
            std::unique_ptr<Image> alpha(files.LoadAlphaImage(info.name));
            MirrorIf(mirrored, image.get());
            MirrorIf(mirrored, alpha.get());
            auto animation = std::make_unique<AnimatedSprite>();
            created = animation->Create(image.get(), alpha.get(), info.frameCount, info.animLength, info.crop, info.loop);
            if (created) animation->LoadFrameSequence(info.name);
            sprite = std::move(animation);
            break;
        }
        case 3: {
            std::unique_ptr<Image> image(files.LoadImage(info.name, true));
            if (!image) return fatal();
            MirrorIf(mirrored, image.get());
            auto animation = std::make_unique<AnimatedRLESprite>();
            created = animation->Create(image.get(), info.frameCount, info.animLength, info.crop, info.loop);
            if (created) animation->LoadFrameSequence(info.name);
            sprite = std::move(animation);
            break;
        }
        default:
            DebugLog("invalid sprite type supplied in sprite info.\n");
            return fatal();
    }
    // On failure the unique_ptr still owns the half-built sprite and deletes it.
    if (!created) return refused();
    Sprite* result = sprite.release();
    AddSprite(result, info.name, mirrored);
    return result;
}

// Appends the registered labels, built or not, to whatever the list holds.
void SpriteManager::GetLabels(std::list<std::string>& list) const {
    for (const auto& entry : infos) list.push_back(entry.first);
}

// Pointers handed out earlier dangle after this. The descriptions stay, so sprites are built again
// on request, and earlier failures get another try.
bool SpriteManager::ReleaseSprites() {
    invalid.clear();
    loaded.clear();
    index.clear();
    ++generation;
    failed.clear();
    return true;
}

// Sets a flag only, so a sprite can call it in the middle of drawing.
void SpriteManager::OnSurfacesLost() {
    surfacesLost = true;
    DebugLog("Lost surfaces detected. Restoring in next loop.\n");
}

// The sprite stays alive and drawable until CheckSurfaces removes it.
void SpriteManager::MarkInvalid(Sprite* sprite) {
    invalid.push_back(sprite);
}

void SpriteManager::CheckSurfaces() {
    for (Sprite* sprite : invalid) {
        if (platform::HasPlatform()) platform::GetPlatform().ShowMessageBox("invalid sprite", "invalid sprite");
        for (auto entry = loaded.begin(); entry != loaded.end(); ++entry) {
            if (entry->second.get() == sprite) {
                // Must precede loaded.erase, which destroys the key that entry refers to.
                index.erase(entry->first);
                loaded.erase(entry);
                ++generation;
                // entry is no longer valid after the erase, so the loop has to stop here.
                break;
            }
        }
    }
    invalid.clear();
    RestoreSurfaces();
}

void SpriteManager::RestoreSurfaces() {
    if (!surfacesLost) return;
    DebugLog("Restoring surfaces.\n");
    // The display's surfaces come back first, then each sprite restores its own, and the callback
    // runs last, when sprites can be drawn again.
    DirectDraw::Instance().RestoreAll();
    for (auto& entry : loaded) entry.second->Restore();
    if (onSurfacesRestored) onSurfacesRestored();
    surfacesLost = false;
    DebugLog("Restoring surfaces done.\n");
}
