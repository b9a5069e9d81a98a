/*
 * Damages body parts and checks their hurt and dead states, bleeding, limb loss, contact damage
 * and landing sounds. Apart from the test on real figures, parts are built by hand under one root,
 * whose LimbWatcher is their owner: a dying limb reports to it, and a hand's damage depends on its
 * answer about being armed. Timed effects are driven by frames and real contacts by physics steps,
 * while the landing test passes made-up collisions straight to the part. Objects expected to
 * disappear are watched through Ref handles.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/BattleController.h"
#include "game/body/ArmPath.h"
#include "game/body/Balance.h"
#include "game/body/Body.h"
#include "game/body/HandPath.h"
#include "game/actor/HumanSoundController.h"
#include "game/body/HeadPath.h"
#include "game/body/LowerLeg.h"
#include "game/body/UpperLeg.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

namespace {
// An owner that remembers which limbs it lost.
class LimbWatcher : public ActorController {
    REFLECT_TYPE(LimbWatcher)
    std::vector<BodyPath*> lost;
    bool bareHanded = true;
    // Only records the part and does not call the base version, so a lost limb has no further
    // effect on the owner here.
    void PartiallyDead(BodyPath* path) override { lost.push_back(path); }
    bool IsBareHanded() const override { return bareHanded; }
};
}  // namespace
REFLECT(LimbWatcher, ActorController) {}

class BodyPathTest : public PhysicsFixture {
protected:
    LimbWatcher* owner = nullptr;
    GameObject* root = nullptr;

    void SetUp() override {
        root = Make("fighter");
        owner = root->AddComponent<LimbWatcher>();
    }
    // Without a parent the part hangs directly under the fighter's root; passing another part's
    // transform builds a chain such as torso, upper arm, lower arm.
    template <class Part = BodyPath>
    Part* MakePart(const std::string& name, int total, int hurt, Transform* parent = nullptr) {
        GameObject* go = Make(name, parent ? parent : &root->transform());
        go->AddComponent<SpriteRenderer>()->sprite = AssetRef<Sprite>("ragdoll/blue/torso_full");
        go->AddComponent<Rigidbody2D>()->gravityScale = 0;
        go->AddComponent<BoxCollider2D>();
        auto* part = go->AddComponent<Part>();
        part->totalHealth = total;
        part->hurtHealth = hurt;
        part->hurt = AssetRef<Sprite>("ragdoll/blue/torso_hurt");
        part->dead = AssetRef<Sprite>("ragdoll/blue/torso_dead");
        // Init comes after the health limits and sprites are set. Tests hit the part without
        // running a frame first, so it has to be complete when this returns.
        part->Init(owner);
        return part;
    }
    static std::string SpriteOf(const BodyPath* p) {
        return p->GetComponent<SpriteRenderer>()->sprite.name();
    }
};

TEST_F(BodyPathTest, HurtIsStrictlyBelowTheLineAndAKillingHitHurtsFirst) {
    // With 100 health and the line at 50, a hit of 50 leaves exactly 50 and is not yet hurt, while
    // 51 leaves 49 and is. A hit of 250 leaves -150, as health is not clamped at zero.
    struct Case {
        int hit;
        bool hurt, dead;
    } cases[] = {{49, false, false}, {50, false, false}, {51, true, false}, {100, true, true}, {250, true, true}};
    for (const Case& c : cases) {
        auto* part = MakePart("part", 100, 50);
        part->TakeDamage(c.hit);
        EXPECT_EQ(part->currentHelth, 100 - c.hit) << "unclamped";
        // The killing hits expect hurt here too: currentState still reads hurt on a dead part, so
        // death has to be asked of isAlive.
        EXPECT_EQ(part->currentState == bodyState::hurt, c.hurt) << c.hit;
        EXPECT_EQ(!part->isAlive(), c.dead) << c.hit;
        if (c.dead) EXPECT_EQ(SpriteOf(part), "ragdoll/blue/torso_dead") << "dead looks after hurt looks";
    }
}

TEST_F(BodyPathTest, DeadOrUnownedPartsIgnoreHits) {
    auto* part = MakePart("part", 100, 50);
    part->TakeDamage(100);
    EXPECT_EQ(part->currentHelth, 0);
    // A hit that still counted would leave -30.
    part->TakeDamage(30);
    EXPECT_EQ(part->currentHelth, 0);

    auto* loose = MakePart("loose", 100, 50);
    loose->controller = nullptr;
    loose->TakeDamage(30);
    EXPECT_EQ(loose->currentHelth, 100);
}

TEST_F(BodyPathTest, BleedingLosesAHundredASecondAndA250PartDiesOnTheThirdLoss) {
    auto* part = MakePart("part", 250, 100);
    part->StartDropHealth();
    float start = Time::time;
    std::vector<std::pair<float, int>> losses;
    int last = part->currentHelth;
    // The five-second limit ends the loop if the part never bleeds to death, so a failure shows in
    // the loss count instead of a hang.
    while (part->isAlive() && Time::time - start < 5) {
        Frames(1);
        // The inner assignment stores the new health in the list and remembers it for the next
        // comparison. The expected run is 150, 50, -50.
        if (part->currentHelth != last) losses.emplace_back(Time::time - start, last = part->currentHelth);
    }
    ASSERT_EQ(losses.size(), 3u);
    EXPECT_GT(losses[0].first, 1.0f);
    EXPECT_LT(losses[0].first, 1.1f);
    EXPECT_EQ(losses[2].second, -50);
    EXPECT_GT(losses[2].first, 3.0f);
    // The third loss gets a window of 0.3 s against 0.1 s for the first, leaving room for each of
    // the three waits to end a little late.
    EXPECT_LT(losses[2].first, 3.3f);
    EXPECT_FALSE(part->isAlive());
}

TEST_F(BodyPathTest, ADeadLimbFallsOffTellsItsOwnerAndGoesThreeSecondsLater) {
    auto* torso = MakePart<Body>("torso", 300, 150);
    auto* upper = MakePart<ArmPath>("upper", 100, 50, &torso->transform());
    auto* lower = MakePart<ArmPath>("lower", 100, 50, &upper->transform());
    // The Balance is what makes this segment come loose from the upper arm, and being loose it
    // outlives the upper arm's removal below.
    lower->gameObject().AddComponent<Balance>();
    Ref<GameObject> upperRef(&upper->gameObject()), lowerRef(&lower->gameObject());
    upper->TakeDamage(200);
    EXPECT_EQ(upper->transform().parent(), nullptr);
    EXPECT_EQ(lower->transform().parent(), nullptr) << "a balanced segment comes apart too";
    // The lower arm came apart but did not die, so only the upper one is reported.
    EXPECT_EQ(owner->lost, (std::vector<BodyPath*>{upper}));
    // 170 frames are about 2.83 s at 60 a second and the 15 below make about 3.08 s, one check on
    // each side of the three seconds.
    Frames(170);
    EXPECT_TRUE(upperRef);
    Frames(15);
    EXPECT_FALSE(upperRef);
    EXPECT_TRUE(lowerRef) << "only the dead part and what stayed below it go";
}

TEST_F(BodyPathTest, HandsOfAnArmedFighterTakeNoDamage) {
    auto* hand = MakePart<HandPath>("hand", 60, 30);
    owner->bareHanded = false;
    hand->TakeDamage(20);
    EXPECT_EQ(hand->currentHelth, 60);
    owner->bareHanded = true;
    hand->TakeDamage(20);
    EXPECT_EQ(hand->currentHelth, 40);
}

TEST_F(BodyPathTest, KillZonesKillAndTouchingPartsDealTheirBaseDamage) {
    auto* part = MakePart("faller", 100, 50);
    part->transform().SetPosition({0, 2, 0});
    part->GetComponent<Rigidbody2D>()->gravityScale = 1;
    GameObject* zone = Make("zone");
    zone->tag = "dead";
    // The zone has no Rigidbody2D, so it stays put while the part falls on it from a height of 2.
    zone->AddComponent<BoxCollider2D>()->size = {10, 1};
    Steps(60);
    EXPECT_FALSE(part->isAlive());

    auto* hammer = MakePart("hammer", 100, 50);
    hammer->baseDamage = 7;
    hammer->transform().SetPosition({5, 0, 0});
    auto* anvil = MakePart("anvil", 100, 50);
    anvil->transform().SetPosition({6, 0, 0});
    Steps(1);
    // At speed 4, 30 steps of 0.02 s cover up to 2.4 units, more than the 1 unit between the two
    // centres, so they surely meet.
    hammer->GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
    Steps(30);
    // 100 less the hammer's 7, taken once however long they stay in touch. The anvil was given no
    // base damage, so the hammer loses nothing.
    EXPECT_EQ(anvil->currentHelth, 93);
    EXPECT_EQ(hammer->currentHelth, 100);
}

// The real figure: a torso that dies takes its fighter out of the battle.
TEST_F(BodyPathTest, ADeadTorsoEndsTheFighterAndTheBattle) {
    auto* battle = Make("battle")->AddComponent<BattleController>();
    const Template* ragdoll = Resources::Load<Template>("Ragdoll");
    ASSERT_NE(ragdoll, nullptr);
    GameObject* blue = Instantiate(ragdoll, Vec3{-5, 0, 0}, 0);
    GameObject* red = Instantiate(Resources::Load<Template>("RagdollRed"), Vec3{5, 0, 0}, 0);
    auto* blueActor = blue->GetComponent<ActorController>();
    auto* redActor = red->GetComponent<ActorController>();
    blueActor->SetTeam(Team::BlueTeam);
    redActor->SetTeam(Team::RedTeam);
    // Both sides must be enrolled before StartFight, as the win depends on the red side losing its
    // only member.
    battle->addMember(blueActor);
    battle->addMember(redActor);
    bool blueWon = false;
    // Despite its name, this event is the one that reports a win of the blue team.
    battle->OnGreenTeamWin.Subscribe([&] { blueWon = true; });
    battle->StartFight();
    Frames(2);
    auto* torso = red->transform().Find("Body")->gameObject().GetComponent<Body>();
    auto* head = red->transform().Find("Head")->gameObject().GetComponent<HeadPath>();
    // The actor component and the object carrying it end at different times: the component with
    // the frame of the death, the object about three seconds later. The plain pointers red and
    // head are therefore still usable in between.
    Ref<ActorController> redRef(redActor);
    Ref<GameObject> redObject(red);
    torso->TakeDamage(1000);
    EXPECT_TRUE(redRef) << "removed at the end of the frame";
    Frames(1);
    EXPECT_FALSE(redRef);
    Frames(1);
    EXPECT_TRUE(blueWon);
    EXPECT_TRUE(red->GetComponentsInChildren<Balance>().empty()) << "the figure goes limp";
    int headBefore = head->currentHelth;
    // 70 frames are about 1.17 s, enough for one bleeding loss. With the 120 below and the two
    // already run, 192 frames or 3.2 s have passed since the death.
    Frames(70);
    EXPECT_LT(head->currentHelth, headBefore) << "an ownerless part bleeds";
    Frames(120);
    EXPECT_FALSE(redObject) << "the fighter's object goes 3 s after its death";
}

// A lower leg sounds its landing only when it meets the ground faster than 9; exactly 9 is quiet, and it
// neither deals contact damage nor dies in a kill zone.
TEST_F(BodyPathTest, ALowerLegSoundsALandingOnlyAboveSpeedNine) {
    AudioSystem audio{true};
    root->AddComponent<AudioSource>();
    root->AddComponent<HumanSoundController>()->drop = AssetRef<AudioClip>("land");
    auto* shin = MakePart<LowerLeg>("shin", 180, 90);
    GameObject* ground = Make("ground");
    ground->tag = "ground";
    GameObject* wall = Make("wall");
    BodyPath* other = MakePart("other", 100, 50);
    // Speed is the length of the relative velocity, not its downward part: (9, 0) is exactly 9 and
    // quiet, while (-12, 5) has length 13 and sounds. The wall and the other part are hit at 20
    // and stay silent, as neither is tagged as ground.
    struct Case {
        GameObject* with;
        Vec2 relative;
        long sounds;
    } cases[] = {
        {ground, {0, -9}, 0},
        {ground, {9, 0}, 0},
        {ground, {0, -9.01f}, 1},
        {ground, {-12, 5}, 1},
        {wall, {0, -20}, 0},
        {&other->gameObject(), {0, -20}, 0},
    };
    for (const Case& c : cases) {
        audio.ClearRecord();
        Collision2D hit;
        hit.gameObject = c.with;
        hit.contacts.push_back({{0, 0}, {0, 1}, c.relative});
        // Calling the virtual handler through the base, with no physics step, gives the leg
        // exactly the velocity in the table; a simulated fall could not hit 9 so precisely.
        Component* asContact = shin;
        asContact->OnCollisionEnter2D(hit);
        long played = 0;
        for (auto& r : audio.record()) played += r.clip == "land";
        EXPECT_EQ(played, c.sounds) << c.with->name << " at (" << c.relative.x << ", " << c.relative.y << ")";
    }
    EXPECT_EQ(other->currentHelth, 100) << "a lower leg deals no contact damage";
    // The tag changes only after the loop, since the wall served there as an untagged obstacle.
    wall->tag = "dead";
    Collision2D killZone;
    killZone.gameObject = wall;
    static_cast<Component*>(shin)->OnCollisionEnter2D(killZone);
    EXPECT_TRUE(shin->isAlive()) << "nor does a kill zone kill it";
}
