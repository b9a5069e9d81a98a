#include "game/replay/Replay.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/data/JsonFile.h"
#include "engine/data/Resources.h"

using nlohmann::json;

namespace {
constexpr double kMaxPlace = 100;  // world units: nothing is laid out further out than the kill walls

// Callers pass a null json for a missing key, which fails the number test, so absent and mistyped
// values are refused alike. The limit itself is allowed, on either side of 0.
bool Finite(const json& v, double limit) {
    return v.is_number() && std::isfinite(v.get<double>()) && std::fabs(v.get<double>()) <= limit;
}

// An item by name; null when there is no such record.
const WeaponData* Item(const json& v) {
    // The name is looked up before loading, so an unknown one gives null here instead of reaching
    // Load.
    if (!v.is_string() || !engine::Resources::Exists<WeaponData>(v.get<std::string>())) return nullptr;
    return engine::Resources::Load<WeaponData>(v.get<std::string>());
}

json WoundsJson(const BodyPath::Wounds& w) {
    // Only "hurt or not" is kept of the state; ReadWounds turns "not hurt" into full.
    return {{"health", w.health}, {"hurt", w.state == bodyState::hurt}, {"bleeding", w.bleeding}, {"bleed_timer", w.bleedTimer}};
}

bool ReadWounds(const json& v, BodyPath::Wounds& out) {
    // The fields are tested before `out` is touched, so a refusal leaves it unchanged. The test
    // through value() must come before v["health"], because indexing a const object by a missing
    // key is undefined.
    if (!v.is_object() || !Finite(v.value("health", json()), 1e6) || !v["health"].is_number_integer() ||
        !v.value("hurt", json()).is_boolean() ||
        !v.value("bleeding", json()).is_boolean() || !Finite(v.value("bleed_timer", json()), 1e6))
        return false;
    out.health = v["health"].get<int>();
    out.state = v["hurt"].get<bool>() ? bodyState::hurt : bodyState::full;
    out.bleeding = v["bleeding"].get<bool>();
    out.bleedTimer = v["bleed_timer"].get<float>();
    return true;
}

json Point(engine::Vec2 p) { return json::array({p.x, p.y}); }

bool ReadPoint(const json& v, engine::Vec2& out) {
    if (!v.is_array() || v.size() != 2 || !Finite(v[0], kMaxPlace) || !Finite(v[1], kMaxPlace)) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}
}  // namespace

json Replay::UnitJson(const BattleLayout::Unit& u) {
    json parts = json::array();
    // A part has three forms: "lost", an object of wounds, or null when it is whole. Lost wins if
    // wounds are set too. Positions in the list matter, so whole parts are written as null rather
    // than left out.
    for (const auto& part : u.parts) parts.push_back(part.lost ? json("lost") : part.wounds ? WoundsJson(*part.wounds) : json());
    json out = {{"item", u.item->assetName()}, {"at", json::array({u.at.x, u.at.y, u.at.z})}, {"parts", parts}};
    // Optional fields are written only when set; ReadUnit takes a missing key as "none".
    if (u.weapon) out["weapon"] = u.weapon->assetName();
    if (u.shield) out["shield"] = u.shield->assetName();
    if (u.rider) out["rider"] = *u.rider;
    if (u.stood) out["stood"] = Point(*u.stood);
    if (u.shieldWounds) out["shield_wounds"] = WoundsJson(*u.shieldWounds);
    return out;
}

json Replay::ToJson() const {
    json units = json::array(), acts = json::array();
    for (const auto& u : layout.units()) units.push_back(UnitJson(u));
    for (const Action& a : actions) {
        // No kind is written out: ReadActions knows an action by its key ("place", "speed",
        // "take_away" or "put_back"), so a new kind needs a key of its own there.
        switch (a.kind) {
            case Action::Kind::Place: acts.push_back({{"step", a.step}, {"place", a.item->assetName()}, {"at", Point(a.at)}}); break;
            case Action::Kind::Clock: acts.push_back({{"step", a.step}, {"speed", a.scale}, {"paused", a.paused}}); break;
            case Action::Kind::TakeAway: acts.push_back({{"step", a.step}, {"take_away", a.record}}); break;
            case Action::Kind::PutBack: acts.push_back({{"step", a.step}, {"put_back", a.record}}); break;
        }
    }
    // Seeds above 2^53 would not survive a reader that keeps numbers as doubles: written as text.
    return {{"battle_seed", std::to_string(battleSeed)}, {"combat", combat}, {"fight_time", fightTime},
            {"speed", scale}, {"paused", paused}, {"steps", steps}, {"units", units}, {"actions", acts}};
}

json Replay::ToDocument() const {
    // Long enough for the fight and a second after it, counted from the start of the run.
    double seconds = std::min(kMaxClock, std::ceil((KeepsClock() ? fightTime : 0) + RunLength()));
    json doc = {{"format", kFormat}, {"seconds", seconds}, {"after_end", 1}, {"replay", ToJson()}};
    // The right side is evaluated first, so the checksum covers the document without its own key.
    // FromDocument removes that key before it compares.
    doc[engine::JsonFile::kCheckKey] = engine::JsonFile::Checksum(doc);
    return doc;
}

std::string Replay::Read(const std::string& file, Replay& out) {
    std::error_code ec;
    // The error code overload keeps a path that cannot be examined from throwing; it is reported
    // like a missing file.
    if (!std::filesystem::is_regular_file(file, ec)) return file + ": not a replay file (missing or not a regular file)";
    json doc;
    std::string err;
    if (!engine::JsonFile::Read(file, doc, err)) return file + ": " + err;
    if (!doc.is_object()) return file + ": not a replay (no \"format\" and \"replay\")";
    if (std::string e = FromDocument(doc, out); !e.empty()) return file + ": " + e;
    return "";
}

std::string Replay::FromDocument(const json& doc, Replay& out) {
    // `out` starts afresh and is filled as the checks pass, so after an error it may hold half a
    // replay. Use it only when the result is empty.
    out = Replay();
    if (!doc.contains("format") || !doc["format"].is_number_integer() || doc["format"].get<long long>() < 1)
        return "a replay needs \"format\", its format version (a whole number from 1)";
    long long format = doc["format"].get<long long>();
    // Tested before the checksum and the contents, so a replay of a later format is reported as
    // such and not as damaged.
    if (format > kFormat)
        return "saved by a newer version of the game (replay format " + std::to_string(format) + "; this one plays format " +
               std::to_string(kFormat) + ")";
    // A document without a checksum is accepted; its contents still go through the checks below.
    if (doc.contains(engine::JsonFile::kCheckKey)) {
        json body = doc;
        body.erase(engine::JsonFile::kCheckKey);
        const json& check = doc[engine::JsonFile::kCheckKey];
        if (!check.is_number_unsigned() || check.get<uint64_t>() != engine::JsonFile::Checksum(body))
            return "the replay is damaged (it does not match its checksum)";
    }
    if (!doc.contains("replay") || !doc["replay"].is_object()) return "a replay needs its \"replay\" object";
    const json& r = doc["replay"];
    const std::string bad = "the replay is damaged: ";
    if (!r.value("battle_seed", json()).is_string()) return bad + "\"battle_seed\" is missing";
    try {
        size_t used = 0;
        const std::string seed = r["battle_seed"].get<std::string>();
        // stoull throws when there is no number or it is too large, but stops quietly at other
        // characters: "12x" gives 12 with `used` at 2, which the size of 3 shows up.
        out.battleSeed = std::stoull(seed, &used);
        // A leading minus needs its own test, since stoull takes "-1" and wraps it to the largest
        // value.
        if (used != seed.size() || seed.empty() || seed[0] == '-') return bad + "\"battle_seed\" is not a whole number";
    } catch (const std::exception&) {
        return bad + "\"battle_seed\" is not a whole number";
    }
    if (!r.value("combat", json()).is_boolean() || !r.value("paused", json()).is_boolean())
        return bad + "\"combat\" and \"paused\" must be true or false";
    if (!Finite(r.value("fight_time", json()), 1e7) || r["fight_time"].get<double>() < 0)
        return bad + "\"fight_time\" must be a time";
    if (!Finite(r.value("speed", json()), 10) || r["speed"].get<double>() < 0) return bad + "\"speed\" must be 0 to 10";
    // Compared as long long, before the value is narrowed to long further down.
    if (!r.value("steps", json()).is_number_integer() || r["steps"].get<long long>() < 0 ||
        r["steps"].get<long long>() > kMaxSteps)
        return bad + "\"steps\" must be a whole number of frames, at most an hour's";
    out.combat = r["combat"].get<bool>();
    out.paused = r["paused"].get<bool>();
    out.fightTime = r["fight_time"].get<double>();
    out.scale = r["speed"].get<float>();
    out.steps = r["steps"].get<long>();
    std::vector<BattleLayout::Unit> units;
    if (std::string e = ReadUnits(r.value("units", json()), units); !e.empty()) return bad + e;
    out.layout = BattleLayout::FromUnits(std::move(units));
    if (std::string e = ReadActions(r.value("actions", json()), out.actions); !e.empty()) return bad + e;
    // ReadActions knows only the general limit, so the replay's own length is applied here. With
    // 600 steps an action at 600 passes and one at 601 is refused.
    for (const Action& a : out.actions)
        if (a.step > out.steps) return bad + "an action at step " + std::to_string(a.step) + " comes after the end";
    return "";
}

std::string Replay::ReadUnits(const json& units, std::vector<BattleLayout::Unit>& out) {
    if (!units.is_array()) return "\"units\" must be a list";
    for (size_t i = 0; i < units.size(); ++i) {
        BattleLayout::Unit u;
        // The full count is passed rather than the number read so far, so a rider may come later
        // in the list than the unit that names it.
        if (std::string e = ReadUnit(units[i], units.size(), u); !e.empty()) return "units[" + std::to_string(i) + "]: " + e;
        out.push_back(u);
    }
    return "";
}

std::string Replay::ReadUnit(const json& u, size_t count, BattleLayout::Unit& out) {
    if (!u.is_object()) return "must be an object";
    if (!(out.item = Item(u.value("item", json())))) return "\"item\" must name an item of this game";
    const json& at = u.value("at", json());
    if (!at.is_array() || at.size() != 3 || !Finite(at[0], kMaxPlace) || !Finite(at[1], kMaxPlace) || !Finite(at[2], kMaxPlace))
        return "\"at\" must be a point on the field";
    out.at = {at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
    if (u.contains("weapon") && !(out.weapon = Item(u["weapon"]))) return "\"weapon\" must name an item of this game";
    if (u.contains("shield") && !(out.shield = Item(u["shield"]))) return "\"shield\" must name an item of this game";
    if (u.contains("rider")) {
        // Riders are named by their index in the list: with 3 units, 0 to 2 are valid.
        if (!u["rider"].is_number_unsigned() || u["rider"].get<size_t>() >= count) return "\"rider\" must name a unit";
        out.rider = u["rider"].get<size_t>();
    }
    if (u.contains("stood")) {
        engine::Vec2 p;
        if (!ReadPoint(u["stood"], p)) return "\"stood\" must be a point on the field";
        out.stood = p;
    }
    if (u.contains("shield_wounds")) {
        BodyPath::Wounds w;
        if (!ReadWounds(u["shield_wounds"], w)) return "\"shield_wounds\" are damaged";
        out.shieldWounds = w;
    }
    const json& parts = u.value("parts", json());
    if (!parts.is_array() || parts.size() > 1000) return "\"parts\" must be a list";
    for (const json& p : parts) {
        BattleLayout::Unit::Part part;
        BodyPath::Wounds w;
        // Null is no object, so ReadWounds refuses it and it passes the last test with `part` left
        // at its defaults, meaning whole.
        if (p == "lost")
            part.lost = true;
        else if (ReadWounds(p, w))
            part.wounds = w;
        else if (!p.is_null())
            return "a part must be null (whole), \"lost\" or its wounds";
        out.parts.push_back(part);
    }
    return "";
}

std::string Replay::ReadActions(const json& actions, std::vector<Action>& out) {
    if (!actions.is_array()) return "\"actions\" must be a list";
    for (size_t i = 0; i < actions.size(); ++i) {
        const json& a = actions[i];
        const std::string where = "actions[" + std::to_string(i) + "]: ";
        Action act;
        if (!a.is_object() || !a.value("step", json()).is_number_integer() || a["step"].get<long long>() < 0 ||
            a["step"].get<long long>() > kMaxSteps)
            return where + "needs \"step\", a frame number";
        act.step = a["step"].get<long>();
        // Walk goes through the list once and never looks back, so the order matters. Equal steps
        // are fine: 30, 30, 45 passes, but 44 after 45 does not.
        if (!out.empty() && act.step < out.back().step) return where + "steps must not go back";
        if (a.contains("place")) {
            act.kind = Action::Kind::Place;
            if (!(act.item = Item(a["place"]))) return where + "\"place\" must name an item of this game";
            if (!ReadPoint(a.value("at", json()), act.at)) return where + "\"at\" must be a point on the field";
        } else if (a.contains("speed")) {
            act.kind = Action::Kind::Clock;
            // A clock action sets speed and pause together, so "paused" is required even when only
            // the speed changed.
            if (!Finite(a["speed"], 10) || a["speed"].get<double>() < 0 || !a.value("paused", json()).is_boolean())
                return where + "\"speed\" must be 0 to 10 and \"paused\" true or false";
            act.scale = a["speed"].get<float>();
            act.paused = a["paused"].get<bool>();
        } else if (a.contains("take_away") || a.contains("put_back")) {
            act.kind = a.contains("take_away") ? Action::Kind::TakeAway : Action::Kind::PutBack;
            const json& r = a.contains("take_away") ? a["take_away"] : a["put_back"];
            if (!r.is_number_unsigned() || r.get<uint64_t>() > 100000) return where + "must name a unit by its number";
            act.record = r.get<size_t>();
        } else {
            return where + "must be a \"place\", a \"speed\" change, a \"take_away\" or a \"put_back\"";
        }
        out.push_back(act);
    }
    return "";
}

// As the engine counts it: each frame adds 1/60 s times the speed, capped, nothing while paused. Walks the
// steps until `stop(step, time)` says so, or the end; returns the step it stopped at.
template <class Stop>
long Replay::Walk(Stop&& stop, double& t) const {
    t = 0;
    float s = scale;
    bool p = paused;
    size_t next = 0;
    for (long k = 0;; ++k) {
        // Asked before the frame's time is added, so `t` is the time at the start of step k, and
        // step 0 is at time 0.
        if (k >= steps || stop(k, t)) return k;
        // At speed 1 a frame adds 1/60 s; at 10, the highest speed the reader accepts, it adds 1/6
        // s, still under the cap of 1/3.
        t += p ? 0.0f : std::min(static_cast<float>(kFrame) * s, 1.0f / 3.0f);
        // A change at step 30 is taken up at k = 29, after that frame's time is added, so it first
        // counts in the frame from 30 to 31. Other kinds of action are just passed over.
        for (; next < actions.size() && actions[next].step <= k + 1; ++next)
            if (actions[next].kind == Action::Kind::Clock) {
                s = actions[next].scale;
                p = actions[next].paused;
            }
    }
}

double Replay::GameTimeAt(long step) const {
    double t = 0;
    // A step past the end gives the time of the whole recording, and one below 0 gives 0.
    Walk([step](long k, double) { return k >= step; }, t);
    return t;
}

long Replay::StepAt(double seconds) const {
    double t = 0;
    // The small margin keeps rounding in the summed frames from costing one step more. At speed 1,
    // second 1.0 is step 60. While paused the time stands still, so the earliest fitting step is
    // returned; a time that is not reached gives the last step.
    return Walk([seconds](long, double now) { return now + 1e-6 >= seconds; }, t);
}
