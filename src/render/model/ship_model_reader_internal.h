#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/model/ship_model.h"
#include "util/json.h"

// The parts of the ship model reader, shared by its source files only.
namespace voidhaul::render::glb {

// A refusal: one message, caught by read_ship_model. Derives from no standard exception so
// nothing else turns into a message by accident.
struct Failure {
    std::string message;
};
[[noreturn]] void fail(std::string message);

// Column-major 4 x 4, as glTF stores matrices.
using Matrix = std::array<double, 16>;
Matrix identity();
Matrix multiply(const Matrix& a, const Matrix& b);

// JSON access rules. A whole number: no ".", "e" or "E", fits 64 bits, and here 0 or more.
std::int64_t int_member(const json::Value& value, std::string_view key, const std::string& where,
                        std::int64_t fallback, bool required);
// The member's items; empty when the member is missing. A member that is no array refuses.
const json::List<json::Value>& array_member(const json::Value& value, std::string_view key);
// N (3 or 4) finite numbers into out; false when the member is missing.
bool number_array(const json::Value& value, std::string_view key, const std::string& where, int n, double* out);
// A finite number that fits a float, widened.
std::optional<double> finite_number(const json::Value& value);
// The node's local transform.
Matrix node_matrix(const json::Value& node, const std::string& where);

std::string place(std::string_view what, std::int64_t index);

struct ViewSpan {
    std::uint64_t offset = 0;  // in the binary chunk
    std::uint64_t length = 0;
    std::uint64_t stride = 0;
};

struct AccessorView {
    std::uint64_t offset = 0;  // in the binary chunk
    std::uint64_t count = 0;
    std::uint64_t stride = 0;
    std::int64_t component_type = 0;
    std::int32_t components = 0;
};

class Reader {
public:
    struct Instance {
        std::int64_t mesh = 0;
        Matrix world{};
    };
    using LodInstances = std::array<std::vector<Instance>, 3>;

    Reader(std::span<const std::uint8_t> bin, const json::Value& root, const ModelLimits& limits)
        : bin_(bin), root_(root), limits_(limits) {}

    ShipModel read();

private:
    void read_materials(ShipModel& model);
    std::int32_t image_of(std::int64_t source, const std::string& where);
    void walk(std::int64_t node, const Matrix& parent, std::int32_t depth, std::vector<Instance>& out,
              LodInstances* lods);
    void record_exhaust(const json::Value& node, const Matrix& world);
    void count_instance();
    std::optional<ModelLod> build_lod(const std::vector<Instance>& instances, int lod);
    AccessorView accessor(std::int64_t index, const std::string& what, std::initializer_list<std::int64_t> allowed,
                          std::int32_t components);
    ViewSpan buffer_view(std::int64_t index, const std::string& where);

    std::span<const std::uint8_t> bin_;
    const json::Value& root_;
    ModelLimits limits_;
    std::vector<ModelImage> images_;
    std::map<std::int64_t, std::int32_t> image_positions_;  // glTF image index -> position
    std::vector<ModelExhaust> exhausts_;
    std::int64_t material_count_ = 0;
    bool default_material_used_ = false;
    std::uint64_t node_visits_ = 0;
    std::uint64_t instances_ = 0;
};

}  // namespace voidhaul::render::glb
