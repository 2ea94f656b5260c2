#include "insects/Insect.h"

#include <algorithm>
#include <cmath>

#include "app/DebugLog.h"
#include "app/Geometry.h"
#include "app/Labels.h"
#include "app/PerSecond.h"
#include "app/Randomizer.h"
#include "config/SettingsManager.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "objects/TrackObject.h"
#include "sound/SoundEngine.h"

namespace {

// Seconds between two decisions about the flight direction.
constexpr float kDirectionInterval = 1.0f;

// Settings shared by every insect: kept for the whole game and refreshed
// whenever an insect is initialised.
struct SharedInsectSettings {
    float chanceChangeDir = 0.0f;
    float chancePierce = 0.0f;
    float maxPierceDist = 0.0f;
    int drawOffsetX = 0;
    int drawOffsetY = 0;
};

SharedInsectSettings& Shared() {
    static SharedInsectSettings shared;
    return shared;
}

struct InsectLook {
    std::string fly;
    std::string piercing;
};

// Indexed by kind - 1.
const InsectLook* LookOf(int kind) {
    static const InsectLook looks[] = {
        {MakeLabel("INSECT_BIG_BUG_FLY_LEFT"), MakeLabel("INSECT_BIG_BUG_PIERCING")},
        {MakeLabel("INSECT_BUSINESS_BUG_FLY_LEFT"), MakeLabel("INSECT_BUSINESS_BUG_PIERCING")},
        {MakeLabel("INSECT_BUTTERFLY_FLY_LEFT"), MakeLabel("INSECT_BUTTERFLY_PIERCING")},
        {MakeLabel("INSECT_NEWS_BUG_FLY_LEFT"), MakeLabel("INSECT_NEWS_BUG_PIERCING")},
        {MakeLabel("INSECT_TAXI_BUG_FLY_LEFT"), MakeLabel("INSECT_TAXI_BUG_PIERCING")},
        {MakeLabel("INSECT_TOOL_BUG_FLY_LEFT"), MakeLabel("INSECT_TOOL_BUG_PIERCING")},
        {MakeLabel("INSECT_VOYAGER_BUG_FLY_LEFT"), MakeLabel("INSECT_VOYAGER_BUG_PIERCING")},
    };
    if (kind < IK_BIG_BUG || kind > IK_VOYAGER_BUG) return nullptr;
    return &looks[kind - 1];
}

int RandomFlightState() { return rand32767() % 4 + INS_FLY_LEFT; }

// A swallowed insect closes, in every 1/50 s, the fraction of its gap to the
// mouth that the time since it was eaten is of the swallowing time. Over n
// such frames the gap keeps the product of (1 - k / N), k = 1 .. n, with
// N = interval / 0.02: Gamma(N) / Gamma(N - n) / N^n, which holds for any
// real n, so a step of any length keeps the same share of the gap as the
// frames it stands for. The fraction of the gap kept from `from` to `to`
// seconds after the eating (to < interval).
float SwallowGapKept(float from, float to, float interval) {
    const double frame = per_second::kFrameAt50Hz;
    const double n = interval / frame;
    const double a = from / frame;
    const double b = to / frame;
    const double logKept = std::lgamma(n - a) - std::lgamma(n - b) - (b - a) * std::log(n);
    return static_cast<float>(std::exp(logKept));
}

bool InPiercingReach(float insectX, float insectY) {
    const Frog& frog = Game::Instance().frog;
    Point q = ToPixel(insectX, insectY);
    Point f = ToPixel(frog.x, frog.y);
    float dx = static_cast<float>(q.x - f.x);
    float dy = static_cast<float>(q.y - f.y);
    float reach = Shared().maxPierceDist;
    return dx * dx + dy * dy < reach * reach;
}

}  // namespace

bool Insect::Init(int newKind) {
    SettingsManager& settings = SettingsManager::Instance();
    kind = newKind;
    SharedInsectSettings& shared = Shared();
    shared.chanceChangeDir = settings.GetFloat("perCentChanceToChangeDirVert");
    shared.chancePierce = settings.GetFloat("perCentChancePierce");
    shared.maxPierceDist = static_cast<float>(settings.GetInt("maxPierceDist"));
    shared.drawOffsetX = settings.GetInt("InsectMoveOffsetGlobalX");
    shared.drawOffsetY = settings.GetInt("InsectMoveOffsetGlobalY");
    UpdateCell();
    float minSpeed = settings.GetFloat("InsectMoveMinSpeed");
    float maxSpeed = settings.GetFloat("InsectMoveMaxSpeed");
    speed = maxSpeed + (minSpeed - maxSpeed) * static_cast<float>(rand32767()) / 32767.0f;
    eaten = false;
    shrinkTime = 0.0f;
    shrinkInterval = settings.GetFloat("shrinkInterval");
    maxApproachTime = settings.GetFloat("insectMaxApproachTime");
    approachTime = 0.0f;
    return true;
}

void Insect::UpdateCell() {
    const Grid2D<int, WorldCell>& grid = Game::Instance().worldGrid;
    Point p = ToPixel(x, y);
    if (grid.IsOutside(p.x, p.y)) {
        cell = -1;
        return;
    }
    Point index = grid.CellIndexOf(p.x, p.y);
    cell = index.y * grid.latCount + index.x;
}

void Insect::Update(float dt) {
    stateTime += dt;
    animTime += dt;
    dirTime += dt;
    if (eaten) {
        const Frog& frog = Game::Instance().frog;
        const float before = shrinkTime;
        shrinkTime += dt;
        // Without a swallowing time (a missing setting) the insect is gone at once.
        if (shrinkTime > shrinkInterval || shrinkInterval <= 0.0f) {
            removeMe = true;
        } else {
            Point mouth = ToPixel(frog.x, frog.y + 10.0f);
            float keep = SwallowGapKept(before, shrinkTime, shrinkInterval);
            x = static_cast<float>(mouth.x) - keep * (static_cast<float>(mouth.x) - x);
            y = static_cast<float>(mouth.y) - keep * (static_cast<float>(mouth.y) - y);
        }
    } else {
        Fly(dt);
    }
    Draw();
}

void Insect::ChooseFlightState() { GameObject::SetState(RandomFlightState()); }

void Insect::Fly(float dt) {
    bool fresh = state == INS_NEW;
    if (fresh || (dirTime > kDirectionInterval && state != INS_APPROACH && state != INS_PIERCING)) {
        dirTime = fresh ? 0.0f : per_second::CarryPastDue(dirTime - kDirectionInterval, dt, kDirectionInterval);
        int r = rand32767() % 100;
        if (Pierces() && InPiercingReach(x, y) && static_cast<float>(r) < Shared().chancePierce) {
            GameObject::SetState(INS_APPROACH);
        } else {
            if (fresh) r = 0;
            if (static_cast<float>(r) < Shared().chanceChangeDir) ChooseFlightState();
        }
    }
    switch (state) {
        case INS_NEW: break;
        case INS_FLY_LEFT: x -= dt * speed; break;
        case INS_FLY_RIGHT: x += dt * speed; break;
        case INS_FLY_UP: y += dt * speed; break;
        case INS_FLY_DOWN: y -= dt * speed; break;
        case INS_APPROACH: Approach(dt); break;
        case INS_PIERCING: Pierce(); break;
        default:
            DebugLog("Invalid Insect state detected.\n");
            PostQuit(-1);
            break;
    }
    UpdateCell();
}

void Insect::Approach(float dt) {
    Game& game = Game::Instance();
    Frog& frog = game.frog;
    approachTime += dt;
    if (!InPiercingReach(x, y) || frog.deathDone || approachTime >= maxApproachTime || !game.IsFrogOnScreen()) {
        approachTime = 0.0f;
        ChooseFlightState();
        return;
    }
    Point here = ToPixel(x, y);
    Point toFrog = ToPixel(frog.x - static_cast<float>(here.x), frog.y - static_cast<float>(here.y));
    if (toFrog.x != 0 || toFrog.y != 0) {
        // Each axis moves at up to 1.5 x its speed, in fractions of a pixel
        // too: a slow insect at a fast beat still gets there. A negative
        // speed setting must not cross the bounds.
        const float bound = std::fabs(dt * speed * 1.5f);
        stepX = std::clamp(frog.x - x, -bound, bound);
        stepY = std::clamp(frog.y - y, -bound, bound);
        x += stepX;
        y += stepY;
        return;
    }
    // Arrived: it pierces an idle frog and waits on the spot for a busy one.
    if (frog.state == FS_IDLE && frog.PushCommand(FS_PIERCED)) GameObject::SetState(INS_PIERCING);
}

void Insect::Pierce() {
    Frog& frog = Game::Instance().frog;
    const InsectLook* look = LookOf(kind);
    SpriteInfo* info = look != nullptr ? SpriteManager::Instance().GetSpriteInfo(look->piercing) : nullptr;
    if (info == nullptr || frog.deathDone) {
        ChooseFlightState();
        return;
    }
    Point c = frog.GetCurrentPixel();
    x = static_cast<float>(c.x);
    y = static_cast<float>(c.y);
    // animTime is not reset on entering the state: the clock the flight left
    // runs on to the piercing animation's length.
    if (animTime >= info->animLength) {
        ChooseFlightState();
        GameScore::Instance().AddPiercing(this);
    }
}

void Insect::OnEaten(Frog* frog) {
    static const std::string eatSound = "SOUND_FROG_EAT";
    if (Pierces()) {
        GameObject::SetState(INS_APPROACH);
        return;
    }
    // The frog's own sound: it is the one eating.
    SoundEngine::Instance().Play(eatSound, frog != nullptr ? frog->x : x);
    GameScore::Instance().AddInsect(this);
    eaten = true;
}

const std::string& Insect::GetSpriteLabel(bool& mirrored) {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    mirrored = false;
    const InsectLook* look = LookOf(kind);
    if (look == nullptr) {
        DebugLog("Invalid insect type and state detected.\n");
        PostQuit(-1);
        return invisible;
    }
    switch (state) {
        case INS_FLY_LEFT:
        case INS_FLY_UP: return look->fly;
        case INS_FLY_RIGHT:
        case INS_FLY_DOWN: mirrored = true; return look->fly;
        case INS_APPROACH:
            // The look follows the larger component of the last step.
            mirrored = std::abs(stepY) < std::abs(stepX) ? stepX >= 0 : stepY < 0;
            return look->fly;
        case INS_PIERCING: return look->piercing;
        default: return invisible;
    }
}

void Insect::Draw() {
    bool mirrored = false;
    const std::string& label = GetSpriteLabel(mirrored);
    SpriteManager& sprites = SpriteManager::Instance();
    Sprite* sprite = sprites.GetSprite(label, mirrored);
    SpriteInfo* info = sprites.GetSpriteInfo(label);
    float length = info != nullptr ? info->animLength : 0.0f;
    if (length < animTime) animTime -= length;
    if (sprite == nullptr) return;

    Point v = ToPixel(Game::Instance().viewPos);
    int screenHeight = DirectDraw::Instance().height;
    int column = ClampToFar(static_cast<long long>(RoundToPixel(x)) - v.x + Shared().drawOffsetX);
    int row = ClampToFar(static_cast<long long>(screenHeight) + v.y - Shared().drawOffsetY - RoundToPixel(y));
    sprite->animTime = animTime;
    if (!eaten) {
        sprite->Draw(column, row);
        return;
    }
    // Shrinks about its centre.
    float f = shrinkInterval > 0.0f ? shrinkTime / shrinkInterval : 1.0f;
    float s = 1.0f - f;
    float w = static_cast<float>(sprite->GetWidth());
    float h = static_cast<float>(sprite->GetHeight());
    int scaledW = TruncateToInt(w * s);
    int scaledH = TruncateToInt(h * s);
    if (scaledW > 0 && scaledH > 0) {
        sprite->DrawScaled(TruncateToInt(w * f / 2.0f + static_cast<float>(column)),
                           TruncateToInt(h * f / 2.0f + static_cast<float>(row)), scaledW, scaledH);
    }
}
