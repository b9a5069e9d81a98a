#include "game/battle/BattleLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/actor/weapon/FreeHand.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/SpawnItemController.h"
#include "game/body/Body.h"
#include "game/body/HeadPath.h"
#include "game/body/Shield.h"
#include "game/machine/Hazard.h"

namespace {
engine::Vec2 Snapped(engine::Vec2 p) {
    constexpr float kGrid = 0.1f;
    return {std::round(p.x / kGrid) * kGrid, std::round(p.y / kGrid) * kGrid};
}

// A standing fighter keeps creeping by a few hundredths of a unit for seconds after it lands, so any point
// read at Fight depends on how long the player waited. One that is still where it came to rest is laid out
// there, whatever the wait; one that has left that spot (walked to a pick-up, was shoved) starts where it is.
// The grid takes up the last hairs between runs that placed at another phase of the physics step.
engine::Vec2 StoodAt(engine::Vec2 now, const std::optional<engine::Vec2>& rested) {
    if (rested && engine::Vec2::Distance(now, *rested) <= BattleLayout::kStill) return Snapped(*rested);
    return Snapped(now);
}
}  // namespace

bool BattleLayout::IsPickUp(const WeaponData& item) {
    switch (item.type) {
        case weapon_type::stabbing:
        case weapon_type::ranged:
        case weapon_type::equipment:
        case weapon_type::shield:
        case weapon_type::armor: return true;
        default: return false;
    }
}

BattleLayout BattleLayout::Capture(PlacementHistory& history) {
    BattleLayout out;
    for (size_t record : history.LiveRecords()) {
        const PlacementHistory::Placed& p = history.record(record);
        if (IsPickUp(*p.item) || Spent(history, record)) continue;
        Unit u;
        u.record = record;
        u.item = p.item;
        u.at = p.at;
        if (auto* h = p.object->GetComponentInChildren<HumanActorController>()) {
            const ActorWeapon* w = h->currentWeaponController.get();
            if (h->weaponPicked && w && !h->IsBareHanded()) u.weapon = w->Data;
            if (h->shieldPicked) u.shield = h->shieldData;
        }
        if (engine::Transform* body = BodyOf(p.object.get())) u.stood = StoodAt(body->position().xy(), p.rested);
        CaptureWounds(u, history);
        out.units_.push_back(u);
    }
    // A ride names its rider by the rider's place in the layout.
    for (Unit& u : out.units_) {
        auto* ride = history.record(u.record).object->GetComponentInChildren<RiseAnimals>();
        HumanActorController* holder = ride ? ride->holder.get() : nullptr;
        for (size_t i = 0; holder && i < out.units_.size(); ++i)
            if (history.record(out.units_[i].record).object->GetComponentInChildren<HumanActorController>() == holder)
                u.rider = i;
    }
    return out;
}

Team BattleLayout::Side(const Unit& unit) { return unit.at.x > 0 ? Team::RedTeam : Team::BlueTeam; }

std::vector<size_t> BattleLayout::MakingOrder(Team first) const {
    std::vector<size_t> sides[2];
    for (size_t i = 0; i < units_.size(); ++i) sides[Side(units_[i]) == first ? 0 : 1].push_back(i);
    for (auto& side : sides)
        std::stable_sort(side.begin(), side.end(), [this](size_t a, size_t b) {
            const engine::Vec3 &pa = units_[a].at, &pb = units_[b].at;
            float da = std::fabs(pa.x), db = std::fabs(pb.x);
            return da < db || (da == db && pa.y < pb.y);
        });
    std::vector<size_t> order;
    order.reserve(units_.size());
    for (size_t k = 0; k < std::max(sides[0].size(), sides[1].size()); ++k)
        for (const auto& side : sides)
            if (k < side.size()) order.push_back(side[k]);
    return order;
}

BattleLayout::Placed BattleLayout::Place(SpawnItemController& spawn, Team first) const {
    Placed out;
    out.objects.assign(units_.size(), nullptr);
    out.parts.resize(units_.size());
    std::vector<engine::GameObject*>& made = out.objects;
    const std::vector<size_t> order = MakingOrder(first);
    for (size_t i : order) {
        const Unit& u = units_[i];
        engine::GameObject* go = spawn.Place(*u.item, u.at);
        std::vector<engine::Ref<BodyPath>> parts = PlacementHistory::PartsOf(go);
        Wound(parts, u);
        MoveTo(go, u);
        Equip(go, u);
        WoundShield(go, u);
        made[i] = go;
        out.parts[i] = std::move(parts);
    }
    // Told in place order: the battle report lists the fighters so.
    for (size_t i = 0; i < units_.size(); ++i)
        if (made[i]) spawn.OnItemPlaced.Invoke(units_[i].item, units_[i].at, Side(units_[i]), made[i]);
    for (size_t i : order) {
        if (!units_[i].rider || !made[i] || !made[*units_[i].rider]) continue;
        auto* ride = made[i]->GetComponentInChildren<RiseAnimals>();
        auto* rider = made[*units_[i].rider]->GetComponentInChildren<HumanActorController>();
        if (ride && rider) ride->ApplyToActor(rider);
    }
    return out;
}

bool BattleLayout::Spent(const PlacementHistory& history, size_t record) {
    const PlacementHistory::Placed& p = history.record(record);
    switch (p.item->type) {
        case weapon_type::character:
        case weapon_type::machine:
        case weapon_type::Pet:
        case weapon_type::Tian: break;
        default: {
            // Asked of hazards only: a fighter whose foot a trap shut on carries the spent trap in its figure.
            auto* hazard = p.object->GetComponentInChildren<Hazard>();
            return hazard && hazard->spent();
        }
    }
    if (!p.object->GetComponentInChildren<ActorController>()) return true;
    // A torso or head that died this frame takes its controller away only at the frame's end.
    for (const auto& part : p.parts)
        if (part && part->controller && part->currentHelth <= 0 &&
            (dynamic_cast<Body*>(part.get()) || dynamic_cast<HeadPath*>(part.get())))
            return true;
    return false;
}

// A part that is no longer in the figure came off (its own death, or the limb above it died).
void BattleLayout::CaptureWounds(Unit& unit, const PlacementHistory& history) {
    const PlacementHistory::Placed& p = history.record(unit.record);
    engine::Transform& root = p.object->transform();
    for (const auto& part : p.parts) {
        Unit::Part state;
        state.lost = !part || !part->isAlive() || !part->transform().IsChildOf(root);
        if (!state.lost && part->controller) state.wounds = part->wounds();
        unit.parts.push_back(state);
    }
    if (auto* shield = p.object->GetComponentInChildren<Shield>())
        if (shield->controller && shield->isAlive()) unit.shieldWounds = shield->wounds();
}

int BattleLayout::Unit::lostParts() const {
    int n = 0;
    for (const Part& part : parts) n += part.lost ? 1 : 0;
    return n;
}

// Before the new figure's first physics step: the limbs it lost are not there at all, and the rest start
// from their wounds when the fighter gives them their health.
void BattleLayout::Wound(std::vector<engine::Ref<BodyPath>>& parts, const Unit& unit) {
    std::vector<engine::Ref<engine::GameObject>> lost;
    for (size_t i = 0; i < parts.size() && i < unit.parts.size(); ++i) {
        if (!parts[i]) continue;
        if (unit.parts[i].lost)
            lost.emplace_back(&parts[i]->gameObject());
        else if (unit.parts[i].wounds)
            parts[i]->CarryWounds(*unit.parts[i].wounds);
    }
    if (!lost.empty()) engine::Engine::Get().DestroyImmediate(lost);
}

void BattleLayout::WoundShield(engine::GameObject* made, const Unit& unit) {
    if (!made || !unit.shieldWounds) return;
    if (auto* shield = made->GetComponentInChildren<Shield>()) shield->CarryWounds(*unit.shieldWounds);
}

engine::Transform* BattleLayout::BodyOf(engine::GameObject* go) {
    auto* actor = go ? go->GetComponentInChildren<ActorController>() : nullptr;
    if (!actor) return nullptr;
    return actor->bodyTransform ? actor->bodyTransform.get() : &actor->transform();
}

// Made where it was placed, then carried to where its body stood, never below the ground line. A unit made
// already seated (a player's own unit on its ride) goes with its ride, so the rider stays pinned to its seat.
void BattleLayout::MoveTo(engine::GameObject* made, const Unit& unit) {
    engine::Transform* body = BodyOf(made);
    if (!body || !unit.stood) return;
    engine::GameObject* ride = SeatOf(made);
    engine::Vec2 shift = *unit.stood - body->position().xy();
    shift.y = std::max(shift.y, -(ride ? ride : made)->transform().position().y);
    for (engine::GameObject* go : {made, ride}) {
        if (!go) continue;
        engine::Vec3 p = go->transform().position();
        go->transform().SetPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
}

engine::GameObject* BattleLayout::SeatOf(engine::GameObject* made) {
    auto* h = made ? made->GetComponentInChildren<HumanActorController>() : nullptr;
    if (!h || !h->petPicked) return nullptr;
    for (RiseAnimals* ride : engine::Engine::Get().FindObjectsOfType<RiseAnimals>())
        if (ride->holder.get() == h) return &ride->gameObject();
    return nullptr;
}

void BattleLayout::Equip(engine::GameObject* made, const Unit& unit) {
    auto* h = made ? made->GetComponentInChildren<HumanActorController>() : nullptr;
    if (!h) return;
    if (const WeaponData* w = unit.weapon) {
        if (w->type == weapon_type::ranged)
            h->ApplyRangedWeapon(w);
        else if (w->type == weapon_type::stabbing)
            h->ApplyStableWeapon(w);
    }
    if (unit.shield) h->AppyShield(unit.shield);
}
