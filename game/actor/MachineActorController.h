#pragma once
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/data/UIEvent.h"
#include "game/actor/ActorController.h"

class BattleController;
namespace engine {
class Rigidbody2D;
}

// Base of every war machine and siege engine: shared fields, the target choice, the default shot, the hurt
// and destroyed effects and the machine's death. Subclasses drive it.
class MachineActorController : public ActorController {
    REFLECT_TYPE(MachineActorController)
    engine::UIEvent OnDestroyObjects;
    engine::UIEvent OnHurtObjects;
    bool isRotating = false;
    engine::Ref<engine::GameObject> HurtEffect;
    engine::Ref<engine::GameObject> destroyedEffect;
    float Force = 20;
    engine::Ref<engine::Transform> shootPoint;
    engine::AssetRef<engine::Template> spearObject;
    float deltaTime = 0;
    float delayTime = 1;

    virtual void ActivateHurt();
    // Leaves the team now (the controller goes at the end of the frame); the wreck goes 3 s later.
    virtual void Destroy();
    // The default shot: one projectile thrown up and forward at 45 degrees.
    virtual void Shoot();

    static float GetObjectRotation(engine::Vec2 direction);
    // The nearest enemy measured from the machine's root to each enemy's body; null without one.
    ActorController* GetTargetTransform();

    bool destroyed() const { return destroyed_; }
    // +1 for a blue machine, -1 for a red one: the way it faces and drives.
    float TeamSign() const { return TeamSide(); }

    static constexpr float kWreckDelay = 3.0f;
    static constexpr float kDefaultShotLifetime = 3.0f;

protected:
    void Start() override;
    // The battle of this scene, looked up again when it was not there yet.
    BattleController* Battle();
    // A new `spearObject` at the muzzle, its root on this side's weapon layer, counted as a shot. Null
    // (with a log line) when the machine has no projectile or no muzzle.
    engine::GameObject* Launch(engine::Vec3 position, float rotation);
    engine::GameObject* LaunchFromMuzzle(float rotation);
    // Thrown along its own right axis turned 45 degrees forward, at a whole speed from 7 to 14.
    engine::GameObject* LaunchAtFixedAngle(float lifetime);
    static void SetVelocity(engine::GameObject* projectile, engine::Vec2 velocity);
    static engine::Vec2 RightOf(const engine::GameObject* projectile);

private:
    engine::Ref<BattleController> battle_;
    bool destroyed_ = false;
};
