/*
 * Opens and closes the screen that tells how a battle ended, and carries out its buttons.
 * ShowEndSreen and ShowDraw first switch the banners and the next-level button, then both go
 * through Shown, which opens the panel, marks the outcome as shown on the battle controller and
 * raises OnBattleOver. The next and replay buttons finish in ClosePanel, which hides the panel and
 * clears that mark; saving a replay leaves the panel open.
 */
#include "game/battle/EndScreenController.h"

#include "engine/core/Engine.h"
#include "game/battle/BattleController.h"
#include "game/battle/BattleMode.h"
#include "game/replay/ReplayTrack.h"

REFLECT(EndScreenController, engine::Component) {
    t.Field("blueTeamImage", &EndScreenController::blueTeamImage)
        .Field("redTeamImage", &EndScreenController::redTeamImage)
        .Field("showerPanel", &EndScreenController::showerPanel)
        .Field("nextButton", &EndScreenController::nextButton)
        .Field("drawImage", &EndScreenController::drawImage)
        .Method("ShowEndSreen", &EndScreenController::ShowEndSreen)
        .Method("ShowDraw", &EndScreenController::ShowDraw)
        .Method("NextClicked", &EndScreenController::NextClicked)
        .Method("ReplayClicked", &EndScreenController::ReplayClicked)
        .Method("SaveReplayClicked", &EndScreenController::SaveReplayClicked)
        .Method("ClosePanel", &EndScreenController::ClosePanel);
}

void EndScreenController::SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

void EndScreenController::SetShown(const engine::Ref<engine::Image>& image, bool on) {
    if (image) image->gameObject().SetActive(on);
}

// The panel shows last, so what lays it out on showing sees the banners and buttons it will show.
void EndScreenController::ShowEndSreen(Team targetTeam) {
    bool blue = targetTeam == Team::BlueTeam;
    SetShown(blueTeamImage, blue);
    // Whatever is not the blue team gets the red banner, and the draw banner is put away in case
    // an earlier battle left it on.
    SetShown(redTeamImage, !blue);
    SetShown(drawImage, false);
    // The next level is offered only after a dungeon win; endless war leaves the button as it is.
    if (BattleMode::Dungeon()) SetShown(nextButton, blue);
    else if (!BattleMode::EndlessWar()) SetShown(nextButton, false);
    Shown();
}

void EndScreenController::ShowDraw() {
    SetShown(blueTeamImage, false);
    SetShown(redTeamImage, false);
    SetShown(drawImage, true);
    SetShown(nextButton, false);
    Shown();
}

void EndScreenController::NextClicked() {
    engine::Engine::Get().SendToFirst("LevelManager", "NextLevel");
    ClosePanel();
}

void EndScreenController::ReplayClicked() {
    // A dungeon is replayed by the level manager, reached by name; in the other modes the battle
    // controller resets directly.
    if (BattleMode::Dungeon()) {
        engine::Engine::Get().SendToFirst("LevelManager", "Replay");
    } else if (BattleController* battle = BattleController::Instance()) {
        battle->ButtonReset();
    }
    ClosePanel();
}

void EndScreenController::SaveReplayClicked() {
    ReplayTrack* track = ReplayTrack::Find();
    // Without a track the reason takes the place of the save's answer, so one toast serves both
    // outcomes.
    std::string said = track ? track->Save() : std::string("Only sandbox battles are saved as replays");
    engine::Engine::Get().SendToFirst("ToastMessage", "Send", said);
}

void EndScreenController::Shown() {
    SetShown(showerPanel, true);
    // Set before the event, so a listener of OnBattleOver already finds outcomeShown true.
    if (BattleController::Exists()) BattleController::Instance()->outcomeShown = true;
    OnBattleOver.Invoke();
}

// Closed, the screen goes back to play: a dungeon replay after a loss fights on at once.
void EndScreenController::ClosePanel() {
    SetShown(showerPanel, false);
    if (BattleController::Exists()) BattleController::Instance()->outcomeShown = false;
}
