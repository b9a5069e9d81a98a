#pragma once
#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

// Hides the battle toolbar to watch the fight: a slider used as a switch fades the toolbar out (value
// above 0) or back in; it stays where it is.
class LockToolbar : public engine::Component {
    REFLECT_TYPE(LockToolbar)
    engine::Ref<engine::Slider> sli;
    engine::Ref<engine::CanvasGroup> toolbar;
    engine::Ref<engine::Image> toolbarImage;
    engine::AssetRef<engine::Sprite> selected;
    engine::AssetRef<engine::Sprite> unselected;

    void OnValueChanged();
    void Click();
    // The slider's change event hands over its value; the switch reads the slider itself.
    void OnSliderMoved(float) { OnValueChanged(); }
};
