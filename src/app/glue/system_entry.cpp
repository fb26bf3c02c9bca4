#include <algorithm>

#include "app/client_app.h"
#include "formats/texts/archive_text.h"
#include "input/game_settings.h"
#include "platform/logging/client_log.h"
#include "platform/os/stand_in_journal.h"
#include "screens/space/encounter_ship_update.h"
#include "screens/base/interior_scenes.h"
#include "screens/base/launch_pad_screens.h"
#include "screens/space/system_bodies.h"
#include "sim/world/factions.h"

using namespace voidhaul;

// Between the base and space: entering the flown system (its bodies and its encounter ships),
// the pad the pilot stands on at the base, and landing back on it.

namespace {

// The objects go, then every handle still listed; the id counter stays.
void clear_world(sim::World& world) {
    world.objects.clear();
    world.player = nullptr;
    const std::vector<sim::RegisteredHandle*> listed = world.registry.handles();
    for (sim::RegisteredHandle* handle : listed) world.registry.remove_self(*handle);
}

}  // namespace

void ClientApp::rebuild_suns_bodies_for_current_system(bool) {
    if (!flight.current_system || *flight.current_system >= star_systems.size()) {
        screens::log_message(screens::Warning, "flight", "system entry: the ship is in no known system");
        return;
    }
    const std::uint8_t index = *flight.current_system;
    const sectors::System& system = star_systems[index];

    screens::SystemSpaceBodies& bodies = flight_screen_art.space_bodies;
    screens::release_system_space_body_textures(gpu_device, bodies);
    bodies = screens::rebuild_system_space_bodies(gpu_device, archive_entries, archive_bytes, space_palette, system,
                                                  skeletons, {});
    screens::spawn_navigable_bodies(world, bodies, system);

    screens::release_encounter_ship_textures(gpu_device, encounter_art);
    encounter_art = screens::rebuild_encounter_ships(gpu_device, encounter_art_sources(), system, nullptr, {});
    const sim::PlayerFactionState factions = session_factions();
    const std::size_t before = world.objects.size();
    screens::spawn_system_encounters(world, system, encounter_art, sectors::TeamFormation{}, factions,
                                     sim::global_rng());
    screens::log_message(screens::Info, "flight", "entered system %u (%s): %zu bases, %zu ships",
                         static_cast<unsigned>(index), (system.name.empty() ? system.label : system.name).c_str(),
                         bodies.bases.size(), world.objects.size() - before);
}

std::optional<std::int32_t> ClientApp::built_pad_screen(std::uint8_t base) {
    const std::int32_t pad = screens::ship_screen_index_for_base(base, g_iGameMode != 0);
    if (static_cast<std::size_t>(pad) >= gpu_screens.size()) return std::nullopt;
    const screens::GpuScreen& screen = gpu_screens[static_cast<std::size_t>(pad)];
    const bool launches = std::any_of(screen.regions.begin(), screen.regions.end(), [](const screens::ClickRegion& r) {
        return r.action == screens::kSceneLaunchAction;
    });
    if (!launches) return std::nullopt;
    return pad;
}

void ClientApp::show_launch_pad() {
    // The base's own pad when the stock scene file built one that launches; its launch region
    // leads to the first screen after the interiors, the flight screen.
    if (const std::optional<std::int32_t> pad = built_pad_screen(session.base)) {
        launch_pad_screen = *pad;
        flight_screen = screens::first_screen_after_interiors();
        if (gpu_screens.size() <= static_cast<std::size_t>(flight_screen))
            gpu_screens.resize(static_cast<std::size_t>(flight_screen) + 1);
        current_screen = launch_pad_screen;
        screen_history.clear();
        return;
    }
    // Otherwise a pad made in code and then the flight screen take slots after the fixed ones
    // (title to mission computer): base screens come before the flight screen.
    if (launch_pad_screen >= 1 && launch_pad_screen <= static_cast<std::int32_t>(screens::kShipSceneIndices.size()))
        launch_pad_screen = -1;  // a built pad of another base keeps its screen
    const std::int32_t first_free = std::max<std::int32_t>(static_cast<std::int32_t>(gpu_screens.size()),
                                                           screens::kMissionComputerScreen + 1);
    if (launch_pad_screen < 0) launch_pad_screen = first_free == flight_screen ? first_free + 1 : first_free;
    if (flight_screen < 0) flight_screen = launch_pad_screen + 1;
    const auto needed = static_cast<std::size_t>(std::max(flight_screen, launch_pad_screen) + 1);
    if (gpu_screens.size() < needed) gpu_screens.resize(needed);
    gpu_screens[static_cast<std::size_t>(launch_pad_screen)] = screens::launch_pad_screen(flight_screen);
    current_screen = launch_pad_screen;
    screen_history.clear();
}

bool ClientApp::is_launch_pad_screen(std::int32_t screen) { return screen >= 0 && screen == launch_pad_screen; }

// The landing movie is not played yet: the ship is simply on the pad again.
void ClientApp::trigger_landing_cutscene(MissionLookup& lookup, std::optional<std::uint8_t> base) {
    stand_ins::note_with("ClientApp::trigger_landing_cutscene", &lookup);
    land_at_base(base);
}

void ClientApp::land_at_base(std::optional<std::uint8_t> base) {
    // Without a named base the ship lands at the nearest one of its system.
    if (!base && flight.current_system && *flight.current_system < star_systems.size()) {
        const std::vector<sectors::BaseRecord>& bases = star_systems[*flight.current_system].bases;
        if (flight.nearest_base_index >= 0 && static_cast<std::size_t>(flight.nearest_base_index) < bases.size())
            base = bases[static_cast<std::size_t>(flight.nearest_base_index)].code;
    }
    if (!base) {
        screens::log_message(screens::Warning, "flight", "landing: no base to land at");
        return;
    }
    session.base = *base;
    const std::string name = archive_text::base_name(*base, g_iGameMode != 0);
    screens::log_message(screens::Info, "flight", "landed at base %u (%s)", static_cast<unsigned>(*base),
                         name.c_str());
    clear_world(world);
    flight.current_system.reset();
    show_launch_pad();
}
