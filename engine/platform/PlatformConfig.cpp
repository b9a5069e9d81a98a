/*
 * Reads the platform configuration from JSON into plain structs and builds the store address from
 * it. FromJson walks the sections, and small readers check each value's kind and range; an absent
 * key or section leaves the default in place. A wrong value ends the whole read through the
 * context's Fail, so no half-read configuration is returned. StoreAddress checks its parts later,
 * when it is called, and answers with an empty string when they do not fit.
 */
#include "engine/platform/PlatformConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace engine {
namespace {
using nlohmann::json;

// Absent and wrong are different cases: a missing key gives the fallback, while a present key of
// another kind, null included, is an error.
std::string Text(const json& obj, const char* key, const std::string& fallback, CompileContext& ctx) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_string()) ctx.Fail(std::string("\"") + key + "\" must be a string, found " + JsonKind(obj[key]));
    return obj[key].get<std::string>();
}

float Number(const json& obj, const char* key, float fallback, float lo, float hi, CompileContext& ctx) {
    float v = ReadFloat(obj, key, fallback, ctx);
    // Written as a negated test so that NaN, which fails both comparisons, is rejected too. The
    // bounds are inclusive: a fillRate of 1 passes and 1.5 fails.
    if (!(v >= lo && v <= hi))
        ctx.Fail(std::string("\"") + key + "\" must be " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

const json& Section(const json& doc, const char* key, CompileContext& ctx) {
    // Static because a reference to it is returned. An absent section reads as an empty object, so
    // every key in it takes its fallback.
    static const json empty = json::object();
    // This test must come first: operator[] on a const json requires the key to exist.
    if (!doc.contains(key)) return empty;
    if (!doc[key].is_object()) ctx.Fail(std::string("\"") + key + "\" must be an object");
    return doc[key];
}

void ReadAds(const json& a, AdsConfig& ads, CompileContext& ctx) {
    CompileContext::Scope s(ctx, "ads");
    // The current value is passed as the fallback, which keeps the defaults written in AdsConfig
    // in one place.
    ads.mode = Text(a, "mode", ads.mode, ctx);
    if (ads.mode != "off" && ads.mode != "fill" && ads.mode != "fail") ctx.Fail("\"mode\" must be off, fill or fail");
    ads.fillRate = Number(a, "fillRate", ads.fillRate, 0, 1, ctx);
    ads.failToOpenRate = Number(a, "failToOpenRate", ads.failToOpenRate, 0, 1, ctx);
    ads.latency = Number(a, "latency", ads.latency, 0, 60, ctx);
    ads.initSeconds = Number(a, "initSeconds", ads.initSeconds, 0, 60, ctx);
    ads.interstitialSeconds = Number(a, "interstitialSeconds", ads.interstitialSeconds, 0, 60, ctx);
    ads.rewardedSeconds = Number(a, "rewardedSeconds", ads.rewardedSeconds, 0, 60, ctx);
    // Read as a float and cut to a whole number, so 2500.9 becomes 2500. The upper bound keeps the
    // conversion within range.
    ads.paidMicros = static_cast<long long>(Number(a, "paidMicros", static_cast<float>(ads.paidMicros), 0, 1e9f, ctx));
    ads.currency = Text(a, "currency", ads.currency, ctx);
    ads.testDeviceId = Text(a, "testDeviceId", ads.testDeviceId, ctx);
    ads.consentRequired = ReadBool(a, "consentRequired", ads.consentRequired, ctx);
    const json& units = Section(a, "units", ctx);
    ads.interstitialUnit = Text(units, "interstitial", "", ctx);
    ads.bannerUnit = Text(units, "banner", "", ctx);
    ads.rewardedUnit = Text(units, "rewarded", "", ctx);
    ads.nativeUnit = Text(units, "native", "", ctx);
    // Leaves the function, so a key read after the natives would be skipped whenever the list is
    // absent.
    if (!a.contains("natives")) return;
    if (!a["natives"].is_array()) ctx.Fail("\"natives\" must be a list");
    for (const json& n : a["natives"]) {
        if (!n.is_object()) ctx.Fail("\"natives\" entries must be objects");
        // The values fill the struct by position, so their order must match the members of
        // AdsConfig::Native.
        ads.natives.push_back({Text(n, "headline", "", ctx), Text(n, "body", "", ctx), Text(n, "callToAction", "", ctx),
                               Text(n, "advertiser", "", ctx), Text(n, "icon", "", ctx)});
    }
}
}  // namespace

PlatformConfig PlatformConfig::FromJson(const json& doc, const std::string& file) {
    CompileContext ctx(file);
    if (!doc.is_object()) ctx.Fail("expected an object");
    PlatformConfig c;
    const json& app = Section(doc, "app", ctx);
    c.appId = Text(app, "id", "", ctx);
    c.storePrefix = Text(app, "storePrefix", "", ctx);
    ReadAds(Section(doc, "ads", ctx), c.ads, ctx);
    const json& attr = Section(doc, "attribution", ctx);
    c.attributionToken = Text(attr, "appToken", "", ctx);
    c.attributionEnvironment = Text(attr, "environment", c.attributionEnvironment, ctx);
    c.attributionLog = Text(attr, "log", c.attributionLog, ctx);
    const json& remote = Section(doc, "remoteSettings", ctx);
    c.remoteFetch = Text(remote, "fetch", c.remoteFetch, ctx);
    // The mode is compared as text when a fetch starts and ends, so a misspelt one is stopped here
    // instead of acting as a failing fetch.
    if (c.remoteFetch != "file" && c.remoteFetch != "fail" && c.remoteFetch != "never")
        ctx.Fail("\"remoteSettings.fetch\" must be file, fail or never");
    c.remoteLatency = Number(remote, "latency", c.remoteLatency, 0, 60, ctx);
    c.remoteTimeout = Number(remote, "timeout", c.remoteTimeout, 0, 600, ctx);
    c.reachable = ReadBool(Section(doc, "network", ctx), "reachable", c.reachable, ctx);
    return c;
}

PlatformConfig PlatformConfig::Load(const std::string& file) { return FromJson(ReadJsonFile(file), file); }

// Only a web address made of the configured prefix and a plain identifier is ever opened.
std::string PlatformConfig::StoreAddress() const {
    // rfind with position 0 can match only at the start, so this tests the beginning of the
    // prefix. An empty prefix fails it.
    bool web = storePrefix.rfind("https://", 0) == 0 || storePrefix.rfind("http://", 0) == 0;
    // The character is taken as unsigned because isalnum is undefined for negative values.
    // Letters, digits, dots, underscores and hyphens pass, so "com.example.game" is accepted and
    // "a/b" is not.
    bool plainId = !appId.empty() && appId.size() <= 128 && std::all_of(appId.begin(), appId.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '.' || ch == '_' || ch == '-';
    });
    // Turns away spaces, control characters, quotes, backslashes, backticks and any byte outside
    // ASCII.
    bool plainPrefix = std::none_of(storePrefix.begin(), storePrefix.end(), [](unsigned char ch) {
        return ch <= ' ' || ch == '"' || ch == '\'' || ch == '\\' || ch == '`' || ch >= 0x7f;
    });
    if (!web || !plainId || !plainPrefix) return "";
    // Nothing is put between the two, so the prefix must end with its own separator, such as
    // "id=".
    return storePrefix + appId;
}

}  // namespace engine
