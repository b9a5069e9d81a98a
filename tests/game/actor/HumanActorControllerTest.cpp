/*
 * Checks how human fighters choose a target, measure distance, switch between walking and
 * attacking, seek pick-ups and lose weapons. Most tests place fighters from HumanFixture, run
 * steps or frames, and then read the current state, the facing and the animator's parameters;
 * others call the search or the distance methods directly, without a fight. Positions are set
 * first and time is run before behaviour is read, except where a test is about changes within one
 * frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanActorLocomotion.h"
#include "game/actor/HumanActorWating.h"
#include "game/actor/weapon/FreeHand.h"
#include "game/battle/PickUpItem.h"
#include "game/body/HandPath.h"
#include "game/weapon/WeaponController.h"
#include "game/weapon/WeaponPath.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;

class HumanActorControllerTest : public HumanFixture {
protected:
    // A weapon record of a round range, so edge distances compare exactly.
    WeaponData reach;
    // Overwrites the record of the behaviour held right now, so it must be called once the fighter
    // holds one, and again if that behaviour is replaced. The record is a member, so it outlasts
    // the test body; two fighters given a reach in one test would share the last range set.
    void UseReach(HumanActorController* h, float range) {
        reach.attackRange = range;
        reach.delay = 100;
        h->currentWeaponController->Data = &reach;
    }
    template <class S>
    static bool In(HumanActorController* h) {
        // Comparing typeid matches the exact class, so a state derived from S does not count. The
        // null check comes first because typeid on a null polymorphic object throws.
        return h->currentState && typeid(*h->currentState) == typeid(S);
    }
};

TEST_F(HumanActorControllerTest, TiesGoToTheEarlierRosterEntry) {
    struct Case {
        float first, second;
        int want;  // index of the expected target
    };
    // With -3 and 3 both reds are equally far and the first one listed wins, whichever side it
    // stands on. With 4 and -3 the second is nearer and wins despite its place in the roster.
    for (Case c : {Case{-3, 3, 0}, Case{3, -3, 0}, Case{4, -3, 1}, Case{-2, 5, 0}}) {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        // Leaves only this case's two reds in the roster. An entry of a destroyed fighter at the
        // front would make the search find nobody.
        battle->RedTeam.clear();
        HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
        HumanActorController* reds[] = {MakeHuman(Team::RedTeam, c.first), MakeHuman(Team::RedTeam, c.second)};
        EXPECT_EQ(blue->GetTargetTransform(), reds[c.want]);
        EXPECT_EQ(blue->currentTarget.get(), reds[c.want]);
        for (auto* h : {blue, reds[0], reds[1]}) Destroy(&h->gameObject());
        Frames(1);
    }
}

// The enemies' positions are measured once for many searches: an enemy moved by code, or removed, between
// two fighters' searches in one frame must be seen as it is now.
TEST_F(HumanActorControllerTest, TargetsSeeEnemiesMovedOrRemovedEarlierInTheFrame) {
    // Each search below is made by a different fighter, so a target remembered by one cannot
    // answer for another.
    HumanActorController* first = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* second = MakeHuman(Team::BlueTeam, 0.1f);
    HumanActorController* third = MakeHuman(Team::BlueTeam, -0.2f);
    HumanActorController* near = MakeHuman(Team::RedTeam, 3);
    HumanActorController* far = MakeHuman(Team::RedTeam, 8);
    EXPECT_EQ(first->GetTargetTransform(), near);
    // No step or frame runs after the move. The second fighter stands at 0.1, so this enemy is now
    // 1.4 away against 2.9 for the other; with the old position of 8 it would lose.
    far->transform().SetPosition({1.5f, 0, 0});
    EXPECT_EQ(second->GetTargetTransform(), far) << "moved after the first search";
    // Removal has to be immediate here: a queued Destroy would take effect only with a later
    // frame, and the test is about a change within this one.
    engine().DestroyImmediate(&far->gameObject());
    EXPECT_EQ(third->GetTargetTransform(), near) << "the nearer one was removed";
}

TEST_F(HumanActorControllerTest, NoEnemyOrARemovedFirstEntryMeansNoTarget) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    // Not enlisted, so this red exists in the scene but not in the roster, and the search goes by
    // the roster.
    HumanActorController* red = MakeHuman(Team::RedTeam, 5, false);
    EXPECT_EQ(blue->GetTargetTransform(), nullptr);
    // A fighter without a target also reports 0, so a caller cannot tell contact from nobody being
    // there by the distance alone.
    EXPECT_EQ(blue->DistanceFromEnemy(), 0);
    EXPECT_EQ(blue->Direction(), 1) << "blue faces right with nobody to face";
    EXPECT_EQ(red->Direction(), -1) << "red faces left";

    battle->addMember(red);
    EXPECT_EQ(blue->GetTargetTransform(), red);
    // An empty Ref stands for a fighter that has been removed. The valid red is now second, and
    // the search gives up at the first entry instead of moving on to it.
    battle->RedTeam.insert(battle->RedTeam.begin(), Ref<ActorController>());
    EXPECT_EQ(blue->GetTargetTransform(), nullptr) << "a removed first entry hides the rest for this frame";
}

TEST_F(HumanActorControllerTest, DistanceIsHorizontalToTheTorsoEdge) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* red = MakeHuman(Team::RedTeam, 0);
    PlaceRightOf(red, blue, 2.0f);
    Steps(1);
    // Called for its side effect: it stores the target that DistanceFromEnemy measures to. Without
    // a target the distance would be 0.
    blue->GetTargetTransform();
    EXPECT_FLOAT_EQ(blue->DistanceFromEnemy(), 2.0f);
    // Standing on a platform right above: nothing horizontal left.
    red->transform().SetPosition({0, 5, 0});
    // Blue's torso centre at x 0 lies within red's span from -0.5 to 0.5, so the horizontal
    // distance is 0 although red is 5 higher.
    Steps(1);
    EXPECT_FLOAT_EQ(blue->DistanceFromEnemy(), 0.0f);
}

// Asked with a limit, the distance is exact up to the limit and only a lower bound above it, so every
// comparison with a limit up to it decides as the exact distance would.
TEST_F(HumanActorControllerTest, DistanceWithALimitIsExactUpToItAndAboveItBeyond) {
    constexpr float kLimit = 2.5f;
    struct Case {
        float gap, height;
        bool horizontalOnly;
    };
    // The gaps 2.5 and 2.502 sit on the limit and just past it. In the plane, gap 0.5 at height 3
    // puts the centres 1 and 3 apart, so the edge is about 2.66 away, over the limit; gap 1 at
    // height 2.4 gives about 2.33, under it. Gap -4 puts the torso on the left, with its near edge
    // 3 away.
    for (Case c : {Case{0.5f, 0, true}, Case{2.5f, 0, true}, Case{2.502f, 0, true}, Case{2.6f, 0, true},
                   Case{9, 0, true}, Case{9, 5, true}, Case{0.5f, 3, false}, Case{1, 2.4f, false},
                   Case{-4, 0, false}}) {
        SCOPED_TRACE("gap " + std::to_string(c.gap) + " height " + std::to_string(c.height) +
                     (c.horizontalOnly ? " horizontal" : " in the plane"));
        HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
        HumanActorController* red = MakeHuman(Team::RedTeam, 0);
        PlaceRightOf(red, blue, c.gap);
        // The height is added afterwards because PlaceRightOf sets y to 0.
        red->transform().SetPosition(red->transform().position() + Vec3{0, c.height, 0});
        Steps(1);
        float exact = blue->DistanceToBodyOf(*red, c.horizontalOnly);
        float bounded = blue->DistanceToBodyOf(*red, c.horizontalOnly, kLimit);
        // Up to the limit the two results must be identical, not merely close. Beyond it any value
        // above the limit and no greater than the exact one will do.
        if (exact <= kLimit) {
            EXPECT_EQ(bounded, exact);
        } else {
            EXPECT_GT(bounded, kLimit);
            EXPECT_LE(bounded, exact);
        }
        for (auto* h : {blue, red}) Destroy(&h->gameObject());
        Frames(1);
    }
}

TEST_F(HumanActorControllerTest, AttacksBelowRangeAndWalksBeyondRangePlusOne) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* red = MakeHuman(Team::RedTeam, 10);
    Frames(1);
    battle->StartFight();
    ASSERT_TRUE(blue->HoldsExactly<FreeHand>()) << "bare hands from the fight's start";
    // Has to follow StartFight, which is what puts the bare-hand behaviour in place whose record
    // is replaced here.
    UseReach(blue, 1.5f);

    PlaceRightOf(red, blue, 1.5f);  // exactly at range
    Steps(2);
    EXPECT_TRUE(In<HumanActorLocomotion>(blue));
    EXPECT_FALSE(Moving(blue)) << "at range the walk stops without an attack";

    PlaceRightOf(red, blue, 1.0f);
    Steps(2);
    EXPECT_TRUE(In<HumanActorAttack>(blue));
    EXPECT_TRUE(blue->anim->GetBool("isAttack"));

    // Between 1.5 and 2.5 the fighter keeps doing what it was doing. An attack started at 1.0
    // survives here, while at 1.5 the walking fighter did not start one, so small movements around
    // the range do not make it flip between states.
    PlaceRightOf(red, blue, 2.5f);  // range + 1 exactly: the attack goes on
    Steps(2);
    EXPECT_TRUE(In<HumanActorAttack>(blue));

    PlaceRightOf(red, blue, 2.75f);
    Steps(2);
    EXPECT_TRUE(In<HumanActorLocomotion>(blue));
    EXPECT_TRUE(Moving(blue));
    EXPECT_FALSE(blue->anim->GetBool("isAttack"));
    EXPECT_FLOAT_EQ(blue->anim->GetFloat("Direction"), 1.0f);
}

TEST_F(HumanActorControllerTest, FacingMirrorsBodySpritesButNotWeapons) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    // Placed on the left so that blue must turn from its default facing, or no sprite would need
    // mirroring.
    HumanActorController* red = MakeHuman(Team::RedTeam, -6);
    auto* torso = Torso(blue).gameObject().AddComponent<SpriteRenderer>();
    GameObject* blade = Child("blade", &blue->gameObject());
    auto* bladeSprite = blade->AddComponent<SpriteRenderer>();
    // The component beside the sprite decides the exemption: a WeaponController here, a WeaponPath
    // on the piece below. The torso has neither and is flipped.
    blade->AddComponent<WeaponController>();
    GameObject* piece = Child("piece", &blue->gameObject());
    auto* pieceSprite = piece->AddComponent<SpriteRenderer>();
    piece->AddComponent<WeaponPath>();
    Frames(1);
    battle->StartFight();
    Frames(2);
    EXPECT_EQ(blue->currentTarget.get(), red);
    EXPECT_FLOAT_EQ(blue->_direction, -1);
    EXPECT_EQ(blue->_directionInt(), -1);
    EXPECT_TRUE(torso->flipX);
    EXPECT_FALSE(bladeSprite->flipX);
    EXPECT_FALSE(pieceSprite->flipX);
    EXPECT_FLOAT_EQ(blue->anim->GetFloat("Direction"), -1);
}

TEST_F(HumanActorControllerTest, WaitingFighterWalksToAReadyPickUpOfItsSide) {
    struct Case {
        float gap;
        bool walks;
    };
    // No fight is started, so the fighter stays in its waiting state. It has no feet set and
    // therefore measures from its body: 0.2 is near enough to stay, 0.3 on either side is not.
    for (Case c : {Case{0.2f, false}, Case{0.3f, true}, Case{-0.3f, true}}) {
        SCOPED_TRACE("pick-up at " + std::to_string(c.gap));
        HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
        GameObject* item = Make("sword");
        item->transform().SetPosition({c.gap, 0, 0});
        auto* pickUp = item->AddComponent<PickUpItem>();
        pickUp->SetInit(Resources::Load<WeaponData>("Sword"), Team::BlueTeam);
        pickUp->keepObject = true;
        Frames(40);  // past the longest wait between searches
        EXPECT_EQ(Moving(blue), c.walks);
        EXPECT_FLOAT_EQ(blue->_direction, c.walks && c.gap < 0 ? -1.0f : 1.0f);
        // The item goes together with the fighter, since one left lying would attract the fighter
        // of the next case.
        Destroy(&blue->gameObject());
        Destroy(item);
        Frames(1);
    }
}

// A fighter leaning into its walk has its torso over the pick-up before its feet reach it: it stops only
// where it stands (between its feet) is near enough; without both feet it goes by its body.
TEST_F(HumanActorControllerTest, WaitingFighterGoesByWhereItsFeetStand) {
    struct Case {
        const char* what;
        float feet;  // the feet's offset from the torso
        bool footOff;
        float item;
        bool walks;
    };
    // Distances count from the middle of the feet. Leaning, the feet at -0.6 are 0.7 from the item
    // at 0.1, so it walks although the torso is only 0.1 away. In the third case the feet are 0.1
    // from the item and the torso 0.5, and it stays. With a foot off, the torso's 0.1 counts.
    for (Case c : {Case{"leaning over it", -0.6f, false, 0.1f, true}, Case{"standing over it", 0, false, 0.1f, false},
                   Case{"feet on it, torso ahead", -0.6f, false, -0.5f, false},
                   Case{"a foot came off", -0.6f, true, 0.1f, false}}) {
        SCOPED_TRACE(c.what);
        HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
        blue->LFoot = Child("LFoot", &blue->gameObject(), {c.feet - 0.1f, 0, 0});
        blue->RFoot = Child("RFoot", &blue->gameObject(), {c.feet + 0.1f, 0, 0});
        GameObject* rightFoot = blue->RFoot.get();
        // The foot still exists and the controller's reference still points at it, so being set is
        // not enough: it must also still belong to the figure.
        if (c.footOff) rightFoot->transform().SetParent(nullptr);
        GameObject* item = Make("sword");
        item->transform().SetPosition({c.item, 0, 0});
        auto* pickUp = item->AddComponent<PickUpItem>();
        pickUp->SetInit(Resources::Load<WeaponData>("Sword"), Team::BlueTeam);
        pickUp->keepObject = true;
        Frames(40);
        EXPECT_EQ(Moving(blue), c.walks);
        EXPECT_FLOAT_EQ(blue->_direction, c.item < 0 && c.walks ? -1.0f : 1.0f);
        Destroy(&blue->gameObject());
        // A detached foot is no longer a child of the fighter, so destroying the fighter does not
        // remove it.
        if (c.footOff) Destroy(rightFoot);
        Destroy(item);
        Frames(1);
    }
}

TEST_F(HumanActorControllerTest, WaitingSkipsTakenKindsAndOtherSides) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    // Dropped items stay for the rest of the test, so each later check also shows that the earlier
    // ones are still passed over.
    auto drop = [&](const char* item, Team team, float x) {
        GameObject* go = Make(item);
        go->transform().SetPosition({x, 0, 0});
        auto* p = go->AddComponent<PickUpItem>();
        p->SetInit(Resources::Load<WeaponData>(item), team);
        p->keepObject = true;
    };
    drop("Sword", Team::RedTeam, 3);
    Frames(40);
    EXPECT_FALSE(Moving(blue)) << "a pick-up dropped for the other side is not sought";
    // The sword and the shield lie equally far away on opposite sides, so the facing shows which
    // kind was preferred.
    drop("Sword", Team::BlueTeam, 3);
    drop("WoodenShield", Team::BlueTeam, -3);
    Frames(40);
    EXPECT_TRUE(Moving(blue));
    EXPECT_FLOAT_EQ(blue->_direction, 1) << "weapons first";
    // The flag is set by hand and nothing is really equipped: the flag alone ends the search for
    // weapons, even with the sword still lying there.
    blue->weaponPicked = true;
    Frames(40);
    EXPECT_TRUE(Moving(blue));
    EXPECT_FLOAT_EQ(blue->_direction, -1) << "then shields";
    blue->shieldPicked = true;
    Frames(40);
    EXPECT_FALSE(Moving(blue));
}

TEST_F(HumanActorControllerTest, FighterWhoseWeaponObjectsAreGoneFightsBareHanded) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* red = MakeHuman(Team::RedTeam, 0);
    PlaceRightOf(red, blue, 0.5f);
    Frames(1);
    blue->ApplyStableWeapon(Resources::Load<WeaponData>("Sword"));
    ASSERT_TRUE(blue->righthanWp);
    battle->StartFight();
    Steps(2);
    ASSERT_TRUE(In<HumanActorAttack>(blue));
    EXPECT_FALSE(blue->HoldsExactly<FreeHand>());
    EXPECT_FALSE(blue->IsBareHanded());
    // Only the object in the hand is destroyed. The behaviour sits on the fighter's root and
    // survives that, so the controller has to notice the loss and swap to bare hands itself.
    Destroy(blue->righthanWp.get());
    Frames(2);
    EXPECT_TRUE(blue->HoldsExactly<FreeHand>());
    EXPECT_TRUE(blue->IsBareHanded());
    EXPECT_TRUE(blue->weaponPicked) << "the fighter still takes no new weapon";
    // A count of one shows that the sword's behaviour was replaced and not left beside the new
    // one.
    EXPECT_EQ(blue->gameObject().GetComponents<ActorWeapon>().size(), 1u);
}

TEST_F(HumanActorControllerTest, HandsAreHurtOnlyWhileBare) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    auto* hand = blue->LeftHandPoint->parent()->gameObject().AddComponent<HandPath>();
    // Set before the first frame, because the current health is filled from it by the time that
    // frame has run.
    hand->totalHealth = 60;
    Frames(1);
    ASSERT_EQ(hand->currentHelth, 60);
    blue->ApplyStableWeapon(Resources::Load<WeaponData>("Sword"));
    // The sword has no piece for the left hand, yet the left hand takes no damage: what counts is
    // whether the fighter is armed, not what this hand holds.
    hand->TakeDamage(10);
    EXPECT_EQ(hand->currentHelth, 60);
    blue->ApplyFreeHand();
    hand->TakeDamage(10);
    EXPECT_EQ(hand->currentHelth, 50);
}

TEST_F(HumanActorControllerTest, DestroyedFighterStopsAnimatingAndListening) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    Frames(1);
    Ref<Animator> anim(blue->anim.get());
    // Counted after a frame has run, so the fighter's own subscription is included and its removal
    // shows as exactly one less.
    int listeners = battle->OnStartFight.listenerCount();
    // Destroys only the controller component, not its object. The animator beside it must still
    // go, so that has to come from the controller's own clean-up.
    Destroy(blue);
    Frames(1);
    EXPECT_FALSE(anim);
    EXPECT_EQ(battle->OnStartFight.listenerCount(), listeners - 1);
}

TEST_F(HumanActorControllerTest, LateFighterJoinsARunningFightAndAutoAttackersNeverWalk) {
    // The fight starts before the fighters exist, so they cannot hear its start event and must
    // find out for themselves that it is running.
    battle->StartFight();
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    HumanActorController* turret = MakeHuman(Team::RedTeam, 9);
    turret->autoAttack = true;
    Frames(2);
    EXPECT_TRUE(In<HumanActorLocomotion>(blue));
    EXPECT_TRUE(Moving(blue));
    EXPECT_TRUE(In<HumanActorAttack>(turret));
    // Further frames show that the distance of 9 does not push the auto-attacker back into
    // walking.
    Frames(30);
    EXPECT_TRUE(In<HumanActorAttack>(turret));
    EXPECT_FALSE(Moving(turret));
}

TEST_F(HumanActorControllerTest, PartialDeathBleedsEveryPart) {
    HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
    auto* hand = blue->LeftHandPoint->parent()->gameObject().AddComponent<HandPath>();
    Frames(1);
    blue->PartiallyDead(hand);
    // The torso is among these parts, so bleeding must spread beyond the hand that was passed in.
    for (BodyPath* part : blue->GetComponentsInChildren<BodyPath>()) EXPECT_TRUE(part->isBleeding());
}
