#pragma once

#include "formats/missions/mission.h"
#include "formats/missions/misntext_extras.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_entry.h"
#include "formats/saves/savegame_ship.h"
#include "game/economy/bounty_records.h"
#include "game/bases/destroyed_base.h"
#include "game/fleet/records.h"
#include "game/economy/notification.h"
#include "game/economy/piracy_ledger.h"
#include "game/session/ship_loadout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace voidhaul::game {

// The weapon selection flight remembers over a landing.
struct RememberedWeaponState {
    bool captured = false;
    std::array<bool, 8> gun_switches{true, true, true, true, true, true, true, true};
    std::int32_t selected_ordnance = -1;  // -1 none
    bool extra_switch = false;
    std::optional<std::int32_t> extra_count;

    bool operator==(const RememberedWeaponState&) const = default;
};

// The flight view to restore at the next launch.
struct FlightViewAtLaunch {
    std::uint8_t chase_camera = 0;
    std::uint8_t camera_view = 0;
    std::uint8_t cockpit_view = 0;
    std::uint8_t generic_hud = 0;

    bool operator==(const FlightViewAtLaunch&) const = default;
};

// A non-plot mission the pilot has accepted. One without a mod base and without flight
// systems is kept by the stock save as the record save_name holding blob.
struct SideMission {
    mission::Mission mission;
    std::string save_name;
    std::vector<std::uint8_t> blob;  // written back instead of a file rebuilt from mission
    bool cargo_loaded = false;
    std::string mod_key;
    std::string mod_base;
    std::vector<std::pair<std::int32_t, std::string>> flight_systems;  // number, system key
    misntext::GeneratedMissionExtras extras;

    bool operator==(const SideMission&) const = default;
};

// Faction indexes: 0 Merchant, 1 Hunter, 2 Coalition, 3 Vorrakin, 4 Militia, 5 Pirate,
// 6 Quennari Drone, 7 Quennari Scout, 8 Purist.
inline constexpr std::array<std::int16_t, 9> kDefaultFactionStanding{0, 0, 0, -50, 0, -50, -128, 127, -128};

// The pilot's persistent state. A plain value: copies share nothing; a move takes over the
// strings, lists and sets (leaving them empty) and copies the numbers. A new game and a
// stock-save load both start from a default-constructed session.
struct PlayerSession {
    std::uint8_t pilot_record_flag = 0;
    RememberedWeaponState remembered_weapons;
    FlightViewAtLaunch view_at_launch;
    bool hud_choice_recorded = false;
    std::string pilot_name;
    std::string callsign;
    std::vector<std::uint8_t> save_template;  // empty: cannot be written as a stock save
    std::int32_t template_ship_id = 0;
    std::int32_t next_ship_id = 1;
    std::uint8_t base = 0;
    std::string mod_base;
    std::vector<std::uint8_t> mission_flags;
    std::set<std::string> mod_flags;
    std::vector<DestroyedBase> destroyed_bases;
    std::set<std::string> visited_fields;
    std::uint8_t rumour_brushed_off = 0;
    std::optional<std::uint32_t> route_waypoints_left;
    std::vector<mission::JumpInfo> route_legs;
    ShipLoadout flown_ship;
    std::vector<ParkedShip> parked_ships;
    std::vector<HiredPilot> hired_pilots;
    std::int32_t next_pilot_id = 1;
    std::optional<savegame::Credits> credits;  // empty reads as 0
    std::vector<savegame::CargoEntry> cargo;
    std::vector<savegame::KillEntry> kill_rows;  // rebuilt from the two arrays below
    std::array<std::int16_t, 9> faction_standing = kDefaultFactionStanding;
    std::array<std::int16_t, 9> faction_kills{};
    std::optional<std::int32_t> missions_to_date;
    std::optional<std::int32_t> kills_to_date;
    bool mercenaries_guild = false;
    bool merchants_guild = false;
    std::optional<savegame::PlotMission> plot_mission;
    std::optional<mission::Mission> plot_mission_file;
    std::vector<SideMission> side_missions;
    std::optional<std::uint8_t> quadrant_maps;
    std::vector<Notification> notifications;
    std::int32_t next_notification_id = 1;
    BountyQueue bounty_queue;
    BountyFlightTally bounty_tally;
    PiracyLedger piracy;
    ServicePlan service_plan = ServicePlan::none;
    std::optional<PilotPortraitRef> portrait;
    std::vector<ShipLoadout> launch_loadouts;

    bool operator==(const PlayerSession&) const = default;
};

// Replaces the whole session with a default one filled from a parsed stock save (base game or
// expansion): the flown ship gets id 1, the template ship id 1, the next ship id 2.
void load_from_save(PlayerSession& session, const savegame::SaveEntry& entry);
// Replaces the whole session with a new character at the base, flying hull 1 fitted from the
// new-game seed's ship record (none when empty). The caller seeds the save template.
void reset_to_new_character(PlayerSession& session, const std::vector<std::uint8_t>& ship_record,
                            std::uint8_t start_base, std::string pilot_name, std::string callsign);
// Rebuilds the kill rows from the kill and standing arrays.
void refresh_kill_breakdown(PlayerSession& session);
// Removes the first remaining story-route leg equal to the flown one in either direction and
// sets the waypoints left to the legs left; false when none matched.
bool consume_vorrakin_route_leg(PlayerSession& session, const mission::JumpInfo& leg);

}  // namespace voidhaul::game
