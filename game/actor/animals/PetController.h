#pragma once
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/ActorController.h"
#include "game/actor/animals/AnimalSoundController.h"
#include "game/actor/animals/IAnimal.h"
#include "game/actor/animals/PetState.h"

class BattleController;
class BodyPath;
class PetBodyPath;

// An animal fighter: one body, one breakable part, a bite area. It waits for the fight, then runs at the
// nearest enemy by setting its body's velocity and bites on a timer while that enemy is in range.
class PetController : public ActorController, public IAnimal {
    REFLECT_TYPE(PetController)
    engine::Ref<engine::Rigidbody2D> rb;
    std::unique_ptr<PetState> currentState = std::make_unique<pet::Waiting>();
    float moveSpeed = 5;
    float attackRange = 5;
    engine::Ref<engine::Animator> animator;
    float attackDuration = 2;
    engine::Ref<AnimalSoundController> soundController;
    bool alive = true;
    engine::Ref<PetBodyPath> bodyPath;
    engine::Ref<engine::BoxCollider2D> hitBox;
    int damage = 100;
    bool showLog = false;

    virtual void Attack();
    virtual void Dead();
    virtual void StartFight();
    virtual void UpdateController();
    virtual float DistanceFromEnemy();

    void Bit();
    bool OurTeam(const BodyPath* path) const;
    ActorController* GetTargetTransform() const;
    float Direction();
    float DirectionByTeam();
    void UpdateBodyDirection(float currentDirection);
    void ChangeState(std::unique_ptr<PetState> targetState);

    bool In(PetState::Kind kind) const { return currentState && currentState->kind() == kind; }
    void SetAnimBool(const char* name, bool value);
    void SetAnimTrigger(const char* name);
    // The speed of a run at `factor` times the pet's speed factor, in units per second; each pet runs a little
    // faster or slower than its kind's `moveSpeed` (its stride, drawn when it starts).
    float RunSpeed(float factor = 1) const { return moveSpeed * stride_ * factor * kReferenceFrame; }
    // The vertical speed a running pet keeps after `seconds`: the run scales it by the pet's speed factor per
    // reference frame. A factor below 1 brakes a fall, so a slow pet placed high glides down as it runs; at 1 or
    // more it keeps its speed (gravity alone), as a larger factor would fling a pet upwards ever faster.
    float CarriedVerticalSpeed(float verticalSpeed, float seconds) const;
    // How far a pet's stride strays either way from its kind's, as a share of it.
    static constexpr float kStrideSpread = 0.05f;

    // Speed factors are given per frame of this length, so a pet runs as fast at any frame rate and game speed.
    static constexpr float kReferenceFrame = 1.0f / 60.0f;
    // A pet that has left the field upwards is removed.
    static constexpr float kHeightLimit = 100;
    // Slots of the bite area's overlap list; a full list bites nothing.
    static constexpr int kBiteSlots = 99;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // The states of this kind of pet.
    virtual std::unique_ptr<PetState> NewState(PetState::Kind kind) const;
    // Steps of every frame after the pet's own checks: the state, then the choice between running and attacking.
    void UpdateStates();
    // Enemy parts overlapping the bite area, in result order; none when the list is full.
    std::vector<BodyPath*> EnemyPartsInHitBox();

private:
    engine::Routine StartProcess();

    float stride_ = 1;
    std::unique_ptr<PetState> retiredState_;
    engine::Ref<BattleController> fightSource_;
    engine::EventToken fightToken_{};
};
