#pragma once
#include <cstddef>
#include <string>

namespace engine {

// Files of the data folder that the game reads or appends to (window size, analytics, remote settings).
// Only a regular file of bounded size is used: a FIFO, device, folder or endless file in its place is set
// aside (file.bad, ...) with one warning, so it can neither block the start-up nor fill memory.
class DataFile {
public:
    // True with the content. False: `err` is empty when the file is missing or was set aside (already
    // reported), else it says why a regular file could not be read.
    static bool Read(const std::string& file, std::string& out, size_t maxBytes, std::string& err);
    // A descriptor open for appending (and reading its tail back), or -1 (after one warning when the file was set aside, else with `err`).
    static int OpenForAppend(const std::string& file, std::string& err);
    // Removes the temporary files (name.tmp.PID.N) that writers killed mid-write left in `folder`; those of
    // a process still running are its own and stay.
    static void RemoveStaleTemps(const std::string& folder);

private:
    static bool Refuse(const std::string& file, int fd, const std::string& why);
};

}  // namespace engine
