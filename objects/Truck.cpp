/*
 * Runs a truck on its lane: Attach reads its measures and kill interval, a landing hands out the
 * star and restarts the kill timer, and Update sends the frog a kill command once the timer is
 * due. What differs between kinds comes from one table reached through LookOf. Attach has to come
 * before an Update with the frog aboard, because killInterval is 0 until then and the kill would
 * be due at once.
 */
#include "objects/Truck.h"

#include <cmath>

#include "app/DebugLog.h"
#include "app/Labels.h"
#include "config/SettingsManager.h"
#include "frog/Frog.h"
#include "game/Game.h"
#include "game/GameScore.h"
#include "graphics/DirectDraw.h"
#include "graphics/Sprite.h"
#include "graphics/SpriteManager.h"
#include "sound/SoundEngine.h"
#include "world/ObjectTrack.h"

namespace {

struct TruckLook {
    const char* offsetPrefix;
    const char* anchorKey;
    // Held as strings because GetSpriteLabel returns references to them; the static table in
    // LookOf keeps them alive.
    std::string drive;
    std::string kill;
    int killCommand;
};

// Indexed by kind - TK_TRUCK_GARBAGE; null for any other kind.
const TruckLook* LookOf(int kind) {
    // The rows follow the order of the kind constants, so a new kind needs its row in the same
    // place and a wider range check below.
    static const TruckLook looks[] = {
        {"truckGarbage", "truckGarbageFrogOffsetX", MakeLabel("TRUCK_GARBAGE_DRIVE"), MakeLabel("TRUCK_GARBAGE_KILL"),
         FS_KILL_TRUCK_GARBAGE},
        {"truckChezFred", "truckChezFredFrogOffsetX", MakeLabel("TRUCK_CHEZ_FRED_DRIVE"),
         MakeLabel("TRUCK_CHEZ_FRED_KILL"), FS_KILL_TRUCK_CHEZ_FRED},
        {"truckElectric", "truckElectricFrogOffsetX", MakeLabel("TRUCK_ELECTRIC_DRIVE"),
         MakeLabel("TRUCK_ELECTRIC_KILL"), FS_KILL_TRUCK_ELECTRIC},
        {"truckAquarium", "truckAquariumFrogOffsetX", MakeLabel("TRUCK_AQUARIUM_DRIVE"),
         MakeLabel("TRUCK_AQUARIUM_KILL"), FS_KILL_TRUCK_AQUARIUM},
        {"truckCementMixer", "truckCementMixerFrogOffsetX", MakeLabel("TRUCK_CEMENT_MIXER_DRIVE"),
         MakeLabel("TRUCK_CEMENT_MIXER_KILL"), FS_KILL_TRUCK_CEMENT_MIXER},
    };
    if (kind < TK_TRUCK_GARBAGE || kind > TK_TRUCK_CEMENT_MIXER) return nullptr;
    return &looks[kind - TK_TRUCK_GARBAGE];
}

}  // namespace

bool Truck::Attach(ObjectTrack* newTrack) {
    bool result = RoadObject::Attach(newTrack);
    hasAnchor = true;
    SettingsManager& settings = SettingsManager::Instance();
    const TruckLook* look = LookOf(kind);
    int frogOffset = look != nullptr ? settings.GetInt(look->anchorKey) : 0;
    // Size and shadow offset are shared by all truck kinds; only the sprite offset and the frog's
    // anchor depend on the kind.
    ReadSize("truck");
    ReadShadowOffset("truck");
    if (look != nullptr) ReadOffset(look->offsetPrefix);
    // The frog rides frogOffset units behind the centre.
    bool movingRight = track != nullptr && track->direction == 1;
    // An offset of 20 gives -20 for a truck moving right and +20 otherwise.
    anchorOffsetX = static_cast<float>(movingRight ? -frogOffset : frogOffset);
    killInterval = settings.GetFloat("truckKillTimerInterval");
    starVerticalOffset = TruncateToInt(settings.GetFloat("truckVerticalOffsetStar"));
    frontEndNonBlockWidth = settings.GetFloat("truckFrontEndNonBlockAreaWidth");
    return result;
}

void Truck::OnFrogLands(Frog* /*frog*/) {
    static const std::string pickStar = "SOUND_FROG_PICK_STAR";
    frogOn = true;
    if (hasStar) {
        hasStar = false;
        GameScore::Instance().AddStar(this);
        SoundEngine::Instance().Play(pickStar, x);
    }
    // Every landing starts a full interval; time from an earlier ride does not count.
    killTimer = 0.0f;
}

int Truck::KillCommand() const {
    const TruckLook* look = LookOf(kind);
    return look != nullptr ? look->killCommand : 0;
}

void Truck::Update(float dt) {
    if (state == OS_TRUCK_KILL) {
        // In this state the label is the kill animation's, so the truck drives on normally once
        // that animation has played through. The kill timer stands still meanwhile.
        if (stateTime >= AnimLengthOf(GetSpriteLabel())) SetState(OS_MOVING);
    } else {
        if (frogOn) killTimer += dt;
        // The timer only grows under the frog, so it can only be due while
        // the frog rides; a missing interval setting must not send kill
        // commands to a frog that is somewhere else.
        if (frogOn && killTimer >= killInterval) {
            int command = KillCommand();
            // Only the frog is told; the truck's own state is not changed here.
            if (command != 0) Game::Instance().frog.PushCommand(command);
            // If the frog stays aboard, the next command is due a whole interval later.
            killTimer = 0.0f;
        }
    }
    TrackObject::Update(dt);
}

const std::string& Truck::GetSpriteLabel() {
    static const std::string invisible = MakeLabel("INVISIBLE_OBJECT");
    const TruckLook* look = LookOf(kind);
    if (look != nullptr) {
        if (state == OS_MOVING) return look->drive;
        if (state == OS_TRUCK_KILL) return look->kill;
    }
    // Also reached by a valid kind in a state other than the two above.
    DebugLog("Invalid truck type detected.\n");
    return invisible;
}

void Truck::Draw(float animTime, bool mirrored) {
    static const std::string shadow = MakeLabel("SHADOW_TRUCK");
    static const std::string star = MakeLabel("STAR_TRUCK");
    static const std::string frogLeg = MakeLabel("FROG_LEG");
    if (Game::Instance().shadowsOn) DrawShadow(shadow, mirrored);
    // The shadow is drawn before the body and the star and leg after it, so the overlays lie on
    // top.
    VisualObject::Draw(animTime, mirrored);

    bool legShown = kind == TK_TRUCK_CEMENT_MIXER && state == OS_TRUCK_KILL;
    if (!hasStar && !legShown) return;
    Point p = ToPixel(x, y);
    Point v = ToPixel(Game::Instance().viewPos);
    int screenHeight = DirectDraw::Instance().height;
    SpriteManager& sprites = SpriteManager::Instance();
    if (hasStar) {
        // The star floats over the anchor, where the frog would sit.
        Sprite* sprite = sprites.GetSprite(star, mirrored);
        if (sprite != nullptr) {
            sprite->animTime = stateTime;
            // With p.x = 300, an anchor of -20 and v.x = 100 the star is centred at 180. A larger
            // starVerticalOffset raises it, and the long long sums cannot overflow int before the
            // clamp.
            sprite->DrawCentered(ClampToFar(static_cast<long long>(p.x) + TruncateToInt(anchorOffsetX) - v.x),
                                 ClampToFar(static_cast<long long>(screenHeight) + v.y - p.y - starVerticalOffset));
        }
    }
    if (legShown) {
        Sprite* sprite = sprites.GetSprite(frogLeg, mirrored);
        if (sprite != nullptr) {
            // The leg shares the body's clock and offsets, so it stays in step with the kill
            // animation.
            sprite->animTime = animTime;
            sprite->Draw(ClampToFar(static_cast<long long>(p.x) - v.x + offsetX),
                         ClampToFar(static_cast<long long>(screenHeight) + v.y - offsetY - p.y));
        }
    }
}

bool Truck::Contains(int px, int py) {
    float s = GetTrackSpeed();
    float fx = static_cast<float>(px);
    int w = width;
    bool inFront = (s >= 0.0f && fx > x) || (s < 0.0f && fx < x);
    // Width 100 and a non-block width of 20 leave 80, so the front reaches 40 units from the
    // centre while the rear keeps 50. Speed 0 counts as moving right.
    if (inFront) w = TruncateToInt(static_cast<float>(w) - frontEndNonBlockWidth);
    return static_cast<float>(w) >= 2.0f * std::fabs(fx - x) &&
           static_cast<float>(height) >= 2.0f * std::fabs(static_cast<float>(py) - y);
}

bool Truck::IsBlocking(int px, int py) {
    float s = GetTrackSpeed();
    float fx = static_cast<float>(px);
    // Only the front half blocks (centre column included); the rear is where the frog boards.
    if (s >= 0.0f && fx < x) return false;
    if (s < 0.0f && fx > x) return false;
    // With x = 200, width 100 and a non-block width of 20, a truck moving right blocks from 200 to
    // 240.
    return Contains(px, py);
}
