#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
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
    // What the widget draws: the mode (0 buy, 1 sell, 2 repair), the selected visible row, when
    // the panel began to slide in (game clock) and the panel's overlay and text items.
    std::int32_t mode = 0;
    std::int32_t selected_row = -1;
    std::uint64_t panel_slide_ns = 0;
    std::vector<GpuDrawItem> overlay_items;
    std::vector<GpuDrawItem> text_items;
    // The dealer's second hover label, shown on its screen while the pointer has none.
    std::vector<GpuDrawItem> second_hover_label_items;
};

struct VendorWidgetGpuAssets {
    gpu::Texture* panel = nullptr;
    GpuDrawItem background;
    std::array<GpuDrawItem, 3> mode_tabs{};  // buy, sell, repair
    std::vector<std::optional<GpuDrawItem>> row_pictures;  // by dealer row
    std::vector<std::optional<GpuDrawItem>> repair_row_pictures;
};
struct RepairShipAssets {};
// The dealer's ship pictures: per stock hull class its picture, its equipment icon sets
// (equipment id and frames), its scanner frames by scanner type and the weapons mods' gun
// icons; then the ships mods' hull pictures by key.
struct RepairGunIcon {
    std::int32_t catalog_index = 0;
    std::uint8_t position = 0;
    GpuDrawItem item;
};
struct RepairShipGpuAssets {
    std::array<GpuDrawItem, 4> hull_pictures{};
    std::array<std::vector<std::pair<std::uint8_t, std::vector<GpuDrawItem>>>, 4> icon_sets;
    std::array<std::vector<std::vector<GpuDrawItem>>, 4> scanner_frames;
    std::array<std::vector<RepairGunIcon>, 4> mod_gun_icons;
    std::vector<std::pair<std::string, GpuDrawItem>> mod_hull_pictures;
};
struct VendorHardpointPickerRegions {};

struct CommodityWidgetState {
    std::int32_t selected_row = -1;
    std::int32_t mode = 0;  // 0 buy, 1 sell
    std::vector<bool> commodity_flags;  // by commodity id: traded here
    std::vector<std::int32_t> stock_counts;  // the base's stock by commodity id
    std::vector<GpuDrawItem> overlay_items;
    std::uint64_t slide_ns = 0;  // when the panel began to slide in (game clock)
};

struct GuildBoardWidgetState {
    std::uint64_t activated_ns = 0;  // 0: not stamped
    std::uint64_t exit_ns = 0;       // 0: not stamped
    bool scanning = false;
    std::array<bool, 4> icon_shown{};
    std::vector<GpuDrawItem> text_items;
};

struct MissionTerminalState {
    bool activated = false;
    bool has_previous = false;
    bool has_next = false;
    bool acceptable = false;  // the current offer can be taken
    std::int32_t phase = 0;   // 2: the offers are listed
    std::vector<GpuDrawItem> text_items;
};

// The art of the widgets, uploaded at start-up; a record draws only once loaded.
struct GuildBoardWidgetGpuAssets {
    std::vector<GpuDrawItem> icons;
    bool loaded = false;
};
struct GuildMonitorFrames {
    std::array<GpuDrawItem, 5> frames{};
    bool loaded = false;
};
struct MissionTerminalWidgetGpuAssets {
    GpuDrawItem prev_off;
    GpuDrawItem prev_lit;
    GpuDrawItem next_off;
    GpuDrawItem next_lit;
    GpuDrawItem accept_off;
    GpuDrawItem accept_lit;
    GpuDrawItem face;
    bool loaded = false;
};
struct CommodityWidgetGpuAssets {
    GpuDrawItem background;
    GpuDrawItem sell_panel;
    GpuDrawItem buy_panel;
    std::vector<std::optional<GpuDrawItem>> stock_pictures;  // by commodity id
    std::vector<std::optional<GpuDrawItem>> mod_pictures;
    bool loaded = false;
};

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
    std::int32_t mode = 0;       // 0 buy; otherwise selling or repairing
    std::int32_t selected = -1;  // item 0-13 the catalog's, 14 + i the i-th new scanner
    std::int32_t page = 0;       // page 0 holds the stock scanners
    std::vector<GpuDrawItem> text_items;
};

inline constexpr std::size_t kSoftwareBoothRows = 14;

struct SoftwareBoothNewScannerGpuArt {
    std::string name;
    std::optional<GpuDrawItem> icon;
    std::optional<GpuDrawItem> picture;
    std::optional<GpuDrawItem> damaged_picture;
};
struct SoftwareBoothWidgetGpuAssets {
    std::array<GpuDrawItem, 26> labels{};
    std::array<std::optional<GpuDrawItem>, kSoftwareBoothRows> descriptions{};
    std::array<std::optional<GpuDrawItem>, kSoftwareBoothRows> damaged_descriptions{};
    std::optional<GpuDrawItem> page_backdrop;
    std::array<std::optional<GpuDrawItem>, 9> cells{};
    std::array<std::optional<GpuDrawItem>, 9> scanner_cell_backdrops{};
    std::array<std::optional<GpuDrawItem>, 2> page_buttons{};
    std::vector<SoftwareBoothNewScannerGpuArt> mod_scanners;
    std::array<SoftwareBoothNewScannerGpuArt, 9> stock_scanner_rows{};
    bool loaded = false;
};

// An activation stamped less than 415 ms before `now_ns`.
bool guild_board_activate_anim_playing(const GuildBoardWidgetState& state, std::uint64_t now_ns);
// The Merchants' monitor frame 0-4: counting down in 83 ms steps after an exit, up after an
// activation, 0 when neither is stamped.
std::int32_t guild_board_monitor_frame(const GuildBoardWidgetState& state, std::uint64_t now_ns);

bool mission_terminal_prev_enabled(const MissionTerminalState& state);
bool mission_terminal_next_enabled(const MissionTerminalState& state);
bool mission_terminal_accept_enabled(const MissionTerminalState& state);

}  // namespace voidhaul::screens
