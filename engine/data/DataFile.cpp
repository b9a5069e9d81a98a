#include "engine/data/DataFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <regex>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/data/AtomicFile.h"

namespace engine {
namespace fs = std::filesystem;

// Sets the file aside with its one warning line; the descriptor (if any) is closed first.
bool DataFile::Refuse(const std::string& file, int fd, const std::string& why) {
    if (fd >= 0) ::close(fd);
    Log::Warning(file + " " + why + "; " + AtomicFile::SetAside(file));
    return false;
}

bool DataFile::Read(const std::string& file, std::string& out, size_t maxBytes, std::string& err) {
    out.clear();
    err.clear();
    // Non-blocking, so a FIFO without a writer returns at once and is then refused for what it is.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        std::error_code ec;
        if (errno == ENOENT && fs::symlink_status(file, ec).type() == fs::file_type::not_found) return false;
        if (errno == ENOENT || errno == ENXIO || errno == ELOOP) return Refuse(file, -1, "is not a regular file");
        err = file + " cannot be read (" + std::generic_category().message(errno) + ")";
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return Refuse(file, fd, "is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(maxBytes) + " bytes";
    if (static_cast<size_t>(st.st_size) > maxBytes) return Refuse(file, fd, tooLarge);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = file + " cannot be read (" + std::generic_category().message(errno) + ")";
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        // A file that grows while it is read is bounded all the same.
        if (out.size() + static_cast<size_t>(n) > maxBytes) return Refuse(file, fd, tooLarge);
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

int DataFile::OpenForAppend(const std::string& file, std::string& err) {
    err.clear();
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // ENXIO: a FIFO nobody reads; EISDIR: a folder in its place.
        std::error_code ec;
        const bool dangling = errno == ENOENT && fs::is_symlink(fs::symlink_status(file, ec));
        if (errno == ENXIO || errno == EISDIR || errno == ELOOP || dangling) Refuse(file, -1, "is not a regular file");
        else err = "cannot write " + file + " (" + std::generic_category().message(errno) + ")";
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        Refuse(file, fd, "is not a regular file");
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);  // a regular file after all: writes may wait for the disk as usual
    return fd;
}

void DataFile::RemoveStaleTemps(const std::string& folder) {
    static const std::regex kTemp(R"(.+\.tmp\.([0-9]+)\.[0-9]+)");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::smatch m;
        if (!std::regex_match(name, m, kTemp)) continue;
        const long pid = m[1].length() > 9 ? -1 : std::stol(m[1].str());  // no process has such an id
        // A writer still running (this process included) finishes its own file.
        if (pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code rm;
        if (fs::is_regular_file(it->symlink_status()) || fs::is_symlink(it->symlink_status())) fs::remove(it->path(), rm);
    }
}

}  // namespace engine
