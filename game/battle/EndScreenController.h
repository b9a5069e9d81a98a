#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "game/GameTypes.h"

// The end screen: the winner's banner, replay, and the next-level button after a dungeon win.
class EndScreenController : public engine::Component {
    REFLECT_TYPE(EndScreenController)
    engine::Ref<engine::Image> blueTeamImage;
    engine::Ref<engine::Image> redTeamImage;
    engine::Ref<engine::GameObject> showerPanel;
    engine::Ref<engine::GameObject> nextButton;
    engine::Ref<engine::Image> drawImage;  // the "DRAW" banner of a battle that ended without a winner

    // Raised whenever an end screen opens, in any scene: a battle has ended (a win, a loss or a draw).
    static inline engine::Event<> OnBattleOver;

    void ShowEndSreen(Team targetTeam);
    void ShowDraw();
    void NextClicked();
    void ReplayClicked();
    // Saves the battle just fought as a replay in the data folder; the banner says where, or why not.
    void SaveReplayClicked();
    void ClosePanel();

private:
    void Shown();
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool on);
    static void SetShown(const engine::Ref<engine::Image>& image, bool on);
};
