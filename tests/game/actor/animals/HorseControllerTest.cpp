/*
 * Follows a horse from being placed and mounted to its rider's death, using the real templates so
 * that their wiring is tested along with the code. A test with a rider spawns a horse and a
 * ragdoll, then seats the ragdoll by letting it walk up, by calling ApplyToActor or through its
 * equipment; the horse's `holder` and the rider's `petPicked` record the result. For the first
 * second after mounting the horse is inactive, so the tests of trampling and of the rider's death
 * run 1.2 s before they go on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "game/actor/HumanActorController.h"
#include "game/actor/animals/HorseController.h"
#include "game/battle/AutoAttachEquipment.h"
#include "game/battle/BattleController.h"
#include "game/body/Balance.h"
#include "game/body/BodyPath.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

// The real horse and Ragdoll templates on a flat floor, animated.
class HorseControllerTest : public PhysicsFixture {
protected:
    AnimationSystem animation{engine()};
    BattleController* battle = nullptr;

    void SetUp() override {
        battle = Make("Battle")->AddComponent<BattleController>();
        GameObject* floor = Make("Floor");
        // Centred at -0.5 and 1 high, the floor has its top at 0, the height at which the
        // templates are placed, and reaches from -100 to 100.
        floor->transform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider2D>()->size = {200, 1};
        floor->SetLayer(10);
    }
    HorseController* MakeHorse(Team team, float x) {
        GameObject* go = Instantiate(Resources::Load<Template>(team == Team::BlueTeam ? "rides/Horse" : "rides/HorseRed"),
                                     Vec3{x, 0, 0}, 0);
        auto* horse = go->GetComponent<HorseController>();
        horse->SetTeam(team);
        return horse;
    }
    // The ragdoll joins the battle, which the horse does not. These tests never call StartFight,
    // so what it does here it does before a fight.
    HumanActorController* MakeRagdoll(Team team, float x) {
        GameObject* go = Instantiate(Resources::Load<Template>(team == Team::BlueTeam ? "Ragdoll" : "RagdollRed"),
                                     Vec3{x, 0, 0}, 0);
        auto* h = go->GetComponent<HumanActorController>();
        h->SetTeam(team);
        battle->addMember(h);
        return h;
    }
    static float VisualScale(HorseController* horse) { return horse->bodyTransforms.front()->localScale().x; }
    // One foot with another sprite makes this false; a horse without feet would give true.
    static bool LeftHooves(HorseController* horse) {
        for (auto& foot : horse->foots)
            if (foot->rendererr->sprite.name() != foot->Lsprt.name()) return false;
        return true;
    }
    // Adding 0.5 rounds to the nearest frame: 1.1 s gives 66 frames even if the product comes out
    // just below 66, where a plain cast would give 65.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(HorseControllerTest, AHorseFacesItsTeamsSide) {
    HorseController* blue = MakeHorse(Team::BlueTeam, -3);
    HorseController* red = MakeHorse(Team::RedTeam, 3);
    EXPECT_LT(VisualScale(blue), 0) << "a blue horse faces right: mirrored";
    EXPECT_TRUE(LeftHooves(blue));
    EXPECT_GT(VisualScale(red), 0);
    EXPECT_FALSE(LeftHooves(red));
    EXPECT_EQ(blue->pickUp->currentTeam, Team::BlueTeam);
    EXPECT_EQ(red->pickUp->currentTeam, Team::RedTeam);

    // Whichever template a side gets, its horse's body is on that side's layer; the pick-up stays on its own.
    HorseController* swapped = MakeHorse(Team::RedTeam, 8);
    // No frame runs in this test, so SetTeam itself must change the layer and turn the horse that
    // came from the red template.
    swapped->SetTeam(Team::BlueTeam);
    EXPECT_EQ(swapped->LeftBody->gameObject().layer(), TeamLayers::BlueBody);
    EXPECT_EQ(swapped->pickUp->gameObject().layer(), 0);
    EXPECT_LT(VisualScale(swapped), 0);
}

TEST_F(HorseControllerTest, ARagdollWalksToItsHorseMountsItAndIsPinnedToTheSeat) {
    HorseController* horse = MakeHorse(Team::BlueTeam, 0);
    HumanActorController* rider = MakeRagdoll(Team::BlueTeam, -2);
    // Waits up to 300 frames, 5 s, but stops on the frame of mounting, so the checks below see the
    // horse while its inactive first second still runs.
    for (int i = 0; i < 300 && !rider->petPicked; ++i) Frames(1);
    ASSERT_TRUE(rider->petPicked) << "it walked to its own horse and got on";
    EXPECT_EQ(horse->holder.get(), rider);
    auto* hinge = rider->bodyTransform->gameObject().GetComponent<HingeJoint2D>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody.get(), horse->LeftBody->gameObject().GetComponent<Rigidbody2D>());
    EXPECT_LT((rider->risePoint->position() - horse->LeftBody->position()).xy().Length(), 0.05f)
        << "its rise point sits on the seat";
    EXPECT_FALSE(horse->isActive()) << "the first second the horse ignores its rider";
    Seconds(1.1f);
    EXPECT_TRUE(horse->isActive());

    // Mounted once, a fighter is not seated on another horse.
    HorseController* other = MakeHorse(Team::BlueTeam, 0);
    // The other horse stands where the first one was placed, close to the rider, so it stays empty
    // because the rider is already mounted and not for want of reach.
    Seconds(1);
    EXPECT_FALSE(other->holder);
}

TEST_F(HorseControllerTest, OnlyAChangeOfSideTurnsTheHorseAndReseatsItsRider) {
    HorseController* horse = MakeHorse(Team::BlueTeam, 0);
    HumanActorController* rider = MakeRagdoll(Team::BlueTeam, 5);
    Frames(1);
    horse->ApplyToActor(rider);
    Seconds(0.5f);
    horse->SetDirection(0.7f);
    Vec3 before = rider->transform().position();
    // The rider is pushed 0.3 off the seat so that a re-seating would show as a jump back. No
    // frame runs from here to the end, so neither physics nor the hinge can move it in between.
    rider->transform().SetPosition(before + Vec3{0.3f, 0, 0});
    horse->SetDirection(0.2f);
    EXPECT_LT(VisualScale(horse), 0) << "same sign: no turn";
    EXPECT_NEAR(rider->transform().position().x, before.x + 0.3f, 1e-4f) << "and no re-seating";
    horse->SetDirection(-0.3f);
    EXPECT_GT(VisualScale(horse), 0);
    EXPECT_FALSE(LeftHooves(horse));
    // The rider was 0.3 off, so a distance below 0.05 means that the turn itself moved it.
    EXPECT_LT((rider->risePoint->position() - horse->LeftBody->position()).xy().Length(), 0.05f)
        << "turned, it puts its rider back on the seat";
}

TEST_F(HorseControllerTest, WhenTheRiderDiesTheHorseGoesLimpAndIsGoneThreeSecondsLater) {
    HorseController* horse = MakeHorse(Team::BlueTeam, 0);
    HumanActorController* rider = MakeRagdoll(Team::BlueTeam, 5);
    Frames(1);
    horse->ApplyToActor(rider);
    Seconds(1.2f);
    ASSERT_TRUE(horse->isActive());
    // A Ref turns false once its object is destroyed, so it can still be asked after the horse is
    // gone, where a plain pointer would dangle.
    Ref<GameObject> horseObject(&horse->gameObject());
    rider->bodyTransform->gameObject().GetComponent<BodyPath>()->TakeDamage(100000);
    Frames(3);
    EXPECT_TRUE(horseObject);
    EXPECT_TRUE(horseObject->GetComponentsInChildren<Balance>(true).empty()) << "limp";
    // With the 3 frames before, this comes to 2.85 s after the death, and the next step to 3.15 s,
    // one on each side of the 3 s limit.
    Seconds(2.8f);
    EXPECT_TRUE(horseObject);
    Seconds(0.3f);
    EXPECT_FALSE(horseObject) << "removed 3 s after its rider died";
}

// The horse's body tramples: an enemy part it runs into is hurt on the touch, while blows on the horse take
// nothing from it; once its rider is dead it tramples no more.
TEST_F(HorseControllerTest, AHorseTramplesWhatItRunsIntoAndTakesNoHarm) {
    HorseController* horse = MakeHorse(Team::BlueTeam, 0);
    HumanActorController* rider = MakeRagdoll(Team::BlueTeam, 5);
    Frames(1);
    horse->ApplyToActor(rider);
    Seconds(1.2f);
    auto* hooves = horse->gameObject().GetComponentInChildren<BodyPath>();
    ASSERT_TRUE(hooves);
    // With a damage of 0 the check of the struck part's health below would pass without any
    // trampling.
    EXPECT_GT(hooves->baseDamage, 0);
    auto enemyPart = [&](float x) {
        GameObject* go = Make("Enemy");
        go->SetLayer(TeamLayers::RedBody);
        go->transform().SetPosition({x, 1.2f, 0});
        // Kinematic, so gravity does not pull the part down and a collision does not push it away
        // from where the test puts it.
        go->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        auto* part = go->AddComponent<BodyPath>();
        part->totalHealth = 1000;
        // The owner gives the part its side; it is placed at 40 to keep it well away from the
        // horse.
        part->Init(MakeRagdoll(Team::RedTeam, 40));
        return part;
    };
    BodyPath* struck = enemyPart(4);
    Frames(1);
    // The part has had a frame to start before it is moved against the horse, so the touch begins
    // here. It then lasts for several frames, and damage dealt per frame would take off more than
    // one `baseDamage`.
    struck->transform().SetPosition({horse->LeftBody->position().x + 0.9f, 1.0f, 0});
    Frames(3);
    EXPECT_EQ(struck->currentHelth, 1000 - hooves->baseDamage) << "hurt once, on the touch";
    int before = hooves->currentHelth;
    hooves->TakeDamage(500);
    EXPECT_EQ(hooves->currentHelth, before) << "the horse itself takes no harm";

    rider->bodyTransform->gameObject().GetComponent<BodyPath>()->TakeDamage(100000);
    Frames(3);
    // A new part is needed, since the first has already been touched. Only a few frames have
    // passed since the death, so the horse is still there to be run into.
    BodyPath* late = enemyPart(4);
    Frames(1);
    late->transform().SetPosition({horse->LeftBody->position().x + 0.9f, 1.0f, 0});
    Frames(3);
    EXPECT_EQ(late->currentHelth, 1000) << "a riderless horse tramples nobody";
}

// A ride record in a fighter's equipment seats it on the ride it is authored inside, and only a fighter
// already marked as mounted.
TEST_F(HorseControllerTest, ARideRecordSeatsOnlyAFighterMarkedAsMounted) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked ? "marked" : "not marked");
        HorseController* horse = MakeHorse(Team::BlueTeam, 0);
        // At 8 the rider is too far off to walk to the horse in the 2 frames below, so a holder
        // can come only from the ride record.
        HumanActorController* rider = MakeRagdoll(Team::BlueTeam, 8);
        rider->transform().SetParent(&horse->transform());
        // Set before any frame runs, so the mark is in place when the equipment is attached.
        // Elsewhere it keeps a fighter from mounting again; here the record needs it to seat the
        // fighter.
        rider->petPicked = marked;
        auto* equipment = rider->gameObject().AddComponent<AutoAttachEquipment>();
        equipment->equipItems = {AssetRef<WeaponData>("Horse")};
        Frames(2);
        EXPECT_EQ(horse->holder.get(), marked ? rider : nullptr);
        Destroy(&horse->gameObject());
        Frames(1);
    }
}
