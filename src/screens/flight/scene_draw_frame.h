#pragma once

#include <cstdint>
#include <span>

#include "screens/cockpit/frame_gauge_covers.h"
#include "screens/cockpit/hull_gpu_assets.h"
#include "screens/flight/state.h"
#include "screens/hud/layout.h"

// What the steps of the flight scene drawing share within one frame.
namespace voidhaul::screens::scene_draw_detail {

struct SceneFrame {
    SceneDraw& scene;
    const FlightState& state;
    const FlightRenderRefs& render;
    const FlightSceneRenderRefs& refs;
    int view = 0;
    bool classic = true;
    const CockpitHullAssets* cpu = nullptr;    // may be absent
    const CockpitHullGpuAssets* gpu = nullptr;  // may be absent
    const GenericHudLayout* twin = nullptr;     // the layout of a generic HUD twin
    CockpitGaugeLevels levels;
    CockpitGaugeCovers covers;
    bool lock_phase = false;
    std::int32_t hud_opacity = 100;
    std::int32_t page_opacity = 100;
    bool text_shadow = false;
    HudSpread spread{};
    float aim_shift = 0;
    bool mfds_shown = false;  // step 5 ran: the late MFD pass and the brackets follow

    const sim::GameObject* player() const { return refs.world ? refs.world->player : nullptr; }
    GpuDrawItem banded(const GpuDrawItem& item) const;
    // The horizontal shift of an MFD's pictures: a generic HUD twin's spread MFD moves.
    std::int32_t mfd_dx(const FlightMfdDrawSlot& slot) const;
};

// Draws the items at (dx, dy); a generic HUD twin's at its page opacity, with the text shadow.
void draw_item_list(const SceneFrame& f, std::span<const GpuDrawItem> items, float dx, float dy);

void draw_generic_hud(const SceneFrame& f);
void draw_hud_texts(const SceneFrame& f);
void draw_plaques(const SceneFrame& f);

}  // namespace voidhaul::screens::scene_draw_detail
