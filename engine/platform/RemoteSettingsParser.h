#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Checks a remote-settings document against the game's defaults. Pure: no files, no log, no state, so a
// fuzzer can feed it anything. Each known key must have its default's kind (boolean, whole number, number,
// string) and lie within its range or length; a bad value keeps the default and adds one problem line.
// Unknown keys are dropped with one problem line. A document that is not a JSON object is a failed fetch.
struct RemoteSetting {
    nlohmann::json value;           // the default; its kind is the kind every fetched value must have
    std::optional<double> min, max; // numbers
    size_t maxLength = 256;         // strings
};
using RemoteDefaults = std::map<std::string, RemoteSetting>;

struct RemoteSettingsParse {
    bool ok = false;  // the document was a JSON object
    std::map<std::string, nlohmann::json> values;  // every default key, fetched or kept
    std::vector<std::string> problems;

    static RemoteSettingsParse Parse(const std::string& text, const RemoteDefaults& defaults);
};

}  // namespace engine
