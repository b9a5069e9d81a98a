#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

// How the local advertising service behaves: "off" (no service), "fill" (loads succeed at fillRate) or
// "fail" (every load fails).
struct AdsConfig {
    std::string mode = "off";
    float fillRate = 1;       // chance that a load brings an ad
    float failToOpenRate = 0; // chance that a loaded full-screen ad cannot open
    float latency = 0.5f;     // seconds a load takes
    float initSeconds = 0.5f; // seconds the SDK takes to start
    float interstitialSeconds = 5, rewardedSeconds = 5;  // countdown before the close button
    long long paidMicros = 2500;  // revenue of one impression
    std::string currency = "USD";
    std::string interstitialUnit, bannerUnit, rewardedUnit, nativeUnit;
    std::string testDeviceId;
    bool consentRequired = false;
    struct Native {
        std::string headline, body, callToAction, advertiser, icon;
    };
    std::vector<Native> natives;
};

// Everything outside the game that it is configured with (content/config.json): store page, advertising,
// attribution, remote settings and the network. Tokens, unit identifiers and addresses stay here and are
// never written to a log.
struct PlatformConfig {
    std::string appId;
    std::string storePrefix;
    AdsConfig ads;
    std::string attributionToken;
    std::string attributionEnvironment = "sandbox";
    std::string attributionLog = "info";
    std::string remoteFetch = "file";  // "file" (read remote_settings.json), "fail", "never"
    float remoteLatency = 0.3f;
    float remoteTimeout = 5;           // seconds the game waits before starting advertising anyway
    bool reachable = true;

    // Reads the configuration; a wrong value throws ContentError naming the file and the key.
    static PlatformConfig FromJson(const nlohmann::json& doc, const std::string& file);
    static PlatformConfig Load(const std::string& file);
    // The store page: the configured prefix and the app identifier, or empty when either is unusable.
    std::string StoreAddress() const;
};

}  // namespace engine
