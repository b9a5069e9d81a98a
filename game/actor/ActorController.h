#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/data/Reflection.h"
#include "engine/render/SpriteRenderer.h"
#include <cstdint>
#include <vector>
#include "game/GameTypes.h"

class BodyPath;

// Base of every combatant: its side and the part whose position stands for the whole figure.
class ActorController : public engine::Component {
    REFLECT_TYPE(ActorController)
    Team currentTeam = Team::RedTeam;
    // The reference part (the torso for figures): target search, facing and distance checks use it.
    engine::Ref<engine::Transform> bodyTransform;

    // Stores the side, moves the combatant's active hierarchy to that side's body layer and turns it to
    // face its side's way.
    void SetTeam(Team current);
    // Layer 7 for blue, 6 for red, on every active object under `targetTransform` (itself included).
    static void SetTeam(engine::Transform* targetTransform, Team targetTeam);

    // Turns the combatant to the way its side faces with nobody to face. A combatant is made (and enabled)
    // before it is given its side, so what it did for the default side is put right here.
    virtual void FaceTeamSide() {}
    // Told by a limb that died; combatants that care override it.
    virtual void PartiallyDead(BodyPath* path);
    // Whether a hit on one of its hands counts: only a fighter fighting with bare hands is hurt there.
    virtual bool IsBareHanded() const { return false; }

    // ---- shared by every controller that chooses targets ----
    engine::Transform& BodyOrRoot() const;
    engine::Vec3 BodyPosition() const { return BodyOrRoot().position(); }
    // How far the interval of a repeated attack strays either way from its nominal length, as a share of it.
    static constexpr float kRhythmSpread = 0.1f;
    // 1 for blue, -1 for red: the side a combatant faces with nobody to face.
    float TeamSide() const { return currentTeam == Team::BlueTeam ? 1.0f : -1.0f; }
    // The nearest member of the other side's roster by straight distance between bodies; ties go to the
    // earlier entry. None when that roster is empty or its first entry is already gone.
    ActorController* NearestEnemy() const { return NearestEnemy(BodyPosition()); }
    // The same measured from `from` (a machine measures from its root).
    ActorController* NearestEnemy(engine::Vec3 from) const;
    // From this body to the point of the target's body collider closest to it: the full distance in the
    // plane, or only its horizontal part.
    float DistanceToBodyOf(const ActorController& target, bool horizontalOnly) const;
    // The same, measured exactly only where it could be at most `exactUpTo`: a target whose collider's box
    // lies wholly farther gives a lower bound above `exactUpTo` instead, which compares with any limit up
    // to `exactUpTo` as the exact distance would.
    float DistanceToBodyOf(const ActorController& target, bool horizontalOnly, float exactUpTo) const;
    // The x part of the unit vector from this body to the target's, 0 when the two nearly coincide.
    float FacingTowards(const ActorController& target) const;
    static float FacingOf(engine::Vec3 delta);
    // Mirrors every active sprite of the figure when `direction` is below 0, except weapon objects and
    // shields, which mirror themselves; `renderers` receives the sprites seen.
    void FlipFigure(float direction, std::vector<engine::Ref<engine::SpriteRenderer>>& renderers);

private:
    // The nearest enemy found this frame, for the same roster and the same own position: several states ask
    // within one frame, and positions only change in the physics step.
    struct TargetMemo {
        long frame = -1;
        const void* roster = nullptr;
        size_t size = 0;
        engine::Vec3 from{};
        engine::Ref<ActorController> best;
    };
    mutable TargetMemo targetMemo_;
    // The flip last applied to the sprites, valid while nothing in the scene changed shape.
    struct FlipMemo {
        bool valid = false;
        bool flip = false;
        uint64_t structure = 0;
    } flipMemo_;
};
