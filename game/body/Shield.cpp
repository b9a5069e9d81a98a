#include "game/body/Shield.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"

REFLECT(Shield, BodyPath) {}

namespace {
// Whether the segment from a to b crosses the box of half extents `half` about `centre` (all in one frame).
bool SegmentCrossesBox(engine::Vec2 a, engine::Vec2 b, engine::Vec2 centre, engine::Vec2 half) {
    const float start[2] = {a.x - centre.x, a.y - centre.y};
    const float along[2] = {b.x - a.x, b.y - a.y};
    const float extent[2] = {half.x, half.y};
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(along[axis]) < 1e-9f) {
            if (std::fabs(start[axis]) > extent[axis]) return false;
            continue;
        }
        float t0 = (-extent[axis] - start[axis]) / along[axis];
        float t1 = (extent[axis] - start[axis]) / along[axis];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}
}  // namespace

void Shield::Init(ActorController* _controller) {
    BodyPath::Init(_controller);
    // A shield equipped before its fighter's first frame is initialised again by the fighter's start; the arm
    // keeps the balance it was given.
    if (handBalance) return;
    Balance* old = GetComponentInParent<Balance>();
    if (!old) return;
    engine::GameObject& arm = old->gameObject();
    engine::Destroy(old);
    handBalance = arm.AddComponent<Balance>();
    // Raised on the side the fighter faces from the start, as every later frame holds it.
    auto* owner = dynamic_cast<HumanActorController*>(_controller);
    float facing = owner ? owner->_direction : _controller ? _controller->TeamSide() : 1.0f;
    handBalance->force = kArmForce;
    r = arm.GetComponent<engine::SpriteRenderer>();
    TakeUpShoulderAndWrist(arm);
    HoldArm(facing);
}

// The shoulder is the balanced part above the forearm, the wrist the body the shield rides on below it.
void Shield::TakeUpShoulderAndWrist(engine::GameObject& forearm) {
    if (engine::Transform* up = forearm.transform().parent())
        if (Balance* shoulder = up->gameObject().GetComponent<Balance>()) {
            shoulderBalance_ = shoulder;
            shoulderRest_ = shoulder->targetRotation;
        }
    engine::Transform* holder = transform().parent();
    auto* hand = holder ? holder->gameObject().GetComponentInParent<engine::Rigidbody2D>() : nullptr;
    if (!hand || &hand->gameObject() == &forearm || hand->gameObject().GetComponent<Balance>()) return;
    wristBalance_ = hand->gameObject().AddComponent<Balance>();
    wristBalance_->force = kArmForce;
}

// The forearm follows the line to the target; shoulder and wrist only take its side, so the shield stays
// upright and at chest height however high or low the target stands.
void Shield::HoldArm(float facing) {
    float side = facing > 0 ? 1.0f : -1.0f;
    if (handBalance) handBalance->targetRotation = facing * kArmAngle;
    if (shoulderBalance_) shoulderBalance_->targetRotation = side * kShoulderAngle;
    if (wristBalance_) wristBalance_->targetRotation = side * kWristAngle;
}

void Shield::Update() {
    BodyPath::Update();
    auto* owner = dynamic_cast<HumanActorController*>(controller.get());
    if (!owner) return;
    HoldArm(owner->_direction);
    SetWeaponeDirection(static_cast<float>(owner->_directionInt()));
}

void Shield::LateUpdate() {
    auto* owner = dynamic_cast<HumanActorController*>(controller.get());
    if (owner && currentHelth > 0) HoldArm(owner->_direction);
}

void Shield::SetWeaponeDirection(float direction) {
    // A direction of zero counts as negative and flips the shield.
    engine::Vec3 scale{1, direction > 0 ? 1.0f : -1.0f, 1};
    if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);  // a new scale re-attaches colliders
}

void Shield::TakeDamage(int dmg) { BodyPath::TakeDamage(dmg); }

Shield* Shield::Guarding(const BodyPath& part, engine::Vec2 grip, engine::Vec2 struck) {
    if (dynamic_cast<const Shield*>(&part) || !part.controller) return nullptr;
    for (Shield* shield : part.controller->GetComponentsInChildren<Shield>())
        if (shield->Covers(grip, struck)) return shield;
    return nullptr;
}

bool Shield::Covers(engine::Vec2 a, engine::Vec2 b) const {
    if (currentHelth <= 0 || !controller || !transform().parent()) return false;
    const auto* box = GetComponent<engine::BoxCollider2D>();
    if (!box || !box->enabled()) return false;
    return SegmentCrossesBox(transform().InverseTransformPoint(a), transform().InverseTransformPoint(b), box->offset,
                             box->size * 0.5f);
}

void Shield::LetArmDown() {
    if (handBalance) engine::Destroy(handBalance.get());
    if (wristBalance_) engine::Destroy(wristBalance_.get());
    if (shoulderBalance_) shoulderBalance_->targetRotation = shoulderRest_;
    shoulderBalance_ = nullptr;
}

void Shield::Dead() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(false);
    LetArmDown();
    engine::Destroy(&gameObject(), kRemoveDelay);
    transform().SetParent(nullptr);
}
