/*
 * Finds content assets by kind and name, loads each one once and shares the object, with one state
 * behind all the static methods. LoadRaw asks the cache first, then takes the file that FilePath
 * picks and gives it to the loader registered for the kind or, for data records, to RecordLoader.
 * A new root or pack list empties the cache, because its keys hold kind and name but not the
 * folder an asset came from.
 */
#include "engine/data/Resources.h"

#include "engine/data/JsonFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {
struct ResourceState {
    std::string root =
#ifdef BATTLE_CONTENT_DIR
        BATTLE_CONTENT_DIR;
#else
        "content";
#endif
    std::vector<std::string> packs;
    std::map<std::string, Resources::Loader> loaders;
    std::map<std::string, std::shared_ptr<Object>> cache;
    std::map<std::string, bool> loading;  // guards against an asset that needs itself to load
};
ResourceState& state() {
    // Built on first use, so a loader can be registered from another file's static initialiser,
    // whatever order those run in.
    static ResourceState s;
    return s;
}
}  // namespace

REFLECT(DataRecord, Object) {}

// Has to stay outside the unnamed namespace: DataRecord befriends engine::RecordLoader so that it
// can write assetName_.
struct RecordLoader {
    static std::shared_ptr<Object> Load(const std::string& file, const std::string& name) {
        json doc = ReadJsonFile(file);
        CompileContext ctx(file);
        if (!doc.is_object()) ctx.Fail("expected an object, found " + JsonKind(doc));
        if (!doc.contains("class") || !doc["class"].is_string()) ctx.Fail("missing \"class\" naming the record class");
        const TypeInfo* type = TypeRegistry::Find(doc["class"].get<std::string>());
        if (!type || !type->IsA(DataRecord::StaticType()) || !type->CanCreate())
            ctx.Fail("unknown record class \"" + doc["class"].get<std::string>() + "\"");
        // All values are compiled before the record is created, so a bad field throws with no
        // object built. Setters run in key order, not file order, because nlohmann::json sorts
        // object keys.
        std::vector<FieldSetter> setters;
        for (auto& [key, value] : doc.items()) {
            if (key == "class") continue;
            CompileContext::Scope s(ctx, key);
            const FieldInfo* f = type->FindField(key);
            if (!f) ctx.Fail("unknown field of " + type->name());
            setters.push_back(f->compile(value, ctx));
        }
        std::shared_ptr<Object> obj(type->Create().release());
        InstanceContext ic;
        for (auto& s : setters) s(*obj, ic);
        static_cast<DataRecord&>(*obj).assetName_ = name;
        return obj;
    }
};

void Resources::SetContentRoot(const std::string& dir) {
    state().root = dir;
    state().packs.clear();
    state().cache.clear();
}

const std::string& Resources::ContentRoot() { return state().root; }

void Resources::SetPacks(std::vector<std::string> roots) {
    state().packs = std::move(roots);
    state().cache.clear();
}

const std::vector<std::string>& Resources::Packs() { return state().packs; }

// A second loader for a kind replaces the first. One registered for "items" is not consulted, as
// LoadRaw sends that kind to RecordLoader.
void Resources::RegisterLoader(const std::string& kind, Loader loader) { state().loaders[kind] = std::move(loader); }

namespace {
// A plain file, not a link to one: what a pack may hold.
bool PlainFile(const fs::path& p) {
    std::error_code ec;
    // symlink_status reports the link itself instead of following it. A missing file or an error
    // gives another type, and so false.
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}
}  // namespace

// With packs {"a", "b"}, items/Sword.json is looked for in b, then in a. The content root's path
// is the fallback and is returned unchecked, so it may name no file.
std::string Resources::FilePath(const std::string& kind, const std::string& name, const std::string& ext) {
    const auto& packs = state().packs;
    if (!packs.empty() && SafeName(name))
        for (auto it = packs.rbegin(); it != packs.rend(); ++it)
            if (fs::path p = fs::path(*it) / kind / (name + ext); PlainFile(p)) return p.string();
    return (fs::path(state().root) / kind / (name + ext)).string();
}

bool Resources::SafeName(const std::string& name) {
    // A leading '/' is refused because fs::path's operator/ drops the left side when the right one
    // is absolute. The ".." test is purely textual, so "a..b" is refused too.
    return !name.empty() && name[0] != '/' && name.find("..") == std::string::npos &&
           name.find('\\') == std::string::npos && name.find('\0') == std::string::npos;
}

bool Resources::Exists(const std::string& kind, const std::string& name, const std::string& ext) {
    if (!SafeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(FilePath(kind, name, ext), ec);
}

namespace {
void CollectNames(const fs::path& dir, const std::string& ext, bool plainOnly, std::vector<std::string>& out) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    // A pack's folder that is a link would lead the walk out of the pack.
    if (plainOnly && fs::symlink_status(dir, ec).type() != fs::file_type::directory) return;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (plainOnly ? !PlainFile(e.path()) : !e.is_regular_file()) continue;
        if (e.path().extension() != ext) continue;
        // With ext ".svg", knight/head.svg below dir becomes "knight/head", with forward slashes
        // on every platform.
        fs::path rel = fs::relative(e.path(), dir);
        out.push_back((rel.parent_path() / rel.stem()).generic_string());
    }
}
}  // namespace

std::vector<std::string> Resources::Names(const std::string& kind, const std::string& ext) {
    std::vector<std::string> out;
    CollectNames(fs::path(state().root) / kind, ext, false, out);
    for (const std::string& pack : state().packs) CollectNames(fs::path(pack) / kind, ext, true, out);
    std::sort(out.begin(), out.end());
    // An asset found in both a pack and the content folder is listed twice, and unique drops only
    // neighbours, so the sort has to come first.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::string> Resources::NamesIn(const std::string& root, const std::string& kind, const std::string& ext) {
    std::vector<std::string> out;
    CollectNames(fs::path(root) / kind, ext, true, out);
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<Object> Resources::LoadRaw(const std::string& kind, const std::string& name, const std::string& ext) {
    auto& s = state();
    std::string key = kind + "/" + name;
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (!Exists(kind, name, ext)) {
        Log::Warning("no " + kind + " asset named \"" + name + "\"");
        return nullptr;
    }
    std::string file = FilePath(kind, name, ext);
    if (s.loading[key]) throw ContentError(file + ": the asset refers to itself while loading");
    // While the mark stands, a nested LoadRaw for the same key throws instead of recursing without
    // end. It is erased on failure too, or the next attempt would pass for a cycle.
    s.loading[key] = true;
    std::shared_ptr<Object> obj;
    try {
        if (kind == AssetTraits<DataRecord>::kind) {
            obj = RecordLoader::Load(file, name);
        } else {
            auto l = s.loaders.find(kind);
            if (l == s.loaders.end()) throw ContentError(file + ": no loader for " + kind + " assets");
            obj = l->second(file, name);
        }
    } catch (...) {
        s.loading.erase(key);
        throw;
    }
    s.loading.erase(key);
    s.cache[key] = obj;
    return obj;
}

// Raw pointers from Load dangle after this unless something else, such as an AssetRef, still
// shares the asset.
void Resources::ClearCache() { state().cache.clear(); }

void Resources::Forget(const std::string& kind, const std::string& name) { state().cache.erase(kind + "/" + name); }

json ReadJsonFile(const std::string& file) {
    json doc;
    if (std::string err; !JsonFile::Read(file, doc, err)) throw ContentError(file + ": " + err);
    return doc;
}

}  // namespace engine
