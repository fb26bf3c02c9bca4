#include "formats/texts/archive_text.h"
#include "game/missions/progress.h"
#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "platform/logging/client_log.h"
#include "screens/contexts.h"

namespace voidhaul::screens {
namespace {

// The drone looks for the Quennari gun only in the base game; the expansion has none.
bool player_owns_quennari_gun(const game::PlayerSession& session) {
    if (g_iGameMode != 0) return false;
    for (const savegame::GunMount& mount : session.flown_ship.guns)
        if (mount.type == 8) return true;
    return false;
}

// Scene groups, then the ambush; false when they were held back this frame.
bool tick_scene_groups(FlightIterationContext& context) {
    if (context.midgame_presenting(ModalMidgameKind::launch) || context.midgame_presenting(ModalMidgameKind::landing) ||
        context.death_sequence_active)
        return false;
    game::SceneGroupRuntime& groups = context.scene_groups;
    if (groups.owners.empty()) return true;

    const game::SceneWorld world = context.scene_world();
    if (context.scene_groups_start_pending) {
        groups.start_flight(world);
        context.scene_groups_start_pending = false;
    }
    groups.tick(world);

    const FlightState& flight = context.flight;
    if (flight.server_authoritative || !groups.owners.front().system_owner || !flight.current_system) return true;
    std::optional<game::DroneAmbushZone> zone;
    const std::vector<std::uint8_t>& flags = groups.owners.front().zone_flags;
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i] != 0) {
            zone = game::DroneAmbushZone{*flight.current_system, static_cast<std::uint32_t>(i)};
            break;
        }
    const game::PlayerSession& session = context.session;
    if (context.drone_ambush.tick(
            zone, [&session] { return player_owns_quennari_gun(session); }, context.ambush_drone_alive,
            [] { return static_cast<std::uint16_t>(sim::rand15(sim::global_rng())); }))
        context.spawn_ambush_drone();
    return true;
}

}  // namespace

void tick_scene_groups_and_missions(FlightIterationContext& context) {
    FlightState& flight = context.flight;
    const bool groups_ran = tick_scene_groups(context);

    flight.asteroid_hazard_override = context.hazard_override.present;
    flight.asteroid_hazard_near = context.hazard_override.value != 0;

    const std::vector<game::MissionRuntimeEvent> events =
        flight.server_authoritative ? context.session_mission_events()
                                    : context.missions.tick(context.mission_world_view(), context.scene_groups);

    if (g_iExperienceMode == 0 || !g_bShowMissionFeedback) {
        flight.mission_feedback = false;
        flight.progress_plaques.clear();
        return;
    }
    flight.mission_feedback = groups_ran && !flight.mission_feedback_hidden;
    if (events.empty()) return;

    const bool expansion = g_iGameMode != 0;
    game::ObjectiveLineNames names;
    names.system_name = [&context](std::uint32_t system) {
        return system < context.systems.size() ? context.systems[system].name : std::string();
    };
    names.base_name = [expansion](std::uint8_t base) { return archive_text::base_name(base, expansion); };
    names.speaker_name = [&context](const mission::Mission& mission, std::size_t index) {
        if (index >= mission.cast.size()) return std::string();
        const aids::DialogueProfile* profile = context.comm_data.find(mission.cast[index].name);
        return profile != nullptr ? profile->name : std::string();
    };
    names.mod_destination = [&context](const mission::Mission& mission, std::size_t) {
        return context.mod_destination_name(mission);
    };
    for (std::string& text :
         game::mission_progress_plaques(events, context.missions.slots, context.navmap_data.obje_texts, names,
                                        game::localized_mission_progress_texts())) {
        log_message(Info, "mission", "progress plaque queued: %s", text.c_str());
        flight.progress_plaques.texts.push_back(std::move(text));
    }
}

}  // namespace voidhaul::screens
