#include "engine/data/AtomicFile.h"
#include "engine/data/StorageSync.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

std::string errnoText(int err) { return std::generic_category().message(err); }

// The set-aside copies are file.bad, file.bad2, ...: a second damaged file never replaces the first one kept.
std::string asideName(const std::string& file, int n) { return file + ".bad" + (n > 1 ? std::to_string(n) : ""); }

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

// Copies the current file over the backup: as a hard link where the filesystem allows, else byte by byte,
// through a temporary name so the backup is always whole.
void keepBackup(const std::string& file) {
    const std::string backup = AtomicFile::BackupOf(file);
    const std::string tmp = AtomicFile::TempName(backup);
    std::error_code ec;
    if (::link(file.c_str(), tmp.c_str()) != 0) {
        fs::copy_file(file, tmp, fs::copy_options::overwrite_existing, ec);
        if (ec) return;  // the store itself is still written; only the spare copy is older
        const int fd = ::open(tmp.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            ::fsync(fd);
            ::close(fd);
        }
    }
    // When the backup already is this very file (another writer linked it a moment ago) rename does nothing and
    // leaves the temporary name behind, so it is removed in every case.
    ::rename(tmp.c_str(), backup.c_str());
    ::unlink(tmp.c_str());
}

// Moves `from` to `to` unless `to` exists; false with errno set otherwise (EINVAL where the system cannot
// refuse to replace, and the caller falls back to a plain rename).
bool RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0;
#else
    (void)from;
    (void)to;
    errno = EINVAL;  // the browser's file system has a single writer: a plain rename cannot race there
    return false;
#endif
}

}  // namespace

std::string AtomicFile::TempName(const std::string& file) {
    static std::atomic<unsigned> counter{0};
    return file + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
}

// Never over an earlier copy, however many there are: the rename refuses to replace one that appeared meanwhile.
std::string AtomicFile::SetAside(const std::string& file) {
    std::error_code ec;
    int n = 1;
    while (fs::symlink_status(asideName(file, n), ec).type() != fs::file_type::not_found) ++n;
    for (;; ++n) {
        const std::string bad = asideName(file, n);
        if (RenameNoReplace(file, bad)) return "moved it to " + bad;
        if (errno == EEXIST) continue;
        if (errno == EINVAL && ::rename(file.c_str(), bad.c_str()) == 0) return "moved it to " + bad;  // no NOREPLACE here
        return "could not move it to " + bad + " (" + errnoText(errno) + ")";
    }
}

// The old file becomes the backup only once the new content is whole on disk, so a failed write leaves both.
std::string AtomicFile::Write(const std::string& file, const std::string& data, bool rotate) {
    const fs::path dir = fs::path(file).parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "cannot create " + dir.string() + ": " + ec.message();
    }
    const std::string tmp = AtomicFile::TempName(file);
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + tmp + ": " + errnoText(errno);

    int err = 0;
    if (!writeAll(fd, data) || ::fsync(fd) != 0) err = errno;
    if (::close(fd) != 0 && err == 0) err = errno;
    if (err == 0 && rotate) keepBackup(file);
    if (err == 0 && ::rename(tmp.c_str(), file.c_str()) != 0) err = errno;
    if (err != 0) {
        ::unlink(tmp.c_str());
        return errnoText(err);
    }
    syncDir(dir);
    StorageSync::AfterWrite();
    return {};
}

}  // namespace engine
