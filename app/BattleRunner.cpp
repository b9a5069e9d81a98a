#include "app/BattleRunner.h"

#include <algorithm>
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
#include "game/battle/BattleLayout.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/GeneralCanvas.h"
#include "game/modes/dungeon/ToastMessage.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/DamageSource.h"
#include "game/battle/PickUpItem.h"
#include "game/battle/PlacementHistory.h"
#include "game/battle/BattleMode.h"
#include "game/battle/SpawnItemController.h"
#include "game/battle/ShotReport.h"
#include "game/battle/StalemateWatchdog.h"
#include "game/replay/ReplayTrack.h"
#include "game/sandbox/BattleReport.h"
#include "game/sandbox/CustomUnits.h"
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
#include "game/mods/ModPacks.h"

using nlohmann::json;

namespace {
// The category lock a kind of item falls under; titans have none.
std::optional<ItemCategories> CategoryOf(weapon_type type) {
    // Kinds with no case here, such as Tian and trap, come back as nullopt. PlaceByTap treats that
    // as locked when a dungeon level is present, so a new kind needs a case here before a dungeon
    // script can place it.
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

std::string BattleRunner::PlaceAll() {
    Listen();
    DamageSource::SetListener(
        [this](ActorController* source, BodyPath* target, int lost) { summary_.CreditDamage(source, target, lost); });
    ShotReport::SetListener(
        [this](ActorController* shooter, ShotReport::Kind kind) { summary_.CreditShot(shooter, kind == ShotReport::Kind::Hit); });
    Hazard::SetListener([this](const Hazard& hazard) { summary_.HazardWentOff(hazard); });
    if (!toastToken_)
        toastToken_ = ToastMessage::OnSent.Subscribe(
            [this](const std::string& text) { summary_.AddToast(engine::Time::unscaledTime, text); });
    for (const Buy& b : script_.buys) nextBuy_.push_back(b.at);
    for (size_t i = 0; i < script_.place.size(); ++i)
        if (std::string why = CustomUnits::Problem(script_.place[i].item); !why.empty())
            return "place[" + std::to_string(i) + "]: " + why + ModPacks::MissingNote(script_.place[i].item);
    // A run that starts on the menu places once its battle scene is there; a dungeon through the tap path.
    if (!BattleController::Exists() && !engine::Engine::Get().FindObjectOfType<BattleController>()) return "";
    if (BattleMode::Dungeon()) return "";
    placed_ = true;
    return PlaceCapped();
}

// The team cap holds for a battle file as for taps: fighters and pick-ups past it on a side are refused,
// all of them in one line.
std::string BattleRunner::PlaceCapped() {
    if (script_.layout) return LoadLayout();
    if (script_.replay) return PlayReplay();
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    const size_t cap = battle ? static_cast<size_t>(std::max(0, battle->MaxCapacity)) : SIZE_MAX;
    std::map<std::pair<Team, bool>, size_t> placed;  // (side, is a fighter) -> count
    size_t refusedBlue = 0, refusedRed = 0;
    for (const Placement& p : script_.place) {
        Team team = p.x > 0 ? Team::RedTeam : Team::BlueTeam;
        const WeaponData* data = CustomUnits::Item(p.item);
        bool fighter = data && !BattleLayout::IsPickUp(*data);
        size_t& count = placed[{team, fighter}];
        if (data && count >= cap) {
            ++(team == Team::BlueTeam ? refusedBlue : refusedRed);
            continue;
        }
        if (std::string err = Place(p); !err.empty()) return err;
        ++count;
    }
    size_t refused = refusedBlue + refusedRed;
    summary_.SetRefused(refused);
    if (refused)
        engine::Log::Warning(std::to_string(refused) + " placements over the team cap of " + std::to_string(cap) +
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

// A replay fights its recorded battle from the end of the first frame, as the viewer does.
std::string BattleRunner::PlayReplay() {
    ReplayTrack* track = ReplayTrack::Find();
    if (!track) return "a replay needs the sandbox's battle screen, and this scene has none";
    track->Play(*script_.replay);
    fightPressed_ = true;
    return "";
}

// Placements that waited for their battle scene: a dungeon's once its level has set up and given the coins.
std::string BattleRunner::PlaceWhenReady(BattleController& battle) {
    if (battle.dungeonMode) {
        // An empty result with placed_ still false means "not yet", and the next frame asks again.
        // Placing before the level is set up would test the items against a level and a purse that
        // are not there.
        if (!LevelManager::Instance || LevelManager::Instance->setupGeneration() == 0) return "";
        // Set before the placing, so that an error ends the run and is not followed by a second
        // attempt with half the army already standing.
        placed_ = true;
        return PlaceInDungeon();
    }
    placed_ = true;
    return PlaceCapped();
}

std::string BattleRunner::PlaceInDungeon() {
    // Placing stops at the first refusal, while the items before it stay on the field. The index
    // is passed along so that the message can name the entry.
    for (size_t i = 0; i < script_.place.size(); ++i)
        if (std::string err = PlaceByTap(script_.place[i], i); !err.empty()) return err;
    return "";
}

// As the player places: the item is selected and the field tapped, so coins are charged and a placement
// the level does not allow is refused.
std::string BattleRunner::PlaceByTap(const Placement& p, size_t index) {
    std::string where = "place[" + std::to_string(index) + "] (" + p.item + "): ";
    const WeaponData* data = CustomUnits::Item(p.item);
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
        if (!BattleMode::EndlessWar()) {
            nextBuy_[i] = -1;  // told once, not at every repeat
            engine::Log::Warning("buys[" + std::to_string(i) + "] at " + std::to_string(engine::Time::time) +
                                 " s: no endless war is playing, so nothing is bought");
            continue;
        }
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
    if (war && war->warOver() && !summary_.winner()) summary_.SetWinner(war->winner());
}

// Where a tap at (x, y) would put it: the right half is red, and nothing goes below the ground line.
std::string BattleRunner::Place(const Placement& p) {
    if (CustomUnit::IsCustomName(p.item)) return PlaceCustom(p);
    if (!engine::Resources::Exists<WeaponData>(p.item))
        return "unknown item \"" + p.item + "\"" + ModPacks::MissingNote(p.item);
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
        case weapon_type::shield:
        case weapon_type::armor:
        case weapon_type::equipment: return PlacePickUp(*data, p, team);  // BattleLayout::IsPickUp
        case weapon_type::riseAnimal: return PlaceRide(*data, p, team);
        case weapon_type::trap: return PlaceHazard(*data, p, team);
        default: return "item \"" + p.item + "\" is not a fighter; only fighters can be placed from a battle file yet";
    }
    if (!tmpl) return "item \"" + p.item + "\" has no template for " + (blue ? "BlueTeam" : "RedTeam");
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    if (mirror) SpawnItemController::Mirror(go);
    auto* actor = go->GetComponent<ActorController>();
    if (!actor) return "item \"" + p.item + "\" makes no fighter (its template has no combatant controller)";
    actor->SetTeam(team);
    if (auto* battle = BattleController::Instance()) battle->addMember(actor);
    summary_.Adopt(actor, p.item);
    Record(*data, p, team, go);
    if (auto* report = engine::Engine::Get().FindObjectOfType<BattleReport>()) report->Follow(actor, p.item);
    return "";
}

// A player's own unit is placed as a tap places it, armed, shielded and mounted by the spawn controller.
std::string BattleRunner::PlaceCustom(const Placement& p) {
    std::string err;
    const CustomUnitRecord* unit = CustomUnits::Find(p.item, err);
    if (!unit) return err;
    SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
    if (!spawn) return "item \"" + p.item + "\": this scene places nothing";
    Team team = p.x > 0 ? Team::RedTeam : Team::BlueTeam;
    engine::GameObject* go = spawn->Place(*unit, engine::Vec3{p.x, std::max(p.y, 0.0f), 0});
    auto* actor = go ? go->GetComponent<ActorController>() : nullptr;
    if (!actor) return "item \"" + p.item + "\" makes no fighter";
    summary_.Adopt(actor, p.item);
    Record(*unit, p, team, go);
    if (auto* report = engine::Engine::Get().FindObjectOfType<BattleReport>()) report->Follow(actor, p.item);
    return "";
}

// A battle file's placements are the player's too: they can be undone, and a rematch lays them out again.
void BattleRunner::Record(const WeaponData& data, const Placement& p, Team team, engine::GameObject* go) {
    if (PlacementHistory* history = PlacementHistory::Find())
        history->Record(&data, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, team, go);
}

// Fighters a tap placed join the summary under their item's name.
void BattleRunner::Listen() {
    if (spawner_ || !SpawnItemController::Exists()) return;
    spawner_ = SpawnItemController::Instance();
    placedToken_ = spawner_->OnItemPlaced.Subscribe(spawner_.get(), [this](const WeaponData* item, engine::Vec3, Team, engine::GameObject* made) {
            if (auto* actor = made ? made->GetComponent<ActorController>() : nullptr)
                if (!summary_.Follows(actor)) summary_.Adopt(actor, item->assetName());
        });
}

// A weapon-like item is dropped where the tap was, for the side of that half (mirrored on the red side), and
// waits to be taken.
std::string BattleRunner::PlacePickUp(const WeaponData& data, const Placement& p, Team team) {
    const engine::Template* tmpl = data.pickupObject.get();
    if (!tmpl) return "item \"" + p.item + "\" has no pick-up template";
    engine::GameObject* go = engine::Instantiate(tmpl, engine::Vec3{p.x, std::max(p.y, 0.0f), 0}, 0);
    auto* pickUp = go ? go->GetComponent<PickUpItem>() : nullptr;
    if (!pickUp) return "item \"" + p.item + "\" makes no pick-up (its template has no PickUpItem)";
    if (team == Team::RedTeam) SpawnItemController::Mirror(go);  // as a tap on that side drops it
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
    // A mount is entered in its side's list of allied objects and not as a battle member, and it
    // is not adopted here as a fighter either.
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
    if (team == Team::RedTeam) SpawnItemController::Mirror(go);
    if (auto* battle = BattleController::Instance()) (team == Team::RedTeam ? battle->RedTeamAly : battle->BlueTeamAly).emplace_back(go);
    summary_.AddHazard(p.item, team, go->GetComponent<Hazard>());
    Record(data, p, team, go);
    return "";
}

BattleRunner::~BattleRunner() {
    DamageSource::SetListener({});
    ShotReport::SetListener({});
    if (spawner_) spawner_->OnItemPlaced.Unsubscribe(placedToken_);
    Hazard::SetListener({});
    if (toastToken_) ToastMessage::OnSent.Unsubscribe(toastToken_);
}

void BattleRunner::PressFight() {
    // Set before trying, so the script presses Fight once at most, whether or not anything
    // answers.
    fightPressed_ = true;
    auto& world = engine::Engine::Get();
    // The canvas's own click handler is preferred, so the fight starts as a press of the button
    // would start it. Only when nothing takes the message is the battle started directly.
    if (world.SendToFirst("GeneralCanvas", "FightClick")) return;
    if (auto* battle = BattleController::Instance()) battle->StartFight();
}

bool BattleRunner::AfterFrame() {
    if (ended_) return false;
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    // A run that starts on the menu meets its battle controller later, and a new one after each load.
    if (battle && subscribedTo_.get() != battle) {
        subscribedTo_ = battle;
        battle->OnRedTeamWin.Subscribe(battle, [this] { summary_.SetWinner(Team::RedTeam); });
        battle->OnGreenTeamWin.Subscribe(battle, [this] { summary_.SetWinner(Team::BlueTeam); });
        battle->OnDungeOnWin.Subscribe(battle, [this] { summary_.SetWinner(Team::BlueTeam); });
        battle->OnDraw.Subscribe(battle, [this] { summary_.SetDraw(); });
        battle->OnResetLevel.AddListener(battle, [this] { summary_.OnReset(); });
    }
    WatchForDraw();
    WatchFightRefusal();
    WatchRematch();
    Listen();
    if (battle && !placed_) {
        error_ = PlaceWhenReady(*battle);
        if (!error_.empty()) return false;
    }
    if (battle) summary_.AdoptNewMembers(*battle);
    summary_.TrackAll();
    RunBuys();
    WatchEndlessWar();
    summary_.NoteObjects(engine::Engine::Get().objectCount());
    TakeShots();
    RunTaps();
    if (script_.fightAt && !fightPressed_ && engine::Time::time >= *script_.fightAt) PressFight();
    if (battle && battle->isBattle && !foughtAt_) foughtAt_ = engine::Time::time;
    if (battle && battle->FightUnderway()) summary_.SetFightRefused(std::nullopt);
    if (foughtAt_ && !summary_.objectsSampled() && engine::Time::time >= *foughtAt_ + kObjectSampleDelay)
        summary_.SetObjectsAfterFight(engine::Engine::Get().objectCount());
    // A paused run still ends: its own clock runs out after the slowest speed's share of the limit.
    bool outOfTime = engine::Time::time >= script_.seconds || engine::Time::unscaledTime >= kSlowest * script_.seconds;
    if (!summary_.endedAt() && (summary_.winner() || summary_.draw() || outOfTime || RefusedWithNothingLeft()))
        summary_.End(engine::Time::time);
    // A script may look on after the end (the end screen, a Reset tap).
    std::optional<double> endedAt = summary_.endedAt();
    if (endedAt && (engine::Time::time >= *endedAt + script_.afterEnd || engine::Time::unscaledTime >= kSlowest * (script_.seconds + script_.afterEnd)))
        ended_ = true;
    if (ended_) TakeLateShots();
    return !ended_;
}

void BattleRunner::WatchFightRefusal() {
    GeneralCanvas* canvas = GeneralCanvas::Exists() ? GeneralCanvas::Instance() : nullptr;
    if (!canvas || refusalsFrom_.get() == canvas) return;
    refusalsFrom_ = canvas;
    canvas->OnFightRefused.Subscribe(canvas, [this](const std::string& why) {
        summary_.SetFightRefused(why);
        engine::Log::Warning("the Fight press at " + std::to_string(engine::Time::unscaledTime) +
                             " s started no battle: " + why);
    });
}

// A refused Fight with no battle to wait for and nothing more in the script would only run out the clock.
bool BattleRunner::RefusedWithNothingLeft() const {
    if (!summary_.fightRefused()) return false;
    bool moreToCome = nextTap_ < script_.taps.size() || lifting_ || nextShot_ < script_.screenshots.size() ||
                      std::any_of(nextBuy_.begin(), nextBuy_.end(), [](float at) { return at >= 0; }) ||
                      (script_.fightAt && !fightPressed_);
    return !moreToCome;
}

void BattleRunner::WatchForDraw() {
    auto* watchdog = engine::Engine::Get().FindObjectOfType<StalemateWatchdog>();
    if (!watchdog || watchedFor_.get() == watchdog) return;
    watchedFor_ = watchdog;
    watchdog->OnDraw.Subscribe(watchdog, [this] { summary_.SetDraw(); });
}

// A tap is pressed in one frame and lifted in the next (a quick tap, as a finger makes it), or held down.
void BattleRunner::RunTaps() {
    // While a touch is down nothing else is started, so a tap falling due in the meantime waits.
    // The return after lifting puts the next press in a later call.
    if (lifting_) {
        // The slack keeps rounding in the summed clock from delaying the lift by a frame. A hold
        // of 0 makes the lift due at once, and since this test runs before the press, it happens
        // on the next call.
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
        // The index has already moved on, so a tap on an object that is not there is dropped with
        // a warning and not tried again later.
        engine::Log::Warning("tap at " + std::to_string(tap.at) + " s: no active UI object named \"" + tap.ui + "\"");
        return;
    }
    // A right click is one injected event with nothing to lift, so its "hold" has no effect.
    if (tap.right) {
        engine::Input::InjectRightClick(*p);
        return;
    }
    engine::Input::InjectTouch(0, *p, engine::TouchPhase::Began);
    lifting_ = p;
    liftAt_ = engine::Time::unscaledTime + tap.hold;
}

void BattleRunner::PressKeys(const Tap& tap) {
    // The codes go in as written, which puts "ctrl" before "z" when the script says "ctrl+z". The
    // names were checked during parsing, so the list is not empty here.
    for (int code : KeyCodes(tap.key)) engine::Input::InjectKeyDown(code);
}

std::optional<engine::Vec2> BattleRunner::TapPoint(const Tap& tap) const {
    if (tap.ui.empty()) return tap.point;
    // Looked up at the moment of the tap, so the point follows the current layout. The first
    // object with the name is used and its middle is tapped: x 100 with width 40 gives 120.
    for (auto* rt : engine::Engine::Get().FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject().name == tap.ui) {
            engine::UIRect r = rt->rect();
            return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
        }
    return std::nullopt;
}

void BattleRunner::TakeShots() {
    // Several pictures may fall due in one frame, and they then show the same frame. A failed save
    // is remembered for the caller, and the run goes on.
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

void BattleRunner::WatchRematch() {
    auto* rematch = engine::Engine::Get().FindObjectOfType<Rematch>();
    if (!rematch || rematchSeen_.get() == rematch) return;
    rematchSeen_ = rematch;
    rematch->OnBattleStarted.Subscribe(rematch, [this](int, uint64_t seed, const std::vector<Rematch::Made>& made) {
        summary_.OnBattleStarted(seed, made);
    });
}
