#pragma once
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/GameTypes.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/body/BodyPath.h"

class PlacementHistory;
class SpawnItemController;

// Both armies as they stood when Fight was pressed: every placed unit, ride and hazard with its place,
// what each human held or rode, and what the field did to them before the fight (each part's wounds and
// bleeding, the limbs that came off). The fallen and the hazards that went off are not part of it, nor
// are pick-ups left lying (the fight clears them).
class BattleLayout {
public:
    struct Unit {
        size_t record = 0;  // in the placement history
        const WeaponData* item = nullptr;
        engine::Vec3 at{};
        const WeaponData* weapon = nullptr;  // taken from a pick-up or given by its template
        const WeaponData* shield = nullptr;
        std::optional<size_t> rider;  // a ride: the unit seated on it
        std::optional<engine::Vec2> stood;  // where a fighter's body stood (it walks to pick-ups, it falls)
        struct Part {
            std::optional<BodyPath::Wounds> wounds;  // none: whole (not yet given its health when captured)
            bool lost = false;                       // came off the figure
        };
        std::vector<Part> parts;  // in the order the template makes them
        std::optional<BodyPath::Wounds> shieldWounds;
        int lostParts() const;
    };
    // The objects Place made, in unit order (null where nothing could be placed), and each one's parts in
    // its template's order (null where a part came off before the fight).
    struct Placed {
        std::vector<engine::GameObject*> objects;
        std::vector<std::vector<engine::Ref<BodyPath>>> parts;
    };

    static BattleLayout Capture(PlacementHistory& history);
    // A layout read back (a replay file); each unit names the history record it is laid out for.
    static BattleLayout FromUnits(std::vector<Unit> units) {
        BattleLayout out;
        out.units_ = std::move(units);
        return out;
    }
    void SetRecord(size_t unit, size_t record) { units_[unit].record = record; }
    // Places every unit through the spawn controller (raising its OnItemPlaced), hands back what they held
    // and gives them their wounds again; objects and parts in unit order (null where nothing could be placed).
    // They are made in MakingOrder.
    Placed Place(SpawnItemController& spawn, Team first = Team::BlueTeam) const;
    // The order units are made in, as indices into units(). What is made first updates first, is met first in
    // the rosters and comes first in the physics solver, so the order must favour neither side and must not
    // follow the order the player placed in: the sides alternate, `first` leading, each side from its
    // front line outwards (ties in place order).
    std::vector<size_t> MakingOrder(Team first) const;

    const std::vector<Unit>& units() const { return units_; }
    static Team Side(const Unit& unit);
    bool empty() const { return units_.empty(); }
    // Items dropped as pick-ups: a weapon, shield or armour taken or timed out still belongs to its layout.
    static bool IsPickUp(const WeaponData& item);
    // The transform that says where a fighter stands (its body), or null for what is not a fighter.
    static engine::Transform* BodyOf(engine::GameObject* go);
    // A fighter that has not gone further than this from where it came to rest still stands there.
    static constexpr float kStill = 0.25f;

private:
    // A fighter that fell or a hazard that went off before the fight.
    static bool Spent(const PlacementHistory& history, size_t record);
    static void CaptureWounds(Unit& unit, const PlacementHistory& history);
    static void Wound(std::vector<engine::Ref<BodyPath>>& parts, const Unit& unit);
    static void WoundShield(engine::GameObject* made, const Unit& unit);
    static void Equip(engine::GameObject* made, const Unit& unit);
    static void MoveTo(engine::GameObject* made, const Unit& unit);
    // The ride a fighter was made seated on, or null.
    static engine::GameObject* SeatOf(engine::GameObject* made);
    std::vector<Unit> units_;
};
