// A flying insect. Flies in straight lines and decides about once a second
// whether to turn; edible kinds are eaten by a catch and shrink into the
// frog's mouth, the two piercing kinds (big bug, taxi bug) attack instead:
// they approach the frog and pierce it, which costs points. Lives in
// Game::insects; the Game deletes it once `cell` is -1 (it left the world) or
// `removeMe` is set (it has been swallowed).
#pragma once

#include <string>

#include "objects/GameObject.h"

class Frog;

enum InsectKind : int {
    IK_BIG_BUG = 1,
    IK_BUSINESS_BUG = 2,
    IK_BUTTERFLY = 3,
    IK_NEWS_BUG = 4,
    IK_TAXI_BUG = 5,
    IK_TOOL_BUG = 6,
    IK_VOYAGER_BUG = 7,
};

enum InsectState : int {
    INS_NEW = 0,
    INS_FLY_LEFT = 1,
    INS_FLY_RIGHT = 2,
    INS_FLY_UP = 3,
    INS_FLY_DOWN = 4,
    INS_APPROACH = 5,
    INS_PIERCING = 6,
};

class Insect : public GameObject {
public:
    explicit Insect(const std::string& name = "Insect") : GameObject(name) {}

    bool Init(int newKind);
    // Moves (flies, approaches, pierces or is swallowed) and draws.
    void Update(float dt) override;
    void Fly(float dt);
    // Edible kinds: sound, points, swallowing. Piercing kinds attack instead.
    void OnEaten(Frog* frog);
    const std::string& GetSpriteLabel(bool& mirrored);

    bool Pierces() const { return kind == IK_BIG_BUG || kind == IK_TAXI_BUG; }

    int kind = 0;
    float speed = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float stepX = 0.0f;  // the last approach step, in pixels (fractions too)
    float stepY = 0.0f;
    float animTime = 0.0f;
    float dirTime = 0.0f;
    bool removeMe = false;
    bool eaten = false;
    float shrinkTime = 0.0f;
    float shrinkInterval = 0.0f;
    int cell = 0;
    float approachTime = 0.0f;
    float maxApproachTime = 0.0f;

private:
    void Approach(float dt);
    void Pierce();
    void Draw();
    void UpdateCell();
    void ChooseFlightState();
};
