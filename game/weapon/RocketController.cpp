/*
 * Wraps the gun's shot: hides the loaded rocket, fires, sends a quiet second volley, and shows the
 * rocket again after kReload.
 */
#include "game/weapon/RocketController.h"

REFLECT(RocketController, GunController) {
    t.Field("visibleBullet", &RocketController::visibleBullet);
    // Shoot passes this name to Invoke, so the two strings must match.
    t.Method("EnableVisibleBullet", &RocketController::EnableVisibleBullet);
}

void RocketController::Shoot() {
    if (visibleBullet) visibleBullet->SetActive(false);
    PlayShotSound(*this);
    GunController::Shoot();
    SecondVolley();
    Invoke("EnableVisibleBullet", kReload);
}

void RocketController::SecondVolley() {
    // A burst gets no second volley. The single-muzzle case draws again, so its second round may
    // leave another muzzle.
    if (weapontShotType == shotType::singleShoiPoint) {
        if (engine::Transform* p = RandomPoint(*this)) FireFrom(*this, *p, true, kSecondVolleyLife);
    } else if (weapontShotType == shotType::totalShotPoint) {
        for (auto& p : shootPoints)
            if (p) FireFrom(*this, *p, true, kSecondVolleyLife);
    }
}

void RocketController::EnableVisibleBullet() {
    if (visibleBullet) visibleBullet->SetActive(true);
}
