#pragma once
#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A lighter view of a native ad: a picture, a headline and a description. The picture keeps its own
// proportions: its width is scaled by the picture's width over height (at most 4 times), its height by 1.
class NativeAdItem : public engine::Component {
    REFLECT_TYPE(NativeAdItem)
    engine::Ref<engine::Image> img;
    engine::Ref<engine::Text> headline;
    engine::Ref<engine::Text> description;

    static constexpr float kMaxWidthRatio = 4;

protected:
    void Update() override;
};
