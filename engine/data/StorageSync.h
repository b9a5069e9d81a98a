#pragma once

namespace engine {

// Where files are kept in memory until saved (the browser build's data folder, backed by the page's
// storage), a finished write is saved at once, so a closed tab loses nothing. Elsewhere the file system
// already holds it: nothing to do.
class StorageSync {
public:
    static void AfterWrite();
};

}  // namespace engine
