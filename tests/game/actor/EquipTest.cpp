/*
 * Equips a human fighter with weapons and shields, then checks where each piece hangs, which layer
 * it is on and what becomes of it when it is replaced, broken, switched off or dropped. Each test
 * makes its own fighter through the shared fixture and hands weapon data to ApplyStableWeapon,
 * ApplyRangedWeapon or AppyShield, which fill the hand and head points that the checks then read.
 * Removal is checked after Frames or Steps has run, through Ref handles taken while the object was
 * still alive.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/actor/weapon/StableWeapon.h"
#include "game/battle/PickUpItem.h"
#include "game/body/Shield.h"
#include "game/weapon/WeaponController.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;

using EquipTest = HumanFixture;

namespace {
// Walks the tree by Transform, which every object has, so parts without a sprite or collider are
// counted too.
std::vector<int> Layers(GameObject* go) {
    std::vector<int> out;
    for (auto* t : go->GetComponentsInChildren<Transform>()) out.push_back(t->gameObject().layer());
    return out;
}
}  // namespace

TEST_F(EquipTest, PiecesGoToTheHandsOnTheTeamsWeaponLayer) {
    struct Case {
        Team team;
        int weaponLayer, bodyLayer;
    };
    for (Case c : {Case{Team::BlueTeam, 9, 7}, Case{Team::RedTeam, 8, 6}}) {
        HumanActorController* h = MakeHuman(c.team, 0);
        const WeaponData* sword = Resources::Load<WeaponData>("Sword");
        h->ApplyStableWeapon(sword);
        EXPECT_TRUE(h->weaponPicked);
        EXPECT_TRUE(h->HoldsExactly<StableWeapon>());
        EXPECT_EQ(h->currentWeaponController->Data, sword);
        ASSERT_TRUE(h->righthanWp);
        EXPECT_FALSE(h->lefthandWp) << "the sword has no left piece";
        EXPECT_EQ(h->righthanWp->transform().parent(), h->RightHanPoint.get());
        EXPECT_EQ(h->righthanWp->transform().localPosition(), (Vec3{0, 0, 0}));
        // The position is zeroed on the hand point but the rotation stays that of the template's
        // first node, so a piece keeps the tilt it was made with.
        EXPECT_FLOAT_EQ(h->righthanWp->transform().localRotation(),
                        Resources::Load<Template>("weapons/Sword")->tree().nodes[0].rotation);
        EXPECT_EQ(h->righthanWp->GetComponent<SpriteRenderer>()->sortingOrder, 9);
        auto* weapon = h->righthanWp->GetComponent<WeaponController>();
        EXPECT_EQ(weapon->holder.get(), h);
        EXPECT_EQ(weapon->wp, sword);
        // The expected list takes its length from the actual one, so this checks every part's
        // layer without fixing how many parts a sword has: three parts on the blue side would have
        // to give 9, 9, 9.
        EXPECT_EQ(Layers(h->righthanWp.get()), std::vector<int>(Layers(h->righthanWp.get()).size(), c.weaponLayer));

        h->AppyShield(Resources::Load<WeaponData>("WoodenShield"));
        ASSERT_TRUE(h->LeftHandPoint->childCount() == 1);
        GameObject* shield = &h->LeftHandPoint->GetChild(0)->gameObject();
        EXPECT_EQ(shield->layer(), c.bodyLayer) << "a shield is a body part";
        EXPECT_EQ(shield->GetComponent<SpriteRenderer>()->sortingOrder, 2);
        EXPECT_EQ(shield->GetComponent<Shield>()->controller.get(), h);
        // Destroy is queued, so a frame runs to clear this fighter away before the other team's is
        // made.
        Destroy(&h->gameObject());
        Frames(1);
    }
}

TEST_F(EquipTest, ReEquippingReplacesTheBehaviourAndTheHandPieces) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    h->ApplyStableWeapon(Resources::Load<WeaponData>("Sword"));
    // Both handles must be taken before the second equip, since the fighter's own fields point at
    // the axe's piece and behaviour after it.
    Ref<GameObject> first(h->righthanWp.get());
    Ref<ActorWeapon> firstBehaviour(h->currentWeaponController.get());
    h->ApplyStableWeapon(Resources::Load<WeaponData>("Axe"));
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(firstBehaviour);
    EXPECT_EQ(h->gameObject().GetComponents<ActorWeapon>().size(), 1u);
    EXPECT_EQ(h->RightHanPoint->childCount(), 1);
    EXPECT_EQ(h->currentWeaponController->Data, Resources::Load<WeaponData>("Axe"));
    EXPECT_EQ(h->anim->GetInteger("weaponIndex"), Resources::Load<WeaponData>("Axe")->weapondID);
}

TEST_F(EquipTest, OnlyRangedItemsPlaceAHeadPiece) {
    HumanActorController* h = MakeHuman(Team::RedTeam, 0);
    // One item with all three pieces goes through both calls, so the head piece can only come from
    // the choice of ranged over stable.
    WeaponData item;
    item.left = AssetRef<Template>("weapons/Sword");
    item.right = AssetRef<Template>("weapons/Axe");
    item.head = AssetRef<Template>("weapons/Hammer");
    h->ApplyStableWeapon(&item);
    EXPECT_TRUE(h->lefthandWp && h->righthanWp);
    EXPECT_FALSE(h->headWp);
    h->ApplyRangedWeapon(&item);
    EXPECT_TRUE(h->HoldsExactly<RangedWeapon>());
    ASSERT_TRUE(h->headWp);
    EXPECT_EQ(h->headWp->transform().parent(), h->headPoint.get());
    // 8 is the red team's weapon layer, the same as for pieces held in the hand.
    EXPECT_EQ(h->headWp->layer(), 8);
}

TEST_F(EquipTest, ShieldHoldsTheArmForwardByTheFacing) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    // The arm that the shield steers is two levels above the hand point.
    GameObject* arm = &h->LeftHandPoint->parent()->parent()->gameObject();
    h->AppyShield(Resources::Load<WeaponData>("IronShield"));
    auto* shield = h->LeftHandPoint->GetChild(0)->gameObject().GetComponent<Shield>();
    ASSERT_NE(shield, nullptr);
    ASSERT_TRUE(shield->handBalance);
    EXPECT_EQ(&shield->handBalance->gameObject(), arm);
    EXPECT_FLOAT_EQ(shield->handBalance->force, 300);
    Frames(1);
    EXPECT_EQ(arm->GetComponents<Balance>().size(), 1u) << "the arm's own balance is replaced";
    // The expected angle is 90 degrees times the facing: 0.5 gives 45 and -1 gives -90. The y
    // scale turns to -1 only for the negative facing, which mirrors the shield.
    struct Case {
        float facing, angle, scaleY;
    };
    // Facing straight up (0), a blue fighter's shield keeps the blue side's way.
    for (Case c : {Case{0.5f, 45, 1}, Case{1, 90, 1}, Case{-1, -90, -1}, Case{0, 0, 1}}) {
        // The facing is set directly, and the frame after it lets the shield pass it on to the
        // arm's target rotation and its own scale.
        h->_direction = c.facing;
        Frames(1);
        EXPECT_FLOAT_EQ(shield->handBalance->targetRotation, c.angle) << "facing " << c.facing;
        EXPECT_FLOAT_EQ(shield->transform().localScale().y, c.scaleY) << "facing " << c.facing;
    }
}

TEST_F(EquipTest, BrokenShieldFallsAndNoSecondShieldIsTaken) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    const WeaponData* wooden = Resources::Load<WeaponData>("WoodenShield");
    h->AppyShield(wooden);
    Frames(1);
    auto* shield = h->LeftHandPoint->GetChild(0)->gameObject().GetComponent<Shield>();
    Ref<GameObject> shieldObject(&shield->gameObject());
    Ref<Balance> armBalance(shield->handBalance.get());
    // Damage of exactly the total health is enough to break it. The shield leaves the hand within
    // this call, while the arm's balance is looked at a frame later.
    shield->TakeDamage(shield->totalHealth);
    EXPECT_EQ(shield->transform().parent(), nullptr) << "it leaves the hand";
    EXPECT_FALSE(shield->GetComponent<Rigidbody2D>()->isKinematic());
    Frames(1);
    EXPECT_FALSE(armBalance) << "the arm goes limp";
    // The flag stays set although the hand is now empty.
    EXPECT_TRUE(h->shieldPicked);
    // A shield pick-up touched afterwards is left alone.
    GameObject* item = Make("shield");
    auto* pickUp = item->AddComponent<PickUpItem>();
    pickUp->SetInit(wooden, Team::BlueTeam);
    pickUp->keepObject = true;
    // Without gravity the trigger stays over the torso, so the steps below give the touch time to
    // happen.
    item->AddComponent<Rigidbody2D>()->gravityScale = 0;
    item->AddComponent<CircleCollider2D>()->isTrigger = true;
    item->transform().SetPosition(Torso(h).position());
    Ref<GameObject> itemRef(item);
    Steps(3);
    EXPECT_EQ(h->LeftHandPoint->childCount(), 0);
    // A queued object still exists until it is cleared away, so the handle alone would not show
    // that the item had been taken.
    EXPECT_TRUE(itemRef && !itemRef->destroyQueued());
    Steps(160);
    EXPECT_FALSE(shieldObject) << "the broken shield is removed after 3 s";
}

// The answer is kept while the figure is unchanged, so each change that takes the weapon away or gives it
// back must show at once.
TEST_F(EquipTest, HasWeaponFollowsTheHeldPieceThroughEveryChange) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    EXPECT_FALSE(h->checkHasWeapon());
    h->ApplyStableWeapon(Resources::Load<WeaponData>("Sword"));
    ASSERT_TRUE(h->righthanWp);
    GameObject* piece = h->righthanWp.get();
    auto* weapon = piece->GetComponent<WeaponController>();
    EXPECT_TRUE(h->checkHasWeapon());
    struct Step {
        const char* what;
        void (*apply)(GameObject*, WeaponController*);
        bool has;
    } steps[] = {
        {"piece deactivated", [](GameObject* g, WeaponController*) { g->SetActive(false); }, false},
        {"piece active again", [](GameObject* g, WeaponController*) { g->SetActive(true); }, true},
        {"behaviour disabled", [](GameObject*, WeaponController* w) { w->SetEnabled(false); }, false},
        {"behaviour enabled", [](GameObject*, WeaponController* w) { w->SetEnabled(true); }, true},
        {"piece dropped", [](GameObject* g, WeaponController*) { g->transform().SetParent(nullptr); }, false},
    };
    // The order matters: the second and fourth steps undo the one before, and the last leaves the
    // piece detached. No frame runs in between, so an answer that was only refreshed once a frame
    // would fail here.
    for (const Step& s : steps) {
        s.apply(piece, weapon);
        EXPECT_EQ(h->checkHasWeapon(), s.has) << s.what;
    }
    // Hanging the piece back on the hand point is enough to count as armed again, without a new
    // equip call.
    piece->transform().SetParent(h->RightHanPoint.get());
    EXPECT_TRUE(h->checkHasWeapon());
    Destroy(piece);
    Frames(1);
    EXPECT_FALSE(h->checkHasWeapon()) << "piece destroyed";
}
