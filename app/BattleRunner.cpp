#include "app/BattleRunner.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <fstream>
#include <sstream>

#include <SDL2/SDL_keyboard.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/LocalAdvertising.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "game/actor/ActorController.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/RiseAnimals.h"
#include "game/actor/animals/IAnimal.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/DamageSource.h"
#include "game/battle/PickUpItem.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/BattleMode.h"
#include "game/battle/SpawnItemController.h"
#include "game/battle/ShotReport.h"
#include "game/battle/StalemateWatchdog.h"
#include "game/sandbox/BattleReport.h"
#include "game/sandbox/LayoutPanel.h"
#include "game/sandbox/LayoutStore.h"
#include "game/sandbox/PlaceList.h"
#include "game/body/BodyPath.h"
#include "game/modes/dungeon/DungeonLevel.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/modes/endless/EndLessWarSlidebar.h"
#include "game/modes/endless/EndlessWarController.h"
#include "game/modes/endless/RedTeamController.h"
#include "game/modes/endless/Tower.h"
#include "game/machine/Hazard.h"

using nlohmann::json;

namespace {
// The category lock a kind of item falls under; titans have none.
std::optional<ItemCategories> CategoryOf(weapon_type type) {
    switch (type) {
        case weapon_type::character: return ItemCategories::character;
        case weapon_type::stabbing: return ItemCategories::stabling;
        case weapon_type::ranged: return ItemCategories::ranged;
        case weapon_type::armor: return ItemCategories::armor;
        case weapon_type::shield: return ItemCategories::shield;
        case weapon_type::machine: return ItemCategories::machine;
        case weapon_type::Pet: return ItemCategories::pet;
        case weapon_type::riseAnimal: return ItemCategories::ride;
        default: return std::nullopt;
    }
}
}  // namespace

std::string BattleRunner::Parse(const std::string& file, Script& out) {
    std::string text, err;
    if (!engine::JsonFile::ReadText(file, text, err)) {
        if (err == "cannot be read") return "cannot read the battle file " + file;
        return file + ": " + err;
    }
    return ParseText(text, file, out);
}

namespace {
// Reads an optional number field; an error names the field.
bool NumberField(const json& doc, const char* key, double& out, std::string& err, const std::string& file) {
    if (!doc.contains(key)) return false;
    if (!doc[key].is_number()) {
        err = file + ": \"" + key + "\" must be a number";
        return false;
    }
    out = BattleRunner::AsFloat(doc[key].get<double>());
    return true;
}
}  // namespace

// Numbers are kept as floats: checks see the value as stored, so a file written back reads the same.
double BattleRunner::AsFloat(double d) { return PlaceList::AsFloat(d); }

std::string BattleRunner::ParseText(const std::string& text, const std::string& file, Script& out) {
    if (engine::JsonFile::Depth(text) > engine::JsonFile::kMaxDepth)
        return file + ": nested deeper than " + std::to_string(engine::JsonFile::kMaxDepth) + " levels";
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": expected an object with \"place\"";
    static const char* kKeys[] = {"seed", "seconds", "fight_at", "after_end", "scene", "place", "taps", "screenshots",
                                  "level", "buys", "layout"};
    for (auto& item : doc.items()) {
        const std::string& key = item.key();
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) == std::end(kKeys))
            return file + ": unknown field \"" + key + "\"";
    }
    std::string err;
    double v = 0;
    if (doc.contains("seed")) {
        if (std::string e = ParseSeed(doc["seed"], out.seed); !e.empty()) return file + ": " + e;
    }
    if (NumberField(doc, "seconds", v, err, file)) {
        if (!(v > 0 && v <= 3600)) return file + ": \"seconds\" must be above 0 and at most 3600";
        out.seconds = static_cast<float>(v);
    }
    if (NumberField(doc, "fight_at", v, err, file)) {
        if (!(v >= 0 && v <= kMaxTime)) return file + ": \"fight_at\" must be 0 to 3600 seconds";
        out.fightAt = static_cast<float>(v);
    }
    if (NumberField(doc, "after_end", v, err, file)) {
        if (!(v >= 0 && v <= 600)) return file + ": \"after_end\" must be 0 to 600 seconds";
        out.afterEnd = static_cast<float>(v);
    }
    if (NumberField(doc, "scene", v, err, file)) {
        if (v < 0 || v != std::floor(v) || v > 1000) return file + ": \"scene\" must be a whole scene number, 0 or more";
        out.scene = static_cast<int>(v);
    }
    if (NumberField(doc, "level", v, err, file)) {
        if (v < 0 || v != std::floor(v) || v > 1e6) return file + ": \"level\" must be a level number, 0 or more";
        out.level = static_cast<int>(v);
    }
    if (!err.empty()) return err;
    if (doc.contains("place"))
        if (std::string e = PlaceList::Parse(doc["place"], file, out.place); !e.empty()) return e;
    if (doc.contains("layout")) {
        if (!doc["layout"].is_string() || !LayoutStore::ValidName(doc["layout"].get<std::string>()))
            return file + ": \"layout\" must name a saved layout (letters, digits, - and _)";
        if (!out.place.empty()) return file + ": \"layout\" and \"place\" cannot both set the armies";
        out.layout = doc["layout"].get<std::string>();
    }
    if (std::string e = ParseTaps(doc, file, out); !e.empty()) return e;
    if (std::string e = ParseBuys(doc, file, out); !e.empty()) return e;
    return ParseShots(doc, file, out);
}

bool BattleRunner::TimeOk(const json& v) {
    double t = AsFloat(v.get<double>());
    return t >= 0 && t <= kMaxTime;
}

// Whole numbers from 0 to 2^64 - 1, given as an integer or as a whole float below 2^64.
std::string BattleRunner::ParseSeed(const json& v, uint64_t& out) {
    const std::string bad = "\"seed\" must be a whole number from 0 to 18446744073709551615";
    if (v.is_number_unsigned()) {
        out = v.get<uint64_t>();
        return "";
    }
    if (v.is_number_integer()) return bad;  // negative
    if (!v.is_number()) return "\"seed\" must be a number";
    double d = v.get<double>();
    if (!(d >= 0 && d < 18446744073709551616.0) || d != std::floor(d)) return bad;
    out = static_cast<uint64_t>(d);
    return "";
}

// Timed entries are kept in time order, so a script may list them as it likes.
std::string BattleRunner::ParseTaps(const json& doc, const std::string& file, Script& out) {
    if (!doc.contains("taps")) return "";
    if (!doc["taps"].is_array()) return file + ": \"taps\" must be a list";
    for (size_t i = 0; i < doc["taps"].size(); ++i) {
        Tap tap;
        if (std::string err = ParseTap(doc["taps"][i], file + ": taps[" + std::to_string(i) + "]", tap); !err.empty())
            return err;
        out.taps.push_back(tap);
    }
    std::stable_sort(out.taps.begin(), out.taps.end(), [](const Tap& a, const Tap& b) { return a.at < b.at; });
    return "";
}

std::vector<int> BattleRunner::KeyCodes(const std::string& keys) {
    std::vector<int> out;
    size_t from = 0;
    while (from <= keys.size()) {
        size_t plus = keys.find('+', from);
        std::string name = keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        SDL_Keycode code = name == "ctrl" ? SDLK_LCTRL : name == "shift" ? SDLK_LSHIFT : SDL_GetKeyFromName(name.c_str());
        if (name.empty() || code == SDLK_UNKNOWN) return {};
        out.push_back(code);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return out;
}

// A tap: a touch at a screen point or on a UI object (held for "hold" seconds), a right click, or keys.
std::string BattleRunner::ParseTap(const json& t, const std::string& where, Tap& tap) {
    if (!t.is_object() || !t.contains("at") || !t["at"].is_number()) return where + ": needs \"at\", a time";
    if (!TimeOk(t["at"])) return where + ": \"at\" must be 0 to 3600 seconds";
    tap.at = t["at"].get<float>();
    if (t.contains("key")) {
        if (!t["key"].is_string() || KeyCodes(t["key"].get<std::string>()).empty())
            return where + ": \"key\" must name keys, such as \"ctrl+z\" or \"space\"";
        tap.key = t["key"].get<std::string>();
        return "";
    }
    if (t.contains("button")) {
        if (t["button"] != "right" && t["button"] != "left") return where + ": \"button\" must be \"left\" or \"right\"";
        tap.right = t["button"] == "right";
    }
    if (t.contains("hold")) {
        if (!t["hold"].is_number() || !TimeOk(t["hold"])) return where + ": \"hold\" must be 0 to 3600 seconds";
        tap.hold = t["hold"].get<float>();
    }
    if (t.contains("ui")) {
        if (!t["ui"].is_string()) return where + ": \"ui\" must name a UI object";
        tap.ui = t["ui"].get<std::string>();
    } else if (t.value("x", json()).is_number() && t.value("y", json()).is_number()) {
        double x = AsFloat(t["x"].get<double>()), y = AsFloat(t["y"].get<double>());
        if (!(std::fabs(x) <= kMaxScreen && std::fabs(y) <= kMaxScreen))
            return where + ": \"x\" and \"y\" must be screen pixels (within 100000)";
        tap.point = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        return where + ": needs \"x\" and \"y\" (screen pixels), \"ui\" or \"key\"";
    }
    return "";
}

std::string BattleRunner::ParseShots(const json& doc, const std::string& file, Script& out) {
    if (!doc.contains("screenshots")) return "";
    if (!doc["screenshots"].is_array()) return file + ": \"screenshots\" must be a list";
    for (size_t i = 0; i < doc["screenshots"].size(); ++i) {
        const json& s = doc["screenshots"][i];
        std::string where = file + ": screenshots[" + std::to_string(i) + "]";
        if (!s.is_object() || !s.value("at", json()).is_number() || !s.value("file", json()).is_string() ||
            s["file"].get<std::string>().empty())
            return where + ": needs \"at\" (a time) and \"file\"";
        if (!TimeOk(s["at"])) return where + ": \"at\" must be 0 to 3600 seconds";
        out.screenshots.push_back({s["at"].get<float>(), s["file"].get<std::string>()});
    }
    std::stable_sort(out.screenshots.begin(), out.screenshots.end(),
                     [](const Shot& a, const Shot& b) { return a.at < b.at; });
    return "";
}

std::string BattleRunner::ParseBuys(const json& doc, const std::string& file, Script& out) {
    if (!doc.contains("buys")) return "";
    if (!doc["buys"].is_array()) return file + ": \"buys\" must be a list";
    for (size_t i = 0; i < doc["buys"].size(); ++i) {
        const json& b = doc["buys"][i];
        std::string where = file + ": buys[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.value("at", json()).is_number() || !b.value("item", json()).is_string() ||
            !TimeOk(b["at"]))
            return where + ": needs \"at\" (a time, 0 to 3600 s) and \"item\"";
        Buy buy{b["at"].get<float>(), b["item"].get<std::string>(), std::nullopt};
        if (!engine::Resources::Exists<WeaponData>(buy.item)) return where + ": unknown item \"" + buy.item + "\"";
        if (b.contains("every")) {
            if (!b["every"].is_number() || !(b["every"].get<double>() >= 0.1) || !TimeOk(b["every"]))
                return where + ": \"every\" must be 0.1 to 3600 seconds";
            buy.every = b["every"].get<float>();
        }
        out.buys.push_back(buy);
    }
    return "";
}

std::string BattleRunner::PlaceAll() {
    Listen();
    DamageSource::SetListener(
        [this](ActorController* source, BodyPath* target, int lost) { CreditDamage(source, target, lost); });
    ShotReport::SetListener(
        [this](ActorController* shooter, ShotReport::Kind kind) { CreditShot(shooter, kind == ShotReport::Kind::Hit); });
    Hazard::SetListener([this](const Hazard& hazard) { HazardWentOff(hazard); });
    for (const Buy& b : script_.buys) nextBuy_.push_back(b.at);
    for (size_t i = 0; i < script_.place.size(); ++i)
        if (!engine::Resources::Exists<WeaponData>(script_.place[i].item))
            return "place[" + std::to_string(i) + "]: unknown item \"" + script_.place[i].item + "\"";
    // A run that starts on the menu places once its battle scene is there; a dungeon through the tap path.
    if (!BattleController::Exists() && !engine::Engine::Get().FindObjectOfType<BattleController>()) return "";
    if (BattleMode::Dungeon()) return "";
    placed_ = true;
    return PlaceCapped();
}

json BattleRunner::ToJson(const Script& s) {
    json place = json::array(), taps = json::array(), shots = json::array();
    place = PlaceList::ToJson(s.place);
    for (const Tap& t : s.taps) {
        json tap = !t.key.empty()  ? json{{"at", t.at}, {"key", t.key}}
                   : t.ui.empty() ? json{{"at", t.at}, {"x", t.point.x}, {"y", t.point.y}}
                                  : json{{"at", t.at}, {"ui", t.ui}};
        if (t.key.empty() && t.right) tap["button"] = "right";
        if (t.key.empty() && t.hold > 0) tap["hold"] = t.hold;
        taps.push_back(tap);
    }
    for (const Shot& shot : s.screenshots) shots.push_back({{"at", shot.at}, {"file", shot.file}});
    json doc = {{"seed", s.seed}, {"seconds", s.seconds}, {"after_end", s.afterEnd}, {"scene", s.scene},
                {"place", place}, {"taps", taps}, {"screenshots", shots}};
    if (s.fightAt) doc["fight_at"] = *s.fightAt;
    if (s.level) doc["level"] = *s.level;
    if (s.layout) doc["layout"] = *s.layout;
    if (!s.buys.empty()) {
        json buys = json::array();
        for (const Buy& b : s.buys) {
            json entry = {{"at", b.at}, {"item", b.item}};
            if (b.every) entry["every"] = *b.every;
            buys.push_back(entry);
        }
        doc["buys"] = buys;
    }
    return doc;
}

// The team cap holds for a battle file as for taps: fighters and pick-ups past it on a side are refused,
// all of them in one line.
std::string BattleRunner::PlaceCapped() {
    if (script_.layout) return LoadLayout();
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    const size_t cap = battle ? static_cast<size_t>(std::max(0, battle->MaxCapacity)) : SIZE_MAX;
    std::map<std::pair<Team, bool>, size_t> placed;  // (side, is a fighter) -> count
    size_t refusedBlue = 0, refusedRed = 0;
    for (const Placement& p : script_.place) {
        Team team = p.x > 0 ? Team::RedTeam : Team::BlueTeam;
        const WeaponData* data = engine::Resources::Exists<WeaponData>(p.item) ? engine::Resources::Load<WeaponData>(p.item) : nullptr;
        bool fighter = data && !IsPickUp(data->type);
        size_t& count = placed[{team, fighter}];
        if (data && count >= cap) {
            ++(team == Team::BlueTeam ? refusedBlue : refusedRed);
            continue;
        }
        if (std::string err = Place(p); !err.empty()) return err;
        ++count;
    }
    refused_ = refusedBlue + refusedRed;
    if (refused_)
        engine::Log::Warning(std::to_string(refused_) + " placements over the team cap of " + std::to_string(cap) +
                             " refused (BlueTeam " + std::to_string(refusedBlue) + ", RedTeam " +
                             std::to_string(refusedRed) + ")");
    return "";
}

// A saved layout, loaded as the layouts panel loads it (the slot, or its backup when the slot is damaged).
std::string BattleRunner::LoadLayout() {
    auto* panel = engine::Engine::Get().FindObjectOfType<LayoutPanel>();
    if (!panel) return "\"layout\" needs the sandbox's layouts panel, and this scene has none";
    return panel->LoadSlot(*script_.layout);
}

// Placements that waited for their battle scene: a dungeon's once its level has set up and given the coins.
std::string BattleRunner::PlaceWhenReady(BattleController& battle) {
    if (battle.dungeonMode) {
        if (!LevelManager::Instance || LevelManager::Instance->setupGeneration() == 0) return "";
        placed_ = true;
        return PlaceInDungeon();
    }
    placed_ = true;
    return PlaceCapped();
}

std::string BattleRunner::PlaceInDungeon() {
    for (size_t i = 0; i < script_.place.size(); ++i)
        if (std::string err = PlaceByTap(script_.place[i], i); !err.empty()) return err;
    return "";
}

// As the player places: the item is selected and the field tapped, so coins are charged and a placement
// the level does not allow is refused.
std::string BattleRunner::PlaceByTap(const Placement& p, size_t index) {
    std::string where = "place[" + std::to_string(index) + "] (" + p.item + "): ";
    const WeaponData* data = engine::Resources::Load<WeaponData>(p.item);
    SpawnItemController* spawn = SpawnItemController::Instance();
    if (!spawn || !data) return where + "this scene places nothing";
    if (p.x > 0) return where + "the red half is the level's; place at x <= 0";
    DungeonLevel* level = LevelManager::Instance ? LevelManager::Instance->currentDungeonLevel() : nullptr;
    std::optional<ItemCategories> category = CategoryOf(data->type);
    if (level && (!category || std::find(level->unlockCategories.begin(), level->unlockCategories.end(), *category) ==
                                   level->unlockCategories.end()))
        return where + "its category is locked in this level";
    if (spawn->currentCoin() < data->weaponCost)
        return where + "not enough coin (" + std::to_string(spawn->currentCoin()) + " left, it costs " +
               std::to_string(data->weaponCost) + ")";
    spawn->SetData(data);
    spawn->SpawnClick({p.x, p.y});
    return "";
}

// Presses the item's button: in endless war that buys it at once for the blue base.
void BattleRunner::RunBuys() {
    for (size_t i = 0; i < script_.buys.size(); ++i) {
        const Buy& b = script_.buys[i];
        if (nextBuy_[i] < 0 || engine::Time::time < nextBuy_[i]) continue;
        nextBuy_[i] = b.every ? nextBuy_[i] + *b.every : -1;
        const WeaponData* data = engine::Resources::Load<WeaponData>(b.item);
        if (ItemBarManager::Exists())
            ItemBarManager::Instance()->SelectWeapone(data, nullptr);
        else if (SpawnItemController* spawn = SpawnItemController::Instance())
            spawn->EndlessWarSpawnItem(data, Team::BlueTeam);
    }
}

void BattleRunner::WatchEndlessWar() {
    if (!EndlessWarController::Exists()) return;
    EndlessWarController* war = EndlessWarController::Instance();
    if (war && war->warOver() && !winner_) winner_ = war->winner();
}

bool BattleRunner::IsPickUp(weapon_type type) {
    return type == weapon_type::stabbing || type == weapon_type::ranged || type == weapon_type::shield;
}

// Where a tap at (x, y) would put it: the right half is red, and nothing goes below the ground line.
std::string BattleRunner::Place(const Placement& p) {
    if (!engine::Resources::Exists<WeaponData>(p.item)) return "unknown item \"" + p.item + "\"";
    const WeaponData* data = engine::Resources::Load<WeaponData>(p.item);
    if (!data) return "\"" + p.item + "\" is not an item record";
    Team team = p.x > 0 ? Team::RedTeam : Team::BlueTeam;
    bool blue = team == Team::BlueTeam;
    const engine::Template* tmpl = nullptr;
    bool mirror = false;
    switch (data->type) {
        case weapon_type::character:
        case weapon_type::Tian: tmpl = blue ? data->left.get() : data->right.get(); break;
        case weapon_type::machine:
            tmpl = blue ? data->right.get() : data->left.get();
            mirror = blue;
            break;
        case weapon_type::Pet: tmpl = blue ? data->right.get() : data->left.get(); break;
        case weapon_type::stabbing:
        case weapon_type::ranged:
        case weapon_type::shield: return PlacePickUp(*data, p, team);  // IsPickUp
        case weapon_type::riseAnimal: return PlaceRide(*data, p, team);
        case weapon_type::trap: return PlaceHazard(*data, p, team);
        default: return "item \"" + p.item + "\" is not a fighter; only fighters can be placed from a battle file yet";
    }
    if (!tmpl) return "item \"" + p.item + "\" has no template for " + (blue ? "BlueTeam" : "RedTeam");
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    if (mirror) {
        engine::Vec3 s = go->transform().localScale();
        go->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    auto* actor = go->GetComponent<ActorController>();
    if (!actor) return "item \"" + p.item + "\" makes no fighter (its template has no combatant controller)";
    actor->SetTeam(team);
    if (auto* battle = BattleController::Instance()) battle->addMember(actor);
    Adopt(actor, p.item);
    Record(*data, p, team, go);
    if (auto* report = engine::Engine::Get().FindObjectOfType<BattleReport>()) report->Follow(actor, p.item);
    return "";
}

// A battle file's placements are the player's too: they can be undone, and a rematch lays them out again.
void BattleRunner::Record(const WeaponData& data, const Placement& p, Team team, engine::GameObject* go) {
    if (PlacementHistory* history = PlacementHistory::Find())
        history->Record(&data, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, team, go);
}

// Follows a fighter from now on, whoever placed it.
void BattleRunner::Adopt(ActorController* actor, const std::string& item) {
    Fighter f;
    f.item = item;
    f.team = actor->currentTeam;
    f.controller = actor;
    f.body = actor->bodyTransform ? actor->bodyTransform : engine::Ref<engine::Transform>(&actor->transform());
    // Health counts from what the part has now: a fighter placed this frame gets its health at its start.
    for (BodyPath* part : actor->gameObject().GetComponentsInChildren<BodyPath>())
        f.parts.emplace_back(part, kNotSeen);
    f.startX = f.lastX = f.body->position().x;
    f.animal = dynamic_cast<IAnimal*>(actor) != nullptr;
    f.human = dynamic_cast<HumanActorController*>(actor) != nullptr;
    f.root = &actor->gameObject();
    followed_[actor] = fighters_.size();
    fighters_.push_back(std::move(f));
}

// Fighters a tap placed join the summary under their item's name.
void BattleRunner::Listen() {
    if (spawner_ || !SpawnItemController::Exists()) return;
    spawner_ = SpawnItemController::Instance();
    placedToken_ = spawner_->OnItemPlaced.Subscribe(spawner_.get(), [this](const WeaponData* item, engine::Vec3, Team, engine::GameObject* made) {
            if (auto* actor = made ? made->GetComponent<ActorController>() : nullptr)
                if (!Follows(actor)) Adopt(actor, item->assetName());
        });
}

// A controller gone and another made at its address is not the one followed: the fighter's reference says so.
bool BattleRunner::Follows(const ActorController* actor) const {
    auto it = followed_.find(actor);
    return it != followed_.end() && fighters_[it->second].controller.get() == actor;
}

// Members that joined some other way (a mode's own spawns) are followed under their object's name.
void BattleRunner::AdoptNewMembers(BattleController& battle) {
    for (Team team : {Team::BlueTeam, Team::RedTeam})
        for (const auto& member : battle.TeamRoster(team))
            if (ActorController* a = member.get(); a && !Follows(a)) Adopt(a, a->gameObject().name);
}

// A weapon-like item is dropped where the tap was, for the side of that half, and waits to be taken.
std::string BattleRunner::PlacePickUp(const WeaponData& data, const Placement& p, Team team) {
    const engine::Template* tmpl = data.pickupObject.get();
    if (!tmpl) return "item \"" + p.item + "\" has no pick-up template";
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    auto* pickUp = go ? go->GetComponent<PickUpItem>() : nullptr;
    if (!pickUp) return "item \"" + p.item + "\" makes no pick-up (its template has no PickUpItem)";
    pickUp->SetInit(&data, team);
    Record(data, p, team, go);
    return "";
}

// A mount lies where the tap was, facing its side, until a fighter of that side gets on.
std::string BattleRunner::PlaceRide(const WeaponData& data, const Placement& p, Team team) {
    const engine::Template* tmpl = team == Team::BlueTeam ? data.left.get() : data.right.get();
    if (!tmpl) return "item \"" + p.item + "\" has no template for " + (team == Team::BlueTeam ? "BlueTeam" : "RedTeam");
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    auto* ride = go ? go->GetComponent<RiseAnimals>() : nullptr;
    if (!ride) return "item \"" + p.item + "\" makes no ride (its template has no RiseAnimals)";
    ride->SetTeam(team);
    if (auto* battle = BattleController::Instance())
        (team == Team::RedTeam ? battle->RedTeamAly : battle->BlueTeamAly).emplace_back(go);
    Record(data, p, team, go);
    return "";
}

// A trap or bomb is placed as a tap places it: on the body layer of its half, mirrored on the red side, and
// kept among that side's objects.
std::string BattleRunner::PlaceHazard(const WeaponData& data, const Placement& p, Team team) {
    const engine::Template* tmpl = data.SpawnObject.get();
    if (!tmpl) return "item \"" + p.item + "\" has no object to place (SpawnObject)";
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    if (!go) return "item \"" + p.item + "\" could not be placed";
    int layer = team == Team::RedTeam ? TeamLayers::RedBody : TeamLayers::BlueBody;
    std::vector<engine::Transform*> todo{&go->transform()};
    while (!todo.empty()) {
        engine::Transform* t = todo.back();
        todo.pop_back();
        t->gameObject().SetLayer(layer);
        todo.insert(todo.end(), t->children().begin(), t->children().end());
    }
    if (team == Team::RedTeam) {
        engine::Vec3 s = go->transform().localScale();
        go->transform().SetLocalScale({-s.x, s.y, s.z});
    }
    if (auto* battle = BattleController::Instance()) (team == Team::RedTeam ? battle->RedTeamAly : battle->BlueTeamAly).emplace_back(go);
    HazardSeen seen;
    seen.item = p.item;
    seen.team = team;
    seen.hazard = go->GetComponent<Hazard>();
    hazards_.push_back(std::move(seen));
    Record(data, p, team, go);
    return "";
}

void BattleRunner::HazardWentOff(const Hazard& hazard) {
    for (HazardSeen& h : hazards_)
        if (h.hazard.get() == &hazard) {
            ++h.wentOff;
            if (!h.wentOffAt) h.wentOffAt = engine::Time::time;
        }
}

void BattleRunner::CreditDamage(ActorController* source, BodyPath* target, int lost) {
    if (!source) return;
    for (Fighter& f : fighters_)
        if (f.controller.get() == source) f.damageDealt += lost;
    ActorController* victim = target ? target->controller.get() : nullptr;
    if (victim && victim->currentTeam == source->currentTeam) friendlyDamage_ += lost;
}

void BattleRunner::CreditShot(ActorController* shooter, bool hit) {
    for (Fighter& f : fighters_) {
        if (f.controller.get() != shooter) continue;
        (hit ? f.hits : f.shots)++;
        if (hit && !f.firstHitGap) f.firstHitGap = NearestEnemy(f);
        if (!hit) NoteShotAt(f);
    }
}

void BattleRunner::NoteShotAt(Fighter& f) {
    if (!f.body) return;
    float x = f.body->position().x;
    if (!f.firstShotX) {
        f.firstShotX = f.firingMinX = f.firingMaxX = x;
        return;
    }
    f.firingMinX = std::min(f.firingMinX, x);
    f.firingMaxX = std::max(f.firingMaxX, x);
    f.firingSpan = f.firingMaxX - f.firingMinX;
}

float BattleRunner::NearestEnemy(const Fighter& f) const {
    float best = -1;
    if (!f.body) return best;
    for (const Fighter& e : fighters_) {
        if (e.team == f.team || !e.controller || !e.body) continue;
        engine::Vec3 d = e.body->position() - f.body->position();
        float gap = std::sqrt(d.x * d.x + d.y * d.y);
        if (best < 0 || gap < best) best = gap;
    }
    return best;
}

BattleRunner::~BattleRunner() {
    DamageSource::SetListener({});
    ShotReport::SetListener({});
    if (spawner_) spawner_->OnItemPlaced.Unsubscribe(placedToken_);
    Hazard::SetListener({});
}

void BattleRunner::PressFight() {
    fightPressed_ = true;
    auto& world = engine::Engine::Get();
    if (world.SendToFirst("GeneralCanvas", "FightClick")) return;
    if (auto* battle = BattleController::Instance()) battle->StartFight();
}

bool BattleRunner::AfterFrame() {
    if (ended_) return false;
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    // A run that starts on the menu meets its battle controller later, and a new one after each load.
    if (battle && subscribedTo_.get() != battle) {
        subscribedTo_ = battle;
        battle->OnRedTeamWin.Subscribe(battle, [this] { winner_ = Team::RedTeam; });
        battle->OnGreenTeamWin.Subscribe(battle, [this] { winner_ = Team::BlueTeam; });
        battle->OnDungeOnWin.Subscribe(battle, [this] { winner_ = Team::BlueTeam; });
    }
    WatchForDraw();
    WatchRematch();
    Listen();
    if (battle && !placed_) {
        error_ = PlaceWhenReady(*battle);
        if (!error_.empty()) return false;
    }
    if (battle) AdoptNewMembers(*battle);
    for (Fighter& f : fighters_) Track(f);
    RunBuys();
    WatchEndlessWar();
    peakObjects_ = std::max(peakObjects_, engine::Engine::Get().objectCount());
    TakeShots();
    RunTaps();
    if (script_.fightAt && !fightPressed_ && engine::Time::time >= *script_.fightAt) PressFight();
    if (battle && battle->isBattle && !foughtAt_) foughtAt_ = engine::Time::time;
    if (foughtAt_ && !objectsAfterFight_ && engine::Time::time >= *foughtAt_ + kObjectSampleDelay)
        objectsAfterFight_ = engine::Engine::Get().objectCount();
    // A paused run still ends: its own clock runs out after the slowest speed's share of the limit.
    bool outOfTime = engine::Time::time >= script_.seconds || engine::Time::unscaledTime >= kSlowest * script_.seconds;
    if (!endedAt_ && (winner_ || draw_ || outOfTime)) {
        endedAt_ = engine::Time::time;
        if (battleStart_) endedBattle_ = BattleJson();  // as it stood at its end, before the field is looked on
    }
    // A script may look on after the end (the end screen, a Reset tap).
    if (endedAt_ && (engine::Time::time >= *endedAt_ + script_.afterEnd || engine::Time::unscaledTime >= kSlowest * (script_.seconds + script_.afterEnd)))
        ended_ = true;
    if (ended_) TakeLateShots();
    return !ended_;
}

void BattleRunner::WatchForDraw() {
    auto* watchdog = engine::Engine::Get().FindObjectOfType<StalemateWatchdog>();
    if (!watchdog || watchedFor_.get() == watchdog) return;
    watchedFor_ = watchdog;
    watchdog->OnDraw.Subscribe(watchdog, [this] { draw_ = true; });
}

// A tap is pressed in one frame and lifted in the next (a quick tap, as a finger makes it), or held down.
void BattleRunner::RunTaps() {
    if (lifting_) {
        if (engine::Time::unscaledTime + engine::Time::kDueSlack < liftAt_) return;
        engine::Input::InjectTouch(0, *lifting_, engine::TouchPhase::Ended);
        lifting_.reset();
        return;
    }
    if (nextTap_ >= script_.taps.size() || engine::Time::unscaledTime < script_.taps[nextTap_].at) return;
    const Tap& tap = script_.taps[nextTap_++];
    if (!tap.key.empty()) {
        PressKeys(tap);
        return;
    }
    std::optional<engine::Vec2> p = TapPoint(tap);
    if (!p) {
        engine::Log::Warning("tap at " + std::to_string(tap.at) + " s: no active UI object named \"" + tap.ui + "\"");
        return;
    }
    if (tap.right) {
        engine::Input::InjectRightClick(*p);
        return;
    }
    engine::Input::InjectTouch(0, *p, engine::TouchPhase::Began);
    lifting_ = p;
    liftAt_ = engine::Time::unscaledTime + tap.hold;
}

void BattleRunner::PressKeys(const Tap& tap) {
    for (int code : KeyCodes(tap.key)) engine::Input::InjectKeyDown(code);
}

std::optional<engine::Vec2> BattleRunner::TapPoint(const Tap& tap) const {
    if (tap.ui.empty()) return tap.point;
    for (auto* rt : engine::Engine::Get().FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject().name == tap.ui) {
            engine::UIRect r = rt->rect();
            return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
        }
    return std::nullopt;
}

void BattleRunner::TakeShots() {
    while (nextShot_ < script_.screenshots.size() && engine::Time::unscaledTime >= script_.screenshots[nextShot_].at) {
        const Shot& shot = script_.screenshots[nextShot_++];
        if (shoot_ && !shoot_(shot.file)) shotFailed_ = true;
    }
}

// Pictures asked for at or after the end: the run stops before their time, so they show its last frame.
void BattleRunner::TakeLateShots() {
    for (; nextShot_ < script_.screenshots.size(); ++nextShot_) {
        const Shot& shot = script_.screenshots[nextShot_];
        // Shots count the run's own clock; the run's length counts game time, which speed and pauses stretch.
        engine::Log::Warning("screenshot at " + std::to_string(shot.at) + " s is at or after the end of the run (" +
                             std::to_string(engine::Time::unscaledTime) + " s of the run's clock, " +
                             std::to_string(engine::Time::time) + " s of game time): " + shot.file +
                             " shows the last frame");
        if (shoot_ && !shoot_(shot.file)) shotFailed_ = true;
    }
}

void BattleRunner::Track(Fighter& f) const {
    for (auto& [part, last] : f.parts) {
        if (!part || last == kCameOff) continue;
        // A fighter placed by a tap is adopted before its parts get their health; count from whole, so the
        // wounds a fighter brings into a battle from before the fight count as taken.
        if (last == kNotSeen) {
            if (!part->controller) continue;
            last = part->totalHealth;
        }
        if (part->currentHelth < last) f.damageTaken += last - part->currentHelth;
        last = part->currentHelth;
    }
    if (!f.root && !f.goneAt) f.goneAt = engine::Time::time;
    if (f.diedAt) return;
    if (!f.controller) {
        f.diedAt = engine::Time::time;
        return;
    }
    for (auto& [part, last] : f.parts)
        if (last != kCameOff && (!part || !part->isAlive() || !part->transform().IsChildOf(f.root->transform()))) {
            last = kCameOff;
            ++f.partsLost;
        }
    if (auto* h = dynamic_cast<HumanActorController*>(f.controller.get())) f.mounted = h->petPicked;
    if (f.body) {
        f.lastX = f.body->position().x;
        if (f.firstShotX) {
            f.firingMinX = std::min(f.firingMinX, f.lastX);
            f.firingMaxX = std::max(f.firingMaxX, f.lastX);
        }
        f.maxTilt = std::max(f.maxTilt, std::fabs(engine::WrapAngle(f.body->rotation())));
        float height = f.body->position().y;
        f.maxHeight = f.heightSamples ? std::max(f.maxHeight, height) : height;
        f.heightSum += height;
        ++f.heightSamples;
    }
}

namespace {
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
json Since(const std::optional<double>& t, double origin) { return t ? json(Round3(*t - origin)) : json(nullptr); }
}  // namespace

// Per fighter, with its times counted from `origin`.
json BattleRunner::FightersJson(double origin) const {
    json fighters = json::array();
    for (const Fighter& f : fighters_) {
        auto round3 = [](float v) { return Round3(static_cast<double>(v)); };
        fighters.push_back({{"item", f.item},
                            {"team", f.team == Team::BlueTeam ? "BlueTeam" : "RedTeam"},
                            {"alive", !f.diedAt},
                            {"died_at", Since(f.diedAt, origin)},
                            {"gone_at", Since(f.goneAt, origin)},
                            {"max_tilt_deg", round3(f.maxTilt)},
                            {"walked", round3(f.lastX - f.startX)},
                            {"damage_taken", f.damageTaken},
                            {"parts_lost", f.partsLost},
                            {"damage_dealt", f.damageDealt},
                            {"shots", f.shots},
                            {"hits", f.hits},
                            {"first_hit_gap", f.firstHitGap ? json(round3(*f.firstHitGap)) : json(nullptr)},
                            {"walked_before_first_shot", f.firstShotX ? json(round3(*f.firstShotX - f.startX)) : json(nullptr)},
                            {"walked_while_firing", f.firstShotX ? json(round3(f.firingSpan)) : json(nullptr)}});
        if (f.human) fighters.back()["mounted"] = f.mounted;
        if (f.animal) {
            fighters.back()["max_height"] = round3(f.maxHeight);
            fighters.back()["mean_height"] = round3(f.heightSamples ? f.heightSum / f.heightSamples : 0.0f);
        }
    }
    return fighters;
}

// One battle of the run, its times counted from its own start, so a rematch reads the same as its battle.
json BattleRunner::BattleJson() const {
    if (!endedBattle_.is_null()) return endedBattle_;
    double start = battleStart_.value_or(0);
    json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
    json hazards = json::array();  // those of this battle, not one that went off while placing
    for (const json& h : HazardsJson(start))
        if (h["went_off_at"].is_null() || h["went_off_at"].get<double>() >= 0) hazards.push_back(h);
    return {{"seed", battleSeed_},
            {"started_at", Round3(start)},
            {"winner", winner},
            {"draw", draw_},
            {"duration", Since(endedAt_, start)},
            {"friendly_damage", friendlyDamage_},
            {"fighters", FightersJson(start)},
            {"hazards", hazards}};
}

json BattleRunner::Summary() const {
    json fighters = FightersJson(0);
    json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
    double endedAt = endedAt_.value_or(engine::Time::time);
    engine::Scene* scene = engine::Engine::Get().activeScene();
    json ads = nullptr;
    if (engine::Platform::Exists())
        if (const engine::LocalAdvertising* local = engine::Platform::Get().localAds()) {
            const auto& c = local->counts();
            ads = {{"interstitial", c.interstitial}, {"rewarded", c.rewarded},
                   {"banner", c.banner}, {"native", c.native}, {"failed_to_open", c.failedToOpen}};
        }
    json summary = {{"winner", winner},
            {"draw", draw_},
            {"scene", scene ? json(scene->buildIndex()) : json(nullptr)},
            {"ads", ads},
            {"opened_urls", engine::UrlOpener::Recorded()},
            {"end_screen", EndScreenShows()},
            {"counters", CountersShown()},
            {"ended_at", Round3(endedAt)},
            {"seconds", script_.seconds},
            {"friendly_damage", friendlyDamage_},
            {"objects", engine::Engine::Get().objectCount()},
            {"objects_5s_after_fight", objectsAfterFight_ ? json(*objectsAfterFight_) : json(nullptr)},
            {"refused_placements", refused_},
            {"fighters", fighters},
            {"hazards", HazardsJson(0)}};
    summary.update(ModeSummary());
    if (battleStart_) {
        json battles = battlesDone_;
        battles.push_back(BattleJson());
        summary["battles"] = battles;
        if (!firstBattle_.is_null()) summary.update(firstBattle_);
    }
    if (auto* report = engine::Engine::Get().FindObjectOfType<BattleReport>()) summary["report"] = report->ToJson();
    return summary;
}

// Which mode played and where it stood at the end: the dungeon level and coins, or the war's purses,
// towers, front lines and live objects.
json BattleRunner::ModeSummary() const {
    size_t objects = engine::Engine::Get().objectCount();
    if (BattleMode::Dungeon()) {
        json level = LevelManager::Instance ? json(LevelManager::Instance->currentLevel()) : json(nullptr);
        SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
        return {{"mode", "dungeon"}, {"level", level}, {"coins", spawn ? json(spawn->currentCoin()) : json(nullptr)},
                {"largest_level", LevelManager::Instance ? json(LevelManager::Instance->maxLevel()) : json(nullptr)}};
    }
    if (!BattleMode::EndlessWar()) return {{"mode", "sandbox"}};
    json out = {{"mode", "endless"}, {"objects_peak", peakObjects_}, {"objects_end", objects}};
    if (SpawnItemController::Exists()) out["coins"] = SpawnItemController::Instance()->currentCoin();
    if (auto* red = engine::Engine::Get().FindObjectOfType<RedTeamController>()) out["red_coins"] = red->Coin();
    if (EndlessWarController::Exists()) {
        EndlessWarController* war = EndlessWarController::Instance();
        auto tower = [](const engine::Ref<Tower>& t) -> json {
            if (!t) return nullptr;
            return {{"level", t->currentLevel}, {"health", t->towerBody ? json(t->towerBody->currentHelth) : json(nullptr)}};
        };
        out["towers"] = {{"BlueTeam", tower(war->blueTower)}, {"RedTeam", tower(war->redTower)}};
        if (war->sliBar)
            out["front"] = {{"BlueTeam", std::round(war->sliBar->blueTeamValue * 1000.0) / 1000.0},
                            {"RedTeam", std::round(war->sliBar->redTeamValue * 1000.0) / 1000.0}};
    }
    return out;
}

nlohmann::json BattleRunner::HazardsJson(double origin) const {
    json out = json::array();
    for (const HazardSeen& h : hazards_)
        out.push_back({{"item", h.item},
                       {"team", h.team == Team::BlueTeam ? "BlueTeam" : "RedTeam"},
                       {"went_off", h.wentOff},
                       {"went_off_at", Since(h.wentOffAt, origin)}});
    return out;
}

void BattleRunner::WatchRematch() {
    auto* rematch = engine::Engine::Get().FindObjectOfType<Rematch>();
    if (!rematch || rematchSeen_.get() == rematch) return;
    rematchSeen_ = rematch;
    rematch->OnBattleStarted.Subscribe(rematch, [this](int number, uint64_t seed, const std::vector<Rematch::Made>& made) {
        OnBattleStarted(number, seed, made);
    });
}

// Each battle is followed on its own: the one before is kept as it ended, and the summary's own fields go on
// showing the first.
void BattleRunner::OnBattleStarted(int, uint64_t seed, const std::vector<Rematch::Made>& made) {
    if (battleStart_) {
        battlesDone_.push_back(BattleJson());
        if (firstBattle_.is_null()) {
            json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
            firstBattle_ = {{"winner", winner}, {"draw", draw_}, {"ended_at", endedAt_ ? json(Round3(*endedAt_)) : json(nullptr)},
                            {"friendly_damage", friendlyDamage_}, {"fighters", FightersJson(0)}, {"hazards", HazardsJson(0)}};
        }
    }
    fighters_.clear();
    followed_.clear();
    // A hazard that went off while the armies were placed stays listed with the first battle.
    std::erase_if(hazards_, [&](const HazardSeen& h) { return battleStart_ || h.hazard || h.wentOff == 0; });
    endedBattle_ = nullptr;
    winner_.reset();
    draw_ = false;
    // A battle begun once the run's time is out does not lengthen it.
    if (engine::Time::time < script_.seconds) endedAt_.reset();
    friendlyDamage_ = 0;
    battleStart_ = engine::Time::time;
    battleSeed_ = seed;
    for (const Rematch::Made& m : made) {
        if (auto* actor = m.object->GetComponent<ActorController>()) {
            Adopt(actor, m.item->assetName());
            fighters_.back().startX = m.placedX;  // "walked" counts from where it was placed
            fighters_.back().partsLost = m.partsLost;
        }
        if (auto* hazard = m.object->GetComponent<Hazard>()) {
            HazardSeen seen;
            seen.item = m.item->assetName();
            seen.team = m.team;
            seen.hazard = hazard;
            hazards_.push_back(std::move(seen));
        }
    }
}

// The banner the end screen shows, read from the screen itself: null while it is closed.
nlohmann::json BattleRunner::EndScreenShows() {
    auto* screen = engine::Engine::Get().FindObjectOfType<EndScreenController>();
    if (!screen || !screen->showerPanel || !screen->showerPanel->activeInHierarchy()) return nullptr;
    auto shown = [](const engine::Ref<engine::Image>& banner) { return banner && banner->gameObject().activeInHierarchy(); };
    if (shown(screen->blueTeamImage)) return "BlueTeam";
    if (shown(screen->redTeamImage)) return "RedTeam";
    if (shown(screen->drawImage)) return "Draw";
    return nullptr;
}

// The team counters as the item bar displays them.
nlohmann::json BattleRunner::CountersShown() {
    auto* bar = engine::Engine::Get().FindObjectOfType<ItemBarManager>();
    if (!bar) return nullptr;
    auto text = [](const engine::Ref<engine::Text>& t) { return t ? json(t->text) : json(nullptr); };
    return {{"BlueTeam", text(bar->leftTeamPopular)}, {"RedTeam", text(bar->rightTeamPopular)}};
}
