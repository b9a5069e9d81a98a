#pragma once
#include "game/body/BodyPath.h"

class Tower;

// The one body part of a tower: hits refresh the tower's health display, and its death is the tower's.
class TowerBodyPath : public BodyPath {
    REFLECT_TYPE(TowerBodyPath)
    void Init(ActorController* _controller) override;
    void TakeDamage(int dmg) override;
    void Dead() override;

private:
    engine::Ref<Tower> tower;
};
