#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/Template.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Singleton.h"
#include "game/actor/weapon/WeaponData.h"

class ButtonItemSelect;

// The item list of the battle screen: one entry per record of the chosen category, padded with empty
// slots, with the promotion slots set among them; also the team counters and the purses.
class ItemBarManager : public Singleton<ItemBarManager> {
    REFLECT_TYPE(ItemBarManager)
    engine::Ref<engine::Text> leftTeamPopular;
    engine::Ref<engine::Text> rightTeamPopular;
    engine::Ref<engine::Text> leftCoin;
    engine::Ref<engine::Text> rightCoin;
    engine::AssetRef<engine::Template> selectItemPrefap;
    engine::AssetRef<engine::Template> emptyItemPrefaps;
    engine::Ref<engine::Transform> holder;
    std::vector<engine::Ref<engine::GameObject>> spawneds;
    engine::Ref<engine::ScrollRect> showRect;
    // Slots placed among the entries (placeholders until native advertisements exist).
    std::vector<engine::Ref<engine::GameObject>> NativeAdItems;
    int minItemCount = 12;

    // The category-bar index of the player's own units (the Custom tab), after the catalogue's eight.
    static constexpr int kCustomCategory = 8;
    // Rebuilds the list for a category-bar index (0 characters ... 7 titans, 8 the player's own units).
    void SetSelectedCategories(int index);
    int currentCategory() const { return currentCategory_; }
    // An entry's press: selects its record, or buys it at once in endless war.
    void SelectWeapone(const WeaponData* data, ButtonItemSelect* selectedButton);
    void UpdatePopular();
    void UpdateCoin();
    void UpdateRedTeamGold(int currentGold);
    // The reward button: asks for a rewarded advertisement worth 1000 coins.
    void AddGold();
    // The rewarded advertisement's answer.
    void OnRewardAnswered(bool watched);

    // How many promotion slots show among n entries with s slots, and the sibling position of slot i.
    static int ShownSlotCount(int entries, int slots);
    static int SlotPosition(int i) { return i == 0 ? 4 : 4 * i + 5; }

private:
    int currentCategory_ = 0;
    void ClearList();
    void AddEntry(const WeaponData& record);
    void PadWithEmptySlots(int records);
    engine::Routine PlaceSlots();
};
