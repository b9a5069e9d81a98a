#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/Sprite.h"
#include "game/actor/ActorController.h"

enum class bodyState : int { full = 0, hurt = 1 };
REFLECT_ENUM(bodyState, "full", "hurt");

class Balance;
class HumanSoundController;

// A breakable part of a combatant. TakeDamage is the one damage contract of the game.
class BodyPath : public engine::Component {
    REFLECT_TYPE(BodyPath)
    engine::AssetRef<engine::Sprite> hurt;
    engine::AssetRef<engine::Sprite> dead;
    engine::Ref<ActorController> controller;
    int totalHealth = 0;
    int hurtHealth = 0;
    int deadHealth = 0;
    int currentHelth = 0;
    engine::Ref<engine::GameObject> hurtEffect;
    bodyState currentState = bodyState::full;
    int baseDamage = 0;

    virtual void StartDropHealth();
    virtual void Init(ActorController* _controller);
    virtual void Hurt();
    virtual void Dead();
    virtual void TakeDamage(int dmg);

    bool isAlive() const { return alive; }
    bool isBleeding() const { return drop; }

    // What a part has been through: enough to make a new copy of it stand as this one stands.
    struct Wounds {
        int health = 0;
        bodyState state = bodyState::full;
        bool bleeding = false;
        float bleedTimer = 0;  // time towards the next bleeding loss
        bool operator==(const Wounds&) const = default;
    };
    Wounds wounds() const { return {currentHelth, currentState, drop, deltaDecrease}; }
    // The part starts from these wounds instead of whole: every Init before its first frame applies them
    // (a fighter's start initialises again what its equipping already did).
    void CarryWounds(const Wounds& w) { carried_ = w; }

    // Seconds a dead part or a dead combatant stays in the scene.
    static constexpr float kRemoveDelay = 3.0f;
    static constexpr int kBleedLoss = 100;

protected:
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    // Plays through the owner's sound component, if the owner has one.
    void PlayOwnerSound(void (HumanSoundController::*play)()) const;
    // The death of a torso or head: the whole figure goes limp and the owner leaves its team now and the
    // scene 3 s later. The part stays attached and alive.
    void KillFigure(std::vector<engine::Ref<Balance>>& bodyBalance);

private:
    void SprayBlood();
    void SeftDamage(int value);
    void ApplyDamage(int value);
    void Bleed();

    void ApplyCarried();

    bool drop = false;
    float deltaDecrease = 0;
    bool alive = true;
    std::optional<Wounds> carried_;
};
