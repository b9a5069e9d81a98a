#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/GameTypes.h"
#include "game/actor/weapon/WeaponData.h"

class HumanActorController;

// An item lying on the field for a side. Its own side's waiting fighters walk to it; the first human whose
// body touches it takes it, whatever its side.
class PickUpItem : public engine::Component {
    REFLECT_TYPE(PickUpItem)
    Team currentTeam = Team::RedTeam;
    engine::AssetRef<WeaponData> dat;
    bool isReady = false;
    bool keepObject = false;

    void SetInit(const WeaponData* data, Team team);
    void SetTeam(Team team) { currentTeam = team; }

    // Seconds an item that is not kept lies on the field.
    static constexpr float kLifetime = 5;

protected:
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Routine StartProcess();
    void Touched(engine::GameObject* other);
    // Equips `h` when it can take this item; false leaves the item lying.
    bool GiveTo(HumanActorController& h, const WeaponData& data);
    void Taken();
    bool isAvaiable = true;
};
