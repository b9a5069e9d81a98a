#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/actor/DummyActorController.h"
#include "game/actor/animals/DragonController.h"
#include "game/actor/animals/EagleController.h"
#include "game/actor/animals/PetBodyPath.h"
#include "game/actor/animals/WolfController.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;
using Kind = PetState::Kind;

// The real pet templates beside the small hand-built humans of HumanFixture.
class PetControllerTest : public HumanFixture {
protected:
    // Keeps a record of the clips played, which Played counts.
    AudioSystem audio{true};

    // Blue uses the plain template name and red the same name with "Red" added, so "Wolf" loads
    // pets/Wolf or pets/WolfRed. C has to be a component that the template carries, because the
    // result is used at once. The team is set before addMember, which is given nothing but the pet
    // to tell the side from.
    template <class C = PetController>
    C* MakePet(const std::string& name, Team team, Vec3 at, bool enlist = true) {
        GameObject* go = Instantiate(Resources::Load<Template>("pets/" + name + (team == Team::RedTeam ? "Red" : "")), at, 0);
        auto* pet = go->GetComponent<C>();
        pet->SetTeam(team);
        if (enlist) battle->addMember(pet);
        return pet;
    }
    // A lone enemy part (a round body with a part of 1000 health) on a team's body layer.
    BodyPath* Part(Team team, Vec2 at) {
        GameObject* go = Make("Part");
        go->transform().SetPosition({at.x, at.y, 0});
        // Kinematic, so gravity does not pull the part away from the spot a test aimed at.
        auto* body = go->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;
        go->AddComponent<CircleCollider2D>()->radius = 0.2f;
        auto* part = go->AddComponent<BodyPath>();
        // Set before Init, since the tests expect currentHelth to start from this 1000.
        part->totalHealth = 1000;
        // The part gets its side from its owner, so even a lone part needs a controller; the layer
        // below has to name the same team.
        auto* owner = Make("Owner")->AddComponent<DummyActorController>();
        owner->currentTeam = team;
        part->Init(owner);
        go->SetLayer(team == Team::RedTeam ? TeamLayers::RedBody : TeamLayers::BlueBody);
        return part;
    }
    // A negative x scale counts as facing right and gives 1: the unflipped picture looks left.
    static float FacingSign(PetController* p) { return p->transform().localScale().x < 0 ? 1.0f : -1.0f; }
    // Counts from the last ClearRecord on, or from the start of the test if there was none.
    long Played(const std::string& clip) const {
        long n = 0;
        for (auto& r : audio.record()) n += r.clip == clip;
        return n;
    }
    // Adding 0.5 rounds to the nearest frame: a product just under a whole number, such as
    // 113.9999 for 1.9 s, still gives 114 frames and not 113.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(PetControllerTest, APetPlacedDuringTheFightRunsTwoSecondsLaterOneBeforeItWaitsForFight) {
    MakeHuman(Team::RedTeam, 20);
    PetController* early = MakePet("Wolf", Team::BlueTeam, {-5, 0, 0});
    Seconds(3);
    EXPECT_TRUE(early->In(Kind::Waiting)) << "before the fight a pet waits for it, however long";
    battle->StartFight();
    Frames(2);
    EXPECT_TRUE(early->In(Kind::Moving));

    PetController* late = MakePet("Wolf", Team::BlueTeam, {-8, 0, 0});
    // The fight already runs, so this pet waits only for its own two seconds: at 1.9 s it still
    // stands, and the next 0.2 s brings it to 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(late->In(Kind::Waiting));
    Seconds(0.2f);
    EXPECT_TRUE(late->In(Kind::Moving));
    Frames(5);
    EXPECT_GT(late->rb->velocity().x, 1) << "it runs towards the red fighter";
    // The run sets the same speed whatever the frame's length.
    for (float frame : {1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 144.0f}) {
        // The state is updated directly, without a frame in between, so only its own use of the
        // frame time could alter the speed. A velocity multiplied by deltaTime would differ by a
        // factor of 4.8 between the 1/30 s and the 1/144 s frame.
        Time::deltaTime = frame;
        late->currentState->UpdateState(late);
        EXPECT_NEAR(late->rb->velocity().x, late->Direction() * late->RunSpeed(), 1e-3f) << "frame of " << frame << " s";
    }
    EXPECT_TRUE(late->animator->GetBool("isMoving"));
}

// Fight lays the armies out afresh and starts the battle in the same frame, before the new pets have started:
// they hear the start all the same and set off with it, not 2 s later as one placed during the battle does, and
// the late start of the placed-during-battle rule does not interrupt them later.
TEST_F(PetControllerTest, APetLaidOutAtFightSetsOffWithIt) {
    GameObject* floor = Make("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider2D>()->size = {200, 1};
    floor->SetLayer(10);
    MakeHuman(Team::RedTeam, 3);
    PetController* pet = MakePet("Wolf", Team::BlueTeam, {0, 0, 0});
    battle->StartFight();
    Frames(2);
    EXPECT_TRUE(pet->In(Kind::Moving));
    Seconds(1.5f);
    ASSERT_TRUE(pet->In(Kind::Attack)) << "it reached the red fighter";
    Seconds(1);
    EXPECT_TRUE(pet->In(Kind::Attack)) << "still biting after its first 2 s";
}

TEST_F(PetControllerTest, WithNoEnemyLeftAPetStandsFacingItsOwnSide) {
    for (Team team : {Team::BlueTeam, Team::RedTeam}) {
        SCOPED_TRACE(team == Team::BlueTeam ? "blue" : "red");
        PetController* pet = MakePet("Wolf", team, {0, 0, 0});
        // The pet is started by itself; the battle never begins here and the other roster is
        // empty.
        pet->StartFight();
        // Turned the wrong way first, so the check sees the pet turn back.
        pet->UpdateBodyDirection(team == Team::BlueTeam ? -1.0f : 1.0f);
        Frames(3);
        EXPECT_TRUE(pet->In(Kind::Moving));
        EXPECT_FALSE(pet->animator->GetBool("isMoving"));
        EXPECT_EQ(FacingSign(pet), team == Team::BlueTeam ? 1 : -1);
        // Removed before the next round, or the blue wolf would be an enemy for the red one.
        Destroy(&pet->gameObject());
        Frames(1);
    }
}

// Running sets only the horizontal speed: a pet thrown upwards comes down again instead of climbing away.
TEST_F(PetControllerTest, RunningLeavesTheVerticalSpeedToGravity) {
    MakeHuman(Team::RedTeam, 30);
    PetController* pet = MakePet("Wolf", Team::BlueTeam, {0, 2, 0});
    battle->StartFight();
    pet->StartFight();
    Frames(2);
    // Thrown only once the fight is under way, so the run's updates have three seconds in which
    // they could disturb the vertical speed.
    pet->rb->SetVelocity({0, 6});
    Seconds(3);
    EXPECT_LT(pet->transform().position().y, 1) << "it fell back to the ground";
    EXPECT_GT(pet->transform().position().x, 3) << "and ran on";
}

// The run scales a pet's vertical speed by its speed factor per frame: below 1 (the dragon) that brakes its fall,
// so one high above the field glides down as it runs at its enemy; at 1 or more (the wolf) gravity alone rules.
TEST_F(PetControllerTest, ASlowPetGlidesDownAsItRunsAFastOneFalls) {
    MakeHuman(Team::RedTeam, 30);
    PetController* dragon = MakePet("Dragon", Team::BlueTeam, {-10, 12, 0});
    PetController* wolf = MakePet("Wolf", Team::BlueTeam, {-6, 12, 0});
    Frames(1);  // they take up the fight's start
    battle->StartFight();
    Frames(2);
    ASSERT_TRUE(dragon->In(Kind::Moving));
    ASSERT_LT(dragon->moveSpeed * PetController::kReferenceFrame, 1) << "the dragon's factor brakes";
    Seconds(2);
    EXPECT_LT(wolf->transform().position().y, 1) << "the wolf fell to the ground";
    float y = dragon->transform().position().y;
    EXPECT_GT(y, 8) << "the dragon is still in the air";
    EXPECT_GT(dragon->rb->velocity().y, -2.5f) << "coming down slowly";
    EXPECT_GT(dragon->transform().position().x, -10) << "running at its enemy as it glides";
    Seconds(4);
    EXPECT_LT(dragon->transform().position().y, y) << "still coming down";
}

// The braking follows time, not frames: one frame of 1/30 s keeps what two of 1/60 s keep, and it never turns
// a fall into a climb.
TEST_F(PetControllerTest, AGlideBrakesAsMuchAtAnyFrameRate) {
    PetController* dragon = MakePet("Dragon", Team::BlueTeam, {0, 10, 0});
    float once = dragon->CarriedVerticalSpeed(-4, 1.0f / 30.0f);
    float twice = dragon->CarriedVerticalSpeed(dragon->CarriedVerticalSpeed(-4, 1.0f / 60.0f), 1.0f / 60.0f);
    EXPECT_NEAR(once, twice, 1e-4f);
    EXPECT_LT(once, 0);
    EXPECT_GT(once, -4);
    EXPECT_NEAR(dragon->CarriedVerticalSpeed(-4, 1.0f / 120.0f),
                -4 * (1 - 0.5f * (1 - dragon->CarriedVerticalSpeed(1, 1.0f / 60.0f))), 1e-4f);
    EXPECT_EQ(dragon->CarriedVerticalSpeed(-4, 0), -4);
    PetController* wolf = MakePet("Wolf", Team::BlueTeam, {4, 10, 0});
    EXPECT_EQ(wolf->CarriedVerticalSpeed(-4, 1.0f / 60.0f), -4) << "a factor above 1 would fling it ever faster";
}

TEST_F(PetControllerTest, ABiteHurtsOneEnemyPartAndSkipsItsOwnSide) {
    PetController* pet = MakePet("Wolf", Team::BlueTeam, {0, 0, 0});
    Frames(1);
    // The blue wolf faces right: its bite area lies on its right.
    Vec2 bite = pet->hitBox->gameObject().transform().position().xy() + Vec2{1.15f, 0.8f};
    BodyPath* own = Part(Team::BlueTeam, bite);
    // The centres lie 0.6 apart and each radius is 0.2, so the two parts do not overlap, and the
    // blue part sits between them. Which of the two gets bitten is left open; only the number is
    // checked.
    BodyPath* enemies[] = {Part(Team::RedTeam, bite + Vec2{0, 0.3f}), Part(Team::RedTeam, bite + Vec2{0, -0.3f})};
    Frames(1);
    pet->Bit();
    int bitten = 0;
    for (BodyPath* e : enemies) bitten += e->currentHelth < 1000;
    EXPECT_EQ(bitten, 1) << "one bite, one part";
    EXPECT_EQ(own->currentHelth, 1000);
}

// The bite gathers at most 99 colliders; a full result means a crowd too thick to bite into, so exactly 99
// (or more, cut to 99) bites nothing, while 98 with one enemy part among them bites it.
TEST_F(PetControllerTest, ABiteAmongExactlyNinetyNineCollidersBitesNothing) {
    struct Case {
        int colliders;  // in the bite area, the enemy part included
        bool bitten;
    } cases[] = {{98, true}, {99, false}, {120, false}};
    for (const Case& c : cases) {
        PetController* pet = MakePet("Wolf", Team::BlueTeam, {0, 0, 0});
        Frames(1);
        Vec2 bite = pet->hitBox->gameObject().transform().position().xy() + Vec2{1.15f, 0.8f};
        const int own = static_cast<int>(Physics2D::OverlapCollider(*pet->hitBox, 1000).size());
        BodyPath* enemy = Part(Team::RedTeam, bite);
        std::vector<GameObject*> crowd;
        for (int i = own + 1; i < c.colliders; ++i) {
            crowd.push_back(Make("Pebble"));
            crowd.back()->transform().SetPosition({bite.x, bite.y, 0});
            crowd.back()->AddComponent<BoxCollider2D>()->size = {0.1f, 0.1f};
        }
        Frames(1);
        ASSERT_EQ(static_cast<int>(Physics2D::OverlapCollider(*pet->hitBox, 1000).size()), c.colliders);
        pet->Bit();
        EXPECT_EQ(enemy->currentHelth < 1000, c.bitten) << c.colliders << " colliders in reach";
        for (GameObject* g : crowd) engine().DestroyImmediate(g);
        engine().DestroyImmediate(&enemy->gameObject());
        engine().DestroyImmediate(&pet->gameObject());
        Frames(1);
    }
}

TEST_F(PetControllerTest, DeathPlaysOnceAndThePetLeavesItsTeam) {
    for (const char* name : {"Wolf", "Eagle"}) {
        SCOPED_TRACE(name);
        PetController* pet = MakePet(name, Team::BlueTeam, {0, 3, 0});
        Frames(1);
        // Both records are cleared in each round, so the wolf's whimper is not counted against the
        // eagle. The second Dead call below must add nothing to either.
        audio.ClearRecord();
        Log::Clear();
        pet->Dead();
        pet->Dead();
        EXPECT_EQ(Played("whimper"), std::string(name) == "Wolf" ? 1 : 0);
        EXPECT_EQ(Log::Count("dead"), std::string(name) == "Eagle" ? 1 : 0);
        Frames(2);
        // The roster loses the pet within two frames, while its object stays in the scene for
        // about three seconds more.
        EXPECT_TRUE(battle->BlueTeam.empty());
        Seconds(3.1f);
        EXPECT_EQ(FindObjectsOfType<PetBodyPath>().size(), 0u) << "gone 3 s later";
    }
}

TEST_F(PetControllerTest, APetAboveTheHeightLimitIsRemoved) {
    // A Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    Ref<PetController> pet(MakePet("Wolf", Team::BlueTeam, {0, 101, 0}));
    Frames(2);
    EXPECT_FALSE(static_cast<bool>(pet));
    EXPECT_TRUE(battle->BlueTeam.empty());
}

TEST_F(PetControllerTest, ADragonBurnsOncePerIntervalOfABreath) {
    auto* dragon = MakePet<DragonController>("Dragon", Team::BlueTeam, {0, 0, 0});
    // Without gravity the dragon stays level with the part, which is placed at a fixed offset in
    // front of it.
    Physics2D::SetGravity({0, 0});
    Frames(1);
    BodyPath* part = Part(Team::RedTeam, dragon->transform().position().xy() + Vec2{2.7f, 1.2f});
    Frames(1);
    dragon->Attack();
    ASSERT_TRUE(dragon->fireEffect->isEmitting());
    // The checks fall at 0.85, 0.95, 1.65, 1.85 and 2.05 s after Attack. With burns at 0.9 and 1.8
    // s that gives none, one, still one, then two, and at the last check the breath is over.
    Seconds(0.85f);
    EXPECT_EQ(part->currentHelth, 1000) << "nothing burns in the first 0.9 s";
    Seconds(0.1f);
    EXPECT_EQ(part->currentHelth, 1000 - dragon->damage);
    Seconds(0.7f);
    EXPECT_EQ(part->currentHelth, 1000 - dragon->damage) << "one burn per interval, not one per frame";
    Seconds(0.2f);
    EXPECT_EQ(part->currentHelth, 1000 - 2 * dragon->damage);
    Seconds(0.2f);
    EXPECT_FALSE(dragon->firing()) << "a breath lasts fireTime";
    EXPECT_FALSE(dragon->fireEffect->isEmitting());

    dragon->Attack();
    Seconds(1.5f);
    dragon->Attack();
    // Three seconds after the first Attack a single breath would be long over, as the check at
    // 2.05 s showed, so only a restarted countdown can still be firing.
    Seconds(1.5f);
    EXPECT_TRUE(dragon->firing()) << "a new breath restarts the countdown";
}

TEST_F(PetControllerTest, AnEagleChoosesItsReturnPointWithinBounds) {
    struct Case {
        float height, lowest, highest;
    };
    // From height 12 the return point may lie up to 5 below the eagle, from height 8 up to 5 above
    // it.
    for (Case c : {Case{12, -5, 0}, Case{8, 0, 5}}) {
        SCOPED_TRACE("height " + std::to_string(c.height));
        // The point may fall anywhere within the bounds, so a single trial could pass by luck.
        for (int trial = 0; trial < 8; ++trial) {
            HumanActorController* red = MakeHuman(Team::RedTeam, 30);
            auto* eagle = MakePet<EagleController>("Eagle", Team::BlueTeam, {0, c.height, 0});
            // 0.05 s is three frames, so the dive has begun after the four frames below.
            eagle->attackDuration = 0.05f;
            eagle->attackRange = 50;  // stays in its attack state whatever the distance
            Frames(1);
            eagle->ChangeState(std::make_unique<EagleController::EagleAttack>());
            // The eagle owns its state, so this pointer is good only while the eagle stays in the
            // attack state.
            auto* attack = static_cast<EagleController::EagleAttack*>(eagle->currentState.get());
            Vec3 from = eagle->transform().position();
            Frames(4);
            ASSERT_TRUE(attack->diving());
            Vec3 d = attack->holdPoint() - from;
            EXPECT_GE(d.x, -5);
            EXPECT_LE(d.x, 5);
            // The start position was read before the dive began, so 0.2 of slack covers the height
            // the eagle may lose or gain in those few frames.
            EXPECT_GE(d.y, c.lowest - 0.2f);
            EXPECT_LE(d.y, c.highest + 0.2f);
            Destroy(&eagle->gameObject());
            Destroy(&red->gameObject());
            Frames(1);
        }
    }
}

TEST_F(PetControllerTest, AnEagleDiveHurtsAPetByReachAndEndsHarmlesslyWhenItsTargetIsGone) {
    Physics2D::SetGravity({0, 0});
    auto* eagle = MakePet<EagleController>("Eagle", Team::BlueTeam, {0, 4, 0});
    PetController* wolf = MakePet("Wolf", Team::RedTeam, {0, 2, 0});
    eagle->attackDuration = 0.05f;
    eagle->attackRange = 50;
    Frames(1);
    // A pet within 1 when the dive begins is hurt by the dive itself.
    eagle->ChangeState(std::make_unique<EagleController::EagleAttack>());
    Frames(6);
    EXPECT_LT(wolf->bodyPath->currentHelth, wolf->bodyPath->totalHealth);

    // The roster empties in the middle of a dive: the dive ends and nobody is hurt.
    HumanActorController* red = MakeHuman(Team::RedTeam, 8);
    Destroy(&wolf->gameObject());
    Frames(2);
    eagle->ChangeState(std::make_unique<EagleController::EagleAttack>());
    auto* attack = static_cast<EagleController::EagleAttack*>(eagle->currentState.get());
    Frames(6);
    ASSERT_TRUE(attack->diving());
    // One direct update follows, not a frame, so the end of the dive is seen before another
    // countdown can finish.
    battle->RedTeam.clear();
    attack->UpdateState(eagle);
    EXPECT_FALSE(attack->diving());
    EXPECT_EQ(red->bodyTransform->gameObject().GetComponent<BodyPath>()->currentHelth, 300);

    // Its saved target gone, a dive ends too, and the next one goes for whoever is nearest then.
    battle->addMember(red);
    // No new state is made here: the same attack state has to count down again and dive once red
    // has a member.
    Frames(6);
    ASSERT_TRUE(attack->diving());
    Destroy(&red->gameObject());
    HumanActorController* next = MakeHuman(Team::RedTeam, -8);
    // Two frames and one update are too few for a fresh 0.05 s countdown, so the eagle cannot
    // already be diving at the new enemy when the check comes.
    Frames(2);
    attack->UpdateState(eagle);
    EXPECT_FALSE(attack->diving());
    Frames(6);
    EXPECT_TRUE(attack->diving()) << "diving at the new enemy";
    (void)next;
}
