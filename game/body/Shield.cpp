#include "game/body/Shield.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/HumanActorController.h"

REFLECT(Shield, BodyPath) {}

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
    handBalance->targetRotation = facing * kArmAngle;
    handBalance->force = kArmForce;
    r = arm.GetComponent<engine::SpriteRenderer>();
}

void Shield::Update() {
    BodyPath::Update();
    auto* owner = dynamic_cast<HumanActorController*>(controller.get());
    if (!owner) return;
    if (handBalance) handBalance->targetRotation = owner->_direction * kArmAngle;
    SetWeaponeDirection(static_cast<float>(owner->_directionInt()));
}

void Shield::SetWeaponeDirection(float direction) {
    engine::Vec3 scale{1, direction > 0 ? 1.0f : -1.0f, 1};
    if (!(transform().localScale() == scale)) transform().SetLocalScale(scale);  // a new scale re-attaches colliders
}

void Shield::TakeDamage(int dmg) { BodyPath::TakeDamage(dmg); }

void Shield::Dead() {
    if (auto* rb = GetComponent<engine::Rigidbody2D>()) rb->SetIsKinematic(false);
    if (handBalance) engine::Destroy(handBalance.get());
    engine::Destroy(&gameObject(), kRemoveDelay);
    transform().SetParent(nullptr);
}
