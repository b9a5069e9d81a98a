/*
 * Checks when a beam fighter shoots, what its beam strikes and what is seen, heard and reported of
 * it, on fighters assembled by hand so that distances can be worked out exactly. Typically a test
 * builds a shooter and a target, runs a frame, and then takes one of two ways: it starts the
 * battle and lets the fighter's states pick the target and time the shots, or it sets `_direction`
 * and calls Fire itself, with no delay. The outcome is read from the target's health, the line's
 * points, the audio record, the log or the shot listener.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "game/battle/ShotReport.h"
#include "game/actor/monster/ToiletMonsterActorController.h"
#include "game/actor/titan/TitanActorController.h"
#include "tests/game/actor/HumanFixture.h"

using namespace engine;
using Kind = LazerActorState::Kind;

// A hand-built beam fighter: a round torso at the humans' torso height with a muzzle on each side of it
// (so every ray runs level with the target torsos), a beam, and the monster's sound.
class LazerActorControllerTest : public HumanFixture {
protected:
    AudioSystem audio{true};

    // The two kinds are built alike but for the sound parts, so a test may compare them directly.
    // The fighter joins the battle as it is built, so a later StartFight includes it.
    template <class C>
    C* MakeBig(Team team, float x) {
        GameObject* root = Make("Big");
        root->transform().SetPosition({x, 0, 0});
        GameObject* body = Child("Body", root, {0, kTorsoHeight, 0});
        body->AddComponent<CircleCollider2D>()->radius = kTorsoRadius;
        body->AddComponent<BodyPath>()->totalHealth = 5000;
        root->AddComponent<AudioSource>();
        if constexpr (std::is_same_v<C, ToiletMonsterActorController>) {
            auto* sound = root->AddComponent<ZubrikSoundController>();
            sound->lazerSound = AssetRef<AudioClip>("laser");
        }
        auto* c = root->AddComponent<C>();
        if constexpr (std::is_same_v<C, ToiletMonsterActorController>) c->soundController = root->GetComponent<ZubrikSoundController>();
        c->bodyTransform = &body->transform();
        // Each muzzle lies 0.5 + 0.05 = 0.55 from the torso centre, just outside the torso's own
        // circle, so a ray starts clear of it.
        c->rightFire = {Ref<Transform>(&Child("R", body, {kTorsoRadius + 0.05f, 0, 0})->transform())};
        c->leftFire = {Ref<Transform>(&Child("L", body, {-kTorsoRadius - 0.05f, 0, 0})->transform())};
        c->lazer = Child("Laser", root)->AddComponent<LineRenderer>();
        c->SetTeam(team);
        // One bit, the enemy's body layer. The default mask holds neither team's, so a shot with
        // it would miss the target.
        c->attackMask = 1 << (team == Team::BlueTeam ? TeamLayers::RedBody : TeamLayers::BlueBody);
        battle->addMember(c);
        return c;
    }
    // Puts an enemy torso so that its near edge is `gap` from the big fighter's torso centre, on its right.
    void EnemyAt(HumanActorController* h, LazerActorController* big, float gap) {
        // The body sits straight above its root, so moving the root is enough. With the big torso
        // at 0 and a gap of 2.5 the root goes to 3.0, which puts the torso's near edge at 2.5.
        h->transform().SetPosition({big->BodyPosition().x + gap + kTorsoRadius, 0, 0});
    }
    static int Health(HumanActorController* h) { return h->bodyTransform->gameObject().GetComponent<BodyPath>()->currentHelth; }
    static bool BeamShown(LazerActorController* c) {
        // A line with two points may still be hidden, its first point parked at kHidden, so both
        // are checked.
        return c->lazer->points.size() == 2 && c->lazer->points[0].x != LazerActorController::kHidden.x;
    }
    long Played(const std::string& clip) const {
        long n = 0;
        for (auto& r : audio.record()) n += r.clip == clip;
        return n;
    }
    // The fight starts with everyone standing still: no gravity and no balances to move them.
    void Fight() {
        Physics2D::SetGravity({0, 0});
        battle->StartFight();
    }
};

// An attack begins within 2 and ends beyond 3; the gaps 2.5, 1.9, 2.9 and 3.1 test both sides of
// these limits. The margin of 1 keeps a target near the edge of the range from switching the
// attack on and off.
TEST_F(LazerActorControllerTest, FiresOnlyWithinRangeAndStopsBeyondRangePlusOne) {
    auto* big = MakeBig<TitanActorController>(Team::BlueTeam, 0);
    HumanActorController* red = MakeHuman(Team::RedTeam, 0);
    EnemyAt(red, big, 2.5f);
    Frames(1);
    Fight();
    Frames(90);
    EXPECT_TRUE(big->In(Kind::Locomotion)) << "2.5 is out of the default range of 2";
    EXPECT_EQ(Health(red), 300);

    EnemyAt(red, big, 1.9f);
    Frames(2);
    ASSERT_TRUE(big->In(Kind::Attack));
    // With the 2 frames before, 57 have passed, just short of 1 s; the 10 that follow make it 67,
    // past the delay.
    Frames(55);
    EXPECT_EQ(Health(red), 300) << "the first beam waits for the attack delay";
    Frames(10);
    int hurt = 300 - Health(red);
    // One beam takes 100 to 199, so the upper bound also shows that no second one has landed: two
    // would take at least 200.
    EXPECT_GE(hurt, 100);
    EXPECT_LE(hurt, 199);
    EXPECT_TRUE(BeamShown(big));
    Frames(10);
    EXPECT_FALSE(BeamShown(big)) << "the beam goes out of sight 0.15 s after it was drawn";

    EnemyAt(red, big, 2.9f);
    Frames(5);
    EXPECT_TRUE(big->In(Kind::Attack)) << "within range + 1 a running attack goes on";
    EnemyAt(red, big, 3.1f);
    Frames(5);
    EXPECT_TRUE(big->In(Kind::Locomotion));
}

// No battle is started, so the test sets the facing and fires by hand. The human's torso, centred
// at -1.2, has its near edge at -0.7, 0.15 beyond the left muzzle at -0.55.
TEST_F(LazerActorControllerTest, FacingZeroCastsLeftAndMissingMusclesSkipTheShot) {
    auto* big = MakeBig<TitanActorController>(Team::BlueTeam, 0);
    HumanActorController* left = MakeHuman(Team::RedTeam, -1.2f);
    Frames(1);
    Physics2D::SetGravity({0, 0});
    big->_direction = 0;
    big->Fire();
    Frames(1);
    EXPECT_LT(Health(left), 300) << "facing 0 fires from the left muzzles, to the left";

    big->leftFire.clear();
    // Cleared so that the message looked for below can come only from the second shot.
    Log::Clear();
    int before = Health(left);
    big->Fire();
    Frames(1);
    EXPECT_EQ(Health(left), before);
    EXPECT_TRUE(Log::Contains("no left muzzle"));
}

TEST_F(LazerActorControllerTest, ABeamOnAPartlessColliderIsDrawnButHurtsNothing) {
    auto* big = MakeBig<ToiletMonsterActorController>(Team::BlueTeam, 0);
    GameObject* wall = Make("Wall");
    // The wall is 0.4 wide around 1.5, so its near face is at 1.3, and it spans heights 0.1 to
    // 3.1, across the ray at 1.6.
    wall->transform().SetPosition({1.5f, kTorsoHeight, 0});
    wall->AddComponent<BoxCollider2D>()->size = {0.4f, 3};
    wall->SetLayer(TeamLayers::RedBody);
    Frames(1);
    big->_direction = 1;
    big->Fire();
    Frames(1);
    EXPECT_TRUE(BeamShown(big));
    EXPECT_NEAR(big->lazer->points[1].x, 1.3f, 1e-3f) << "the beam ends where the ray met the wall";

    // A ray that meets nothing draws nothing.
    Destroy(wall);
    // 20 frames, about 0.33 s, let the first beam hide, so a beam seen afterwards would be the
    // second shot's.
    Frames(20);
    big->Fire();
    Frames(1);
    EXPECT_FALSE(BeamShown(big));
}

TEST_F(LazerActorControllerTest, OnlyTheToiletMonsterSoundsItsBeams) {
    for (bool monster : {true, false}) {
        SCOPED_TRACE(monster ? "toilet monster" : "titan");
        LazerActorController* big = monster ? static_cast<LazerActorController*>(MakeBig<ToiletMonsterActorController>(Team::BlueTeam, 0))
                                            : MakeBig<TitanActorController>(Team::BlueTeam, 0);
        HumanActorController* red = MakeHuman(Team::RedTeam, 0);
        EnemyAt(red, big, 1);
        Frames(1);
        audio.ClearRecord();
        big->_direction = 1;
        big->Fire();
        Frames(1);
        // The titan's silence means something only if its shot went off, so the hit is checked for
        // both.
        EXPECT_LT(Health(red), 300);
        EXPECT_EQ(Played("laser"), monster ? 1 : 0);
        Destroy(&big->gameObject());
        Destroy(&red->gameObject());
        Frames(1);
    }
}

TEST_F(LazerActorControllerTest, ADestroyedTargetIsSeenAsGone) {
    auto* big = MakeBig<TitanActorController>(Team::BlueTeam, 0);
    HumanActorController* red = MakeHuman(Team::RedTeam, 0);
    EnemyAt(red, big, 1);
    Frames(1);
    Fight();
    Frames(5);
    ASSERT_EQ(big->currentTarget.get(), red);
    Destroy(&red->gameObject());
    Frames(3);
    EXPECT_EQ(big->currentTarget.get(), nullptr);
    // Without a target the distance reads 0, the same as a target at no distance, so the distance
    // alone cannot tell that nobody is there.
    EXPECT_EQ(big->DistanceFromEnemy(), 0);
    EXPECT_EQ(big->Direction(), 1) << "blue faces right with nobody to face";
}

// Every beam drawn is a shot of its fighter, and one that takes health off the enemy part it struck a hit;
// the titan and the monster alike.
TEST_F(LazerActorControllerTest, EveryBeamIsReportedAsAShotAndEachThatHurtsAsAHit) {
    int shots = 0, hits = 0;
    LazerActorController* shooter = nullptr;
    // The listener holds references to the locals above, so it has to be removed before the test
    // returns.
    ShotReport::SetListener([&](ActorController* who, ShotReport::Kind kind) {
        if (who != shooter) return;
        (kind == ShotReport::Kind::Shot ? shots : hits)++;
    });
    for (bool monster : {false, true}) {
        shots = hits = 0;
        if (monster)
            shooter = MakeBig<ToiletMonsterActorController>(Team::RedTeam, 0);
        else
            shooter = MakeBig<TitanActorController>(Team::RedTeam, 0);
        HumanActorController* blue = MakeHuman(Team::BlueTeam, 0);
        // On the left, so the left muzzles are used: the blue root goes to 0 - 1.5 - 0.5 = -2, its
        // near edge 1.5 away and within the range of 2.
        blue->transform().SetPosition({shooter->BodyPosition().x - 1.5f - kTorsoRadius, 0, 0});
        blue->bodyTransform->gameObject().GetComponent<BodyPath>()->totalHealth = 5000;  // lives through them all
        Frames(1);
        Fight();
        Frames(200);  // three beams a second apart
        EXPECT_GE(shots, 2) << (monster ? "monster" : "titan");
        EXPECT_EQ(hits, shots) << (monster ? "monster" : "titan") << ": every beam struck the torso in range";
        EXPECT_LT(Health(blue), 5000);
        engine().DestroyImmediate(&shooter->gameObject());
        engine().DestroyImmediate(&blue->gameObject());
        Frames(1);
    }
    ShotReport::SetListener({});
}

// A beam fighter's own default mask names no team's layer (6: layers 1 and 2), so a template that forgot its
// mask hurts nobody rather than one side; every shipped template aims at the other team's bodies.
TEST_F(LazerActorControllerTest, TheDefaultMaskFavoursNoTeamAndEveryTemplateAimsAtTheEnemy) {
    EXPECT_EQ(Make("Bare")->AddComponent<TitanActorController>()->attackMask, 6);
    struct Case {
        const char* tmpl;
        int enemyLayer;
    } cases[] = {{"titans/Titan", TeamLayers::RedBody}, {"titans/TitanRed", TeamLayers::BlueBody},
                 {"titans/ToiletMonster", TeamLayers::RedBody}, {"titans/ToiletMonsterRed", TeamLayers::BlueBody}};
    for (const Case& c : cases) {
        GameObject* go = Instantiate(Resources::Load<Template>(c.tmpl), Vec3{40, 0, 0}, 0);
        auto* big = go->GetComponent<LazerActorController>();
        ASSERT_NE(big, nullptr) << c.tmpl;
        // Equality rather than a bit test, so a template whose mask held a further layer would
        // fail too.
        EXPECT_EQ(big->attackMask, 1 << c.enemyLayer) << c.tmpl;
        engine().DestroyImmediate(go);
    }
}
