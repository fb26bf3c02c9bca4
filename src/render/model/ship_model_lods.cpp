// Building one level of detail from its placed instances: every primitive's vertices are
// transformed into model space and appended to the LOD's one vertex list, its triangles are
// grouped by material into one index list with one draw range per material.
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

#include "render/model/ship_model_reader_internal.h"

namespace voidhaul::render::glb {

namespace {

float float_at(std::span<const std::uint8_t> bin, std::uint64_t at) {
    float f;
    std::memcpy(&f, bin.data() + at, sizeof f);  // little-endian host (json.h asserts it)
    return f;
}

std::uint32_t index_at(std::span<const std::uint8_t> bin, const AccessorView& a, std::uint64_t i) {
    const std::uint8_t* p = bin.data() + a.offset + i * a.stride;
    if (a.component_type == 5121) return p[0];
    if (a.component_type == 5123) return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The placement's upper-left 3 x 3 (a(r, c) = world[c * 4 + r]), its cofactor matrix
// (determinant times the inverse transpose, so normals need no division) and determinant.
struct Linear {
    double cof[3][3];
    double det;
};

Linear linear_part(const Matrix& m) {
    const auto a = [&](int r, int c) { return m[std::size_t(c * 4 + r)]; };
    Linear l{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            l.cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    l.det = a(0, 0) * l.cof[0][0] + a(0, 1) * l.cof[0][1] + a(0, 2) * l.cof[0][2];
    return l;
}

}  // namespace

std::optional<ModelLod> Reader::build_lod(const std::vector<Instance>& instances, int lod) {
    const json::List<json::Value>& meshes = array_member(root_, "meshes");
    ModelLod out;
    std::vector<MeshVertex>& vertices = out.mesh.vertices;
    std::uint64_t triangles = 0;
    std::map<std::int64_t, std::vector<std::uint32_t>> by_material;
    const std::string lod_name = "LOD" + std::to_string(lod);

    for (const Instance& instance : instances) {
        if (std::uint64_t(instance.mesh) >= meshes.size()) fail(place("mesh", instance.mesh) + " does not exist");
        const Matrix& m = instance.world;
        const Linear lin = linear_part(m);
        if (!(std::fabs(lin.det) > 1e-18)) fail(place("mesh", instance.mesh) + " is placed by a flat transform");
        const bool mirrored = lin.det < 0;

        const json::List<json::Value>& primitives = array_member(meshes[std::size_t(instance.mesh)], "primitives");
        for (std::size_t k = 0; k < primitives.size(); ++k) {
            const json::Value& prim = primitives[k];
            const std::string where = place("mesh", instance.mesh) + " primitive " + std::to_string(k);
            if (int_member(prim, "mode", where, 4, false) != 4) fail(where + ": only triangle lists (mode 4) are read");
            const json::Value* attributes = prim.kind == json::Value::Kind::Object ? prim.find("attributes") : nullptr;
            if (!attributes || attributes->kind != json::Value::Kind::Object) fail(where + ": no attributes");

            const AccessorView pos =
                accessor(int_member(*attributes, "POSITION", where, 0, true), where + " POSITION", {5126}, 3);
            std::optional<AccessorView> normal;
            if (const std::int64_t n = int_member(*attributes, "NORMAL", where, -1, false); n >= 0) {
                normal = accessor(n, where + " NORMAL", {5126}, 3);
                if (normal->count != pos.count) fail(where + ": NORMAL and POSITION counts differ");
            }
            std::optional<AccessorView> uv;
            if (const std::int64_t t = int_member(*attributes, "TEXCOORD_0", where, -1, false); t >= 0) {
                uv = accessor(t, where + " TEXCOORD_0", {5126}, 2);
                if (uv->count != pos.count) fail(where + ": TEXCOORD_0 and POSITION counts differ");
            }

            // Indices are checked where they lie and copied only once the limits hold.
            std::optional<AccessorView> indices;
            std::uint64_t index_count = pos.count;
            if (const std::int64_t i = int_member(prim, "indices", where, -1, false); i >= 0) {
                indices = accessor(i, where + " indices", {5121, 5123, 5125}, 1);
                index_count = indices->count;
                for (std::uint64_t j = 0; j < indices->count; ++j) {
                    const std::uint32_t v = index_at(bin_, *indices, j);
                    if (v >= pos.count)
                        fail(where + ": index " + std::to_string(v) + " is past its " + std::to_string(pos.count) +
                             " vertices");
                }
            }
            if (index_count % 3 != 0) fail(where + ": the index count is not a multiple of 3");
            triangles += index_count / 3;
            if (triangles > limits_.max_triangles)
                fail(lod_name + " has more than " + std::to_string(limits_.max_triangles) + " triangles");
            if (vertices.size() + pos.count > limits_.max_vertices)
                fail(lod_name + " has more than " + std::to_string(limits_.max_vertices) + " vertices");

            std::int64_t material = material_count_;
            if (const std::int64_t given = int_member(prim, "material", where, -1, false); given >= 0) {
                if (given >= material_count_) fail(where + ": material " + std::to_string(given) + " does not exist");
                material = given;
            } else {
                default_material_used_ = true;
            }

            const auto base = static_cast<std::uint32_t>(vertices.size());
            for (std::uint64_t j = 0; j < pos.count; ++j) {
                MeshVertex v;
                const std::uint64_t at = pos.offset + j * pos.stride;
                const double p[3] = {float_at(bin_, at), float_at(bin_, at + 4), float_at(bin_, at + 8)};
                double world[3];
                for (int r = 0; r < 3; ++r) world[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
                const float model[3] = {float(-world[0]), float(world[2]), float(world[1])};
                for (int c = 0; c < 3; ++c) {
                    if (!std::isfinite(model[c])) fail(where + ": a POSITION is not finite");
                    v.position[c] = model[c];
                }
                if (normal) {
                    const std::uint64_t nat = normal->offset + j * normal->stride;
                    const double n[3] = {float_at(bin_, nat), float_at(bin_, nat + 4), float_at(bin_, nat + 8)};
                    double t[3];
                    for (int r = 0; r < 3; ++r) {
                        t[r] = lin.cof[r][0] * n[0] + lin.cof[r][1] * n[1] + lin.cof[r][2] * n[2];
                        if (mirrored) t[r] = -t[r];
                    }
                    const double len = std::sqrt(t[0] * t[0] + t[1] * t[1] + t[2] * t[2]);
                    if (std::isfinite(len) && len > 1e-12) {
                        v.normal[0] = float(-t[0] / len);
                        v.normal[1] = float(t[2] / len);
                        v.normal[2] = float(t[1] / len);
                    }
                }
                if (uv) {
                    const std::uint64_t uat = uv->offset + j * uv->stride;
                    v.uv[0] = float_at(bin_, uat);
                    v.uv[1] = float_at(bin_, uat + 4);
                    if (!std::isfinite(v.uv[0]) || !std::isfinite(v.uv[1]))
                        fail(where + ": a TEXCOORD_0 is not finite");
                }
                vertices.push_back(v);
            }

            std::vector<std::uint32_t>& list = by_material[material];
            const std::size_t first = list.size();
            for (std::uint64_t j = 0; j < index_count; j += 3) {
                std::uint32_t t[3];
                for (int c = 0; c < 3; ++c)
                    t[c] = base + (indices ? index_at(bin_, *indices, j + std::uint64_t(c)) : std::uint32_t(j) + c);
                // A mirroring placement turns the winding over; swapping keeps front faces outside.
                if (mirrored) std::swap(t[1], t[2]);
                list.insert(list.end(), {t[0], t[1], t[2]});
            }

            if (!normal) {
                std::vector<std::array<double, 3>> sums(std::size_t(pos.count), {0, 0, 0});
                for (std::size_t j = first; j < list.size(); j += 3) {
                    const float* p0 = vertices[list[j]].position;
                    const float* p1 = vertices[list[j + 1]].position;
                    const float* p2 = vertices[list[j + 2]].position;
                    const double e1[3] = {double(p1[0]) - p0[0], double(p1[1]) - p0[1], double(p1[2]) - p0[2]};
                    const double e2[3] = {double(p2[0]) - p0[0], double(p2[1]) - p0[1], double(p2[2]) - p0[2]};
                    const double f[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                                         e1[0] * e2[1] - e1[1] * e2[0]};
                    for (int c = 0; c < 3; ++c)
                        for (int d = 0; d < 3; ++d) sums[list[j + std::size_t(c)] - base][std::size_t(d)] += f[d];
                }
                for (std::size_t j = 0; j < sums.size(); ++j) {
                    const auto& s = sums[j];
                    const double len = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
                    if (len > 1e-12)
                        for (int c = 0; c < 3; ++c) vertices[base + j].normal[c] = float(s[std::size_t(c)] / len);
                }
            }
        }
    }

    for (const auto& [material, list] : by_material) {
        if (list.empty()) continue;
        out.ranges.push_back({static_cast<std::uint32_t>(out.mesh.indices.size()),
                              static_cast<std::uint32_t>(list.size()), static_cast<std::int32_t>(material)});
        out.mesh.indices.insert(out.mesh.indices.end(), list.begin(), list.end());
    }
    if (out.mesh.indices.empty()) return std::nullopt;
    return out;
}

}  // namespace voidhaul::render::glb
