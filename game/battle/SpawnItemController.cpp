/*
 * Turns taps and base purchases into objects on the battlefield and charges coins for them. A tap
 * passes from Click, which filters it and converts it to world space, through SpawnClick, which
 * checks coins, side and selection, to PlaceAt, which builds the object by kind.
 * EndlessWarSpawnItem is a second entrance with its own checks and positions, sharing Spawn,
 * Register, Ally and UpdateCoin with the first. Both draw on one coin balance and reach the battle
 * through a lookup that may find none. Taps are listened to only after the start delay, once the
 * map is shown.
 */
#include "game/battle/SpawnItemController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/PrefKeys.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/battle/BattleController.h"
#include "game/battle/PickUpItem.h"
#include "game/frontend/SoundManager.h"
#include "game/input/TouchEventManager.h"
#include "game/sandbox/CustomUnitRecord.h"
#include "game/replay/ReplayTrack.h"

using engine::Vec2;
using engine::Vec3;

// These strings are the names by which reflection finds the members, so renaming a member in C++
// must leave its string alone for callers that go by name.
REFLECT(SpawnItemController, engine::Component) {
    t.Field("lockRed", &SpawnItemController::lockRed)
        .Field("maps", &SpawnItemController::maps)
        .Field("redTeamController", &SpawnItemController::redTeamController)
        .Field("spawnEffect", &SpawnItemController::spawnEffect)
        .Field("spawner", &SpawnItemController::spawner);
    t.Method("SetMap", &SpawnItemController::SetMap).Method("UpdateCoin", &SpawnItemController::UpdateCoin);
}

namespace {
const char* kNotEnoughCoin = "Not enough coin !";
// Looked up afresh on each call instead of being kept, so the result can be null and the callers
// here test it before use.
BattleController* Battle() { return engine::Engine::Get().FindObjectOfType<BattleController>(); }
}  // namespace

void SpawnItemController::Start() { StartCoroutine(StartRoutine()); }

engine::Routine SpawnItemController::StartRoutine() {
    // The map is chosen before the wait, so the right battlefield is visible during the delay in
    // which taps are still ignored.
    SetMap(engine::PlayerPrefs::GetInt(PrefKeys::currentMap));
    co_await engine::Wait(kTapDelay);
    if (TouchEventManager* touch = TouchEventManager::Instance()) {
        touch->OnFirstPointSingleClicked.Subscribe(this, [this](Vec2 p) { Click(p); });
        listening_ = true;
    }
}

// A stored map that this scene does not have (an older save, a damaged file) shows the first one.
void SpawnItemController::SetMap(int targetMapIndex) {
    if (maps.empty()) return;
    if (targetMapIndex < 0 || targetMapIndex >= static_cast<int>(maps.size())) {
        engine::Log::Warning("map " + std::to_string(targetMapIndex) + " does not exist here; showing map 0");
        targetMapIndex = 0;
    }
    // Hiding all variants first leaves at most one active, whichever was showing before; empty
    // slots in the list are skipped.
    for (auto& m : maps)
        if (m) m->SetActive(false);
    if (auto& m = maps[static_cast<size_t>(targetMapIndex)]) m->SetActive(true);
}

// Without a battle in the scene nothing is charged, and SpawnClick does not check the balance
// either.
bool SpawnItemController::ChargingMode() const {
    BattleController* b = Battle();
    return b && (b->dungeonMode || b->endlessMode);
}

void SpawnItemController::UpdateCoin(int value) {
    if (!ChargingMode()) return;
    // The setter stops at zero: 100 coins less 30 leaves 70, 10 less 30 leaves 0, and a value of
    // -20 raises 100 to 120.
    setCurrentCoin(m_currentCoin - value);
    // Sent after the balance has changed, so a receiver that reads currentCoin sees the new total.
    engine::Engine::Get().SendToFirst("ItemBarManager", "UpdateCoin");
}

bool SpawnItemController::IsPointerOverUIObject() {
    // The existence test comes first so that no raycast is asked for without an event system; in
    // that case the answer is false.
    return engine::EventSystem::Exists() &&
           !engine::EventSystem::RaycastAll(TouchEventManager::PointerPosition()).empty();
}

void SpawnItemController::Click(Vec2 screenPos) {
    TouchEventManager* touch = TouchEventManager::Instance();
    if (ReplayTrack::Playing()) return;  // a replay's taps are its own
    // A tap on the UI belongs to the UI, and a second finger on the screen means the first one is
    // not placing anything.
    if (TouchEventManager::IsPointerOverUIElement() || (touch && touch->secondPointIsTouchDown)) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    Vec2 world = cam->ScreenToWorldPoint(screenPos);
    // The tap is handed to the track before SpawnClick makes its checks, so taps refused for
    // coins, side or selection are passed on as well.
    ReplayTrack::NotePlace(currentSelected, world);
    SpawnClick(world);
}

void SpawnItemController::SpawnClick(Vec2 worldPos) {
    // Having exactly the cost is enough. This check precedes the side lock, so a player short of
    // coins gets the message even when tapping the locked half.
    if (ChargingMode() && currentSelected && m_currentCoin < currentSelected->weaponCost) {
        engine::Engine::Get().SendToFirst("ToastMessage", "Send", std::string(kNotEnoughCoin));
        return;
    }
    // The field is split at x = 0, and a tap exactly on the line counts as blue.
    bool red = worldPos.x > 0;
    if (red && lockRed) return;
    if (!currentSelected) return;
    const WeaponData& item = *currentSelected;
    // A tap below the ground line is lifted onto it: y = -3 becomes 0, while y = 4 stays.
    Vec3 at{worldPos.x, std::max(worldPos.y, 0.0f), 0};
    if (engine::GameObject* made = PlaceAt(item, at, red))
        OnItemPlaced.Invoke(&item, at, red ? Team::RedTeam : Team::BlueTeam, made);
    else if (IsFighter(item))
        engine::Engine::Get().SendToFirst("ToastMessage", "Send", std::string(kTeamFull));
    // The tap is answered even when a full team placed nothing.
    if (SoundManager::manager) SoundManager::manager->DropCharacter();
    // The effect follows the raw tap height within its own band, not the placed object's height: a
    // tap at y = 2 shows it at 5, one at 12 shows it at 10.
    if (const engine::Template* fx = spawnEffect.get())
        if (engine::GameObject* e = engine::Instantiate(fx))
            e->transform().SetPosition({worldPos.x, std::clamp(worldPos.y, 5.0f, 10.0f), 0});
    engine::Log::Detail("placed " + item.weaponName);
}

// Uses the same side rule as a tap but skips the coin check, the side lock and the lift to the
// ground line. PlaceAt still subtracts the cost in the modes that charge.
engine::GameObject* SpawnItemController::Place(const WeaponData& item, Vec3 at) { return PlaceAt(item, at, at.x > 0); }

// Each kind has its own choice of template, mirroring and bookkeeping. Kinds with an actor go
// through Register, traps and ride animals go to the ally list, and pick-ups join neither.
engine::GameObject* SpawnItemController::PlaceAt(const WeaponData& item, Vec3 p, bool red) {
    Team team = red ? Team::RedTeam : Team::BlueTeam;
    switch (item.type) {
        case weapon_type::character:
        case weapon_type::Tian: return PlaceFighter(item, p, red);
        case weapon_type::stabbing:
        case weapon_type::ranged:
        case weapon_type::equipment:
        case weapon_type::shield:
        case weapon_type::armor: {
            engine::GameObject* go = Spawn(item.pickupObject.get(), p);
            // Pick-ups are made for the blue side; the red side's is their mirror image.
            if (go && red) Mirror(go);
            // The pick-up is told its item and side here, since one template serves both teams.
            if (go)
                if (auto* pick = go->GetComponent<PickUpItem>()) pick->SetInit(&item, team);
            UpdateCoin(item.weaponCost);
            return go;
        }
        case weapon_type::machine: {
            UpdateCoin(item.weaponCost);
            engine::GameObject* go = Spawn(red ? item.left.get() : item.right.get(), p);
            if (!go) return nullptr;
            // Red uses the left template as it stands and blue mirrors the right one, so here the
            // blue side is flipped, unlike pick-ups and traps.
            if (!red) Mirror(go);
            Register(go, team);
            return go;
        }
        case weapon_type::trap: {
            UpdateCoin(item.weaponCost);
            engine::GameObject* go = Spawn(item.SpawnObject.get(), p);
            if (!go) return nullptr;
            // A trap belongs to a side through its physics layer, so the layer must match the team
            // that placed it.
            SetLayerTree(go, red ? TeamLayers::RedBody : TeamLayers::BlueBody);
            if (red) Mirror(go);
            Ally(go, team);
            return go;
        }
        case weapon_type::riseAnimal: {
            UpdateCoin(item.weaponCost);
            engine::GameObject* go = Spawn(red ? item.right.get() : item.left.get(), p);
            if (!go) return nullptr;
            if (auto* ride = go->GetComponent<RiseAnimals>()) ride->SetTeam(team);
            Ally(go, team);
            return go;
        }
        case weapon_type::Pet: {
            UpdateCoin(item.weaponCost);
            engine::GameObject* go = Spawn(red ? item.left.get() : item.right.get(), p);
            if (go) Register(go, team);
            return go;
        }
    }
    // Reached by kinds without a case above; nothing is made and nothing is charged.
    return nullptr;
}

engine::GameObject* SpawnItemController::PlaceFighter(const WeaponData& item, Vec3 p, bool red) {
    BattleController* battle = Battle();
    Team team = red ? Team::RedTeam : Team::BlueTeam;
    // Tested before anything is instantiated, so a full team costs no coins and leaves no stray
    // object. The null result is what makes SpawnClick show the team message.
    if (battle && static_cast<int>(battle->TeamRoster(team).size()) >= battle->MaxCapacity) return nullptr;
    engine::GameObject* go = Spawn(red ? item.right.get() : item.left.get(), p);
    if (!go) return nullptr;
    // The side is set before Outfit runs, so the equipment goes to a fighter that already belongs
    // to its team.
    Register(go, team);
    // A player's own unit comes armed and mounted, whichever way it is placed.
    if (auto* custom = dynamic_cast<const CustomUnitRecord*>(&item)) custom->Outfit(go, team, p);
    UpdateCoin(item.weaponCost);
    return go;
}

bool SpawnItemController::IsFighter(const WeaponData& item) {
    return item.type == weapon_type::character || item.type == weapon_type::Tian;
}

// A missing template yields null instead of an object, which is why callers test the result before
// touching it.
engine::GameObject* SpawnItemController::Spawn(const engine::Template* tmpl, Vec3 p) const {
    return tmpl ? engine::Instantiate(tmpl, p, 0) : nullptr;
}

// The side comes from where the fighter was placed, so a template that forgot its team still fights for
// the half it was dropped on.
void SpawnItemController::Register(engine::GameObject* go, Team team) const {
    auto* actor = go->GetComponent<ActorController>();
    // An object without an actor stays in the scene but joins no roster.
    if (!actor) return;
    // addMember receives only the actor and no side, so the team has to be set on the actor first.
    actor->SetTeam(team);
    if (BattleController* battle = Battle()) battle->addMember(actor);
}

// Allies are kept in a list of their own instead of going through addMember.
void SpawnItemController::Ally(engine::GameObject* go, Team team) const {
    if (BattleController* battle = Battle())
        (team == Team::RedTeam ? battle->RedTeamAly : battle->BlueTeamAly).emplace_back(go);
}

// The mirror image about the object's own vertical axis: a template made for one side, placed on the other.
void SpawnItemController::Mirror(engine::GameObject* go) {
    engine::Transform& t = go->transform();
    Vec3 s = t.localScale();
    t.SetLocalScale({-s.x, s.y, s.z});
    // The angle must be negated along with the x scale, or a tilted object would lean the wrong
    // way: scale 2 at 30 degrees becomes -2 at -30. Mirroring twice restores the original.
    t.SetLocalRotation(-t.localRotation());
}

// A layer is set on one object at a time, so the walk visits every descendant to keep child
// colliders on the same side as the root.
void SpawnItemController::SetLayerTree(engine::GameObject* go, int layer) {
    go->SetLayer(layer);
    for (engine::Transform* c : go->transform().children()) SetLayerTree(&c->gameObject(), layer);
}

// ---- endless war: purchases at the bases ----------------------------------------------------------------

void SpawnItemController::EndlessWarSpawnItem(const WeaponData* spawnData, Team targetTeam) {
    if (!spawnData) return;
    const WeaponData& item = *spawnData;
    bool blue = targetTeam == Team::BlueTeam;
    if (blue && m_currentCoin < item.weaponCost) {
        engine::Engine::Get().SendToFirst("ToastMessage", "Send", std::string(kNotEnoughCoin));
        return;
    }
    // The two bases lie opposite each other, blue at x = -28 and red at x = 28, both at height 5.
    Vec3 base{blue ? -kBaseX : kBaseX, kBaseY, 0};
    // Called only once an object exists, so a purchase that makes nothing costs nothing.
    auto charge = [&] {
        if (blue) UpdateCoin(item.weaponCost);
    };
    // Fighters, machines and pets all join the roster, so all of them wait for room in it: a war that
    // runs for minutes must not pile up units (and their objects) without end.
    if (JoinsRoster(item) && TeamFull(targetTeam)) {
        if (blue) engine::Engine::Get().SendToFirst("ToastMessage", "Send", std::string(kTeamFull));
        return;
    }
    switch (item.type) {
        case weapon_type::riseAnimal:
            if (engine::GameObject* go = Spawn(blue ? item.right.get() : item.left.get(), base)) {
                charge();
                if (auto* ride = go->GetComponent<RiseAnimals>()) ride->SetTeam(targetTeam);
                Ally(go, targetTeam);
            }
            return;
        case weapon_type::character: {
            engine::GameObject* go = Spawn(blue ? item.left.get() : item.right.get(), base);
            if (!go) return;
            Register(go, targetTeam);
            if (blue) {
                TellOpponent(item);
                charge();
            } else {
                // Remembered so that red's next weapon or shield goes to this newest fighter
                // first. If the object has no such component the reference becomes empty and
                // EligibleFighter searches the team instead.
                lastRedTeamActor = go->GetComponent<HumanActorController>();
            }
            return;
        }
        case weapon_type::machine: {
            engine::GameObject* go = Spawn(blue ? item.right.get() : item.left.get(), base);
            if (!go) return;
            if (blue) Mirror(go);
            Register(go, targetTeam);
            if (blue) {
                TellOpponent(item);
                charge();
            }
            return;
        }
        case weapon_type::Pet: {
            engine::GameObject* go = Spawn(blue ? item.right.get() : item.left.get(), base);
            if (!go) return;
            Register(go, targetTeam);
            if (blue) {
                TellOpponent(item);
                charge();
            }
            return;
        }
        case weapon_type::ranged:
        case weapon_type::stabbing:
        case weapon_type::shield: EquipAtBase(item, targetTeam); return;
        // Kinds not sold at a base, such as traps and armor, end here with nothing made or
        // charged.
        default: return;
    }
}

bool SpawnItemController::JoinsRoster(const WeaponData& item) {
    return item.type == weapon_type::character || item.type == weapon_type::machine || item.type == weapon_type::Pet;
}

bool SpawnItemController::TeamFull(Team team) const {
    // Without a battle there is no cap. With a cap of 20, a team of 19 still has room and a team
    // of 20 is full.
    BattleController* battle = Battle();
    return battle && static_cast<int>(battle->TeamRoster(team).size()) >= battle->MaxCapacity;
}

void SpawnItemController::EquipAtBase(const WeaponData& item, Team team) {
    bool shield = item.type == weapon_type::shield;
    HumanActorController* h = EligibleFighter(team, shield);
    // With no fighter free to take the item, the purchase lapses before any coin is spent.
    if (!h) return;
    if (item.type == weapon_type::ranged)
        h->ApplyRangedWeapon(&item);
    else if (item.type == weapon_type::stabbing)
        h->ApplyStableWeapon(&item);
    else
        h->AppyShield(&item);
    if (team == Team::BlueTeam) {
        UpdateCoin(item.weaponCost);
        TellOpponent(item);
    }
}

HumanActorController* SpawnItemController::EligibleFighter(Team team, bool forShield) const {
    auto eligible = [forShield](ActorController* a) -> HumanActorController* {
        // The name must match exactly, so actors of derived types are passed over; that match is
        // also what makes the static cast below valid.
        if (!a || a->GetType().name() != "HumanActorController") return nullptr;
        auto* h = static_cast<HumanActorController*>(a);
        // Weapon and shield are separate slots: a fighter who already carries a weapon is refused
        // another one but can still receive a shield.
        return (forShield ? h->shieldPicked : h->weaponPicked) ? nullptr : h;
    };
    // Red tries its latest recruit first and then falls back to the member list; blue goes
    // straight to the list and takes the first match.
    if (team == Team::RedTeam && lastRedTeamActor)
        if (HumanActorController* h = eligible(lastRedTeamActor.get())) return h;
    BattleController* battle = Battle();
    if (!battle) return nullptr;
    for (ActorController* a : battle->Members(team))
        if (HumanActorController* h = eligible(a)) return h;
    return nullptr;
}

// The reference names the opponent's object (a path in the scene reaches its first component, the
// transform), so the call goes to the component there that answers it.
void SpawnItemController::TellOpponent(const WeaponData& item) const {
    if (!redTeamController) return;
    static const std::string kAnswer = "OnPlayerSpawnItem";
    // The referenced component is asked first, then the others on its object. The search stops at
    // the first that answers, so one purchase is reported once.
    if (redTeamController->GetType().FindMethod(kAnswer)) {
        engine::Engine::CallMethod(*redTeamController, kAnswer, item.assetName());
        return;
    }
    for (auto& c : redTeamController->gameObject().components())
        if (c->GetType().FindMethod(kAnswer)) {
            engine::Engine::CallMethod(*c, kAnswer, item.assetName());
            return;
        }
    engine::Log::Warning("SpawnItemController: " + redTeamController->gameObject().name + " has no " + kAnswer);
}
