#pragma once
#include <string>

namespace engine {

// Files that must survive a crash or a power cut: the settings store, saved layouts. A write goes to a
// temporary file of its own name, is flushed to disk and renamed over the old file, so a reader finds either
// the old content or the new one, never a mix; the old file can become the backup (file.bak) first.
// Damaged files are set aside (file.bad, file.bad2, ...) rather than overwritten, so the player can get them back.
class AtomicFile {
public:
    // Returns what went wrong, or an empty string. `keepBackup`: the current file becomes the backup first.
    static std::string Write(const std::string& file, const std::string& data, bool keepBackup);
    // Moves an unusable file aside; returns what happened to it, for a log line.
    static std::string SetAside(const std::string& file);
    static std::string BackupOf(const std::string& file) { return file + ".bak"; }
    // A name no other writer uses at the same moment, in the same folder as the file.
    static std::string TempName(const std::string& file);
};

}  // namespace engine
