#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "game/GameTypes.h"
#include "game/Singleton.h"
#include "game/actor/weapon/WeaponData.h"

class ActorController;
class HumanActorController;

// Turns the selected item and a battlefield tap into objects on the field, holds the player's coins and
// switches the battlefield's map variant. Endless war buys at the bases through EndlessWarSpawnItem.
class SpawnItemController : public Singleton<SpawnItemController> {
    REFLECT_TYPE(SpawnItemController)
    bool lockRed = false;
    std::vector<engine::Ref<engine::GameObject>> maps;
    engine::Ref<engine::Component> redTeamController;
    engine::AssetRef<engine::Template> spawnEffect;
    const WeaponData* currentSelected = nullptr;
    engine::Ref<engine::GameObject> spawner;
    // A tap placed something: the item, where (on the ground line at the lowest), the side and the object made.
    engine::Event<const WeaponData*, engine::Vec3, Team, engine::GameObject*> OnItemPlaced;

    int currentCoin() const { return m_currentCoin; }
    void setCurrentCoin(int value) { m_currentCoin = value < 0 ? 0 : value; }

    void Click(engine::Vec2 screenPos);
    void SpawnClick(engine::Vec2 worldPos);
    // Places an item at a point already on the field, as a tap there would, without the tap's sound, effect
    // or OnItemPlaced (an undone placement put back, a battle laid out again); null when nothing was made.
    engine::GameObject* Place(const WeaponData& item, engine::Vec3 at);
    // In endless war fighters, machines and pets wait for room in the roster ("Team is full" for the player).
    void EndlessWarSpawnItem(const WeaponData* spawnData, Team targetTeam);
    // Subtracts `value` in the modes that charge; income is a negative value.
    void UpdateCoin(int value);
    void SetMap(int targetMapIndex);
    void SetData(const WeaponData* dat) { currentSelected = dat; }
    static bool IsPointerOverUIObject();
    // Fighters count against the team cap; everything else is placed however full the team is.
    static bool IsFighter(const WeaponData& item);
    // What a base purchase adds to its team's roster: fighters, machines and pets.
    static bool JoinsRoster(const WeaponData& item);
    // Turns a placed object into its mirror image about its own vertical axis (scale and rotation): how a
    // template made for one side stands on the other.
    static void Mirror(engine::GameObject* go);
    // The team's roster holds the battle's team cap.
    bool TeamFull(Team team) const;

    static constexpr float kTapDelay = 2;  // taps in a scene's first seconds place nothing
    static constexpr float kBaseX = 28;
    static constexpr float kBaseY = 5;
    static constexpr const char* kTeamFull = "Team is full";

protected:
    void Start() override;

private:
    engine::Routine StartRoutine();
    bool ChargingMode() const;
    // Places by kind at p, on the red side or the blue one; the object made, or null (a full team).
    engine::GameObject* PlaceAt(const WeaponData& item, engine::Vec3 p, bool red);
    engine::GameObject* PlaceFighter(const WeaponData& item, engine::Vec3 p, bool red);
    engine::GameObject* Spawn(const engine::Template* tmpl, engine::Vec3 p) const;
    void Register(engine::GameObject* go, Team team) const;
    void Ally(engine::GameObject* go, Team team) const;
    void EquipAtBase(const WeaponData& item, Team team);
    HumanActorController* EligibleFighter(Team team, bool forShield) const;
    void TellOpponent(const WeaponData& item) const;
    static void SetLayerTree(engine::GameObject* go, int layer);

    int m_currentCoin = 0;
    engine::Ref<HumanActorController> lastRedTeamActor;
    bool listening_ = false;
};
