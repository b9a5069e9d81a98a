#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "game/actor/weapon/WeaponData.h"

class HumanActorController;

// Gives a human fighter template its equipment as soon as it appears: the first weapon and the first shield
// of the list (equipping marks the fighter, so later ones of a kind are refused).
class AutoAttachEquipment : public engine::Component {
    REFLECT_TYPE(AutoAttachEquipment)
    std::vector<engine::AssetRef<WeaponData>> equipItems;

    void Quip(const WeaponData* data);

protected:
    void Start() override;

private:
    engine::Ref<HumanActorController> controller;
};
