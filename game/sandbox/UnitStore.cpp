/*
 * Keeps units as JSON files in one folder, each stored with a checksum of its own content.
 * Operations that can fail return the problem as text, and an empty string means success. Saving
 * and loading both judge a file through ReadCopy: Save to decide whether the current file may
 * become the backup, Load to choose between the file and its backup. No unit is cached, so each
 * call works from the disk.
 */
#include "game/sandbox/UnitStore.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PlayerPrefs.h"
#include "engine/data/StorageSync.h"
#include "game/sandbox/LayoutStore.h"

namespace fs = std::filesystem;

std::string UnitStore::DefaultFolder() {
    return (fs::path(engine::PlayerPrefs::Path()).parent_path() / "units").string();
}

// FileOf joins the name into a path unchecked, so Save, Load and Remove call this first.
bool UnitStore::ValidName(const std::string& name) { return LayoutStore::ValidName(name); }

std::vector<std::string> UnitStore::Names() const { return LayoutStore::NamesIn(folder_); }

std::string UnitStore::Save(const CustomUnit& unit) const {
    if (!ValidName(unit.name)) return "\"" + unit.name + "\" is not a unit name (letters, digits, - and _, up to 24)";
    if (std::string err = unit.Check(); !err.empty()) return unit.name + " " + err;
    nlohmann::json doc = unit.ToJson();
    // The right side of an assignment is evaluated first (C++17), so the checksum is taken before
    // the key is added to doc.
    doc[engine::JsonFile::kCheckKey] = engine::JsonFile::Checksum(doc);
    const std::string file = FileOf(unit.name);
    // Only a sound copy may become the backup: a damaged one would push out the last good version.
    CustomUnit current;
    std::error_code ec;
    bool keep = fs::exists(file, ec) && ReadCopy(file, current).empty();
    return engine::AtomicFile::Write(file, doc.dump(1) + "\n", keep);
}

// Problems are worded without a subject so that Load can join them: unit "knight" is damaged (no
// checksum) and its backup is missing.
std::string UnitStore::ReadCopy(const std::string& file, CustomUnit& out) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fs::exists(file, ec) ? "is not a regular file" : "is missing";
    nlohmann::json doc;
    std::string err;
    if (!engine::JsonFile::Read(file, doc, err)) return "is " + err;
    switch (engine::JsonFile::TakeChecksum(doc)) {
        case engine::JsonFile::Check::Missing: return "is damaged (no checksum)";
        case engine::JsonFile::Check::Differs: return "does not match its checksum (damaged)";
        case engine::JsonFile::Check::Matches: break;
    }
    if (std::string e = CustomUnit::FromJson(doc, out); !e.empty()) return "is damaged (" + e + ")";
    return "";
}

std::string UnitStore::Load(const std::string& name, Loaded& out) const {
    out = {};
    if (!ValidName(name)) return "\"" + name + "\" is not a unit name";
    const std::string file = FileOf(name), backup = engine::AtomicFile::BackupOf(file);
    std::string problem = ReadCopy(file, out.unit);
    if (!problem.empty()) {
        out.unit = {};
        std::error_code ec;
        // Read before SetAside moves the file; afterwards a damaged unit would look like one that
        // never existed.
        bool present = fs::exists(file, ec);
        // A damaged unit is kept aside, so the next save cannot make it the backup.
        std::string aside = present ? "; " + engine::AtomicFile::SetAside(file) : "";
        std::string kept = ReadCopy(backup, out.unit);
        if (!kept.empty()) {
            out.unit = {};
            // Compares with ReadCopy's exact wording, so the two must change together. Neither
            // copy existing is an ordinary miss and logs no warning.
            if (!present && kept == "is missing") return "there is no unit \"" + name + "\"";
            std::string why = "unit \"" + name + "\" " + problem + " and its backup " + kept;
            engine::Log::Warning(why + aside);
            return why;
        }
        out.fromBackup = true;
        out.damage = problem;
        engine::Log::Warning("unit " + file + " " + problem + aside + "; loaded the backup " + backup);
    }
    // The file's name decides the unit's name, whatever the content says.
    out.unit.name = name;
    if (std::string err = out.unit.Check(); !err.empty()) return "unit \"" + name + "\" " + err;
    return "";
}

std::string UnitStore::Remove(const std::string& name) const {
    if (!ValidName(name)) return "\"" + name + "\" is not a unit name";
    std::error_code ec;
    bool had = fs::remove(FileOf(name), ec);
    if (ec) return "could not delete " + FileOf(name) + ": " + ec.message();
    // The backup goes too, or Load would bring the unit back from it. The removal stands left of
    // || so that it runs even when had is already true.
    had = fs::remove(engine::AtomicFile::BackupOf(FileOf(name)), ec) || had;
    if (ec) return "could not delete the backup of " + name + ": " + ec.message();
    engine::StorageSync::AfterWrite();  // the browser build keeps the deletion too
    return had ? "" : "there is no unit \"" + name + "\"";
}
