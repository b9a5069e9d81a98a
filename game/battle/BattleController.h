#pragma once
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/UIEvent.h"
#include "game/Singleton.h"
#include "game/actor/ActorController.h"
#include "game/battle/RosterPositions.h"

// The battle of one scene: both rosters, the side objects, the running flag, the end test and the reset.
// Components of later subsystems (end screen, camera, rating prompt, level manager, pick-ups, endless war)
// are reached by a scene search at the moment of the call; a scene without one skips that step.
class BattleController : public Singleton<BattleController> {
    REFLECT_TYPE(BattleController)
    using Roster = std::vector<engine::Ref<ActorController>>;
    using Objects = std::vector<engine::Ref<engine::GameObject>>;

    engine::UIEvent OnTeamMemberUpdated;
    engine::UIEvent OnStartFight;
    engine::UIEvent OnResetLevel;
    engine::Event<> OnRedTeamWin;
    engine::Event<> OnGreenTeamWin;
    engine::Event<> OnDungeOnWin;
    // Both sides fell in the same frame.
    engine::Event<> OnDraw;
    // Live members in registration order; rebuilt every frame, so take them afresh each frame.
    Roster RedTeam;
    Roster BlueTeam;
    Objects RedTeamAly;
    Objects BlueTeamAly;
    bool isBattle = false;
    // A Fight press was taken and the fight begins shortly (at the frame's end, or once an advertisement
    // closes); cleared when it begins or the field is reset.
    bool startPending = false;
    // The end screen shows this fight's outcome; the fight is over though isBattle stays set until a reset.
    bool outcomeShown = false;
    int MaxCapacity = 20;
    Objects AdHandles;
    bool endlessMode = false;
    bool dungeonMode = false;
    engine::Ref<engine::GameObject> RedWinUI;
    engine::Ref<engine::GameObject> GreenWinUI;
    engine::Ref<engine::GameObject> DugeonWin;
    // Set once both rosters have had members at the same time; the end test runs only while it is set.
    bool hasOnCombat = false;

    void addMember(ActorController* controller);
    // While fighting, takes a member out of its roster at once.
    void UpdateMember(ActorController* destroyController);
    void StartFight();
    void ButtonReset();
    void CheckEndAction();
    void ClearRedTeam();
    void ClearBlueTeam();
    void ShowRedWin();
    void ShowGreenWin();
    void ShowDungeonCOmplete();
    // Scheduled by ShowGreenWin through a delayed call by name, so it sits in the method table.
    void ShowRate();

    Roster& TeamRoster(Team team) { return team == Team::BlueTeam ? BlueTeam : RedTeam; }
    const Roster& TeamRoster(Team team) const { return team == Team::BlueTeam ? BlueTeam : RedTeam; }
    // Where the members of one side stand, in roster order, shared by every fighter looking for a target.
    const std::vector<RosterPositions::Entry>& PositionsOf(Team team) {
        return (team == Team::BlueTeam ? bluePositions_ : redPositions_).Of(TeamRoster(team));
    }
    // The member of one side nearest to `from`, the earliest in the roster among equally near ones.
    ActorController* NearestOf(Team team, engine::Vec3 from) {
        PositionsOf(team);
        return (team == Team::BlueTeam ? bluePositions_ : redPositions_).Nearest(from);
    }
    // A fight runs or is about to begin: no advertisement may come now.
    bool FightUnderway() const { return (isBattle && !outcomeShown) || startPending; }
    // Whether one side has a live member, without making a list.
    bool HasMembers(Team team) const;
    // Live members of one side as plain pointers, valid for the current frame only.
    std::vector<ActorController*> Members(Team team) const;

    // Set from the command line (--cap): replaces the MaxCapacity of every battle made from then on.
    static inline std::optional<int> capOverride;

protected:
    void OnAwake() override;
    void Start() override;
    void Update() override;

private:
    void RefreshRosters();
    static void DestroyPickUps();
    static void DestroyAll(const Roster& roster);
    static void DestroyAll(const Objects& objects);
    RosterPositions redPositions_, bluePositions_;
};
