#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/PhysicsFixture.h"

using namespace engine;

class ValueGuardTest : public PhysicsFixture {};

// NaN, the infinities and values no body may hold are refused by every pose and motion setter: the old
// value stays and each setter logs once, however often it is called.
TEST_F(ValueGuardTest, SettersKeepTheirValueOnNonFiniteOrHugeInput) {
    GameObject* go = Make("Body");
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->transform().SetPosition({1, 2, 0});
    go->transform().SetLocalScale({1, 1, 1});
    Frames(1);
    rb->SetVelocity({3, 4});
    const float bad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3e38f, 2e6f};
    struct Setter {
        const char* name;
        std::function<void(float)> set;
        std::function<float()> get;
    } setters[] = {
        {"Transform.SetPosition", [&](float v) { go->transform().SetPosition({v, 0, 0}); },
         [&] { return go->transform().position().x; }},
        {"Transform.SetLocalPosition", [&](float v) { go->transform().SetLocalPosition({0, v, 0}); },
         [&] { return go->transform().localPosition().y; }},
        {"Transform.SetLocalScale", [&](float v) { go->transform().SetLocalScale({v, 1, 1}); },
         [&] { return go->transform().localScale().x; }},
        {"Rigidbody2D.SetVelocity", [&](float v) { rb->SetVelocity({v, 0}); }, [&] { return rb->velocity().x; }},
        {"Rigidbody2D.SetAngularVelocity", [&](float v) { rb->SetAngularVelocity(v); },
         [&] { return rb->angularVelocity(); }},
    };
    for (const Setter& s : setters) {
        float before = s.get();
        for (float v : bad) {
            s.set(v);
            s.set(v);
            EXPECT_EQ(s.get(), before) << s.name << " took " << v;
        }
        EXPECT_EQ(Log::Count(s.name), 1) << s.name << " logs once";
    }
    // Rotations turn through many degrees legitimately; only what is not a number is refused there.
    go->transform().SetRotation(30);
    go->transform().SetRotation(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(go->transform().rotation(), 30, 1e-4);
    rb->AddForce({std::numeric_limits<float>::infinity(), 0});
    rb->MoveRotation(std::numeric_limits<float>::quiet_NaN());
    Steps(3);
    EXPECT_TRUE(std::isfinite(go->transform().position().x) && std::isfinite(go->transform().rotation()));
}
