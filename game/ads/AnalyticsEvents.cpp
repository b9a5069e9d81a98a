/*
 * Turns game events into named analytics calls with text parameters. The event methods build their
 * parameter list and hand it to LogEvent, which forwards it to the platform. The component keeps a
 * single instance across scenes, but sending does not use that instance.
 */
#include "game/ads/AnalyticsEvents.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

REFLECT(AnalyticsEvents, engine::Component) {}

void AnalyticsEvents::Awake() {
    if (instance && instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
}

void AnalyticsEvents::OnDestroy() {
    // A duplicate's removal must not clear the survivor.
    if (instance.get() == this) instance.Reset();
}

void AnalyticsEvents::LogEvent(const std::string& name, const std::vector<engine::AnalyticsSdk::Parameter>& parameters) {
    // Without a platform the event is dropped silently, not queued.
    if (engine::Platform::Exists()) engine::Platform::Get().analytics()->LogEvent(name, parameters);
}

void AnalyticsEvents::SetUserProperty(const std::string& name, const std::string& value) {
    if (engine::Platform::Exists()) engine::Platform::Get().analytics()->SetUserProperty(name, value);
}

void AnalyticsEvents::LevelStart(const std::string& level, bool restart, bool passed) {
    LogEvent("level_start", {{"level", level}, {"restart", Bool(restart)}, {"passed", Bool(passed)}});
}

void AnalyticsEvents::LevelPassed(const std::string& level, int timeSpent) {
    // Numbers travel as text: a timeSpent of 42 is sent as "42".
    LogEvent("level_passed", {{"level", level}, {"time_spent", std::to_string(timeSpent)}});
}

void AnalyticsEvents::LevelFailed(const std::string& level, int timeSpent) {
    LogEvent("level_failed ", {{"level", level}, {"time_spent", std::to_string(timeSpent)}});
}

void AnalyticsEvents::UiAppear(const std::string& screenName, const std::string& name) {
    LogEvent("ui_appear", {{"screen_name", screenName}, {"name", name}});
}

void AnalyticsEvents::ButtonClick(const std::string& screenName, const std::string& name) {
    LogEvent("button_click", {{"screen_name", screenName}, {"name", name}});
}

// LogEvent passes names on unchanged, so altering this spelling would send a different event.
void AnalyticsEvents::UserChoise(const std::string& itemName) { LogEvent("UserChoise", {{"ItemName", itemName}}); }
