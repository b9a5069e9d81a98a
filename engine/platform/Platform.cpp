/*
 * Creates the local advertising, consent, analytics and remote-settings services from one
 * configuration, hands them out behind their interfaces and drives their simulated delays from the
 * frame clock. The constructor settles the options first, then the data folder, then the services,
 * since the later steps read what the earlier ones decided. The reachability flag is a
 * process-wide static rather than a member, so the destructor puts it back to true for whatever
 * runs next.
 */
#include "engine/platform/Platform.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/DataFile.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/platform/LocalAdvertising.h"
#include "engine/platform/LocalAnalytics.h"
#include "engine/platform/LocalConsent.h"
#include "engine/platform/LocalRemoteSettings.h"
#include "engine/platform/Network.h"

namespace engine {

Platform::Platform(Engine& engine, PlatformConfig config, const Options& options)
    : InstalledSystem(engine), config_(std::move(config)) {
    if (options.adsMode) config_.ads.mode = *options.adsMode;
    // The option can only take the network away: without it the configured value stands, even when
    // that is false.
    if (options.offline) config_.reachable = false;
    Network::reachable = config_.reachable;
    dataFolder_ = options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder;
    // What writers killed mid-write left behind (the settings store, saved layouts, the window size).
    for (const std::string& folder : {dataFolder_, DefaultDataFolder(), dataFolder_ + "/layouts"})
        DataFile::RemoveStaleTemps(folder);
    // ads_ stays null when the mode is off, so its users must test it; the other three services
    // are created in every mode.
    if (config_.ads.mode != "off") ads_ = std::make_unique<LocalAdvertising>(config_.ads);
    consent_ = std::make_unique<LocalConsent>(config_.ads.consentRequired);
    analytics_ = std::make_unique<LocalAnalytics>(dataFolder_);
    remote_ = std::make_unique<LocalRemoteSettings>((std::filesystem::path(dataFolder_) / "remote_settings.json").string(),
                                                    config_.remoteFetch, config_.remoteLatency);
}

Platform::~Platform() { Network::reachable = true; }

AdvertisingSdk* Platform::ads() const { return ads_.get(); }
ConsentSdk* Platform::consent() const { return consent_.get(); }
AnalyticsSdk* Platform::analytics() const { return analytics_.get(); }
// The analytics object is the attribution service too, so both pointers share one object and one
// lifetime.
AttributionSdk* Platform::attribution() const { return analytics_.get(); }
RemoteSettingsSdk* Platform::remoteSettings() const { return remote_.get(); }

std::string Platform::DefaultDataFolder() { return std::filesystem::path(PlayerPrefs::Path()).parent_path().string(); }

void Platform::LateAdvance(float) {
    double dt = Time::unscaledDeltaTime;
    if (ads_) ads_->Advance(dt);
    consent_->Advance(dt);
    remote_->Advance(dt);
}

}  // namespace engine
