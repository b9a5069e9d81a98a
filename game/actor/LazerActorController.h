#pragma once
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/ActorController.h"
#include "game/actor/LazerActorState.h"

class BattleController;

// A big fighter that holds no weapon and moves by nothing but physics: while an enemy is within range it
// fires a beam every `attackDelay` seconds from a muzzle on the side it faces. The toilet monster and the
// titan are this, each with its own state classes and, for the monster, a sound.
class LazerActorController : public ActorController {
    REFLECT_TYPE(LazerActorController)
    std::unique_ptr<LazerActorState> currentState;
    engine::Ref<engine::Rigidbody2D> BasePath;  // carried; not read
    float attackRange = 2;
    float moveSpeed = 0;  // carried; not read
    float attackDelay = 1;
    engine::Ref<engine::LineRenderer> lazer;
    std::vector<engine::Ref<engine::Transform>> rightFire;
    std::vector<engine::Ref<engine::Transform>> leftFire;
    engine::AssetRef<engine::Template> bullet;  // carried; not read
    int attackMask = 6;  // layers 1 and 2, no team's: each template names the enemy's body layer
    int lazerDamage = 100;
    int lazerForce = 200;
    engine::Ref<ActorController> currentTarget;
    float _direction = 0;

    void StartFight();
    void ChangeState(std::unique_ptr<LazerActorState> state);
    ActorController* GetTargetTransform();
    // Beyond `exactUpTo` the distance may be a lower bound (see DistanceToBodyOf).
    float DistanceFromEnemy(float exactUpTo = std::numeric_limits<float>::infinity());
    float Direction();
    void Fire();
    // Draws the beam from `start` to `end`, hurts and pushes what it hit, and hides the beam 0.15 s later.
    engine::Routine FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start, engine::Vec2 end,
                                engine::Vec2 normal);
    // The attack state's timer: fires once `attackdelta` passes `attackDelay`, then starts again from 0.
    void AttackTick(float& attackdelta);

    bool In(LazerActorState::Kind kind) const { return currentState && currentState->kind() == kind; }

    static constexpr float kBeamShown = 0.15f;
    static constexpr engine::Vec2 kHidden{99, 0};

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual std::unique_ptr<LazerActorState> NewState(LazerActorState::Kind kind) const = 0;
    // Each beam as it is drawn.
    virtual void OnLazer() {}

private:
    engine::Transform* PickMuzzle(const std::vector<engine::Transform*>& muzzles) const;

    std::vector<engine::Ref<engine::SpriteRenderer>> _renderer;
    std::unique_ptr<LazerActorState> retiredState_;
    engine::Ref<BattleController> fightSource_;
    engine::EventToken fightToken_{};
};
