#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/mods/ModPacks.h"

// One line of the mods screen: a pack's title, what became of it at this start, and its on/off switch.
class ModRow : public engine::Component {
    REFLECT_TYPE(ModRow)
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Text> stateText;
    engine::Ref<engine::Text> switchLabel;
    engine::Ref<engine::Image> switchImage;
    engine::AssetRef<engine::Sprite> onSprite;
    engine::AssetRef<engine::Sprite> offSprite;
    engine::Color loadedColor;
    engine::Color offColor;
    engine::Color skippedColor;

    void Show(const ModPacks::Pack& pack);
    // The switch: stored at once, used at the next start.
    void SwitchClick();
    const std::string& packName() const { return pack_.name; }

    // What the line says of a pack, its switch as it stands now taken into account.
    static std::string StateLine(const ModPacks::Pack& pack, bool switchedOn);

private:
    void Refresh();
    ModPacks::Pack pack_;
};
