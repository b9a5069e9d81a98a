#pragma once
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>

namespace engine {

// An append-only file of one JSON object per line. When a line would take it past `maxBytes` the file
// moves to "<name>.1" (replacing an older one) and a new file starts, so it never grows without bound.
// Every line is whole: a torn last line is cut off before the next is added, and a short write is undone.
// Trouble with the disk is one warning per file, never a crash.
class JsonLinesFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1024 * 1024;

    explicit JsonLinesFile(std::string path, std::uintmax_t maxBytes = kDefaultMaxBytes)
        : path_(std::move(path)), maxBytes_(maxBytes) {}

    // False when the line could not be written.
    bool Append(const nlohmann::json& line);
    const std::string& path() const { return path_; }
    std::string rotatedPath() const { return path_ + ".1"; }

private:
    void RotateIfFull(std::uintmax_t adding);
    // Cuts an unfinished last line; returns the file's size after.
    off_t DropTornLine(int fd);
    std::string path_;
    std::uintmax_t maxBytes_;
    bool warned_ = false;
};

}  // namespace engine
