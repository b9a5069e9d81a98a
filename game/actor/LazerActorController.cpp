/*
 * Runs a fighter that shoots a horizontal beam, as a state machine of waiting, walking and
 * attacking. StartFight ends the waiting, and Update then switches between the other two by
 * distance to the nearest enemy. AttackTick counts up to the next shot and calls Fire, which casts
 * a ray and, on a hit, starts the FireProcess coroutine that shows the beam, deals the damage and
 * hides the beam again.
 */
#include "game/actor/LazerActorController.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"
#include "game/battle/ShotReport.h"
#include "game/body/BodyPath.h"

REFLECT(LazerActorController, ActorController) {
    t.Field("BasePath", &LazerActorController::BasePath)
        .Field("attackRange", &LazerActorController::attackRange)
        .Field("moveSpeed", &LazerActorController::moveSpeed)
        .Field("attackDelay", &LazerActorController::attackDelay)
        .Field("lazer", &LazerActorController::lazer)
        .Field("rightFire", &LazerActorController::rightFire)
        .Field("leftFire", &LazerActorController::leftFire)
        .Field("bullet", &LazerActorController::bullet)
        .Field("attackMask", &LazerActorController::attackMask)
        .Field("lazerDamage", &LazerActorController::lazerDamage)
        .Field("lazerForce", &LazerActorController::lazerForce);
    t.Method("StartFight", &LazerActorController::StartFight).Method("Fire", &LazerActorController::Fire);
}

using Kind = LazerActorState::Kind;

void LazerActorController::Start() {
    // Set before StartFight can be reached, through the listener or the check at the end.
    ChangeState(NewState(Kind::Waiting));
    if (auto* battle = engine::FindObjectOfType<BattleController>()) {
        fightSource_ = battle;
        fightToken_ = battle->OnStartFight.AddListener(this, [this] { StartFight(); });
    }
    for (BodyPath* part : GetComponentsInChildren<BodyPath>()) part->Init(this);
    // There is no target yet, so this turns the figure to its team's side.
    Direction();
    if (fightSource_ && fightSource_->isBattle) StartFight();
}

void LazerActorController::OnDestroy() {
    if (fightSource_) fightSource_->OnStartFight.RemoveListener(fightToken_);
    if (lazer) engine::Destroy(lazer.get());
}

void LazerActorController::StartFight() { ChangeState(NewState(Kind::Locomotion)); }

void LazerActorController::ChangeState(std::unique_ptr<LazerActorState> state) {
    // The replaced state is kept until the next Update, so a state may call this from its own
    // UpdateState.
    if (currentState) currentState->ExitState(this);
    retiredState_ = std::move(currentState);
    currentState = std::move(state);
    if (currentState) currentState->BeginState(this);
}

// The range test reads the target of the previous frame, so a fight's first frame changes nothing.
void LazerActorController::Update() {
    retiredState_.reset();
    if (!currentState) return;
    currentState->UpdateState(this);
    // Distance never ends the waiting; that takes StartFight or another explicit ChangeState.
    if (In(Kind::Waiting)) return;
    // With attackRange 8, attacking starts below 8 and walking resumes above 9. In between the
    // state stays, which prevents flickering.
    float distance = DistanceFromEnemy(attackRange + 1);
    if (distance < attackRange && currentTarget) {
        if (!In(Kind::Attack)) ChangeState(NewState(Kind::Attack));
    } else if (distance > attackRange + 1) {
        if (!In(Kind::Locomotion)) ChangeState(NewState(Kind::Locomotion));
    }
    if (In(Kind::Attack) || In(Kind::Locomotion)) {
        Direction();
        GetTargetTransform();
    }
}

ActorController* LazerActorController::GetTargetTransform() {
    ActorController* nearest = NearestEnemy();
    if (currentTarget.get() != nearest) currentTarget = nearest;  // the same one needs no new reference
    return currentTarget.get();
}

float LazerActorController::DistanceFromEnemy(float exactUpTo) {
    if (!currentTarget) return 0;
    ActorController* target = GetTargetTransform();
    // Unlike the human fighter, this one passes false, so height differences count.
    return target ? DistanceToBodyOf(*target, false, exactUpTo) : 0;
}

float LazerActorController::Direction() {
    _direction = currentTarget ? FacingTowards(*currentTarget) : TeamSide();
    FlipFigure(_direction, _renderer);
    return _direction;
}

void LazerActorController::AttackTick(float& attackdelta) {
    attackdelta += engine::Time::deltaTime;
    // The caller owns the timer. With a delay of 1 and frames of 0.4 it reads 0.4, 0.8, 1.2, fires
    // on the third and restarts from 0, not 0.2. It restarts even if the shot hits nothing.
    if (attackdelta <= attackDelay) return;
    Fire();
    attackdelta = 0;
}

engine::Transform* LazerActorController::PickMuzzle(const std::vector<engine::Transform*>& muzzles) const {
    // The list must not be empty, which Fire checks first. The upper bound is exclusive: three
    // muzzles give index 0, 1 or 2.
    return muzzles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(muzzles.size())))];
}

// Facing exactly 0 uses the left muzzles and casts to the left with them, never along a zero direction.
void LazerActorController::Fire() {
    bool right = _direction > 0;
    std::vector<engine::Transform*> muzzles;
    for (const auto& m : right ? rightFire : leftFire)
        if (m) muzzles.push_back(m.get());
    if (muzzles.empty()) {
        engine::Log::Info(gameObject().name + ": no " + (right ? "right" : "left") + " muzzle to fire from");
        return;
    }
    engine::Vec2 origin = PickMuzzle(muzzles)->position().xy();
    // The ray reaches one unit past attackRange, which covers the band where Update still keeps
    // the attack state.
    engine::RaycastHit2D hit =
        engine::Physics2D::Raycast(origin, {right ? 1.0f : -1.0f, 0}, attackRange + 1, attackMask);
    // A miss shows no beam and reports no shot.
    if (!hit) return;
    // Picked anew, so with several muzzles the beam may start from a different one than the ray.
    engine::Vec2 start = PickMuzzle(muzzles)->position().xy();
    StartCoroutine(FireProcess(hit.collider, start, hit.point, hit.normal));
}

engine::Routine LazerActorController::FireProcess(engine::Ref<engine::Collider2D> hit, engine::Vec2 start,
                                                 engine::Vec2 end, engine::Vec2 normal) {
    if (lazer) lazer->SetPositions({start, end});
    OnLazer();
    ShotReport::Shot(this);
    if (hit)
        if (auto* part = hit->gameObject().GetComponent<BodyPath>()) {
            {
                // The inner block ends the scope before the push below.
                DamageSource::Scope scope(this);
                // A hit is reported only if health really fell, which the value from before shows.
                int before = part->currentHelth;
                // A lazerDamage of 10 deals 10 to 19.
                part->TakeDamage(engine::Random::RangeInclusive(lazerDamage, 2 * lazerDamage - 1));
                if (part->currentHelth < before) ShotReport::Hit(this);
            }
            // Tested again because the damage may have destroyed the collider.
            if (hit)
                if (auto* body = hit->gameObject().GetComponent<engine::Rigidbody2D>())
                    body->AddForceAtPosition(normal * -static_cast<float>(lazerForce), end);
        }
    co_await engine::Wait(kBeamShown);
    // The beam object may have gone during the wait, hence the new test.
    if (lazer) lazer->SetPositions({kHidden, kHidden});
}
