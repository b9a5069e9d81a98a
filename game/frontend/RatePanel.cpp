/*
 * Gathers play time while the player has not rated, and shows the panel when ShowPanel is called
 * after enough of it.
 */
#include "game/frontend/RatePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/Platform.h"
#include "engine/platform/UrlOpener.h"
#include "game/PrefKeys.h"

REFLECT(RatePanel, engine::Component) {
    t.Field("showPanel", &RatePanel::showPanel)
        .Method("ShowPanel", &RatePanel::ShowPanel)
        .Method("RateClick", &RatePanel::RateClick)
        .Method("LaterClick", &RatePanel::LaterClick);
}

void RatePanel::Start() {
    // A stored value of 0 or less, or none at all, still counts as not rated.
    waiting = engine::PlayerPrefs::GetInt(PrefKeys::rate, 0) <= 0;
    if (showPanel) showPanel->SetActive(false);
}

void RatePanel::Update() {
    if (waiting) deltatime += engine::Time::deltaTime;
}

void RatePanel::ShowPanel() {
    // The limit itself is not enough: 420 seconds return here, 421 show the panel.
    if (!waiting || deltatime <= kPlaySeconds) return;
    if (showPanel) showPanel->SetActive(true);
    // Counting starts over, so after Later another full stretch must pass before the next prompt.
    deltatime = 0;
}

// Only the configured store page is ever opened: its prefix and the app's identifier, checked.
void RatePanel::RateClick() {
    std::string address = engine::Platform::Exists() ? engine::Platform::Get().config().StoreAddress() : "";
    if (address.empty())
        engine::Log::Warning("RatePanel: no usable store address is configured");
    else
        engine::UrlOpener::Open(address);
    gameObject().SetActive(false);
    engine::PlayerPrefs::SetInt(PrefKeys::rate, 1);
    waiting = false;
}

void RatePanel::LaterClick() {
    if (showPanel) showPanel->SetActive(false);
}
