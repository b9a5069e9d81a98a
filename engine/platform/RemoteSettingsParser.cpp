/*
 * Merges a settings document into a full set of defaults, one key at a time. Parse starts from the
 * defaults, stops early if the text as a whole is unusable, and then lets Check decide for each
 * known key whether the new value replaces the old. Problems are collected as text and left for
 * the caller to report.
 */
#include "engine/platform/RemoteSettingsParser.h"

#include <cmath>

#include "engine/data/JsonFile.h"

namespace engine {
namespace {
using nlohmann::json;

std::string Kind(const json& v) {
    if (v.is_boolean()) return "true or false";
    // Must come before the general number test, which is true for whole numbers as well.
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    return v.type_name();
}

// Empty when `v` may replace the default `d`, otherwise what is wrong with it.
std::string Check(const json& v, const RemoteSetting& d) {
    const json& want = d.value;
    // The match is one-sided for numbers: a default of 0.5 accepts 3, but a default of 5 rejects
    // 5.0. A default that is null, a list or an object matches nothing.
    bool sameKind = (want.is_boolean() && v.is_boolean()) || (want.is_string() && v.is_string()) ||
                    (want.is_number_integer() && v.is_number_integer()) ||
                    (want.is_number_float() && v.is_number());
    if (!sameKind) return "expected " + Kind(want) + ", found " + Kind(v);
    if (v.is_number()) {
        double x = v.get<double>();
        // NaN would slip through both range comparisons below, so it is turned away first.
        if (!std::isfinite(x)) return "not a finite number";
        // The bounds are inclusive, and one that is not set is not checked.
        if ((d.min && x < *d.min) || (d.max && x > *d.max))
            return "out of range " + json(d.min.value_or(-INFINITY)).dump() + " to " + json(d.max.value_or(INFINITY)).dump();
    }
    if (v.is_string() && v.get_ref<const std::string&>().size() > d.maxLength)
        return "longer than " + std::to_string(d.maxLength) + " characters";
    return "";
}
}  // namespace

RemoteSettingsParse RemoteSettingsParse::Parse(const std::string& text, const RemoteDefaults& defaults) {
    RemoteSettingsParse out;
    // Filled before anything can fail, so even the early returns give a value for every default
    // key.
    for (const auto& [key, d] : defaults) out.values[key] = d.value;
    // The size and depth caps of every file the game reads: a deep document would exhaust the stack.
    if (text.size() > JsonFile::kMaxBytes || JsonFile::Depth(text) > JsonFile::kMaxDepth) {
        out.problems.push_back(text.size() > JsonFile::kMaxBytes ? "larger than 8 MiB" : "nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels");
        return out;
    }
    // The last argument turns exceptions off; a syntax error gives a discarded value instead.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.problems.push_back(doc.is_discarded() ? "not valid JSON" : std::string("expected an object, found ") + doc.type_name());
        return out;
    }
    // Set before the values are checked: a bad value does not make the document fail.
    out.ok = true;
    int unknown = 0;
    for (const auto& [key, value] : doc.items()) {
        auto d = defaults.find(key);
        if (d == defaults.end()) {
            ++unknown;
            continue;
        }
        if (std::string why = Check(value, d->second); !why.empty()) {
            // With a default of 5 and a range of 1 to 10, a fetched 12 adds "out of range 1.0 to
            // 10.0; keeping 5".
            out.problems.push_back("\"" + key + "\": " + why + "; keeping " + d->second.value.dump());
            continue;
        }
        out.values[key] = value;
    }
    // Unknown keys are counted, not named, so a document full of them adds a single line.
    if (unknown > 0) out.problems.push_back(std::to_string(unknown) + " unknown key(s) ignored");
    return out;
}

}  // namespace engine
