#pragma once
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {
class SceneManager;
}

// Every item of the battle screen's bar, as scripts see it: {"name", "category", "kind", "price"}.
class ItemList {
public:
    // Loads the build list's scenes in order until one holds the item library; empty when none does.
    static std::vector<nlohmann::json> Collect(engine::SceneManager& scenes);
};
