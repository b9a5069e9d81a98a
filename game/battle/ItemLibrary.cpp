/*
 * Holds the item lists per category, exposes them to reflection, and maps a category-bar index to
 * its list or its name. One instance outlives scene changes: OnInitialize marks its object to
 * survive loading, and Start disables and destroys an instance that is not the registered one.
 */
#include "game/battle/ItemLibrary.h"

#include "engine/core/Engine.h"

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
    // Static, so the reference returned for an unknown index stays valid after the call.
    static const Items kNone;
    switch (categoryBarIndex) {
        case 0: return characters;
        case 1: return stable;
        case 2: return ranged;
        case 3: return shield;
        case 4: return machine;
        // Bar order differs from field order here: 5 is Pet and 6 is riseAnimal. CategoryName's
        // table follows the same order, so the two must change together.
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

void ItemLibrary::OnInitialize() {
    Singleton<ItemLibrary>::OnInitialize();
    engine::DontDestroyOnLoad(&gameObject());
}

// A copy that arrives with a later scene leaves before it draws a frame; the first library lives on.
void ItemLibrary::Start() {
    if (Instance() != this) {
        gameObject().SetActive(false);
        engine::Destroy(&gameObject());
    }
}
