#pragma once

// A scene click context over records of its own: one screen list, a session and a flight
// world, with every callback recording its call.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/scene/click_events.h"
#include "support/input_events.h"

namespace voidhaul::test {

struct SceneClicks {
    screens::LetterboxRect viewport{0, 0, 320, 200};  // window pixels are canvas pixels
    std::int32_t current_screen = 0;
    std::vector<std::int32_t> history;
    std::vector<screens::GpuScreen> screens = std::vector<screens::GpuScreen>(12);
    screens::PendingSpriteClick pending;
    bool conversation = false;
    bool script_run = false;
    std::int32_t vendor_screen = 1, commodity_screen = 2, merchants_screen = 3, mercenaries_screen = 4,
                 shortcut_screen = 5, terminal_screen = 6, booth_screen = 7, midgame_screen = 8, navmap_screen = 9;
    std::map<std::string, std::int32_t> portraits, bar_portraits;
    screens::VendorWidgetState vendor;
    std::vector<screens::VendorItem> vendor_items;
    screens::CommodityWidgetState commodity;
    std::vector<comodtyp::CommodityEntry> commodities;
    screens::GuildBoardWidgetState merchants, mercenaries;
    screens::MissionTerminalState terminal;
    screens::SoftwareBoothState booth;
    std::array<screens::SoftwareBoothPricing, screens::kSoftwareBoothRows> booth_pricing{};
    game::ItemStatTables item_stats;
    screens::NavMapState navmap;
    navmap::NavMap navmap_data;
    universe::UniverseData universe;
    voc::Sample click_sound;
    game::PlayerSession session;
    screens::FlightState flight;
    sim::World world;
    sim::AutopilotState autopilot;
    game::QuennariDroneAmbush ambush;
    game::OwnedShipDeployments owned;
    std::vector<unsigned char> archive_bytes;
    std::vector<tre::Entry> archive_entries;
    std::vector<sectors::System> systems;
    std::map<std::uint8_t, std::uint8_t> system_map;
    std::vector<quadrant::Quadrant> quadrants;
    std::vector<shields::ShieldTier> shield_tiers;
    std::vector<energy::GeneratorComponent> generators;
    std::vector<skeleton::Entry> skeletons;
    game::PlayerHullFlightTable hull_flight;
    std::vector<sectors::System> jump_records;
    game::JumpRegistry own_jumps{jump_records};
    game::JumpRegistry* jumps = &own_jumps;
    screens::NetSession net;
    std::uint8_t landing_requested = 1, charge_up_reported = 1, multiplayer = 1;
    std::vector<cockpit::TurretMount> mounts;
    screens::Font font;
    pal::Palette palette{};
    bool click_script_takes = false;
    bool hull_purchase_answer = true;
    std::uint32_t next_wingman_object = 100;
    std::vector<std::string> calls;

    screens::SceneClickContext context() {
        return {viewport,
                current_screen,
                history,
                screens,
                pending,
                conversation,
                script_run,
                vendor_screen,
                commodity_screen,
                merchants_screen,
                mercenaries_screen,
                shortcut_screen,
                terminal_screen,
                booth_screen,
                midgame_screen,
                navmap_screen,
                portraits,
                bar_portraits,
                vendor,
                vendor_items,
                commodity,
                commodities,
                merchants,
                mercenaries,
                terminal,
                booth,
                booth_pricing,
                item_stats,
                navmap,
                navmap_data,
                universe,
                click_sound,
                session,
                flight,
                world,
                autopilot,
                ambush,
                owned,
                archive_bytes,
                archive_entries,
                systems,
                system_map,
                quadrants,
                shield_tiers,
                generators,
                skeletons,
                hull_flight,
                *jumps,
                net,
                landing_requested,
                charge_up_reported,
                multiplayer,
                [] { return true; },
                [this] { calls.push_back("connect"); },
                [this](bool) { calls.push_back("rebuild bodies"); },
                [this](const std::string& name, std::uint8_t entry, std::vector<std::string>,
                       screens::ModalMidgameKind kind) {
                    calls.push_back("midgame " + name + " " + std::to_string(entry) + " " +
                                    std::to_string(static_cast<int>(kind)));
                    return true;
                },
                [](std::uint8_t) { return std::vector<std::string>{}; },
                [] { return nullptr; },
                [this] { calls.push_back("leave interior"); },
                [this] { calls.push_back("enter system"); },
                [this] {
                    game::OwnedShipWorld world;
                    world.launch_ship = [this](const game::HiredPilot&, const game::ShipLoadout&) {
                        return std::optional<std::uint32_t>(next_wingman_object++);
                    };
                    return world;
                },
                [this](std::uint8_t, const std::string& reason) { calls.push_back("return ships " + reason); },
                [] { return screens::NavPlayerRefs{}; },
                [] { return screens::NavRenderRefs{}; },
                [] { return screens::VendorPlayerRefs{}; },
                [] { return screens::VendorRenderRefs{}; },
                [] { return screens::CommodityPlayerRefs{}; },
                [] { return screens::CommodityRenderRefs{}; },
                [] { return screens::GuildBoardPlayerRefs{}; },
                [](bool) { return screens::GuildBoardRenderRefs{}; },
                [] { return screens::MissionTerminalPlayerRefs{}; },
                [] { return screens::MissionTerminalRenderRefs{}; },
                [] { return screens::SoftwareBoothPlayerRefs{}; },
                [] { return screens::SoftwareBoothRenderRefs{}; },
                [this](std::int32_t hull) {
                    calls.push_back("buy hull " + std::to_string(hull));
                    return hull_purchase_answer;
                },
                [this] { calls.push_back("ship dealer"); },
                [this](const screens::ClickRegion& region) {
                    calls.push_back("script " + region.label);
                    return click_script_takes;
                },
                [] { return false; },
                [] { return false; },
                [this](const screens::ClickRegion& region) { calls.push_back("navigate " + region.label); },
                [](savegame::HullClass) { return 0; },
                [this]() -> const std::vector<cockpit::TurretMount>& { return mounts; },
                nullptr,
                font,
                palette};
    }
};

inline screens::ClickRegion rect_region(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                                        std::int32_t action, std::string label = "", bool active = true) {
    screens::ClickRegion region;
    region.x = x;
    region.y = y;
    region.width = w;
    region.height = h;
    region.action = action;
    region.label = std::move(label);
    region.active = active;
    return region;
}

inline platform::sdl::Event mouse_press(float x, float y, std::uint8_t button = 1, std::uint32_t which = 0) {
    return mouse_button(true, button, x, y, which);
}

}  // namespace voidhaul::test
