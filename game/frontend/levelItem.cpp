/*
 * Draws a level button from two flags, unlocked and selected. SetActive and SetSelected each store
 * their flag, then set the image's alpha and the lock icon to match. SetSelected falls back on the
 * stored unlocked flag, so SetActive should come first.
 */
#include "game/frontend/levelItem.h"

REFLECT(levelItem, engine::Component) {
    t.Field("thisButton", &levelItem::thisButton)
        .Field("lockIcon", &levelItem::lockIcon)
        .Field("chosenMark", &levelItem::chosenMark);
}

void levelItem::Tint(float alpha) {
    // Without a button assigned, the image on this same object is tinted.
    engine::Image* img = thisButton ? thisButton->image() : GetComponent<engine::Image>();
    if (img) img->color = {1, 1, 1, alpha};
}

void levelItem::ShowLock(bool on) {
    if (lockIcon) lockIcon->SetActive(on);
}

void levelItem::SetActive(bool active) {
    ShowLock(false);
    _active = active;
    if (thisButton) thisButton->interactable = active;
    Tint(active ? kUnlockedAlpha : kLockedAlpha);
    if (!active) ShowLock(true);
}

void levelItem::SetSelected(bool selected) {
    ShowLock(false);
    selected_ = selected;
    if (chosenMark) chosenMark->SetActive(selected);
    // Selection outranks the lock: a selected level has full alpha and no lock icon, even if it is
    // locked.
    if (selected) {
        Tint(kSelectedAlpha);
    } else if (_active) {
        Tint(kUnlockedAlpha);
    } else {
        Tint(kLockedAlpha);
        ShowLock(true);
    }
}
