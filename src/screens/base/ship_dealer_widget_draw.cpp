#include <string>
#include <vector>

#include "game/fitting/alias_positions.h"
#include "game/fitting/hull_profile.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/ship_loadout.h"
#include "input/graphics_settings.h"
#include "screens/base/widget_draw.h"
#include "screens/base/dealer_screen.h"
#include "screens/mfd/gun_icon.h"
#include "screens/mod_layers_in_effect.h"
#include "screens/contexts.h"
#include "screens/combat/weapon_fire.h"

namespace voidhaul::screens {

namespace {

constexpr std::uint8_t kEngineIconBase = 79;  // engine level n shows the icon set of id 79 + n

void draw_frame(const SceneDraw& draw, const GpuDrawItem* frame) {
    if (frame) draw_item(draw, *frame);
}

// The serviced ship's picture and, over it, its engine, launchers, guns and scanner.
void draw_serviced_ship(const SceneDrawContext& c, const SceneDraw& draw, const game::ShipLoadout& loadout) {
    const game::HullProfile* profile = game::hull_profile_of(loadout);
    if (!profile || !c.repair_ship_art || profile->alias_slot > 3) return;
    const RepairShipGpuAssets& art = *c.repair_ship_art;
    const std::size_t a = profile->alias_slot;

    // A stock-hull override's picture is keyed "player_hulls.<key>", a ships-mod hull's by its key.
    const std::string key = game::hull_layer_key(*profile);
    const GpuDrawItem* ship = &art.hull_pictures[a];
    for (const auto& [picture_key, picture] : art.mod_hull_pictures)
        if (picture_key == key) {
            ship = &picture;
            break;
        }
    draw_item(draw, *ship);

    const auto& icons = art.icon_sets[a];
    if (loadout.engine_level)
        draw_frame(draw, find_gun_icon(icons, static_cast<std::uint8_t>(kEngineIconBase + *loadout.engine_level), 0, true));
    for (const savegame::LauncherMount& mount : loadout.launchers) {
        const int id = game::launcher_alias_slot_id(mount.type);
        if (id <= 0 || id > 255) continue;
        const std::uint8_t position = game::alias_position_for(*profile, mount.hardpoint, true);
        draw_frame(draw, find_gun_icon(icons, static_cast<std::uint8_t>(id), position, false));
    }
    for (const savegame::GunMount& mount : loadout.guns) {
        const bool mods = weapon_mods_in_effect_now();
        const std::uint8_t position = game::alias_position_for(*profile, mount.hardpoint, false);
        const std::uint8_t type = game::stock_weapon_type(mount.type);
        const int index = gun_catalog_index(mount.type);
        const GpuDrawItem* icon = nullptr;
        if (mods) {
            const auto& mod_icons = art.mod_gun_icons[a];
            for (auto it = mod_icons.rbegin(); it != mod_icons.rend(); ++it)
                if (it->catalog_index == index && it->position == position) {
                    icon = &it->item;
                    break;
                }
        }
        if (!icon) icon = find_gun_icon(icons, type, position, false);
        draw_frame(draw, icon);
    }
    if (loadout.scanner) {
        const auto type = static_cast<std::size_t>(loadout.scanner->type);
        const auto& by_type = art.scanner_frames[a];
        if (type < by_type.size()) {
            const std::int32_t frame =
                scanner_frame_index(loadout.scanner->type, static_cast<std::uint8_t>(loadout.scanner->level));
            if (frame >= 0 && static_cast<std::size_t>(frame) < by_type[type].size())
                draw_item(draw, by_type[type][static_cast<std::size_t>(frame)]);
        }
    }
}

const GpuDrawItem* row_picture(const std::vector<std::optional<GpuDrawItem>>& pictures, std::int32_t row) {
    if (row < 0 || static_cast<std::size_t>(row) >= pictures.size() || !pictures[static_cast<std::size_t>(row)])
        return nullptr;
    return &*pictures[static_cast<std::size_t>(row)];
}

}  // namespace

void draw_ship_dealer_widget(const SceneDrawContext& c, const SceneDraw& draw) {
    const VendorPlayerRefs refs = c.dealer_player_refs();
    const game::ShipLoadout no_ship;
    const game::ShipLoadout& loadout = refs.loadout ? *refs.loadout : no_ship;
    if (refs.loadout) draw_serviced_ship(c, draw, loadout);
    if (!c.vendor_widget_art) return;

    const VendorWidgetGpuAssets& art = *c.vendor_widget_art;
    const VendorWidgetState& dealer = c.vendor_widget;
    const float dy = dealer_panel_offset(c.now_ns - dealer.panel_slide_ns, g_iExperienceMode == 0);
    draw_item_shifted(draw, art.background, dy);
    if (dealer.mode >= 0 && dealer.mode < static_cast<std::int32_t>(art.mode_tabs.size()))
        draw_item_shifted(draw, art.mode_tabs[static_cast<std::size_t>(dealer.mode)], dy);
    const std::vector<std::int32_t> rows = vendor_visible_indices(c.dealer_rows, dealer, loadout, &c.dealer_base);
    const std::int32_t selected = dealer.selected_row;
    if (selected >= 0 && selected < static_cast<std::int32_t>(rows.size())) {
        const std::int32_t k = rows[static_cast<std::size_t>(selected)];
        const GpuDrawItem* picture = dealer.mode == 2 ? row_picture(art.repair_row_pictures, k) : nullptr;
        if (!picture) picture = row_picture(art.row_pictures, k);
        if (picture) draw_item_shifted(draw, *picture, dy);
    }
    for (const GpuDrawItem& item : dealer.overlay_items) draw_item_shifted(draw, item, dy);
    for (const GpuDrawItem& item : dealer.text_items) draw_item(draw, item);
}

}  // namespace voidhaul::screens
