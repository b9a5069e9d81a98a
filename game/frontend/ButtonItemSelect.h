#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/frontend/UISelectedButtton.h"

// An entry of the item list: shows its record's icon and, where placements cost coins, its price.
class ButtonItemSelect : public UISelectedButtton {
    REFLECT_TYPE(ButtonItemSelect)
    engine::AssetRef<WeaponData> data;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Text> coinText;

    // args[0] is the entry's record; the entry takes the record's asset name.
    void SetupButton(Action action, const Args& args) override;
};
