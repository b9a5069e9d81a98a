#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/Rematch.h"
#include "game/body/Balance.h"
#include "tests/support/HeadlessGame.h"

using namespace engine;

// A battle and its mirror image with the teams swapped, placed in the same order and played with the same
// seed: every draw of the seeded generator and every creation lands the same way in both, so whatever
// differs between the two worlds comes from the sign of x or from the team, which a fair world never
// looks at. Each moving body of one world must stand where its twin's mirror image stands.
namespace {

struct Pose {
    std::string name;  // the body's object
    float x = 0, y = 0, angle = 0;
    bool hinged = false;  // its hinge limits below, in the part's own frame
    float lower = 0, upper = 0;
    bool balanced = false;
    float target = 0;  // its balance's target angle
};

using Frame = std::vector<Pose>;

// Every simulated dynamic body of the scene, in creation order: the two worlds create their twins in
// the same order.
Frame Snapshot() {
    Frame frame;
    for (Rigidbody2D* rb : FindObjectsOfType<Rigidbody2D>()) {
        if (rb->bodyType != RigidbodyType2D::Dynamic || !rb->simulated || !rb->body()) continue;
        Pose p;
        p.name = rb->gameObject().name;
        // Where the transform has it: a body just made or mirrored takes that place in the next step.
        p.x = rb->transform().position().x;
        p.y = rb->transform().position().y;
        p.angle = rb->rotation();
        if (auto* hinge = rb->GetComponent<HingeJoint2D>(); hinge && hinge->useLimits) {
            p.hinged = true;
            p.lower = hinge->lowerAngle;
            p.upper = hinge->upperAngle;
        }
        if (auto* balance = rb->GetComponent<Balance>(); balance && balance->force > 0) {
            p.balanced = true;
            p.target = balance->targetRotation;
        }
        frame.push_back(p);
    }
    return frame;
}

// The script's frames from the start up to `seconds` of game time.
std::vector<Frame> Play(const BattleRunner::Script& script, float seconds) {
    HeadlessGame game;
    Random::InitState(script.seed);
    game.scenes->LoadScene(script.scene);
    BattleRunner runner(script);
    std::vector<Frame> frames;
    if (!runner.PlaceAll().empty()) return frames;
    do {
        game.engine->Frame(HeadlessGame::kFrame);
        frames.push_back(Snapshot());
    } while (runner.AfterFrame() && Time::time < seconds);
    return frames;
}

// A template's name without its team: "WolfRed" and "Wolf", "Balista" and "BalistaBlue" are twins.
std::string Untinted(std::string name) {
    for (const char* team : {"Red", "Blue"}) {
        std::string t(team);
        if (name.size() > t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0)
            name.resize(name.size() - t.size());
    }
    return name;
}

float AngleGap(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

// The first difference between a frame and its twin's mirror image, or empty.
std::string Mismatch(const Frame& a, const Frame& b, float tolerance, float angleTolerance) {
    if (a.size() != b.size())
        return "bodies " + std::to_string(a.size()) + " against " + std::to_string(b.size());
    char text[256];
    for (size_t i = 0; i < a.size(); ++i) {
        const Pose &p = a[i], &q = b[i];
        std::string what = p.name + " #" + std::to_string(i);
        if (Untinted(p.name) != Untinted(q.name)) return what + " against " + q.name;
        if (std::fabs(p.x + q.x) > tolerance || std::fabs(p.y - q.y) > tolerance) {
            std::snprintf(text, sizeof text, " at (%.3f, %.3f) against (%.3f, %.3f)", p.x, p.y, q.x, q.y);
            return what + text;
        }
        // A body mirrored with its object turns the other way; one made the same on both sides (an arrow,
        // symmetric about its long axis) points the other way instead.
        if (AngleGap(p.angle, -q.angle) > angleTolerance && AngleGap(p.angle, 180 - q.angle) > angleTolerance) {
            std::snprintf(text, sizeof text, " turned %.1f against %.1f", p.angle, q.angle);
            return what + text;
        }
        if (p.hinged != q.hinged || (p.hinged && (p.lower != -q.upper || p.upper != -q.lower))) {
            std::snprintf(text, sizeof text, " hinge limits [%.0f, %.0f] against [%.0f, %.0f]", p.lower, p.upper,
                          q.lower, q.upper);
            return what + text;
        }
        if (p.balanced != q.balanced || (p.balanced && AngleGap(p.target, -q.target) > angleTolerance)) {
            std::snprintf(text, sizeof text, " balance target %.1f against %.1f", p.target, q.target);
            return what + text;
        }
    }
    return "";
}

struct Army {
    const char* fighter;
    const char* pickup;  // dropped in front of each fighter, or null
    int count;
};

// An army at x = -4 outwards, 1.5 apart, each with its pick-up a unit in front, against its mirror image;
// `mirrored` swaps the two sides.
BattleRunner::Script Mirrored(const Army& army, bool mirrored) {
    BattleRunner::Script script;
    script.seed = 3;
    script.seconds = 10;
    script.fightAt = 1.0f;
    for (float side : {-1.0f, 1.0f}) {
        float s = mirrored ? -side : side;
        for (int i = 0; i < army.count; ++i) {
            float x = s * (4 + 1.5f * i);
            script.place.push_back({army.fighter, x, 0});
            if (army.pickup) script.place.push_back({army.pickup, x - s * 1.0f, 0});
        }
    }
    return script;
}

class MirrorWorld : public ::testing::TestWithParam<Army> {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        store_ = testing::TempDir() + "mirror-prefs-" + std::to_string(::getpid()) + ".json";
        Fresh();
    }
    void TearDown() override {
        PlayerPrefs::SetPath("");
        std::remove(store_.c_str());
        Log::SetEcho(true);
    }
    // Both worlds start from the same empty store (the map and the tutorial are part of the battle).
    void Fresh() {
        std::remove(store_.c_str());
        PlayerPrefs::SetPath(store_);
    }
    std::string store_;
};

}  // namespace

// From the placements until a second after Fight (the armies walk to their pick-ups, take them, turn, walk
// on and make their first attacks), every body, hinge and balance of one world is the mirror image of its
// twin's. Further on, the contacts' own rounding (Box2D solves a contact's points in one order on both
// sides) grows into degrees.
TEST_P(MirrorWorld, StaysTheMirrorImageOfItsTwin) {
    const Army& army = GetParam();
    const float until = 2.0f;
    std::vector<Frame> world = Play(Mirrored(army, false), until);
    Fresh();
    Rematch::SwapFirstSide(true);  // the twin makes its units in the mirrored order
    std::vector<Frame> twin = Play(Mirrored(army, true), until);
    Rematch::SwapFirstSide(false);
    ASSERT_GT(world.size(), 60u) << "the battle ran";
    ASSERT_EQ(world.size(), twin.size());
    ASSERT_FALSE(world.back().empty());
    for (size_t f = 0; f < world.size(); ++f) {
        std::string why = Mismatch(world[f], twin[f], 0.02f, 2.0f);
        ASSERT_EQ(why, "") << "frame " << f << " (" << (f + 1) * HeadlessGame::kFrame << " s)";
    }
}

// Pick-ups that start buried in the floor (the pistol's and the revolver's) leave it turning the same way
// on both sides: Box2D corrects a contact's two points one after the other, in an order that does not
// mirror. Those are left out; their fighters are the bow's and the gun's.
INSTANTIATE_TEST_SUITE_P(Armies, MirrorWorld,
                         ::testing::Values(Army{"Ragdoll", "Sword", 1}, Army{"Ragdoll", "GoldenRiyu", 1},
                                           Army{"Ragdoll", "Bow", 1}, Army{"Ragdoll", "LaserHat", 1},
                                           Army{"Ragdoll", "Spear", 1}, Army{"Ragdoll", "Axe", 1},
                                           Army{"Ragdoll", "WoodenShield", 1}, Army{"Ragdoll", "Horse", 1},
                                           Army{"Archer", nullptr, 1}, Army{"Knight", nullptr, 1},
                                           Army{"Titan", nullptr, 1}, Army{"Wolf", nullptr, 1},
                                           Army{"Eagle", nullptr, 1}, Army{"Dragon", nullptr, 1},
                                           Army{"LazerTurret", nullptr, 1}, Army{"MedievelCannon", nullptr, 1},
                                           Army{"Panzer", nullptr, 1}),
                         [](const auto& info) {
                             return std::string(info.param.fighter) + (info.param.pickup ? info.param.pickup : "");
                         });
