/*
 * Fills a list entry from the weapon record in its first argument, after the base class has taken
 * the action. The record reaches the icon, the object's name and the price text.
 */
#include "game/frontend/ButtonItemSelect.h"

#include "engine/core/GameObject.h"
#include "game/battle/BattleMode.h"

REFLECT(ButtonItemSelect, UISelectedButtton) {
    t.Field("data", &ButtonItemSelect::data).Field("icon", &ButtonItemSelect::icon).Field("coinText", &ButtonItemSelect::coinText);
}

void ButtonItemSelect::SetupButton(Action action, const Args& args) {
    UISelectedButtton::SetupButton(std::move(action), args);
    const auto* record = args.empty() ? nullptr : dynamic_cast<const WeaponData*>(args[0]);
    // Missing arguments or a record of another type clear data but leave the icon, name and text
    // as they were.
    data = record ? engine::AssetRef<WeaponData>(record->assetName()) : engine::AssetRef<WeaponData>();
    if (!record) return;
    if (icon && record->weaponSprite) icon->sprite = record->weaponSprite;
    gameObject().name = record->assetName();
    // A cost of 50 shows as "$50"; when placements are free the text is emptied.
    if (coinText) coinText->text = BattleMode::Charging() ? "$" + std::to_string(record->weaponCost) : std::string();
}
