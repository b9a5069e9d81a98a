#include "game/battle/RosterPositions.h"

#include "game/actor/ActorController.h"

const std::vector<RosterPositions::Entry>& RosterPositions::Of(const std::vector<engine::Ref<ActorController>>& roster) {
    uint64_t epoch = engine::Transform::poseEpoch();
    if (epoch == epoch_ && roster.data() == roster_ && roster.size() == size_) return entries_;
    entries_.resize(roster.size());
    for (size_t i = 0; i < roster.size(); ++i) {
        const ActorController* member = roster[i].get();
        entries_[i] = member ? Entry{&member->BodyOrRoot(), member->BodyPosition()} : Entry{};
    }
    // Measuring moves nothing, so the epoch read before still holds.
    epoch_ = epoch;
    roster_ = roster.data();
    size_ = roster.size();
    return entries_;
}

engine::Vec3 RosterPositions::Position(const std::vector<Entry>& entries, size_t i, const ActorController& member) {
    const engine::Transform& body = member.BodyOrRoot();
    return i < entries.size() && entries[i].body == &body ? entries[i].position : body.position();
}
