#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <box2d/box2d.h>

#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include <unistd.h>
#include <cstdio>
#include "engine/physics/WorldHash.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

namespace {
// BATTLE_DETERMINISM_SEEDS=50 widens the check by hand; the suite plays a few.
int SeedCount() {
    const char* n = std::getenv("BATTLE_DETERMINISM_SEEDS");
    return n ? std::max(1, std::atoi(n)) : 2;
}
}  // namespace

// A mixed ten against ten on the real battlefield, played twice in one process for each seed: the world
// hash agrees at every second, and the runs differ between seeds (so the hash sees the world at all).
TEST(Determinism, MixedTenAgainstTenRepeatsBitForBitInOneProcess) {
    Log::SetEcho(false);
    // A store of its own: the stored map is part of the battle, and other runs may change the player's.
    const std::string store = testing::TempDir() + "determinism-prefs-" + std::to_string(::getpid()) + ".json";
    std::remove(store.c_str());
    PlayerPrefs::SetPath(store);
    BattleRunner::Script script;
    ASSERT_EQ(BattleRunner::Parse(BATTLE_TEST_DATA "/battles/mixed_10v10.json", script), "");
    std::vector<uint64_t> previousSeed;
    for (int seed = 1; seed <= SeedCount(); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        script.seed = static_cast<uint64_t>(seed);
        // Each run starts from the same empty store: a first battle finishes the first-game tutorial,
        // whose objects the hash counts until then.
        std::remove(store.c_str());
        PlayerPrefs::SetPath(store);
        std::vector<uint64_t> first = HeadlessGame().PlayHashes(script);
        std::remove(store.c_str());
        PlayerPrefs::SetPath(store);
        std::vector<uint64_t> second = HeadlessGame().PlayHashes(script);
        ASSERT_GE(first.size(), 5u) << "the battle ran for some seconds";
        ASSERT_EQ(first.size(), second.size());
        for (size_t s = 0; s < first.size(); ++s)
            ASSERT_EQ(WorldHashText(first[s]), WorldHashText(second[s])) << "first difference at " << s + 1 << " s";
        EXPECT_NE(first, previousSeed);
        previousSeed = first;
    }
    PlayerPrefs::SetPath("");
    std::remove(store.c_str());
    Log::SetEcho(true);
}

class WorldHashTest : public PhysicsFixture {};

// Each quantity the hash covers changes it, down to the last bit of a float.
TEST_F(WorldHashTest, EveryPoseAndVelocityBitAndTheObjectCountChangeIt) {
    auto* rb = Make("Box")->AddComponent<Rigidbody2D>();
    Make("Other")->AddComponent<Rigidbody2D>();
    Frames(2);
    b2Body* body = physics().world().GetBodyList();
    ASSERT_NE(body, nullptr);
    const uint64_t base = WorldHash(physics(), engine().objectCount());
    EXPECT_EQ(base, WorldHash(physics(), engine().objectCount())) << "the hash only reads";
    EXPECT_NE(base, WorldHash(physics(), engine().objectCount() + 1)) << "live object count";

    auto nudged = [&](auto change) {
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        b2Vec2 v = body->GetLinearVelocity();
        float w = body->GetAngularVelocity();
        change();
        uint64_t h = WorldHash(physics(), engine().objectCount());
        body->SetTransform(p, a);
        body->SetLinearVelocity(v);
        body->SetAngularVelocity(w);
        return h;
    };
    auto next = [](float f) { return std::nextafter(f, 1e9f); };
    struct Case {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"x", [&] { body->SetTransform({next(body->GetPosition().x), body->GetPosition().y}, body->GetAngle()); }},
        {"y", [&] { body->SetTransform({body->GetPosition().x, next(body->GetPosition().y)}, body->GetAngle()); }},
        {"angle", [&] { body->SetTransform(body->GetPosition(), next(body->GetAngle())); }},
        {"vx", [&] { body->SetLinearVelocity({next(body->GetLinearVelocity().x), body->GetLinearVelocity().y}); }},
        {"vy", [&] { body->SetLinearVelocity({body->GetLinearVelocity().x, next(body->GetLinearVelocity().y)}); }},
        {"spin", [&] { body->SetAngularVelocity(next(body->GetAngularVelocity())); }},
    };
    for (auto& c : cases) EXPECT_NE(nudged(c.change), base) << c.what;
    EXPECT_EQ(WorldHash(physics(), engine().objectCount()), base) << "restored";
    (void)rb;
}
