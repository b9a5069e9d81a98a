#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/Template.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/ActorController.h"

class BodyPath;

// What every thrown or fired object shares: contacts reach one rule per class, a swept check per step keeps
// a fast one from passing through a thin part when continuous collision is off, and nothing that leaves the
// arena lives on. The helpers are the rules' vocabulary: hurt a part, lose the body, stick, vanish.
class Projectile : public engine::Component {
    REFLECT_TYPE(Projectile)
    // Credited with what this projectile hurts; empty once that fighter is gone.
    engine::Ref<ActorController> shooter;

    // Beyond these the projectile is past the kill zones or far above the field, and is removed.
    static constexpr float kArenaHalfWidth = 80;
    static constexpr float kSkin = 0.01f;  // Box2D's polygon skin (b2_polygonRadius)
    static constexpr float kArenaTop = 80;
    static constexpr float kArenaBottom = -60;

    static BodyPath* PartOf(const engine::Collision2D& collision);
    // True once a rule ended this projectile's flight (it burst, vanished, stuck or lost its body).
    bool ended() const { return ended_; }

protected:
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // The class's contact rule, for contacts the physics reported and for those the sweep found.
    virtual void OnContact(const engine::Collision2D& collision);

    // Deals `damage` to the part as the shooter and pushes the part by `push` times the contact normal at the
    // contact point (negative values push it away from the projectile). Counts a hit when the part lost health.
    void Hurt(BodyPath& part, const engine::Collision2D& collision, int damage, float push);
    // Stops moving and gives up the rigid body and colliders: the first found on this object or, with
    // `orParents`, on its parents.
    void LoseBody(bool orParents = false);
    // Rides along with the touched object from now on.
    void StickTo(const engine::Collision2D& collision);
    void Vanish();
    void StopMoving();
    void Spawn(const engine::AssetRef<engine::Template>& effect, engine::Vec3 at, float rotation) const;
    // Turns `turned` along the travel since `lasPos`, then moves `lasPos` on.
    void FaceTravel(engine::Vec3& lasPos, engine::Transform& turned) const;
    engine::Rigidbody2D* body() const;

private:
    void Sweep(engine::Rigidbody2D& rb);
    bool OutOfArena() const;
    int CollidingLayers() const;

    engine::Vec2 sweepFrom_{};
    bool sweeping_ = false;
    bool ended_ = false;
};
