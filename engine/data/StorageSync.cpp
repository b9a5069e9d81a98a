#include "engine/data/StorageSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void StorageSync::AfterWrite() {
#ifdef __EMSCRIPTEN__
    // The page's script (web/pre.js) saves the mounted data folder to IndexedDB, one save at a time.
    EM_ASM({
        if (Module.battleSyncData) Module.battleSyncData();
    });
#endif
}

}  // namespace engine
