/*
 * Loads JSON text under a size cap, refuses deep nesting and parses the rest, giving the reason
 * for a failure in err. Read chains ReadText and Parse, and Parse measures with Depth first.
 * Checksums are a separate step that callers run on the parsed document.
 */
#include "engine/data/JsonFile.h"

#include <cstdio>
#include <memory>

namespace engine {

bool JsonFile::ReadText(const std::string& file, std::string& out, std::string& err, size_t maxBytes) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(file.c_str(), "rb"), std::fclose);
    if (!f) {
        err = "cannot be read";
        return false;
    }
    out.clear();
    char buffer[65536];
    // fread returns 0 both at the end and on an error, so ferror decides after the loop.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, f.get())) {
        if (out.size() + n > maxBytes) {
            err = "larger than " + std::to_string(maxBytes >> 20) + " MiB";
            return false;
        }
        out.append(buffer, n);
    }
    if (std::ferror(f.get())) {
        err = "cannot be read";  // a folder in its place, an I/O error
        return false;
    }
    return true;
}

int JsonFile::Depth(const std::string& text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Steps over the escaped character, so an escaped quote does not end the string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // deepest moves only on a new maximum, and passing limit returns at once: with limit
            // 1, "[[" gives 2.
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

bool JsonFile::Parse(const std::string& text, nlohmann::json& out, std::string& err) {
    if (Depth(text) > kMaxDepth) {
        err = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        err = std::string("not valid JSON (") + e.what() + ")";
        return false;
    }
    return true;
}

// FNV-1a over the document as saved (sorted keys, compact).
uint32_t JsonFile::Checksum(const nlohmann::json& doc) {
    uint32_t h = 2166136261u;
    // unsigned char keeps bytes from 0x80 up from being sign-extended into h; the replace handler
    // lets invalid UTF-8 be hashed instead of throwing.
    for (unsigned char c : doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)) h = (h ^ c) * 16777619u;
    return h;
}

JsonFile::Check JsonFile::TakeChecksum(nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains(kCheckKey)) return Check::Missing;
    // Copied, then erased, because the sum covers the document without this key. The key is gone
    // even when the result is Differs.
    const nlohmann::json check = doc[kCheckKey];
    doc.erase(kCheckKey);
    return check.is_number_unsigned() && check.get<uint64_t>() == Checksum(doc) ? Check::Matches : Check::Differs;
}

bool JsonFile::Read(const std::string& file, nlohmann::json& out, std::string& err) {
    std::string text;
    return ReadText(file, text, err) && Parse(text, out, err);
}

}  // namespace engine
