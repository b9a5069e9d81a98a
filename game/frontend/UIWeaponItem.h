#pragma once
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/frontend/UISelectedButtton.h"

// A button of the alternative item strip: selects its record, or buys it at once in endless war.
class UIWeaponItem : public UISelectedButtton {
    REFLECT_TYPE(UIWeaponItem)
    engine::Ref<engine::Image> icon;
    engine::AssetRef<WeaponData> data;
    engine::Ref<engine::GameObject> itemCost;
    engine::Ref<engine::GameObject> newMark;

    // Takes the record of args[0]; the action is not kept (content binds Select).
    void SetupButton(Action action, const Args& args) override;
    // `index` is not used; the strip's look does not change.
    void Select(int index);
};
