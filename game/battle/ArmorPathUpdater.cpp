/*
 * Copies the covered part's horizontal flip onto this sprite at each fixed step.
 */
#include "game/battle/ArmorPathUpdater.h"

#include "engine/core/GameObject.h"
#include "game/body/BodyPath.h"

REFLECT(ArmorPathUpdater, engine::Component) {}

void ArmorPathUpdater::Start() { StartCoroutine(FindTarget()); }

engine::Routine ArmorPathUpdater::FindTarget() {
    co_await engine::Wait(kLookupDelay);
    if (auto* part = GetComponentInParent<BodyPath>()) targetR = part->GetComponent<engine::SpriteRenderer>();
    myR = GetComponent<engine::SpriteRenderer>();
}

void ArmorPathUpdater::FixedUpdate() {
    // Until the delayed lookup succeeds, the piece keeps its own flip.
    if (targetR && myR) myR->flipX = targetR->flipX;
}
