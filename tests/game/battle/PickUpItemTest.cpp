/*
 * Drops pick-ups onto or away from human fighters and checks who takes them, who leaves them and
 * when they vanish by themselves. A drop builds a body with a trigger circle, a few physics steps
 * let that trigger meet a torso, and the test then reads the fighter's picked flags and whether
 * the pick-up still exists. Pick-ups are watched through Ref handles, which test false once the
 * object is destroyed. Two further tests cover equipment applied from a list and armour sprites
 * that mirror their body part.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/weapon/StableWeapon.h"
#include "game/battle/ArmorPathUpdater.h"
#include "game/battle/AutoAttachEquipment.h"
#include "game/battle/PickUpItem.h"
#include "game/frontend/SoundManager.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;

// Pick-ups float where they are dropped (no gravity) with a small trigger, so a test decides the touch by
// moving them onto a torso.
class PickUpItemTest : public HumanFixture {
protected:
    PickUpItem* Drop(const char* item, Team team, Vec3 at, bool keep = true) {
        GameObject* go = Make(item);
        go->transform().SetPosition(at);
        go->AddComponent<Rigidbody2D>()->gravityScale = 0;
        go->AddComponent<CircleCollider2D>()->isTrigger = true;
        auto* p = go->AddComponent<PickUpItem>();
        p->SetInit(Resources::Load<WeaponData>(item), team);
        // Kept by default, so the five-second removal cannot be mistaken for a fighter taking the
        // item.
        p->keepObject = keep;
        return p;
    }
    Vec3 Far() { return {50, 50, 0}; }
};

TEST_F(PickUpItemTest, AnyHumanBodyTakesItWhateverItsSide) {
    HumanActorController* red = MakeHuman(Team::RedTeam, 0);
    Ref<PickUpItem> sword(Drop("Sword", Team::BlueTeam, Torso(red).position()));
    Steps(3);
    EXPECT_FALSE(sword);
    EXPECT_TRUE(red->HoldsExactly<StableWeapon>());
    EXPECT_TRUE(red->righthanWp);
}

TEST_F(PickUpItemTest, ArmedHumansLeaveWeaponsAndArmourIsNeverTaken) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    h->ApplyStableWeapon(Resources::Load<WeaponData>("Axe"));
    Ref<GameObject> axePiece(h->righthanWp.get());
    Ref<PickUpItem> sword(Drop("Sword", Team::BlueTeam, Torso(h).position()));
    Ref<PickUpItem> figure(Drop("Sword", Team::BlueTeam, Torso(h).position()));
    // The record is swapped after SetInit, so this drop differs from the sword above only in what
    // dat points to.
    figure->dat = AssetRef<WeaponData>("Ragdoll");  // a character record: not something a fighter takes
    Steps(3);
    EXPECT_TRUE(sword);
    EXPECT_TRUE(figure);
    EXPECT_TRUE(axePiece) << "the held weapon stays";
    // The shield is still free to take.
    Ref<PickUpItem> shield(Drop("WoodenShield", Team::BlueTeam, Torso(h).position()));
    // The shield is judged apart from the weapon: the axe in hand blocks the sword but not this.
    Steps(3);
    EXPECT_FALSE(shield);
    EXPECT_TRUE(h->shieldPicked);
}

TEST_F(PickUpItemTest, ReadyAtStartAndGoneAfterFiveSecondsUnlessKept) {
    Ref<PickUpItem> brief(Drop("Sword", Team::BlueTeam, Far(), false));
    Ref<PickUpItem> kept(Drop("Axe", Team::BlueTeam, Far() + Vec3{3, 0, 0}, true));
    // Nothing has run yet; the flag turns true in the first frame, not when the component is
    // added.
    EXPECT_FALSE(brief->isReady);
    Frames(1);
    EXPECT_TRUE(brief->isReady && kept->isReady);
    // At 60 frames a second this makes 291 frames in all, about 4.85 s; the 20 below bring it to
    // 311, about 5.18 s, so the two checks bracket the five seconds.
    Frames(4 * 60 + 50);
    EXPECT_TRUE(brief);
    Frames(20);
    EXPECT_FALSE(brief);
    EXPECT_TRUE(kept);
}

TEST_F(PickUpItemTest, TwoFightersTouchingInOneFrameOnlyTheFirstGetsIt) {
    HumanActorController* a = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* b = MakeHuman(Team::RedTeam, 0);
    GameObject* sounds = Make("Sound");
    sounds->AddComponent<AudioSource>();
    sounds->AddComponent<SoundManager>()->pickup = AssetRef<AudioClip>("pickup");
    Frames(10);
    Ref<PickUpItem> sword(Drop("Sword", Team::BlueTeam, Torso(a).position()));
    Steps(3);
    EXPECT_FALSE(sword);
    // Two flags differ only if one is set and the other is not, so this fails both when neither
    // took the sword and when both did. Which of them wins is not checked.
    EXPECT_NE(a->weaponPicked, b->weaponPicked) << "exactly one of them took it";
}

TEST_F(PickUpItemTest, EquipmentListAppliesTheFirstWeaponAndTheFirstShield) {
    HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
    auto* equip = h->gameObject().AddComponent<AutoAttachEquipment>();
    // Two weapons and two shields: Hammer and WoodenShield come first of their kind and win. The
    // child counts of 1 below show that Sword and IronShield were not attached as well.
    for (const char* item : {"Hammer", "Sword", "WoodenShield", "IronShield"})
        equip->equipItems.emplace_back(item);
    Frames(1);
    EXPECT_EQ(h->currentWeaponController->Data, Resources::Load<WeaponData>("Hammer"));
    EXPECT_EQ(h->RightHanPoint->childCount(), 1);
    ASSERT_EQ(h->LeftHandPoint->childCount(), 1);
    EXPECT_EQ(h->LeftHandPoint->GetChild(0)->gameObject().name, "WoodenShield");
}

TEST_F(PickUpItemTest, ArmourFlipsWithItsBodyPartFromATenthOfASecond) {
    GameObject* part = Make("arm");
    part->AddComponent<BodyPath>();
    auto* torso = part->AddComponent<SpriteRenderer>();
    GameObject* plate = Child("plate", part);
    auto* plateSprite = plate->AddComponent<SpriteRenderer>();
    plate->AddComponent<ArmorPathUpdater>();
    torso->flipX = true;
    Steps(3);  // 0.06 s
    EXPECT_FALSE(plateSprite->flipX);
    // Eight steps make 0.16 s, past the tenth of a second. The wait applies only at the start:
    // flipping back below shows after a single step.
    Steps(5);
    EXPECT_TRUE(plateSprite->flipX);
    torso->flipX = false;
    Steps(1);
    EXPECT_FALSE(plateSprite->flipX);
}

// Armour and equipment records dropped on the field are never taken, not even by an unarmed human standing in
// them: they lie until their 5 seconds run out, or until the fight starts.
TEST_F(PickUpItemTest, DroppedArmourAndEquipmentAreNeverTakenAndGoAfterFiveSecondsOrAtFight) {
    for (const char* item : {"KnightArmor", "Satchel"}) {
        SCOPED_TRACE(item);
        const WeaponData* data = Resources::Load<WeaponData>(item);
        ASSERT_NE(data, nullptr);
        // Guards the test's premise: if the record became a weapon or a shield, the checks below
        // would be about something else.
        ASSERT_TRUE(data->type == weapon_type::armor || data->type == weapon_type::equipment);
        HumanActorController* h = MakeHuman(Team::BlueTeam, 0);
        Ref<PickUpItem> timed(Drop(item, Team::BlueTeam, Torso(h).position(), false));
        Ref<PickUpItem> kept(Drop(item, Team::RedTeam, Torso(h).position(), true));
        Frames(4 * 60 + 50);
        EXPECT_TRUE(timed && kept) << "never taken";
        EXPECT_FALSE(h->weaponPicked || h->shieldPicked || h->petPicked);
        Frames(20);
        EXPECT_FALSE(timed) << "gone after 5 s";
        ASSERT_TRUE(kept);
        battle->StartFight();
        Frames(1);
        EXPECT_FALSE(kept) << "gone when the fight starts";
        // The second item needs a fresh start, so the fighter is removed at once and the started
        // battle is reset before the loop goes round.
        engine().DestroyImmediate(&h->gameObject());
        battle->ButtonReset();
        Frames(1);
    }
}
