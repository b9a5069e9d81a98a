#include "app/ModPackLoader.h"

#include <algorithm>
#include <filesystem>

#include "app/ContentCheck.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/ContentPack.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsWorld.h"

namespace fs = std::filesystem;

namespace {
ModPacks::Pack Skipped(ModPacks::Pack pack, std::string problem) {
    pack.state = ModPacks::State::Skipped;
    pack.problem = std::move(problem);
    return pack;
}
}  // namespace

std::vector<ModPacks::Pack> ModPackLoader::Find(const std::string& folder) {
    std::vector<ModPacks::Pack> out;
    std::error_code ec;
    const fs::file_type type = fs::symlink_status(folder, ec).type();
    if (type == fs::file_type::not_found) return out;  // no packs installed
    if (type != fs::file_type::directory) {
        engine::Log::Warning(folder + " is not a plain folder (a link is not followed): no mod packs loaded");
        return out;
    }
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        ModPacks::Pack pack;
        pack.name = pack.title = e.path().filename().string();
        pack.root = e.path().string();
        if (!engine::ContentPack::SafeName(pack.name)) {
            // The name is shown and stored as a settings key: only a plain one is taken as it stands.
            std::string shown;
            for (char c : pack.name.substr(0, 64)) shown += (c >= ' ' && c < 127) ? c : '?';
            pack.name = pack.title = shown;
            out.push_back(Skipped(pack, pack.root + ": a pack's folder name is made of letters, digits, '-', '_' "
                                                    "and '.' (not first), at most 64 of them"));
        } else if (fs::symlink_status(e.path(), ec).type() != fs::file_type::directory) {
            out.push_back(Skipped(pack, pack.root + ": is not a folder (a link to one is not followed)"));
        } else {
            out.push_back(pack);
        }
    }
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.root < b.root; });
    if (out.size() > static_cast<size_t>(kMaxPacks)) {
        for (size_t i = kMaxPacks; i < out.size(); ++i)
            out[i] = Skipped(out[i], folder + ": more than " + std::to_string(kMaxPacks) + " packs; this one is beyond them");
    }
    return out;
}

ModPacks::Pack ModPackLoader::FromDir(const std::string& dir) {
    ModPacks::Pack pack;
    fs::path p = fs::path(dir).lexically_normal();
    if (p.filename().empty()) p = p.parent_path();  // "pack/" names the folder "pack"
    pack.name = pack.title = p.filename().string();
    pack.root = p.string();
    if (!engine::ContentPack::SafeName(pack.name))
        return Skipped(pack, dir + ": a pack's folder name is made of letters, digits, '-', '_' and '.' (not first)");
    return pack;
}

void ModPackLoader::Describe(ModPacks::Pack& pack) {
    pack.items = engine::Resources::NamesIn(pack.root, "items", ".json");
    for (const std::string& t : engine::Resources::NamesIn(pack.root, "templates", ".json"))
        if (t.rfind("levels/", 0) == 0) pack.levels.push_back(t);
    ReadTitle(pack);
}

// The mods screen shows every pack by its title, loaded or not; a pack's check reports a damaged pack.json.
void ModPackLoader::ReadTitle(ModPacks::Pack& pack) {
    const fs::path info = fs::path(pack.root) / engine::ContentPack::kInfoFile;
    std::error_code ec;
    if (fs::symlink_status(pack.root, ec).type() != fs::file_type::directory ||
        fs::symlink_status(info, ec).type() != fs::file_type::regular)
        return;
    try {
        engine::ContentPack::Info read = engine::ContentPack::ReadInfo(info.string());
        if (!read.title.empty()) pack.title = read.title;
        pack.description = read.description;
    } catch (const engine::ContentError&) {
    }
}

bool ModPackLoader::Accept(ModPacks::Pack& pack, std::vector<std::string>& accepted, bool check) {
    std::vector<std::string> with = accepted;
    with.push_back(pack.root);
    engine::Resources::SetPacks(with);
    std::vector<std::string> faults;
    if (check) {
        engine::Log::SetEcho(false);  // the pack's one line says it; the faults on the way would repeat it
        faults = ContentCheck(scenes_, physics_, pack.root).Run();
        engine::Log::SetEcho(true);
    } else {
        faults = engine::ContentPack::CheckLayout(pack.root);  // the one check that costs nothing
    }
    if (faults.empty()) {
        Describe(pack);
        accepted.push_back(pack.root);
        return true;
    }
    pack.state = ModPacks::State::Skipped;
    pack.problem = faults.front();
    if (faults.size() > 1) pack.problem += " (and " + std::to_string(faults.size() - 1) + " more)";
    return false;
}

void ModPackLoader::Load(const Options& options) {
    // Every pack starts as a candidate (Loaded) until its switch, a refusal or its check says otherwise.
    std::vector<ModPacks::Pack> packs = Find(ModPacks::Folder());
    for (auto& p : packs) {
        if (!options.dataFolderPacks && p.state == ModPacks::State::Loaded) p.state = ModPacks::State::NotLoaded;
        else if (p.state == ModPacks::State::Loaded && !ModPacks::SwitchedOn(p.name)) p.state = ModPacks::State::SwitchedOff;
    }
    for (const std::string& dir : options.extra) packs.push_back(FromDir(dir));
    std::vector<std::string> accepted, names;
    bool checked = false;
    for (auto& p : packs) {
        if (p.state == ModPacks::State::Loaded && std::find(names.begin(), names.end(), p.name) != names.end())
            p = Skipped(p, p.root + ": a pack named \"" + p.name + "\" is loaded already");
        if (p.state == ModPacks::State::Loaded) {
            checked = checked || !options.checked;
            if (Accept(p, accepted, !options.checked)) names.push_back(p.name);
        }
        if (p.state == ModPacks::State::Skipped)
            engine::Log::Warning("mod pack \"" + p.name + "\" skipped: " + p.problem);
        else if (p.state == ModPacks::State::Loaded)
            engine::Log::Info("mod pack \"" + p.name + "\" loaded: " + ModPacks::Contents(p));
    }
    // What the packs that were not loaded would have brought, so that a battle file naming it can say why.
    std::error_code ec;
    for (auto& p : packs)
        if (p.state != ModPacks::State::Loaded && p.items.empty() &&
            fs::symlink_status(p.root, ec).type() == fs::file_type::directory) {
            p.items = engine::Resources::NamesIn(p.root, "items", ".json");
            ReadTitle(p);
        }
    engine::Resources::SetPacks(accepted);
    if (checked) {
        // The checks made and removed copies of the packs' templates: the battles start from a world and a
        // generator as untouched as in a run without packs.
        physics_.Rebuild();
        engine::Random::Reset();
    }
    ModPacks::Set(std::move(packs));
}

std::vector<std::string> ModPackLoader::Check(const std::string& dir, ModPacks::Pack* described) {
    ModPacks::Pack pack = FromDir(dir);
    std::vector<std::string> faults;
    if (pack.state == ModPacks::State::Skipped) return {pack.problem};
    engine::Resources::SetPacks({pack.root});
    faults = ContentCheck(scenes_, physics_, pack.root).Run();
    if (faults.empty()) Describe(pack);
    engine::Resources::SetPacks({});
    if (described) *described = pack;
    return faults;
}
