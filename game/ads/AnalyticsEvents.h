/*
 * Gives each analytics event of the game a typed method, so that callers do not spell out names
 * and keys themselves. The inline methods end in one of two calls: LogEvent for something that
 * happened, SetUserProperty for a value that describes the player.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/data/Reflection.h"
#include "engine/platform/AnalyticsSdk.h"

// The game's analytics events, their parameter keys and value forms. One per process.
class AnalyticsEvents : public engine::Component {
    REFLECT_TYPE(AnalyticsEvents)
    static inline engine::Ref<AnalyticsEvents> instance;

    // The capitalised words are the text form of a flag; std::to_string would give "1" or "0"
    // instead.
    static std::string Bool(bool b) { return b ? "True" : "False"; }

    // Parameters are optional: events such as NativeClicked pass a name alone.
    void LogEvent(const std::string& name, const std::vector<engine::AnalyticsSdk::Parameter>& parameters = {});
    void SetUserProperty(const std::string& name, const std::string& value);

    void LevelStart(const std::string& level, bool restart, bool passed);
    void LevelPassed(const std::string& level, int timeSpent);
    void LevelFailed(const std::string& level, int timeSpent);
    void UiAppear(const std::string& screenName, const std::string& name);
    void ButtonClick(const std::string& screenName, const std::string& name);
    void UserChoise(const std::string& itemName);
    void NativeApiCall() { LogEvent("NativeApiCall"); }
    void NativeApiSuccess() { LogEvent("NativeApiSuccess"); }
    void NativeFailed() { LogEvent("NativeFailed"); }
    void NativeClicked() { LogEvent("NativeClicked"); }
    // Numbers travel as decimal text, because a user property takes a string: level 12 is sent as
    // "12".
    void LevelMax(int level) { SetUserProperty("level_max", std::to_string(level)); }
    void CurrentLevel(int level) { SetUserProperty("current_level", std::to_string(level)); }
    // Offered to the advertising glue; no screen of the game sends these yet.
    void InterstitialAdsSuccess(const std::string& placement) { LogEvent("interstitial_ads_success", {{"placement", placement}}); }
    // Sets a property under "last_placement" and logs no event, unlike InterstitialAdsSuccess,
    // which sends the placement as an event parameter.
    void LastPlacement(const std::string& placement) { SetUserProperty("last_placement", placement); }
    void TotalInterstitialAds(int count) { SetUserProperty("total_interstitial_ads", std::to_string(count)); }
    void TotalRewardedAds(int count) { SetUserProperty("total_rewarded_ads", std::to_string(count)); }

protected:
    void Awake() override;
    void OnDestroy() override;
};
