#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"
#include "render/scene_draw.h"

// The state records of the base widgets (equipment dealer, Commodity Exchange, guild boards,
// mission terminal, Software Booth) as far as the application reads and sets them.
namespace voidhaul::screens {

// One dealer row.
struct VendorItem {
    std::int32_t kind = 0;
    std::int32_t id = 0;
    std::string label;
    std::int64_t buy = 0;
    std::int64_t sell = 0;
    std::int64_t repair = 0;
    std::array<bool, 4> hulls{true, true, true, true};  // by save hull code
    std::string mod_key;  // the mod item the row was made for; empty for a stock row
    bool operator==(const VendorItem&) const = default;
};

// One hardpoint the dealer's picker offers, with its box in canvas pixels.
struct VendorPickerHotspot {
    std::uint8_t hardpoint = 0;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

struct VendorWidgetState {
    bool hardpoint_picker_open = false;
    bool weapon_mods = false;
    bool all_equipment = false;
    // The hardpoint picker: the flag kept beside the open flag, the item waiting for a
    // hardpoint (-1 none), the offered hardpoints and their labels.
    bool hardpoint_picker_pending = false;
    std::int32_t hardpoint_picker_target = -1;
    std::vector<VendorPickerHotspot> hardpoint_picker_hotspots;
    std::vector<std::string> hardpoint_picker_labels;
    // The hover label over the scene; its textures are this record's.
    std::string hover_text;
    std::vector<GpuDrawItem> hover_label_items;
    std::vector<gpu::Texture*> hover_label_textures;
    std::string message_line;  // the dealer's message
    // The dealer's second hover label, shown on its screen while the pointer has none.
    std::vector<GpuDrawItem> second_hover_label_items;
};

struct VendorWidgetGpuAssets {
    gpu::Texture* panel = nullptr;
    std::vector<std::optional<GpuDrawItem>> row_pictures;  // by dealer row
};
struct RepairShipAssets {};
struct RepairShipGpuAssets {};
struct VendorHardpointPickerRegions {};

struct CommodityWidgetState {
    std::int32_t selected_row = -1;
};

struct GuildBoardWidgetState {
    std::uint64_t activated_ns = 0;  // 0: not stamped
    std::uint64_t exit_ns = 0;       // 0: not stamped
    bool scanning = false;
};

struct MissionTerminalState {};

struct SoftwareBoothPricing {
    std::int32_t stock_id = 0;
    std::int64_t price = 0;
    std::string label;
    bool operator==(const SoftwareBoothPricing&) const = default;
};

struct SoftwareBoothNewScanner {
    std::string key;
    std::int32_t stock_row = -1;  // the stock row it is priced like
    bool operator==(const SoftwareBoothNewScanner&) const = default;
};

struct SoftwareBoothState {
    bool item_mods = false;
    std::vector<SoftwareBoothNewScanner> new_scanners;
};

inline constexpr std::size_t kSoftwareBoothRows = 14;

// An activation stamped less than 415 ms before `now_ns`.
bool guild_board_activate_anim_playing(const GuildBoardWidgetState& state, std::uint64_t now_ns);

}  // namespace voidhaul::screens
