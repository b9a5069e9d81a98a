/*
 * Runs the shared course of a placed hazard: mark it gone off, tell the listener, hurt and push
 * the parts in reach, remove the object. Trigger lets one caller through, but Blast neither checks
 * nor sets that flag, so subclasses guard their own calls. AwayFromContact builds a push for Blast
 * to apply.
 */
#include "game/machine/Hazard.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/body/BodyPath.h"

REFLECT(Hazard, engine::Component) { t.Field("data", &Hazard::data); }

int Hazard::DrawDamage() const {
    const WeaponData* record = data.get();
    // Bounds 10 and 15 give 10 to 14; without a record the damage is 0, yet Blast still pushes.
    return record ? engine::Random::Range(record->weapponBaseDamage, record->weapponmaxDamageDamage) : 0;
}

BodyPath* Hazard::PartOf(const engine::Collision2D& collision) {
    return collision.gameObject ? collision.gameObject->GetComponent<BodyPath>() : nullptr;
}

bool Hazard::Trigger() {
    if (currentTakeDamage) return false;
    currentTakeDamage = true;
    WentOff();
    return true;
}

void Hazard::WentOff() {
    if (listener_) listener_(*this);
}

void Hazard::Blast(const engine::AssetRef<engine::Template>& fx, float radius, const Push& push) {
    engine::Vec3 centre = transform().position();
    if (const engine::Template* effect = fx.get()) {
        float ownRotation = effect->tree().nodes.empty() ? 0.0f : effect->tree().nodes.front().rotation;
        engine::Instantiate(effect, {centre.x, centre.y, 0}, ownRotation);
    }
    std::vector<BodyPath*> hurt;
    for (engine::Collider2D* collider : engine::Physics2D::OverlapCircleAll(centre.xy(), radius)) {
        auto* part = collider->gameObject().GetComponent<BodyPath>();
        // A part with several colliders in reach is pushed once, through the first one found.
        if (!part || std::find(hurt.begin(), hurt.end(), part) != hurt.end()) continue;
        hurt.push_back(part);
        part->TakeDamage(DrawDamage());
        if (engine::Rigidbody2D* body = collider->attachedRigidbody()) push(*body);
    }
    engine::Destroy(&gameObject());
}

Hazard::Push Hazard::AwayFromContact(const engine::Collision2D& collision, float force) {
    engine::Vec2 normal{}, point = collision.transform() ? collision.transform()->position().xy() : engine::Vec2{};
    if (collision.contactCount() > 0) {
        normal = collision.GetContact(0).normal;
        point = collision.GetContact(0).point;
    }
    // Captured by value, so the push can outlive the collision. Normal (0, 1) and force 200 give
    // (0, -200); without contacts the force is zero.
    return [normal, point, force](engine::Rigidbody2D& body) { body.AddForceAtPosition(normal * -force, point); };
}
