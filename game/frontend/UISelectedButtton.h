#pragma once
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/frontend/ButtonClick.h"

// A button with a selected and a normal look.
class UISelectedButtton : public ButtonClick {
    REFLECT_TYPE(UISelectedButtton)
    engine::Ref<engine::Image> targetImage;
    engine::AssetRef<engine::Sprite> normal;
    engine::AssetRef<engine::Sprite> selected;

    // targetImage when set, otherwise the image on the same object.
    engine::Image* buttonImage() const;

    void SetupButton(Action action, const Args& args) override;
    void SetSelected();
    void SetUnSelected();
};
