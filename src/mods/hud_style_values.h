#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "formats/assets/cockpit.h"
#include "mods/hud_style.h"
#include "util/json.h"

// The value readers of HUD style files. Each takes the value and its path, writes its output only
// on success, and on failure sets *error (when given) to "<path>: <message>" and returns false.
namespace voidhaul::hud_style {

bool read_bool(const json::Value& value, const std::string& path, std::optional<bool>& out, std::string* error);
// A whole number from min to max, both included.
bool read_int(const json::Value& value, const std::string& path, std::int32_t min, std::int32_t max,
              std::int32_t& out, std::string* error);
// 10 to 100 in steps of 10.
bool read_opacity(const json::Value& value, const std::string& path, std::optional<std::int32_t>& out,
                  std::string* error);
bool read_point(const json::Value& value, const std::string& path, std::int32_t min_x, std::int32_t max_x,
                std::int32_t min_y, std::int32_t max_y, std::optional<Point>& out, std::string* error);
// Corners within the 320 x 200 canvas, at least min_width by min_height pixels.
bool read_box(const json::Value& value, const std::string& path, std::int32_t min_width, std::int32_t min_height,
              std::optional<cockpit::GaugeBox>& out, std::string* error);
// An object whose keys are all allowed; `shape` names them in the message ("{ arm, gap }").
bool read_object(const json::Value& value, const std::string& path, std::string_view shape,
                 std::initializer_list<std::string_view> allowed, std::string* error);

// The "parts" section of a style body into `style`; the chase-only parts go to `chase` (null at
// the top level, where they are refused).
bool read_parts(const json::Value& value, const std::string& path, ChaseStyle* chase, HudStyle& style,
                std::string* error);

}  // namespace voidhaul::hud_style
