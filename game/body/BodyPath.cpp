/*
 * Keeps the health of one body part and carries it from whole through hurt to dead. Hits enter
 * through TakeDamage and bleeding through SeftDamage; both meet in ApplyDamage, which decides when
 * Hurt and Dead run. Collisions pass this part's damage on to the part it touches. Dead breaks a
 * part off, while KillFigure brings down the whole figure and its owner. Init must run before
 * damage counts, since it sets the owner and the starting health.
 */
#include "game/body/BodyPath.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/HumanSoundController.h"
#include "game/battle/DamageSource.h"
#include "game/body/Balance.h"

REFLECT(BodyPath, engine::Component) {
    t.Field("hurt", &BodyPath::hurt)
        .Field("dead", &BodyPath::dead)
        .Field("totalHealth", &BodyPath::totalHealth)
        .Field("hurtHealth", &BodyPath::hurtHealth)
        .Field("deadHealth", &BodyPath::deadHealth)
        .Field("hurtEffect", &BodyPath::hurtEffect)
        .Field("baseDamage", &BodyPath::baseDamage);
    t.Method("StartDropHealth", &BodyPath::StartDropHealth).Method("Hurt", &BodyPath::Hurt).Method("Dead", &BodyPath::Dead);
}

void BodyPath::StartDropHealth() { drop = true; }

// May run more than once before the first frame. Each run resets to full health and then lets any
// carried wounds override it.
void BodyPath::Init(ActorController* _controller) {
    controller = _controller;
    currentHelth = totalHealth;
    if (hurtEffect) hurtEffect->SetActive(false);
    ApplyCarried();
}

// The wounds are not cleared here, so a later Init finds them again; the first Update drops them.
void BodyPath::ApplyCarried() {
    if (!carried_) return;
    currentHelth = carried_->health;
    currentState = carried_->state;
    drop = carried_->bleeding;
    deltaDecrease = carried_->bleedTimer;
    if (currentState != bodyState::hurt) return;
    // The look of its wounds, not the burst of blood it gave when they were dealt.
    Hurt();
    if (hurtEffect) hurtEffect->SetActive(false);
}

void BodyPath::TakeDamage(int dmg) {
    // Dead parts and parts without an owner ignore hits; bleeding takes the other path and needs
    // no owner.
    if (currentHelth <= 0 || !controller) return;
    int before = currentHelth;
    ApplyDamage(dmg);
    // Only health really lost is reported: a hit of 100 on a part with 30 left counts as 30.
    DamageSource::Report(this, before - std::max(currentHelth, 0));
    // The owner is tested again because ApplyDamage may have run Dead, and KillFigure replaces and
    // destroys the controller.
    if (controller && typeid(*controller) == typeid(HumanActorController)) PlayOwnerSound(&HumanSoundController::PlayHit);
}

void BodyPath::SeftDamage(int value) {
    if (currentHelth <= 0) return;
    ApplyDamage(value);
}

// Unclamped; a single hit from above the hurt line to zero runs Hurt before Dead.
void BodyPath::ApplyDamage(int value) {
    currentHelth -= value;
    // Strictly below the line, and once per part: with a hurt line of 50, falling from 80 to 50
    // changes nothing, and falling to 40 runs Hurt.
    if (currentHelth < hurtHealth && currentState != bodyState::hurt) {
        currentState = bodyState::hurt;
        Hurt();
    }
    if (currentHelth <= 0) Dead();
}

void BodyPath::Update() {
    carried_.reset();  // every Init of the part's making has run by its first frame
    Bleed();
}

// A part bleeds when told to, and always once its owner is gone; either way at most one tick per frame.
void BodyPath::Bleed() {
    bool bleeding = controller ? drop : true;
    if (!bleeding) return;
    deltaDecrease += engine::Time::deltaTime;
    if (deltaDecrease > 1.0f) {
        // The timer restarts from zero and drops the overshoot: frames of 0.4 s tick at 1.2 s, and
        // the next count begins at 0. After death SeftDamage returns early, so bleeding cannot run
        // Dead again.
        deltaDecrease = 0;
        SeftDamage(kBleedLoss);
    }
}

void BodyPath::Hurt() {
    if (hurtEffect) hurtEffect->SetActive(true);
    if (!hurt.empty())
        if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = hurt;
}

void BodyPath::Dead() {
    // Joints go first so that nothing still ties the part to the body when it is unparented below.
    for (auto* joint : GetComponentsInChildren<engine::HingeJoint2D>(true)) engine::Destroy(joint);
    for (auto* balance : GetComponentsInChildren<Balance>(true)) {
        balance->transform().SetParent(nullptr);
        engine::Destroy(balance);
    }
    if (!dead.empty())
        if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = dead;
    transform().SetParent(nullptr);
    SprayBlood();
    engine::Destroy(&gameObject(), kRemoveDelay);
    // Ends the part's collision handling, so for the seconds it still lies in the scene it deals
    // no damage.
    alive = false;
}

// A part coming off bleeds again, whether or not its hurt effect already played.
void BodyPath::SprayBlood() {
    if (!hurtEffect) return;
    hurtEffect->SetActive(true);
    if (auto* ps = hurtEffect->GetComponent<engine::ParticleSystem>()) ps->Play();
}

void BodyPath::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (!alive || !collision.gameObject) return;
    engine::GameObject& other = *collision.gameObject;
    if (auto* part = other.GetComponent<BodyPath>()) {
        // The scope spans the TakeDamage call, so the Report made inside it runs while this part's
        // owner is set as the source.
        DamageSource::Scope scope(controller.get());
        part->TakeDamage(baseDamage);
    }
    // Touching an object with this tag kills the part outright, whatever health it has left.
    if (other.CompareTag("dead")) Dead();
}

void BodyPath::PlayOwnerSound(void (HumanSoundController::*play)()) const {
    if (!controller) return;
    if (auto* sound = controller->GetComponent<HumanSoundController>()) (sound->*play)();
}

void BodyPath::KillFigure(std::vector<engine::Ref<Balance>>& bodyBalance) {
    controller = GetComponentInParent<ActorController>();
    // Starts from the parent so that sibling parts are found too; a part without a parent searches
    // only from itself.
    engine::Transform* top = transform().parent() ? transform().parent() : &transform();
    bodyBalance.clear();
    for (auto* balance : top->gameObject().GetComponentsInChildren<Balance>()) bodyBalance.emplace_back(balance);
    for (auto& balance : bodyBalance) {
        if (!balance) continue;
        // Changes only the look; the health and state of the other parts stay as they are.
        if (auto* part = balance->GetComponent<BodyPath>()) part->Hurt();
        engine::Destroy(balance.get());
    }
    if (controller) {
        // The object is scheduled for removal first because it is reached through the controller,
        // which the next line destroys without delay.
        engine::Destroy(&controller->gameObject(), kRemoveDelay);
        engine::Destroy(controller.get());
    }
    engine::Destroy(&gameObject(), kRemoveDelay);
}
