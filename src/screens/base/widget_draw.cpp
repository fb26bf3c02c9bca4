#include "screens/base/widget_draw.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "input/graphics_settings.h"
#include "screens/contexts.h"
#include "screens/base/software_booth_grid.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint64_t kClassicStepNs = 83'000'000;
constexpr std::uint64_t kLastSlideNs = 999'999'999;
constexpr std::uint8_t kMissionCargo = 49;

void draw_items(const SceneDraw& draw, const std::vector<GpuDrawItem>& items) {
    for (const GpuDrawItem& item : items) draw_item(draw, item);
}

void draw_at(const SceneDraw& draw, const GpuDrawItem& item, BoothPoint at) {
    GpuDrawItem moved = item;
    moved.x += at.x;
    moved.y += at.y;
    draw_item(draw, moved);
}

template <typename List>
const GpuDrawItem* present_at(const List& list, std::size_t index) {
    if (index >= list.size() || !list[index]) return nullptr;
    return &*list[index];
}

const SoftwareBoothNewScannerGpuArt* mod_scanner_art(const SoftwareBoothWidgetGpuAssets& art,
                                                     const SoftwareBoothState& state, std::int32_t item) {
    const std::size_t index = static_cast<std::size_t>(item - static_cast<std::int32_t>(kSoftwareBoothRows));
    if (index >= state.new_scanners.size()) return nullptr;
    for (const SoftwareBoothNewScannerGpuArt& entry : art.mod_scanners)
        if (entry.name == state.new_scanners[index].key) return &entry;
    return nullptr;
}

std::uint32_t held_units(const CommodityPlayerRefs& refs, std::uint8_t type) {
    std::uint32_t units = 0;
    if (refs.cargo)
        for (const savegame::CargoEntry& entry : *refs.cargo)
            if (entry.type == type) units += entry.quantity;
    return units;
}

}  // namespace

void draw_item_shifted(const SceneDraw& draw, const GpuDrawItem& item, float dy) {
    if (!item.texture) return;
    draw_quad(draw, item.texture, item.x, item.y + dy, item.width, item.height, 0.0f, render::QuadTexRect{});
}

float commodity_panel_offset(std::uint64_t elapsed_ns, bool classic) {
    if (classic) {
        const std::uint64_t steps = std::min<std::uint64_t>(elapsed_ns / kClassicStepNs, 10);
        return -100.0f + 10.0f * static_cast<float>(steps);
    }
    if (elapsed_ns > kLastSlideNs) return 0.0f;
    return static_cast<float>(static_cast<double>(elapsed_ns) / 1e9 * 100.0 - 100.0);
}

float dealer_panel_offset(std::uint64_t elapsed_ns, bool classic) {
    if (classic) {
        const std::uint64_t steps = elapsed_ns / kClassicStepNs;
        return steps >= 11 ? 0.0f : 98.0f - 9.0f * static_cast<float>(steps);
    }
    if (elapsed_ns > kLastSlideNs) return 0.0f;
    return static_cast<float>(static_cast<double>(elapsed_ns) / 1e9 * -98.0 + 200.0 - 102.0);
}

void draw_guild_board_widget(const SceneDrawContext& c, const SceneDraw& draw) {
    const bool merchants = c.current_screen == c.merchants_guild_screen;
    const GuildBoardWidgetState& board = merchants ? c.merchants_board : c.mercenaries_board;
    const GuildBoardWidgetGpuAssets& art = merchants ? c.merchants_board_art : c.mercenaries_board_art;
    if (art.loaded && !art.icons.empty()) {
        // Only the first four icons are shown, the highest first.
        const std::size_t n = art.icons.size();
        for (std::size_t i = n > 4 ? 4 : n; i-- > 0;)
            if (board.icon_shown[i]) draw_item(draw, art.icons[i]);
    }
    if (merchants && c.guild_monitor_frames.loaded) {
        const std::int32_t frame = guild_board_monitor_frame(board, c.now_ns);
        if (frame >= 0 && frame < static_cast<std::int32_t>(c.guild_monitor_frames.frames.size()))
            draw_item(draw, c.guild_monitor_frames.frames[static_cast<std::size_t>(frame)]);
        if (board.exit_ns != 0 || guild_board_activate_anim_playing(board, c.now_ns)) return;
    }
    draw_items(draw, board.text_items);
}

void draw_mission_terminal_widget(const SceneDrawContext& c, const SceneDraw& draw) {
    const MissionTerminalWidgetGpuAssets& art = c.mission_terminal_art;
    const MissionTerminalState& terminal = c.terminal;
    if (art.loaded) {
        draw_item(draw, art.face);
        draw_item(draw, mission_terminal_prev_enabled(terminal) ? art.prev_lit : art.prev_off);
        draw_item(draw, mission_terminal_next_enabled(terminal) ? art.next_lit : art.next_off);
        draw_item(draw, mission_terminal_accept_enabled(terminal) ? art.accept_lit : art.accept_off);
    }
    draw_items(draw, terminal.text_items);
}

void draw_software_booth_widget(const SceneDrawContext& c, const SceneDraw& draw) {
    const SoftwareBoothWidgetGpuAssets& art = c.software_booth_art;
    const SoftwareBoothState& booth = c.booth;
    constexpr std::int32_t kStock = static_cast<std::int32_t>(kSoftwareBoothRows);
    if (art.loaded && booth.page == 0 && booth.item_mods) {
        for (std::int32_t cell = 0; cell < 9; ++cell) {
            const std::int32_t row = software_booth_scanner_row(cell + 5);
            if (row < 0) continue;
            const auto& backdrop = art.scanner_cell_backdrops[static_cast<std::size_t>(cell)];
            const auto& icon = art.stock_scanner_rows[static_cast<std::size_t>(row)].icon;
            if (!backdrop || !icon) continue;
            draw_item(draw, *backdrop);
            draw_at(draw, *icon, software_booth_cell_centre(cell));
        }
    }
    if (art.loaded && !booth.new_scanners.empty()) {
        if (booth.page > 0 && art.page_backdrop) {
            draw_item(draw, *art.page_backdrop);
            for (std::int32_t cell = 0; cell < 9; ++cell) {
                const std::int32_t item = software_booth_cell_item(booth, booth.page, cell);
                if (item < 0) continue;
                const BoothPoint centre = software_booth_cell_centre(cell);
                const SoftwareBoothNewScannerGpuArt* mod = item >= kStock ? mod_scanner_art(art, booth, item) : nullptr;
                if (mod && mod->icon) {
                    draw_at(draw, *mod->icon, centre);
                    continue;
                }
                const std::int32_t shown = software_booth_item_cell(software_booth_catalog_item(booth, item));
                if (const GpuDrawItem* picture = shown >= 0 ? present_at(art.cells, static_cast<std::size_t>(shown)) : nullptr)
                    draw_at(draw, *picture, centre);
            }
        }
        for (const auto& button : art.page_buttons)
            if (button) draw_item(draw, *button);
    }
    const std::int32_t selected = booth.selected;
    const std::int32_t entry = software_booth_catalog_item(booth, selected);
    if (art.loaded && entry >= 0) {
        const std::int32_t cell = software_booth_item_cell(selected);
        std::int32_t label = -1;
        if (cell < 0) label = kSoftwareBoothCatalog[static_cast<std::size_t>(entry)].frame;
        else if (software_booth_item_page(selected) == booth.page)
            label = kSoftwareBoothCatalog[static_cast<std::size_t>(cell + 5)].frame;
        if (label >= 0 && label < static_cast<std::int32_t>(art.labels.size()))
            draw_item(draw, art.labels[static_cast<std::size_t>(label)]);
        const SoftwareBoothPlayerRefs refs = c.booth_player_refs();
        const bool damaged = software_booth_shows_damaged_row(booth, refs);
        if (entry < kStock) {
            const std::optional<GpuDrawItem>* chosen = nullptr;
            if (selected < kStock) {
                const std::int32_t row = software_booth_scanner_row(selected);
                if (booth.item_mods && row >= 0) {
                    const auto& rows = art.stock_scanner_rows[static_cast<std::size_t>(row)];
                    chosen = damaged ? &rows.damaged_picture : &rows.picture;
                }
            } else if (const SoftwareBoothNewScannerGpuArt* mod = mod_scanner_art(art, booth, selected)) {
                chosen = damaged ? &mod->damaged_picture : &mod->picture;
            }
            if (chosen && *chosen) draw_item(draw, **chosen);
            else if (const GpuDrawItem* description = present_at(damaged ? art.damaged_descriptions : art.descriptions,
                                                                 static_cast<std::size_t>(entry)))
                draw_item(draw, *description);
        }
    }
    draw_items(draw, booth.text_items);
}

void draw_commodity_exchange_widget(const SceneDrawContext& c, const SceneDraw& draw) {
    const CommodityWidgetGpuAssets& art = c.commodity_widget_art;
    if (!art.loaded) return;
    const CommodityWidgetState& exchange = c.commodity_widget;
    const bool classic = g_iExperienceMode == 0;
    const float dy = commodity_panel_offset(c.now_ns - exchange.slide_ns, classic);
    draw_item_shifted(draw, art.background, dy);
    draw_item_shifted(draw, exchange.mode != 0 ? art.sell_panel : art.buy_panel, dy);
    const CommodityPlayerRefs refs = c.exchange_player_refs();
    std::vector<std::uint8_t> rows;
    for (std::size_t id = 0; id < exchange.commodity_flags.size() && id < 256; ++id) {
        if (!exchange.commodity_flags[id]) continue;
        std::int64_t count = 0;
        if (exchange.mode == 0) count = id < exchange.stock_counts.size() ? exchange.stock_counts[id] : 0;
        else count = held_units(refs, static_cast<std::uint8_t>(id));
        if (count != 0) rows.push_back(static_cast<std::uint8_t>(id));
    }
    if (exchange.mode == 1 && refs.piracy && refs.piracy->mission_cargo_price != 0 &&
        held_units(refs, kMissionCargo) != 0)
        rows.push_back(kMissionCargo);
    const std::int32_t selected = exchange.selected_row;
    if (selected >= 0 && selected < static_cast<std::int32_t>(rows.size())) {
        const std::size_t id = rows[static_cast<std::size_t>(selected)];
        const GpuDrawItem* picture = classic ? nullptr : present_at(art.mod_pictures, id);
        if (!picture) picture = present_at(art.stock_pictures, id);
        if (picture) draw_item_shifted(draw, *picture, dy);
    }
    for (const GpuDrawItem& item : exchange.overlay_items) draw_item_shifted(draw, item, dy);
}

}  // namespace voidhaul::screens
