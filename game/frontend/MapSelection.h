#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"

// The battlefield picker of the main menu: one image per map, the chosen one tinted and framed by its mark,
// the choice stored under "currentMap". Opening the picker chooses the first map.
class MapSelection : public engine::Component {
    REFLECT_TYPE(MapSelection)
    engine::Color selectedColor{1, 0.84f, 0.37f, 1};
    engine::Color nonSelect{1, 1, 1, 1};
    std::vector<engine::Ref<engine::GameObject>> selections;
    // One per map, in map order: shown on the chosen map only (a tint alone is easy to miss).
    std::vector<engine::Ref<engine::GameObject>> chosenMarks;

    void Select(int index);

protected:
    void OnEnable() override;

private:
    void TintAll();
};
