/*
 * Tallies a battle per fighter and writes the result to the end screen's text lines and to JSON. A
 * fight's start clears the tally and takes in both rosters; after that each update adopts
 * newcomers and marks whoever has left as lost, while a damage listener credits attackers between
 * updates. The start and end times act as the state: without a start, or once an end is set,
 * neither damage nor losses are counted. Units stay in their list until the next start or reset,
 * so the indices kept for lookups and for kills hold throughout a fight.
 */
#include "game/sandbox/BattleReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/data/Resources.h"
#include "game/actor/ActorController.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/battle/BattleController.h"
#include "game/battle/DamageSource.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/SpawnItemController.h"
#include "game/body/BodyPath.h"
#include "game/sandbox/CustomUnit.h"

REFLECT(BattleReport, engine::Component) { t.Field("lines", &BattleReport::lines); }

namespace {
constexpr size_t kKillsShown = 3;

std::string Side(Team team) { return team == Team::BlueTeam ? "blue" : "red"; }

// The record a unit was made from: its own name, or for a level's or the computer's unit the object name
// it carries ("Knight0", "DragonRed"): the record's name with an index or a side after it.
std::string RecordOf(const std::string& item) {
    std::string base = item;
    while (!base.empty() && std::isdigit(static_cast<unsigned char>(base.back()))) base.pop_back();
    // Tried from the fullest name down, so a record whose own name ends in a digit or in "Red" is
    // found before anything is cut off. "Knight0" is tried as itself, then as "Knight";
    // "DragonRed" ends as "Dragon".
    for (const std::string& name : {item, base, base.ends_with("Red") ? base.substr(0, base.size() - 3) : base})
        if (!name.empty() && engine::Resources::Exists<WeaponData>(name)) return name;
    return "";
}

// The screen names an item as the item bar does ("Cannon", not its record's name); the summary keeps the
// record's name, which scripts look items up by.
std::string Shown(const std::string& item) {
    // The prefix is a plain character pointer, hence the string made to measure it; "custom:Bob"
    // is shown as "Bob".
    if (CustomUnit::IsCustomName(item)) return item.substr(std::string(CustomUnit::kPrefix).size());
    std::string record = RecordOf(item);
    if (record.empty()) return item;
    const std::string& name = engine::Resources::Load<WeaponData>(record)->weaponName;
    return name.empty() ? item : name;
}

bool EndScreenOpen() {
    auto* screen = engine::Engine::Get().FindObjectOfType<EndScreenController>();
    return screen && screen->showerPanel && screen->showerPanel->activeInHierarchy();
}
}  // namespace

void BattleReport::Awake() {
    // The callback holds a bare pointer to this report, so the id is kept for OnDestroy to remove
    // it.
    damageListener_ = DamageSource::AddListener(
        [this](ActorController* source, BodyPath* target, int lost) { Damage(source, target, lost); });
    Hook();
}

void BattleReport::OnDestroy() {
    DamageSource::RemoveListener(damageListener_);
    if (spawner_) spawner_->OnItemPlaced.Unsubscribe(placedToken_);
}

// The battle and the placing of this scene; a scene may make them after this report started.
void BattleReport::Hook() {
    // Called on each update, but it searches only while a reference is empty, so a controller
    // already held is not subscribed to twice.
    if (!hookedTo_ && (hookedTo_ = engine::Engine::Get().FindObjectOfType<BattleController>())) {
        hookedTo_->OnStartFight.AddListener(this, [this] { FightStarted(); });
        hookedTo_->OnResetLevel.AddListener(this, [this] { Reset(); });
    }
    if (!spawner_ && (spawner_ = engine::Engine::Get().FindObjectOfType<SpawnItemController>())) {
        placedToken_ = spawner_->OnItemPlaced.Subscribe(
            this, [this](const WeaponData* item, engine::Vec3, Team, engine::GameObject* made) {
                // A placement that made nothing, or made something without an ActorController,
                // gets no name here.
                if (auto* fighter = made ? made->GetComponent<ActorController>() : nullptr) Follow(fighter, item->assetName());
            });
    }
}

void BattleReport::Follow(ActorController* fighter, const std::string& item) {
    // Entries of fighters that are gone are dropped first, which keeps the list from growing over
    // many placements. A fighter named twice keeps the later name.
    std::erase_if(named_, [](const Named& n) { return !n.fighter; });
    for (Named& n : named_)
        if (n.fighter.get() == fighter) {
            n.item = item;
            return;
        }
    named_.push_back({fighter, item});
}

std::string BattleReport::NameOf(ActorController& fighter) const {
    for (const Named& n : named_)
        if (n.fighter.get() == &fighter) return n.item;
    // A fighter nobody named goes by its object's name, which RecordOf can still trace to a record
    // for display.
    return fighter.gameObject().name;
}

// The armies as they stand when Fight is pressed; a new fight (a replay, a rematch) starts a new report.
void BattleReport::FightStarted() {
    // The list and its index must be emptied together, since the index holds positions in the
    // list. The names in named_ stay: they were given at placement, before the fight began.
    units_.clear();
    unitIndex_.clear();
    endedAt_.reset();
    fightAt_ = engine::Time::time;
    // Taken in at once rather than at the next update, because Damage ignores an attacker that has
    // no unit yet.
    if (hookedTo_) Adopt(*hookedTo_);
    Show();
}

void BattleReport::Reset() {
    units_.clear();
    unitIndex_.clear();
    // With no start time, Update and Damage do nothing until the next fight.
    fightAt_.reset();
    endedAt_.reset();
    Show();
}

void BattleReport::Update() {
    Hook();
    if (!fightAt_ || endedAt_ || !hookedTo_) return;
    // Newcomers are adopted before the losses are worked out, and both come before End, so the
    // last changes in the rosters are counted before the figures freeze.
    Adopt(*hookedTo_);
    MarkLost(*hookedTo_);
    if (EndScreenOpen()) End();
}

void BattleReport::Adopt(BattleController& battle) {
    for (Team team : {Team::BlueTeam, Team::RedTeam})
        for (const auto& member : battle.TeamRoster(team)) {
            ActorController* fighter = member.get();
            if (!fighter || UnitOf(fighter)) continue;
            // The size before the push is the new unit's position. If the address belonged to a
            // fighter now gone, the entry moves to the new unit and the old one keeps its figures
            // in the list.
            unitIndex_[fighter] = units_.size();
            units_.push_back({fighter, NameOf(*fighter), team, 0, 0, false, std::nullopt});
        }
}

// Out of its side's roster (or gone) is lost; the kill goes to the enemy that hurt it last.
void BattleReport::MarkLost(BattleController& battle) {
    // Whoever stands in its own side's roster is stamped with this frame's number; a unit without
    // the fresh stamp has left. This needs no flags cleared between frames, and a fighter found
    // only in the other side's roster counts as lost.
    long frame = engine::Time::frameCount;
    for (Team team : {Team::BlueTeam, Team::RedTeam})
        for (const auto& member : battle.TeamRoster(team))
            if (std::optional<size_t> i = member ? UnitOf(member.get()) : std::nullopt)
                if (units_[*i].team == team) units_[*i].seenInFrame = frame;
    for (Unit& u : units_) {
        // A loss is final, so the kill is credited once, even if the fighter turns up in a roster
        // again. The one credited may itself have fallen already.
        if (u.lost || (u.fighter && u.seenInFrame == frame)) continue;
        u.lost = true;
        if (u.lastHurtBy) ++units_[*u.lastHurtBy].kills;
    }
}

void BattleReport::Damage(ActorController* source, BodyPath* target, int lost) {
    if (!fightAt_ || endedAt_ || !source) return;
    std::optional<size_t> from = UnitOf(source);
    ActorController* victim = target ? target->controller.get() : nullptr;
    // Health taken from one's own side is not dealt to the enemy.
    if (!from || (victim && victim->currentTeam == units_[*from].team)) return;
    // Damage counts even when the target has no controller or no unit; only the kill credit needs
    // a known victim. If B takes 30 from a fighter and C then takes 5 before it falls, B keeps the
    // 30 and C gets the kill.
    units_[*from].damageDealt += lost;
    if (std::optional<size_t> hurt = victim ? UnitOf(victim) : std::nullopt) units_[*hurt].lastHurtBy = from;
}

// A live fighter has one unit; a dead one's address may come back for a new fighter, so the unit must
// still hold it.
std::optional<size_t> BattleReport::UnitOf(const ActorController* fighter) const {
    auto it = unitIndex_.find(fighter);
    if (it == unitIndex_.end() || !units_[it->second].fighter || units_[it->second].fighter.get() != fighter)
        return std::nullopt;
    return it->second;
}

void BattleReport::End() {
    endedAt_ = engine::Time::time;
    Show();
}

// Runs with the clock during a fight and stands still once the end is set; 0 when there was no
// fight.
double BattleReport::Duration() const {
    if (!fightAt_) return 0;
    return static_cast<double>(endedAt_.value_or(engine::Time::time) - *fightAt_);
}

// The first of the highest, so a tie goes to the earlier fighter; none while nobody has dealt damage.
std::optional<size_t> BattleReport::TopDamage() const {
    std::optional<size_t> best;
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i].damageDealt > 0 && (!best || units_[i].damageDealt > units_[*best].damageDealt)) best = i;
    return best;
}

// The lost are among the placed too, so those still standing are the difference of the two counts.
int BattleReport::Count(Team team, bool lostOnly) const {
    return static_cast<int>(
        std::count_if(units_.begin(), units_.end(), [&](const Unit& u) { return u.team == team && (!lostOnly || u.lost); }));
}

int BattleReport::DamageOf(Team team) const {
    int total = 0;
    for (const Unit& u : units_)
        if (u.team == team) total += u.damageDealt;
    return total;
}

// Can be called at any moment, also in mid-fight, when "over" is false and the duration is the
// time so far. Fighters come in the order they were adopted, and items keep their stored names
// rather than the displayed ones.
nlohmann::json BattleReport::ToJson() const {
    nlohmann::json teams = nlohmann::json::object(), fighters = nlohmann::json::array();
    for (Team team : {Team::BlueTeam, Team::RedTeam})
        teams[TeamName(team)] = {{"placed", Count(team, false)}, {"lost", Count(team, true)}, {"damage_dealt", DamageOf(team)}};
    for (const Unit& u : units_)
        fighters.push_back({{"item", u.item}, {"team", TeamName(u.team)}, {"damage_dealt", u.damageDealt},
                            {"kills", u.kills}, {"lost", u.lost}});
    nlohmann::json top = nullptr;
    if (std::optional<size_t> i = TopDamage())
        top = {{"item", units_[*i].item}, {"team", TeamName(units_[*i].team)}, {"damage_dealt", units_[*i].damageDealt}};
    // Rounded to thousandths: 12.34567 becomes 12.346. Before a fight it is null, not 0.
    return {{"duration", fightAt_ ? nlohmann::json(std::round(Duration() * 1000.0) / 1000.0) : nlohmann::json(nullptr)},
            {"over", over()},
            {"teams", teams},
            {"top_damage", top},
            {"fighters", fighters}};
}

std::vector<std::string> BattleReport::Lines() const {
    if (!fightAt_) return {};
    // Only numbers and fixed words pass through this buffer; item names, which may be of any
    // length, are joined as strings.
    char buf[160];
    std::vector<std::string> out;
    std::snprintf(buf, sizeof buf, "Battle time %.1f s", Duration());
    out.emplace_back(buf);
    for (Team team : {Team::BlueTeam, Team::RedTeam}) {
        std::snprintf(buf, sizeof buf, "%s: %d placed, %d lost, %d damage dealt", team == Team::BlueTeam ? "Blue" : "Red",
                      Count(team, false), Count(team, true), DamageOf(team));
        out.emplace_back(buf);
    }
    std::optional<size_t> top = TopDamage();
    out.push_back(top ? "Most damage: " + Shown(units_[*top].item) + " (" + Side(units_[*top].team) + "), " +
                            std::to_string(units_[*top].damageDealt)
                      : "Most damage: nobody");
    std::vector<size_t> killers;
    for (size_t i = 0; i < units_.size(); ++i)
        if (units_[i].kills > 0) killers.push_back(i);
    // Indices are sorted, not units, because other units refer to them by position. The stable
    // sort leaves ties in adoption order: kills of 2, 0, 5, 2 and 1 list fighters 2, 0 and 3, and
    // the fifth is cut by kKillsShown.
    std::stable_sort(killers.begin(), killers.end(), [this](size_t a, size_t b) { return units_[a].kills > units_[b].kills; });
    std::string kills;
    for (size_t k = 0; k < killers.size() && k < kKillsShown; ++k)
        kills += (k ? ", " : "") + Shown(units_[killers[k]].item) + " (" + Side(units_[killers[k]].team) + ") " +
                 std::to_string(units_[killers[k]].kills);
    out.push_back("Kills: " + (kills.empty() ? std::string("none") : kills));
    return out;
}

void BattleReport::Show() const {
    // Until the end is set the text is empty, so the calls at a fight's start and on reset wipe
    // the previous report. Labels beyond the last line are blanked as well.
    std::vector<std::string> text = endedAt_ ? Lines() : std::vector<std::string>{};
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i]) lines[i]->text = i < text.size() ? text[i] : "";
}
