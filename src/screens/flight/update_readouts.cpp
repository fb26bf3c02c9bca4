#include <cmath>
#include <string>

#include "formats/texts/i18n.h"
#include "render/common.h"
#include "render/cpu_screen.h"
#include "render/glyph_cache.h"
#include "render/gpu_screen.h"
#include "render/upload_batch.h"
#include "screens/hud/chase_text.h"
#include "screens/cockpit/hull_assets.h"
#include "screens/cockpit/readouts.h"
#include "screens/flight/update_steps.h"
#include "screens/hud/layout.h"
#include "sim/log.h"

namespace voidhaul::screens {

namespace {

constexpr float kShieldDrawScale = 0.25f / 402.981f;

struct ReadoutTexts {
    std::string speed_template = i18n::get("spaceflight_speedtemplate", "SET %d  KPS %d");
    std::string set_prefix = i18n::get("spaceflight_setprefix", "SET ");
    std::string kps_prefix = i18n::get("spaceflight_kpsprefix", "KPS ");
};

const ReadoutTexts& readout_texts() {
    static const ReadoutTexts texts;
    return texts;
}

// What the last "energy" line said and when.
struct EnergyTraceMemory {
    float since = 0.0f;
    float pool = -1.0f;
};

EnergyTraceMemory& energy_trace_memory() {
    static EnergyTraceMemory memory;
    return memory;
}

bool shield_draw_on(const FlightState& s) { return s.local_ship_damage && s.shields.has_shield; }

void trace_energy(const FlightFrame& frame) {
    const FlightState& s = frame.state;
    EnergyTraceMemory& m = energy_trace_memory();
    m.since += frame.dt;
    const float pool = s.energy_pool_percent;
    const bool moved = m.pool < 0.0f || std::fabs(pool - m.pool) > 0.5f;
    const bool drawing = (s.afterburner_on || shield_draw_on(s)) && m.since >= 0.5f;
    const bool brownout = frame.energy.brownout < 1.0f && m.since >= 0.1f;
    if (!moved && !drawing && !brownout) return;
    const sim::ShieldArmourState& sh = s.shields;
    float shield_units = 0.0f;
    if (shield_draw_on(s))
        for (const float v : sh.shield) shield_units += v;
    const float shield_draw = shield_units * sh.shield_power * kShieldDrawScale;
    const float afterburner = s.afterburner_on ? s.afterburner_drain : 0.0f;
    const float capacity = std::max(s.energy_pool_capacity, 1.0f);
    float gen_damage = 0.0f;
    for (const sim::EnergyGenerator& g : s.equipment_condition.generators) gen_damage += g.damage_percent;
    const auto d = [](float v) { return static_cast<double>(v); };
    sim::log_message(
        sim::LogSeverity::kTrace, "energy",
        "player pool=%.1f%% of %.0f recharge=%.2f shield_draw=%.2f afterburner=%.2f net=%.2f (units/s) units=%.2f "
        "pool_before=%.3f request=%.4f granted=%.4f brownout=%.3f shields(L/R/F/B)=%.1f/%.1f/%.1f/%.1f of "
        "%.0f/%.0f/%.0f/%.0f cap=%.0f/%.0f/%.0f/%.0f armour(L/R/F/B)=%.1f/%.1f/%.1f/%.1f of %.0f/%.0f/%.0f/%.0f "
        "shields_active=%d power_level=%d gen_damage=%.0f%% ab_commanded=%d ab_lit=%d set=%.0f speed=%.0f dt=%.4f",
        d(pool), d(capacity), d(s.energy_recharge_rate), d(shield_draw), d(afterburner),
        d(s.energy_recharge_rate - shield_draw - afterburner), d(pool / 100.0f * capacity),
        d(frame.energy.pool_before), d(frame.energy.shield_request), d(frame.energy.shield_granted),
        d(frame.energy.brownout), d(sh.shield[0]), d(sh.shield[1]), d(sh.shield[2]), d(sh.shield[3]),
        d(sh.shield_capacity[0]), d(sh.shield_capacity[1]), d(sh.shield_capacity[2]), d(sh.shield_capacity[3]),
        d(sh.shield_capacity[0]), d(sh.shield_capacity[1]), d(sh.shield_capacity[2]), d(sh.shield_capacity[3]),
        d(sh.armour[0]), d(sh.armour[1]), d(sh.armour[2]), d(sh.armour[3]), d(sh.armour_capacity[0]),
        d(sh.armour_capacity[1]), d(sh.armour_capacity[2]), d(sh.armour_capacity[3]), sh.has_shield ? 1 : 0,
        static_cast<int>(sh.shield_level), d(gen_damage), frame.controls.afterburner_request ? 1 : 0,
        s.afterburner_on ? 1 : 0, d(s.set_speed), d(s.current_speed), d(frame.dt));
    m = EnergyTraceMemory{0.0f, pool};
}

bool shows_shield_numbers(const CockpitHullAssets* cockpit) {
    if (!cockpit) return false;
    for (const auto& point : cockpit->shield_number_points)
        if (point) return true;
    return false;
}

std::string speed_readout_text(const FlightState& s, const CockpitHullAssets* cockpit) {
    std::string text = format_two_ints(readout_texts().speed_template, static_cast<std::int64_t>(s.set_speed),
                                       static_cast<std::int64_t>(s.current_speed));
    if (shows_shield_numbers(cockpit))
        for (const ShieldNumberLine& line : shield_number_lines(*cockpit, s.shields, true))
            text += "\n" + std::to_string(line.facing) + ":" + line.text;
    return text;
}

// Where a readout line stands: the cockpit's label point moved down 4, else the stock spot.
std::pair<float, float> readout_point(const CockpitHullAssets* cockpit, const std::optional<CanvasPoint16>& point,
                                      float fallback_x) {
    if (!cockpit) return {fallback_x, 7.0f};
    if (!point) return {fallback_x, 4.0f};
    return {static_cast<float>(point->x), static_cast<float>(point->y) + 4.0f};
}

void draw_speed_readout(FlightState& s, const FlightRenderRefs& render, const CockpitHullAssets* cockpit) {
    const Font& font = *render.mfd_font;
    const pal::Palette& palette = *render.palette;
    CpuScreen screen;
    const bool speed_lines = !(cockpit && cockpit->twin_layout && !cockpit->twin_layout->show_speed_labels);
    if (speed_lines) {
        const bool words = cockpit ? cockpit->show_words : true;
        const bool at_point = cockpit && cockpit->number_at_point;
        const auto line = [&](const std::string& label, float speed, const std::optional<CanvasPoint16>& point,
                              float fallback_x) {
            const auto [x, y] = readout_point(cockpit, point, fallback_x);
            const SpeedReadoutLine l =
                speed_readout_line(label, static_cast<int>(speed), words, x, font, at_point);
            append_text(screen, l.text, font, palette, l.x, y, 0, -1.0f);
        };
        line(readout_texts().set_prefix, s.set_speed, cockpit ? cockpit->set_speed_label : std::nullopt, 4.0f);
        line(readout_texts().kps_prefix, s.current_speed, cockpit ? cockpit->actual_speed_label : std::nullopt,
             160.0f);
    }
    if (shows_shield_numbers(cockpit))
        append_shield_numbers(screen, shield_number_lines(*cockpit, s.shields, true), cockpit->shield_number_colour,
                              font, palette);
    upload_draw_items(render.device, screen.items, s.speed_readout_textures, s.speed_readout_items);
}

std::optional<ChaseHudTextLayout> chase_layout(const CockpitHullAssets* cockpit) {
    if (!cockpit || !cockpit->twin_layout) return std::nullopt;
    const GenericHudLayout& layout = *cockpit->twin_layout;
    ChaseHudTextLayout out;
    out.chase_hud = layout.chase;
    out.chase_weapons_text = layout.show_weapons_readout;
    out.chase_target_text = layout.show_target_label;
    out.chase_weapons_at = {layout.weapons_readout_point.x, layout.weapons_readout_point.y};
    out.weapons_box = layout.right_mfd;
    return out;
}

void draw_ship_name(FlightFrame& frame, const CockpitHullAssets* cockpit) {
    FlightState& s = frame.state;
    const FlightRenderRefs& r = frame.render;
    s.hud_ship_name_items.clear();
    if (frame.player.ship_name.empty() || !cockpit || !cockpit->twin_layout || !r.device || !r.mfd_font ||
        !r.palette)
        return;
    const HudXY at = generic_hud_ship_name_point(*cockpit->twin_layout);
    LazyGpuUploadBatch batch(r.device);
    append_text_cached(s.hud_ship_name_items, r.device, batch, frame.player.ship_name, *r.mfd_font, *r.palette,
                       static_cast<float>(at.x), static_cast<float>(at.y), 0, -1.0f);
    batch.finish();
}

}  // namespace

bool refresh_flight_speed_readout(FlightState& state, const FlightRenderRefs& render) {
    const CockpitHullAssets* cockpit = cockpit_in_slot(render.cockpits, state.cockpit_index);
    std::string text = speed_readout_text(state, cockpit);
    if (text == state.speed_readout_text) return false;
    state.speed_readout_text = std::move(text);
    release_owned_textures(render.device, state.speed_readout_textures);
    state.speed_readout_items.clear();
    if (render.device && render.mfd_font && render.palette) draw_speed_readout(state, render, cockpit);
    return true;
}

void flight_frame_readouts(FlightFrame& frame) {
    trace_energy(frame);
    refresh_flight_speed_readout(frame.state, frame.render);
    const CockpitHullAssets* cockpit = cockpit_in_slot(frame.render.cockpits, frame.state.cockpit_index);
    if (frame.render.device) {
        FlightRenderRefs render = frame.render;
        render.world = &frame.world;
        const std::optional<ChaseHudTextLayout> layout = chase_layout(cockpit);
        rebuild_chase_hud_text(frame.state, frame.player, render, layout ? &*layout : nullptr);
    }
    draw_ship_name(frame, cockpit);
}

}  // namespace voidhaul::screens
