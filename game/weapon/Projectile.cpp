#include "game/weapon/Projectile.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/DamageSource.h"
#include "game/battle/ShotReport.h"
#include "game/body/BodyPath.h"

REFLECT(Projectile, engine::Component) {}

BodyPath* Projectile::PartOf(const engine::Collision2D& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<BodyPath>() : nullptr;
}

engine::Rigidbody2D* Projectile::body() const { return GetComponent<engine::Rigidbody2D>(); }

// Overrides must call this, or both the arena check and the sweep stop.
void Projectile::FixedUpdate() {
    if (OutOfArena()) {
        Vanish();
        return;
    }
    engine::Rigidbody2D* rb = body();
    if (ended_ || destroyQueued() || !rb || !rb->simulated || rb->destroyQueued()) {
        // Forgets the old start point, so if the body moves again later the first step only
        // records a position and does not sweep across the gap.
        sweeping_ = false;
        return;
    }
    Sweep(*rb);
}

// Removals wait for the end of the frame, so every contact of one step runs its rule.
void Projectile::OnCollisionEnter2D(const engine::Collision2D& collision) { OnContact(collision); }

void Projectile::OnContact(const engine::Collision2D&) {}

// Between two steps the body moved from sweepFrom_ to where it is; anything solid it crossed on the way is a
// contact the step missed. With continuous collision on, bullet bodies need no help.
void Projectile::Sweep(engine::Rigidbody2D& rb) {
    engine::Vec2 now = rb.position();
    bool continuous = engine::PhysicsWorld::Exists() && engine::PhysicsWorld::Get().continuousPhysics();
    if (sweeping_ && !(continuous && rb.isBullet)) {
        // A little past where the body stopped: Box2D counts a touch within its polygons' skin, and a shot
        // that ends its step on a surface must be caught here whichever way it flew, not by the rounding
        // of which side of the surface the step left it.
        engine::Vec2 travel = now - sweepFrom_;
        float length = travel.Length();
        engine::Vec2 end = length > 1e-6f ? now + travel * (kSkin / length) : now;
        engine::RaycastHit2D hit = engine::Physics2D::Linecast(sweepFrom_, end, CollidingLayers(), &rb);
        if (hit) {
            engine::Collision2D c;
            c.collider = hit.collider;
            c.otherCollider = GetComponent<engine::Collider2D>();
            c.rigidbody = hit.collider->attachedRigidbody();
            c.otherRigidbody = &rb;
            c.gameObject = &hit.collider->gameObject();
            c.relativeVelocity = rb.velocity() * -1.0f;
            c.contacts.push_back({hit.point, hit.normal, c.relativeVelocity});
            transform().SetPosition({hit.point.x, hit.point.y, transform().position().z});
            sweepFrom_ = hit.point;
            OnContact(c);
            return;
        }
    }
    sweepFrom_ = now;
    sweeping_ = true;
}

int Projectile::CollidingLayers() const {
    int own = gameObject().layer();
    unsigned mask = 0;
    // Builds one bit per layer that may collide with ours; if only layer 3 is ignored, the mask is
    // 0xFFFFFFF7.
    for (int layer = 0; layer < 32; ++layer)
        if (!engine::Physics2D::GetIgnoreLayerCollision(own, layer)) mask |= 1u << layer;
    return static_cast<int>(mask);
}

bool Projectile::OutOfArena() const {
    engine::Vec3 p = transform().position();
    return std::fabs(p.x) > kArenaHalfWidth || p.y > kArenaTop || p.y < kArenaBottom;
}

void Projectile::Hurt(BodyPath& part, const engine::Collision2D& collision, int damage, float push) {
    // The part may be destroyed by its own TakeDamage; this reference then turns empty, and
    // neither a hit nor a push follows.
    engine::Ref<BodyPath> target(&part);
    int before = part.currentHelth;
    {
        // The shooter is named as the source for this one call; the scope closes before the hit is
        // counted.
        DamageSource::Scope scope(shooter.get());
        part.TakeDamage(damage);
    }
    if (!target) return;
    if (target->currentHelth < before) ShotReport::Hit(shooter.get());
    if (collision.contactCount() == 0) return;
    if (auto* rb = target->GetComponent<engine::Rigidbody2D>()) {
        const engine::ContactPoint2D& c = collision.GetContact(0);
        // With normal (-1, 0), a push of -500 gives a force of (500, 0).
        rb->AddForceAtPosition(c.normal * push, c.point);
    }
}

void Projectile::StopMoving() {
    if (auto* rb = body()) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
    }
}

void Projectile::LoseBody(bool orParents) {
    ended_ = true;
    engine::Rigidbody2D* rb = orParents ? GetComponentInParent<engine::Rigidbody2D>() : body();
    engine::Collider2D* collider =
        orParents ? GetComponentInParent<engine::Collider2D>() : GetComponent<engine::Collider2D>();
    if (rb) {
        rb->SetVelocity({});
        rb->SetAngularVelocity(0);
        // Out of the world at the next step already; the component itself goes at the end of the frame.
        rb->simulated = false;
        engine::Destroy(rb);
    }
    if (collider) engine::Destroy(collider);
}

void Projectile::StickTo(const engine::Collision2D& collision) {
    if (engine::Transform* t = collision.transform()) transform().SetParent(t, true);
}

void Projectile::Vanish() {
    ended_ = true;
    // Several rules may ask for removal in one frame; it is queued once.
    if (!gameObject().destroyQueued()) engine::Destroy(&gameObject());
}

void Projectile::Spawn(const engine::AssetRef<engine::Template>& effect, engine::Vec3 at, float rotation) const {
    if (const engine::Template* t = effect.get()) engine::Instantiate(t, at, rotation);
}

void Projectile::FaceTravel(engine::Vec3& lasPos, engine::Transform& turned) const {
    engine::Vec3 now = transform().position();
    // Travel from (0, 0) to (1, 1) gives 45 degrees; no travel gives 0.
    float angle = std::atan2(now.y - lasPos.y, now.x - lasPos.x) * 180.0f / 3.14159265f;
    turned.SetRotation(angle);
    lasPos = now;
}
