/*
 * Finds the item library by loading scenes one after another, then turns its items, category by
 * category, into one JSON object each. The scene that held the library is left loaded.
 */
#include "app/ItemList.h"

#include "engine/core/Engine.h"
#include "engine/data/SceneManager.h"
#include "game/battle/ItemLibrary.h"

std::vector<nlohmann::json> ItemList::Collect(engine::SceneManager& scenes) {
    std::vector<nlohmann::json> out;
    const ItemLibrary* library = nullptr;
    // Stops as soon as a library is found, because loading another scene could take away the one
    // the pointer refers to.
    for (int i = 0; i < scenes.sceneCountInBuildSettings() && !library; ++i) {
        scenes.LoadScene(i);
        library = engine::Engine::Get().FindObjectOfType<ItemLibrary>();
    }
    if (!library) return out;
    const auto& kinds = engine::EnumNames<weapon_type>::names();
    for (int c = 0; c < ItemLibrary::kCategoryCount; ++c)
        for (const auto& item : library->ItemsForCategory(c)) {
            const WeaponData* data = item.get();
            if (!data) continue;  // the loader already named the broken record
            // The cast turns a negative type into a huge index, so one comparison below covers
            // both ends and gives "unknown".
            auto kind = static_cast<size_t>(data->type);
            out.push_back({{"name", item.name()},
                           {"category", ItemLibrary::CategoryName(c)},
                           {"kind", kind < kinds.size() ? kinds[kind] : "unknown"},
                           {"price", data->weaponCost}});
        }
    return out;
}
