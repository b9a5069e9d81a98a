#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/ui/RectTransform.h"

// Keeps the buttons among this object's children that are shown in one row centred on the parent's middle,
// in the left-to-right order the content gives them: an end screen that offers two of its three buttons
// shows the pair centred, whichever two they are.
class CenteredButtonRow : public engine::Component {
    REFLECT_TYPE(CenteredButtonRow)
    float spacing = 30;

protected:
    // Arranged as soon as the row shows, so its first drawn frame is centred already.
    void OnEnable() override;
    void Start() override;
    void LateUpdate() override;

private:
    void Collect();
    void Arrange();

    bool collected_ = false;
    std::vector<engine::Ref<engine::RectTransform>> buttons_;  // in the content's left-to-right order
};
