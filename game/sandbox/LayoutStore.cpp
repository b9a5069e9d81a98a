/*
 * Stores placement lists as JSON files with a checksum and falls back to a backup when a file
 * cannot be used. Save and Load share ReadCopy as the one test of whether a copy is sound: Save
 * lets a file become the backup only if it passes, Load tries the slot and then the backup. Errors
 * travel as text, empty meaning success, and the only state is the folder, so each call sees what
 * is on disk.
 */
#include "game/sandbox/LayoutStore.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/Resources.h"
#include "game/actor/weapon/WeaponData.h"
#include "game/mods/ModPacks.h"
#include "game/sandbox/CustomUnit.h"

namespace fs = std::filesystem;

std::string LayoutStore::DefaultFolder() {
    return (fs::path(engine::PlayerPrefs::Path()).parent_path() / "layouts").string();
}

bool LayoutStore::ValidName(const std::string& name) {
    if (name.empty() || name.size() > kMaxName) return false;
    // Spelled-out ranges keep the test independent of the locale, and with no dot or slash let
    // through, "../a" is refused.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::vector<std::string> LayoutStore::NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string file = it->path().filename().string();
        for (const std::string suffix : {".json", ".json.bak"}) {
            if (file.size() <= suffix.size() || file.compare(file.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
            std::string name = file.substr(0, file.size() - suffix.size());
            if (ValidName(name)) names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// With layout1 and layout3 taken this gives layout2.
std::string LayoutStore::FreeName() const {
    std::vector<std::string> taken = Names();
    for (int i = 1;; ++i) {
        std::string name = "layout" + std::to_string(i);
        if (!std::binary_search(taken.begin(), taken.end(), name)) return name;
    }
}

std::string LayoutStore::Save(const std::string& name, const std::vector<Placement>& place) const {
    if (!ValidName(name)) return "\"" + name + "\" is not a slot name (letters, digits, - and _, up to 24)";
    nlohmann::json doc = {{"fight_at", kFightAt}, {"place", PlaceList::ToJson(place)}};
    // The right side is evaluated first, so the checksum is taken before its own key is in the
    // document.
    doc[engine::JsonFile::kCheckKey] = engine::JsonFile::Checksum(doc);
    const std::string file = FileOf(name);
    // Only a sound copy may become the backup: a damaged one would push out the last good version.
    std::vector<Placement> current;
    std::error_code ec;
    bool keep = fs::exists(file, ec) && ReadCopy(file, current).empty();
    return engine::AtomicFile::Write(file, doc.dump(1) + "\n", keep);
}

// Each error starts with a verb, for the caller to put the slot's name in front. On an error out
// may hold entries already parsed, so Load clears it.
std::string LayoutStore::ReadCopy(const std::string& file, std::vector<Placement>& out) {
    std::error_code ec;
    // Load compares with the exact words "is missing"; change both together.
    if (!fs::is_regular_file(file, ec)) return fs::exists(file, ec) ? "is not a regular file" : "is missing";
    nlohmann::json doc;
    std::string err;
    if (!engine::JsonFile::Read(file, doc, err)) return "is " + err;
    if (!doc.is_object() || !doc.contains("place")) return "holds no \"place\" list";
    if (std::string e = CheckSum(doc); !e.empty()) return e;
    if (std::string e = PlaceList::Parse(doc["place"], "slot", out); !e.empty()) return "is damaged (" + e + ")";
    for (const Placement& p : out)
        // A player's own unit may be deleted or edited later: that is no damage to the slot (loading says so).
        if (!CustomUnit::IsCustomName(p.item) && !engine::Resources::Exists<WeaponData>(p.item))
            return "names an unknown item \"" + p.item + "\"" + ModPacks::MissingNote(p.item);
    return "";
}

// Slots saved before they carried a checksum still load; any other field in a slot is damage.
std::string LayoutStore::CheckSum(nlohmann::json doc) {
    // Runs while the checksum key is still in the document. The replace handler keeps dump from
    // throwing on a key that is not valid UTF-8.
    for (const auto& item : doc.items())
        if (item.key() != "fight_at" && item.key() != "place" && item.key() != engine::JsonFile::kCheckKey)
            return "holds an unknown field " + nlohmann::json(item.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (engine::JsonFile::TakeChecksum(doc) == engine::JsonFile::Check::Differs)
        return "does not match its checksum (damaged)";
    return "";
}

std::string LayoutStore::Load(const std::string& name, Loaded& out) const {
    out = {};
    if (!ValidName(name)) return "\"" + name + "\" is not a slot name";
    const std::string file = FileOf(name), backup = engine::AtomicFile::BackupOf(file);
    std::string problem = ReadCopy(file, out.place);
    if (problem.empty()) return "";
    out.place.clear();
    std::error_code ec;
    bool present = fs::exists(file, ec);
    // A damaged slot is kept aside, so the next save cannot make it the backup.
    std::string aside = present ? "; " + engine::AtomicFile::SetAside(file) : "";
    std::string kept = ReadCopy(backup, out.place);
    // Success for the caller: out.damage carries what was wrong with the slot, which is "is
    // missing" if only the backup was there.
    if (kept.empty()) {
        out.fromBackup = true;
        out.damage = problem;
        engine::Log::Warning("layout " + file + " " + problem + aside + "; loaded the backup " + backup);
        return "";
    }
    out.place.clear();
    // Neither copy exists, so the answer is short and no warning is logged. A damaged slot without
    // a backup goes on to the log below.
    if (!present && kept == "is missing") return "there is no layout \"" + name + "\"";
    std::string why = "layout \"" + name + "\" " + problem + " and its backup " + kept;
    engine::Log::Warning(why + aside);
    return why;
}
