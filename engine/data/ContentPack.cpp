/*
 * Vets a mod pack by its name, its layout and its description. SafeName judges the folder name,
 * CheckLayout walks the directory tree without opening a file, and ReadInfo parses the title and
 * description. The first two report through their return values, while ReadInfo stops at its first
 * fault through the context's Fail.
 */
#include "engine/data/ContentPack.h"

#include <algorithm>
#include <filesystem>

#include "engine/data/Reflection.h"
#include "engine/data/Resources.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
bool Allowed(const std::string& folder, const fs::path& file) {
    std::string ext = file.extension().string();
    return ext == ".json" || (folder == "sprites" && ext == ".svg");
}

std::string TypeProblem(fs::file_type t) {
    if (t == fs::file_type::symlink) return "is a link (a pack holds plain files and folders only)";
    return "is not a plain file or folder";
}
}  // namespace

const std::vector<std::string>& ContentPack::Folders() {
    static const std::vector<std::string> kFolders = {"items",      "templates", "sprites",
                                                      "sounds",     "animations", "animators"};
    return kFolders;
}

ContentPack::Info ContentPack::ReadInfo(const std::string& file) {
    json doc = ReadJsonFile(file);
    CompileContext ctx(file);
    if (!doc.is_object()) ctx.Fail("expected an object, found " + JsonKind(doc));
    Info info;
    for (auto& [key, v] : doc.items()) {
        CompileContext::Scope s(ctx, key);
        std::string* field = key == "title" ? &info.title : key == "description" ? &info.description : nullptr;
        // Fail has to leave by throwing: field is null here and is dereferenced below.
        if (!field) ctx.Fail("unknown key (a pack's description holds \"title\" and \"description\")");
        if (!v.is_string()) ctx.Fail("expected a string, found " + JsonKind(v));
        *field = v.get<std::string>();
        const size_t limit = field == &info.title ? kMaxTitle : kMaxDescription;
        if (field->size() > limit) ctx.Fail("longer than " + std::to_string(limit) + " characters");
        // Tabs and newlines are refused too. Where char is signed, the bytes of a multi-byte UTF-8
        // letter are negative, and c >= 0 keeps them from being taken for control characters.
        if (std::any_of(field->begin(), field->end(), [](char c) { return c >= 0 && c < ' '; }))
            ctx.Fail("holds a control character");
    }
    return info;
}

// With no slash and no leading dot, the name stays a single path component and can be neither "."
// nor ".."; "a..b" still passes.
bool ContentPack::SafeName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

std::vector<std::string> ContentPack::CheckLayout(const std::string& root) {
    std::vector<std::string> faults;
    std::error_code ec;
    if (fs::symlink_status(root, ec).type() != fs::file_type::directory) {
        faults.push_back(root + ": is not a folder (a link to one is not followed)");
        return faults;
    }
    int files = 0;
    for (const auto& top : fs::directory_iterator(root, ec)) {
        const std::string name = top.path().filename().string();
        const fs::file_type type = fs::symlink_status(top.path(), ec).type();
        if (name == kInfoFile) {
            if (type != fs::file_type::regular) faults.push_back(top.path().string() + ": " + TypeProblem(type));
            continue;
        }
        if (std::find(Folders().begin(), Folders().end(), name) == Folders().end()) {
            faults.push_back(top.path().string() + ": a pack holds only the folders items, templates, sprites, "
                                                   "sounds, animations, animators and the file pack.json");
            continue;
        }
        if (type != fs::file_type::directory) {
            faults.push_back(top.path().string() + ": " + TypeProblem(type));
            continue;
        }
        // Links are listed, never followed: the walk stays inside the pack.
        fs::recursive_directory_iterator it(top.path(), fs::directory_options::none, ec), end;
        for (; it != end && !ec; it.increment(ec)) {
            const fs::path& p = it->path();
            const fs::file_type t = fs::symlink_status(p, ec).type();
            if (t == fs::file_type::directory) {
                // depth() is 0 for entries directly inside the top folder, so a folder at depth 15
                // is still entered, while one at depth 16 is reported once and its contents are
                // skipped.
                if (it.depth() >= kMaxDepth) {
                    faults.push_back(p.string() + ": folders nested deeper than " + std::to_string(kMaxDepth));
                    it.disable_recursion_pending();
                }
                continue;
            }
            if (t != fs::file_type::regular) {
                faults.push_back(p.string() + ": " + TypeProblem(t));
                continue;
            }
            // The count runs across the top folders and includes files with a wrong ending. File
            // 20000 passes; the next one ends the whole check without a look at the rest.
            if (++files > kMaxFiles) {
                faults.push_back(root + ": more than " + std::to_string(kMaxFiles) + " files");
                return faults;
            }
            if (!Allowed(name, p)) {
                faults.push_back(p.string() + ": a pack's " + name + " folder holds only " +
                                 (name == "sprites" ? ".svg and .json" : ".json") + " files");
                continue;
            }
            if (auto size = fs::file_size(p, ec); !ec && size > kMaxFileBytes)
                faults.push_back(p.string() + ": larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
        }
        if (ec) faults.push_back(top.path().string() + ": cannot be read (" + ec.message() + ")");
    }
    // When root cannot be opened, the loop makes no pass and ec stays set. The empty test keeps an
    // error already listed inside the loop from being reported twice.
    if (ec && faults.empty()) faults.push_back(root + ": cannot be read (" + ec.message() + ")");
    // Directory order is unspecified; sorting makes the report repeatable.
    std::sort(faults.begin(), faults.end());
    return faults;
}

}  // namespace engine
