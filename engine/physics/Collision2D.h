#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// One point of a contact as the receiver sees it.
struct ContactPoint2D {
    Vec2 point;
    // Points from the other collider towards the receiver: -normal x f pushes the other body away.
    Vec2 normal;
    // Velocity of the other body relative to the receiver's, at this point, just before the impact.
    Vec2 relativeVelocity;
};

// A contact as delivered to OnCollisionEnter2D / OnCollisionExit2D of the receiver's components.
struct Collision2D {
    Ref<Collider2D> collider;        // the other collider
    Ref<Collider2D> otherCollider;   // the receiver's own collider
    Ref<Rigidbody2D> rigidbody;      // the other collider's body (empty for a static collider)
    Ref<Rigidbody2D> otherRigidbody; // the receiver's body
    Ref<GameObject> gameObject;      // the other collider's object
    // Velocity of the other body relative to the receiver's, just before the impact.
    Vec2 relativeVelocity;
    // Empty for an exit.
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
    Transform* transform() const { return gameObject ? &gameObject->transform() : nullptr; }
};

}  // namespace engine
