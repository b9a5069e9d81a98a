#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class ActorController;

// Where the members of one roster stand, measured once and shared by every fighter that looks for its
// nearest enemy, instead of each fighter asking every enemy again. Measured afresh when the roster changed,
// any transform may have moved or any object or component came or went (a member removed, a body replaced)
// since; a fighter's body transform is set when it is made and stays.
class RosterPositions {
public:
    struct Entry {
        ActorController* member = nullptr;  // null for a member that is gone
        engine::Vec3 position{};
    };

    // One entry per member, in roster order.
    const std::vector<Entry>& Of(const std::vector<engine::Ref<ActorController>>& roster);

    // The member of the last measured roster nearest to `from` (straight-line distance), the earliest in
    // roster order among equally near ones; the first entry when its own distance is not a number. Only
    // the members whose x lies within the best distance so far are measured. Null for an empty roster or
    // one whose first member is gone.
    ActorController* Nearest(engine::Vec3 from) const;

private:
    void SortByX();

    std::vector<Entry> entries_;
    std::vector<uint32_t> byX_;  // indices of the live entries with a comparable x, by x then roster order
    uint64_t epoch_ = ~uint64_t{0};
    uint64_t structure_ = ~uint64_t{0};
    const void* roster_ = nullptr;
    size_t size_ = 0;
};
