/*
 * Gathers what happens to fighters and hazards during a scripted run and turns it into one JSON
 * summary. Fighters enter through Adopt, which stores them in fighters_ and notes their index in
 * followed_; TrackAll then samples health, position and lost parts, while the Credit calls add
 * damage, shots and hits. End freezes the current battle's entry, and OnBattleStarted files that
 * entry away and starts the fighter list afresh. The winner or draw has to be set before End,
 * because a frozen entry is not rebuilt. ToJson joins the run's own fields, the mode's fields and
 * the battles.
 */
#include "app/BattleSummary.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalAdvertising.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "game/actor/ActorController.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/animals/IAnimal.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/ads/AdServiceManager.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleMode.h"
#include "game/battle/EndScreenController.h"
#include "game/battle/ItemBarManager.h"
#include "game/battle/SpawnItemController.h"
#include "game/body/BodyPath.h"
#include "game/machine/Hazard.h"
#include "game/modes/dungeon/LevelManager.h"
#include "game/modes/endless/EndLessWarSlidebar.h"
#include "game/modes/endless/EndlessWarController.h"
#include "game/modes/endless/RedTeamController.h"
#include "game/modes/endless/Tower.h"
#include "game/sandbox/BattleReport.h"

using nlohmann::json;

// Follows a fighter from now on, whoever placed it.
void BattleSummary::Adopt(ActorController* actor, const std::string& item) {
    Fighter f;
    f.item = item;
    f.team = actor->currentTeam;
    f.controller = actor;
    // An actor without a bodyTransform is measured by its own transform, so f.body can be read a
    // few lines down.
    f.body = actor->bodyTransform ? actor->bodyTransform : engine::Ref<engine::Transform>(&actor->transform());
    // Health counts from what the part has now: a fighter placed this frame gets its health at its start.
    for (BodyPath* part : actor->gameObject().GetComponentsInChildren<BodyPath>())
        f.parts.emplace_back(part, kNotSeen);
    // Both ends of the walk start at the same x, so "walked" reads 0 until Track moves lastX.
    f.startX = f.lastX = f.body->position().x;
    f.animal = dynamic_cast<IAnimal*>(actor) != nullptr;
    f.human = dynamic_cast<HumanActorController*>(actor) != nullptr;
    f.root = &actor->gameObject();
    // The size before push_back is the index the new fighter will get. The assignment also
    // replaces an entry left by an earlier controller at the same address.
    followed_[actor] = fighters_.size();
    fighters_.push_back(std::move(f));
}

// A controller gone and another made at its address is not the one followed: the fighter's reference says so.
bool BattleSummary::Follows(const ActorController* actor) const {
    auto it = followed_.find(actor);
    return it != followed_.end() && fighters_[it->second].controller.get() == actor;
}

// Members that joined some other way (a mode's own spawns) are followed under their object's name.
void BattleSummary::AdoptNewMembers(BattleController& battle) {
    // Can be called again and again: empty roster slots and members already followed are skipped,
    // so a fighter does not get a second entry.
    for (Team team : {Team::BlueTeam, Team::RedTeam})
        for (const auto& member : battle.TeamRoster(team))
            if (ActorController* a = member.get(); a && !Follows(a)) Adopt(a, a->gameObject().name);
}

// Finds the hazard by identity, so one that was not registered through AddHazard is ignored. Going
// off at 4.0 and again at 6.5 gives wentOff 2 and wentOffAt 4.0.
void BattleSummary::HazardWentOff(const Hazard& hazard) {
    for (HazardSeen& h : hazards_)
        if (h.hazard.get() == &hazard) {
            ++h.wentOff;
            if (!h.wentOffAt) h.wentOffAt = engine::Time::time;
        }
}

// Adds the lost health to the source's tally whichever side the victim is on; friendly damage is a
// second, separate count. Damage without a source goes into neither, though Track still sees the
// health drop on the victim.
void BattleSummary::CreditDamage(ActorController* source, BodyPath* target, int lost) {
    if (!source) return;
    for (Fighter& f : fighters_)
        if (f.controller.get() == source) f.damageDealt += lost;
    ActorController* victim = target ? target->controller.get() : nullptr;
    // Compares the teams the two have now, not the ones stored at adoption. Damage a fighter does
    // to itself counts here too.
    if (victim && victim->currentTeam == source->currentTeam) friendlyDamage_ += lost;
}

// A launch (hit false) and a landing (hit true) are separate calls: a projectile that lands has to
// be reported twice to show up in both shots and hits.
void BattleSummary::CreditShot(ActorController* shooter, bool hit) {
    for (Fighter& f : fighters_) {
        if (f.controller.get() != shooter) continue;
        (hit ? f.hits : f.shots)++;
        // Measured when the first hit is reported, not at launch. It is -1 if no enemy can be
        // measured by then.
        if (hit && !f.firstHitGap) f.firstHitGap = NearestEnemy(f);
        if (!hit) NoteShotAt(f);
    }
}

// firingSpan is worked out at shots alone, while Track widens the min and max between them. Shots
// at x 2 and then 3, with a walk out to 5 in between, give a span of 3; walking on to 9 without
// firing leaves it at 3.
void BattleSummary::NoteShotAt(Fighter& f) {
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

// Straight distance in x and y, with depth left out: an enemy 3 across and 4 up is 5 away. Enemies
// whose controller is gone are skipped, and -1 means there was nobody to measure or the fighter
// has no body.
float BattleSummary::NearestEnemy(const Fighter& f) const {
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

// The order matters. Health is read first, so the blow that takes a part off is counted before the
// part is marked as gone, as long as the part still exists. Damage and the root's disappearance
// are followed even after death; what comes after the diedAt check stops there.
void BattleSummary::Track(Fighter& f) const {
    for (auto& [part, last] : f.parts) {
        if (!part || last == kCameOff) continue;
        // A fighter placed by a tap is adopted before its parts get their health; count from whole, so the
        // wounds a fighter brings into a battle from before the fight count as taken.
        if (last == kNotSeen) {
            // A part without a controller is not ready yet: it stays kNotSeen and is tried again
            // on the next look.
            if (!part->controller) continue;
            // Starting from full health, a part first seen at 70 of 100 adds 30 to damageTaken on
            // the next line.
            last = part->totalHealth;
        }
        // Drops add up and gains do not cancel them: health going 100, 60, 80, 50 counts as 40 +
        // 30 = 70 taken.
        if (part->currentHelth < last) f.damageTaken += last - part->currentHelth;
        last = part->currentHelth;
    }
    if (!f.root && !f.goneAt) f.goneAt = engine::Time::time;
    if (f.diedAt) return;
    // Death is read from the controller reference going empty, so diedAt is the time of the look
    // that noticed it.
    if (!f.controller) {
        f.diedAt = engine::Time::time;
        return;
    }
    // A part is lost when it is destroyed, dead or no longer under the figure's root. Marking it
    // kCameOff makes it count once and keeps later damage to the loose piece out of damageTaken.
    for (auto& [part, last] : f.parts)
        if (last != kCameOff && (!part || !part->isAlive() || !part->transform().IsChildOf(f.root->transform()))) {
            last = kCameOff;
            ++f.partsLost;
        }
    if (auto* h = dynamic_cast<HumanActorController*>(f.controller.get())) f.mounted = h->petPicked;
    if (f.body) {
        f.lastX = f.body->position().x;
        // Covers movement between shots; it reaches firingSpan when the next shot is noted.
        if (f.firstShotX) {
            f.firingMinX = std::min(f.firingMinX, f.lastX);
            f.firingMaxX = std::max(f.firingMaxX, f.lastX);
        }
        f.maxTilt = std::max(f.maxTilt, std::fabs(engine::WrapAngle(f.body->rotation())));
        float height = f.body->position().y;
        // The first sample replaces the default 0, so a fighter that stays below height 0 still
        // reports its true maximum.
        f.maxHeight = f.heightSamples ? std::max(f.maxHeight, height) : height;
        f.heightSum += height;
        ++f.heightSamples;
    }
}

void BattleSummary::OnReset() {
    // An object queued for destruction counts as removed already, since its reference may still be
    // set at this point.
    auto removed = [](const engine::Ref<engine::GameObject>& root) { return !root || root->destroyQueued(); };
    // A fighter that dealt or took damage, fired or hit keeps its entry even though its object is
    // gone.
    std::erase_if(fighters_, [&](const Fighter& f) {
        return removed(f.root) && f.damageTaken == 0 && f.damageDealt == 0 && f.shots == 0 && f.hits == 0;
    });
    std::erase_if(hazards_, [](const HazardSeen& h) { return h.wentOff == 0 && (!h.hazard || h.hazard->gameObject().destroyQueued()); });
    // Erasing shifts the positions in fighters_, so the stored indices are stale and the map is
    // rebuilt from the controllers still there.
    followed_.clear();
    for (size_t i = 0; i < fighters_.size(); ++i)
        if (fighters_[i].controller) followed_[fighters_[i].controller.get()] = i;
}

void BattleSummary::TrackAll() {
    for (Fighter& f : fighters_) Track(f);
}

void BattleSummary::AddHazard(const std::string& item, Team team, Hazard* hazard) {
    HazardSeen seen;
    seen.item = item;
    seen.team = team;
    seen.hazard = hazard;
    hazards_.push_back(std::move(seen));
}

// endedAt_ is set first because BattleJson reads it for the duration. A second call in the same
// battle moves endedAt_ but leaves the frozen entry as it was. Before the first battle just the
// time is kept.
void BattleSummary::End(double time) {
    endedAt_ = time;
    if (battleStart_) endedBattle_ = BattleJson();
}

namespace {
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }
// A time of 12.5 with origin 10 gives 2.5; an event that did not happen gives null, and one before
// the origin gives a negative number.
json Since(const std::optional<double>& t, double origin) { return t ? json(Round3(*t - origin)) : json(nullptr); }
}  // namespace

// Per fighter, with its times counted from `origin`.
json BattleSummary::FightersJson(double origin) const {
    json fighters = json::array();
    for (const Fighter& f : fighters_) {
        auto round3 = [](float v) { return Round3(static_cast<double>(v)); };
        // "walked" is signed, so a move towards smaller x is negative. The firing fields are null,
        // not 0, for a fighter that did not shoot, which sets it apart from one that fired without
        // moving.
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
json BattleSummary::BattleJson() const {
    // Once End has run, later changes to fighters or hazards no longer reach this battle's entry.
    if (!endedBattle_.is_null()) return endedBattle_;
    double start = battleStart_.value_or(0);
    json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
    json hazards = json::array();  // those of this battle, not one that went off while placing
    // With a start at 10, a hazard that went off at 8 reads -2 and is dropped, one at 13 reads 3
    // and stays. Those that did not go off are null and stay as well.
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

// Times in the summary's own fields count from the run's zero, whereas entries under "battles"
// count from their own start.
json BattleSummary::ToJson() const {
    json fighters = FightersJson(0);
    json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
    // With no end recorded, the current game time stands in.
    double endedAt = endedAt_.value_or(engine::Time::time);
    engine::Scene* scene = engine::Engine::Get().activeScene();
    json ads = nullptr;
    if (engine::Platform::Exists())
        if (const engine::LocalAdvertising* local = engine::Platform::Get().localAds()) {
            const auto& c = local->counts();
            ads = {{"interstitial", c.interstitial}, {"rewarded", c.rewarded},
                   {"banner", c.banner}, {"native", c.native}, {"failed_to_open", c.failedToOpen},
                   {"shown", AdsShown()}};
        }
    json summary = {{"winner", winner},
            {"draw", draw_},
            {"fight_refused", fightRefused_ ? json(*fightRefused_) : json(nullptr)},
            {"toasts", toasts_},
            {"scene", scene ? json(scene->buildIndex()) : json(nullptr)},
            {"ads", ads},
            {"opened_urls", engine::UrlOpener::Recorded()},
            {"end_screen", EndScreenShows()},
            {"counters", CountersShown()},
            {"ended_at", Round3(endedAt)},
            {"seconds", seconds_},
            {"friendly_damage", friendlyDamage_},
            {"objects", engine::Engine::Get().objectCount()},
            {"objects_5s_after_fight", objectsAfterFight_ ? json(*objectsAfterFight_) : json(nullptr)},
            {"refused_placements", refused_},
            {"fighters", fighters},
            {"hazards", HazardsJson(0)}};
    summary.update(ModeSummary());
    if (battleStart_) {
        // Works on a copy, so adding the unfinished or last battle leaves battlesDone_ alone and
        // the summary can be asked for again.
        json battles = battlesDone_;
        battles.push_back(BattleJson());
        summary["battles"] = battles;
        // Has to come after the fields above, because update overwrites equal keys. If blue wins
        // the first battle and red the rematch, "winner" here stays BlueTeam and red shows in the
        // second entry of "battles".
        if (!firstBattle_.is_null()) summary.update(firstBattle_);
    }
    if (auto* report = engine::Engine::Get().FindObjectOfType<BattleReport>()) summary["report"] = report->ToJson();
    return summary;
}

void BattleSummary::AddToast(double at, const std::string& text) { toasts_.push_back({{"at", Round3(at)}, {"text", text}}); }

// Every full-screen ad the player saw, in order: its kind, when it opened and closed (the run's clock, as
// taps and screenshots count it) and the game's clock at both (as the battles count it).
json BattleSummary::AdsShown() {
    json out = json::array();
    if (!AdServiceManager::Instance) return out;
    // An ad that is still open has no closing times and gets null for both.
    auto at = [](const std::optional<double>& t) { return t ? json(Round3(*t)) : json(nullptr); };
    for (const AdServiceManager::Shown& s : AdServiceManager::Instance->shown())
        out.push_back({{"kind", s.kind}, {"at", Round3(s.at)}, {"game_at", Round3(s.gameAt)},
                       {"closed_at", at(s.closedAt)}, {"closed_game_at", at(s.closedGameAt)}});
    return out;
}

// Which mode played and where it stood at the end: the dungeon level and coins, or the war's purses,
// towers, front lines and live objects.
json BattleSummary::ModeSummary() const {
    size_t objects = engine::Engine::Get().objectCount();
    if (BattleMode::Dungeon()) {
        // In the dungeon the level and coin keys are present even when their controller is
        // missing, with null as the value.
        json level = LevelManager::Instance ? json(LevelManager::Instance->currentLevel()) : json(nullptr);
        SpawnItemController* spawn = SpawnItemController::Exists() ? SpawnItemController::Instance() : nullptr;
        return {{"mode", "dungeon"}, {"level", level}, {"coins", spawn ? json(spawn->currentCoin()) : json(nullptr)},
                {"largest_level", LevelManager::Instance ? json(LevelManager::Instance->maxLevel()) : json(nullptr)}};
    }
    if (!BattleMode::EndlessWar()) return {{"mode", "sandbox"}};
    // Here keys are added as their objects are found, so a reader must expect "coins",
    // "red_coins", "towers" or "front" to be absent.
    json out = {{"mode", "endless"}, {"objects_peak", peakObjects_}, {"objects_end", objects}};
    if (SpawnItemController::Exists()) out["coins"] = SpawnItemController::Instance()->currentCoin();
    if (auto* red = engine::Engine::Get().FindObjectOfType<RedTeamController>()) {
        out["red_coins"] = red->Coin();
        out["red_earned"] = red->Earned();
    }
    if (EndlessWarController::Exists()) {
        EndlessWarController* war = EndlessWarController::Instance();
        // A tower that is gone gives null as a whole; one without a body still gives its level,
        // with null health.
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

nlohmann::json BattleSummary::HazardsJson(double origin) const {
    json out = json::array();
    for (const HazardSeen& h : hazards_)
        out.push_back({{"item", h.item},
                       {"team", h.team == Team::BlueTeam ? "BlueTeam" : "RedTeam"},
                       {"went_off", h.wentOff},
                       {"went_off_at", Since(h.wentOffAt, origin)}});
    return out;
}

// Each battle is followed on its own: the one before is kept as it ended, and the summary's own fields go on
// showing the first.
void BattleSummary::OnBattleStarted(uint64_t seed, const std::vector<Rematch::Made>& made) {
    // A start time already set means an earlier battle has to be filed before the lists below are
    // cleared.
    if (battleStart_) {
        battlesDone_.push_back(BattleJson());
        // Filled once, when the second battle starts, with times from the run's zero to match the
        // summary fields it will replace.
        if (firstBattle_.is_null()) {
            json winner = winner_ ? json(*winner_ == Team::BlueTeam ? "BlueTeam" : "RedTeam") : json(nullptr);
            firstBattle_ = {{"winner", winner}, {"draw", draw_}, {"ended_at", endedAt_ ? json(Round3(*endedAt_)) : json(nullptr)},
                            {"friendly_damage", friendlyDamage_}, {"fighters", FightersJson(0)}, {"hazards", HazardsJson(0)}};
        }
    }
    // Entries made while placing are dropped too; the fighters in this battle are adopted again
    // from `made`, which knows their placed x and earlier losses.
    fighters_.clear();
    followed_.clear();
    // A hazard that went off while the armies were placed stays listed with the first battle.
    std::erase_if(hazards_, [&](const HazardSeen& h) { return battleStart_ || h.hazard || h.wentOff == 0; });
    // Without this, BattleJson would go on returning the previous battle's frozen entry.
    endedBattle_ = nullptr;
    winner_.reset();
    draw_ = false;
    // A battle begun once the run's time is out does not lengthen it.
    if (engine::Time::time < seconds_) endedAt_.reset();
    friendlyDamage_ = 0;
    // Set after the steps above, which read battleStart_ to tell whether a battle came before this
    // one.
    battleStart_ = engine::Time::time;
    battleSeed_ = seed;
    for (const Rematch::Made& m : made) {
        if (auto* actor = m.object->GetComponent<ActorController>()) {
            // Adopt appends, so back() is this fighter. It took startX from where the body is now,
            // which the next line replaces, and Track goes on counting from the partsLost set
            // here.
            Adopt(actor, m.item->assetName());
            fighters_.back().startX = m.placedX;  // "walked" counts from where it was placed
            fighters_.back().partsLost = m.partsLost;
        }
        // Checked apart from the actor, so an object with both components is listed as a fighter
        // and as a hazard.
        if (auto* hazard = m.object->GetComponent<Hazard>()) {
            AddHazard(m.item->assetName(), m.team, hazard);
        }
    }
}

// The banner the end screen shows, read from the screen itself: null while it is closed.
nlohmann::json BattleSummary::EndScreenShows() {
    auto* screen = engine::Engine::Get().FindObjectOfType<EndScreenController>();
    // A panel hidden through one of its parents counts as closed too.
    if (!screen || !screen->showerPanel || !screen->showerPanel->activeInHierarchy()) return nullptr;
    auto shown = [](const engine::Ref<engine::Image>& banner) { return banner && banner->gameObject().activeInHierarchy(); };
    if (shown(screen->blueTeamImage)) return "BlueTeam";
    if (shown(screen->redTeamImage)) return "RedTeam";
    if (shown(screen->drawImage)) return "Draw";
    return nullptr;
}

// The team counters as the item bar displays them.
nlohmann::json BattleSummary::CountersShown() {
    auto* bar = engine::Engine::Get().FindObjectOfType<ItemBarManager>();
    if (!bar) return nullptr;
    // The values are the label's text as strings, not counts worked out here, and null where a
    // label is missing.
    auto text = [](const engine::Ref<engine::Text>& t) { return t ? json(t->text) : json(nullptr); };
    return {{"BlueTeam", text(bar->leftTeamPopular)}, {"RedTeam", text(bar->rightTeamPopular)}};
}
