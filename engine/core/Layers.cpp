/*
 * Keeps one table of 32 layer names for the whole program, filled on first use, and looks it up in
 * both directions.
 */
#include "engine/core/Layers.h"

namespace engine {
namespace {
std::array<std::string, 32>& names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a{};
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        a[6] = "RedBody";
        a[7] = "BlueBody";
        a[8] = "RedWeapon";
        a[9] = "BlueWeapon";
        a[10] = "Ground";
        return a;
    }();
    return n;
}
const std::string kEmpty;
}  // namespace

// The lowest index wins when two layers share a name. An empty name is refused, as it would match
// the first unnamed slot, 3 in the starting table.
int Layers::NameToLayer(const std::string& name) {
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && names()[static_cast<size_t>(i)] == name) return i;
    return -1;
}

// Returns a reference into the table, so a later SetName on that layer shows through it.
const std::string& Layers::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? names()[static_cast<size_t>(layer)] : kEmpty;
}

void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 0 && layer < 32) names()[static_cast<size_t>(layer)] = name;
}

}  // namespace engine
