/*
 * Fires the game's ranged weapons from a fighter in a small physics scene and checks rounds,
 * speeds, sounds, arm poses, timing and aim. Hold builds a weapon under the shooter and
 * OnBeginEquip ties it to the holder. Shots then come from a direct call, from the ranged
 * behaviour's attack event or from the attack state. Results are read from the scene by object
 * name and from the audio record. Frame counts stand for time at 60 frames a second, and loops
 * clear their rounds and weapons between cases so that counts start at zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/actor/HumanActorAttack.h"
#include "game/actor/HumanSoundController.h"
#include "game/actor/weapon/RangedWeapon.h"
#include "game/body/Balance.h"
#include "game/weapon/BowController.h"
#include "game/weapon/Bullet.h"
#include "game/weapon/GrenadeObject.h"
#include "game/weapon/Grenade.h"
#include "game/weapon/GunController.h"
#include "game/weapon/JavelinSpear.h"
#include "game/weapon/JavelinSpearObject.h"
#include "game/weapon/LaserHatController.h"
#include "game/weapon/MuzzleAim.h"
#include "game/weapon/PistolController.h"
#include "game/weapon/RevolerController.h"
#include "game/weapon/RocketController.h"
#include "tests/game/weapon/ProjectileFixture.h"

using namespace engine;

// Weapons held by a blue fighter that faces as the test says (it attacks on its own, so it never turns), with
// arm segments carrying balances, a sound controller, and a ranged behaviour.
class FirearmTest : public ProjectileFixture {
protected:
    AudioSystem audio{true};
    RangedWeapon* behaviour = nullptr;

    void SetUp() override {
        // The base fixture goes first because everything below hangs on the shooter.
        ProjectileFixture::SetUp();
        shooter->autoAttack = true;
        // Each arm starts with one Balance of force 6, so the pose test can tell it from the one
        // of force 20 that a grip puts in its place.
        for (auto* arm : {&shooter->RUpperHand, &shooter->RLowerHand, &shooter->LUpperHand, &shooter->LLowerHand}) {
            *arm = Child("arm", &shooter->gameObject());
            (*arm)->AddComponent<Balance>()->force = 6;
        }
        shooter->gameObject().AddComponent<AudioSource>();
        auto* sound = shooter->gameObject().AddComponent<HumanSoundController>();
        sound->sources = shooter->GetComponent<AudioSource>();
        shooter->soundController = sound;
        behaviour = shooter->gameObject().AddComponent<RangedWeapon>();
        shooter->currentWeaponController = behaviour;
        record.attackSound = AssetRef<AudioClip>("arrow");
        // One second between attacks; the waits of about 60 frames in the firing-rate test follow
        // from it.
        record.delay = 1;
    }

    // A weapon object of class W in the shooter's hand, with `points` muzzles level and pointing right.
    template <class W>
    W* Hold(int points = 1) {
        GameObject* go = Child("weapon", &shooter->gameObject(), {0, 1.5f, 0});
        go->SetLayer(TeamLayers::BlueWeapon);
        W* w = go->AddComponent<W>();
        w->wp = &record;
        // Only volley guns are wired up here, with muzzles stacked 0.1 apart. For bows, pistols,
        // throwers and the laser hat the caller sets the muzzle and the projectile. With `points`
        // at 0 the gun has no muzzle at all.
        if constexpr (std::is_base_of_v<GunVolley, W>) {
            for (int i = 0; i < points; ++i) w->shootPoints.emplace_back(&Child("muzzle", go, {0.5f, 0.1f * i, 0})->transform());
            w->bullet = AssetRef<Template>("projectiles/Bullet");
            w->shotSound = AssetRef<AudioClip>("shot");
        }
        return w;
    }
    void Attack() { shooter->ChangeState(std::make_unique<HumanActorAttack>()); }
    // Leaves the fighter with no state, so nothing attacks or turns by itself.
    void Idle() { shooter->ChangeState(nullptr); }
    static int Count(const std::string& name) {
        int n = 0;
        for (auto* t : Engine::Get().FindObjectsOfType<Transform>())
            if (t->gameObject().name == name && !t->gameObject().destroyQueued()) ++n;
        return n;
    }
    // Clip names in the order they were recorded, which lets a test ask what played first.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> out;
        for (auto& r : audio.record()) out.push_back(r.clip);
        return out;
    }
};

TEST_F(FirearmTest, FirePatternsAndTheirSounds) {
    struct Case {
        shotType type;
        int points, burst;
        std::vector<int> roundsAfter;  // rounds in the air after 1, 11 and 31 frames
        int attackSounds;
    };
    // Three muzzles fired together put 3 rounds in the air at once, while the single-point type
    // uses just one of its three. A burst of 5 has 1 round out after the first frame, 2 by frame
    // 11 and all 5 by frame 31. A burst of 0 fires nothing but still plays its shot sound. The
    // attack sound plays once per round, so its count equals the rounds fired.
    for (const Case& c : {Case{shotType::totalShotPoint, 3, 0, {3, 3, 3}, 3}, Case{shotType::singleShoiPoint, 3, 0, {1, 1, 1}, 1},
                          Case{shotType::singleBurst, 2, 5, {1, 2, 5}, 5}, Case{shotType::singleBurst, 2, 0, {0, 0, 0}, 0}}) {
        // Each case must see only its own sounds.
        audio.ClearRecord();
        GunController* gun = Hold<GunController>(c.points);
        gun->weapontShotType = c.type;
        gun->burstCount = c.burst;
        gun->OnBeginEquip(shooter);
        gun->Shoot();
        std::vector<int> seen;
        // These are increments: 1, then 10 and 20 more, giving the totals 1, 11 and 31.
        for (int frames : {1, 10, 20}) {
            Frames(frames);
            seen.push_back(Count("Bullet"));
        }
        EXPECT_EQ(seen, c.roundsAfter) << static_cast<int>(c.type);
        std::vector<std::string> sounds = Sounds();
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds.front(), "shot") << "the shot sound first, once";
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "shot"), 1);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "arrow"), c.attackSounds);
        for (auto* b : Engine::Get().FindObjectsOfType<Bullet>()) Destroy(&b->gameObject());
        Destroy(&gun->gameObject());
        // Destruction is deferred, so a frame has to pass before the next case builds its gun.
        Frames(1);
    }
}

TEST_F(FirearmTest, FacingScalesTheHorizontalSpeedOfGunsBowsAndPistols) {
    GunController* gun = Hold<GunController>();
    BowController* bow = Hold<BowController>();
    bow->shootPoint = &Child("muzzle", &bow->gameObject(), {0.5f, 0, 0})->transform();
    bow->m_arrow = AssetRef<Template>("projectiles/Arrow");
    PistolController* pistol = Hold<PistolController>();
    pistol->shootPoint = &Child("muzzle", &pistol->gameObject(), {0.5f, 0, 0})->transform();
    pistol->m_arrow = AssetRef<Template>("projectiles/Stone");
    pistol->bulletSpeed = 40;
    // Equipping must come before the bow's speed is set by hand, because it writes that speed
    // itself.
    for (WeaponController* w : std::initializer_list<WeaponController*>{gun, bow, pistol}) w->OnBeginEquip(shooter);
    bow->bulletSpeed = 50;  // the fixture's fighter attacks on its own, which slows a bow down
    struct Case {
        const char* round;
        float speed;
    };
    // At facing 0.5 the bullet and the arrow fly at 25 and the stone at 20; at 0 there is no
    // horizontal speed left. The vertical speed stays zero in each case.
    for (float facing : {1.0f, 0.5f, 0.0f}) {
        shooter->_direction = facing;
        gun->Shoot();
        bow->Shot();
        pistol->Shot();
        for (Case c : {Case{"Bullet", 50}, Case{"Arrow", 50}, Case{"Stone", 40}}) {
            GameObject* round = engine_->FindObjectByName(c.round);
            ASSERT_TRUE(round) << c.round;
            Vec2 v = round->GetComponent<Rigidbody2D>()->velocity();
            EXPECT_NEAR(v.x, facing * c.speed, 1e-3) << c.round << " facing " << facing;
            EXPECT_NEAR(v.y, 0, 1e-3) << c.round;
            EXPECT_EQ(round->layer(), TeamLayers::BlueWeapon);
            // Removed at once rather than at the end of a frame, or the lookup by name could
            // return this round again for the next facing.
            engine_->DestroyImmediate(round);
        }
    }
}

TEST_F(FirearmTest, ABowOnAnAutoAttackerShootsSlowerAndEveryEventWeaponShootsOnTheAttackEvent) {
    shooter->autoAttack = false;
    BowController* bow = Hold<BowController>();
    bow->OnBeginEquip(shooter);
    EXPECT_FLOAT_EQ(bow->bulletSpeed, 50);
    // The speed is chosen while equipping, so the flag has to change before the second bow is
    // equipped: 50 without it, 20 with it.
    shooter->autoAttack = true;
    BowController* slow = Hold<BowController>();
    slow->shootPoint = &Child("muzzle", &slow->gameObject(), {0.5f, 0, 0})->transform();
    slow->m_arrow = AssetRef<Template>("projectiles/Arrow");
    slow->OnBeginEquip(shooter);
    EXPECT_FLOAT_EQ(slow->bulletSpeed, 20);
    shooter->_direction = 1;
    // Raising the event instead of calling Shot also proves that equipping subscribed the bow.
    behaviour->OnAttack.Invoke();
    GameObject* arrow = engine_->FindObjectByName("Arrow");
    ASSERT_TRUE(arrow) << "the slow bow shot; the first has no muzzle and only logs";
    EXPECT_NEAR(arrow->GetComponent<Rigidbody2D>()->velocity().x, 20, 1e-3);
    // The reference turns false once the arrow is destroyed, where the raw pointer would dangle.
    // The 185 frames are just over 3 seconds.
    Ref<GameObject> a(arrow);
    Frames(185);
    EXPECT_FALSE(a) << "gone 3 s after it was shot";
}

TEST_F(FirearmTest, RocketLauncherSendsASecondShortLivedVolleyAndReloadsItsVisibleRocket) {
    RocketController* launcher = Hold<RocketController>(2);
    // Replaces the bullet that Hold assigned.
    launcher->bullet = AssetRef<Template>("projectiles/Rocket");
    launcher->bulletForce = 1;
    GameObject* loaded = Child("loaded", &launcher->gameObject());
    launcher->visibleBullet = loaded;
    for (auto& p : launcher->shootPoints) p->SetLocalRotation(90);  // straight up, away from everything
    launcher->Shoot();
    // Two muzzles times two volleys, all in the air right after the call.
    EXPECT_EQ(Count("Rocket"), 4);
    EXPECT_FALSE(loaded->activeSelf());
    // 32 frames are just over the half second.
    Frames(32);
    EXPECT_TRUE(loaded->activeSelf()) << "shown again half a second later";
    // Without gravity the rockets keep climbing and cannot fall onto something and vanish early,
    // so only their lifetime can change the count.
    for (auto* r : Engine::Get().FindObjectsOfType<Bullet>()) r->GetComponent<Rigidbody2D>()->gravityScale = 0;
    // Together with the 32 frames above this makes 192, or 3.2 seconds.
    Frames(160);
    EXPECT_EQ(Count("Rocket"), 2) << "the second volley's two are gone after 3 s";
}

TEST_F(FirearmTest, EmptyMuzzleListsSkipTheShotWithALogLine) {
    for (shotType type : {shotType::totalShotPoint, shotType::singleShoiPoint, shotType::singleBurst}) {
        // Cleared for each type, so a line logged by the previous one cannot satisfy the check.
        Log::Clear();
        GunController* gun = Hold<GunController>(0);
        gun->weapontShotType = type;
        gun->burstCount = 2;
        gun->Shoot();
        // Long enough for a burst to have reached its second round, so a late shot would be
        // counted too.
        Frames(20);
        EXPECT_EQ(Count("Bullet"), 0);
        EXPECT_TRUE(Log::Contains("no shoot points")) << static_cast<int>(type);
    }
}

TEST_F(FirearmTest, TwoHandPosesPerTeamAndTheWeaponTurnsWithTheFacing) {
    struct Case {
        Team team;
        std::vector<float> pose;
        bool revolver;
        float facingRight, facingLeft;
    };
    // The poses list right upper, right lower, left upper and left lower arm. The blue pose is the
    // red one with every sign reversed, and the blue weapon angles lie 180 degrees below the red
    // ones.
    for (const Case& c : {Case{Team::RedTeam, {45, -15, -45, -45}, false, 180, 0},
                          Case{Team::BlueTeam, {-45, 15, 45, 45}, false, 0, -180},
                          Case{Team::RedTeam, {-90, -90, -45, -45}, true, 180, 0},
                          Case{Team::BlueTeam, {90, 90, 45, 45}, true, 0, -180}}) {
        shooter->SetTeam(c.team);
        // The cast gives the conditional a common type, to which the other pointer then converts.
        TwoHandGrip* grip = c.revolver ? static_cast<TwoHandGrip*>(Hold<RevolerController>()) : Hold<GunController>();
        grip->OnBeginEquip(shooter);
        Idle();  // no state that would turn the fighter by itself
        Frames(1);
        std::vector<float> pose;
        for (auto* arm : {&shooter->RUpperHand, &shooter->RLowerHand, &shooter->LUpperHand, &shooter->LLowerHand}) {
            auto balances = (*arm)->GetComponents<Balance>();
            // Exactly one balance per arm: two would pull the same arm towards different angles.
            ASSERT_EQ(balances.size(), 1u) << "the old balance went";
            EXPECT_FLOAT_EQ(balances[0]->force, 20);
            pose.push_back(balances[0]->targetRotation);
        }
        EXPECT_EQ(pose, c.pose);
        for (auto [facing, want] : {std::pair{1.0f, c.facingRight}, std::pair{-1.0f, c.facingLeft}}) {
            shooter->_direction = facing;
            Frames(1);
            // The remainder folds the difference into -180 to 180 degrees, so 180 and -180 count
            // as the same angle.
            EXPECT_NEAR(std::remainder(grip->transform().rotation() - want, 360.0f), 0, 1e-3)
                << (c.revolver ? "revolver " : "gun ") << facing;
        }
        Destroy(&grip->gameObject());
        Frames(1);
    }
}

TEST_F(FirearmTest, RevolverFiresOnTheFirstAttackingFrameAndGunAfterOneDelay) {
    struct Case {
        bool revolver;
        int roundsAfterOneFrame, roundsAfterDelay;
    };
    // The revolver shoots on frame 1 and again after the delay, making 1 and then 2. The gun waits
    // out the delay first, making 0 and then 1.
    for (Case c : {Case{true, 1, 2}, Case{false, 0, 1}}) {
        TwoHandGrip* grip = c.revolver ? static_cast<TwoHandGrip*>(Hold<RevolerController>()) : Hold<GunController>();
        grip->OnBeginEquip(shooter);
        // Time spent holding the weapon without attacking must not fire a round.
        Frames(5);
        EXPECT_EQ(Count("Bullet"), 0) << "nothing while the holder does not attack";
        Attack();
        Frames(1);
        EXPECT_EQ(Count("Bullet"), c.roundsAfterOneFrame) << (c.revolver ? "revolver" : "gun");
        // 62 attacking frames in all: past one delay but well short of two, so exactly one more
        // round is due.
        Frames(61);
        EXPECT_EQ(Count("Bullet"), c.roundsAfterDelay) << (c.revolver ? "revolver" : "gun");
        // The next case begins by checking that a holder who is not attacking fires nothing, so
        // the attack state must end here.
        Idle();
        for (auto* b : Engine::Get().FindObjectsOfType<Bullet>()) Destroy(&b->gameObject());
        Destroy(&grip->gameObject());
        Frames(1);
    }
}

TEST_F(FirearmTest, LaserHatBurnsAnEnemyPartWithinItsBoundsAndParksItsBeam) {
    record.weapponBaseDamage = 100;
    record.weapponmaxDamageDamage = 200;
    record.attackRange = 10;
    shooter->_direction = 1;
    LaserHatController* hat = Hold<LaserHatController>();
    hat->shootPoint = hat->shotPoint = &Child("lens", &hat->gameObject(), {0.3f, 0, 0})->transform();
    hat->lazer = Child("beam", &hat->gameObject())->AddComponent<LineRenderer>();
    hat->OnBeginEquip(shooter);
    Vec3 eye = hat->shotPoint->position();
    // Level with the lens and 5 units ahead, inside the attack range of 10.
    BodyPath* part = Part({eye.x + 5, eye.y, 0});
    // Needs to outlast 300 hits: at an average near 250 they take about 75000.
    part->totalHealth = 100000;
    part->Init(enemy);
    Steps(1);
    // An ordered set, so its first and last elements are the smallest and the largest damage seen.
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        int before = part->currentHelth;
        behaviour->OnAttack.Invoke();
        seen.insert(before - part->currentHelth);
        // Stops and recentres the part after each hit so that it cannot drift out of the beam; the
        // step that follows lets physics take up the new position.
        part->GetComponent<Rigidbody2D>()->SetVelocity({});
        part->transform().SetPosition({eye.x + 5, eye.y, 0});
        Steps(1);
    }
    // The record's bounds are 100 and 200, so damage runs from 100 up to 399. If drawn evenly, 300
    // hits miss the lowest ten values only about once in 26000 runs, which is why the narrow
    // margins at both ends hold.
    EXPECT_GE(*seen.begin(), 100);
    EXPECT_LT(*seen.begin(), 110);
    EXPECT_LE(*seen.rbegin(), 399) << "up to twice the record's bound, excluded";
    EXPECT_GT(*seen.rbegin(), 390);
    // Lets the last flash end, so the beam measured next belongs to the next shot alone.
    Frames(12);
    part->GetComponent<Rigidbody2D>()->SetVelocity({});
    part->transform().SetPosition({eye.x + 5, eye.y, 0});
    Steps(1);
    behaviour->OnAttack.Invoke();
    // The end point lies 0.2 before the part's centre, on the side facing the lens.
    EXPECT_NEAR(hat->lazer->points.at(1).x, eye.x + 5 - 0.2f, 0.05) << "the beam ends on the part";
    Frames(12);
    EXPECT_FLOAT_EQ(hat->lazer->points.at(0).x, 99) << "parked out of sight after the flash";

    part->transform().SetPosition({eye.x + 20, eye.y, 0});  // out of reach: no beam at all
    Steps(1);
    behaviour->OnAttack.Invoke();
    // Read straight after the event, before a flash could have ended, so 99 means the beam never
    // left its parking place.
    EXPECT_FLOAT_EQ(hat->lazer->points.at(0).x, 99);
}

TEST_F(FirearmTest, ThrowersLeaveOnTheReleaseFrameWithTheirLifetimes) {
    record.weapponBaseDamage = record.weapponmaxDamageDamage = 1;
    struct Case {
        const char* kind;
        const char* object;
        int thrown;
        int framesToLive;
    };
    // A grenade throw releases one object that lives 57 frames, a javelin throw releases three
    // that live 180 frames, or 3 seconds.
    for (Case c : {Case{"grenade", "Grenade", 1, 57}, Case{"javelin", "Javelin", 3, 180}}) {
        Throw* thrower = std::string(c.kind) == "grenade" ? static_cast<Throw*>(Hold<Grenade>()) : Hold<JavelinSpear>();
        thrower->throwPoint = &Child("release", &thrower->gameObject())->transform();
        thrower->m_throwObject = AssetRef<Template>(std::string("projectiles/") + c.object);
        auto* look = thrower->gameObject().AddComponent<SpriteRenderer>();
        thrower->OnBeginEquip(shooter);
        thrower->OnBeginEquip(shooter);  // subscribes once only
        shooter->transform().SetPosition({-40, 50, 0});  // high above everything: nothing to touch
        shooter->_direction = 1;
        // Makes the call that the attack animation makes at its release frame, so no animation has
        // to run.
        behaviour->AttackFromAnim(shooter);
        // The weapon was equipped twice, so a second subscription would show here as 2 grenades or
        // 6 javelins.
        EXPECT_EQ(Count(c.object), c.thrown) << c.kind;
        EXPECT_FALSE(look->enabled()) << "the held one hides";
        for (auto* rb : Engine::Get().FindObjectsOfType<Rigidbody2D>())
            if (rb->gameObject().name == c.object) {
                Vec2 v = rb->velocity();
                EXPECT_GE(v.x, 10);
                EXPECT_LE(v.x, 19);
                EXPECT_LE(std::fabs(v.y), 9.5f);
                // Stops them from dropping onto something, which could end them before their
                // lifetime does.
                rb->gravityScale = 0;
            }
        Frames(16);
        EXPECT_TRUE(look->enabled()) << "and shows again a quarter second later";
        // Stops 2 frames short of the lifetime; the 4 frames below then go 2 past it. For the
        // grenade that means frames 55 and 59, for the javelin 178 and 182.
        Frames(c.framesToLive - 16 - 2);
        EXPECT_EQ(Count(c.object), c.thrown) << c.kind;
        Frames(4);
        EXPECT_EQ(Count(c.object), 0) << c.kind << " gone after its lifetime";
        EXPECT_EQ(Count("Explosion"), 0) << "nothing touched, nothing exploded";
        Destroy(&thrower->gameObject());
        Frames(1);
    }
}

// A gun whose muzzle sits in a tilting barrel sends its bullet from the muzzle at the target's body, above,
// level or below, although the launcher slows the horizontal speed by the facing.
TEST_F(FirearmTest, ABarrelTiltsSoTheBulletFliesFromTheMuzzleToTheTargetsBody) {
    // Built without muzzles, because the only one has to sit in the tilting barrel.
    GunController* gun = Hold<GunController>(0);
    GameObject* barrel = Child("Barrel", &gun->gameObject());
    barrel->AddComponent<MuzzleAim>();
    gun->shootPoints.emplace_back(&barrel->transform());  // the muzzle at the barrel's pivot: the line is exact
    gun->OnBeginEquip(shooter);
    // Can be read once for all cases: the muzzle is the pivot, so tilting the barrel does not move
    // it.
    Vec3 muzzle = barrel->transform().position();
    struct Case {
        float dx, dy;
    };
    for (Case c : {Case{10, 0}, Case{10, 5}, Case{6, 6}, Case{10, -3}, Case{3, 0.5f}}) {
        // The point aimed at is kTorsoHeight above the enemy's position. Subtracting it puts the
        // body exactly dx, dy from the muzzle.
        enemy->transform().SetPosition({muzzle.x + c.dx, muzzle.y + c.dy - kTorsoHeight, 0});
        shooter->currentTarget = enemy;
        // Updates the facing for the new target; the frame after it lets the barrel tilt before
        // the shot.
        shooter->Direction();
        Frames(1);
        gun->Shoot();
        GameObject* round = engine_->FindObjectByName("Bullet");
        ASSERT_TRUE(round);
        Vec2 v = round->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_GT(v.x, 0) << "towards the target";
        // For a target at 10, 5 the bullet must climb 0.5 per unit of travel, whatever the facing
        // took from its horizontal speed.
        EXPECT_NEAR(v.y / v.x, c.dy / c.dx, 1e-3) << "target at " << c.dx << ", " << c.dy;
        engine_->DestroyImmediate(round);
    }
}

// Mirror images tilt alike (the tilt is measured on the side the holder faces); a beam, which is not slowed by
// the facing, tilts by the elevation itself; the tilt stops at its limit; no target, no tilt.
TEST_F(FirearmTest, MuzzleTiltIsTheSameForMirrorImagesAndStopsAtItsLimit) {
    Vec3 from = Torso(shooter).position();
    // Places the enemy's body dx, dy from the shooter's torso and refreshes the facing before
    // asking, since the scaled tilt depends on both.
    auto tilt = [&](float dx, float dy, bool scaled, float limit = 60) {
        enemy->transform().SetPosition({from.x + dx, from.y + dy - kTorsoHeight, 0});
        shooter->currentTarget = enemy;
        shooter->Direction();
        return MuzzleAim::TiltFor(*shooter, from, scaled, limit);
    };
    EXPECT_NEAR(tilt(4, 3, true), tilt(-4, 3, true), 1e-4);
    EXPECT_NEAR(tilt(4, -3, false), tilt(-4, -3, false), 1e-4);
    // About 36.87 degrees, the plain elevation of a target 4 across and 3 up.
    EXPECT_NEAR(tilt(4, 3, false), std::atan2(3.0f, 4.0f) * kRad2Deg, 1e-3);
    // That target is 5 away, so the facing is 4/5 = 0.8 and the tilt comes to about 30.96 degrees,
    // less than the beam's.
    EXPECT_NEAR(tilt(4, 3, true), std::atan(0.6f) * kRad2Deg, 1e-3) << "tan = facing 0.8 x slope 0.75";
    // The elevation here is about 87 degrees, far past the limit of 45.
    EXPECT_FLOAT_EQ(tilt(1, 20, false, 45), 45);
    // Scaling flattens steep angles: the facing is about 0.05, times a slope of 20 that is nearly
    // 1, or about 45 degrees. The limit is set to 30 so that it still applies.
    EXPECT_FLOAT_EQ(tilt(1, -20, true, 30), -30);
    // With dx at 0 the slope has no finite value and the facing is 0, so the full limit is the
    // expected answer.
    EXPECT_FLOAT_EQ(tilt(0, 5, true, 45), 45) << "straight above";
    shooter->currentTarget = nullptr;
    // Called directly, because the helper above would set the target again.
    EXPECT_FLOAT_EQ(MuzzleAim::TiltFor(*shooter, from, true, 60), 0);
}
