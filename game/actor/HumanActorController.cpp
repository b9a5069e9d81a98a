/*
 * Runs a humanoid fighter as a small state machine over a figure made of body parts and held
 * pieces. Start enters the waiting state, and StartFight moves on to walking, with bare hands if
 * nothing was equipped. From then on Update runs the current state, refreshes target and facing,
 * and switches between walking and attacking by distance. Equipping swaps the single weapon
 * behaviour component and hangs its pieces on the hand and head points. States and weapons share
 * the controller's target, facing and animator, so a state change always goes through ChangeState.
 */
#include "game/actor/HumanActorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ConstantForce2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorLocomotion.h"
#include "game/actor/HumanActorWating.h"
#include "game/actor/HumanSoundController.h"
#include "game/actor/weapon/FreeHand.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/actor/weapon/StableWeapon.h"
#include "game/body/BodyPath.h"
#include "game/body/Shield.h"
#include "game/weapon/IWeapone.h"
#include "game/weapon/IWeaponeObject.h"
#include "game/weapon/WeaponController.h"

REFLECT(HumanActorController, ActorController) {
    // Runtime values such as currentTarget, currentWeaponController, isAttacking and the picked
    // flags are not registered here.
    t.Field("attackRange", &HumanActorController::attackRange)
        .Field("anim", &HumanActorController::anim)
        .Field("autoAttack", &HumanActorController::autoAttack)
        .Field("risePoint", &HumanActorController::risePoint)
        .Field("Head", &HumanActorController::Head)
        .Field("Body", &HumanActorController::Body)
        .Field("LUpperHand", &HumanActorController::LUpperHand)
        .Field("RUpperHand", &HumanActorController::RUpperHand)
        .Field("LLowerHand", &HumanActorController::LLowerHand)
        .Field("RLowerHand", &HumanActorController::RLowerHand)
        .Field("LUpperLeg", &HumanActorController::LUpperLeg)
        .Field("RUpperLeg", &HumanActorController::RUpperLeg)
        .Field("LlowerLeg", &HumanActorController::LlowerLeg)
        .Field("RLowerLeg", &HumanActorController::RLowerLeg)
        .Field("LFoot", &HumanActorController::LFoot)
        .Field("RFoot", &HumanActorController::RFoot)
        .Field("force", &HumanActorController::force)
        .Field("LowerLegL", &HumanActorController::LowerLegL)
        .Field("LowerLegR", &HumanActorController::LowerLegR)
        .Field("LeftHandPoint", &HumanActorController::LeftHandPoint)
        .Field("RightHanPoint", &HumanActorController::RightHanPoint)
        .Field("headPoint", &HumanActorController::headPoint)
        .Field("showLog", &HumanActorController::showLog)
        .Field("leftHandBalance", &HumanActorController::leftHandBalance)
        .Field("rightHandBalance", &HumanActorController::rightHandBalance);
    t.Method("StartFight", &HumanActorController::StartFight)
        .Method("JumpUp", &HumanActorController::JumpUp)
        .Method("PlayAttackSound", &HumanActorController::PlayAttackSound)
        .Method("AttackFromAnim", &HumanActorController::AttackFromAnim)
        .Method("ApplyFreeHand", &HumanActorController::ApplyFreeHand);
}

namespace {
// Every active object of a piece goes on the layer of its kind and team.
void SetLayerTree(engine::Transform& t, int layer) {
    // An inactive object ends the descent, so everything below it keeps the layer it had.
    if (!t.gameObject().activeInHierarchy()) return;
    t.gameObject().SetLayer(layer);
    for (engine::Transform* child : t.children()) SetLayerTree(*child, layer);
}

}  // namespace

// ---- life ---------------------------------------------------------------------------------------------

void HumanActorController::Start() {
    soundController = GetComponent<HumanSoundController>();
    // The waiting state must be in place before the listener and the isBattle check below, since
    // either can lead to StartFight, which replaces it.
    ChangeState(std::make_unique<HumanActorWating>());
    if (BattleController* battle = engine::FindObjectOfType<BattleController>()) {
        fightSource_ = battle;
        fightToken_ = battle->OnStartFight.AddListener(this, [this] { StartFight(); });
    }
    for (BodyPath* part : GetComponentsInChildren<BodyPath>()) part->Init(this);
    // A figure that starts while a battle is already on joins at once instead of waiting for the
    // event. The parts have been given their owner by then.
    if (fightSource_ && fightSource_->isBattle) StartFight();
}

void HumanActorController::OnEnable() { FaceTeamSide(); }

void HumanActorController::FaceTeamSide() {
    // Only the side, the sprites and the animator change here. dir is left alone, so facedDelta
    // still gives the last vector faced.
    _direction = TeamSide();
    UpdateBodyDirection(_direction);
    SetAnimDirection(_direction);
}

void HumanActorController::OnDestroy() {
    // The listener captures this, so it must be gone before the controller is.
    if (fightSource_) fightSource_->OnStartFight.RemoveListener(fightToken_);
    // The walk pushes through constant forces; a figure whose animation stops must not keep sliding.
    for (auto* push : GetComponentsInChildren<engine::ConstantForce2D>(true)) push->force = {};
    if (anim) engine::Destroy(anim.get());
}

void HumanActorController::StartFight() {
    // Walking comes first even for an autoAttack fighter, which then passes through its BeginState
    // and ExitState within this one call.
    ChangeState(std::make_unique<HumanActorLocomotion>());
    if (!currentWeaponController) ApplyFreeHand();
    if (autoAttack) ChangeState(std::make_unique<HumanActorAttack>());
}

void HumanActorController::ChangeState(std::unique_ptr<HumanActorState> newState) {
    // The old state cleans up while it is still current, and the new one is already current when
    // its BeginState runs. HumanActorAttack::UpdateState calls this on itself and carries on
    // afterwards, so the old object is parked, not deleted. Only one is parked: a second change
    // before the next Update frees the earlier one. A null newState leaves the fighter idle, as
    // Update then returns early.
    if (currentState) currentState->ExitState(this);
    retiredState_ = std::move(currentState);
    currentState = std::move(newState);
    if (currentState) currentState->BeginState(this);
}

void HumanActorController::Update() {
    retiredState_.reset();
    if (!currentState) return;
    currentState->UpdateState(this);
    // An autoAttack fighter skips targeting and range checks, so distance never takes it out of
    // the attack state.
    if (autoAttack) return;
    // Read after UpdateState, which may have replaced the state.
    HumanActorState* state = currentState.get();
    bool attacking = HumanActorAttack::Is(state);
    if (attacking || HumanActorLocomotion::Is(state)) {
        // The target is chosen before the facing, so the fighter turns to this frame's nearest
        // enemy. While waiting, neither runs.
        GetTargetTransform();
        Direction();
    }
    if (!currentWeaponController) return;
    float range = WeaponRange();
    // The gap between the two limits stops flickering at the edge of reach: with range 1,
    // attacking starts below 1 and walking resumes above 2, and at 1.5 the state stays as it is.
    // Distances past range + 1 need not be exact, as they only have to compare greater. Without a
    // target the distance is 0, which is why the first test also asks for currentTarget.
    float distance = DistanceFromEnemy(range + 1);
    if (distance < range && currentTarget) {
        if (!attacking) ChangeState(std::make_unique<HumanActorAttack>());
    } else if (distance > range + 1) {
        if (!HumanActorLocomotion::Is(currentState.get()))
            ChangeState(std::make_unique<HumanActorLocomotion>());
    }
}

// ---- targets and facing -------------------------------------------------------------------------------

ActorController* HumanActorController::GetTargetTransform() {
    // A null result clears currentTarget too.
    ActorController* nearest = NearestEnemy();
    if (currentTarget.get() != nearest) currentTarget = nearest;  // the same one needs no new reference
    return currentTarget.get();
}

// Height differences do not count for humans: a target on a platform above is in reach.
float HumanActorController::DistanceFromEnemy(float exactUpTo) {
    // 0 also means "no target", so callers must check currentTarget as well. The first target has
    // to come from GetTargetTransform, because nothing is searched for here while there is none.
    if (!currentTarget) return 0;
    // Searches again, so the distance may be to a different enemy than the one held on entry.
    ActorController* target = GetTargetTransform();
    return target ? DistanceToBodyOf(*target, true, exactUpTo) : 0;
}

float HumanActorController::Direction() {
    // Without a target the fighter turns to its team's side, but the animator keeps its last
    // direction.
    if (!currentTarget) {
        _direction = TeamSide();
        UpdateBodyDirection(_direction);
        return _direction;
    }
    engine::Transform* body =
        currentTarget->bodyTransform ? currentTarget->bodyTransform.get() : &currentTarget->transform();
    // The full vector, height included, is kept in dir, so facedDelta can point up or down at the
    // target.
    FaceVector(body->position() - BodyPosition());
    return _direction;
}

float HumanActorController::Direction(engine::Transform* target) {
    if (!target) return _direction;
    // Only the horizontal part counts here, which makes facedDelta level afterwards. A null target
    // changes nothing.
    FaceVector({target->position().x - BodyPosition().x, 0, 0});
    return _direction;
}

float HumanActorController::DirectionByTeam() {
    _direction = TeamSide();
    UpdateBodyDirection(_direction);
    return _direction;
}

void HumanActorController::FaceVector(engine::Vec3 delta) {
    // The vector, the animator, the sprites and _direction are updated together here, so they
    // agree after every call.
    dir = delta;
    float d = FacingOf(delta);
    SetAnimDirection(d);
    UpdateBodyDirection(d);
    _direction = d;
}

void HumanActorController::UpdateBodyDirection(float direction) { FlipFigure(direction, _renderer); }

float HumanActorController::WeaponRange() const {
    const ActorWeapon* w = currentWeaponController.get();
    // The fighter's own attackRange is the fallback for a missing behaviour or one without data.
    return w && w->Data ? w->Data->attackRange : attackRange;
}

float HumanActorController::StandingX() const {
    const engine::GameObject* feet[] = {LFoot.get(), RFoot.get()};
    float sum = 0;
    for (const engine::GameObject* foot : feet) {
        // One missing or severed foot discards the partial sum. Feet at x 2 and 3 give 2.5; with
        // either gone, the body's x is used.
        if (!foot || !foot->transform().IsChildOf(transform())) return BodyPosition().x;
        sum += foot->transform().position().x;
    }
    return sum / 2;
}

void HumanActorController::SetAnimBool(const char* name, bool value) {
    // Without an animator the call does nothing, so the states need no test of their own.
    if (anim) anim->SetBool(name, value);
}

void HumanActorController::SetAnimFloat(const char* name, float value) {
    if (anim) anim->SetFloat(name, value);
}

void HumanActorController::SetAnimMoving(bool moving) {
    // This is the same "isMoving" parameter that HumanActorAttack clears by its string, so the two
    // names must stay equal.
    if (anim) anim->SetBool(movingParameter_, moving);
}

void HumanActorController::SetAnimDirection(float direction) {
    if (anim) anim->SetFloat(directionParameter_, direction);
}

// ---- damage, jumps, sounds ----------------------------------------------------------------------------

void HumanActorController::PartiallyDead(BodyPath*) {
    // Which part died does not matter: every part still found under the figure starts to lose
    // health.
    for (BodyPath* part : GetComponentsInChildren<BodyPath>()) part->StartDropHealth();
}

void HumanActorController::JumpUp() {
    for (engine::Rigidbody2D* leg : {LowerLegL.get(), LowerLegR.get()}) {
        if (!leg) {
            engine::Log::Error(gameObject().name + ": JumpUp without a lower leg body");
            return;
        }
        float r = engine::Random::Value(0.5f, 1.0f);
        // The upward push is force plus the roll, and the sideways one is a share of it between
        // half and all, towards the facing side. With force 20000, a roll of 1500, r 0.5 and
        // _direction 1, the leg gets 10750 sideways and 21500 up. A _direction of 0 pushes
        // straight up.
        float push = force + static_cast<float>(engine::Random::RangeInclusive(1000, 1999));
        // A leg that came off (its own part or the thigh above it died) is a loose body of under a kilogram:
        // the whole fighter's push would fling it far out of the arena.
        if (leg->transform().IsChildOf(transform())) leg->AddForce({_direction * r * push, push});
    }
}

// Asked every frame of the attack state; the answer only moves when something in the figure is added,
// removed, enabled or (de)activated.
bool HumanActorController::checkHasWeapon() const {
    uint64_t structure = transform().subtreeVersion();
    if (weaponMemo_.valid && weaponMemo_.structure == structure) return weaponMemo_.has;
    auto weapons = GetComponentsInChildren<WeaponController>();
    // A weapon object that is present but disabled or inactive does not count.
    bool has = std::any_of(weapons.begin(), weapons.end(), [](auto* w) { return w->isActiveAndEnabled(); });
    weaponMemo_ = {true, has, structure};
    return has;
}

void HumanActorController::PlayAttackSound() {
    // The exact-class test also proves that currentWeaponController is set, so it has to stay
    // ahead of the Data access.
    if (!HoldsExactly<StableWeapon>() || !currentWeaponController->Data) return;
    if (auto* source = GetComponent<engine::AudioSource>()) source->PlayOneShot(currentWeaponController->Data->attackSound);
}

void HumanActorController::AttackFromAnim() {}

void HumanActorController::SetPickupTarget(engine::Transform*) { weaponPicked = true; }

// False as well while there is no behaviour at all, as before StartFight for a fighter that picked
// nothing up.
bool HumanActorController::IsBareHanded() const { return HoldsExactly<FreeHand>(); }

// ---- equipping ----------------------------------------------------------------------------------------

void HumanActorController::ReplaceBehaviour(ActorWeapon* next, const WeaponData* data) {
    // The old behaviour is dropped and the new one made current before OnBeginEquip, so code run
    // from there already sees the new one.
    if (currentWeaponController && currentWeaponController.get() != next) engine::Destroy(currentWeaponController.get());
    currentWeaponController = next;
    next->OnBeginEquip(this, data);
}

void HumanActorController::ApplyFreeHand() {
    // Each call adds a new component. HumanActorAttack::UpdateState therefore tests
    // HoldsExactly<FreeHand> first; without that test it would add one every frame.
    auto* hand = gameObject().AddComponent<FreeHand>();
    ReplaceBehaviour(hand, engine::Resources::Load<WeaponData>("FreeHand"));
}

void HumanActorController::ApplyStableWeapon(const WeaponData* wp) { ApplyWeapon<StableWeapon>(wp, false); }

void HumanActorController::ApplyRangedWeapon(const WeaponData* wp) { ApplyWeapon<RangedWeapon>(wp, true); }

template <class W>
void HumanActorController::ApplyWeapon(const WeaponData* wp, bool withHead) {
    // The behaviour is switched before any piece is placed, so a piece's OnBeginEquip finds the
    // matching behaviour on the fighter. With null data the behaviour still changes and the old
    // hand pieces go, but nothing new is hung.
    ReplaceBehaviour(gameObject().AddComponent<W>(), wp);
    weaponPicked = true;
    if (lefthandWp) engine::Destroy(lefthandWp.get());
    if (righthanWp) engine::Destroy(righthanWp.get());
    if (!wp) return;
    // Data without a left piece, or a figure without the hand point, gives null and that hand
    // stays empty.
    if (auto* left = PlacePiece(wp->left.get(), LeftHandPoint.get(), wp, kLeftOrder)) lefthandWp = left;
    if (auto* right = PlacePiece(wp->right.get(), RightHanPoint.get(), wp, kRightOrder)) righthanWp = right;
    if (withHead)
        if (auto* head = PlacePiece(wp->head.get(), headPoint.get(), wp, kRightOrder)) headWp = head;
}

engine::GameObject* HumanActorController::PlacePiece(const engine::Template* piece, engine::Transform* point,
                                                     const WeaponData* wp, int order) {
    if (!piece || !point) return nullptr;
    engine::GameObject* go = engine::Instantiate(piece, point);
    if (!go) return nullptr;
    // Puts the piece exactly on its point, whatever position the template carried.
    go->transform().SetLocalPosition({0, 0, 0});
    if (auto* weapon = go->GetComponent<WeaponController>()) {
        // The data must be set before OnBeginEquip and FaceHolder run.
        weapon->wp = wp;
        weapon->OnBeginEquip(this);
        weapon->FaceHolder();  // in hand the way its holder faces before any step or shot
    }
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = order;
    // Done after equipping, so objects activated during OnBeginEquip get the team's layer too.
    SetLayerTree(go->transform(), currentTeam == Team::RedTeam ? TeamLayers::RedWeapon : TeamLayers::BlueWeapon);
    return go;
}

void HumanActorController::AppyShield(const WeaponData* data) {
    // The flag and the data are recorded even when no shield can be placed. Null data removes the
    // shield carried so far.
    shieldPicked = true;
    shieldData = data;
    if (shieldObjects) engine::Destroy(shieldObjects.get());
    if (!data || !data->left || !LeftHandPoint) return;
    engine::GameObject* go = engine::Instantiate(data->left.get(), LeftHandPoint.get());
    if (!go) return;
    shieldObjects = go;
    if (auto* sr = go->GetComponent<engine::SpriteRenderer>()) sr->sortingOrder = kLeftOrder;
    // A shield goes on the team's body layer, unlike the pieces from PlacePiece, which go on the
    // weapon layer.
    SetLayerTree(go->transform(), currentTeam == Team::RedTeam ? TeamLayers::RedBody : TeamLayers::BlueBody);
    if (auto* shield = go->GetComponent<Shield>()) shield->Init(this);
}

// ---- riding -------------------------------------------------------------------------------------------

void HumanActorController::SetSimulated(bool on) {
    for (auto* body : GetComponentsInChildren<engine::Rigidbody2D>()) body->simulated = on;
}

void HumanActorController::MoveRisePointTo(engine::Transform& targetPoint) {
    engine::Vec3 from = risePoint ? risePoint->position() : BodyPosition();
    // The whole figure shifts by the gap between rise point and target. With the root at x 5, the
    // rise point at 4 and the target at 10, the root moves by 6 to 11 and the rise point lands on
    // 10.
    transform().SetPosition(transform().position() + (targetPoint.position() - from));
}

void HumanActorController::SetAllKnematic(engine::Transform* targetPoint) {
    if (!targetPoint) return;
    petPicked = true;
    // The bodies are out of the simulation while the figure jumps to its seat, and the hinge is
    // added only after the move, so it joins the parts in the seated pose.
    SetSimulated(false);
    MoveRisePointTo(*targetPoint);
    if (bodyTransform) {
        // Every call adds another hinge; to reseat a rider that is already pinned, use SetPos.
        auto* hinge = bodyTransform->gameObject().AddComponent<engine::HingeJoint2D>();
        hinge->connectedBody = targetPoint->gameObject().GetComponent<engine::Rigidbody2D>();
    }
    SetSimulated(true);
}

void HumanActorController::SetPos(engine::Transform* targetPoint) {
    if (!targetPoint) return;
    // The same move as in SetAllKnematic, with the hinge and petPicked left untouched.
    SetSimulated(false);
    MoveRisePointTo(*targetPoint);
    SetSimulated(true);
}
