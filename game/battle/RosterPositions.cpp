#include "game/battle/RosterPositions.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "game/actor/ActorController.h"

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
    // Measuring moves nothing, so what was read before still holds.
    epoch_ = epoch;
    structure_ = structure;
    roster_ = roster.data();
    size_ = roster.size();
    return entries_;
}
