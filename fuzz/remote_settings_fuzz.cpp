// Remote-settings documents as the fetch may hand them over: any bytes give the defaults or checked values,
// and values that were taken, written back as a document and read again, are taken again unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/platform/RemoteSettingsParser.h"
#include "game/ads/RemoteSettings.h"

namespace {
// The game's own keys, and one of each other kind a key may have, so every check is reached.
engine::RemoteDefaults Defaults() {
    engine::RemoteDefaults d = RemoteSettings::Defaults();
    d["count"] = {nlohmann::json(3), -5.0, 10.0, 256};
    d["name"] = {nlohmann::json("hi"), std::nullopt, std::nullopt, 8};
    d["free"] = {nlohmann::json(0.5), std::nullopt, std::nullopt, 256};
    return d;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const engine::RemoteDefaults defaults = Defaults();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::RemoteSettingsParse first = engine::RemoteSettingsParse::Parse(text, defaults);
    if (first.values.size() != defaults.size()) std::abort();  // every key keeps a value, fetched or not
    if (!first.ok) return 0;
    nlohmann::json saved = nlohmann::json::object();
    for (const auto& [key, value] : first.values) saved[key] = value;
    engine::RemoteSettingsParse second = engine::RemoteSettingsParse::Parse(saved.dump(), defaults);
    if (!second.ok || !second.problems.empty() || second.values != first.values) std::abort();
    return 0;
}
