#pragma once
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Event.h"
#include "engine/ui/Text.h"
#include "engine/data/Reflection.h"

// The battle screen's message banner ("Not enough coin !"); how it appears and fades is its animation.
class ToastMessage : public engine::Component {
    REFLECT_TYPE(ToastMessage)
    // The copy made last.
    static inline engine::Ref<ToastMessage> Instance;

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Text> txt;

    // Every message sent to any banner, as it is shown.
    static inline engine::Event<std::string> OnSent;

    // A message while one shows replaces it and plays the banner again.
    void Send(std::string context);

protected:
    void Awake() override;
};
