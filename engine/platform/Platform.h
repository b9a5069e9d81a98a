#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/InstalledSystem.h"
#include "engine/platform/PlatformConfig.h"

namespace engine {

class AdvertisingSdk;
class AnalyticsSdk;
class AttributionSdk;
class ConsentSdk;
class RemoteSettingsSdk;
class LocalAdvertising;
class LocalAnalytics;
class LocalConsent;
class LocalRemoteSettings;

// The outside services the game reaches, each behind its interface with one local implementation, and
// their clock (unscaled frame time, so they run on while the game is paused).
class Platform : public InstalledSystem<Platform> {
public:
    struct Options {
        std::optional<std::string> adsMode;  // --ads off|fill|fail
        bool offline = false;                // --offline
        std::string dataFolder;              // empty: beside the settings store
    };
    Platform(Engine& engine, PlatformConfig config, const Options& options);
    ~Platform() override;

    const PlatformConfig& config() const { return config_; }
    const std::string& dataFolder() const { return dataFolder_; }

    // Null when advertising is off.
    AdvertisingSdk* ads() const;
    LocalAdvertising* localAds() const { return ads_.get(); }
    ConsentSdk* consent() const;
    LocalConsent* localConsent() const { return consent_.get(); }
    AnalyticsSdk* analytics() const;
    AttributionSdk* attribution() const;
    RemoteSettingsSdk* remoteSettings() const;

    // The folder of the settings store: $XDG_DATA_HOME/battle-sandbox or ~/.local/share/battle-sandbox.
    static std::string DefaultDataFolder();

    void LateAdvance(float dt) override;

private:
    PlatformConfig config_;
    std::string dataFolder_;
    std::unique_ptr<LocalAdvertising> ads_;
    std::unique_ptr<LocalConsent> consent_;
    std::unique_ptr<LocalAnalytics> analytics_;
    std::unique_ptr<LocalRemoteSettings> remote_;
};

}  // namespace engine
