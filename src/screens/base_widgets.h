#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "render/gpu/gpu.h"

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

struct VendorWidgetState {
    bool hardpoint_picker_open = false;
    bool weapon_mods = false;
    bool all_equipment = false;
};

struct VendorWidgetGpuAssets {
    gpu::Texture* panel = nullptr;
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
