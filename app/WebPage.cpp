#include "app/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
engine::RectTransform* Shown(const char* name) {
    if (!name || !engine::Engine::Exists()) return nullptr;
    for (auto* rt : engine::Engine::Get().FindObjectsOfType<engine::RectTransform>())
        if (rt->gameObject().name == name) return rt;
    return nullptr;
}
}  // namespace

// The frame times of the run in the canvas, as the "profile" object of a battle summary.
extern "C" EMSCRIPTEN_KEEPALIVE const char* battle_frame_profile() {
    static std::string text;
    text = WebPage::app ? WebPage::app->WindowProfile() : "{}";
    return text.c_str();
}

// "x y": the centre of the first active UI object of that name in the 1280 x 720 frame, or "" when none is
// shown; a test clicks there, mapped to the canvas as the page letterboxes it.
extern "C" EMSCRIPTEN_KEEPALIVE const char* battle_ui_point(const char* name) {
    static std::string text;
    text.clear();
    if (engine::RectTransform* rt = Shown(name)) {
        engine::UIRect r = rt->rect();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f %.1f", r.x + r.w / 2, r.y + r.h / 2);
        text = buf;
    }
    return text.c_str();
}

// The texts shown in that UI object and below it, joined by spaces ("BLUE 10" for a team counter).
extern "C" EMSCRIPTEN_KEEPALIVE const char* battle_ui_text(const char* name) {
    static std::string text;
    text.clear();
    if (engine::RectTransform* rt = Shown(name))
        for (engine::Text* t : rt->gameObject().GetComponentsInChildren<engine::Text>()) {
            if (!text.empty()) text += ' ';
            text += t->text;
        }
    return text.c_str();
}
// "x y size": where the main camera looks and half the height it shows, in world units ("" without one).
extern "C" EMSCRIPTEN_KEEPALIVE const char* battle_camera() {
    static std::string text;
    text.clear();
    if (!engine::Engine::Exists()) return "";
    if (engine::Camera* c = engine::Camera::main()) {
        engine::Vec3 p = c->transform().position();
        char buf[96];
        std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f", p.x, p.y, c->orthographicSize);
        text = buf;
    }
    return text.c_str();
}
#endif
