#pragma once

#include <cstdint>

#include "render/scene_draw.h"

// The interactive panels of the base screens, drawn over the screen's background in the scene
// pass: the equipment dealer, the Commodity Exchange, the guild boards, the mission terminal
// and the Software Booth. They read their widget's state and art and change nothing.
namespace voidhaul::screens {

struct SceneDrawContext;

// The serviced ship with its fitted equipment, then the dealer panel sliding up into place.
void draw_ship_dealer_widget(const SceneDrawContext& context, const SceneDraw& draw);
// The exchange panel sliding down into place, the selected commodity's picture and the
// overlay; nothing at all until the art is loaded.
void draw_commodity_exchange_widget(const SceneDrawContext& context, const SceneDraw& draw);
// The Merchants' or the Mercenaries' board: its disc icons, the Merchants' monitor, the text.
void draw_guild_board_widget(const SceneDrawContext& context, const SceneDraw& draw);
void draw_mission_terminal_widget(const SceneDrawContext& context, const SceneDraw& draw);
void draw_software_booth_widget(const SceneDrawContext& context, const SceneDraw& draw);

// The vertical offsets of the sliding panels `elapsed_ns` after their slide began: the
// exchange comes down from 100 pixels above, the dealer panel up from 98 below, over one
// second, or in Classic in 83 ms steps.
float commodity_panel_offset(std::uint64_t elapsed_ns, bool classic);
float dealer_panel_offset(std::uint64_t elapsed_ns, bool classic);

// The item drawn at its own size with its top-left moved down by `dy`, unrotated and showing
// its whole texture; nothing for an item without a texture.
void draw_item_shifted(const SceneDraw& draw, const GpuDrawItem& item, float dy);

}  // namespace voidhaul::screens
