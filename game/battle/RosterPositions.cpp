#include "game/battle/RosterPositions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/actor/ActorController.h"

namespace {
float Length3(engine::Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

// A member whose x lies further than this from `from` is further away than `best`, float rounding of the
// distance included (the distance is never below its x part by more than a few units in the last place).
bool BeyondInX(float dx, float best) { return std::fabs(dx) > best * (1.0f + 1e-5f) + 1e-12f; }
}  // namespace

const std::vector<RosterPositions::Entry>& RosterPositions::Of(const std::vector<engine::Ref<ActorController>>& roster) {
    uint64_t epoch = engine::Transform::poseEpoch();
    uint64_t structure = engine::Engine::Get().structureVersion();
    if (epoch == epoch_ && structure == structure_ && roster.data() == roster_ && roster.size() == size_)
        return entries_;
    entries_.resize(roster.size());
    for (size_t i = 0; i < roster.size(); ++i) {
        ActorController* member = roster[i].get();
        entries_[i] = member ? Entry{member, member->BodyPosition()} : Entry{};
    }
    SortByX();
    // Measuring moves nothing, so what was read before still holds.
    epoch_ = epoch;
    structure_ = structure;
    roster_ = roster.data();
    size_ = roster.size();
    return entries_;
}

void RosterPositions::SortByX() {
    byX_.clear();
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].member && !std::isnan(entries_[i].position.x)) byX_.push_back(static_cast<uint32_t>(i));
    std::sort(byX_.begin(), byX_.end(), [this](uint32_t a, uint32_t b) {
        float xa = entries_[a].position.x, xb = entries_[b].position.x;
        return xa < xb || (xa == xb && a < b);
    });
}

ActorController* RosterPositions::Nearest(engine::Vec3 from) const {
    if (entries_.empty() || !entries_.front().member) return nullptr;
    size_t bestIndex = 0;
    float best = Length3(entries_.front().position - from);
    if (std::isnan(best)) return entries_.front().member;
    auto consider = [&](uint32_t i) {
        float d = Length3(entries_[i].position - from);
        if (d < best || (d == best && i < bestIndex)) {
            best = d;
            bestIndex = i;
        }
    };
    // Outwards from `from` along x on both sides, each side stopping at the first member beyond the best.
    auto right = std::lower_bound(byX_.begin(), byX_.end(), from.x,
                                  [this](uint32_t i, float x) { return entries_[i].position.x < x; });
    for (auto it = right; it != byX_.end() && !BeyondInX(entries_[*it].position.x - from.x, best); ++it) consider(*it);
    for (auto it = right; it != byX_.begin();) {
        --it;
        if (BeyondInX(entries_[*it].position.x - from.x, best)) break;
        consider(*it);
    }
    return entries_[bestIndex].member;
}
