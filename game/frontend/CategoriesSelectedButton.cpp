/*
 * Drives the button and its icon from one flag so that they agree; either may be absent.
 */
#include "game/frontend/CategoriesSelectedButton.h"

REFLECT(CategoriesSelectedButton, UISelectedButtton) {
    t.Field("lockIcon", &CategoriesSelectedButton::lockIcon).Method("SetLocked", &CategoriesSelectedButton::SetLocked);
}

void CategoriesSelectedButton::SetLocked(bool isLocked) {
    if (engine::Button* b = button()) b->interactable = !isLocked;
    if (lockIcon) lockIcon->SetActive(isLocked);
}
