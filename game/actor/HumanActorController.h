#pragma once
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/ActorController.h"
#include "game/actor/HumanActorState.h"
#include "game/actor/weapon/ActorWeapon.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"

class Balance;
class HumanSoundController;

// Drives a humanoid fighter: waits for pick-ups before the fight, then walks to the nearest enemy and lets
// its weapon behaviour attack while that enemy is within reach. Also the equipping operations.
class HumanActorController : public ActorController {
    REFLECT_TYPE(HumanActorController)
    std::unique_ptr<HumanActorState> currentState;
    engine::Ref<HumanSoundController> soundController;
    engine::Ref<ActorWeapon> currentWeaponController;
    float attackRange = 1;
    engine::Ref<engine::Animator> anim;
    bool autoAttack = false;
    engine::Ref<engine::Transform> risePoint;
    engine::Ref<engine::GameObject> Head, Body, LUpperHand, RUpperHand, LLowerHand, RLowerHand, LUpperLeg, RUpperLeg,
        LlowerLeg, RLowerLeg, LFoot, RFoot;
    bool isAttacking = false;
    bool weaponPicked = false;
    bool shieldPicked = false;
    bool petPicked = false;
    const WeaponData* shieldData = nullptr;  // the shield it carries, so a battle laid out again can hand it back
    int losedPath = 0;
    float force = 20000;
    engine::Ref<engine::Rigidbody2D> LowerLegL, LowerLegR;
    engine::Ref<engine::GameObject> lefthandWp, righthanWp, headWp;
    engine::Ref<engine::Transform> LeftHandPoint, RightHanPoint, headPoint;
    engine::Ref<ActorController> currentTarget;
    float _direction = 0;
    bool showLog = false;
    engine::Ref<Balance> leftHandBalance, rightHandBalance;
    std::vector<engine::Ref<engine::SpriteRenderer>> _renderer;

    // The side it faces as ±1; facing straight up or down (0) counts as its own side's way, not one fixed
    // side's.
    int _directionInt() const { return _direction > 0 || (_direction == 0 && TeamSide() > 0) ? 1 : -1; }
    // From the body to what it last faced (the target's body while it fights).
    engine::Vec3 facedDelta() const { return dir; }

    void StartFight();
    void ChangeState(std::unique_ptr<HumanActorState> newState);
    ActorController* GetTargetTransform();
    // Horizontal distance to the target's body; beyond `exactUpTo` it may be a lower bound (see
    // DistanceToBodyOf).
    float DistanceFromEnemy(float exactUpTo = std::numeric_limits<float>::infinity());
    float Direction();
    float Direction(engine::Transform* target);
    float DirectionByTeam();
    void PartiallyDead(BodyPath* path) override;
    void JumpUp();
    bool checkHasWeapon() const;
    void PlayAttackSound();
    void AttackFromAnim();
    void SetPickupTarget(engine::Transform* target);
    bool IsBareHanded() const override;
    void FaceTeamSide() override;

    // Equipping.
    void ApplyFreeHand();
    void ApplyStableWeapon(const WeaponData* wp);
    void ApplyRangedWeapon(const WeaponData* wp);
    void AppyShield(const WeaponData* data);

    // Riding: seats the figure with its rise point on `targetPoint` and pins its torso to that point's body;
    // SetPos only puts it back there.
    void SetAllKnematic(engine::Transform* targetPoint);
    void SetPos(engine::Transform* targetPoint);

    // Helpers for the states and weapons.
    template <class W>
    bool HoldsExactly() const {
        const ActorWeapon* w = currentWeaponController.get();
        return w && typeid(*w) == typeid(W);
    }
    float WeaponRange() const;
    // Where the figure stands: midway between its feet while both are on it (leaning into a walk, the torso
    // runs ahead of them), else under its body.
    float StandingX() const;
    void SetAnimBool(const char* name, bool value);
    void SetAnimFloat(const char* name, float value);
    // The animation parameters set every frame.
    void SetAnimMoving(bool moving);
    void SetAnimDirection(float direction);

    // Sorting orders of held pieces.
    static constexpr int kLeftOrder = 2;
    static constexpr int kRightOrder = 9;

protected:
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateBodyDirection(float direction);
    void FaceVector(engine::Vec3 delta);
    template <class W>
    void ApplyWeapon(const WeaponData* wp, bool withHead);
    engine::GameObject* PlacePiece(const engine::Template* piece, engine::Transform* point, const WeaponData* wp,
                                   int order);
    void ReplaceBehaviour(ActorWeapon* next, const WeaponData* data);
    void SetSimulated(bool on);
    void MoveRisePointTo(engine::Transform& targetPoint);

    engine::Vec3 dir{};
    engine::AnimatorParameterName movingParameter_{"isMoving"}, directionParameter_{"Direction"};
    engine::Ref<engine::GameObject> shieldObjects;
    // A state replaced while it ran stays alive until the controller's next frame.
    std::unique_ptr<HumanActorState> retiredState_;
    engine::Ref<BattleController> fightSource_;
    engine::EventToken fightToken_{};
    // Whether an active weapon object hangs in the figure, valid while the figure's subtree is unchanged.
    struct WeaponMemo {
        bool valid = false;
        bool has = false;
        uint64_t structure = 0;
    };
    mutable WeaponMemo weaponMemo_;
};
