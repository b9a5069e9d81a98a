/*
 * Turns a battle file's JSON into a checked BattleScript and writes one back as JSON. Text goes
 * from Parse to ParseText, which checks the top-level fields and then hands the lists of taps,
 * buys and screenshots to their own parsers. An empty string means success; otherwise the result
 * is a message that starts with the file name. The output script is filled along the way, so after
 * an error it may be half set. ToJson uses the field names ParseText accepts, so both must change
 * together.
 */
#include "app/BattleScript.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>

#include <SDL2/SDL_keyboard.h>

#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/mods/ModPacks.h"
#include "game/sandbox/LayoutStore.h"

using nlohmann::json;

std::string BattleScript::Parse(const std::string& file, BattleScript& out) {
    std::string text, err;
    if (!engine::JsonFile::ReadText(file, text, err)) {
        // The match is on the exact wording ReadText gives for this failure; other errors keep
        // their own text after the file name.
        if (err == "cannot be read") return "cannot read the battle file " + file;
        return file + ": " + err;
    }
    return ParseText(text, file, out);
}

namespace {
// Reads an optional number field; an error names the field.
bool NumberField(const json& doc, const char* key, double& out, std::string& err, const std::string& file) {
    // False means either absent or of the wrong type, and only err tells them apart. In both cases
    // out keeps its old value, so callers must use it only after true and look at err later.
    if (!doc.contains(key)) return false;
    if (!doc[key].is_number()) {
        err = file + ": \"" + key + "\" must be a number";
        return false;
    }
    out = BattleScript::AsFloat(doc[key].get<double>());
    return true;
}
}  // namespace

// Numbers are kept as floats: checks see the value as stored, so a file written back reads the same.
double BattleScript::AsFloat(double d) { return PlaceList::AsFloat(d); }

std::string BattleScript::ParseText(const std::string& text, const std::string& file, BattleScript& out) {
    // Depth is measured on the raw text, before a document is built from it.
    if (engine::JsonFile::Depth(text) > engine::JsonFile::kMaxDepth)
        return file + ": nested deeper than " + std::to_string(engine::JsonFile::kMaxDepth) + " levels";
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next check
    // turns into a message.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) return file + ": not valid JSON";
    if (!doc.is_object()) return file + ": expected an object with \"place\"";
    static const char* kKeys[] = {"seed", "seconds", "fight_at", "after_end", "scene", "place", "taps", "screenshots",
                                  "level", "buys", "layout", "format", "replay",
                                  engine::JsonFile::kCheckKey};  // a saved layout's or replay's checksum
    // A misspelt field such as "second" is an error, since ignoring it would quietly leave the
    // default in force. A new field must be added to kKeys as well as read below.
    for (auto& item : doc.items()) {
        const std::string& key = item.key();
        if (std::find_if(std::begin(kKeys), std::end(kKeys), [&](const char* k) { return key == k; }) == std::end(kKeys))
            return file + ": unknown field \"" + key + "\"";
    }
    std::string err;
    double v = 0;
    if (doc.contains("seed")) {
        if (std::string e = ParseSeed(doc["seed"], out.seed); !e.empty()) return file + ": " + e;
    }
    if (NumberField(doc, "seconds", v, err, file)) {
        // The range is written as a negated test so that NaN, which fails every comparison, is
        // refused too.
        if (!(v > 0 && v <= 3600)) return file + ": \"seconds\" must be above 0 and at most 3600";
        out.seconds = static_cast<float>(v);
    }
    if (NumberField(doc, "fight_at", v, err, file)) {
        if (!(v >= 0 && v <= kMaxTime)) return file + ": \"fight_at\" must be 0 to 3600 seconds";
        out.fightAt = static_cast<float>(v);
    }
    if (NumberField(doc, "after_end", v, err, file)) {
        if (!(v >= 0 && v <= 600)) return file + ": \"after_end\" must be 0 to 600 seconds";
        out.afterEnd = static_cast<float>(v);
    }
    if (NumberField(doc, "scene", v, err, file)) {
        // The whole-number test sees the float value, so 2.00000001 has already become 2 and
        // passes. The upper limit keeps the cast to int in range.
        if (v < 0 || v != std::floor(v) || v > 1000) return file + ": \"scene\" must be a whole scene number, 0 or more";
        out.scene = static_cast<int>(v);
    }
    if (NumberField(doc, "level", v, err, file)) {
        if (v < 0 || v != std::floor(v) || v > 1e6) return file + ": \"level\" must be a level number, 0 or more";
        out.level = static_cast<int>(v);
    }
    // Type errors from the number fields above are collected in err and reported here, so a range
    // error in a later field is returned first.
    if (!err.empty()) return err;
    if (doc.contains("place"))
        if (std::string e = PlaceList::Parse(doc["place"], file, out.place); !e.empty()) return e;
    if (doc.contains("layout")) {
        if (!doc["layout"].is_string() || !LayoutStore::ValidName(doc["layout"].get<std::string>()))
            return file + ": \"layout\" must name a saved layout (letters, digits, - and _)";
        // The test is on the parsed list, not on the key being there: ToJson writes an empty
        // "place" beside a layout, and such a file must still load. It also means that out should
        // arrive with no placements in it.
        if (!out.place.empty()) return file + ": \"layout\" and \"place\" cannot both set the armies";
        out.layout = doc["layout"].get<std::string>();
    }
    if (doc.contains("format") || doc.contains("replay")) {
        // fightAt is optional, so this asks whether it was given: a "fight_at" of 0 also conflicts
        // with a replay.
        if (!out.place.empty() || out.layout || out.fightAt)
            return file + ": a replay lays out its own armies and presses Fight itself (no \"place\", \"layout\" or \"fight_at\")";
        Replay replay;
        // The replay is read from the whole document, not just its own field, and reaches out only
        // once it has parsed without error.
        if (std::string e = Replay::FromDocument(doc, replay); !e.empty()) return file + ": " + e;
        out.replay = std::move(replay);
    }
    if (std::string e = ParseTaps(doc, file, out); !e.empty()) return e;
    if (std::string e = ParseBuys(doc, file, out); !e.empty()) return e;
    return ParseShots(doc, file, out);
}

// The caller must have checked that v is a number, because get throws on other types. The limit
// applies to the float value, so 3600.0001 rounds to 3600 and passes.
bool BattleScript::TimeOk(const json& v) {
    double t = AsFloat(v.get<double>());
    return t >= 0 && t <= kMaxTime;
}

// Whole numbers from 0 to 2^64 - 1, given as an integer or as a whole float below 2^64.
std::string BattleScript::ParseSeed(const json& v, uint64_t& out) {
    const std::string bad = "\"seed\" must be a whole number from 0 to 18446744073709551615";
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // as well, so this test has to come first for the next one to mean negative.
    if (v.is_number_unsigned()) {
        out = v.get<uint64_t>();
        return "";
    }
    if (v.is_number_integer()) return bad;  // negative
    if (!v.is_number()) return "\"seed\" must be a number";
    double d = v.get<double>();
    // The bound is 2^64 itself with a strict comparison, because a double cannot hold 2^64 - 1 and
    // casting 2^64 or more to uint64_t is undefined. A seed of 1e3 passes as 1000, while 1.5 fails
    // the floor test.
    if (!(d >= 0 && d < 18446744073709551616.0) || d != std::floor(d)) return bad;
    out = static_cast<uint64_t>(d);
    return "";
}

// Timed entries are kept in time order, so a script may list them as it likes.
std::string BattleScript::ParseTaps(const json& doc, const std::string& file, BattleScript& out) {
    if (!doc.contains("taps")) return "";
    if (!doc["taps"].is_array()) return file + ": \"taps\" must be a list";
    for (size_t i = 0; i < doc["taps"].size(); ++i) {
        Tap tap;
        if (std::string err = ParseTap(doc["taps"][i], file + ": taps[" + std::to_string(i) + "]", tap); !err.empty())
            return err;
        out.taps.push_back(tap);
    }
    // Sorting waits until all entries are parsed, so the index in an error message is the position
    // in the file. The stable sort leaves taps with equal times in the order written.
    std::stable_sort(out.taps.begin(), out.taps.end(), [](const Tap& a, const Tap& b) { return a.at < b.at; });
    return "";
}

// Splits the chord at each plus sign: "ctrl+z" gives the left Ctrl code, then the code for z. One
// empty or unknown name makes the whole result empty, which ParseTap treats as an error.
std::vector<int> BattleScript::KeyCodes(const std::string& keys) {
    std::vector<int> out;
    size_t from = 0;
    // The loop also runs when from equals the length, so "ctrl+" reaches its empty last name and
    // is refused instead of passing as ctrl alone.
    while (from <= keys.size()) {
        size_t plus = keys.find('+', from);
        std::string name = keys.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
        SDL_Keycode code = name == "ctrl" ? SDLK_LCTRL : name == "shift" ? SDLK_LSHIFT : SDL_GetKeyFromName(name.c_str());
        if (name.empty() || code == SDLK_UNKNOWN) return {};
        out.push_back(code);
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return out;
}

// A tap: a touch at a screen point or on a UI object (held for "hold" seconds), a right click, or keys.
std::string BattleScript::ParseTap(const json& t, const std::string& where, Tap& tap) {
    if (!t.is_object() || !t.contains("at") || !t["at"].is_number()) return where + ": needs \"at\", a time";
    if (!TimeOk(t["at"])) return where + ": \"at\" must be 0 to 3600 seconds";
    tap.at = t["at"].get<float>();
    // One way to tap: a tap naming two would silently use one of them.
    const int ways = int(t.contains("key")) + int(t.contains("ui")) + int(t.contains("x") || t.contains("y"));
    // Either coordinate alone counts as the point way, so "x" beside "ui" is refused even without
    // "y".
    if (ways > 1) return where + ": give one of \"key\", \"ui\" or \"x\" and \"y\", not several";
    if (t.contains("key")) {
        if (!t["key"].is_string() || KeyCodes(t["key"].get<std::string>()).empty())
            return where + ": \"key\" must name keys, such as \"ctrl+z\" or \"space\"";
        tap.key = t["key"].get<std::string>();
        // A key tap is complete here; "button" and "hold" belong to touches and are not read for
        // it.
        return "";
    }
    if (t.contains("button")) {
        // Comparing the JSON value directly also refuses non-strings, since a number equals
        // neither word.
        if (t["button"] != "right" && t["button"] != "left") return where + ": \"button\" must be \"left\" or \"right\"";
        tap.right = t["button"] == "right";
    }
    if (t.contains("hold")) {
        if (!t["hold"].is_number() || !TimeOk(t["hold"])) return where + ": \"hold\" must be 0 to 3600 seconds";
        tap.hold = t["hold"].get<float>();
    }
    if (t.contains("ui")) {
        if (!t["ui"].is_string() || t["ui"].get<std::string>().empty()) return where + ": \"ui\" must name a UI object";
        tap.ui = t["ui"].get<std::string>();
    } else if (t.value("x", json()).is_number() && t.value("y", json()).is_number()) {
        double x = AsFloat(t["x"].get<double>()), y = AsFloat(t["y"].get<double>());
        if (!(std::fabs(x) <= kMaxScreen && std::fabs(y) <= kMaxScreen))
            return where + ": \"x\" and \"y\" must be screen pixels (within 100000)";
        tap.point = {static_cast<float>(x), static_cast<float>(y)};
    } else {
        return where + ": needs \"x\" and \"y\" (screen pixels), \"ui\" or \"key\"";
    }
    return "";
}

std::string BattleScript::ParseShots(const json& doc, const std::string& file, BattleScript& out) {
    if (!doc.contains("screenshots")) return "";
    if (!doc["screenshots"].is_array()) return file + ": \"screenshots\" must be a list";
    for (size_t i = 0; i < doc["screenshots"].size(); ++i) {
        const json& s = doc["screenshots"][i];
        std::string where = file + ": screenshots[" + std::to_string(i) + "]";
        // The object test must come first because value throws on anything else. A missing field
        // reads as null, which then fails its type test.
        if (!s.is_object() || !s.value("at", json()).is_number() || !s.value("file", json()).is_string() ||
            s["file"].get<std::string>().empty())
            return where + ": needs \"at\" (a time) and \"file\"";
        if (!TimeOk(s["at"])) return where + ": \"at\" must be 0 to 3600 seconds";
        if (!ShotNameOk(s["file"].get<std::string>()))
            return where + ": \"file\" must be a .png name in the battle file's folder or below (no absolute "
                           "path, no \"..\")";
        out.screenshots.push_back({s["at"].get<float>(), s["file"].get<std::string>()});
    }
    std::stable_sort(out.screenshots.begin(), out.screenshots.end(),
                     [](const Shot& a, const Shot& b) { return a.at < b.at; });
    return "";
}

std::string BattleScript::ParseBuys(const json& doc, const std::string& file, BattleScript& out) {
    if (!doc.contains("buys")) return "";
    if (!doc["buys"].is_array()) return file + ": \"buys\" must be a list";
    for (size_t i = 0; i < doc["buys"].size(); ++i) {
        const json& b = doc["buys"][i];
        std::string where = file + ": buys[" + std::to_string(i) + "]";
        if (!b.is_object() || !b.value("at", json()).is_number() || !b.value("item", json()).is_string() ||
            !TimeOk(b["at"]))
            return where + ": needs \"at\" (a time, 0 to 3600 s) and \"item\"";
        Buy buy{b["at"].get<float>(), b["item"].get<std::string>(), std::nullopt};
        // The lookup happens while parsing, so whether a file is accepted depends on the weapon
        // data available at that moment.
        if (!engine::Resources::Exists<WeaponData>(buy.item))
            return where + ": unknown item \"" + buy.item + "\"" + ModPacks::MissingNote(buy.item);
        if (b.contains("every")) {
            // The minimum is compared as a double, before narrowing. Stored as a float, 0.1
            // becomes about 0.1000000015, so a file written back still passes.
            if (!b["every"].is_number() || !(b["every"].get<double>() >= 0.1) || !TimeOk(b["every"]))
                return where + ": \"every\" must be 0.1 to 3600 seconds";
            buy.every = b["every"].get<float>();
        }
        // Buys stay in file order, unlike taps and screenshots.
        out.buys.push_back(buy);
    }
    return "";
}

json BattleScript::ToJson(const BattleScript& s) {
    // These start as arrays so that an empty list is written as [] and not null, which the parsers
    // would refuse as not a list.
    json place = json::array(), taps = json::array(), shots = json::array();
    place = PlaceList::ToJson(s.place);
    for (const Tap& t : s.taps) {
        // One way of tapping is written, key first, then UI object, then point, because ParseTap
        // refuses a tap that gives several.
        json tap = !t.key.empty()  ? json{{"at", t.at}, {"key", t.key}}
                   : t.ui.empty() ? json{{"at", t.at}, {"x", t.point.x}, {"y", t.point.y}}
                                  : json{{"at", t.at}, {"ui", t.ui}};
        if (t.key.empty() && t.right) tap["button"] = "right";
        if (t.key.empty() && t.hold > 0) tap["hold"] = t.hold;
        taps.push_back(tap);
    }
    for (const Shot& shot : s.screenshots) shots.push_back({{"at", shot.at}, {"file", shot.file}});
    json doc = {{"seed", s.seed}, {"seconds", s.seconds}, {"after_end", s.afterEnd}, {"scene", s.scene},
                {"place", place}, {"taps", taps}, {"screenshots", shots}};
    if (s.fightAt) doc["fight_at"] = *s.fightAt;
    if (s.level) doc["level"] = *s.level;
    if (s.layout) doc["layout"] = *s.layout;
    if (s.replay) {
        doc["format"] = Replay::kFormat;
        doc["replay"] = s.replay->ToJson();
    }
    if (!s.buys.empty()) {
        json buys = json::array();
        for (const Buy& b : s.buys) {
            json entry = {{"at", b.at}, {"item", b.item}};
            if (b.every) entry["every"] = *b.every;
            buys.push_back(entry);
        }
        doc["buys"] = buys;
    }
    return doc;
}

// A battle file someone shares must not overwrite what it likes: its pictures go beside it, as PNGs.
bool BattleScript::ShotNameOk(const std::string& file) {
    const std::filesystem::path path(file);
    // A NUL inside the name could pass the extension test yet cut the name short when a C file
    // call opens it: "a", NUL, ".png" would open "a".
    if (path.is_absolute() || file.find('\0') != std::string::npos) return false;
    // Whole path parts are compared, so "a..b.png" is accepted while "x/../y.png" is not.
    for (const auto& part : path)
        if (part == "..") return false;
    std::string ext = path.extension().string();
    // Lower-casing lets "A.PNG" pass. The unsigned char parameter matters because tolower is
    // undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" && path.filename() != ".png";
}

std::string BattleScript::ShotPath(const std::string& battleFile, const std::string& shot) {
    // "runs/a.json" with "out/1.png" gives "runs/out/1.png". An absolute shot would replace the
    // folder altogether, so names should have passed ShotNameOk first.
    return (std::filesystem::path(battleFile).parent_path() / shot).string();
}
