#pragma once
#include <vector>

#include "engine/data/Resources.h"
#include "game/Singleton.h"
#include "game/actor/weapon/WeaponData.h"

// The catalogue of placeable items per item-bar category. One library serves every scene.
class ItemLibrary : public Singleton<ItemLibrary> {
    REFLECT_TYPE(ItemLibrary)
    using Items = std::vector<engine::AssetRef<WeaponData>>;
    Items characters;
    Items stable;
    Items ranged;
    Items shield;
    Items machine;
    Items riseAnimal;
    Items Pet;
    Items Titan;

    // The array behind a category-bar button (0 characters ... 7 titans); empty for any other index.
    const Items& ItemsForCategory(int categoryBarIndex) const;
    // The name of a category-bar index (its list's field name), empty for any other index.
    static std::string CategoryName(int categoryBarIndex);
    static constexpr int kCategoryCount = 8;
    // The array that holds items of a kind; null for the kinds the bar has no category for.
    Items* ItemsForKind(weapon_type kind);
    // Adds the items of the loaded mod packs at the end of their categories.
    void AddPackItems();

protected:
    void OnInitialize() override;
    void Start() override;
};
