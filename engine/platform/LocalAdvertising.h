#pragma once
#include <memory>
#include <random>
#include <string>

#include "engine/core/Object.h"
#include "engine/platform/AdvertisingSdk.h"
#include "engine/platform/DelayQueue.h"
#include "engine/platform/PlatformConfig.h"

namespace engine {

class GameObject;
class LocalFullScreenAd;
class LocalBanner;

// The advertising SDK played by the game itself: loads answer after the configured latency and fill rate,
// a shown ad is a card drawn over everything by the game's UI (templates system/AdCard and system/AdBanner)
// with a countdown and a close button, and it raises opened, impression, paid and closed as a real one
// does. The game's clock is left alone (scripted runs and the pause of the battle screen own it); the card
// takes every tap while it covers the screen, and interstitials never come during a fight.
class LocalAdvertising : public AdvertisingSdk {
public:
    explicit LocalAdvertising(const AdsConfig& config, unsigned seed = 7);
    ~LocalAdvertising() override;

    void Initialize(InitDone done) override;
    void Load(AdFormat format, const std::string& unitId, LoadDone done) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId) override;
    void LoadNative(const std::string& unitId, NativeLoadHandlers handlers) override;
    void OpenAdInspector(std::function<void(const std::string& error)> done) override;

    // Unscaled seconds: ads count down while the game behind them is paused.
    void Advance(double dt);
    // Closes the shown full-screen ad as its close button does (false when none can close yet).
    bool CloseShown();
    bool showingFullScreen() const { return static_cast<bool>(shown_); }

    // What was shown, for the scripted runs' summary.
    struct Counts {
        int interstitial = 0, rewarded = 0, appOpen = 0, banner = 0, native = 0, failedToOpen = 0;
    };
    const Counts& counts() const { return counts_; }
    const AdsConfig& config() const { return config_; }

private:
    friend class LocalFullScreenAd;
    friend class LocalBanner;
    bool Fills();  // offline nothing fills, as with a real service
    std::string LoadError() const;
    void ShowFullScreen(const std::shared_ptr<LocalFullScreenAd>& ad, std::function<void(const std::string&, int)> rewarded);
    void UpdateCard();
    void FinishFullScreen();

    AdsConfig config_;
    std::mt19937 rng_;  // its own generator: showing ads must not change a battle's draws
    DelayQueue queue_;
    bool initialized_ = false;
    Counts counts_;
    int nextNative_ = 0;

    std::shared_ptr<LocalFullScreenAd> shown_;
    std::function<void(const std::string&, int)> rewarded_;
    Ref<GameObject> card_;
    double countdown_ = 0;
};

}  // namespace engine
