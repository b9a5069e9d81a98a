#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/data/Reflection.h"

namespace engine {

// Which content folder and file ending an asset class lives in. Specialised next to each asset class.
template <class T>
struct AssetTraits;

// Content assets by name: "Sword" is content/items/Sword.json, "knight/head" is content/sprites/knight/head.svg.
// Each asset is loaded once and shared; assets are never changed at run time.
class Resources {
public:
    using Loader = std::function<std::shared_ptr<Object>(const std::string& file, const std::string& name)>;

    // Switching the content folder also drops the packs laid over it.
    static void SetContentRoot(const std::string& dir);
    static const std::string& ContentRoot();
    // Folders with the layout of the content folder whose assets join it by name (mod packs), searched
    // before it, the last one first. Only plain files count there: a link in a pack is never followed.
    static void SetPacks(std::vector<std::string> roots);
    static const std::vector<std::string>& Packs();
    static void RegisterLoader(const std::string& kind, Loader loader);

    // The file of an asset: in the last pack that holds it, else in the content folder.
    static std::string FilePath(const std::string& kind, const std::string& name, const std::string& ext);
    static bool Exists(const std::string& kind, const std::string& name, const std::string& ext);
    // Every asset name of a kind (recursive, sorted), in the content folder and the packs.
    static std::vector<std::string> Names(const std::string& kind, const std::string& ext);
    // The asset names of a kind in one folder of the content layout (a pack), sorted; links are skipped.
    static std::vector<std::string> NamesIn(const std::string& root, const std::string& kind, const std::string& ext);
    // Loads (once) and returns the asset, or null with a warning when there is no such file.
    // A broken file throws ContentError.
    static std::shared_ptr<Object> LoadRaw(const std::string& kind, const std::string& name, const std::string& ext);
    static void ClearCache();
    // Drops one asset from the cache, so its file is read again on the next load (tools that rewrite it).
    static void Forget(const std::string& kind, const std::string& name);
    // A name that stays inside the content folder: not empty, not absolute, no "..", no backslash.
    static bool SafeName(const std::string& name);

    template <class T>
    static bool Exists(const std::string& name) {
        return Exists(AssetTraits<T>::kind, name, AssetTraits<T>::ext);
    }
    template <class T>
    static const T* Load(const std::string& name) {
        auto raw = LoadRaw(AssetTraits<T>::kind, name, AssetTraits<T>::ext);
        const T* t = dynamic_cast<const T*>(raw.get());
        if (raw && !t) Log::Warning(std::string(AssetTraits<T>::kind) + "/" + name + " is not of the asked kind");
        return t;
    }
};

// A named reference to an asset, loaded on first use (so records and templates may refer to each other).
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const T* get() const {
        if (!cached_ && !name_.empty()) {
            // Holding the asset keeps it valid even if the cache is cleared (tests switch content roots).
            keep_ = Resources::LoadRaw(AssetTraits<T>::kind, name_, AssetTraits<T>::ext);
            cached_ = dynamic_cast<const T*>(keep_.get());
            if (keep_ && !cached_) Log::Warning(std::string(AssetTraits<T>::kind) + "/" + name_ + " is not of the asked kind");
        }
        return cached_;
    }
    const T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool empty() const { return name_.empty(); }
    bool operator==(const AssetRef& o) const { return name_ == o.name_; }

private:
    std::string name_;
    mutable const T* cached_ = nullptr;
    mutable std::shared_ptr<Object> keep_;
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static Setter<AssetRef<T>> Compile(const json& v, CompileContext& ctx) {
        if (v.is_null()) return [](AssetRef<T>& f, InstanceContext&) { f = AssetRef<T>(); };
        if (!v.is_string()) ctx.Fail("expected an asset name, found " + JsonKind(v));
        std::string name = v.get<std::string>();
        if (!name.empty() && !Resources::SafeName(name))
            ctx.Fail("asset name \"" + name + "\" leaves the content folder (no leading '/', no \"..\")");
        if (!name.empty() && !Resources::Exists<T>(name))
            ctx.Fail(std::string("no ") + AssetTraits<T>::kind + " asset named \"" + name + "\"");
        return [name](AssetRef<T>& f, InstanceContext&) { f = AssetRef<T>(name); };
    }
};

// Plain data records (items, armour): content/items/<name>.json with "class" naming the record class
// (records have fields of their own called "type").
class DataRecord : public Object {
    REFLECT_TYPE(DataRecord)
    const std::string& assetName() const { return assetName_; }

protected:
    // Records made by the game rather than read from content (a player's own units) name themselves.
    void SetAssetName(std::string name) { assetName_ = std::move(name); }

private:
    friend struct RecordLoader;
    std::string assetName_;
};

template <>
struct AssetTraits<DataRecord> {
    static constexpr const char* kind = "items";
    static constexpr const char* ext = ".json";
};

// Reads a JSON content file; a syntax error becomes a ContentError naming the file and the place.
json ReadJsonFile(const std::string& file);

}  // namespace engine
