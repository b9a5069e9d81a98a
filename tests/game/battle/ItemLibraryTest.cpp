#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/SceneManager.h"
#include "game/battle/ItemLibrary.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class ItemLibraryTest : public EngineFixture {};

// Every battle scene carries a library; only the first one ever starts, and it serves every later scene
// (the sandbox again, the dungeon, endless war) without a duplicate being reported.
TEST_F(ItemLibraryTest, TheFirstSceneLibraryServesEveryLaterScene) {
    SceneManager scenes(engine());
    scenes.LoadBuildList();
    scenes.LoadScene(1);
    ItemLibrary* first = ItemLibrary::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene(), engine().persistentScene());
    EXPECT_FALSE(first->characters.empty());
    Frames(1);

    for (int scene : {1, 0, 2, 2, 3, 1}) {
        SCOPED_TRACE(scene);
        scenes.LoadScene(scene);
        EXPECT_EQ(engine().FindObjectsOfType<ItemLibrary>(), (std::vector<ItemLibrary*>{first}));
        Frames(1);
        EXPECT_EQ(ItemLibrary::Instance(), first);
        EXPECT_EQ(engine().FindObjectsOfTypeName("ItemLibrary").size(), 1u);
    }
    EXPECT_EQ(Log::Count("Instance already set for type ItemLibrary"), 0);
}

// A copy that does start after the first (a scene without the loader) removes itself before drawing.
TEST_F(ItemLibraryTest, ALaterActiveCopyRemovesItselfBeforeDrawing) {
    SceneManager scenes(engine());
    scenes.LoadBuildList();
    scenes.LoadScene(1);
    ItemLibrary* first = ItemLibrary::Instance();
    ASSERT_NE(first, nullptr);
    Make("second library")->AddComponent<ItemLibrary>();
    EXPECT_EQ(engine().FindObjectsOfType<ItemLibrary>().size(), 2u);
    Frames(1);
    EXPECT_EQ(ItemLibrary::Instance(), first);
    EXPECT_EQ(engine().FindObjectsOfType<ItemLibrary>(), (std::vector<ItemLibrary*>{first}));
}

TEST_F(ItemLibraryTest, CategoryIndexesMapToTheirArrays) {
    auto* lib = Make("lib")->AddComponent<ItemLibrary>();
    lib->Pet.emplace_back("FreeHand");
    lib->riseAnimal.emplace_back("FreeHand");
    lib->riseAnimal.emplace_back("FreeHand");
    EXPECT_EQ(&lib->ItemsForCategory(0), &lib->characters);
    EXPECT_EQ(lib->ItemsForCategory(5).size(), 1u);  // bar slot 5 is the pets
    EXPECT_EQ(lib->ItemsForCategory(6).size(), 2u);  // bar slot 6 the rides
    EXPECT_EQ(&lib->ItemsForCategory(7), &lib->Titan);
    EXPECT_TRUE(lib->ItemsForCategory(8).empty());
    EXPECT_TRUE(lib->ItemsForCategory(-1).empty());
}
