#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "render/mesh/mesh_geometry.h"

namespace voidhaul {
namespace {

render::MeshVertex at(float x, float y, float z) {
    render::MeshVertex v;
    v.position[0] = x;
    v.position[1] = y;
    v.position[2] = z;
    return v;
}

TEST(MeshGeometry, Bounds) {
    const render::MeshBounds none = render::mesh_bounds({});
    EXPECT_EQ(none.radius, 0);
    EXPECT_EQ(none.min[0], 0);
    render::MeshData one;
    one.vertices.push_back(at(1, 2, 2));
    const render::MeshBounds b = render::mesh_bounds(one);
    EXPECT_EQ(b.min[1], 2);
    EXPECT_EQ(b.max[2], 2);
    EXPECT_EQ(b.radius, 3);
    // Measured from the origin, not from the box centre.
    render::MeshData far;
    far.vertices = {at(10, 0, 0), at(11, 0, 0)};
    EXPECT_EQ(render::mesh_bounds(far).radius, 11);
}

TEST(MeshGeometry, SyntheticShip) {
    const render::MeshData ship = render::build_synthetic_ship_mesh();
    EXPECT_EQ(ship.vertices.size(), 34u);
    EXPECT_EQ(ship.indices.size(), 48u);
    EXPECT_EQ((std::vector<std::uint32_t>(ship.indices.begin(), ship.indices.begin() + 3)),
              (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(ship.vertices[0].normal[1], -1.0f);
    EXPECT_EQ(ship.vertices[0].colour[0], 110);
    std::set<std::tuple<float, float, float>> distinct;
    for (const auto& v : ship.vertices) distinct.emplace(v.position[0], v.position[1], v.position[2]);
    EXPECT_EQ(distinct.size(), 10u);
    const render::MeshBounds b = render::mesh_bounds(ship);
    EXPECT_FLOAT_EQ(b.min[0], -0.35f);
    EXPECT_FLOAT_EQ(b.min[1], -0.8f);
    EXPECT_FLOAT_EQ(b.max[1], 0.9f);
    EXPECT_FLOAT_EQ(b.max[2], 0.2f);
    EXPECT_NEAR(b.radius, 0.9689685f, 1e-6);
    EXPECT_TRUE(render::mesh_is_closed(ship));
    // Every face normal points away from the ship's middle.
    for (const auto& v : ship.vertices) {
        const float d = v.normal[0] * v.position[0] + v.normal[1] * (v.position[1] - 0.05f) + v.normal[2] * v.position[2];
        EXPECT_GT(d, 0.0f);
    }
}

TEST(MeshGeometry, OpenMeshes) {
    const render::MeshData ship = render::build_synthetic_ship_mesh();
    const struct {
        const char* name;
        render::MeshData mesh;
    } kCases[] = {
        {"rear face removed", [&] {
             render::MeshData m = ship;
             m.indices.erase(m.indices.begin(), m.indices.begin() + 6);
             return m;
         }()},
        {"one triangle turned", [&] {
             render::MeshData m = ship;
             std::swap(m.indices[1], m.indices[2]);
             return m;
         }()},
        {"four indices", [&] {
             render::MeshData m = ship;
             m.indices.resize(4);
             return m;
         }()},
        {"no indices", [&] {
             render::MeshData m = ship;
             m.indices.clear();
             return m;
         }()},
        {"index equal to the vertex count", [&] {
             render::MeshData m = ship;
             m.indices[5] = 34;
             return m;
         }()},
        {"two corners at one position", [] {
             render::MeshData m;
             m.vertices = {at(0, 0, 0), at(1, 0, 0), at(0, 0, 0)};
             m.indices = {0, 1, 2};
             return m;
         }()},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(render::mesh_is_closed(c.mesh));
    }
}

}  // namespace
}  // namespace voidhaul
