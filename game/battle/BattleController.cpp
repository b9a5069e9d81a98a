/*
 * Carries a fight from its start to one outcome and back to an empty field. Update first drops
 * dead references from the rosters, then arms the end test once both sides have members;
 * CheckEndAction raises the outcome event, and the listeners added in Start pass a win on to the
 * end screen. StartFight sets isBattle, which the end test needs, and ButtonReset clears it
 * together with the rosters and side objects, or reloads the scene in endless mode.
 */
#include "game/battle/BattleController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneManager.h"

REFLECT(BattleController, engine::Component) {
    t.Field("OnTeamMemberUpdated", &BattleController::OnTeamMemberUpdated)
        .Field("OnStartFight", &BattleController::OnStartFight)
        .Field("OnResetLevel", &BattleController::OnResetLevel)
        .Field("MaxCapacity", &BattleController::MaxCapacity)
        .Field("AdHandles", &BattleController::AdHandles)
        .Field("endlessMode", &BattleController::endlessMode)
        .Field("dungeonMode", &BattleController::dungeonMode)
        .Field("RedWinUI", &BattleController::RedWinUI)
        .Field("GreenWinUI", &BattleController::GreenWinUI)
        .Field("DugeonWin", &BattleController::DugeonWin);
    t.Method("StartFight", &BattleController::StartFight)
        .Method("ButtonReset", &BattleController::ButtonReset)
        .Method("CheckEndAction", &BattleController::CheckEndAction)
        .Method("ClearRedTeam", &BattleController::ClearRedTeam)
        .Method("ClearBlueTeam", &BattleController::ClearBlueTeam)
        .Method("ShowRedWin", &BattleController::ShowRedWin)
        .Method("ShowGreenWin", &BattleController::ShowGreenWin)
        .Method("ShowDungeonCOmplete", &BattleController::ShowDungeonCOmplete)
        .Method("ShowRate", &BattleController::ShowRate);
}

namespace {
engine::Engine& World() { return engine::Engine::Get(); }
}  // namespace

// The two sides take turns at going first in every update, whichever was made first (the level's red army
// before the player's blue one, the units one side bought earlier).
void BattleController::OnAwake() {
    if (capOverride) MaxCapacity = *capOverride;
    constexpr uint32_t kBlue = 1u << TeamLayers::BlueBody | 1u << TeamLayers::BlueWeapon;
    constexpr uint32_t kRed = 1u << TeamLayers::RedBody | 1u << TeamLayers::RedWeapon;
    World().SetTurnTaking(kBlue, kRed);
}

void BattleController::Start() {
    // Appended after any listeners already there.
    OnRedTeamWin.Subscribe(this, [this] { ShowRedWin(); });
    OnGreenTeamWin.Subscribe(this, [this] { ShowGreenWin(); });
    OnDungeOnWin.Subscribe(this, [this] { ShowDungeonCOmplete(); });
    if (endlessMode) {
        World().SendToFirst("EndlessWarController", "Setup");
        World().SendToFirst("GeneralCanvas", "FightClick");
    }
}

void BattleController::Update() {
    // Must come first: the tests below read empty(), and a dead reference would still count as a
    // member.
    RefreshRosters();
    if (hasOnCombat) {
        CheckEndAction();
    } else if (!BlueTeam.empty() && !RedTeam.empty()) {
        // From here an empty roster means a side that was emptied, not one still to be filled.
        // Units placed before the fight set this too, but CheckEndAction returns while isBattle is
        // false.
        hasOnCombat = true;
        CheckEndAction();
    }
    World().SendToFirst("ItemBarManager", "UpdatePopular");
}

// In place, so the rosters keep their room from frame to frame.
void BattleController::RefreshRosters() {
    std::erase_if(RedTeam, [](const engine::Ref<ActorController>& m) { return !m; });
    std::erase_if(BlueTeam, [](const engine::Ref<ActorController>& m) { return !m; });
}

std::vector<ActorController*> BattleController::Members(Team team) const {
    const Roster& roster = team == Team::BlueTeam ? BlueTeam : RedTeam;
    // References that died since the last refresh are left out, so the list can be shorter than
    // the roster.
    std::vector<ActorController*> out;
    out.reserve(roster.size());
    for (const auto& m : roster)
        if (m) out.push_back(m.get());
    return out;
}

bool BattleController::HasMembers(Team team) const {
    const Roster& roster = TeamRoster(team);
    // A roster holding only dead references counts as having no members, which empty() would miss
    // until the next refresh.
    return std::any_of(roster.begin(), roster.end(), [](const engine::Ref<ActorController>& m) { return bool(m); });
}

// Both sides gone in the same frame (a blast, two last blows in one step) is nobody's win but a draw: testing
// one side first would hand every such end to the other.
void BattleController::CheckEndAction() {
    if (!isBattle || endlessMode) return;
    if (RedTeam.empty() && BlueTeam.empty()) {
        OnDraw.Invoke();
        World().SendToFirst("EndScreenController", "ShowDraw");
    } else if (RedTeam.empty()) {
        // A dungeon win raises only its own event, so ShowGreenWin and the rating prompt it
        // schedules are not reached.
        if (dungeonMode)
            OnDungeOnWin.Invoke();
        else
            OnGreenTeamWin.Invoke();
    } else if (BlueTeam.empty()) {
        OnRedTeamWin.Invoke();
    } else {
        // Both sides still stand, so hasOnCombat stays set and the test runs again next frame.
        return;
    }
    // Disarms the test so that an outcome is raised once: isBattle stays set, and the empty side
    // would otherwise raise it again every frame. Update arms it again when both rosters have
    // members.
    hasOnCombat = false;
}

void BattleController::addMember(ActorController* controller) {
    if (!controller) return;
    // TeamRoster answers red for everything but blue, so without this test a controller of some
    // other team would land in the red roster.
    if (controller->currentTeam != Team::BlueTeam && controller->currentTeam != Team::RedTeam) return;
    Roster& roster = TeamRoster(controller->currentTeam);
    bool present = false;
    for (const auto& m : roster) present = present || m.get() == controller;
    if (!present) roster.emplace_back(controller);
    // Raised for a repeated registration too, although the roster has not changed.
    OnTeamMemberUpdated.Invoke();
}

void BattleController::UpdateMember(ActorController* destroyController) {
    // Outside a fight the entry stays until RefreshRosters finds its reference dead.
    if (!isBattle || !destroyController) return;
    std::erase_if(TeamRoster(destroyController->currentTeam),
                  [destroyController](const auto& m) { return m.get() == destroyController; });
}

void BattleController::StartFight() {
    startPending = false;
    outcomeShown = false;
    OnStartFight.Invoke();  // listeners still see isBattle false
    isBattle = true;
    DestroyPickUps();
}

void BattleController::ButtonReset() {
    // Reloading the scene replaces the reset by hand below. The scene manager is asked directly
    // when the message to LoadSceneController returns false, and index 0 is loaded when there is
    // no active scene.
    if (endlessMode) {
        engine::Scene* scene = World().activeScene();
        int index = scene ? scene->buildIndex() : 0;
        if (!World().SendToFirst("LoadSceneController", "LoadSceneAsynce", index) && engine::SceneManager::Exists())
            engine::SceneManager::Get().LoadSceneAsync(index);
        return;
    }
    // Cleared before the fighters are destroyed: UpdateMember then does nothing, so a call to it
    // during their teardown cannot erase from a roster that DestroyAll is walking.
    isBattle = false;
    startPending = false;
    World().SendToFirst("GeneralCanvas", "ResetStartFight");
    DestroyPickUps();
    DestroyAll(RedTeam);
    DestroyAll(BlueTeam);
    DestroyAll(BlueTeamAly);
    DestroyAll(RedTeamAly);
    // Emptied before OnResetLevel is raised, so its listeners find no old members, and units they
    // register are not wiped afterwards.
    RedTeam.clear();
    BlueTeam.clear();
    RedTeamAly.clear();
    BlueTeamAly.clear();
    OnResetLevel.Invoke();
    World().SendToFirst("CameraController", "Setdefault");
    World().SendToFirst("EndScreenController", "ClosePanel");
    if (dungeonMode) World().SendToFirst("LevelManager", "Replay");
}

// Leaves isBattle and hasOnCombat as they are. With both set outside endless mode, the next end
// test counts the cleared side as beaten unless it has been refilled by then.
void BattleController::ClearRedTeam() {
    DestroyAll(RedTeam);
    DestroyAll(RedTeamAly);
    RedTeam.clear();
    RedTeamAly.clear();
}

void BattleController::ClearBlueTeam() {
    DestroyAll(BlueTeam);
    DestroyAll(BlueTeamAly);
    BlueTeam.clear();
    BlueTeamAly.clear();
}

void BattleController::ShowRedWin() {
    World().SendToFirst("EndScreenController", "ShowEndSreen", static_cast<int>(Team::RedTeam));
}

void BattleController::ShowGreenWin() {
    World().SendToFirst("EndScreenController", "ShowEndSreen", static_cast<int>(Team::BlueTeam));
    Invoke("ShowRate", 4);
}

void BattleController::ShowDungeonCOmplete() {
    World().SendToFirst("EndScreenController", "ShowEndSreen", static_cast<int>(Team::BlueTeam));
}

void BattleController::ShowRate() { World().SendToFirst("RatePanel", "ShowPanel"); }

void BattleController::DestroyPickUps() {
    for (engine::Component* pickUp : World().FindObjectsOfTypeName("PickUpItem")) engine::Destroy(&pickUp->gameObject());
}

// Entries stay in the list, so the callers clear it afterwards; references already dead are
// skipped.
void BattleController::DestroyAll(const Roster& roster) {
    for (const auto& m : roster)
        if (m) engine::Destroy(&m->gameObject());
}

void BattleController::DestroyAll(const Objects& objects) {
    for (const auto& o : objects)
        if (o) engine::Destroy(o.get());
}
