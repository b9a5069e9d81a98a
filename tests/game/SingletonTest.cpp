/*
 * Checks when a singleton component registers itself, how often it is initialised and what a
 * lookup does when no instance is registered. Solo counts its initialisations, and EarlyAsker
 * forces a lookup at an awkward moment. Log counts tell apart calls that search and warn from
 * those that stay silent.
 */
#include <gtest/gtest.h>

#include "game/Singleton.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
class Solo : public Singleton<Solo> {
    REFLECT_TYPE(Solo)
    int initCount = 0;

protected:
    // Counts how often the hook runs: 1 for the registered copy, 0 for a rejected one.
    void OnInitialize() override {
        Singleton<Solo>::OnInitialize();
        ++initCount;
    }
};

// Asks for Solo's instance from its own creation hook, before Solo's hook may have run.
class EarlyAsker : public Component {
    REFLECT_TYPE(EarlyAsker)
    Solo* seen = nullptr;
    void Awake() override { seen = Solo::Instance(); }
};
}  // namespace

REFLECT(Solo, Component) {}
REFLECT(EarlyAsker, Component) {}

class SingletonTest : public EngineFixture {};

TEST_F(SingletonTest, FirstCopyRegistersAndASecondOneWarnsAndStaysUnregistered) {
    Solo* first = Make("first")->AddComponent<Solo>();
    Solo* second = Make("second")->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), first);
    EXPECT_EQ(first->initCount, 1);
    EXPECT_EQ(second->initCount, 0);
    EXPECT_EQ(Log::Count("[SingletonComponent] Instance already set for type Solo"), 1);
    EXPECT_TRUE(second->isActiveAndEnabled()) << "the second copy is neither destroyed nor disabled";
}

TEST_F(SingletonTest, InstanceAskedBeforeTheTargetsCreationHookInitialisesItOnce) {
    // Build both objects first, then run the creation hooks: the asker's hook runs first.
    GameObject* asker = engine().CreateGameObject("asker", nullptr, nullptr, true);
    GameObject* solo = engine().CreateGameObject("solo", nullptr, nullptr, true);
    auto* early = asker->AddComponent<EarlyAsker>();
    auto* target = solo->AddComponent<Solo>();
    // The lookup inside the asker's hook has to find Solo by searching, register it and initialise
    // it, all before Solo's own hook has run.
    asker->AwakeTree();
    EXPECT_EQ(early->seen, target);
    EXPECT_EQ(target->initCount, 1);
    solo->AwakeTree();
    EXPECT_EQ(target->initCount, 1) << "its own creation hook must not initialise it again";
    EXPECT_EQ(Solo::Instance(), target);
    EXPECT_EQ(Log::Count("[SingletonComponent]"), 0);
}

TEST_F(SingletonTest, DestroyedCopyEmptiesTheSlotAndTheNextLookupSearchesAgain) {
    Solo* first = Make("first")->AddComponent<Solo>();
    EXPECT_TRUE(Solo::Exists());
    engine::Destroy(&first->gameObject());
    Frames(1);
    // This check and the log count must come before the next Instance() call, which warns when it
    // finds nothing.
    EXPECT_FALSE(Solo::Exists());
    EXPECT_EQ(Log::Count("[SingletonComponent]"), 0) << "Exists neither searches nor logs";

    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(Log::Count("[SingletonComponent] Returning null instance for component of type Solo."), 1);

    GameObject* hidden = engine().CreateGameObject("hidden", nullptr, nullptr, true);
    // Switched off before Solo is added, so this copy is never active and cannot fill the slot.
    hidden->SetActive(false);
    hidden->AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), nullptr) << "an inactive copy is not found";

    // A copy that registered later is found by the search once the slot is empty.
    GameObject* late = engine().CreateGameObject("late", nullptr, nullptr, true);
    Solo* found = late->AddComponent<Solo>();
    // AwakeTree is never called on this object, so both its registration and its single
    // initialisation come from this lookup.
    EXPECT_EQ(Solo::Instance(), found);
    EXPECT_EQ(found->initCount, 1);
}
