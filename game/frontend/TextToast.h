#pragma once
#include <string>

#include "engine/ui/Text.h"
#include "game/Singleton.h"

// The item bar's pop-up: names the chosen item, swells a little and shrinks away within a second.
class TextToast : public Singleton<TextToast> {
    REFLECT_TYPE(TextToast)
    engine::Ref<engine::Text> tmp;

    float startScale = 0.8f;
    float growSeconds = 0.5f;
    float shrinkSeconds = 0.5f;

    // A call while one runs starts another sequence beside it; the later one wins at the end.
    void ShowText(std::string tex);

private:
    int shows_ = 0;  // only the latest sequence hides the toast when it ends
};
