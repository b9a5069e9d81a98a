/*
 * Checks the bar that lists the items of one category, against a scratch catalogue written to
 * temporary content. SetSelectedCategories picks a list of the ItemLibrary by number and fills
 * spawneds with one entry per record, plus empty entries when the list is short. Pressing an entry
 * goes on to the spawn controller, which keeps the choice, and to the toast, which names it. The
 * battle controller's two mode flags decide about prices and preselection, so tests set them
 * before they build a list. Old entries leave the holder, and promotion slots appear, only as
 * frames run.
 */
#include "game/battle/ItemBarManager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/TweenSystem.h"
#include "game/battle/BattleController.h"
#include "game/battle/ElementControllerBar.h"
#include "game/battle/ItemLibrary.h"
#include "game/battle/SpawnItemController.h"
#include "game/frontend/ButtonItemSelect.h"
#include "game/frontend/TextToast.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempContent.h"

using namespace engine;

namespace {

// A battle screen's item bar over a scratch catalogue of records R0..R19 (R<i> costs 100 + i).
class ItemBarManagerTest : public EngineFixture {
protected:
    // The content is written before the bar and the library refer to it by name. The slot template
    // points to its price text by the child's name and to its two looks by sprite name, so those
    // names must agree with the files.
    ItemBarManagerTest() {
        content.Write("templates/Slot.json", R"({"name": "Slot", "components": [
            {"type": "ButtonItemSelect", "normal": "normal", "selected": "picked", "coinText": "Price"}],
            "children": [{"name": "Price", "components": [{"type": "Text"}]}]})");
        for (const char* look : {"normal", "picked"})
            content.Write(std::string("sprites/") + look + ".svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
        content.Write("templates/Empty.json", R"({"name": "Empty"})");
        for (int i = 0; i < 20; ++i)
            content.Write("items/R" + std::to_string(i) + ".json",
                          R"({"class": "WeaponData", "type": "character", "weaponName": "Record )" + std::to_string(i) +
                              R"(", "weaponCost": )" + std::to_string(100 + i) + "}");
        battle = Make("Battle")->AddComponent<BattleController>();
        spawn = Make("Spawn")->AddComponent<SpawnItemController>();
        library = Make("Library")->AddComponent<ItemLibrary>();
        GameObject* toastObject = Make("Toast");
        toast = toastObject->AddComponent<TextToast>();
        toast->tmp.Reset(Make("ToastText", &toastObject->transform())->AddComponent<Text>());
        bar = Make("Bar")->AddComponent<ItemBarManager>();
        bar->selectItemPrefap = AssetRef<Template>("Slot");
        bar->emptyItemPrefaps = AssetRef<Template>("Empty");
        bar->holder.Reset(&Make("Holder")->transform());
    }
    // Replaces the list with the first records of the catalogue. The count may be 20 at most,
    // since no record exists beyond R19.
    void Stock(ItemLibrary::Items& array, int count) {
        array.clear();
        for (int i = 0; i < count; ++i) array.emplace_back("R" + std::to_string(i));
    }
    // Searching backwards from position 0 can match only at the start of the name, so this counts
    // the entries whose name begins with the prefix. Emptied references count as nothing.
    int Entries(const char* prefix) const {
        int n = 0;
        for (auto& e : bar->spawneds) n += e && e->name.rfind(prefix, 0) == 0;
        return n;
    }
    // An index past the list throws. Padding entries have no ButtonItemSelect, so only the places
    // of real records are of use.
    ButtonItemSelect* Entry(int i) const { return bar->spawneds.at(static_cast<size_t>(i))->GetComponent<ButtonItemSelect>(); }
    // Slots are children of the holder but not part of spawneds, so they add to childCount and not
    // to Entries.
    void AddSlots(int count) {
        for (int i = 0; i < count; ++i) bar->NativeAdItems.emplace_back(Make("Promo" + std::to_string(i), bar->holder.get()));
    }

    TempContent content;
    TweenSystem tweens{engine()};
    BattleController* battle = nullptr;
    SpawnItemController* spawn = nullptr;
    ItemLibrary* library = nullptr;
    TextToast* toast = nullptr;
    ItemBarManager* bar = nullptr;
};

TEST_F(ItemBarManagerTest, ShortListsArePaddedToOneMoreThanTheMinimum) {
    struct Case { int records, empty; };
    // Padding starts below 12 records and fills up to 13: 0 records get 13 empty entries and 11
    // get 2. With 12 the list is long enough and gets none, so it ends up shorter than a padded
    // one.
    for (Case c : {Case{0, 13}, Case{11, 2}, Case{12, 0}, Case{20, 0}}) {
        Stock(library->characters, c.records);
        bar->SetSelectedCategories(0);
        EXPECT_EQ(Entries("R"), c.records) << c.records << " records";
        EXPECT_EQ(Entries("Empty"), c.empty) << c.records << " records";
        // The new list is in spawneds at once, but the old entries stay under the holder until a
        // frame has run.
        Frames(1);
        EXPECT_EQ(bar->holder->childCount(), c.records + c.empty) << "the previous list is gone";
    }
    bar->SetSelectedCategories(8);  // past the bar: padding only
    EXPECT_EQ(Entries("Empty"), 13);
}

TEST_F(ItemBarManagerTest, PromotionSlotsTakePositionsFourNineThirteenOnePerFrame) {
    AddSlots(4);
    Stock(library->characters, 0);
    bar->SetSelectedCategories(0);  // 13 entries: three of four slots show
    Frames(1);
    EXPECT_TRUE(bar->NativeAdItems[0]->activeSelf());
    EXPECT_FALSE(bar->NativeAdItems[1]->activeSelf()) << "one slot per frame";
    // Four frames in all, one for each slot, so the fourth had its turn and still stays hidden.
    Frames(3);
    // Positions count all children of the holder, earlier slots included. Thirteen entries and
    // three slots make 16 children, so position 13 exists.
    const int want[] = {4, 9, 13};
    for (int i = 0; i < 4; ++i) {
        GameObject* slot = bar->NativeAdItems[static_cast<size_t>(i)].get();
        EXPECT_EQ(slot->activeSelf(), i < 3) << i;
        if (i < 3) EXPECT_EQ(slot->transform().GetSiblingIndex(), want[i]) << i;
    }
    struct Case { int entries, slots, shown; };
    // With enough entries one slot is held back: 4 slots give 3, 3 give 2 and 1 gives 0. Two
    // entries leave room for one slot only, and having no slots gives 0, not a negative count.
    for (Case c : {Case{13, 4, 3}, Case{20, 3, 2}, Case{2, 3, 1}, Case{3, 0, 0}, Case{20, 0, 0}, Case{8, 1, 0}})
        EXPECT_EQ(ItemBarManager::ShownSlotCount(c.entries, c.slots), c.shown) << c.entries << " entries, " << c.slots << " slots";
}

TEST_F(ItemBarManagerTest, PricesAndPreselectionFollowTheMode) {
    struct Case { bool dungeon, endless; const char* price; bool preselected; };
    for (Case c : {Case{false, false, "", true}, Case{true, false, "$100", false}, Case{false, true, "$100", false}}) {
        battle->dungeonMode = c.dungeon;
        battle->endlessMode = c.endless;
        // Cleared for each row, or the choice made in the first row would pass for a preselection
        // in the later ones.
        spawn->currentSelected = nullptr;
        Stock(library->stable, 3);
        bar->SetSelectedCategories(1);
        ButtonItemSelect* first = Entry(0);
        EXPECT_EQ(first->gameObject().name, "R0");
        EXPECT_EQ(first->coinText->text, c.price) << "dungeon " << c.dungeon << " endless " << c.endless;
        EXPECT_EQ(spawn->currentSelected != nullptr, c.preselected);
    }
}

TEST_F(ItemBarManagerTest, PressingAnEntryMovesTheHighlightSelectsAndNamesIt) {
    Stock(library->characters, 3);
    bar->SetSelectedCategories(0);
    // The slot template has no image, so each entry gets one here for its look to be seen.
    for (int i = 0; i < 3; ++i) Entry(i)->targetImage.Reset(Make("Look" + std::to_string(i))->AddComponent<Image>());
    Entry(2)->ButtonClicked();
    EXPECT_EQ(spawn->currentSelected, library->characters[2].get());
    EXPECT_EQ(Entry(2)->buttonImage()->sprite.name(), "picked");
    EXPECT_EQ(Entry(0)->buttonImage()->sprite.name(), "normal");
    EXPECT_EQ(toast->tmp->text, "Record 2");
    // No frame runs after the press, so this is the scale that the press itself sets.
    EXPECT_FLOAT_EQ(toast->transform().localScale().x, 0.8f);

    // This category's list is empty, so the choice that remains can only be the earlier one.
    bar->SetSelectedCategories(3);  // a rebuild keeps the spawn controller's choice
    EXPECT_EQ(spawn->currentSelected, library->characters[2].get());
}

TEST_F(ItemBarManagerTest, EndlessWarBuysAtOnceWithoutMovingTheHighlight) {
    battle->endlessMode = true;
    Stock(library->characters, 2);
    bar->SetSelectedCategories(0);
    // The pressed record costs 101, so the purchase is refused: the purse stays at 50 and no
    // fighter joins the blue side. The selection stays empty because a press in this mode buys and
    // does not choose.
    spawn->setCurrentCoin(50);  // below every price
    Entry(1)->ButtonClicked();
    EXPECT_EQ(spawn->currentSelected, nullptr);
    EXPECT_EQ(Entry(1)->buttonImage(), nullptr);
    EXPECT_EQ(spawn->currentCoin(), 50);
    EXPECT_TRUE(battle->BlueTeam.empty());
}

TEST_F(ItemBarManagerTest, CountersShowRosterSizesAndPurses) {
    bar->leftTeamPopular.Reset(Make("L")->AddComponent<Text>());
    bar->rightTeamPopular.Reset(Make("R")->AddComponent<Text>());
    bar->leftCoin.Reset(Make("LC")->AddComponent<Text>());
    bar->rightCoin.Reset(Make("RC")->AddComponent<Text>());
    // Only red fighters are added, so the 3 must show on the right and the 0 on the left.
    for (int i = 0; i < 3; ++i) {
        auto* a = Make("red")->AddComponent<ActorController>();
        a->SetTeam(Team::RedTeam);
        battle->addMember(a);
    }
    Frames(1);  // the battle controller refreshes the counters every frame
    EXPECT_EQ(bar->rightTeamPopular->text, "3");
    EXPECT_EQ(bar->leftTeamPopular->text, "0");
    spawn->setCurrentCoin(250);
    // The purse texts change within these calls, so no frame is needed before they are read.
    bar->UpdateCoin();
    bar->UpdateRedTeamGold(1200);
    EXPECT_EQ(bar->leftCoin->text, "250");
    EXPECT_EQ(bar->rightCoin->text, "1200");
}

TEST_F(ItemBarManagerTest, AWatchedRewardPaysOnlyWhereCoinsCount) {
    battle->dungeonMode = true;
    // A refused reward leaves the purse at 0, and an accepted one adds 1000.
    bar->OnRewardAnswered(false);
    EXPECT_EQ(spawn->currentCoin(), 0);
    bar->OnRewardAnswered(true);
    EXPECT_EQ(spawn->currentCoin(), 1000);
    bar->AddGold();  // no advertising service: nothing can be watched
    EXPECT_EQ(spawn->currentCoin(), 1000);
}

TEST_F(ItemBarManagerTest, TheCategoryBarOpensTheFirstCategoryAndSwitchesLists) {
    Stock(library->characters, 2);
    Stock(library->shield, 1);
    auto* cats = Make("Cats")->AddComponent<ElementControllerBar>();
    for (int i = 0; i < 2; ++i) cats->selectedButtons.emplace_back(Make("Cat" + std::to_string(i))->AddComponent<UISelectedButtton>());
    for (auto& b : cats->selectedButtons) b->targetImage.Reset(b->gameObject().AddComponent<Image>());
    // Nothing is pressed here: the category bar opens category 0 by itself on its first frame,
    // which also preselects the first record.
    Frames(1);
    EXPECT_EQ(Entries("R"), 2) << "characters open";
    EXPECT_EQ(spawn->currentSelected, library->characters[0].get());
    // The number picks the list, not a button, so it works with only two buttons in the bar.
    // Number 3 is the shield list, whose single record is padded with 12 empty entries to 13.
    cats->Select(3);
    EXPECT_EQ(Entries("R"), 1);
    EXPECT_EQ(Entries("Empty"), 12);
}

}  // namespace
