/*
 * Locks the category buttons and then reopens the listed ones, so each call replaces the previous
 * choice and an empty list leaves them locked.
 */
#include "game/battle/LockItemCategories.h"

REFLECT(LockItemCategories, engine::Component) { t.Field("categoriesButtons", &LockItemCategories::categoriesButtons); }

void LockItemCategories::SetLock(const std::vector<ItemCategories>& lockCategories) {
    for (auto& b : categoriesButtons)
        if (b) b->SetLocked(true);
    for (ItemCategories c : lockCategories) {
        // A negative value wraps to a huge index, so the single bound check rejects it too.
        auto i = static_cast<size_t>(c);
        if (i < categoriesButtons.size() && categoriesButtons[i]) categoriesButtons[i]->SetLocked(false);
    }
}
