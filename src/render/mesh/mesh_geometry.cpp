#include "render/mesh/mesh_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <map>
#include <utility>

namespace voidhaul::render {

namespace {

using Point = std::array<float, 3>;

// One flat polygon, points counter-clockwise seen from outside, as a triangle fan.
void add_face(MeshData& mesh, std::initializer_list<Point> points, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    const Point* p = points.begin();
    const double e1[3] = {double(p[1][0]) - p[0][0], double(p[1][1]) - p[0][1], double(p[1][2]) - p[0][2]};
    const double e2[3] = {double(p[2][0]) - p[0][0], double(p[2][1]) - p[0][1], double(p[2][2]) - p[0][2]};
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (const Point& q : points) {
        MeshVertex v;
        std::copy(q.begin(), q.end(), v.position);
        for (int i = 0; i < 3; ++i) v.normal[i] = float(n[i] / len);
        v.colour[0] = r;
        v.colour[1] = g;
        v.colour[2] = b;
        v.colour[3] = 255;
        mesh.vertices.push_back(v);
    }
    const auto k = static_cast<std::uint32_t>(points.size());
    for (std::uint32_t i = 1; i + 1 < k; ++i) mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
}

}  // namespace

MeshBounds mesh_bounds(const MeshData& mesh) {
    MeshBounds b;
    if (mesh.vertices.empty()) return b;
    std::copy_n(mesh.vertices[0].position, 3, b.min);
    std::copy_n(mesh.vertices[0].position, 3, b.max);
    double radius = 0;
    for (const MeshVertex& v : mesh.vertices) {
        double sq = 0;
        for (int i = 0; i < 3; ++i) {
            b.min[i] = std::min(b.min[i], v.position[i]);
            b.max[i] = std::max(b.max[i], v.position[i]);
            sq += double(v.position[i]) * v.position[i];
        }
        radius = std::max(radius, std::sqrt(sq));
    }
    b.radius = float(radius);
    return b;
}

MeshData build_synthetic_ship_mesh() {
    constexpr float x = 0.35f, rear = -0.8f, mid = 0.3f, tip = 0.9f, lo = -0.2f, hi = 0.2f, tz = -0.08f;
    MeshData m;
    add_face(m, {{-x, rear, lo}, {x, rear, lo}, {x, rear, hi}, {-x, rear, hi}}, 110, 115, 125);  // rear
    add_face(m, {{-x, rear, hi}, {x, rear, hi}, {x, mid, hi}, {-x, mid, hi}}, 185, 195, 210);    // top
    add_face(m, {{-x, rear, lo}, {-x, mid, lo}, {x, mid, lo}, {x, rear, lo}}, 85, 90, 100);      // bottom
    add_face(m, {{x, rear, lo}, {x, mid, lo}, {x, mid, hi}, {x, rear, hi}}, 130, 140, 155);      // right side
    add_face(m, {{-x, rear, lo}, {-x, rear, hi}, {-x, mid, hi}, {-x, mid, lo}}, 130, 140, 155);  // left side
    add_face(m, {{-x, mid, hi}, {x, mid, hi}, {x, tip, tz}, {-x, tip, tz}}, 215, 120, 50);       // nose top
    add_face(m, {{-x, mid, lo}, {-x, tip, tz}, {x, tip, tz}, {x, mid, lo}}, 215, 120, 50);       // nose bottom
    add_face(m, {{x, mid, lo}, {x, tip, tz}, {x, mid, hi}}, 215, 120, 50);                       // nose right
    add_face(m, {{-x, mid, lo}, {-x, mid, hi}, {-x, tip, tz}}, 215, 120, 50);                    // nose left
    return m;
}

bool mesh_is_closed(const MeshData& mesh) {
    const std::size_t n = mesh.indices.size();
    if (n == 0 || n % 3 != 0) return false;
    std::map<Point, std::uint32_t> ids;
    std::vector<std::uint32_t> weld(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const float* p = mesh.vertices[i].position;
        weld[i] = ids.try_emplace(Point{p[0], p[1], p[2]}, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> edges;
    for (std::size_t t = 0; t < n; t += 3) {
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t a = mesh.indices[t + e];
            const std::uint32_t b = mesh.indices[t + (e + 1) % 3];
            if (a >= weld.size() || b >= weld.size()) return false;
            if (weld[a] == weld[b]) return false;
            ++edges[{weld[a], weld[b]}];
        }
    }
    for (const auto& [edge, count] : edges) {
        if (count != 1) return false;
        const auto reverse = edges.find({edge.second, edge.first});
        if (reverse == edges.end() || reverse->second != 1) return false;
    }
    return true;
}

}  // namespace voidhaul::render
