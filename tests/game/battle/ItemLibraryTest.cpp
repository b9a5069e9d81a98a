#include <gtest/gtest.h>

#include "engine/data/SceneManager.h"
#include "game/battle/ItemLibrary.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class ItemLibraryTest : public EngineFixture {};

TEST_F(ItemLibraryTest, SurvivesSceneLoadsAndALaterCopyRemovesItselfBeforeDrawing) {
    SceneManager scenes(engine());
    scenes.LoadBuildList();
    scenes.LoadScene(1);
    ItemLibrary* first = ItemLibrary::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().scene(), engine().persistentScene());
    Frames(1);

    scenes.LoadScene(1);  // the new scene brings its own library
    EXPECT_EQ(engine().FindObjectsOfType<ItemLibrary>().size(), 2u);
    Frames(1);
    EXPECT_EQ(ItemLibrary::Instance(), first);
    EXPECT_EQ(engine().FindObjectsOfType<ItemLibrary>(), (std::vector<ItemLibrary*>{first}));
    Frames(1);
    EXPECT_EQ(engine().FindObjectsOfTypeName("ItemLibrary").size(), 1u);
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
