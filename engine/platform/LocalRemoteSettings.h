#pragma once
#include <string>

#include "engine/platform/DelayQueue.h"
#include "engine/platform/RemoteSettingsSdk.h"

namespace engine {

// Remote settings read from remote_settings.json in the data folder after a simulated delay. A missing file
// is a service with nothing published (the fetch succeeds, the defaults stay); a broken one is a failed
// fetch; "fail" fails every fetch and "never" never ends one. Each bad value keeps its default and is
// reported in one log line.
class LocalRemoteSettings : public RemoteSettingsSdk {
public:
    LocalRemoteSettings(std::string file, std::string mode, double latency)
        : file_(std::move(file)), mode_(std::move(mode)), latency_(latency) {}

    void SetDefaults(const RemoteDefaults& defaults) override;
    std::shared_ptr<FetchTask> FetchAsync(double cacheExpirationSeconds, std::function<void()> ended) override;
    FetchStatus lastFetchStatus() const override { return last_; }
    void ActivateAsync(std::function<void()> done) override;
    nlohmann::json GetValue(const std::string& key) const override;

    void Advance(double dt) { queue_.Advance(dt); }

private:
    void Finish(const std::shared_ptr<FetchTask>& task, const std::function<void()>& ended);
    std::string file_, mode_;
    double latency_;
    DelayQueue queue_;
    RemoteDefaults defaults_;
    std::map<std::string, nlohmann::json> fetched_, active_;
    FetchStatus last_ = FetchStatus::Pending;
};

}  // namespace engine
