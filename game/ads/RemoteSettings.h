#pragma once
#include <memory>

#include "engine/core/Routine.h"
#include "engine/data/Reflection.h"
#include "engine/platform/RemoteSettingsSdk.h"

// Fetches the remote settings at start-up; the fetch's end, whatever it was, starts advertising. A fetch
// that never ends counts as unfinished after the configured wait. Fetched values pace the interstitials
// ("show_interstitial_ads_interval") and switch them ("in_game_ads_enabled").
class RemoteSettings : public engine::Component {
    REFLECT_TYPE(RemoteSettings)
    static engine::RemoteDefaults Defaults();

protected:
    void Start() override;

private:
    engine::Routine Fetch();
    void Activated(double fetchTime);
};
