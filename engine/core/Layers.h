#pragma once
#include <array>
#include <string>

namespace engine {

// Names of the 32 object layers. Content may name a layer instead of giving its number.
class Layers {
public:
    static int NameToLayer(const std::string& name);  // -1 when unknown
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static constexpr int kUI = 5;
};

}  // namespace engine
