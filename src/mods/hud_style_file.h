#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mods/hud_style.h"
#include "util/json.h"

// HUD style files: the user's content/hud/hud_style.json and the style files of ships-mod
// hulls, JSON5 documents read all or nothing into a HudStyle.
namespace voidhaul::hud_style {

inline constexpr std::array<std::string_view, 8> kPageNames = {"shields", "target",      "weapons", "damage",
                                                               "cargo",   "destination", "comm",    "view_object"};

// The largest style file read, in bytes.
inline constexpr std::uint64_t kMaxStyleFileBytes = 4194304;

enum class LoadResult : std::uint8_t { loaded = 0, missing = 1, unreadable = 2, invalid = 3 };

// Exact, case-sensitive names.
std::optional<Page> page_named(std::string_view name);
// "left_mfd" 0, "right_mfd" 1, "fuel" 2, "energy" 3, "radar" 4, "autopilot" 5, "lock" 6,
// "speed_labels" 7, "compact_shields" 8, "weapons_readout" 9.
std::optional<std::size_t> anchor_part_named(std::string_view name);

// A non-empty list of distinct page names; "shields" only when allowed. `out` is replaced only
// on success.
bool read_page_list(const json::Value& value, const std::string& path, bool allow_shields, std::vector<Page>& out,
                    std::string* error);

// The whole document into `style`, chase record included, only on success.
bool parse_hud_style(const json::Value& document, HudStyle& style, std::string* error);

// `style` is replaced only when the result is `loaded`; *error is set otherwise.
LoadResult load_hud_style_file(const std::string& path, HudStyle& style, std::string* error);

// The user's style under the root (a folder path ending with a separator). A missing file gives
// nothing and an empty warning; a file that cannot be used gives nothing and the warning
// "content/hud/hud_style.json: <reason>; the file is not used".
std::optional<HudStyle> load_user_hud_style(const std::string& root, std::string& warning);

}  // namespace voidhaul::hud_style
