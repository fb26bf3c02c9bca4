#include "render/model/ship_model_reader.h"

#include <cmath>
#include <limits>
#include <new>
#include <utility>

#include "render/model/model_request.h"
#include "render/model/ship_model_reader_internal.h"

// Binary glTF container (all fields u32 little-endian):
//   header: magic "glTF" (0x46546C67), version 2, total length
//   chunks from offset 12: length L, type ("JSON" 0x4E4F534A first, then "BIN\0" 0x004E4942
//   and others), L bytes of data; lengths need not be multiples of 4.
namespace voidhaul::render {

namespace glb {

namespace {

constexpr std::uint32_t kMagic = 0x46546C67;
constexpr std::uint32_t kJsonChunk = 0x4E4F534A;
constexpr std::uint32_t kBinChunk = 0x004E4942;

std::uint32_t u32_at(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

std::uint64_t component_bytes(std::int64_t type) {
    if (type == 5125 || type == 5126) return 4;
    if (type == 5122 || type == 5123) return 2;
    return 1;
}

}  // namespace

void fail(std::string message) { throw Failure{std::move(message)}; }

std::string place(std::string_view what, std::int64_t index) {
    return std::string(what) + " " + std::to_string(index);
}

Matrix identity() { return {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; }

Matrix multiply(const Matrix& a, const Matrix& b) {
    Matrix r{};
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            double sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
            r[col * 4 + row] = sum;
        }
    return r;
}

std::int64_t int_member(const json::Value& value, std::string_view key, const std::string& where,
                        std::int64_t fallback, bool required) {
    const json::Value* member = value.find(key);
    if (!member) {
        if (required) fail(where + ": '" + std::string(key) + "' is missing");
        return fallback;
    }
    const std::optional<std::int64_t> n =
        member->kind == json::Value::Kind::Number ? member->as_int64() : std::nullopt;
    if (!n || *n < 0) fail(where + ": '" + std::string(key) + "' is not a whole number >= 0");
    return *n;
}

const json::List<json::Value>& array_member(const json::Value& value, std::string_view key) {
    static const json::List<json::Value> kEmpty;
    const json::Value* member = value.find(key);
    if (!member) return kEmpty;
    if (member->kind != json::Value::Kind::Array) fail("'" + std::string(key) + "' is not an array");
    return member->items;
}

std::optional<double> finite_number(const json::Value& value) {
    if (value.kind != json::Value::Kind::Number) return std::nullopt;
    const std::optional<float> f = value.as_float();
    if (!f || !std::isfinite(*f)) return std::nullopt;
    return double(*f);
}

bool number_array(const json::Value& value, std::string_view key, const std::string& where, int n, double* out) {
    const json::Value* member = value.find(key);
    if (!member) return false;
    if (member->kind != json::Value::Kind::Array || member->items.size() != std::size_t(n))
        fail(where + ": '" + std::string(key) + "' is not " + std::to_string(n) + " numbers");
    for (int i = 0; i < n; ++i) {
        const std::optional<double> v = finite_number(member->items[std::size_t(i)]);
        if (!v) fail(where + "." + std::string(key) + " is not a finite number");
        out[i] = *v;
    }
    return true;
}

ShipModel Reader::read() {
    ShipModel model;
    read_materials(model);

    const json::List<json::Value>& scenes = array_member(root_, "scenes");
    if (scenes.empty()) fail("no scenes");
    const std::int64_t default_scene = int_member(root_, "scene", "the file", 0, false);
    if (std::uint64_t(default_scene) >= scenes.size()) fail(place("scene", default_scene) + " does not exist");

    LodInstances lods;
    const auto walk_scene = [&](std::int64_t index, std::vector<Instance>& out, LodInstances* lod_vectors) {
        for (const json::Value& node : array_member(scenes[std::size_t(index)], "nodes")) {
            const std::optional<std::int64_t> n =
                node.kind == json::Value::Kind::Number ? node.as_int64() : std::nullopt;
            if (!n) fail(place("scene", index) + ": a node is not an index");
            walk(*n, identity(), 0, out, lod_vectors);
        }
    };
    walk_scene(default_scene, lods[0], &lods);
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        if (std::int64_t(i) == default_scene) continue;
        const json::Value* name = scenes[i].find("name");
        const json::Text* text = name ? name->as_string() : nullptr;
        if (!text) continue;
        if (same_name(*text, "LOD1")) walk_scene(std::int64_t(i), lods[1], nullptr);
        else if (same_name(*text, "LOD2")) walk_scene(std::int64_t(i), lods[2], nullptr);
    }
    if (lods[0].empty()) fail("the default scene draws no mesh");

    for (int lod = 0; lod < 3; ++lod) {
        if (lods[std::size_t(lod)].empty()) break;
        std::optional<ModelLod> built = build_lod(lods[std::size_t(lod)], lod);
        if (!built) {
            if (lod == 0) fail("LOD0 has no triangles");
            break;
        }
        model.lods.push_back(std::move(*built));
    }

    if (default_material_used_) {
        ModelMaterial fallback;
        fallback.name = "(default)";
        model.materials.push_back(std::move(fallback));
    }
    model.images = std::move(images_);
    model.exhausts = std::move(exhausts_);
    model.bounds = mesh_bounds(model.lods[0].mesh);
    return model;
}

ViewSpan Reader::buffer_view(std::int64_t index, const std::string& where) {
    const json::List<json::Value>& views = array_member(root_, "bufferViews");
    if (std::uint64_t(index) >= views.size()) fail(where + ": " + place("bufferView", index) + " does not exist");
    const std::string name = place("bufferView", index);
    const json::Value& view = views[std::size_t(index)];
    if (int_member(view, "buffer", name, 0, true) != 0) fail(name + ": only the binary chunk's buffer 0 is read");
    ViewSpan span;
    span.offset = std::uint64_t(int_member(view, "byteOffset", name, 0, false));
    span.length = std::uint64_t(int_member(view, "byteLength", name, 0, true));
    span.stride = std::uint64_t(int_member(view, "byteStride", name, 0, false));
    if (span.offset > bin_.size() || span.length > bin_.size() - span.offset) fail(name + ": runs past the binary chunk");
    return span;
}

AccessorView Reader::accessor(std::int64_t index, const std::string& what, std::initializer_list<std::int64_t> allowed,
                              std::int32_t components) {
    const json::List<json::Value>& accessors = array_member(root_, "accessors");
    if (index < 0 || std::uint64_t(index) >= accessors.size())
        fail(what + ": " + place("accessor", index) + " does not exist");
    const std::string name = place("accessor", index);
    const json::Value& a = accessors[std::size_t(index)];
    if (a.find("sparse")) fail(name + ": sparse accessors are not read");
    const json::Value* normalized = a.find("normalized");
    if (normalized && normalized->as_bool() == true) fail(name + ": normalised accessors are not read");

    const json::Value* type = a.find("type");
    const json::Text* type_text = type ? type->as_string() : nullptr;
    std::int32_t type_components = 0;
    if (type_text) {
        if (*type_text == "SCALAR") type_components = 1;
        else if (*type_text == "VEC2") type_components = 2;
        else if (*type_text == "VEC3") type_components = 3;
    }
    if (type_components == 0 || type_components != components)
        fail(name + ": type is not the " + std::to_string(components) + "-component type " + what + " needs");

    AccessorView view;
    view.components = components;
    view.component_type = int_member(a, "componentType", name, 0, true);
    bool known = false;
    for (std::int64_t t : allowed) known = known || t == view.component_type;
    if (!known)
        fail(name + ": componentType " + std::to_string(view.component_type) + " is not one " + what + " takes");

    view.count = std::uint64_t(int_member(a, "count", name, 0, true));
    const std::int64_t view_index = int_member(a, "bufferView", name, 0, true);
    const ViewSpan span = buffer_view(view_index, name);

    const std::uint64_t element = std::uint64_t(components) * component_bytes(view.component_type);
    view.stride = span.stride != 0 ? span.stride : element;
    if (view.stride < element) fail(name + ": byteStride is smaller than one element");

    const std::uint64_t offset = std::uint64_t(int_member(a, "byteOffset", name, 0, false));
    if (view.count > 0) {
        // The count bound keeps (count - 1) * stride from overflowing.
        const bool fits = offset <= span.length && view.count <= bin_.size() / view.stride + 1 &&
                          (view.count - 1) * view.stride + element <= span.length - offset;
        if (!fits)
            fail(name + ": " + std::to_string(view.count) + " elements run past " + place("bufferView", view_index));
    }
    view.offset = span.offset + offset;
    return view;
}

}  // namespace glb

ModelLimits library_model_limits() {
    ModelLimits l;
    l.max_file_bytes = 134217728;
    l.max_triangles = 400000;
    l.max_vertices = 1000000;
    l.max_texture_side = 4096;
    l.max_images = 64;
    l.max_materials = 256;
    l.max_node_depth = 32;
    l.max_node_visits = 65536;
    l.max_instances = 16384;
    return l;
}

std::optional<ShipModel> read_ship_model(std::span<const std::uint8_t> bytes, std::string* error,
                                         const ModelLimits& limits) {
    const auto refuse = [error](std::string message) -> std::optional<ShipModel> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (bytes.size() > limits.max_file_bytes) return refuse("the file is larger than the model size limit");
    if (bytes.size() < 20) return refuse("not a .glb: shorter than its header");
    if (glb::u32_at(bytes, 0) != glb::kMagic) return refuse("not a .glb: no glTF magic");
    const std::uint32_t version = glb::u32_at(bytes, 4);
    if (version != 2) return refuse("not a glTF 2.0 .glb (version " + std::to_string(version) + ")");
    const std::uint64_t total = glb::u32_at(bytes, 8);
    if (total < 20 || total > bytes.size()) return refuse("the .glb header's length does not match the file");

    std::span<const std::uint8_t> json_chunk;
    std::span<const std::uint8_t> bin_chunk;
    bool have_bin = false;
    for (std::uint64_t offset = 12; offset + 8 <= total;) {
        const std::uint64_t length = glb::u32_at(bytes, std::size_t(offset));
        const std::uint32_t type = glb::u32_at(bytes, std::size_t(offset) + 4);
        if (length > total - 8 - offset) return refuse("a .glb chunk runs past the end of the file");
        const auto data = bytes.subspan(std::size_t(offset) + 8, std::size_t(length));
        if (offset == 12) {
            if (type != glb::kJsonChunk) return refuse("the .glb's first chunk is not its JSON");
            json_chunk = data;
        } else if (type == glb::kBinChunk && !have_bin) {
            bin_chunk = data;
            have_bin = true;
        }
        offset += 8 + length;
    }

    try {
        std::string parse_error;
        const std::optional<json::Value> root = json::parse(
            std::string_view(reinterpret_cast<const char*>(json_chunk.data()), json_chunk.size()), &parse_error);
        if (!root) return refuse("the JSON chunk does not parse: " + parse_error);
        if (root->kind != json::Value::Kind::Object) return refuse("the JSON chunk does not parse: ");

        const json::Value* asset = root->find("asset");
        if (!asset) return refuse("no 'asset' object");
        const json::Value* asset_version = asset->kind == json::Value::Kind::Object ? asset->find("version") : nullptr;
        const json::Text* version_text = asset_version ? asset_version->as_string() : nullptr;
        if (!version_text || !version_text->starts_with("2.")) return refuse("asset.version is not 2.x");

        const json::Value* buffers = root->find("buffers");
        if (buffers && buffers->kind == json::Value::Kind::Array) {
            for (const json::Value& buffer : buffers->items)
                if (buffer.kind == json::Value::Kind::Object && buffer.find("uri"))
                    return refuse("a buffer outside the .glb (uri) is not read");
        }

        glb::Reader reader(bin_chunk, *root, limits);
        return reader.read();
    } catch (const glb::Failure& failure) {
        return refuse(failure.message);
    } catch (const std::bad_alloc&) {
        return refuse("out of memory while reading the model");
    }
}

}  // namespace voidhaul::render
