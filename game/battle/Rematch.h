#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "game/battle/BattleLayout.h"

// Starts every sandbox battle from a clean slate so that it can be fought again exactly: at Fight the
// armies are laid out afresh where they stood, in a new physics world, with the random generator seeded
// for this battle and the physics steps falling from this frame on. Rematch lays out the same armies the
// same way with the same seed, so the second battle is the first one again, blow for blow.
class Rematch : public engine::Component {
    REFLECT_TYPE(Rematch)
public:
    struct Made {
        const WeaponData* item = nullptr;
        engine::GameObject* object = nullptr;
        Team team = Team::BlueTeam;
        float placedX = 0;  // where the player put it, before it walked
        int partsLost = 0;  // parts it came without: lost before the fight
    };
    // A battle was laid out: its number (1 for the Fight, then each rematch), its seed and what was made.
    engine::Event<int, uint64_t, const std::vector<Made>&> OnBattleStarted;

    // The fight button: lays out what the placement history holds and starts the battle at the frame's end.
    void Fight();
    // The end screen's rematch button: the last battle's armies and seed again.
    void RematchClicked();

    // A recorded battle (a replay): its armies and seed, fought from the end of the next frame. The clock
    // moves on to `clockAt` when it is behind, so a run's world hashes fall at the recorded battle's times.
    void FightRecorded(const BattleLayout& layout, uint64_t seed, bool combat, double clockAt);
    // The last battle laid out: its armies as they stood at Fight, its seed, whether both sides had fighters.
    const BattleLayout& layout() const { return layout_; }
    bool combatAtFight() const { return combatAtFight_; }

    bool canRematch() const { return seed_.has_value(); }
    int battles() const { return battles_; }

    // Swaps which side the seed makes first. A battle's mirror image (teams swapped) must also make its
    // units in the mirrored order to be that battle again, mirrored; only the mirror-world checks set it.
    static void SwapFirstSide(bool swap) { swapFirstSide_ = swap; }

protected:
    void Awake() override;

private:
    engine::Routine StartAtFrameEnd();
    void Begin();
    void ClearField();
    std::vector<engine::Ref<engine::GameObject>> census_;  // the scene's own objects
    bool starting_ = false;
    BattleLayout layout_;
    std::optional<uint64_t> seed_;
    bool combatAtFight_ = false;  // the battle controller's "both sides have had members" at Fight
    std::optional<double> clockAt_;
    int battles_ = 0;
    static inline bool swapFirstSide_ = false;
};
