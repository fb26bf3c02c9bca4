#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "formats/tables/sectors.h"
#include "formats/tables/sectors_queries.h"
#include "game/universe/comm_profile.h"
#include "game/universe/jump_links.h"
#include "game/universe/universe_data.h"
#include "game/universe/universe_mod_records.h"
#include "sim/values/vector3.h"
#include "util/sha256.h"

namespace voidhaul::game {

// A system the registry knows by handle: 0-255 name flight records, registered (map-only)
// systems take 100 or more. Its key is `key`, else `name`.
struct SyntheticSystem {
    std::uint32_t id = 0;
    std::string key;
    std::string name;
    std::string quadrant;
    std::string faction;  // map faction key, may be empty
};

struct RegistryFaction {
    std::string key;
    std::string name;
    universe::FactionColor color;
    std::int32_t pilots_like = -1;
};

struct RegistrySector {
    std::string key;
    std::string name;
    universe::SectorCell cell;
    std::vector<std::string> quadrants;  // top left, top right, bottom right, bottom left
};

struct RegistryJumpPoint {
    std::uint32_t from = 0;
    std::int32_t nav = 0;
    std::uint32_t to = 0;
    sim::Vector3 position;
    bool added = false;
    std::string key;
};

enum class NavPointKind : std::uint8_t { base = 0, planet = 1, station = 2, nav = 3 };
enum class NavCategory : std::int32_t {
    none = 0,
    pleasure = 1,
    refinery = 2,
    mining = 3,
    agricultural = 4,
    pirate = 5,
    special = 6,
};

struct NavPointHost {
    std::string variant;
    std::string hull;
    std::string pilot;
    std::array<std::int32_t, 3> dock_offset{};
    std::optional<comm_profile_mods::CommProfile> comm;
};

struct SyntheticNavPoint {
    std::string name;
    std::string key;  // empty: `name` is the nav key
    sim::Vector3 position;
    std::int32_t nav = 0;
    std::uint8_t kind = static_cast<std::uint8_t>(NavPointKind::nav);
    std::int32_t category = 0;
    std::optional<std::uint8_t> like;
    std::vector<std::string> services;
    bool start = false;
    bool no_fire = false;
    std::optional<NavPointHost> ship;
    std::optional<universe::ModNavDestructible> destructible;
    std::string interior;
    universe::LocalizedText comm_name;
    universe::LocalizedText type_label;
    std::optional<comm_profile_mods::CommProfile> comm;

    const std::string& nav_key() const { return key.empty() ? name : key; }
};

struct RegistryZone {
    std::string key;
    std::string kind = "asteroid_field";
    sim::Vector3 position;
    std::int32_t radius = 0;
    std::int32_t density = 0;
    std::string nav;  // nav key it sits on, empty when placed by coordinates
};

struct RegistryEncounterRow {
    std::int32_t roll_to = 0;
    std::int32_t count = 0;
    std::string ship;
    std::string ship_class;
    std::string pilot;
    bool strike_player = false;
    std::string faction;
};

struct RegistryEncounterModify {
    std::uint16_t record = 0;
    std::int32_t count = 0;
    std::string ship;
    std::string ship_class;
    std::string pilot;
};

struct RegistryEncounterTable {
    std::string key;
    std::string nav;   // "Nav <n>" on a SECTORS.IFF system
    std::string zone;  // exactly one of nav and zone
    std::uint32_t radius = 0;
    std::vector<RegistryEncounterRow> rows;
    bool replace = false;
    std::vector<std::uint16_t> remove;
    std::vector<RegistryEncounterModify> modify;
};

// Where a ship arrives: system handle, nav number, position.
using Arrival = std::tuple<std::uint32_t, std::int32_t, sim::Vector3>;
// Stock base code standing in for an added nav point, with its system key and nav key.
using SaveFallback = std::tuple<std::uint8_t, std::string, std::string>;

// The stock base whose interior and music stand in for a nav point category.
std::uint8_t default_fallback_base(int category);

// Everything a session's universe adds on top of the flight records: map-only and
// engine-built systems, mod factions and sectors, jumps, nav points, zones and encounter
// tables, each addressed by system handle and text key ("<system key>#<own key>").
// Registration checks and appends; nothing is removed or reordered, and look-ups take the
// first match in registration order. Not synchronised: one thread owns it.
class JumpRegistry {
public:
    // The records must outlive the registry; the flight-universe builder may append to them.
    explicit JumpRegistry(std::vector<sectors::System>& stock_systems);

    void set_real_system_keys(std::vector<std::pair<std::uint32_t, std::string>> keys);
    void set_extensions_in_effect(std::function<bool()> predicate);

    // Registration: true and appended, or false, nothing changed and the reason in `error`.
    bool register_system(SyntheticSystem system, std::string* error = nullptr);
    bool register_engine_built_system(SyntheticSystem system, std::string* error = nullptr);
    bool register_faction(RegistryFaction faction, std::string* error = nullptr);
    bool register_sector(RegistrySector sector, std::string* error = nullptr);
    bool register_jump(RegistryJumpPoint jump, std::string* error = nullptr, int* nav_out = nullptr);
    bool register_jump(std::uint32_t from, std::uint32_t to, sim::Vector3 position, std::string* error = nullptr,
                       int* nav_out = nullptr);
    bool register_nav_point(std::uint32_t system, SyntheticNavPoint nav_point, std::string* error = nullptr);
    bool register_zone(std::uint32_t system, RegistryZone zone, std::string* error = nullptr);
    bool register_encounter_table(std::uint32_t system, RegistryEncounterTable table, std::string* error = nullptr);

    // Handles and keys.
    const sectors::System* real_system(std::uint32_t handle) const;
    const SyntheticSystem* synthetic(std::uint32_t handle) const;
    const SyntheticSystem* engine_built(std::uint32_t handle) const;
    bool knows(std::uint32_t handle) const;
    std::string name(std::uint32_t handle) const;
    std::string key_for_handle(std::uint32_t handle) const;
    std::optional<std::uint32_t> handle_for_key(const std::string& key) const;

    // Nav keys and numbers.
    bool nav_key_used(std::uint32_t system, const std::string& nav_key) const;
    std::string nav_point_key(std::uint32_t system, const std::string& nav_key) const;
    std::int32_t next_jump_nav_number(std::uint32_t system) const;
    std::optional<std::string> start_nav_point() const;

    // Jumps.
    // The open-universe test (true while none is set): jumps added to SECTORS.IFF systems
    // are listed only while it holds.
    bool extensions_in_effect() const;
    bool extension_jump_live(const RegistryJumpPoint& jump) const;
    std::vector<RegistryJumpPoint> extension_jump_points(std::uint32_t system) const;
    std::vector<RegistryJumpPoint> jump_points(std::uint32_t system, const sectors::RouteLocks& locks) const;
    std::optional<RegistryJumpPoint> jump_for_nav(std::uint32_t system, std::int32_t nav,
                                                  const sectors::RouteLocks& locks) const;
    std::optional<RegistryJumpPoint> nearest_jump(std::uint32_t system, const sim::Vector3& position,
                                                  const sectors::RouteLocks& locks, float* distance = nullptr) const;
    std::optional<Arrival> arrival(std::uint32_t system, std::uint32_t from, const sectors::RouteLocks& locks) const;
    // The jump points and links of every system with a record, for route planning: gathered
    // on first use after a registration or after the record vector grew or moved, then shared
    // by every caller until the next. Safe to ask from several threads. A record changed in
    // place is not noticed: records are not edited once routes are asked.
    std::shared_ptr<const JumpLinks> jump_links() const;

    // Other lists.
    std::vector<SyntheticNavPoint> nav_points(std::uint32_t system) const;
    std::vector<RegistryZone> zones(std::uint32_t system) const;
    std::vector<RegistryEncounterTable> encounter_tables(std::uint32_t system) const;
    std::optional<SyntheticNavPoint> no_fire_nav_point_at(std::uint32_t system, const sim::Vector3& position,
                                                          float radius) const;
    std::optional<SaveFallback> save_fallback(const std::string& nav_key) const;

    // The canonical text of everything registered, the same whatever the registration
    // order, and its SHA-256.
    std::string fingerprint_text() const;
    sha256::Digest fingerprint_digest() const;
    std::string fingerprint() const;

private:
    // The last gathered links and what they were gathered from. A copy of the registry
    // gathers its own.
    struct LinksCache {
        std::mutex mutex;
        std::shared_ptr<const JumpLinks> links;
        std::uint64_t registrations = 0;
        const sectors::System* records = nullptr;
        std::size_t record_count = 0;

        LinksCache() = default;
        LinksCache(const LinksCache&) {}
        LinksCache& operator=(const LinksCache&) = delete;
    };

    bool refuse(std::string* error, std::string message) const;
    bool accept() { return ++registrations_, true; }
    std::vector<RegistryJumpPoint> stock_jump_points(std::uint32_t system, const sectors::RouteLocks& locks) const;
    JumpLinks gather_jump_links() const;

    std::vector<sectors::System>& stock_systems_;
    std::vector<std::pair<std::uint32_t, std::string>> real_system_keys_;
    std::vector<SyntheticSystem> registered_systems_;
    std::vector<SyntheticSystem> engine_built_systems_;
    std::vector<RegistryFaction> registered_factions_;
    std::vector<RegistrySector> registered_sectors_;
    std::vector<RegistryJumpPoint> added_jumps_;
    std::vector<std::pair<std::uint32_t, SyntheticNavPoint>> added_nav_points_;
    std::vector<std::pair<std::uint32_t, RegistryZone>> added_zones_;
    std::vector<std::pair<std::uint32_t, RegistryEncounterTable>> added_tables_;
    std::function<bool()> extensions_in_effect_;
    std::uint64_t registrations_ = 0;
    mutable LinksCache links_cache_;
};

}  // namespace voidhaul::game
