#pragma once
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/data/Reflection.h"
#include "engine/ui/Button.h"
#include "game/frontend/MySound.h"

// A button that plays an interface sound and offers an interstitial on every press; when locked it carries
// the "lockedItem" overlay, which opens through the reward prompt (not stored: the next scene starts locked).
class KeyButtonPlay : public engine::Component {
    REFLECT_TYPE(KeyButtonPlay)
    engine::Ref<engine::GameObject> lockedObject;
    bool locked = false;
    MySound sound_type = MySound::click;

    void Click();
    void UnlockClicked();
    void Unlocked(bool success);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Button> b;
    engine::EventToken clickToken_ = 0;
};
