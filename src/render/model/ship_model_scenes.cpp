// The node walk: nodes become placed mesh instances (one list per level of detail), nodes
// named EXHAUST_* become exhaust points, nodes named HP_* are hard points and never drawn.
#include <cmath>
#include <limits>

#include "render/model/model_request.h"
#include "render/model/ship_model_reader_internal.h"

namespace voidhaul::render::glb {

namespace {

bool name_starts(std::string_view name, std::string_view prefix) {
    return name.size() >= prefix.size() && same_name(name.substr(0, prefix.size()), prefix);
}

bool fits_float(double v) { return std::isfinite(v) && std::fabs(v) <= double(std::numeric_limits<float>::max()); }

}  // namespace

Matrix node_matrix(const json::Value& node, const std::string& where) {
    Matrix m = identity();
    if (const json::Value* matrix = node.find("matrix")) {
        if (matrix->kind != json::Value::Kind::Array || matrix->items.size() != 16)
            fail(where + ": 'matrix' is not 16 numbers");
        for (std::size_t i = 0; i < 16; ++i) {
            const std::optional<double> v = finite_number(matrix->items[i]);
            if (!v) fail(where + ".matrix is not a finite number");
            m[i] = *v;
        }
        return m;
    }
    double t[3] = {0, 0, 0};
    double q[4] = {0, 0, 0, 1};
    double s[3] = {1, 1, 1};
    number_array(node, "translation", where, 3, t);
    number_array(node, "rotation", where, 4, q);
    number_array(node, "scale", where, 3, s);
    const double len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
    if (!(len > 1e-12)) fail(where + ": 'rotation' is not a rotation");
    const double x = q[0] / len, y = q[1] / len, z = q[2] / len, w = q[3] / len;
    // T x R x S, column-major.
    const double r[9] = {1 - 2 * (y * y + z * z), 2 * (x * y + z * w),     2 * (x * z - y * w),
                         2 * (x * y - z * w),     1 - 2 * (x * x + z * z), 2 * (y * z + x * w),
                         2 * (x * z + y * w),     2 * (y * z - x * w),     1 - 2 * (x * x + y * y)};
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 3; ++row) m[col * 4 + row] = r[col * 3 + row] * s[col];
    m[12] = t[0];
    m[13] = t[1];
    m[14] = t[2];
    return m;
}

void Reader::walk(std::int64_t index, const Matrix& parent, std::int32_t depth, std::vector<Instance>& out,
                  LodInstances* lods) {
    const json::List<json::Value>& nodes = array_member(root_, "nodes");
    if (index < 0 || std::uint64_t(index) >= nodes.size()) fail(place("node", index) + " does not exist");
    if (depth > limits_.max_node_depth)
        fail("the node tree is deeper than " + std::to_string(limits_.max_node_depth));
    if (++node_visits_ > limits_.max_node_visits)
        fail("the scenes visit more than " + std::to_string(limits_.max_node_visits) + " nodes");
    const std::string where = place("node", index);
    const json::Value& node = nodes[std::size_t(index)];
    if (node.kind != json::Value::Kind::Object) return;
    const json::Value* name_value = node.find("name");
    const json::Text* name_text = name_value ? name_value->as_string() : nullptr;
    const std::string_view name = name_text ? name_text->view() : std::string_view{};

    if (lods && name_starts(name, "EXHAUST_")) {
        record_exhaust(node, multiply(parent, node_matrix(node, where)));
        return;
    }
    if (name_starts(name, "HP_") || (!lods && name_starts(name, "EXHAUST_"))) return;

    std::vector<Instance>* chosen = &out;
    LodInstances* passed = lods;
    if (lods && (same_name(name, "LOD1") || same_name(name, "LOD2"))) {
        chosen = &(*lods)[same_name(name, "LOD1") ? 1 : 2];
        passed = nullptr;
    }

    const Matrix world = multiply(parent, node_matrix(node, where));
    const std::int64_t mesh = int_member(node, "mesh", where, -1, false);
    if (mesh >= 0) {
        if (++instances_ > limits_.max_instances)
            fail("the scenes place more than " + std::to_string(limits_.max_instances) + " meshes");
        chosen->push_back({mesh, world});
    }
    for (const json::Value& child : array_member(node, "children")) {
        const std::optional<std::int64_t> c = child.kind == json::Value::Kind::Number ? child.as_int64() : std::nullopt;
        if (!c) fail(where + ": a child is not a node index");
        walk(*c, world, depth + 1, *chosen, passed);
    }
}

void Reader::record_exhaust(const json::Value& node, const Matrix& world) {
    ModelExhaust e;
    double d[3] = {0, 0, -1};
    if (const json::Value* extras = node.find("extras"); extras && extras->kind == json::Value::Kind::Object) {
        if (const json::Value* r = extras->find("flame_radius"))
            if (const auto v = finite_number(*r)) e.flame_radius = float(std::max(*v, 0.0));
        if (const json::Value* l = extras->find("flame_length"))
            if (const auto v = finite_number(*l)) e.flame_length = float(std::max(*v, 0.0));
        if (const json::Value* dir = extras->find("direction");
            dir && dir->kind == json::Value::Kind::Array && dir->items.size() == 3) {
            const auto x = finite_number(dir->items[0]);
            const auto y = finite_number(dir->items[1]);
            const auto z = finite_number(dir->items[2]);
            if (x && y && z) {
                d[0] = *x;
                d[1] = *y;
                d[2] = *z;
            }
        }
    }
    // glTF (x, y, z) is model (-x, z, y).
    const double p[3] = {-world[12], world[14], world[13]};
    double g[3];
    for (int row = 0; row < 3; ++row) g[row] = world[row] * d[0] + world[4 + row] * d[1] + world[8 + row] * d[2];
    const double m[3] = {-g[0], g[2], g[1]};
    const double len = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
    if (std::isfinite(len) && len > 1e-9) {
        for (int i = 0; i < 3; ++i) e.direction[i] = float(m[i] / len);
    }
    if (!fits_float(p[0]) || !fits_float(p[1]) || !fits_float(p[2]) || exhausts_.size() >= 16) return;
    for (int i = 0; i < 3; ++i) e.position[i] = float(p[i]);
    exhausts_.push_back(e);
}

}  // namespace voidhaul::render::glb
