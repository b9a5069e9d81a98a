/*
 * Holds each node's local pose and derives its world pose from the chain of parents. Setters store
 * local values and mark the node and its subtree stale; localToWorld rebuilds a matrix only when
 * it is asked for. World setters first convert their input into the parent's space, then store it
 * as local values. Changes to the tree keep parent_ and children_ in step, raise the version
 * counters and pass the active state on to the game objects.
 */
#include "engine/core/Transform.h"

#include "engine/core/ValueGuard.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    if (!ValueGuard::Ok("Transform.SetLocalPosition", p)) return;
    localPosition_ = p;
    localDirty_ = true;
    MarkDirty(true);
}

void Transform::SetLocalRotation(float deg) {
    if (!ValueGuard::Ok("Transform.SetLocalRotation", deg, 1e9f)) return;
    localRotation_ = deg;
    localDirty_ = true;
    MarkDirty(true);
}

void Transform::SetLocalScale(Vec3 s) {
    if (!ValueGuard::Ok("Transform.SetLocalScale", s)) return;
    localScale_ = s;
    localDirty_ = true;
    MarkDirty(true);
    MarkHierarchyChanged();
}

// Two flags save work: when only an ancestor moved, local_ is still good and the sine and cosine
// are not computed again. The recursion refreshes stale ancestors first, so a clean matrix never
// sits below a stale one.
const Mat23& Transform::localToWorld() const {
    if (worldDirty_) {
        if (localDirty_) {
            local_ = Mat23::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
            localDirty_ = false;
        }
        world_ = parent_ ? parent_->localToWorld() * local_ : local_;
        worldDirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const {
    Vec2 p = localToWorld().Apply({0, 0});
    float z = localPosition_.z;
    // Depth is simply added up the chain, untouched by the parents' scale or rotation.
    for (Transform* t = parent_; t; t = t->parent_) z += t->localPosition_.z;
    return {p.x, p.y, z};
}

// A mirrored ancestor turns the rotations below it the other way, as its drawing matrix does: a wheel spinning
// under a mirrored chassis is drawn spinning the way its body turns.
float Transform::rotation() const {
    float r = localRotation_;
    // A local 30 under a mirrored parent turned by 10 gives 10 - 30 = -20.
    for (Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ + (t->mirrored() ? -r : r);
    return WrapAngle(r);
}

// True when just one axis is negative; two negative axes amount to a half turn, not a mirror
// image.
bool Transform::mirrored() const { return localScale_.x * localScale_.y < 0; }

// Inverse of rotation(): finds the local angle that yields worldDeg under the present parents. For
// a world angle of -20 under a mirrored parent turned by 10, sign is -1 and the result is -(-20 -
// 10) = 30.
float Transform::LocalRotationFor(float worldDeg) const {
    if (!parent_) return WrapAngle(worldDeg);
    // One walk up for both the mirroring above and the parent's world rotation, summed as rotation() does.
    float sign = parent_->mirrored() ? -1.0f : 1.0f;
    float parentRotation = parent_->localRotation_;
    for (const Transform* t = parent_->parent_; t; t = t->parent_) {
        bool flips = t->mirrored();
        if (flips) sign = -sign;
        parentRotation = t->localRotation_ + (flips ? -parentRotation : parentRotation);
    }
    return WrapAngle(sign * (worldDeg - WrapAngle(parentRotation)));
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a turned child of an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* t = parent_; t; t = t->parent_) s = {s.x * t->localScale_.x, s.y * t->localScale_.y, s.z * t->localScale_.z};
    return s;
}

Vec2 Transform::right() const {
    float r = rotation() * kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

Vec2 Transform::up() const {
    float r = rotation() * kDeg2Rad;
    return {-std::sin(r), std::cos(r)};
}

void Transform::SetPosition(Vec3 p) {
    if (!ValueGuard::Ok("Transform.SetPosition", p)) return;
    Vec2 local = parent_ ? parent_->localToWorld().Inverse().Apply(p.xy()) : p.xy();
    float z = p.z;
    for (Transform* t = parent_; t; t = t->parent_) z -= t->localPosition_.z;
    SetLocalPosition({local.x, local.y, z});
}

void Transform::SetRotation(float deg) {
    if (ValueGuard::Ok("Transform.SetRotation", deg, 1e9f)) SetLocalRotation(LocalRotationFor(deg));
}

// Sets x, y and rotation in one step and keeps the local z. With markChanged false the matrices
// still go stale, but hasChanged is left as it was.
void Transform::SetWorldPose(Vec2 p, float deg, bool markChanged) {
    Vec2 local = parent_ ? parent_->localToWorld().Inverse().Apply(p) : p;
    localPosition_ = {local.x, local.y, localPosition_.z};
    localRotation_ = LocalRotationFor(deg);
    localDirty_ = true;
    MarkDirty(markChanged);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

// Walks down one name at a time and takes the first child that matches, without going back to try
// a later sibling of the same name. Empty parts and "." are skipped, so "a//b" equals "a/b" and an
// empty path returns this transform.
Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty() || part == ".") continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

// A transform counts as its own child here, which also lets SetParent refuse to attach one to
// itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::SetParent(Transform* p, bool keepWorld) {
    if (p == parent_) return;
    if (p && p->IsChildOf(*this)) return;  // would make a cycle
    // The world pose has to be read before the links change, as it depends on the old parents.
    Vec2 wp = position().xy();
    float wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        parent_->NoteSubtreeChange();
        std::erase(parent_->children_, this);
    }
    parent_ = p;
    if (p) p->children_.push_back(this);
    NoteSubtreeChange();
    if (keepWorld) {
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 becomes a local 3; under a zero scale the
        // world value is kept as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        localDirty_ = true;
        worldDirty_ = true;
        SetWorldPose(wp, wr, true);
    } else {
        MarkDirty(true);
    }
    MarkHierarchyChanged();
    if (Engine::Exists()) Engine::Get().NoteStructureChange();
    // Comes last because it can run component hooks, which should find the new links and pose in
    // place.
    gameObject().RefreshActive(p ? p->gameObject().activeInHierarchy() : true);
}

void Transform::DetachChildren() {
    // Works on a copy, since each SetParent call erases from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    if (Engine::Exists()) Engine::Get().NoteStructureChange();
    parent_->NoteSubtreeChange();
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the index counts the remaining siblings: moving A to 2 in A,
    // B, C gives B, C, A.
    size_t at = static_cast<size_t>(std::clamp(i, 0, static_cast<int>(sib.size())));
    sib.insert(sib.begin() + static_cast<long>(at), this);
}

void Transform::MarkDirty(bool changed) {
    // Raised before the early return, so a pose change is counted even when the matrix was already
    // stale.
    ++poseEpoch_;
    // Below a stale matrix every matrix is stale already (only localToWorld cleans, and it cleans the
    // ancestors too), so a physics write-back does not walk a whole figure once per part.
    if (worldDirty_ && !changed) return;
    worldDirty_ = true;
    if (changed) hasChanged = true;
    for (Transform* c : children_) c->MarkDirty(changed);
}

// Runs upwards, so an ancestor can tell from its own counter that something below it changed;
// MarkHierarchyChanged runs downwards instead.
void Transform::NoteSubtreeChange() {
    for (Transform* t = this; t; t = t->parent_) ++t->subtreeVersion_;
}

void Transform::MarkHierarchyChanged() {
    ++hierarchyVersion_;
    for (Transform* c : children_) c->MarkHierarchyChanged();
}

}  // namespace engine
