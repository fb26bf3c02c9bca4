#include "app/frame/draw_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace voidhaul::app {

bool use_crt_filter(std::int32_t crt_mode, std::int32_t letterbox_height) {
    return crt_mode != 0 && static_cast<double>(letterbox_height) / 400.0 >= 2.0;
}

SceneContent scene_content(const SceneContentInputs& in) {
    const ScreenIndices& ix = in.indices;
    const auto is = [&](std::int32_t index) { return index >= 0 && in.screen == index; };
    if (in.intro_playing) return SceneContent::IntroMovie;
    if (in.joystick_calibration) return SceneContent::JoystickCalibration;
    if (is(ix.title)) return SceneContent::TitleOverlays;
    if (is(ix.mission_computer) && in.mission_computer_item) return SceneContent::MissionComputerItem;
    if (is(ix.options) && in.options_assets) return SceneContent::OptionsOverlays;
    if (is(ix.dealer)) return SceneContent::ShipDealer;
    if (is(ix.exchange)) return SceneContent::CommodityExchange;
    if (is(ix.merchants_guild) || is(ix.mercenaries_guild)) return SceneContent::GuildBoard;
    if (is(ix.terminal)) return SceneContent::MissionTerminal;
    if (is(ix.booth)) return SceneContent::SoftwareBooth;
    if (in.modal_midgame) return SceneContent::Nothing;
    if (is(ix.flight) && !in.flight_sequence) return SceneContent::FlightView;
    return SceneContent::LaunchPad;
}

std::int32_t scene_clip_inset(const ClipInsetInputs& in) {
    const bool hidden_sides = in.modal_midgame || in.conversation || in.narrow || in.intro_playing;
    if (in.flight_screen) {
        if (hidden_sides) return 0;
        const bool full = in.cockpit_full_width || (!in.classic && in.generic_hud_chosen);
        if (in.external_camera || in.flight_sequence || full) return in.x_offset;
        if (in.cockpit_sides_open) return in.x_offset;
        const std::int32_t side = in.cockpit_art_width > 320 ? (in.cockpit_art_width - 320) / 2 : 0;
        return std::min(in.x_offset, side);
    }
    if (in.joystick_calibration || !in.screen_known || hidden_sides) return 0;
    return std::clamp(in.screen_inset, 0, std::max(0, in.x_offset));
}

bool fps_window_step(FpsWindow& w, std::uint64_t now_ns) {
    if (!w.started) {
        w.started = true;
        w.start_ns = now_ns;
        w.frames = 0;
        return false;
    }
    ++w.frames;
    if (now_ns < w.start_ns) return false;
    const std::uint64_t elapsed = now_ns - w.start_ns;
    if (elapsed <= 499'999'999ull || w.frames == 0) return false;
    w.fps = static_cast<double>(w.frames) * 1e9 / static_cast<double>(elapsed);
    w.frame_ms = static_cast<double>(elapsed) * 1e-6 / w.frames;
    w.start_ns = now_ns;
    w.frames = 0;
    w.valid = true;
    double fps = std::floor(w.fps + 0.5);
    if (fps < 0) fps = 0;
    if (fps > 99999) fps = 99999;
    double ms = w.frame_ms;
    if (ms < 0) ms = 0;
    if (ms > 9999.9) ms = 9999.9;
    std::snprintf(w.fps_text, sizeof w.fps_text, "%d FPS", static_cast<int>(fps));
    std::snprintf(w.ms_text, sizeof w.ms_text, "%.1f MS", ms);
    return true;
}

bool screen_entry_due(const ScreenEntryNote& note, std::int32_t& logged_screen, std::uint64_t now_ns, double& ms) {
    if (note.screen == kNoScreen || note.screen == logged_screen) return false;
    logged_screen = note.screen;
    ms = now_ns >= note.frame_start_ns ? static_cast<double>(now_ns - note.frame_start_ns) / 1e6 : 0.0;
    return true;
}

bool first_time(bool& done) {
    if (done) return false;
    done = true;
    return true;
}

client::FlightTraceFrameCost frame_cost_times(std::uint64_t frame_start_ns, std::uint64_t update_end_ns,
                                              std::uint64_t acquired_ns, std::uint64_t now_ns) {
    const auto span_ms = [](std::uint64_t from, std::uint64_t to) { return to > from ? double(to - from) / 1e6 : 0.0; };
    client::FlightTraceFrameCost cost;
    cost.present_s = double(now_ns) / 1e9;
    cost.update_ms = span_ms(frame_start_ns, update_end_ns);
    cost.wait_ms = span_ms(update_end_ns, acquired_ns);
    cost.render_ms = span_ms(acquired_ns, now_ns);
    return cost;
}

bool present_canvas(const FinalPass& p) {
    const screens::LetterboxRect& l = p.letterbox;
    if (p.crt && use_crt_filter(p.crt_mode, l.height)) {
        render::crt_filter_apply(p.crt, p.crt_mode, p.command_buffer, p.source, p.source_width, p.source_height,
                                 p.target, static_cast<std::uint32_t>(l.x), static_cast<std::uint32_t>(l.y),
                                 static_cast<std::uint32_t>(l.width), static_cast<std::uint32_t>(l.height));
        return true;
    }
    gpu::BlitInfo blit;
    blit.source = {p.source, 0, 0, 0, p.source_width, p.source_height};
    blit.destination = {p.target, 0, static_cast<std::uint32_t>(l.x), static_cast<std::uint32_t>(l.y),
                        static_cast<std::uint32_t>(l.width), static_cast<std::uint32_t>(l.height)};
    blit.load_op = gpu::LoadOp::Clear;
    blit.clear_color = gpu::FColor{0, 0, 0, 1};
    blit.filter = p.blit_filter;
    gpu::blit_texture(p.command_buffer, blit);
    return false;
}

}  // namespace voidhaul::app
