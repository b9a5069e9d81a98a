/*
 * Gives a combatant its side and answers the spatial questions that target choice rests on: who is
 * the nearest enemy, how far its body is, and which way to face it. Distances and directions start
 * from the body part, or from the root where none is set. Two memos spare repeated work: one keeps
 * the enemy found in the current frame, the other the flip last applied to the sprites. Both are
 * checked against the state they were made from before they are used.
 */
#include "game/actor/ActorController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/BattleController.h"
#include "game/body/FacingJointLimits.h"
#include "game/weapon/IWeapone.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/WeaponController.h"

REFLECT(ActorController, engine::Component) {
    t.Field("currentTeam", &ActorController::currentTeam).Field("bodyTransform", &ActorController::bodyTransform);
}

namespace {
float Length3(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
}  // namespace

void ActorController::SetTeam(Team current) {
    // Stored before the facing hook runs, so an override that asks TeamSide() gets the new side.
    currentTeam = current;
    SetTeam(&transform(), current);
    FaceTeamSide();
}

void ActorController::SetTeam(engine::Transform* targetTransform, Team targetTeam) {
    if (!targetTransform) return;
    engine::GameObject& go = targetTransform->gameObject();
    // Stops the walk for the whole branch: objects inactive now keep their old layer, even if they
    // are activated later.
    if (!go.activeInHierarchy()) return;
    go.SetLayer(targetTeam != Team::RedTeam ? TeamLayers::BlueBody : TeamLayers::RedBody);
    for (engine::Transform* child : targetTransform->children()) SetTeam(child, targetTeam);
}

void ActorController::PartiallyDead(BodyPath*) {}

engine::Transform& ActorController::BodyOrRoot() const {
    return bodyTransform ? *bodyTransform : const_cast<ActorController*>(this)->transform();
}

ActorController* ActorController::NearestEnemy(engine::Vec3 from) const {
    // Checking Exists() first avoids the warning Instance() logs when it finds nothing; the
    // fallback search does not register what it finds.
    BattleController* battle =
        BattleController::Exists() ? BattleController::Instance() : engine::FindObjectOfType<BattleController>();
    if (!battle) return nullptr;
    Team enemyTeam = currentTeam == Team::BlueTeam ? Team::RedTeam : Team::BlueTeam;
    const BattleController::Roster& enemies = battle->TeamRoster(enemyTeam);
    if (enemies.empty() || !enemies.front()) return nullptr;
    TargetMemo& memo = targetMemo_;
    // An empty result is not reused: with no live `best` the search runs again, even within the
    // same frame.
    if (memo.frame == engine::Time::frameCount && memo.roster == enemies.data() && memo.size == enemies.size() &&
        memo.from == from && memo.best)
        return memo.best.get();
    ActorController* best = battle->NearestOf(enemyTeam, from);
    memo = {engine::Time::frameCount, enemies.data(), enemies.size(), from, best};
    return best;
}

float ActorController::DistanceToBodyOf(const ActorController& target, bool horizontalOnly) const {
    return DistanceToBodyOf(target, horizontalOnly, std::numeric_limits<float>::infinity());
}

namespace {
// Below the distance to the collider's nearest point by more than the rounding of that query.
float GapBelow(const engine::Bounds2D& box, engine::Vec2 p, bool horizontalOnly) {
    // Keeps the result a lower bound despite rounding. For a box from x = 2 to 4 and a point at x
    // = 0, the horizontal gap is 2 and 1.999 is returned; a point inside gives -0.001.
    constexpr float kSlack = 1e-3f;
    float gx = std::max({box.min.x - p.x, p.x - box.max.x, 0.0f});
    if (horizontalOnly) return gx - kSlack;
    float gy = std::max({box.min.y - p.y, p.y - box.max.y, 0.0f});
    return std::sqrt(gx * gx + gy * gy) - kSlack;
}
}  // namespace

float ActorController::DistanceToBodyOf(const ActorController& target, bool horizontalOnly, float exactUpTo) const {
    engine::Vec3 own = BodyPosition();
    engine::Transform& body = target.BodyOrRoot();
    engine::Vec2 closest = body.position().xy();
    if (auto* collider = body.gameObject().GetComponent<engine::Collider2D>()) {
        // The box is a few multiplications against the nearest-point query's iterations; most targets
        // are far beyond every range that is asked about.
        engine::Bounds2D box;
        // With an infinite `exactUpTo` no gap is greater, so the two-argument overload always gets
        // the exact distance.
        if (collider->SweptBounds(box))
            if (float gap = GapBelow(box, own.xy(), horizontalOnly); gap > exactUpTo) return gap;
        closest = collider->ClosestPoint(own.xy());
    }
    if (horizontalOnly) return std::fabs(own.x - closest.x);
    return (closest - own.xy()).Length();
}

float ActorController::FacingTowards(const ActorController& target) const {
    return FacingOf(target.BodyPosition() - BodyPosition());
}

float ActorController::FacingOf(engine::Vec3 delta) {
    float length = Length3(delta);
    // A delta of (3, 4, 0) has length 5 and gives 0.6. The threshold keeps a near-zero length out
    // of the division.
    return length > 1e-5f ? delta.x / length : 0.0f;
}

void ActorController::FlipFigure(float direction, std::vector<engine::Ref<engine::SpriteRenderer>>& renderers) {
    // The same flip over the same sprites changes nothing (and `renderers` still holds them).
    bool flip = direction < 0;
    uint64_t structure = transform().subtreeVersion();
    // An empty list forces a new pass, so a caller that cleared `renderers` gets it filled again.
    // A direction of 0 counts as unflipped.
    if (flipMemo_.valid && flipMemo_.flip == flip && flipMemo_.structure == structure && !renderers.empty()) return;
    flipMemo_ = {true, flip, structure};
    renderers.clear();
    for (auto* r : GetComponentsInChildren<engine::SpriteRenderer>()) {
        if (!r->enabled()) continue;
        // Listed before the weapon check, so `renderers` also holds sprites whose flip is left
        // alone here.
        renderers.emplace_back(r);
        engine::GameObject& go = r->gameObject();
        bool mirrorsItself =
            go.GetComponent<WeaponController>() || go.GetComponent<IWeaponeObject>() || go.GetComponent<IWeapone>();
        if (mirrorsItself) continue;
        r->flipX = direction < 0;
        if (auto* limits = go.GetComponent<FacingJointLimits>()) limits->Follow();
    }
}
