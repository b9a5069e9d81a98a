#include "engine/data/PlayerPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"
#include "engine/data/JsonFile.h"

namespace engine {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kGame = "battle-sandbox";

struct Store {
    std::mutex mutex;
    std::string path;  // resolved on first use, so the environment is read as late as possible
    std::map<std::string, int> values;
    bool loaded = false;
    // The last write failed: the file is behind memory, so even a repeated value must be written.
    bool behind = false;
    // A change made with SetIntDeferred is not in the file yet.
    bool pending = false;
    // The file on disk is one this store read or wrote whole: only such a copy may become the backup.
    bool fileGood = false;
};

// Keys starting with '#' are the file's own bookkeeping, never values.
constexpr const char* kCheckKey = JsonFile::kCheckKey;

Store& store() {
    static Store s;
    return s;
}

void warn(const std::string& text) { Log::Warning("PlayerPrefs: " + text); }


const std::string& currentPath(Store& s) {
    if (s.path.empty()) s.path = PlayerPrefs::DefaultPath(kGame);
    return s.path;
}

fs::path homeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    // Services and some sandboxes start without HOME; the account database still knows it.
    std::string buf(16384, '\0');
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return ".";
}

std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Over the values as saved (sorted keys, compact), so any changed byte of a key or value shows.
uint32_t checksum(const json& values) { return JsonFile::Checksum(values); }

struct Read {
    enum Kind { Missing, Good, Damaged } kind = Missing;
    std::string problem;                 // when damaged
    std::map<std::string, int> values;  // when good
    std::vector<std::string> notes;     // foreign values skipped in a file without a checksum
};

// Reads one copy of the store. Our own files carry a checksum under kCheckKey: any damage to them,
// a changed digit included, makes the whole copy unusable. A hand-written file without one keeps its
// usable integers and skips the rest.
Read readCopy(const std::string& file) {
    Read r;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return r;
    r.kind = Read::Damaged;
    if (ec) {
        r.problem = "cannot be read (" + ec.message() + ")";
        return r;
    }
    if (st.type() != fs::file_type::regular) {
        r.problem = "is not a regular file";
        return r;
    }
    std::string text, err;
    if (!JsonFile::ReadText(file, text, err)) {
        r.problem = err == "cannot be read" ? "could not be read" : "is " + err;
        return r;
    }
    json doc;
    if (!JsonFile::Parse(text, doc, err)) {
        r.problem = "is " + err;
        return r;
    }
    if (!doc.is_object()) {
        r.problem = std::string("holds ") + doc.type_name() + ", not an object";
        return r;
    }
    const bool checked = doc.contains(kCheckKey);
    json values = json::object();
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key()[0] != '#') values[it.key()] = it.value();
    if (checked && (!doc[kCheckKey].is_number_unsigned() || doc[kCheckKey].get<uint64_t>() != checksum(values))) {
        r.problem = "does not match its checksum (damaged)";
        return r;
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        const json& v = it.value();
        constexpr auto lo = std::numeric_limits<int>::min();
        constexpr auto hi = std::numeric_limits<int>::max();
        const bool fits = v.is_number_integer() &&
                          (v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                  : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi);
        if (!fits) {
            if (checked) {
                r.problem = "holds " + quoted(it.key()) + " = " + v.dump() + ", not an int";
                return r;
            }
            r.notes.push_back(file + ": ignoring " + quoted(it.key()) + ", " +
                              (v.is_number_integer() ? v.dump() + " does not fit in an int"
                                                     : std::string(v.type_name()) + " is not an integer"));
            continue;
        }
        r.values[it.key()] = static_cast<int>(v.get<std::int64_t>());
    }
    r.kind = Read::Good;
    return r;
}

// The file, else its backup, else nothing; one warning line when the file was unusable.
void load(Store& s) {
    s.values.clear();
    s.loaded = true;
    s.behind = false;
    s.pending = false;
    s.fileGood = false;
    const std::string& file = currentPath(s);
    const std::string backup = AtomicFile::BackupOf(file);

    Read main = readCopy(file);
    if (main.kind == Read::Good) {
        for (const auto& note : main.notes) warn(note);
        s.values = std::move(main.values);
        s.fileGood = true;
        return;
    }
    Read kept = readCopy(backup);
    std::string what = main.kind == Read::Missing ? file + " is missing" : file + " " + main.problem + "; " + AtomicFile::SetAside(file);
    if (kept.kind == Read::Good) {
        s.values = std::move(kept.values);
        warn(what + "; loaded the backup " + backup);
    } else if (main.kind == Read::Damaged) {
        std::string why = kept.kind == Read::Missing ? "there is no backup" : "the backup " + backup + " " + kept.problem;
        warn(what + "; " + why + ", starting empty");
    }
}

Store& loadedStore() {
    Store& s = store();
    if (!s.loaded) load(s);
    return s;
}

void save(Store& s) {
    s.pending = false;
    json doc = json::object();
    for (const auto& [key, value] : s.values) doc[key] = value;
    doc[kCheckKey] = checksum(doc);
    const std::string file = currentPath(s);
    const std::string problem = AtomicFile::Write(file, doc.dump(2) + "\n", s.fileGood);
    s.behind = !problem.empty();
    if (s.behind) warn("could not save " + file + " (" + problem + "); keeping values in memory only");
    else s.fileGood = true;
}

// JSON strings must be UTF-8; one such key in memory would make every later save fail.
bool storable(const std::string& key) {
    try {
        (void)json(key).dump();
        return true;
    } catch (const json::exception&) {
        return false;
    }
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    std::lock_guard lock(store().mutex);
    const Store& s = loadedStore();
    auto it = s.values.find(key);
    return it == s.values.end() ? defaultValue : it->second;
}

namespace {
bool acceptableKey(const std::string& key) {
    if (!key.empty() && key[0] == '#') {
        warn("key " + quoted(key) + " starts with '#', which the file keeps for itself; not stored");
        return false;
    }
    if (!storable(key)) {
        warn("key " + quoted(key) + " is not valid UTF-8, not stored");
        return false;
    }
    return true;
}

void flushAtExit() { PlayerPrefs::Flush(); }
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    if (!acceptableKey(key)) return;
    auto it = s.values.find(key);
    // Callers may set the same value every frame; that must not cost a disk sync each time.
    if (it != s.values.end() && it->second == value && !s.behind && !s.pending) return;
    s.values[key] = value;
    save(s);
}

void PlayerPrefs::SetIntDeferred(const std::string& key, int value) {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    if (!acceptableKey(key)) return;
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == value && !s.behind) return;
    s.values[key] = value;
    s.pending = true;
    static const bool hooked = std::atexit(flushAtExit) == 0;
    (void)hooked;
}

void PlayerPrefs::Flush() {
    std::lock_guard lock(store().mutex);
    Store& s = store();
    if (s.loaded && s.pending) save(s);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    std::lock_guard lock(store().mutex);
    return loadedStore().values.count(key) != 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    if (s.values.erase(key) == 0 && !s.behind) return;
    save(s);
}

std::vector<std::string> PlayerPrefs::Keys() {
    std::lock_guard lock(store().mutex);
    std::vector<std::string> keys;
    for (const auto& [key, _] : loadedStore().values) keys.push_back(key);
    return keys;
}

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    s.values.clear();
    save(s);
}

void PlayerPrefs::SetPath(const std::string& file) {
    std::lock_guard lock(store().mutex);
    Store& s = store();
    if (s.loaded && s.pending) save(s);  // a kept-back change belongs to the file it was made for
    s.path = file.empty() ? DefaultPath(kGame) : file;
    load(s);
}

std::string PlayerPrefs::Path() {
    std::lock_guard lock(store().mutex);
    return currentPath(store());
}

std::string PlayerPrefs::DefaultPath(const std::string& game) {
    fs::path base;
    // Relative values are invalid for XDG variables; honouring one would move the file with the cwd.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else
        base = homeDir() / ".local" / "share";
    return (base / game / "prefs.json").string();
}

}  // namespace engine
