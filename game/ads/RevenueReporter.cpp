/*
 * Passes ad revenue to the attribution service. Awake keeps one copy across scenes and starts the
 * service if it is not yet running; the two handlers then turn their input into revenue records
 * under different source names. Without a service, nothing is sent.
 */
#include "game/ads/RevenueReporter.h"

#include "engine/core/Engine.h"
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/Platform.h"

REFLECT(RevenueReporter, engine::Component) {
    t.Field("environment", &RevenueReporter::environment).Field("log", &RevenueReporter::log);
}

namespace {
engine::AttributionSdk* Attribution() { return engine::Platform::Exists() ? engine::Platform::Get().attribution() : nullptr; }
}  // namespace

void RevenueReporter::Awake() {
    // A later copy removes its whole game object and returns before touching the service.
    if (Instance && Instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    if (engine::AttributionSdk* sdk = Attribution())
        if (!sdk->started()) sdk->Start(engine::Platform::Get().config().attributionToken, environment, log);
}

void RevenueReporter::OnDestroy() {
    // A discarded copy must not clear the reference to the surviving one.
    if (Instance.get() == this) Instance.Reset();
}

void RevenueReporter::HandleAdPaidEvent(const engine::AdValue& adValue) {
    // The value comes in millionths, so 2500000 becomes 2.5. Casting before the division keeps the
    // fraction: 1500 gives 0.0015.
    if (engine::AttributionSdk* sdk = Attribution())
        sdk->TrackAdRevenue({kAdvertisingSource, static_cast<double>(adValue.valueMicros) / 1000000.0, adValue.currencyCode, "", "", ""});
}

void RevenueReporter::OnMediationAdRevenuePaidEvent(const std::string& adUnitName, double revenueUsd,
                                                    const std::string& network, const std::string& placement) {
    if (engine::AttributionSdk* sdk = Attribution())
        sdk->TrackAdRevenue({kMediationSource, revenueUsd, "USD", network, adUnitName, placement});
}
