#pragma once
#include "engine/core/GameObject.h"
#include "game/weapon/GunController.h"

// A launcher: the loaded rocket disappears while it reloads, and every shot sends a second, short-lived
// volley after the first.
class RocketController : public GunController {
    REFLECT_TYPE(RocketController)
    engine::Ref<engine::GameObject> visibleBullet;

    void Shoot() override;
    void EnableVisibleBullet();

    static constexpr float kReload = 0.5f;
    static constexpr float kSecondVolleyLife = 3;

private:
    void SecondVolley();
};
