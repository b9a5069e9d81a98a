/*
 * Turns each analytics or attribution call into one JSON object tagged by "type", which Write
 * stamps with the time and appends to a size-limited file, then puts a readable line in the log.
 * Both interfaces share that file, so their lines stand in call order. Start must come before
 * revenue is reported, while events and user properties need no start.
 */
#include "engine/platform/LocalAnalytics.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
using nlohmann::json;

LocalAnalytics::LocalAnalytics(const std::string& dataFolder, std::uintmax_t maxBytes)
    : file_((std::filesystem::path(dataFolder) / "analytics.jsonl").string(), maxBytes) {}

// Game time, not the wall clock: the same run writes the same lines.
void LocalAnalytics::Write(json line) {
    // Rounded to whole milliseconds: 1.23456 s is stored as 1.235.
    line["time"] = std::round(static_cast<double>(Time::unscaledTime) * 1000.0) / 1000.0;
    file_.Append(line);
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    json params = json::object();
    std::string text;
    // If a key is repeated, the JSON object keeps its last value while the log text shows each
    // one.
    for (const auto& [key, value] : parameters) {
        params[key] = value;
        // Strings go into the log bare, since dump() would put quotes around them.
        text += " " + key + "=" + (value.is_string() ? value.get<std::string>() : value.dump());
    }
    Write({{"type", "event"}, {"name", name}, {"params", params}});
    Log::Info("analytics: " + name + text);
}

void LocalAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Write({{"type", "user_property"}, {"name", name}, {"value", value}});
    Log::Info("User property '" + name + "' set to '" + value + "'.");
}

void LocalAnalytics::Start(const std::string& appToken, const std::string& environment, const std::string& logLevel) {
    started_ = true;
    // Only whether a token was given is kept and written.
    hasToken_ = !appToken.empty();
    Write({{"type", "attribution_start"}, {"environment", environment}, {"log", logLevel}, {"token_set", hasToken_}});
    Log::Info("attribution: started in the " + environment + " environment" + (hasToken_ ? "" : " without an app token"));
}

void LocalAnalytics::TrackAdRevenue(const Revenue& r) {
    // The report is not queued, so a later Start does not bring it back.
    if (!started_) {
        Log::Warning("attribution: revenue reported before start; dropped");
        return;
    }
    Write({{"type", "revenue"}, {"source", r.source}, {"amount", r.amount}, {"currency", r.currency},
           {"network", r.network}, {"placement", r.placement}});
    Log::Info("attribution: ad revenue " + std::to_string(r.amount) + " " + r.currency + " from " + r.source);
}

}  // namespace engine
