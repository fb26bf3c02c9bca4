#include "mods/hud_style_values.h"

#include "game/mod_records/mod_fields.h"

namespace voidhaul::hud_style {

bool read_bool(const json::Value& value, const std::string& path, std::optional<bool>& out, std::string* error) {
    const auto b = value.as_bool();
    if (!b) return mod_fields::fail(error, path, "expected true or false");
    out = *b;
    return true;
}

bool read_int(const json::Value& value, const std::string& path, std::int32_t min, std::int32_t max,
              std::int32_t& out, std::string* error) {
    const auto n = value.as_int64();
    if (!n) return mod_fields::fail(error, path, "expected a whole number");
    if (*n < min || *n > max) {
        return mod_fields::fail(error, path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    out = static_cast<std::int32_t>(*n);
    return true;
}

bool read_opacity(const json::Value& value, const std::string& path, std::optional<std::int32_t>& out,
                  std::string* error) {
    const auto n = value.as_int64();
    if (!n || *n < 10 || *n > 100 || *n % 10 != 0) {
        return mod_fields::fail(error, path, "must be 10, 20, 30, 40, 50, 60, 70, 80, 90 or 100 (percent)");
    }
    out = static_cast<std::int32_t>(*n);
    return true;
}

bool read_point(const json::Value& value, const std::string& path, std::int32_t min_x, std::int32_t max_x,
                std::int32_t min_y, std::int32_t max_y, std::optional<Point>& out, std::string* error) {
    if (value.kind != json::Value::Kind::Object) return mod_fields::fail(error, path, "expected a point { x, y }");
    if (!mod_fields::only_keys(value, {"x", "y"}, path, error)) return false;
    const json::Value* x = value.find("x");
    const json::Value* y = value.find("y");
    if (!x) return mod_fields::fail(error, mod_fields::join(path, "x"), "missing (a point gives x and y)");
    if (!y) return mod_fields::fail(error, mod_fields::join(path, "y"), "missing (a point gives x and y)");
    Point p;
    if (!read_int(*x, mod_fields::join(path, "x"), min_x, max_x, p.x, error)) return false;
    if (!read_int(*y, mod_fields::join(path, "y"), min_y, max_y, p.y, error)) return false;
    out = p;
    return true;
}

bool read_box(const json::Value& value, const std::string& path, std::int32_t min_width, std::int32_t min_height,
              std::optional<cockpit::GaugeBox>& out, std::string* error) {
    if (value.kind != json::Value::Kind::Object) return mod_fields::fail(error, path, "expected a box { x1, y1, x2, y2 }");
    if (!mod_fields::only_keys(value, {"x1", "y1", "x2", "y2"}, path, error)) return false;
    static constexpr std::string_view kCorners[] = {"x1", "y1", "x2", "y2"};
    std::int32_t corner[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string at = mod_fields::join(path, kCorners[i]);
        const json::Value* v = value.find(kCorners[i]);
        if (!v) return mod_fields::fail(error, at, "missing (a box gives x1, y1, x2 and y2)");
        if (!read_int(*v, at, 0, i % 2 == 0 ? 319 : 199, corner[i], error)) return false;
    }
    if (corner[2] < corner[0]) return mod_fields::fail(error, mod_fields::join(path, "x2"), "is left of x1");
    if (corner[3] < corner[1]) return mod_fields::fail(error, mod_fields::join(path, "y2"), "is above y1");
    if (corner[2] - corner[0] + 1 < min_width || corner[3] - corner[1] + 1 < min_height) {
        return mod_fields::fail(error, path,
                                "must be at least " + std::to_string(min_width) + " by " + std::to_string(min_height) +
                                    " pixels");
    }
    out = cockpit::GaugeBox{static_cast<std::uint16_t>(corner[0]), static_cast<std::uint16_t>(corner[1]),
                            static_cast<std::uint16_t>(corner[2]), static_cast<std::uint16_t>(corner[3])};
    return true;
}

bool read_object(const json::Value& value, const std::string& path, std::string_view shape,
                 std::initializer_list<std::string_view> allowed, std::string* error) {
    if (value.kind != json::Value::Kind::Object) {
        return mod_fields::fail(error, path, "expected an object " + std::string(shape));
    }
    return mod_fields::only_keys(value, allowed, path, error);
}

}  // namespace voidhaul::hud_style
