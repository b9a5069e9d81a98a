#include "engine/physics/PolygonCollider2D.h"

#include <cmath>

namespace engine {

namespace {
// A polygon of fewer than three points, or of points on one line, makes no shape: its body would fall
// through everything.
std::string Encloses(const json& v, CompileContext& ctx) {
    if (!v.is_array()) return "";  // the field's own reading says what is wrong
    double twiceArea = 0;
    std::vector<Vec2> p;
    for (const json& point : v) p.push_back(FieldCodec<Vec2>::Parse(point, ctx));
    for (size_t i = 0; i < p.size(); ++i) {
        const Vec2& a = p[i];
        const Vec2& b = p[(i + 1) % p.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    if (p.size() >= 3 && std::fabs(twiceArea) > 1e-6) return "";
    return "must be three or more points that enclose an area (" + std::to_string(p.size()) + " given" +
           (p.size() >= 3 ? ", all on one line" : "") + ")";
}
}  // namespace

REFLECT(PolygonCollider2D, Collider2D) { t.Field("points", &PolygonCollider2D::points).Require(Encloses); }

void PolygonCollider2D::BuildShapes(const Mat23& toBody, ShapeSink& out) const {
    std::vector<Vec2> body;
    body.reserve(points.size());
    // The offset is added first, so toBody rotates and scales it too.
    for (Vec2 p : points) body.push_back(toBody.Apply(offset + p));
    out.Polygon(body);
}

}  // namespace engine
