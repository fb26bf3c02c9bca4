#include <exception>

#include "app/frame/canvas_record.h"
#include "app/client_app.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "mods/session_mod_gate.h"
#include "platform/logging/client_log.h"
#include "platform/logging/startup_report.h"
#include "render/image_adjustments.h"
#include "render/xbrz_gpu_filter.h"
#include "screens/canvas_frame.h"
#include "screens/front/startup_uploads.h"
#include "ui/window_hosts.h"

using namespace voidhaul;

namespace {

gpu::Texture* create_render_target_texture(gpu::Device* device, std::int32_t width, std::int32_t height,
                                           const char* name) {
    gpu::TextureCreateInfo info;
    info.usage = gpu::kTextureUsageSampler | gpu::kTextureUsageColorTarget;
    info.width = static_cast<std::uint32_t>(width);
    info.height = static_cast<std::uint32_t>(height);
    gpu::Texture* texture = gpu::create_texture(device, info);
    if (!texture) screens::log_message(screens::Warning, "render", "render target %s not created: %s", name, gpu::last_error());
    return texture;
}

}  // namespace

std::optional<int> ClientApp::startup_gpu_uploads(app::StartupLocals& locals) {
    screens::StartupUploadContext uploads;
    uploads.device = gpu_device;
    uploads.textures = &textures;
    uploads.screens = &gpu_screens;
    uploads.screen_busy = locals.screen_busy;
    uploads.checkpoint = [this](const char* label, const char* text) { perf_checkpoint(label, text); };
    uploads.star_field_file = &star_field_file;
    uploads.flight_palette = &space_palette;
    uploads.star_field = &flight_screen_art.star_field;
    uploads.stock_scenes = &stock_scene_screens;
    uploads.pad_ships = &pad_ships;
    try {
        screens::upload_startup_gpu_assets(uploads);
        upload_flight_hud_art();
        upload_scene_overlay_art();
    } catch (const std::exception& e) {
        client_log::report_fatal_error(e.what());
        release_startup_gpu_objects(false);
        return 1;
    }

    canvas = app::settle_canvas(app::wanted_canvas_width(window_width, window_height, g_iExperienceMode),
                                g_iPixelScaler, g_iRenderScale);
    if (gpu_device) {
        const app::CanvasRecord wanted = canvas;
        const std::uint32_t limit = gpu::max_texture_dimension_2d(gpu_device);
        if (app::drop_scaling_beyond(canvas, limit))
            screens::log_message(screens::Warning, "render",
                                 "xBRZ output %dx%d is larger than this device's %u-pixel textures; the picture is "
                                 "not scaled",
                                 wanted.output_width, wanted.output_height, limit);
    }
    render_targets.canvas_width = canvas.canvas_width;
    render_targets.scene_width = canvas.scene_width;
    render_targets.scene_height = canvas.scene_height;
    render_targets.output_width = canvas.output_width;
    render_targets.output_height = canvas.output_height;
    render_targets.pixel_scaler_factor = canvas.xbrz_on ? canvas.pixel_factor : 1;
    render_targets.pixel_scaler_on = canvas.xbrz_on;
    screens::current_canvas_frame() = {canvas.canvas_width, canvas.scene_width, canvas.scene_height,
                                       canvas.output_width, canvas.output_height};
    bind_render_target_frame_refs(locals);

    if (gpu_device) {
        scene_texture = create_render_target_texture(gpu_device, canvas.scene_width, canvas.scene_height, "scene_texture");
        if (!scene_texture) {
            client_log::report_startup_failure("the scene's render target could not be created", nullptr,
                                               platform::sdl::window_sdl_handle(window));
            release_startup_gpu_objects(false);
            return 1;
        }
        if (canvas.xbrz_on) {
            xbrz_texture = create_render_target_texture(gpu_device, canvas.output_width, canvas.output_height, "xbrz_texture");
            xbrz_filter = render::xbrz_gpu_filter_create(gpu_device);
            if (!xbrz_filter)
                screens::log_message(screens::Warning, "render", "xBRZ filter creation failed: %s", gpu::last_error());
        }
        image_adjust_texture = create_render_target_texture(gpu_device, canvas.output_width, canvas.output_height,
                                                            "image_adjust_texture");
        image_adjustments = render::image_adjustments_create(gpu_device, gpu::TextureFormat::R8G8B8A8Unorm);
        if (!image_adjustments)
            screens::log_message(screens::Warning, "render", "image_adjustments_create failed: %s", gpu::last_error());
        crt_filter = render::crt_filter_create(gpu_device, claimed_window,
                                               texture_filter_applied != 0 ? gpu::Filter::Linear : gpu::Filter::Nearest);
        if (!crt_filter) {
            client_log::report_startup_failure("the final image pass (crt_filter_create) could not be set up", nullptr,
                                               platform::sdl::window_sdl_handle(window));
            release_startup_gpu_objects(true);
            return 1;
        }
    }

    joycal = screens::JoystickCalibration{};
    calibration_reject_sound = app::calibration_reject_beep();
    ui::ControlsSettingsHooks hooks;
    hooks.save_settings = [this] { persist_settings(); };
    hooks.start_calibration = [this](std::int32_t index) {
        calibration_reopen = 0;
        joycal_start(index);
    };
    ui::controls_settings_init(gpu_device, window, std::move(hooks));
    ui::fleet_selector_init(gpu_device, window);
    ui::portrait_picker_init(gpu_device, window);
    ui::mod_ship_dealer_init(gpu_device, window);
    ui::notification_center_init(gpu_device, window);
    ui::save_delete_confirm_init(gpu_device, window);
    ui::control_wheel_init(gpu_device, window);

    mod_notice_lines.clear();
    if (session_mods.join_refused)
        mod_notice_lines = game::mod_handshake::mismatch_notice_lines();
    else if (session_mods.load_failed && !session_mods.loads.empty())
        mod_notice_lines = game::mod_handshake::load_failure_notice_lines(session_mods.loads.front().layer,
                                                                          session_mods.loads.front().mod_name);

    startup_letterbox = app::stock_picture_letterbox(window_width, window_height, canvas);
    UpdateGameClock();
    game_start_ns = GameTicksNS();
    perf_checkpoint("ready -- entering main loop", "Ready!");
    screens::startup_progress_end(startup_progress, gpu_device);
    return std::nullopt;
}

void ClientApp::release_post_passes() {
    render::xbrz_gpu_filter_destroy(xbrz_filter);
    xbrz_filter = nullptr;
    render::image_adjustments_destroy(image_adjustments);
    image_adjustments = nullptr;
    gpu::release_texture(gpu_device, xbrz_texture);
    xbrz_texture = nullptr;
    gpu::release_texture(gpu_device, image_adjust_texture);
    image_adjust_texture = nullptr;
}

// A fatal failure of the uploads phase: the uploaded textures, the post passes and, with
// `renderers`, the renderers, the sampler and the scene target go before the device.
void ClientApp::release_startup_gpu_objects(bool renderers) {
    release_cockpit_slots();
    textures.insert(textures.end(), scene_overlay_art.textures.begin(), scene_overlay_art.textures.end());
    scene_overlay_art = {};
    for (gpu::Texture* texture : textures) gpu::release_texture(gpu_device, texture);
    textures.clear();
    release_post_passes();
    if (renderers) {
        gpu::release_texture(gpu_device, scene_texture);
        scene_texture = nullptr;
    }
    early_teardown();
}

void ClientApp::bind_render_target_frame_refs(app::StartupLocals& locals) {
    locals.pixel_scaler_on = &render_targets.pixel_scaler_on;
    locals.scene_width = &render_targets.scene_width;
    locals.scene_height = &render_targets.scene_height;
    locals.picture_width = &render_targets.output_width;
    locals.picture_height = &render_targets.output_height;
}
