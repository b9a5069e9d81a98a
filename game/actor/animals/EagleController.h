#pragma once
#include "game/actor/animals/PetController.h"

// A flying pet: it flies straight at its target while out of range; in range it hovers near a point, dives at
// the target, climbs back to a new point, and so on. It hurts whatever body part it collides with.
// Its body flies with gravity switched off and falls once the eagle is dead.
class EagleController : public PetController {
    REFLECT_TYPE(EagleController)

    class EagleMoving : public PetState {
    public:
        Kind kind() const override { return Kind::Moving; }
        void UpdateState(PetController* controller) override;
    };

    class EagleAttack : public PetState {
    public:
        Kind kind() const override { return Kind::Attack; }
        void EnterState(PetController* controller) override;
        void UpdateState(PetController* controller) override;
        bool diving() const { return moveToTarget; }
        engine::Vec3 holdPoint() const { return attackHoldPoint; }

    private:
        float delta = 0;
        engine::Vec3 attackHoldPoint{};
        engine::Ref<engine::Transform> TargetAttack;
        bool moveToTarget = false;
    };

    void StartFight() override;
    void Attack() override {}
    void Dead() override;

    // Hover and return points: up to this far to either side, and this far up (or, high up, down).
    static constexpr float kHoldSpread = 5;
    static constexpr float kHighAbove = 10;
    static constexpr float kDiveFactor = 4;
    static constexpr float kDiveEnd = 1;
    static constexpr float kHoldReached = 0.5f;

protected:
    std::unique_ptr<PetState> NewState(PetState::Kind kind) const override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    // Flies towards `point` at `factor` times the cruising speed factor.
    void FlyTowards(engine::Vec3 point, float factor);
    void Hold();
};
