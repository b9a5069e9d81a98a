#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/Reflection.h"
#include "engine/data/UIEvent.h"
#include "engine/ui/Button.h"

// Base of the battle screen's buttons: a press runs the action given by code, then the content bindings,
// then plays the click.
class ButtonClick : public engine::Component {
    REFLECT_TYPE(ButtonClick)
    using Action = std::function<void()>;
    // What the item list hands a button: its record first.
    using Args = std::vector<const engine::Object*>;

    engine::UIEvent onClick;
    Action OnButtonClicked;
    // Whether a press asks for a paced interstitial; off for the buttons that start a fight.
    bool askForInterstitial = true;

    // The UI button on the same object; null without one.
    engine::Button* button() const;

    // Stores the action when there is one; the arguments are for subclasses.
    virtual void SetupButton(Action action, const Args& args);
    // What a press does; code presses a button by calling it.
    virtual void ButtonClicked();

protected:
    void Start() override;
};
