#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// Position, rotation (degrees about the view axis) and scale, with a parent and ordered children.
class Transform : public Component {
public:
    const TypeInfo& GetType() const override;
    static const TypeInfo& StaticType();

    // Local pose.
    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float deg);
    void SetLocalScale(Vec3 s);

    // World pose. World rotation is the sum of the rotations up the chain, each taken the other way below a
    // mirrored ancestor (one whose x and y scales differ in sign), so it matches the drawing matrix.
    Vec3 position() const;
    float rotation() const;
    bool mirrored() const;  // this object's own scale mirrors
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(float deg);
    // Sets the world pose in one go; physics writes through this with markChanged = false.
    void SetWorldPose(Vec2 p, float deg, bool markChanged = true);

    // Full drawing matrix including scale: a mirrored parent mirrors its children.
    const Mat23& localToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }
    Vec2 right() const;  // world direction of local +x
    Vec2 up() const;     // world direction of local +y

    Transform* parent() const { return parent_; }
    Transform* root() const;
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    // Finds a descendant by a slash-separated path of names ("Body/LArm/LHand").
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform& other) const;

    void SetParent(Transform* p, bool keepWorld = true);
    void DetachChildren();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Set when the pose was changed by code (self or an ancestor); physics clears it after pushing.
    bool hasChanged = false;
    // Bumped whenever the structure below or above changes (re-parenting, scale), so colliders re-attach.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }
    // Bumped whenever something in this subtree is added, removed, (de)activated, enabled or disabled,
    // re-parented or moved among its siblings: a cache of what the subtree holds stays right while this
    // stays the same.
    uint64_t subtreeVersion() const { return subtreeVersion_; }
    // Moves whenever any transform's world pose may have changed (a local pose set, a re-parent, a physics
    // write-back): positions measured while it stays the same are still right.
    static uint64_t poseEpoch() { return poseEpoch_; }
    // Bumps the subtree version here and on every ancestor.
    void NoteSubtreeChange();

private:
    friend class GameObject;
    friend class Engine;
    void MarkDirty(bool changed);
    void MarkHierarchyChanged();
    float LocalRotationFor(float worldDeg) const;

    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat23 world_{};
    mutable bool worldDirty_ = true;
    // The local matrix, kept while the local pose stays: a parent's move makes the world matrix stale but
    // not this one, so parts hanging from a moving body need no new sine and cosine.
    mutable Mat23 local_{};
    mutable bool localDirty_ = true;
    unsigned hierarchyVersion_ = 0;
    uint64_t subtreeVersion_ = 0;
    static inline uint64_t poseEpoch_ = 0;
};

}  // namespace engine
