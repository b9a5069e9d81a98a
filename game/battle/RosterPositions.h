#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

class ActorController;

// Where the members of one roster stand, measured once and shared by every fighter that looks for its
// nearest enemy, instead of each fighter asking every enemy's transform again. Measured afresh when the
// roster changed or any transform may have moved since.
class RosterPositions {
public:
    struct Entry {
        const engine::Transform* body = nullptr;  // the transform measured; null for a member that is gone
        engine::Vec3 position{};
    };

    // One entry per member, in roster order.
    const std::vector<Entry>& Of(const std::vector<engine::Ref<ActorController>>& roster);

    // The member's body position: the measured one while it is still that member's body, else measured now.
    static engine::Vec3 Position(const std::vector<Entry>& entries, size_t i, const ActorController& member);

private:
    std::vector<Entry> entries_;
    uint64_t epoch_ = ~uint64_t{0};
    const void* roster_ = nullptr;
    size_t size_ = 0;
};
