#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/physics/Collision2D.h"
#include "game/actor/weapon/WeaponData.h"

class BodyPath;
namespace engine {
class Rigidbody2D;
}

// A placed hazard that belongs to no fighter: armed from the moment it is placed, it goes off once, at the
// first contact its class accepts, and hurts any body part it reaches with damage from its own item record.
class Hazard : public engine::Component {
    REFLECT_TYPE(Hazard)
    engine::AssetRef<WeaponData> data;

    // Goes off on this contact.
    virtual void TakeDamage(const engine::Collision2D& collision) = 0;
    bool triggered() const { return currentTakeDamage; }
    // Gone off for good: nothing of it is left to set off.
    virtual bool spent() const { return currentTakeDamage; }

    // Told each time a hazard goes off (a battle's report); one listener at a time, empty removes it.
    using Listener = std::function<void(const Hazard& hazard)>;
    static void SetListener(Listener listener) { listener_ = std::move(listener); }

protected:
    // A whole number from the record's lower bound up to (not including) its upper bound.
    int DrawDamage() const;
    static BodyPath* PartOf(const engine::Collision2D& collision);
    // Marks the hazard spent; false when it already was.
    bool Trigger();
    // Tells the listener of a blast (Trigger does for the first).
    void WentOff();

    using Push = std::function<void(engine::Rigidbody2D& body)>;
    // The effect at the hazard, then damage to every body part with a collider within `radius` (each part
    // once), each pushed by `push`; then the hazard goes.
    void Blast(const engine::AssetRef<engine::Template>& fx, float radius, const Push& push);
    // The push of a blast set off by a contact: away from the contact, at the contact point.
    static Push AwayFromContact(const engine::Collision2D& collision, float force);

private:
    bool currentTakeDamage = false;
    static inline Listener listener_;
};
