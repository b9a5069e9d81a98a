/*
 * Pages through the packs that ModPacks lists. Opening starts at the first page, the two page
 * buttons move page_ within its limits, and each of them ends in ShowPage, which destroys the old
 * rows and builds the new ones from the template. Closing only hides the panel: its rows stay
 * until the next ShowPage.
 */
#include "game/frontend/ModsPanel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/frontend/ModRow.h"
#include "game/mods/ModPacks.h"

REFLECT(ModsPanel, engine::Component) {
    t.Field("panel", &ModsPanel::panel)
        .Field("rowTemplate", &ModsPanel::rowTemplate)
        .Field("holder", &ModsPanel::holder)
        .Field("emptyText", &ModsPanel::emptyText)
        .Field("pageText", &ModsPanel::pageText)
        .Field("previousButton", &ModsPanel::previousButton)
        .Field("nextButton", &ModsPanel::nextButton)
        .Field("rowsPerPage", &ModsPanel::rowsPerPage)
        .Field("rowHeight", &ModsPanel::rowHeight);
    t.Method("OpenClick", &ModsPanel::OpenClick)
        .Method("CloseClick", &ModsPanel::CloseClick)
        .Method("NextPageClick", &ModsPanel::NextPageClick)
        .Method("PreviousPageClick", &ModsPanel::PreviousPageClick);
}

int ModsPanel::pageCount() const {
    // At least 1, so that a rowsPerPage of zero or less cannot divide by zero; ShowPage applies
    // the same floor.
    const int per = std::max(1, rowsPerPage);
    // Rounds up: 9 packs at 4 a page give (9 + 3) / 4 = 3 pages. No packs give 0, raised to 1 so
    // that page 0 remains valid.
    return std::max(1, (static_cast<int>(ModPacks::All().size()) + per - 1) / per);
}

void ModsPanel::OpenClick() {
    page_ = 0;
    if (panel) panel->SetActive(true);
    ShowPage();
}

void ModsPanel::CloseClick() {
    if (panel) panel->SetActive(false);
}

void ModsPanel::NextPageClick() {
    // Stops at the last page instead of wrapping round; pages count from 0, hence the minus one.
    page_ = std::min(page_ + 1, pageCount() - 1);
    ShowPage();
}

void ModsPanel::PreviousPageClick() {
    page_ = std::max(page_ - 1, 0);
    ShowPage();
}

void ModsPanel::ShowPage() {
    for (auto& row : rows)
        if (row) engine::Destroy(row.get());
    rows.clear();
    const auto& packs = ModPacks::All();
    const int per = std::max(1, rowsPerPage);
    // Page 1 with 4 rows starts at pack 4 and runs to pack 7, or to the last pack if that comes
    // sooner.
    const size_t first = static_cast<size_t>(page_) * static_cast<size_t>(per);
    for (size_t i = first; i < packs.size() && i < first + static_cast<size_t>(per); ++i) {
        engine::GameObject* row = engine::Instantiate(rowTemplate.get(), holder.get());
        if (!row) continue;
        rows.emplace_back(row);
        // Placed by the pack's index on the page, so a row that could not be built leaves a gap.
        // At a height of 108 the rows sit at 0, 108, 216 and 324.
        if (auto* rect = row->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = rowHeight * static_cast<float>(i - first);  // downwards
        if (auto* line = row->GetComponent<ModRow>()) line->Show(packs[i]);
    }
    if (emptyText) {
        emptyText->gameObject().SetActive(packs.empty());
        emptyText->text = "No mod packs are installed. A pack is a folder in " + ModPacks::Folder();
    }
    // With a single page the counter and both buttons are hidden; otherwise each button shows only
    // when there is a page on its side.
    const bool paged = pageCount() > 1;
    if (pageText) {
        pageText->gameObject().SetActive(paged);
        pageText->text = std::to_string(page_ + 1) + " / " + std::to_string(pageCount());
    }
    if (previousButton) previousButton->SetActive(paged && page_ > 0);
    if (nextButton) nextButton->SetActive(paged && page_ + 1 < pageCount());
}
