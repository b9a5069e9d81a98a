/*
 * While a battle runs, slides two icons along a bar to show how far each team's foremost member
 * has come. UpdateFronts() finds each front with FrontX() and turns it into a share from 0 to 1
 * with Progress(), blue measured from the left mark and red from the right.
 */
#include "game/modes/endless/EndLessWarSlidebar.h"

#include "game/battle/BattleController.h"

REFLECT(EndLessWarSlidebar, engine::Component) {
    t.Field("leftPosition", &EndLessWarSlidebar::leftPosition)
        .Field("rightPosition", &EndLessWarSlidebar::rightPosition)
        .Field("blueIconTransform", &EndLessWarSlidebar::blueIconTransform)
        .Field("redIconTransform", &EndLessWarSlidebar::redIconTransform);
}

namespace {
float BodyX(const ActorController* a) {
    return a->bodyTransform ? a->bodyTransform->position().x : a->transform().position().x;
}

// The x of the member furthest forward: the rightmost for blue, the leftmost for red.
bool FrontX(const std::vector<ActorController*>& roster, bool rightmost, float& out) {
    // With no members, out stays untouched and the caller keeps its last share, so the icon stays
    // put.
    if (roster.empty()) return false;
    out = BodyX(roster.front());
    for (const ActorController* a : roster) {
        float x = BodyX(a);
        if (rightmost ? x > out : x < out) out = x;
    }
    return true;
}
}  // namespace

float EndLessWarSlidebar::Progress(float x, float from, float to) {
    if (from == to) return 0;
    // Works in either direction: from 10 to -10, x = 5 gives -5 / -20 = 0.25.
    return engine::Clamp((x - from) / (to - from), 0, 1);
}

void EndLessWarSlidebar::Update() {
    BattleController* battle = BattleController::Exists() ? BattleController::Instance() : nullptr;
    if (battle && battle->isBattle) UpdateFronts();
}

void EndLessWarSlidebar::UpdateFronts() {
    BattleController* battle = BattleController::Instance();
    if (!battle) return;
    float x = 0;
    if (FrontX(battle->Members(Team::BlueTeam), true, x)) blueTeamValue = Progress(x, leftPosition.x, rightPosition.x);
    if (FrontX(battle->Members(Team::RedTeam), false, x)) redTeamValue = Progress(x, rightPosition.x, leftPosition.x);
    // A share of 0.25 puts blue at -kHalfBar / 2 and red, mirrored, at kHalfBar / 2.
    if (blueIconTransform) blueIconTransform->anchoredPosition = {-kHalfBar + 2 * kHalfBar * blueTeamValue, 0};
    if (redIconTransform) redIconTransform->anchoredPosition = {kHalfBar - 2 * kHalfBar * redTeamValue, 0};
}
