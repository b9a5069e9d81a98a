/*
 * Turns placement lists into JSON and back. Parse checks entries in order, stops at the first bad
 * one and leaves those before it in out; ToJson writes without checks.
 */
#include "game/sandbox/PlaceList.h"

#include <cmath>
#include <limits>

using nlohmann::json;

// A double beyond the float range stays as it is, since casting it would be undefined; Parse then
// refuses it.
double PlaceList::AsFloat(double d) {
    return std::fabs(d) <= std::numeric_limits<float>::max() ? static_cast<double>(static_cast<float>(d)) : d;
}

std::string PlaceList::Parse(const json& place, const std::string& file, std::vector<Entry>& out) {
    if (!place.is_array()) return file + ": \"place\" must be a list";
    for (size_t i = 0; i < place.size(); ++i) {
        const json& p = place[i];
        std::string where = file + ": place[" + std::to_string(i) + "]";
        if (!p.is_object() || !p.contains("item") || !p["item"].is_string())
            return where + ": needs \"item\" naming an item";
        if (!p.value("x", json(0)).is_number() || !p.value("y", json(0)).is_number())
            return where + ": \"x\" and \"y\" must be numbers";
        // A missing coordinate counts as 0, which is in range, so the messages below quote only
        // keys that exist.
        double x = AsFloat(p.value("x", 0.0)), y = AsFloat(p.value("y", 0.0));
        // Negated so that NaN, for which <= is false, is refused too.
        if (!(std::fabs(x) <= kFieldHalfWidth))
            return where + ": \"x\" " + p["x"].dump() + " is off the battlefield (-" + std::to_string(int(kFieldHalfWidth)) +
                   " to " + std::to_string(int(kFieldHalfWidth)) + ")";
        if (!(y >= -kFieldHeight && y <= kFieldHeight))
            return where + ": \"y\" " + p["y"].dump() + " is off the battlefield (up to " + std::to_string(int(kFieldHeight)) + ")";
        out.push_back({p["item"].get<std::string>(), static_cast<float>(x), static_cast<float>(y)});
    }
    return "";
}

json PlaceList::ToJson(const std::vector<Entry>& place) {
    json out = json::array();
    for (const Entry& p : place) out.push_back({{"item", p.item}, {"x", p.x}, {"y", p.y}});
    return out;
}
