#pragma once
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/platform/RemoteSettingsParser.h"

namespace engine {

// The remote-settings service: a fetch that ends (or never does), then activation of what it fetched.
class RemoteSettingsSdk {
public:
    enum class FetchStatus { Pending, Success, Failure };
    struct FetchTask {
        bool completed = false;
        FetchStatus status = FetchStatus::Pending;
        double fetchTime = 0;  // game seconds when the fetch ended
    };
    virtual ~RemoteSettingsSdk() = default;
    virtual void SetDefaults(const RemoteDefaults& defaults) = 0;
    // The task fills in when the fetch ends; the callback runs then, on the main thread.
    virtual std::shared_ptr<FetchTask> FetchAsync(double cacheExpirationSeconds, std::function<void()> ended) = 0;
    virtual FetchStatus lastFetchStatus() const = 0;
    virtual void ActivateAsync(std::function<void()> done) = 0;
    // The active value of a key: the default until a fetch has been activated.
    virtual nlohmann::json GetValue(const std::string& key) const = 0;
};

}  // namespace engine
