#include "engine/data/PlayerPrefs.h"

#include <fcntl.h>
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

#include "engine/core/Log.h"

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
};

Store& store() {
    static Store s;
    return s;
}

void warn(const std::string& text) { Log::Warning("PlayerPrefs: " + text); }

std::string errnoText(int err) { return std::generic_category().message(err); }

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

// Keeps an unusable file instead of letting the next save replace it: the player may want it back.
void setAside(const std::string& file, const std::string& problem) {
    const std::string bad = file + ".bad";
    std::error_code ec;
    fs::rename(file, bad, ec);
    if (ec)
        warn(file + " " + problem + "; could not move it to " + bad + " (" + ec.message() +
             "), starting empty");
    else
        warn(file + " " + problem + "; moved it to " + bad + ", starting empty");
}

std::string quoted(const std::string& key) {
    return json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

void load(Store& s) {
    s.values.clear();
    s.loaded = true;
    s.behind = false;
    const std::string& file = currentPath(s);

    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (st.type() == fs::file_type::not_found) return;  // first run
    if (ec) {
        warn("cannot read " + file + " (" + ec.message() + "), starting empty");
        return;
    }
    if (st.type() != fs::file_type::regular) return setAside(file, "is not a regular file");

    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) return setAside(file, "could not be read");

    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return setAside(file, "is not valid JSON (error at byte " + std::to_string(e.byte) + ")");
    } catch (const json::exception&) {
        return setAside(file, "is not valid JSON");
    }
    if (!doc.is_object()) return setAside(file, std::string("holds ") + doc.type_name() + ", not an object");

    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const json& v = it.value();
        if (!v.is_number_integer()) {
            warn(file + ": ignoring " + quoted(it.key()) + ", " + v.type_name() + " is not an integer");
            continue;
        }
        constexpr auto lo = std::numeric_limits<int>::min();
        constexpr auto hi = std::numeric_limits<int>::max();
        const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                                 : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
        if (!fits) {
            warn(file + ": ignoring " + quoted(it.key()) + ", " + v.dump() + " does not fit in an int");
            continue;
        }
        s.values[it.key()] = static_cast<int>(v.get<std::int64_t>());
    }
}

Store& loadedStore() {
    Store& s = store();
    if (!s.loaded) load(s);
    return s;
}

bool writeAll(int fd, const std::string& data) {
    const char* p = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Without this the rename itself may not survive a power cut.
void syncDir(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort; some filesystems refuse it and the data is safe anyway
    ::close(fd);
}

// The new content goes to a temporary file that only replaces the real one once it is
// complete on disk, so a reader finds either the old file or the new one, never a mix.
// Returns what went wrong, or an empty string.
std::string writeFile(const std::string& file, const std::string& data) {
    const fs::path dir = fs::path(file).parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "cannot create " + dir.string() + ": " + ec.message();
    }
    const std::string tmp = file + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp + ": " + errnoText(errno);

    int err = 0;
    if (!writeAll(fd, data) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && ::rename(tmp.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return errnoText(err);
    }
    syncDir(dir);
    return {};
}

void save(Store& s) {
    json doc = json::object();
    for (const auto& [key, value] : s.values) doc[key] = value;
    const std::string file = currentPath(s);
    const std::string problem = writeFile(file, doc.dump(2) + "\n");
    s.behind = !problem.empty();
    if (s.behind) warn("could not save " + file + " (" + problem + "); keeping values in memory only");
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

void PlayerPrefs::SetInt(const std::string& key, int value) {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    if (!storable(key)) {
        warn("key " + quoted(key) + " is not valid UTF-8, not stored");
        return;
    }
    auto it = s.values.find(key);
    // Callers may set the same value every frame; that must not cost a disk sync each time.
    if (it != s.values.end() && it->second == value && !s.behind) return;
    s.values[key] = value;
    save(s);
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

void PlayerPrefs::DeleteAll() {
    std::lock_guard lock(store().mutex);
    Store& s = loadedStore();
    s.values.clear();
    save(s);
}

void PlayerPrefs::SetPath(const std::string& file) {
    std::lock_guard lock(store().mutex);
    Store& s = store();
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
