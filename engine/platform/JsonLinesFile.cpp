#include "engine/platform/JsonLinesFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/data/DataFile.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

void JsonLinesFile::RotateIfFull(std::uintmax_t adding) {
    std::error_code ec;
    if (!fs::is_regular_file(path_, ec)) return;  // anything else is set aside when it is opened
    std::uintmax_t size = fs::file_size(path_, ec);
    if (ec || size + adding <= maxBytes_) return;
    fs::rename(path_, rotatedPath(), ec);
    if (ec) fs::remove(path_, ec);  // a file that cannot move aside must still not grow forever
}

// A line an earlier run left half-written (a full disk, a kill) is cut off, so the next line starts on its own.
off_t JsonLinesFile::DropTornLine(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_size == 0) return 0;
    off_t end = st.st_size, cut = end;
    char buffer[4096];
    while (cut > 0) {
        const off_t from = cut > static_cast<off_t>(sizeof buffer) ? cut - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<size_t>(cut - from), from);
        if (n <= 0) return end;
        ssize_t i = n - 1;
        while (i >= 0 && buffer[i] != '\n') --i;
        if (i >= 0) {
            cut = from + i + 1;
            break;
        }
        cut = from;
    }
    if (cut == end || ::ftruncate(fd, cut) != 0) return end;
    Log::Warning(path_ + ": dropped an unfinished last line (" + std::to_string(end - cut) + " bytes)");
    return cut;
}

bool JsonLinesFile::Append(const nlohmann::json& line) {
    // Invalid UTF-8 from anywhere becomes replacement characters rather than an exception.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    RotateIfFull(text.size());
    std::string err;
    int fd = DataFile::OpenForAppend(path_, err);
    // What stood in the file's place was set aside (and told): the line goes to a new file.
    if (fd < 0 && err.empty()) fd = DataFile::OpenForAppend(path_, err);
    bool ok = fd >= 0;
    if (ok) {
        const off_t before = DropTornLine(fd);
        // A line is written whole or not at all: a short write is cut back off.
        ok = WriteAll(fd, text);
        if (!ok && ::ftruncate(fd, before) != 0) Log::Warning(path_ + ": could not remove a part-written line");
        if (::close(fd) != 0) ok = false;
    }
    if (ok) return true;
    if (!warned_) Log::Warning((err.empty() ? "cannot write " + path_ : err) + "; its lines are dropped");
    warned_ = true;
    return false;
}

}  // namespace engine
