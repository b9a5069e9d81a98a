/*
 * Fills a strip button from an item record and, on a press, hands that record to the
 * SpawnItemController: spawned at once in endless war, otherwise stored as the current selection.
 */
#include "game/frontend/UIWeaponItem.h"

#include "game/battle/BattleMode.h"
#include "game/battle/SpawnItemController.h"

REFLECT(UIWeaponItem, UISelectedButtton) {
    t.Field("icon", &UIWeaponItem::icon)
        .Field("data", &UIWeaponItem::data)
        .Field("itemCost", &UIWeaponItem::itemCost)
        .Field("newMark", &UIWeaponItem::newMark)
        .Method("Select", &UIWeaponItem::Select);
}

void UIWeaponItem::SetupButton(Action, const Args& args) {
    const auto* record = args.empty() ? nullptr : dynamic_cast<const WeaponData*>(args[0]);
    // A missing argument or one of another type clears the record, while the old icon and object
    // name stay.
    data = record ? engine::AssetRef<WeaponData>(record->assetName()) : engine::AssetRef<WeaponData>();
    if (!record) return;
    if (icon && record->weaponSprite) icon->sprite = record->weaponSprite;
    gameObject().name = record->assetName();
}

void UIWeaponItem::Select(int) {
    SpawnItemController* spawn = SpawnItemController::Instance();
    if (!spawn) return;
    if (BattleMode::EndlessWar()) {
        if (data) spawn->EndlessWarSpawnItem(data.get(), Team::BlueTeam);
        return;
    }
    // Without a record this stores null, which drops any earlier selection.
    spawn->currentSelected = data.get();
}
