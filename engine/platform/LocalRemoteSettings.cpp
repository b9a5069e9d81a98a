#include "engine/platform/LocalRemoteSettings.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"
#include "engine/data/JsonFile.h"

namespace engine {

void LocalRemoteSettings::SetDefaults(const RemoteDefaults& defaults) {
    defaults_ = defaults;
    // Only missing keys are filled, so calling this again leaves activated values in place.
    for (const auto& [key, d] : defaults)
        if (!active_.count(key)) active_[key] = d.value;
}

std::shared_ptr<RemoteSettingsSdk::FetchTask> LocalRemoteSettings::FetchAsync(double, std::function<void()> ended) {
    auto task = std::make_shared<FetchTask>();
    // The returned task stays pending and the callback is never called, so the caller needs its
    // own timeout.
    if (mode_ == "never") return task;
    queue_.After(latency_, [this, task, ended = std::move(ended)] { Finish(task, ended); });
    return task;
}

void LocalRemoteSettings::Finish(const std::shared_ptr<FetchTask>& task, const std::function<void()>& ended) {
    task->completed = true;
    task->fetchTime = queue_.now();
    last_ = FetchStatus::Failure;
    if (mode_ == "file") {
        std::string text, err;
        std::error_code ec;
        // A dangling link is not a missing file: it is set aside below like any other odd entry.
        if (std::filesystem::symlink_status(file_, ec).type() == std::filesystem::file_type::not_found) {
            // Nothing published yet, the first run's normal case: the fetch succeeds and the defaults stay.
            fetched_.clear();
            last_ = FetchStatus::Success;
        } else if (!DataFile::Read(file_, text, JsonFile::kMaxBytes, err)) {
            // One that is not a regular file or too large was set aside, with a line of its own.
            if (!err.empty()) Log::Warning("remote settings: " + err);
        } else {
            RemoteSettingsParse parsed = RemoteSettingsParse::Parse(text, defaults_);
            for (const std::string& p : parsed.problems) Log::Warning("remote settings: " + p);
            if (parsed.ok) {
                fetched_ = parsed.values;
                last_ = FetchStatus::Success;
            }
        }
    }
    task->status = last_;
    if (ended) ended();
}

void LocalRemoteSettings::ActivateAsync(std::function<void()> done) {
    queue_.After(0, [this, done = std::move(done)] {
        // Before the first successful fetch there is nothing to copy, but the callback still runs.
        for (const auto& [key, value] : fetched_) active_[key] = value;
        if (done) done();
    });
}

nlohmann::json LocalRemoteSettings::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    // An unknown key gives JSON null.
    return it == active_.end() ? nlohmann::json() : it->second;
}

}  // namespace engine
