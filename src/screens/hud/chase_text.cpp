#include "screens/hud/chase_text.h"

#include <cmath>

#include "render/glyph_cache.h"
#include "render/text_layout.h"
#include "screens/space/encounter_ship_assets.h"
#include "screens/mfd/pages.h"
#include "screens/mfd/text_lines.h"
#include "screens/combat/target_selection.h"
#include "sim/world/flight_world.h"

namespace voidhaul::screens {

namespace {

const EncounterHullGpu* hull_art(const FlightRenderRefs& render, std::int32_t hull_index) {
    if (!render.encounter_ships || hull_index < 0) return nullptr;
    const std::vector<EncounterHullGpu>& hulls = render.encounter_ships->hull_gpu;
    if (static_cast<std::size_t>(hull_index) >= hulls.size()) return nullptr;
    return &hulls[static_cast<std::size_t>(hull_index)];
}

}  // namespace

ChaseHudTexts chase_hud_texts(const FlightState& state, const FlightPlayerRefs& player,
                              const FlightRenderRefs& render, const ChaseHudTextLayout* layout) {
    ChaseHudTexts out;
    if (!layout || !layout->chase_hud || !render.world || !render.world->player) return out;
    const sim::GameObject& own = *render.world->player;

    if (layout->chase_weapons_text && render.mfd_font && !flight_mfd_page_showing(state, MfdPage::kWeapons)) {
        const std::int32_t max_width = static_cast<std::int32_t>(layout->weapons_box.x2) - layout->weapons_box.x1 - 4;
        const auto [gun_text, ordnance_text] = weapons_readout_lines(state, player, render, -1, max_width);
        const float x = static_cast<float>(layout->chase_weapons_at[0]);
        const float y = static_cast<float>(layout->chase_weapons_at[1]);
        const float lh = static_cast<float>(mfd_font_line_height(*render.mfd_font));
        out.weapons.push_back({mfd_guns_prefix() + gun_text, x, y});
        out.weapons.push_back({mfd_weapons_prefix() + ordnance_text, x, y + lh});
    }

    if (layout->chase_target_text) {
        if (const sim::NpcShip* ship = live_npc_target(*render.world, state.target_id)) {
            const float range = sim::distance(ship->position, own.position);
            const auto metres = static_cast<std::int64_t>(std::trunc(range));
            out.target = ChaseHudTextLine{
                target_readout_name(*ship, hull_art(render, ship->hull_index)) + "  " + std::to_string(metres) + "m",
                0.0f, 0.0f};
        }
    }
    return out;
}

void rebuild_chase_hud_text(FlightState& state, const FlightPlayerRefs& player, const FlightRenderRefs& render,
                            const ChaseHudTextLayout* layout) {
    state.chase_weapons_text.clear();
    state.chase_target_text.clear();
    const ChaseHudTexts texts = chase_hud_texts(state, player, render, layout);
    if (texts.weapons.empty() && !texts.target) return;
    if (!render.mfd_font || !render.palette) return;
    LazyGpuUploadBatch batch(render.device);
    for (const ChaseHudTextLine& line : texts.weapons) {
        append_text_cached(state.chase_weapons_text, render.device, batch, line.text, *render.mfd_font,
                           *render.palette, line.x, line.y, 0, -1.0f);
    }
    if (texts.target) {
        append_text_cached(state.chase_target_text, render.device, batch, texts.target->text, *render.mfd_font,
                           *render.palette, 0.0f, 0.0f, 0, -1.0f);
    }
    batch.finish();
}

}  // namespace voidhaul::screens
