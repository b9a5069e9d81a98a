/*
 * Works pair by pair on colliders: Start switches off contacts inside this object's own hierarchy,
 * and the collision callback adds a pair when a "Player" object first touches.
 */
#include "game/body/IgnoreCollision.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

REFLECT(IgnoreCollision, engine::Component) {}

void IgnoreCollision::Start() {
    auto colliders = GetComponentsInChildren<engine::Collider2D>();
    // Starting j after i visits each pair once and skips a collider paired with itself: three
    // colliders give (0,1), (0,2) and (1,2).
    for (size_t i = 0; i < colliders.size(); ++i)
        for (size_t j = i + 1; j < colliders.size(); ++j) engine::Physics2D::IgnoreCollision(colliders[i], colliders[j]);
}

void IgnoreCollision::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!collision.gameObject || !collision.gameObject->CompareTag("Player")) return;
    auto* mine = GetComponent<engine::Collider2D>();
    auto* theirs = collision.gameObject->GetComponent<engine::Collider2D>();
    if (mine && theirs) engine::Physics2D::IgnoreCollision(mine, theirs);
}
