/*
 * Uses a static map from object name to live copy to decide, as each scene wakes, whether its own
 * copy is switched on or destroyed.
 */
#include "game/frontend/KeepFirstCopy.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

REFLECT(KeepFirstCopy, engine::Component) { t.Field("copy", &KeepFirstCopy::copy); }

engine::GameObject* KeepFirstCopy::kept(const std::string& name) {
    auto it = kept_.find(name);
    return it == kept_.end() ? nullptr : it->second.get();
}

void KeepFirstCopy::Awake() {
    engine::GameObject* mine = copy.get();
    if (!mine) {
        engine::Log::Warning("KeepFirstCopy on " + gameObject().name + ": no copy to keep");
        return;
    }
    engine::Ref<engine::GameObject>& first = kept_[mine->name];
    // A new name gets an empty entry from the lookup above, so its copy falls through and is
    // recorded.
    if (first && first.get() != mine) {
        engine::Destroy(mine);
        return;
    }
    first.Reset(mine);
    mine->SetActive(true);
}
