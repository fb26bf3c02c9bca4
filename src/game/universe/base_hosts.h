#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/tables/sectors.h"
#include "game/bases/destroyed_base.h"
#include "game/missions/ships.h"
#include "game/universe/comm_profile.h"
#include "game/universe/destructible_planets.h"
#include "game/universe/jump_registry.h"
#include "game/universe/mod_base.h"
#include "game/universe/universe_mod_records.h"
#include "sim/world/flight_objects.h"
#include "sim/npc/ship.h"
#include "sim/values/rng.h"
#include "sim/world/flight_world.h"

// Bases that stand on ships: docking is open while the host lives and is not hostile to the
// player; a destructible one dies with its host. The flight state holds the current system's
// list, rebuilt on each entry; pointers into it live one frame.
namespace voidhaul::game {

struct HostedBase {
    std::uint64_t record_index = 0;
    std::string key;  // nav point key, or "base:#<code>"
    std::string name;
    std::int32_t stock_code = -1;  // -1 for a universe-mod base
    std::string variant;           // ships-mod key of the host
    std::string hull;
    std::string pilot;
    std::array<std::int32_t, 3> dock_offset{};
    std::optional<comm_profile_mods::CommProfile> comm;
    sim::Vector3 record_position;  // where the player docks
    sim::Vector3 station;          // where the host stands: the dock minus the dock offset
    std::uint32_t ship_id = 0;     // 0 while no host is built: the base stays closed
    bool open = false;
    bool hostile_reported = false;  // during the current approach
    std::optional<universe::ModNavDestructible> destructible;
    bool host_dead = false;
    bool destroyed = false;
};

enum class HostState : std::uint8_t { open = 0, hostile = 1, gone = 2 };

// Whether a kill of the host counts as the player's; an empty rule asks the player's mark.
using HostKillRule = std::function<bool(const sim::NpcShip&)>;

inline constexpr float kHostileReportDistance = 5000.0f;

std::vector<HostedBase> hosted_bases(const JumpRegistry& registry, std::uint32_t system, const sectors::System& record);
bool hosted_base_available(const ModBase& base, bool hosted_bases_allowed);
std::string hosted_base_list_key(const HostedBase& base);
std::unique_ptr<sim::NpcShip> build_host_ship(const HostedBase& base, const NpcHullSet& hulls,
                                              const sim::PlayerFactionState* standings, sim::Rng& rng);
// The spawn that builds a base's host, and the host made of the built ship: null unless it
// is a station; stopped; carrying the base's reputation changes when the base is destructible.
MissionShipSpawn host_ship_spawn(const HostedBase& base);
std::unique_ptr<sim::NpcShip> adopt_host_ship(std::unique_ptr<sim::NpcShip> ship, const HostedBase& base);
void apply_destroyed_bases(std::vector<HostedBase>& bases, const std::vector<DestroyedBase>& destroyed,
                           std::vector<bool>& record_open);
std::vector<MissionHull> hosted_base_hulls(const std::vector<HostedBase>& bases);
std::vector<HostedBaseRuin> hosted_base_ruins(const std::vector<HostedBase>& bases);
bool is_hosted_body(const std::vector<HostedBase>& bases, const sim::NavigableBody& body);
std::vector<std::string> closed_hosted_base_keys(const std::vector<HostedBase>& bases);

// In flight, once a frame.
HostState hosted_base_state(const sim::World& world, std::uint32_t ship_id);
void pin_hosted_ships(const std::vector<HostedBase>& bases, sim::World& world);
// The bases whose host has just turned hostile within 5000 of the player.
std::vector<HostedBase*> update_hosted_bases(std::vector<HostedBase>& bases, sim::World& world,
                                             std::vector<bool>& record_open, const sim::Vector3& player_position);
// The bases destroyed with their host this frame.
std::vector<HostedBase*> hosted_base_deaths(std::vector<HostedBase>& bases, const sim::World& world,
                                            const HostKillRule& kill_rule);
BaseDestruction base_destruction(const HostedBase& base);

}  // namespace voidhaul::game
