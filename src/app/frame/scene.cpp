#include <algorithm>

#include "app/client_app.h"
#include "app/frame/draw_rules.h"
#include "input/graphics_settings.h"
#include "screens/base/widget_draw.h"
#include "screens/cameras/flight.h"
#include "screens/flight/screen_draw.h"
#include "screens/scene/background.h"
#include "screens/scene/overlays.h"

using namespace voidhaul;

// The current screen's content in the scene pass, first rule that applies: the calibration,
// title or options overlays, at most one base widget, the flight view or the interior
// foreground; each rule has its one call here. Then what lies over every screen, the pointer
// last.
void ClientApp::draw_scene_content(app::FrameArgs& args, app::FrameLocals&, const screens::SceneDraw& scene,
                                   screens::SceneDrawContext& context) {
    app::SceneContentInputs in;
    in.screen = current_screen;
    in.indices = {0,
                  11,
                  options_screen,
                  flight_screen,
                  dealer_screen,
                  exchange_screen,
                  merchants_guild_screen,
                  mercenaries_guild_screen,
                  terminal_screen,
                  booth_screen};
    in.intro_playing = args.intro_running;
    in.joystick_calibration = joycal.active;
    in.flight_sequence = flyby || jump_sequence || death;
    in.modal_midgame = modal_midgame.running;
    in.options_assets = std::any_of(scene_overlay_art.options_highlights.begin(),
                                    scene_overlay_art.options_highlights.end(),
                                    [](const screens::GpuDrawItem& item) { return item.texture != nullptr; });
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "render.scene_background");
        screens::draw_scene_background(context, scene);
    }
    switch (app::scene_content(in)) {
        case app::SceneContent::JoystickCalibration:
            screens::draw_joystick_calibration_screen(context, scene);
            break;
        case app::SceneContent::TitleOverlays: screens::draw_title_overlays(context, scene); break;
        case app::SceneContent::OptionsOverlays: screens::draw_options_overlays(context, scene); break;
        case app::SceneContent::ShipDealer: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.ship_dealer");
            screens::draw_ship_dealer_widget(context, scene);
            break;
        }
        case app::SceneContent::CommodityExchange: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.commodity_exchange");
            screens::draw_commodity_exchange_widget(context, scene);
            break;
        }
        case app::SceneContent::GuildBoard: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.guild_board");
            screens::draw_guild_board_widget(context, scene);
            break;
        }
        case app::SceneContent::MissionTerminal: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.mission_terminal");
            screens::draw_mission_terminal_widget(context, scene);
            break;
        }
        case app::SceneContent::SoftwareBooth: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.software_booth");
            screens::draw_software_booth_widget(context, scene);
            break;
        }
        case app::SceneContent::FlightView: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.flight_screen");
            draw_flight_view(scene, context);
            break;
        }
        case app::SceneContent::LaunchPad: {
            static std::int32_t slot = -1;
            perf::Scope scope(slot, "render.launch_pad");
            screens::draw_launch_pad_scene(context, scene);
            break;
        }
        default: break;
    }
    {
        static std::int32_t slot = -1;
        perf::Scope scope(slot, "render.scene_overlays");
        screens::draw_scene_overlays(context, scene);
        // The landing greeting and the chat strip come here, under the pointer.
        screens::draw_scene_cursor(context, scene);
    }
}

void ClientApp::draw_flight_view(const screens::SceneDraw& scene, screens::SceneDrawContext& context) {
    screens::draw_flight_screen(context, scene);
}

screens::EncounterArtSources ClientApp::encounter_art_sources() {
    screens::EncounterArtSources sources;
    sources.archive = &archive_entries;
    sources.archive_bytes = &archive_bytes;
    sources.palette = &space_palette;
    sources.tables.shield_tiers = &shield_tiers;
    sources.tables.skeletons = &skeletons;
    sources.tables.generator_components = &generators;
    return sources;
}

std::optional<sim::GameObject> ClientApp::flight_turret_camera_now() {
    if (!world.player) return std::nullopt;
    return screens::flight_turret_camera(*world.player, flight);
}

std::int32_t ClientApp::scene_clip_inset_now() {
    app::ClipInsetInputs in;
    in.x_offset = canvas.canvas_offset;
    in.classic = g_iExperienceMode == 0;
    in.narrow = canvas.canvas_width <= 320 || in.classic;
    in.flight_screen = flight_screen >= 0 && current_screen == flight_screen;
    in.modal_midgame = modal_midgame.running;
    in.conversation = conversation.active;
    in.intro_playing = intro_running;
    in.external_camera = flight.external_camera.mode != 0;
    in.flight_sequence = flyby || jump_sequence || death;
    in.generic_hud_chosen = flight.generic_hud_chosen != 0;
    in.joystick_calibration = joycal.active;
    in.screen_known = current_screen >= 0 && static_cast<std::size_t>(current_screen) < gpu_screens.size();
    if (in.screen_known) in.screen_inset = gpu_screens[static_cast<std::size_t>(current_screen)].side_extent;
    return app::scene_clip_inset(in);
}
