#pragma once
#include "engine/platform/AnalyticsSdk.h"
#include "engine/platform/JsonLinesFile.h"

namespace engine {

// Analytics and attribution kept on this machine: every event, user property and revenue report is one
// JSON line in the data folder (analytics.jsonl, rotated at 1 MB) and one line in the log. The attribution
// token is held, never written anywhere.
class LocalAnalytics : public AnalyticsSdk, public AttributionSdk {
public:
    explicit LocalAnalytics(const std::string& dataFolder, std::uintmax_t maxBytes = JsonLinesFile::kDefaultMaxBytes);

    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;

    void Start(const std::string& appToken, const std::string& environment, const std::string& logLevel) override;
    void TrackAdRevenue(const Revenue& revenue) override;
    bool started() const override { return started_; }

    const JsonLinesFile& file() const { return file_; }

private:
    void Write(nlohmann::json line);
    JsonLinesFile file_;
    bool started_ = false;
    bool hasToken_ = false;
};

}  // namespace engine
