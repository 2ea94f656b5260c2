// A named object with a numbered state and a clock that restarts when the
// state changes. Everything that lives in the world derives from it.
#pragma once

#include <string>

class GameObject {
public:
    explicit GameObject(const std::string& name) : name(name) {}
    virtual ~GameObject() = default;

    // A new state restarts the clock; setting the current state again leaves it running.
    virtual void SetState(int s) {
        if (s != state) {
            state = s;
            stateTime = 0.0f;
        }
    }
    virtual void ResetStateTime() { stateTime = 0.0f; }
    virtual void Update(float dt) { stateTime += dt; }
    virtual void Report(GameObject* /*target*/, int /*value*/) {}

    std::string name;
    int state = 0;
    float stateTime = 0.0f;
};
