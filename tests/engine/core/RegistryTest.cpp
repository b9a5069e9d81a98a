#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
// A side interface that is not a component, laid out before the component part of its users.
struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 7;
};

class Plain : public Component {
    REFLECT_TYPE(Plain)
};
class Base : public Component {
    REFLECT_TYPE(Base)
};
class Derived : public Base {
    REFLECT_TYPE(Derived)
};
class WithInterface : public Tagged, public Base {
    REFLECT_TYPE(WithInterface)
};
}  // namespace

REFLECT(Plain, Component) {}
REFLECT(Base, Component) {}
REFLECT(Derived, Base) {}
REFLECT(WithInterface, Base) {}

class RegistryTest : public EngineFixture {};

// The remembered answer must be dynamic_cast's on every call, not only the first.
TEST_F(RegistryTest, TypeChecksAgreeWithDynamicCast) {
    GameObject* go = Make("things");
    std::vector<Component*> parts{go->AddComponent<Plain>(), go->AddComponent<Base>(), go->AddComponent<Derived>(),
                                  go->AddComponent<WithInterface>(), &go->transform()};
    for (int round = 0; round < 2; ++round)
        for (Component* c : parts) {
            EXPECT_EQ(ComponentAs<Base>(c), dynamic_cast<Base*>(c));
            EXPECT_EQ(ComponentAs<Derived>(c), dynamic_cast<Derived*>(c));
            EXPECT_EQ(ComponentAs<Plain>(c), dynamic_cast<Plain*>(c));
            EXPECT_EQ(ComponentAs<Tagged>(c), dynamic_cast<Tagged*>(c));
            EXPECT_EQ(ComponentAs<Transform>(c), dynamic_cast<Transform*>(c));
        }
    ASSERT_NE(ComponentAs<Tagged>(parts[3]), nullptr);
    EXPECT_EQ(ComponentAs<Tagged>(parts[3])->tagValue, 7);
    EXPECT_EQ(go->GetComponent<Derived>(), parts[2]);
    EXPECT_EQ(go->GetComponents<Base>().size(), 3u);
}

// Searches see what a scan of the scene would: creation order, subclasses, only active and enabled ones,
// nothing removed, and components added later.
TEST_F(RegistryTest, SearchesFollowComponentsThatComeAndGo) {
    auto* a = Make("a")->AddComponent<Derived>();
    auto* hidden = Make("hidden")->AddComponent<Base>();
    auto* b = Make("b")->AddComponent<Base>();
    EXPECT_EQ(engine().FindObjectsOfType<Base>(), (std::vector<Base*>{a, hidden, b}));
    hidden->gameObject().SetActive(false);
    a->SetEnabled(false);
    EXPECT_EQ(engine().FindObjectsOfType<Base>(), (std::vector<Base*>{b}));
    EXPECT_EQ(engine().FindObjectOfType<Base>(), b);
    a->SetEnabled(true);
    Destroy(&b->gameObject());
    auto* c = Make("c")->AddComponent<WithInterface>();
    EXPECT_EQ(engine().FindObjectsOfType<Base>(), (std::vector<Base*>{a, b, c}));  // b goes at the end of the frame
    Frames(1);
    EXPECT_EQ(engine().FindObjectsOfType<Base>(), (std::vector<Base*>{a, c}));
    EXPECT_EQ(engine().FindObjectsOfType<Tagged>(), (std::vector<Tagged*>{c}));
    EXPECT_EQ(engine().FindObjectsOfTypeName("Base"), (std::vector<Component*>{a, c}));
    EXPECT_EQ(engine().FindObjectOfTypeName("Derived"), a);
    engine().DestroyImmediate(&a->gameObject());
    EXPECT_EQ(engine().FindObjectsOfTypeName("Base"), (std::vector<Component*>{c}));
    EXPECT_EQ(engine().FindObjectByName("c"), &c->gameObject());
    EXPECT_EQ(engine().FindObjectByName("a"), nullptr);
}

// A walk that removes objects at once and makes new ones visits each old component once and no new one.
TEST_F(RegistryTest, WalkSurvivesRemovalAndCreation) {
    std::vector<Base*> made;
    for (int i = 0; i < 4; ++i) made.push_back(Make("m" + std::to_string(i))->AddComponent<Base>());
    std::vector<Base*> seen;
    engine().ForEachObjectOfType<Base>([&](Base& b) {
        seen.push_back(&b);
        if (&b == made[0]) engine().DestroyImmediate(&made[1]->gameObject());
        Make("new")->AddComponent<Base>();
    });
    EXPECT_EQ(seen, (std::vector<Base*>{made[0], made[2], made[3]}));
    EXPECT_EQ(engine().FindObjectsOfType<Base>().size(), 6u);
}
