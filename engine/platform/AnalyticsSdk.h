#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// The analytics service as the game sees it: named events with ordered parameters, and user properties.
class AnalyticsSdk {
public:
    using Parameter = std::pair<std::string, nlohmann::json>;  // a string, or a number where the event says so
    virtual ~AnalyticsSdk() = default;
    virtual void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The attribution service: started once with its app token, then told of ad revenue.
class AttributionSdk {
public:
    struct Revenue {
        std::string source;  // which advertising SDK paid
        double amount = 0;
        std::string currency;
        std::string network, unit, placement;
    };
    virtual ~AttributionSdk() = default;
    virtual void Start(const std::string& appToken, const std::string& environment, const std::string& logLevel) = 0;
    virtual void TrackAdRevenue(const Revenue& revenue) = 0;
    virtual bool started() const = 0;
};

}  // namespace engine
