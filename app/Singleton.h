// One lazily created instance per manager class (Game, SettingsManager,
// SpriteManager, SoundEngine, ...). T derives from Singleton<T>; T::Instance()
// builds the instance on first access, on the calling thread, and it is never
// deleted while the program runs.
//
// Tests need a fresh world: DestroyAllSingletons() deletes every instance in
// reverse order of creation so the next Instance() builds it anew. The game
// itself never calls it.
#pragma once

#include <vector>

namespace singleton_detail {
using Destroyer = void (*)();
void RegisterDestroyer(Destroyer destroyer);
}  // namespace singleton_detail

template <typename T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& Instance() {
        if (instance == nullptr) {
            instance = new T();
            singleton_detail::RegisterDestroyer(&Destroy);
        }
        return *instance;
    }
    static bool Exists() { return instance != nullptr; }

private:
    static void Destroy() {
        delete instance;
        instance = nullptr;
    }
    static inline T* instance = nullptr;
};

// Test-only: deletes every singleton instance (newest first).
void DestroyAllSingletons();
