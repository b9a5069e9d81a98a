/*
 * Fires a volley from a coroutine that holds isShooting true from the first wait to the last
 * arrow. FireTimerRuns reads that flag, so it must be cleared on each way out of the loop.
 */
#include "game/machine/HwachaController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

REFLECT(HwachaController, WheeledMachine) {
    t.Field("shootPoints", &HwachaController::shootPoints)
        .Field("visibles", &HwachaController::visibles)
        .Field("shootPerAttack", &HwachaController::shootPerAttack);
}

void HwachaController::Shoot() { StartCoroutine(ShootingProcess()); }

// The first arrow leaves from point 1 (point 0 when there is only one), then the points take turns.
engine::Routine HwachaController::ShootingProcess() {
    isShooting = true;
    size_t k = 0;
    for (int i = 0; i < shootPerAttack; ++i) {
        if (shootPoints.empty()) {
            engine::Log::Warning(gameObject().name + ": no launch points, the volley is called off");
            break;
        }
        // Steps on before launching: three points give the order 1, 2, 0, 1.
        k = k + 1 < shootPoints.size() ? k + 1 : 0;
        // The wait comes before each arrow, so the default 30 arrows take about 15 seconds.
        co_await engine::Wait(kInterval);
        LaunchFrom(k);
    }
    isShooting = false;
}

void HwachaController::LaunchFrom(size_t point) {
    // Tested after the wait, during which the list may have changed; a missing point costs one
    // arrow, not the volley.
    if (point >= shootPoints.size() || !shootPoints[point]) {
        engine::Log::Warning(gameObject().name + ": launch point " + std::to_string(point) + " is gone, skipped");
        return;
    }
    engine::Transform& from = *shootPoints[point];
    PlayShootSound();
    engine::GameObject* go = Launch(from.position(), from.rotation());
    if (!go) return;
    // Whole speeds from 5 to 19, both included.
    float speed = static_cast<float>(engine::Random::RangeInclusive(5, 19));
    SetVelocity(go, RightOf(go) * (TeamSign() * speed));
    engine::Destroy(go, kLifetime);
}
