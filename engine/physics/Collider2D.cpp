/*
 * Keeps a collider's Box2D fixtures in step with its fields, hierarchy and transform. Enabling
 * only marks the collider as wanted and hands it to the world; Sync then detaches, rebuilds, or
 * updates pose, filter and material in place. A rebuild goes through Attach, which picks the body,
 * records the applied values and lets the subclass's BuildShapes feed a ShapeSink that creates the
 * fixtures. Sync compares against those recorded values, so a new field needs both a record and a
 * comparison. Queries flush pending work first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

REFLECT(Collider2D, Component) {
    t.Field("offset", &Collider2D::offset)
        .Field("isTrigger", &Collider2D::isTrigger)
        .Field("density", &Collider2D::density)
        .Field("friction", &Collider2D::friction)
        .Field("bounciness", &Collider2D::bounciness);
}

namespace {

uint32_t NextId() {
    static uint32_t next = 0;
    return ++next;
}

// The tolerance is absolute and per element, so rounding noise from inverting and multiplying
// matrices doesn't count as movement.
bool Near(const Mat23& a, const Mat23& b) {
    constexpr float e = 1e-4f;
    return std::fabs(a.a - b.a) < e && std::fabs(a.b - b.b) < e && std::fabs(a.c - b.c) < e &&
           std::fabs(a.d - b.d) < e && std::fabs(a.tx - b.tx) < e && std::fabs(a.ty - b.ty) < e;
}

// Twice the signed area of an outline.
float TwiceArea(const Vec2* p, int n) {
    float s = 0;
    // The last point pairs with the first. A unit square gives 2 when listed counter-clockwise and
    // -2 when clockwise.
    for (int i = 0; i < n; ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % n];
        s += a.x * b.y - b.x * a.y;
    }
    return s;
}

}  // namespace

// ---- shapes --------------------------------------------------------------------------------------------

void Collider2D::ShapeSink::Circle(Vec2 centre, float radius) {
    // The negated comparison also rejects a NaN radius.
    if (!(radius > b2_linearSlop)) return;
    b2CircleShape s;
    s.m_p.Set(centre.x, centre.y);
    s.m_radius = radius;
    // The shared definition is copied because each fixture sets its own shape pointer.
    // CreateFixture clones the shape, so the local one may end with this call.
    b2FixtureDef def = def_;
    def.shape = &s;
    out_.push_back(body_.CreateFixture(&def));
}

void Collider2D::ShapeSink::ConvexPiece(const Vec2* points, int count) {
    // Box2D would replace a degenerate outline by a unit box; leave it out instead.
    if (count < 3 || std::fabs(TwiceArea(points, count)) < 2 * b2_linearSlop * b2_linearSlop) return;
    b2Vec2 v[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) v[i].Set(points[i].x, points[i].y);
    b2PolygonShape s;
    // Set builds a counter-clockwise hull itself, which is why the area test ignores the sign: a
    // mirrored outline is still accepted.
    s.Set(v, count);
    b2FixtureDef def = def_;
    def.shape = &s;
    out_.push_back(body_.CreateFixture(&def));
}

void Collider2D::ShapeSink::Polygon(const std::vector<Vec2>& points) {
    int n = static_cast<int>(points.size());
    if (n <= b2_maxPolygonVertices) {
        ConvexPiece(points.data(), n);
        return;
    }
    // The fan turns around point 0: ten points give (0,1,2) up to (0,8,9), eight triangles. It
    // matches the outline only if that is convex.
    for (int i = 1; i + 1 < n; ++i) {
        Vec2 tri[3] = {points[0], points[static_cast<size_t>(i)], points[static_cast<size_t>(i + 1)]};
        ConvexPiece(tri, 3);
    }
}

void Collider2D::ShapeSink::Chain(const std::vector<Vec2>& points) {
    // Box2D refuses segments shorter than its slop.
    std::vector<b2Vec2> v;
    // Each point is measured against the last one kept, not the last one given, so a run of tiny
    // steps adds up until it clears the slop.
    for (const Vec2& p : points) {
        b2Vec2 q(p.x, p.y);
        if (v.empty() || b2DistanceSquared(v.back(), q) > b2_linearSlop * b2_linearSlop) v.push_back(q);
    }
    if (v.size() < 2) return;
    b2FixtureDef def = def_;
    b2EdgeShape edge;
    b2ChainShape chain;
    if (v.size() == 2) {
        edge.SetTwoSided(v[0], v[1]);
        def.shape = &edge;
    } else {
        // Ghost points continue the end segments straight: (0,0) followed by (1,0) gives a prev of
        // (-1,0). They guide collisions at the ends and are not solid.
        b2Vec2 prev = v[0] + (v[0] - v[1]), next = v.back() + (v.back() - v[v.size() - 2]);
        chain.CreateChain(v.data(), static_cast<int32>(v.size()), prev, next);
        def.shape = &chain;
    }
    out_.push_back(body_.CreateFixture(&def));
}

float Collider2D::RadiusScale(const Mat23& m) {
    // The column lengths are the stretch of the x and y axes, so scale (2, 3) gives 3 at any
    // rotation.
    return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}

// ---- lifecycle -----------------------------------------------------------------------------------------

Collider2D::Collider2D() : id_(NextId()) {}
// Fixtures carry this object's address in their user data, so they must go before it does.
Collider2D::~Collider2D() { Detach(); }

void Collider2D::OnEnable() {
    wanted_ = true;
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().Add(*this);
}

void Collider2D::OnDisable() {
    wanted_ = false;
    Detach();
}

void Collider2D::OnDestroy() {
    wanted_ = false;
    Detach();
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().ForgetCollider(*this);
}

// A queued destroy counts at once, so the next Sync drops the fixtures without waiting for
// OnDisable.
bool Collider2D::WantsFixtures() const { return wanted_ && !destroyQueued() && !gameObject().destroyQueued(); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return attached_.get(); }

// The walk starts at this object, so a live body here wins over one on a parent. Bodies that
// aren't Live are passed over; null means the collider needs a static body of its own.
Rigidbody2D* Collider2D::FindBody() const {
    // Every collider asks again whenever a body comes or goes anywhere: a class-index check, not a cast.
    for (Transform* t = &transform(); t; t = t->parent())
        for (auto& c : t->gameObject().components())
            if (auto* rb = ComponentAs<Rigidbody2D>(c.get()); rb && rb->Live()) return rb;
    return nullptr;
}

// Box2D bodies have no scale, so the frame is built with scale 1 and the object's scale stays in
// the result. With an unrotated body at (10, 0) and a collider at (12, 0) scaled by 2, local (1,
// 0) becomes (4, 0).
Mat23 Collider2D::ToBody(const Rigidbody2D* rb) const {
    const Transform& frame = rb ? rb->transform() : transform();
    Mat23 bodyFrame = Mat23::TRS(frame.position().xy(), frame.rotation(), {1, 1});
    return bodyFrame.Inverse() * transform().localToWorld();
}

void Collider2D::Sync() {
    if (!PhysicsWorld::Exists()) return;
    if (!WantsFixtures()) {
        Detach();
        return;
    }
    if (NeedsRebuild()) {
        Attach();
        return;
    }
    // Fixtures on a Rigidbody2D ride along with it; only a collider's own static body has to be
    // placed from here.
    if (ownBody_ && transform().hasChanged) FollowTransform();
    if (appliedLayer_ != gameObject().layer()) {
        appliedLayer_ = gameObject().layer();
        for (b2Fixture* f : fixtures_) f->SetFilterData(ContactRecorder::LayerFilter(appliedLayer_));
    }
    if (appliedTrigger_ != isTrigger || appliedDensity_ != density || appliedFriction_ != friction ||
        appliedBounciness_ != bounciness)
        ApplyMaterial();
}

// A null target_ is tested first: after Detach, ForgetWorld or the loss of the last fixture there
// is nothing to compare with.
bool Collider2D::NeedsRebuild() {
    if (!target_) return true;
    if (seenHierarchy_ != transform().hierarchyVersion() || ShapeChanged() || !(appliedOffset_ == offset)) return true;
    if (seenEpoch_ != PhysicsWorld::Get().bodyEpoch()) {
        // Stored before the search, so a body that came or went elsewhere costs this collider one
        // walk up the parents, not one per Sync.
        seenEpoch_ = PhysicsWorld::Get().bodyEpoch();
        Rigidbody2D* rb = FindBody();
        // The second test catches a Rigidbody2D that is still the same component but now has
        // another b2Body.
        if (rb != attached_.get() || (rb && rb->body() != target_)) return true;
    }
    // A compound part moved against its body by code (a weapon turned in the hand).
    return compound_ && !Near(ToBody(attached_.get()), appliedToBody_);
}

void Collider2D::Attach() {
    // The sink appends to fixtures_, so the old set has to be gone first.
    Detach();
    PhysicsWorld& world = PhysicsWorld::Get();
    Rigidbody2D* rb = FindBody();
    if (rb) {
        target_ = rb->body();
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec2 p = transform().position().xy();
        def.position.Set(p.x, p.y);
        def.angle = transform().rotation() * kDeg2Rad;
        // ownBody_ marks a body that Detach must destroy; a Rigidbody2D's body is only borrowed
        // through target_.
        target_ = ownBody_ = world.world().CreateBody(&def);
        transform().hasChanged = false;
    }
    attached_.Reset(rb);
    // True only when the body sits on an ancestor, the case where this transform can move against
    // it.
    compound_ = rb && &rb->gameObject() != &gameObject();
    appliedToBody_ = ToBody(rb);
    appliedOffset_ = offset;
    appliedLayer_ = gameObject().layer();
    appliedTrigger_ = isTrigger;
    appliedDensity_ = density;
    appliedFriction_ = friction;
    appliedBounciness_ = bounciness;
    seenHierarchy_ = transform().hierarchyVersion();
    seenEpoch_ = world.bodyEpoch();
    // Recorded even if BuildShapes then emits nothing, so a degenerate shape isn't retried on
    // every Sync, only after a change.
    RememberShape();

    b2FixtureDef def;
    def.density = density;
    def.friction = friction;
    def.restitution = bounciness;
    def.isSensor = isTrigger;
    def.filter = ContactRecorder::LayerFilter(appliedLayer_);
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    ShapeSink sink(*target_, def, fixtures_);
    BuildShapes(appliedToBody_, sink);
    if (rb) rb->MassChanged();
}

void Collider2D::Detach() {
    if (!PhysicsWorld::Exists()) {
        fixtures_.clear();
        target_ = ownBody_ = nullptr;
        return;
    }
    b2World& world = PhysicsWorld::Get().world();
    // Fixtures go before the own body, because DestroyBody frees its fixtures too and would leave
    // these pointers dangling.
    if (target_)
        for (b2Fixture* f : fixtures_) target_->DestroyFixture(f);
    fixtures_.clear();
    if (ownBody_) world.DestroyBody(ownBody_);
    // The body has to count its mass again without these fixtures, and attached_ is the way to it,
    // so the reset comes after.
    if (Rigidbody2D* rb = attached_.get()) rb->MassChanged();
    attached_.Reset();
    target_ = ownBody_ = nullptr;
    compound_ = false;
}

void Collider2D::FixtureGone(b2Fixture* f) {
    std::erase(fixtures_, f);
    if (fixtures_.empty()) target_ = nullptr;  // the body went; attach again before the next step
}

// Unlike Detach, this makes no Box2D calls. wanted_ is kept, so a later Sync can attach to a new
// world.
void Collider2D::ForgetWorld() {
    fixtures_.clear();
    target_ = ownBody_ = nullptr;
    attached_.Reset();
}

// Needs ownBody_ to be set, which Sync checks.
void Collider2D::FollowTransform() {
    Vec2 p = transform().position().xy();
    ownBody_->SetTransform({p.x, p.y}, transform().rotation() * kDeg2Rad);
    transform().hasChanged = false;
}

void Collider2D::ApplyMaterial() {
    // Must be read before the record below overwrites the old density.
    bool massChanged = appliedDensity_ != density;
    appliedTrigger_ = isTrigger;
    appliedDensity_ = density;
    appliedFriction_ = friction;
    appliedBounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) {
        f->SetSensor(isTrigger);
        f->SetDensity(density);
        f->SetFriction(friction);
        f->SetRestitution(bounciness);
    }
    // SetDensity alone leaves the body's mass as it was.
    if (massChanged)
        if (Rigidbody2D* rb = attached_.get()) rb->MassChanged();
}

// ---- queries -------------------------------------------------------------------------------------------

bool Collider2D::OverlapPoint(Vec2 p) const {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().FlushPending();  // just enabled: attach now
    // Edges and chains have no inside, so TestPoint is false for them.
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

Vec2 Collider2D::ClosestPoint(Vec2 p) const {
    // For overlapping shapes b2Distance gives no useful nearest point, so inner points are
    // answered here.
    if (OverlapPoint(p)) return p;
    float best = std::numeric_limits<float>::max();
    Vec2 result = p;
    b2Vec2 point(p.x, p.y);
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        // A chain has one child per segment; the other shapes have one child.
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2DistanceInput in;
            in.proxyA.Set(shape, child);
            in.proxyB.Set(&point, 1, 0.0f);
            in.transformA = f->GetBody()->GetTransform();
            in.transformB.SetIdentity();
            // Measures from the surface: a point 5 from the centre of a circle of radius 2 is 3
            // away, with pointA on the rim.
            in.useRadii = true;
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            if (out.distance < best) {
                best = out.distance;
                result = {out.pointA.x, out.pointA.y};
            }
        }
    }
    return result;
}

bool Collider2D::SweptBounds(Bounds2D& out) const {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().FlushPending();  // just enabled: attach now
    // A disabled body has no broad-phase boxes to read. All fixtures share one body, so the first
    // speaks for them; out is left untouched.
    if (fixtures_.empty() || !fixtures_.front()->GetBody()->IsEnabled()) return false;
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (b2Fixture* f : fixtures_)
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // Box2D moves these boxes with every step and every placement of the body.
            const b2AABB& a = f->GetAABB(child);
            lo = {std::min(lo.x, a.lowerBound.x), std::min(lo.y, a.lowerBound.y)};
            hi = {std::max(hi.x, a.upperBound.x), std::max(hi.y, a.upperBound.y)};
        }
    out = {lo, hi};
    return true;
}

Bounds2D Collider2D::bounds() const {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().FlushPending();  // just enabled: attach now
    if (fixtures_.empty()) {
        Vec2 p = transform().position().xy();
        return {p, p};
    }
    // The box starts inside out, so the first child's box replaces both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (b2Fixture* f : fixtures_) {
        const b2Shape* shape = f->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB a;
            // Computed afresh from the current pose, without the margin the broad phase adds to
            // its boxes.
            shape->ComputeAABB(&a, f->GetBody()->GetTransform(), child);
            lo = {std::min(lo.x, a.lowerBound.x), std::min(lo.y, a.lowerBound.y)};
            hi = {std::max(hi.x, a.upperBound.x), std::max(hi.y, a.upperBound.y)};
        }
    }
    return {lo, hi};
}

}  // namespace engine
