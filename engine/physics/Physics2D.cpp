/*
 * Answers spatial questions about the one physics world: which colliders lie at a point, in a
 * circle or against another collider, and what a ray meets first. Area questions share one path:
 * pending colliders are attached, the broad phase offers candidates by box, an exact shape test
 * picks among them, and the result is sorted by distance. Rays go through a callback that keeps
 * shortening the ray. Without a world, queries come back empty and setters do nothing.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The mask is shifted as unsigned and the layer kept to 0..31, so the shift stays defined. With
// mask 5 (binary 101), layer 2 gives 5 >> 2 = 1 and passes, while layer 1 gives 2, whose low bit
// is 0.
bool InMask(const Collider2D& c, int mask) { return (static_cast<unsigned>(mask) >> (c.gameObject().layer() & 31)) & 1u; }

// Colliders whose fixtures' boxes touch an area, each once, passing an exact test.
template <class Test>
class AreaQuery : public b2QueryCallback {
public:
    AreaQuery(Test test, size_t max) : test_(test), max_(max) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        // A collider with several fixtures, or a chain with a box per segment, can be offered
        // repeatedly. One already found skips the costly test; one that failed is tried again with
        // its next fixture.
        if (c && std::find(found.begin(), found.end(), c) == found.end() && test_(*f, *c)) found.push_back(c);
        // Returning false makes Box2D end the query.
        return found.size() < max_;
    }
    std::vector<Collider2D*> found;

private:
    Test test_;
    size_t max_;
};

template <class Test>
std::vector<Collider2D*> QueryArea(const b2AABB& box, size_t max, Test test) {
    if (!PhysicsWorld::Exists() || max == 0) return {};
    // Colliders added since the last step have no fixtures until they are synced, so the tree
    // would miss them.
    PhysicsWorld::Get().FlushPending();
    AreaQuery<Test> q(test, max);
    PhysicsWorld::Get().world().QueryAABB(&q, box);
    return std::move(q.found);
}

b2Vec2 BoxCentre(const b2Fixture& f) {
    b2AABB box;
    f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), 0);
    return box.GetCenter();
}

// Nearest first, from `centre` to the middle of each collider's first box. The tree reports in an order that
// follows the order bodies were made in, so a caller that takes the first found would favour the side made
// first; a distance favours neither. Equally near ones keep the tree's order.
void NearestFirst(std::vector<Collider2D*>& found, b2Vec2 centre) {
    if (found.size() < 2) return;
    std::vector<std::pair<float, Collider2D*>> keyed;
    keyed.reserve(found.size());
    for (Collider2D* c : found) {
        const auto& fixtures = c->fixtures();
        // Squared distance sorts the same as distance and needs no root. Keys are computed once
        // here, not in each comparison.
        keyed.emplace_back(fixtures.empty() ? 0.0f : b2DistanceSquared(centre, BoxCentre(*fixtures.front())), c);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < found.size(); ++i) found[i] = keyed[i].second;
}

bool ShapesOverlap(const b2Shape& a, const b2Transform& xa, const b2Fixture& f) {
    const b2Shape* s = f.GetShape();
    // A chain shape has one child per segment; touching any of them is enough.
    for (int32 child = 0; child < s->GetChildCount(); ++child)
        if (b2TestOverlap(&a, 0, s, child, xa, f.GetBody()->GetTransform())) return true;
    return false;
}

class NearestRay : public b2RayCastCallback {
public:
    explicit NearestRay(int mask, const b2Body* skip = nullptr, bool solidOnly = false)
        : mask_(mask), skip_(skip), solidOnly_(solidOnly) {}
    // The return value steers Box2D: -1 ignores this fixture, a fraction cuts the ray there.
    // Fixtures come in no set order, but after a hit at 0.8 only nearer ones are reported, so the
    // last hit stored is the nearest.
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = ColliderOf(f);
        // Filtered out: carry on as if it were not there.
        if (!c || !InMask(*c, mask_) || f->GetBody() == skip_ || (solidOnly_ && f->IsSensor())) return -1;
        hit.collider.Reset(c);
        hit.point = {p.x, p.y};
        hit.normal = {n.x, n.y};
        hit.fraction = fraction;
        return fraction;
    }
    RaycastHit2D hit;

private:
    int mask_;
    const b2Body* skip_;
    bool solidOnly_;
};

}  // namespace

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? &collider->transform() : nullptr; }

Vec2 Physics2D::gravity() { return PhysicsWorld::Exists() ? PhysicsWorld::Get().gravity() : Vec2{0, -9.81f}; }
void Physics2D::SetGravity(Vec2 g) {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().SetGravity(g);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    return PhysicsWorld::Exists() && !PhysicsWorld::Get().LayersCollide(a, b);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().SetLayersCollide(a, b, !ignore);
}

void Physics2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    if (PhysicsWorld::Exists()) PhysicsWorld::Get().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) {
    return PhysicsWorld::Exists() && PhysicsWorld::Get().IsIgnored(a, b);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask) {
    b2Vec2 q(p.x, p.y);
    b2AABB box{q, q};
    // Edge and chain shapes contain no points, so they are never found here. Triggers are.
    auto found = QueryArea(box, SIZE_MAX, [&](const b2Fixture& f, const Collider2D& c) { return InMask(c, mask) && f.TestPoint(q); });
    NearestFirst(found, q);
    return found.empty() ? nullptr : found.front();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float length, int mask) {
    RaycastHit2D none;
    if (!PhysicsWorld::Exists()) return none;
    Vec2 dir = direction.Normalized();
    // Box2D's ray misses a circle or polygon it starts inside, so the origin is tested first. This
    // call also attaches pending colliders, which the ray below relies on.
    if (Collider2D* inside = OverlapPoint(origin, mask)) {
        RaycastHit2D hit;
        hit.collider.Reset(inside);
        hit.point = origin;
        hit.normal = -dir;
        return hit;
    }
    // Box2D asserts on a ray of zero length. The negated comparison turns away NaN as well.
    if (dir.SqrLength() == 0 || !(length > 0)) return none;
    Vec2 end = origin + dir * length;
    NearestRay ray(mask);
    PhysicsWorld::Get().world().RayCast(&ray, {origin.x, origin.y}, {end.x, end.y});
    // The direction has unit length, so fraction 0.25 of length 10 is distance 2.5. With no hit
    // the fraction is still 0, and so is the distance.
    ray.hit.distance = ray.hit.fraction * length;
    return ray.hit;
}

RaycastHit2D Physics2D::Linecast(Vec2 from, Vec2 to, int mask, const Rigidbody2D* skip) {
    RaycastHit2D none;
    if (!PhysicsWorld::Exists() || (to - from).SqrLength() == 0) return none;
    PhysicsWorld::Get().FlushPending();
    // With a null body to skip, nothing is left out, since a fixture's body is never null.
    NearestRay ray(mask, skip ? skip->body() : nullptr, true);
    PhysicsWorld::Get().world().RayCast(&ray, {from.x, from.y}, {to.x, to.y});
    ray.hit.distance = ray.hit.fraction * (to - from).Length();
    return ray.hit;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, int mask) {
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = std::max(radius, 0.0f);
    b2Transform identity;
    // The circle's centre is already in world coordinates.
    identity.SetIdentity();
    b2AABB box{{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
    std::vector<Collider2D*> found = QueryArea(box, SIZE_MAX, [&](const b2Fixture& f, const Collider2D& c) {
        return InMask(c, mask) && ShapesOverlap(circle, identity, f);
    });
    NearestFirst(found, circle.m_p);
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider, int maxResults) {
    if (!PhysicsWorld::Exists() || maxResults <= 0) return {};
    // Done before the loop because syncing may change the fixture list being walked; the flush
    // inside each query then finds nothing pending.
    PhysicsWorld::Get().FlushPending();
    std::vector<Collider2D*> out;
    for (b2Fixture* mine : collider.fixtures()) {
        const b2Shape& shape = *mine->GetShape();
        const b2Transform& xf = mine->GetBody()->GetTransform();
        for (int32 child = 0; child < shape.GetChildCount(); ++child) {
            b2AABB box;
            shape.ComputeAABB(&box, xf, child);
            auto found = QueryArea(box, SIZE_MAX, [&](const b2Fixture& f, const Collider2D& c) {
                // The search through earlier results keeps a collider that touches several of
                // these fixtures from being listed twice.
                return &c != &collider && std::find(out.begin(), out.end(), &c) == out.end() && ShapesOverlap(shape, xf, f);
            });
            out.insert(out.end(), found.begin(), found.end());
        }
    }
    if (!collider.fixtures().empty()) NearestFirst(out, BoxCentre(*collider.fixtures().front()));
    // Cut only after sorting, so the nearest ones stay.
    if (out.size() > static_cast<size_t>(maxResults)) out.resize(static_cast<size_t>(maxResults));
    return out;
}

}  // namespace engine
