#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collision2D.h"

class WeaponController;

// A striking part of a weapon (a blade, a head): hurts a body part once per contact, and again only after
// one of its contacts has ended.
class WeaponElement : public engine::Component {
    REFLECT_TYPE(WeaponElement)
    engine::Ref<WeaponController> controller;

protected:
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    bool currentTakeDamage = false;
};
