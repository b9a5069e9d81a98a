/*
 * Keeps the item catalogue in eight lists and one library alive across scenes. The item bar reads
 * a list by its index through ItemsForCategory, while ItemsForKind picks the list a record belongs
 * to by its type. On initialization the items of loaded packs are added to those lists and the
 * object is kept through scene changes; Start then removes a second copy.
 */
#include "game/battle/ItemLibrary.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/mods/ModPacks.h"

REFLECT(ItemLibrary, engine::Component) {
    t.Field("characters", &ItemLibrary::characters)
        .Field("stable", &ItemLibrary::stable)
        .Field("ranged", &ItemLibrary::ranged)
        .Field("shield", &ItemLibrary::shield)
        .Field("machine", &ItemLibrary::machine)
        .Field("riseAnimal", &ItemLibrary::riseAnimal)
        .Field("Pet", &ItemLibrary::Pet)
        .Field("Titan", &ItemLibrary::Titan);
}

const ItemLibrary::Items& ItemLibrary::ItemsForCategory(int categoryBarIndex) const {
    // Static because a reference is returned: an index outside 0 to 7 gets this empty list, which
    // outlives the call.
    static const Items kNone;
    switch (categoryBarIndex) {
        case 0: return characters;
        case 1: return stable;
        case 2: return ranged;
        case 3: return shield;
        case 4: return machine;
        // Pet comes before riseAnimal here, unlike in the field list above. CategoryName repeats
        // this order and has to change with it.
        case 5: return Pet;
        case 6: return riseAnimal;
        case 7: return Titan;
        default: return kNone;
    }
}

std::string ItemLibrary::CategoryName(int categoryBarIndex) {
    static const char* const kNames[kCategoryCount] = {"characters", "stable", "ranged", "shield",
                                                       "machine",    "Pet",    "riseAnimal", "Titan"};
    return categoryBarIndex >= 0 && categoryBarIndex < kCategoryCount ? kNames[categoryBarIndex] : "";
}

ItemLibrary::Items* ItemLibrary::ItemsForKind(weapon_type kind) {
    switch (kind) {
        case weapon_type::character: return &characters;
        case weapon_type::stabbing: return &stable;
        case weapon_type::ranged: return &ranged;
        case weapon_type::shield: return &shield;
        case weapon_type::machine: return &machine;
        case weapon_type::Pet: return &Pet;
        case weapon_type::riseAnimal: return &riseAnimal;
        case weapon_type::Tian: return &Titan;
        default: return nullptr;
    }
}

void ItemLibrary::AddPackItems() {
    for (const std::string& name : ModPacks::LoadedItems()) {
        engine::AssetRef<WeaponData> ref(name);
        const WeaponData* data = ref.get();
        Items* list = data ? ItemsForKind(data->type) : nullptr;
        // A name that gives no record or a kind without a list is skipped, and the search keeps an
        // item already listed from appearing twice.
        if (list && std::find(list->begin(), list->end(), ref) == list->end()) list->push_back(ref);
    }
}

void ItemLibrary::OnInitialize() {
    Singleton<ItemLibrary>::OnInitialize();
    AddPackItems();
    engine::DontDestroyOnLoad(&gameObject());
}

// A copy that arrives with a later scene leaves before it draws a frame; the first library lives on.
void ItemLibrary::Start() {
    if (Instance() != this) {
        // Destruction waits for the end of the frame, so the copy is switched off first.
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
    }
}
