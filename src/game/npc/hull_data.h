#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/archive/tre.h"
#include "formats/assets/appearance.h"
#include "formats/assets/cockpit.h"
#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/aids.h"
#include "formats/tables/energy.h"
#include "formats/tables/guns.h"
#include "formats/tables/maneuver.h"
#include "formats/tables/sectors.h"
#include "formats/tables/shields.h"
#include "formats/tables/shiptype.h"
#include "game/mod_records/ship_mods.h"
#include "sim/ship/equipment_condition.h"
#include "sim/npc/turrets.h"
#include "sim/world/sub_volume.h"
#include "sim/values/rng.h"

// The hull records non-player ships are built from: the stock ship data of one star system's
// wander groups, changed by the ships mods in effect.
namespace voidhaul::game {

// The gun and launcher catalogues ship building reads wear limits from; empty as loaded.
struct NpcMountCatalogs {
    const std::vector<guns::GunType>* guns = nullptr;
    const std::vector<guns::LauncherType>* launchers = nullptr;
    bool expansion = false;  // guns of type 8 count as type 11
};

struct NpcFlightFigures {
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float accel = 0.0f;
    float yaw_rate = 0.0f;
    float pitch_rate = 0.0f;
    float roll_rate = 0.0f;
    float decel = 0.0f;
    float afterburner_accel = 0.0f;

    bool operator==(const NpcFlightFigures&) const = default;
};

struct NpcHullStats {
    std::string ship_class;
    std::string type_key;
    const ship_mods::ShipVariant* variant = nullptr;
    bool stock_twin = false;
    std::string display_name;
    appearance::VshpGeometry appearance_summary;
    std::array<float, 4> shield{};
    std::array<float, 4> armour{};
    std::array<float, 4> shield_capacity{};
    std::array<float, 4> armour_capacity{};
    float shield_damage_percent = 0.0f;
    std::int32_t shield_hit_points = 0;
    std::vector<std::int32_t> shield_table;
    std::int32_t shield_level = 0;
    std::int32_t shield_levels = 0;
    float shield_damage_factor = 256.0f;
    float shield_regen = 0.0f;
    float shield_power = 0.0f;
    bool has_shield = false;
    float skeleton_armour = 1.0f;
    bool shield_phase = false;
    float radius = 0.0f;
    std::vector<sim::SubVolume> volumes;
    std::vector<skeleton::Hardpoint> gun_hardpoints;
    std::vector<skeleton::Hardpoint> launcher_hardpoints;
    std::vector<savegame::GunMount> gun_mounts;
    std::vector<savegame::LauncherMount> launcher_mounts;
    std::vector<savegame::MissileAmmo> missile_ammo;
    shiptype::CargoManifest cargo;
    std::vector<cockpit::TurretMount> turret_mounts;
    std::array<std::uint8_t, 24> turret_kinds{};
    std::array<sim::TurretOverride, 24> turret_overrides{};  // unset as built
    bool station = false;
    bool capital = false;
    NpcFlightFigures flight;
    float shield_regenerator = 1.0f;
    float gun_cooler = 1.0f;
    std::int32_t ecm = 0;
    float component_damage_factor = 1.0f;
    float scanner_damage_factor = 1.0f;
    float energy_capacity = 0.0f;
    float energy_recharge = 0.0f;
    std::vector<sim::EnergyGenerator> generators;
    bool has_generators = false;
    // Standing changes for the killer of a ship of this hull, in tally order.
    std::array<std::int8_t, 9> standing_deltas{};
    bool has_standing_deltas = false;
};

struct NpcHullSet {
    std::vector<NpcHullStats> hulls;  // appended only: indices stay valid
    maneuver::Tables maneuver_table;
    std::vector<std::pair<std::string, aids::Profile>> pilot_profiles;
    aids::AttitudeSkillThresholds attitude_thresholds;
    NpcMountCatalogs mount_catalogs;
    const ship_mods::ShipMods* ship_mods = nullptr;  // null: not in effect
};

// The stock tables hull records are built from.
struct NpcStockTables {
    const std::vector<shields::ShieldTier>* shield_tiers = nullptr;
    const std::vector<skeleton::Entry>* skeletons = nullptr;
    const std::vector<energy::GeneratorComponent>* generator_components = nullptr;
};

// The archive a hull set reads from.
struct NpcArchive {
    const std::vector<tre::Entry>* entries = nullptr;
    const std::vector<unsigned char>* image = nullptr;
};

// The bytes of the first entry whose path ends with the name; empty when absent or unreadable.
std::vector<unsigned char> npc_archive_file(const NpcArchive& archive, const std::string& name);

NpcHullSet load_npc_hull_set(const NpcArchive& archive, const sectors::System& system, const NpcStockTables& tables,
                             sim::Rng& rng, const ship_mods::ShipMods* ship_mods);

int ensure_npc_hull(NpcHullSet& set, const NpcArchive& archive, std::string_view ship_class, std::string_view type_key,
                    const NpcStockTables& tables, sim::Rng& rng, bool stock_only);

NpcHullStats build_npc_hull_stats(const NpcArchive& archive, std::string_view ship_class, std::string_view type_key,
                                  const appearance::ShipAppearance& appearance, const NpcStockTables& tables,
                                  sim::Rng& rng);

int hull_index_for_class(const std::vector<NpcHullStats>& hulls, std::string_view ship_class);
int hull_index_for_type(const std::vector<NpcHullStats>& hulls, std::string_view ship_class, std::string_view type_key);
int stock_hull_index(const NpcHullSet& set, std::string_view ship_class, std::string_view type_key);
bool remote_npc_uses_own_hull(const NpcHullSet& set, std::string_view ship_class, std::string_view type_key);

bool same_ship_class(std::string_view a, std::string_view b);
std::string ship_display_name(std::string_view ship_class);
NpcFlightFigures npc_flight_model(std::string_view ship_class);

// Fills the energy fields from (component id, count) pairs.
void set_energy_generators(NpcHullStats& hull, const std::vector<shiptype::EnergyComponentRef>& components,
                           const std::vector<energy::GeneratorComponent>& table);

// Keeps a random subset of a randomised manifest's rows, in the order picked.
void pick_cargo_rows(shiptype::CargoManifest& manifest, sim::Rng& rng);

// A skeleton entry's volumes as hull boxes: its id the facing, each corner read (x, forward, up).
std::vector<sim::SubVolume> sub_volumes_of(const skeleton::Entry& entry);

// Applies a ship variant of the ships mods to a hull record.
void apply_ship_variant(NpcHullStats& hull, const ship_mods::ShipVariant& variant);

}  // namespace voidhaul::game
