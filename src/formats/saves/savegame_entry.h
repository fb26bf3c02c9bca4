#pragma once

#include "formats/missions/mission.h"
#include "formats/saves/savegame_cargo.h"
#include "formats/saves/savegame_engine.h"
#include "formats/saves/savegame_ship.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Reading a whole stock save into a save entry, and the readers of its non-ship sections.
// Pilot status block (chunk 0, at 4 + 4N): i16 hull word, u8 base code, i16 missions to date,
// u8 Mercenaries' Guild, u8 Merchants' Guild, u8 drone ambush off, u8 scanner marker.
// Plot mission (chunk 1): 9-byte name, u8 flags. Flag block (chunk N - 5): 8 bytes, u8 base
// code, 2 bytes, u8 rumour flag, 256 mission flags. Name and callsign: the last 33 and 15 bytes.
namespace voidhaul::savegame {

// The save's hull word plus one.
enum class HullClass : std::uint8_t { none = 0, dozeva = 1, zaziz = 2, dazivazaz = 3, zadave = 4 };

using FactionValues = std::array<std::int16_t, 9>;
inline constexpr std::size_t kMissionFlagCount = 256;

struct PilotHeader {
    std::uint32_t declared_length = 0;
    std::string pilot_name;
    std::string callsign;
    std::uint8_t base_code = 0;
};

struct GuildMemberships {
    bool mercenaries = false;
    bool merchants = false;
    bool operator==(const GuildMemberships&) const = default;
};

struct PlotMission {
    std::string name;  // at most 9 characters
    std::uint8_t flags = 0;
    bool operator==(const PlotMission&) const = default;
};

struct NonPlotMissionBlob {
    std::string name;                 // at most 8 characters
    std::vector<std::uint8_t> blob;   // the whole FORM MSSN, header included
    bool operator==(const NonPlotMissionBlob&) const = default;
};

struct KillEntry {
    std::string name;
    std::int32_t kills = 0;
    std::int16_t standing = 0;
    bool negative_standing = false;
    bool operator==(const KillEntry&) const = default;
};

struct SaveEntry {
    std::string name;    // set by the caller that lists the folder
    std::string path;    // likewise
    std::string damage;  // likewise
    std::vector<std::uint8_t> bytes;
    std::string pilot_name;
    std::string callsign;
    std::int32_t base_code = 0;
    HullClass hull = HullClass::none;
    bool drone_ambush_off = false;
    bool mercenaries_guild = false;
    bool merchants_guild = false;
    std::vector<GunMount> guns;
    std::vector<LauncherMount> launchers;
    std::optional<Scanner> scanner;
    std::optional<std::uint8_t> engine_level;
    std::vector<SaveEnergyComponentRef> energy_components;
    std::optional<std::uint8_t> shield_tier;
    std::optional<Credits> credits;
    std::optional<std::uint8_t> ecm_level;
    std::optional<ArmorType> armor_type;
    std::optional<ArmorFacings> armor_facings;
    std::optional<std::uint16_t> shield_generator_damage_pct;
    std::optional<std::uint16_t> scanner_damage_pct;
    std::optional<MobilityDamage> mobility_damage;
    std::optional<std::uint16_t> jump_drive_damage_pct;
    std::optional<std::int16_t> jump_drive_fuel;
    std::vector<std::uint16_t> energy_item_damage;
    std::optional<RepairDroidTier> repair_droid_tier;
    std::vector<MissileAmmo> missiles;
    bool has_afterburner = false;
    bool has_jump_drive = false;
    std::optional<std::uint8_t> turret_mask;
    bool has_gun_cooler = false;
    bool has_shield_regenerator = false;
    bool has_speed_enhancer = false;
    bool has_thrust_enhancer = false;
    std::vector<KillEntry> kill_breakdown;
    std::optional<FactionValues> faction_reputation;
    std::optional<FactionValues> faction_kills;
    std::vector<CargoEntry> cargo;
    std::optional<std::uint16_t> cargo_capacity;
    bool has_secret_compartment = false;
    std::optional<std::int32_t> missions_to_date;
    std::optional<std::uint32_t> kills_to_date;
    std::optional<PlotMission> plot_mission;
    std::optional<std::uint8_t> owned_quadrant_maps;
    std::vector<std::uint8_t> mission_flags = std::vector<std::uint8_t>(kMissionFlagCount, 0);
    bool rumour_brushed_off = false;
    std::optional<std::uint32_t> route_waypoints_remaining;
    std::vector<mission::JumpInfo> route_legs;
    std::vector<mission::Mission> missions;
    std::vector<NonPlotMissionBlob> mission_blobs;  // parallel to `missions`
};

// Nothing when the pilot header cannot be read; every other defect empties one field.
std::optional<SaveEntry> read_save_entry(std::span<const std::uint8_t> bytes);

std::optional<PilotHeader> read_pilot_header(std::span<const std::uint8_t> bytes);
HullClass classify_hull(std::span<const std::uint8_t> bytes);
bool read_quennari_drone_ambush_off(std::span<const std::uint8_t> bytes);
GuildMemberships read_guild_memberships(std::span<const std::uint8_t> bytes);
std::optional<std::int32_t> read_missions_to_date(std::span<const std::uint8_t> bytes);
std::optional<PlotMission> read_active_plot_mission(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> read_mission_flags(std::span<const std::uint8_t> bytes);
bool read_rumour_brushed_off(std::span<const std::uint8_t> bytes);
std::vector<NonPlotMissionBlob> read_non_plot_mission_blobs(std::span<const std::uint8_t> bytes);

// Rows "Merchant", "Hunter", "Coalition", "Vorrakin", "Militia", "Pirate", "Purist"; none
// unless both SCOR and KILL read.
std::vector<KillEntry> read_kill_breakdown(std::span<const std::uint8_t> bytes);
std::vector<KillEntry> build_kill_breakdown(const FactionValues& kills, const FactionValues& standings);
std::optional<std::uint32_t> read_kills_to_date(std::span<const std::uint8_t> bytes);
std::optional<FactionValues> read_faction_reputation(std::span<const std::uint8_t> bytes);
std::optional<FactionValues> read_faction_kills(std::span<const std::uint8_t> bytes);

std::optional<std::uint32_t> read_vorrakin_route_waypoints_remaining(std::span<const std::uint8_t> bytes);
std::vector<mission::JumpInfo> read_vorrakin_route_remaining_legs(std::span<const std::uint8_t> bytes);
std::vector<mission::JumpInfo> read_vorrakin_route_original_legs(std::span<const std::uint8_t> bytes);

}  // namespace voidhaul::savegame
