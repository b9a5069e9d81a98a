#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"
#include "engine/ui/Text.h"

// The mods screen, opened from the settings panel: one row per pack found at start, a page at a time.
class ModsPanel : public engine::Component {
    REFLECT_TYPE(ModsPanel)
    engine::Ref<engine::GameObject> panel;
    engine::AssetRef<engine::Template> rowTemplate;
    engine::Ref<engine::Transform> holder;
    engine::Ref<engine::Text> emptyText;
    engine::Ref<engine::Text> pageText;
    engine::Ref<engine::GameObject> previousButton;
    engine::Ref<engine::GameObject> nextButton;
    int rowsPerPage = 4;
    float rowHeight = 108;
    std::vector<engine::Ref<engine::GameObject>> rows;

    void OpenClick();
    void CloseClick();
    void NextPageClick();
    void PreviousPageClick();
    int page() const { return page_; }
    int pageCount() const;

private:
    void ShowPage();
    int page_ = 0;
};
