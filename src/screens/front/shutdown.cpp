#include "screens/front/shutdown.h"

#include "input/settings_file.h"
#include "input/settings_load.h"
#include "render/capture/avi_capture.h"
#include "render/glyph_cache.h"
#include "screens/dialogue/comm_presentation.h"
#include "screens/flight/textures.h"
#include "ui/controls_settings.h"
#include "ui/fleet_selector.h"
#include "ui/mod_ship_dealer.h"
#include "ui/notification_center.h"
#include "ui/portrait_picker.h"
#include "ui/save_delete_confirm.h"

namespace voidhaul::screens {

void shutdown_client(ShutdownContext& c) {
    // The last, partial second of the trace is written before the file closes.
    if (c.flight_trace.enabled) c.flight_trace.flush_second();
    c.flight_trace = FlightTrace{};
    c.capture_readback.release(c.device);
    capture::avi_capture_shutdown();
    InputSaveConfig();

    ui::controls_settings_close();
    ui::fleet_selector_close();
    ui::portrait_picker_close();
    ui::mod_ship_dealer_close();
    ui::notification_center_close();
    ui::save_delete_confirm_close();
    debug_overlay_destroy(c.debug_overlay);
    c.debug_overlay = nullptr;

    render::crt_filter_destroy(c.crt_filter);
    c.crt_filter = nullptr;
    render::line_renderer_destroy(c.line_renderer);
    c.line_renderer = nullptr;
    render::quad_renderer_destroy(c.quad_renderer);
    c.quad_renderer = nullptr;
    gpu::release_sampler(c.device, c.sampler);
    c.sampler = nullptr;
    for (gpu::Texture* texture : c.textures) gpu::release_texture(c.device, texture);
    c.textures.clear();
    gpu::release_texture(c.device, c.scene_texture);
    c.scene_texture = nullptr;
    if (c.device) release_cached_glyph_textures(c.device);
    release_flight_textures(c.device, c.flight);

    midgame_teardown(c.midgame);
    midgame_teardown(c.bar_midgame);
    conversation_dismiss(c.conversation);
    // The mixer must not play from the voice clip's bytes once the record is reset.
    stop_flight_comm_voice(c.flight);
    stop_flight_scanner_static_sfx(c.flight);
    c.flight = FlightState{};

    gpu::release_window(c.device, c.claimed_window);
    c.claimed_window = nullptr;
    gpu::destroy_device(c.device);
    c.device = nullptr;
    platform::sdl::window_destroy(c.window);
    c.window = nullptr;
    platform::sdl::shutdown();
}

}  // namespace voidhaul::screens
