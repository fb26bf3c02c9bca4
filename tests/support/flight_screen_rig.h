#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "screens/cockpit/hull_gpu_assets.h"
#include "screens/contexts.h"

// Every record a flight frame's draw context points at, owned here, with callbacks that count
// their calls. The flight screen of a test: no device, nothing in space until a test adds it.
namespace voidhaul::test {

struct FlightScreenRig {
    gpu::Device* device = nullptr;
    std::int32_t current_screen = 5;
    std::vector<screens::GpuScreen> gpu_screens;
    screens::PadHullPictureState pad_hull_picture;
    screens::PendingSpriteClick pending_sprite_click;
    std::int32_t dealer_screen = -1;
    std::int32_t merchants_screen = -1;
    std::int32_t flight_screen = 5;
    std::int32_t options_screen = -1;
    std::int32_t navmap_screen = -1;
    game::PlayerSession session;
    screens::VendorWidgetState vendor;
    std::vector<screens::VendorItem> dealer_rows;
    shipstuff_mods::DealerBase dealer_base;
    screens::CommodityWidgetState commodity;
    screens::GuildBoardWidgetState merchants_board;
    screens::GuildBoardWidgetState mercenaries_board;
    screens::MissionTerminalState terminal;
    screens::SoftwareBoothState booth;
    std::int32_t hover_index = -1;
    std::int32_t hover_slot = -1;
    screens::JoystickCalibration joystick_calibration;
    screens::MidgamePlayerRuntime midgame;
    bool flyby = false;
    bool jump = false;
    bool death = false;
    std::unique_ptr<screens::FlightState> flight_record = std::make_unique<screens::FlightState>();
    screens::FlightState& flight = *flight_record;
    sim::World world;
    std::vector<unsigned char> archive_bytes;
    std::vector<tre::Entry> archive_entries;
    std::vector<sectors::System> systems;
    pal::Palette palette{};
    std::vector<guns::GunType> guns;
    sim::Rng dust_rng{7};
    sim::Rng asteroid_rng{11};
    screens::TitleNotice title_notice;
    bool conversation_active = false;
    screens::ConversationRuntime conversation;
    screens::PausePlaqueGpuAssets pause_plaque_art;
    screens::PausePlaqueState pause_plaque;
    float pointer_u = 0;
    float pointer_v = 0;
    bool pointer_in_canvas = false;
    std::function<void()> pending_midgame;
    screens::FlightScreenArt art;
    screens::EncounterShipAssets ships;
    screens::AsteroidFieldState asteroids;
    std::uint64_t now_ns = 10'000'000'000;
    std::int32_t own_hull_appearance = -1;

    // What the callbacks hand out, and how often they were called.
    std::optional<sim::GameObject> turret;
    const screens::GpuDrawItem* pointer_item = nullptr;
    screens::FlightRenderRefs render_refs;
    screens::FlightSceneRenderRefs scene_refs;
    std::function<std::int32_t(const std::string&, const std::string&)> ensure_hull =
        [](const std::string&, const std::string&) { return std::int32_t{-1}; };
    int turret_calls = 0;
    int pointer_calls = 0;
    int scene_refs_calls = 0;
    int ensure_hull_calls = 0;

    FlightScreenRig() = default;
    FlightScreenRig(const FlightScreenRig&) = delete;
    FlightScreenRig& operator=(const FlightScreenRig&) = delete;

    std::vector<std::optional<screens::GpuPadShips>> pad_ships;
    screens::FlybyRuntime flyby_scene;
    screens::DeathRuntime death_scene;
    screens::GuildBoardWidgetGpuAssets merchants_board_art;
    screens::GuildBoardWidgetGpuAssets mercenaries_board_art;
    screens::GuildMonitorFrames guild_monitor_frames;
    screens::MissionTerminalWidgetGpuAssets mission_terminal_art;
    screens::SoftwareBoothWidgetGpuAssets software_booth_art;
    screens::CommodityWidgetGpuAssets commodity_widget_art;
    std::optional<screens::RepairShipGpuAssets> repair_ship_art;
    std::optional<screens::VendorWidgetGpuAssets> vendor_widget_art;
    screens::SceneOverlayArt overlay_art;
    screens::SceneOverlayState overlays;
    std::vector<screens::GpuDrawItem> hover_label_items;

    screens::SceneDrawContext context() {
        return {device,
                current_screen,
                gpu_screens,
                pad_hull_picture,
                pending_sprite_click,
                dealer_screen,
                merchants_screen,
                flight_screen,
                options_screen,
                navmap_screen,
                session,
                vendor,
                dealer_rows,
                dealer_base,
                commodity,
                merchants_board,
                mercenaries_board,
                terminal,
                booth,
                hover_index,
                hover_slot,
                joystick_calibration,
                midgame,
                flyby,
                jump,
                death,
                flight,
                world,
                archive_bytes,
                archive_entries,
                systems,
                palette,
                guns,
                dust_rng,
                asteroid_rng,
                title_notice,
                conversation_active,
                conversation,
                pause_plaque_art,
                pause_plaque,
                pointer_u,
                pointer_v,
                pointer_in_canvas,
                [] { return true; },
                [] { return screens::CommodityPlayerRefs{}; },
                [] { return screens::VendorPlayerRefs{}; },
                [] { return screens::SoftwareBoothPlayerRefs{}; },
                [] { return std::uint8_t{0}; },
                [this] { return render_refs; },
                [this] {
                    ++scene_refs_calls;
                    return scene_refs;
                },
                [this] {
                    ++pointer_calls;
                    return pointer_item;
                },
                [](const screens::ClickRegion&) { return true; },
                [this](const std::string& ship_class, const std::string& variant) {
                    ++ensure_hull_calls;
                    return ensure_hull(ship_class, variant);
                },
                pending_midgame,
                art.cockpit_assets,
                art.itts_art,
                art.software_pages,
                art.beam_line_info,
                art.beam_items,
                art.space_texture,
                art.gun_beam_lines,
                art.full_screen_pictures,
                art.target_boxes,
                art.jump_marker_art,
                art.space_bodies,
                ships,
                art.star_field,
                art.dust_items,
                art.dust_field,
                art.asteroid_items,
                asteroids,
                art.pilot_pictures,
                art.black_texture,
                now_ns,
                own_hull_appearance,
                [this] {
                    ++turret_calls;
                    return turret;
                },
                pad_ships,
                nullptr,
                nullptr,
                flyby_scene,
                death_scene,
                nullptr,
                merchants_board_art,
                mercenaries_board_art,
                guild_monitor_frames,
                mission_terminal_art,
                software_booth_art,
                commodity_widget_art,
                repair_ship_art,
                vendor_widget_art,
                overlay_art,
                overlays,
                hover_label_items};
    }
};

}  // namespace voidhaul::test
