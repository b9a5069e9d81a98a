/*
 * Runs an animal fighter from its placement to its death. The battle's start event, or a check two
 * seconds after Start, takes the pet out of Waiting. From then on each frame updates the current
 * state and then chooses between running and attacking by the distance to the nearest enemy. The
 * states call back into the controller for facing, speed and the bite, which hurts an enemy part
 * found in the bite area. Subclasses change the behaviour by overriding the attack, the death, the
 * frame step or the set of states.
 */
#include "game/actor/animals/PetController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/actor/animals/PetBodyPath.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"

REFLECT(PetController, ActorController) {
    t.Field("moveSpeed", &PetController::moveSpeed)
        .Field("attackRange", &PetController::attackRange)
        .Field("attackDuration", &PetController::attackDuration)
        .Field("soundController", &PetController::soundController)
        .Field("bodyPath", &PetController::bodyPath)
        .Field("hitBox", &PetController::hitBox)
        .Field("damage", &PetController::damage)
        .Field("showLog", &PetController::showLog);
    t.Method("StartFight", &PetController::StartFight).Method("Attack", &PetController::Attack);
}

using Kind = PetState::Kind;

// Listening from the moment it exists: Fight lays the armies out afresh and starts the battle in the same frame,
// before any of the new pets has started, and a pet the player placed before Fight must not set off 2 s late.
void PetController::Awake() {
    // With no battle in the scene the reference stays empty, and then neither the event nor
    // StartProcess starts this pet.
    if (auto* battle = engine::FindObjectOfType<BattleController>()) {
        fightSource_ = battle;
        fightToken_ = battle->OnStartFight.AddListener(this, [this] { StartFight(); });
    }
}

// Two pets of one kind meeting head on would otherwise be the same animal, mirrored, every battle.
void PetController::Start() {
    stride_ = engine::Random::Around(1.0f, kStrideSpread);
    StartCoroutine(StartProcess());
}

engine::Routine PetController::StartProcess() {
    rb = GetComponent<engine::Rigidbody2D>();
    if (!rb) {
        // The body may sit on a child instead of the root; the first one found is driven.
        auto bodies = GetComponentsInChildren<engine::Rigidbody2D>();
        if (!bodies.empty()) rb = bodies.front();
    }
    animator = GetComponent<engine::Animator>();
    if (bodyPath) bodyPath->Init(this);
    // Body, animator and body part are set up before this wait because the fight can start during
    // it.
    co_await engine::Wait(2);
    // Placed during the battle; one that heard the fight start is already on its way.
    if (fightSource_ && fightSource_->isBattle && In(Kind::Waiting)) StartFight();
}

void PetController::OnDestroy() {
    // The listener captures this pet, so it has to be removed before the pet is gone.
    if (fightSource_) fightSource_->OnStartFight.RemoveListener(fightToken_);
}

void PetController::StartFight() { ChangeState(NewState(Kind::Moving)); }

std::unique_ptr<PetState> PetController::NewState(Kind kind) const {
    switch (kind) {
        case Kind::Waiting: return std::make_unique<pet::Waiting>();
        case Kind::Idle: return std::make_unique<pet::Idle>();
        case Kind::Moving: return std::make_unique<pet::Moving>();
        case Kind::Attack: return std::make_unique<pet::Attack>();
    }
    return nullptr;
}

void PetController::ChangeState(std::unique_ptr<PetState> targetState) {
    if (currentState) currentState->ExitState(this);
    // The outgoing state is parked, not freed, so a change made from inside its own UpdateState
    // doesn't delete the object still running. Update frees it on the next frame, when no state
    // method is on the stack.
    retiredState_ = std::move(currentState);
    currentState = std::move(targetState);
    if (currentState) currentState->EnterState(this);
}

void PetController::Update() {
    retiredState_.reset();
    UpdateController();
}

void PetController::UpdateController() {
    if (transform().position().y > kHeightLimit) engine::Destroy(&gameObject());
    if (!alive) return;
    UpdateStates();
}

void PetController::UpdateStates() {
    if (!currentState) return;
    currentState->UpdateState(this);
    if (In(Kind::Waiting)) return;
    if (!GetTargetTransform()) {
        if (!In(Kind::Moving)) ChangeState(NewState(Kind::Moving));
        UpdateBodyDirection(TeamSide());
        return;
    }
    // The one-unit gap keeps a pet at the edge of its range from flickering between states. With a
    // range of 5 it attacks below 5 and runs again above 6; in between it keeps the state it has.
    if (DistanceFromEnemy() < attackRange) {
        if (!In(Kind::Attack)) ChangeState(NewState(Kind::Attack));
    } else if (DistanceFromEnemy() > attackRange + 1) {
        if (!In(Kind::Moving)) ChangeState(NewState(Kind::Moving));
    }
    if (In(Kind::Attack) || In(Kind::Moving)) Direction();
}

ActorController* PetController::GetTargetTransform() const { return NearestEnemy(); }

float PetController::DistanceFromEnemy() {
    ActorController* target = GetTargetTransform();
    // Zero for no target counts as in range, so Moving stands still. UpdateStates tests for a
    // target first and so never attacks on this zero.
    return target ? DistanceToBodyOf(*target, false) : 0;
}

float PetController::Direction() {
    ActorController* target = GetTargetTransform();
    float d = target ? FacingTowards(*target) : TeamSide();
    UpdateBodyDirection(d);
    return d;
}

float PetController::DirectionByTeam() {
    UpdateBodyDirection(TeamSide());
    return TeamSide();
}

// The art faces left, so facing right (or straight on) mirrors the pet.
void PetController::UpdateBodyDirection(float currentDirection) {
    engine::Vec3 s = transform().localScale();
    // Built from the magnitude, so repeated calls with the same direction don't flip the pet back.
    float x = std::fabs(s.x);
    transform().SetLocalScale({currentDirection < 0 ? x : -x, s.y, s.z});
}

// The factor per reference frame raised to the frames in `seconds` (whole frames multiplied, the rest
// interpolated), so a glide comes down as fast at any frame rate and game speed.
float PetController::CarriedVerticalSpeed(float verticalSpeed, float seconds) const {
    // Example: a moveSpeed of 30 with stride 1 gives 0.5 per frame. Over 1.5 reference frames the
    // whole frame keeps 0.5 and the half frame 1 - 0.5 * 0.5 = 0.75, so 0.375 remains and a fall
    // of -8 becomes -3.
    float perFrame = std::max(moveSpeed * stride_ * kReferenceFrame, 0.0f);
    if (perFrame >= 1 || seconds <= 0) return verticalSpeed;
    float frames = seconds / kReferenceFrame;
    float kept = 1;
    for (; frames >= 1; frames -= 1) kept *= perFrame;
    kept *= 1 - (1 - perFrame) * frames;
    return verticalSpeed * kept;
}

bool PetController::OurTeam(const BodyPath* path) const {
    // Sides are told apart by layer, so the part's object and the pet's root must each be on their
    // side's layer.
    return path && path->gameObject().layer() == gameObject().layer();
}

std::vector<BodyPath*> PetController::EnemyPartsInHitBox() {
    std::vector<BodyPath*> parts;
    if (!hitBox) return parts;
    std::vector<engine::Collider2D*> found = engine::Physics2D::OverlapCollider(*hitBox, kBiteSlots);
    engine::Log::Info(gameObject().name + ": " + std::to_string(found.size()) + " colliders in reach");
    if (static_cast<int>(found.size()) == kBiteSlots) return parts;
    // The list holds colliders, not parts: one whose object has no BodyPath is skipped, and a part
    // is listed once for each of its colliders found.
    for (engine::Collider2D* c : found)
        if (auto* part = c->gameObject().GetComponent<BodyPath>(); part && !OurTeam(part)) parts.push_back(part);
    return parts;
}

// The sound plays even when nothing is in reach, and one bite hurts just the first enemy part.
void PetController::Bit() {
    if (soundController) soundController->PlatAttack();
    std::vector<BodyPath*> parts = EnemyPartsInHitBox();
    if (parts.empty()) return;
    DamageSource::Scope scope(this);
    parts.front()->TakeDamage(damage);
}

void PetController::Attack() { Bit(); }

void PetController::Dead() {
    // Further calls do nothing, so the death animation, sound and removal happen once. The
    // controller is destroyed without the delay, while the body stays for three seconds.
    if (!alive) return;
    alive = false;
    SetAnimTrigger("dead");
    if (soundController) soundController->PlayDead();
    engine::Destroy(&gameObject(), 3);
    engine::Destroy(this);
}

void PetController::SetAnimBool(const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void PetController::SetAnimTrigger(const char* name) {
    if (animator) animator->SetTrigger(name);
}

// ---- states -------------------------------------------------------------------------------------------

namespace pet {

void Waiting::UpdateState(PetController* controller) { controller->UpdateBodyDirection(controller->TeamSide()); }

void Attack::EnterState(PetController* controller) {
    // The timer belongs to the state object, so a pet that leaves its range and returns waits a
    // whole interval again.
    wait = engine::Random::Around(controller->attackDuration, PetController::kRhythmSpread);
}

void Attack::UpdateState(PetController* controller) {
    delta += engine::Time::deltaTime;
    if (delta <= wait) return;
    controller->SetAnimTrigger("attack");
    delta = 0;
    wait = engine::Random::Around(controller->attackDuration, PetController::kRhythmSpread);
    controller->Attack();
}

// The run sets the horizontal speed and brakes a slow pet's fall; it never lifts a pet by itself.
void Moving::UpdateState(PetController* controller) {
    if (controller->DistanceFromEnemy() <= controller->attackRange) {
        // Moving has no ExitState, so the running animation is ended here, before UpdateStates can
        // switch to Attack.
        controller->SetAnimBool("isMoving", false);
        return;
    }
    controller->SetAnimBool("isMoving", true);
    if (!controller->rb) return;
    // Direction also turns the pet, so the way it faces and the way it runs come from one value.
    float vx = controller->Direction() * controller->RunSpeed();
    float vy = controller->CarriedVerticalSpeed(controller->rb->velocity().y, engine::Time::deltaTime);
    controller->rb->SetVelocity({vx, vy});
}

}  // namespace pet
