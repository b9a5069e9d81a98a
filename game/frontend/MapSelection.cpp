/*
 * Keeps the picker's images, marks and stored map index in step. Enabling tints all the images as
 * unselected and then picks map 0; any later pick goes through the same Select, which checks the
 * index before it changes anything.
 */
#include "game/frontend/MapSelection.h"

#include "engine/core/Log.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/PrefKeys.h"

REFLECT(MapSelection, engine::Component) {
    t.Field("selectedColor", &MapSelection::selectedColor)
        .Field("nonSelect", &MapSelection::nonSelect)
        .Field("selections", &MapSelection::selections)
        .Field("chosenMarks", &MapSelection::chosenMarks)
        .Method("Select", &MapSelection::Select);
}

void MapSelection::OnEnable() {
    TintAll();
    // The stored map is not read back here: each enable writes 0 over it.
    Select(0);
}

void MapSelection::TintAll() {
    for (auto& s : selections)
        if (s)
            if (auto* img = s->GetComponent<engine::Image>()) img->color = nonSelect;
}

void MapSelection::Select(int index) {
    // A bad index returns before the tint, the marks or the stored value change.
    if (index < 0 || index >= static_cast<int>(selections.size())) {
        engine::Log::Warning("MapSelection: no map " + std::to_string(index));
        return;
    }
    TintAll();
    if (auto& s = selections[static_cast<size_t>(index)])
        if (auto* img = s->GetComponent<engine::Image>()) img->color = selectedColor;
    // Bounded by its own size, because the marks may be fewer than the maps or missing altogether.
    for (size_t i = 0; i < chosenMarks.size(); ++i)
        if (chosenMarks[i]) chosenMarks[i]->SetActive(static_cast<int>(i) == index);
    engine::PlayerPrefs::SetInt(PrefKeys::currentMap, index);
}
