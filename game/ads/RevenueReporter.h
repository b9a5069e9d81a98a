#pragma once
#include <string>

#include "engine/data/Reflection.h"
#include "engine/platform/AdvertisingSdk.h"

// Reports ad revenue to the attribution service, which it starts once per process with the configured
// app token (never logged).
class RevenueReporter : public engine::Component {
    REFLECT_TYPE(RevenueReporter)
    static inline engine::Ref<RevenueReporter> Instance;
    static constexpr const char* kAdvertisingSource = "local_ads";
    static constexpr const char* kMediationSource = "local_mediation";

    std::string environment = "sandbox";
    std::string log = "info";

    void HandleAdPaidEvent(const engine::AdValue& adValue);
    void OnMediationAdRevenuePaidEvent(const std::string& adUnitName, double revenueUsd, const std::string& network,
                                       const std::string& placement);

protected:
    void Awake() override;
    void OnDestroy() override;
};
