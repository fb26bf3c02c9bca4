#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/assets/voc.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/energy.h"
#include "formats/tables/shields.h"
#include "formats/tables/shiptype.h"
#include "game/mod_records/ship_frame_set.h"
#include "sim/npc/turrets.h"
#include "sim/world/sub_volume.h"

// The ship mods in effect as the universe model and the NPC hull set see them: the mod ships
// and the stock-type overrides, with what they fly as.
namespace voidhaul::ship_mods {

// A variant's shield block; only given values change a hull.
struct VariantShield {
    bool phase = false;
    std::optional<std::array<float, 4>> capacity;
    std::optional<float> regen;
    std::optional<float> damage_factor;  // 1 = the stock rate
    std::optional<float> power;
    std::optional<std::int32_t> power_levels;
};

// One change of the gun fit: the gun on a hardpoint, or none there.
struct VariantGunChange {
    std::uint8_t hardpoint = 0;
    std::optional<std::uint8_t> gun_type;
};

// The flight figures in effect for a variant: the given value where the mod gave one, else
// the ship it starts from, with its improvers applied (turn rates in degrees a second).
struct VariantFlightFigures {
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float accel = 0.0f;
    float yaw_dps = 0.0f;
    float pitch_dps = 0.0f;
    float roll_dps = 0.0f;
    float decel = 0.0f;
    float afterburner_accel = 0.0f;
};

// The values the mod gave, each with its given flag, as written; and apart from them the
// resolved figures, which are what a hull takes.
struct VariantFlight {
    std::optional<float> max_speed;
    std::optional<float> afterburner_speed;
    std::optional<float> accel;
    std::optional<float> decel;
    std::optional<float> afterburner_accel;
    std::optional<float> yaw_dps;
    std::optional<float> pitch_dps;
    std::optional<float> roll_dps;
    bool speed_enhancer = false;   // a speed enhancer is in effect
    bool thrust_enhancer = false;  // a thrust enhancer is in effect
    VariantFlightFigures resolved;
};

struct VariantEnergy {
    std::optional<std::vector<shiptype::EnergyComponentRef>> generators;
    const std::vector<energy::GeneratorComponent>* components = nullptr;
    std::optional<float> capacity;
    std::optional<float> recharge;  // units a second
};

struct ShipVariant {
    std::string key;         // "<mod>/<key>" for a mod ship; the stock type key for an override
    std::string ship_class;  // the class flown
    std::string stock_type_key;  // the stock type a mod ship is built from
    std::string build_class;     // the stock class a mod ship is built as
    std::string display_name;    // empty: the hull's own
    bool stock_override = false;
    std::optional<shiptype::CargoManifest> cargo;  // its own manifest, drawn anew
    VariantShield shield;
    std::optional<std::array<float, 4>> armour;
    std::optional<std::int32_t> ecm;
    std::optional<float> component_damage_factor;
    std::optional<float> scanner_damage_factor;
    std::vector<VariantGunChange> gun_changes;
    bool whole_gun_fit = false;  // the changes list the full fit
    std::optional<std::vector<savegame::LauncherMount>> launchers;
    std::optional<std::vector<std::uint8_t>> dispensers;  // launcher types on hardpoint 255
    std::optional<std::vector<savegame::MissileAmmo>> ordnance;
    std::optional<std::array<std::uint8_t, 24>> turret_kinds;
    std::array<sim::TurretOverride, 24> turret_changes{};
    std::optional<std::uint8_t> ai_role;  // 0 fighter, 1 freighter, 2 capital, 3 station
    VariantFlight flight;
    std::optional<float> shield_regenerator;  // 256ths
    std::optional<float> gun_cooler;          // 256ths
    VariantEnergy energy;
    std::optional<std::array<std::int8_t, 9>> scor;
    std::optional<std::int32_t> frame_count;  // its own frame set
    std::optional<std::int32_t> size;
    std::optional<std::int32_t> radius;
    std::optional<std::vector<sim::SubVolume>> volumes;  // already in hull axes
    std::optional<std::vector<skeleton::Hardpoint>> gun_hardpoints;
    std::optional<std::vector<skeleton::Hardpoint>> launcher_hardpoints;
    std::string model;  // the model reference of its 3D model, relative to the mod's folder
    bool model_first = false;  // the model is tried before the hull's pack model
    bool model_flag = false;   // used when model_first is clear
    bool own_frames = false;   // brings sprite frames of its own; else the hull shows stock art
    std::string base_craft;  // the craft name its kills are credited under
    std::optional<voc::Sample> phase_hit_sound;  // played when its phase shield stops a hit
    // Each may be null; `burn` is used only together with `views`.
    std::shared_ptr<const ShipFrameSet> views;
    std::shared_ptr<const ShipFrameSet> burn;
    std::shared_ptr<const ShipFrameSet> mfd_target;
};

// One stock (type key, ship class) pair, both upper-cased.
struct StockShipType {
    std::string type_key;
    std::string ship_class;

    bool operator==(const StockShipType&) const = default;
};

struct ShipMods {
    std::vector<ShipVariant> variants;   // the mod ships, in load order
    std::vector<ShipVariant> overrides;  // the stock-type overrides, in load order
};

// What a stock ship type carries, as the ships mods check and complete their entries.
struct StockShipFacts {
    std::string display_name;
    std::vector<savegame::GunMount> gun_mounts;
    bool has_shield = false;
    std::array<std::uint16_t, 4> shield_facings{};
    std::uint16_t shield_regen = 0;
    std::uint8_t shield_level_byte = 0;
    bool shield_tier_found = false;
    std::uint32_t shield_power = 0;
    std::array<std::uint16_t, 4> armour{};
    std::vector<skeleton::Hardpoint> gun_hardpoints;
    std::vector<skeleton::Hardpoint> launcher_hardpoints;
    std::vector<savegame::LauncherMount> launcher_mounts;
    std::vector<savegame::MissileAmmo> missile_ammo;
    std::vector<std::uint8_t> turret_kinds;
    shiptype::Improvers improvers;
    float max_speed = 0.0f;
    float afterburner_speed = 0.0f;
    float accel = 0.0f;
    float yaw_dps = 0.0f;
    float pitch_dps = 0.0f;
    float roll_dps = 0.0f;
    float energy_capacity = 0.0f;
    float energy_recharge = 0.0f;
    std::optional<shiptype::CargoManifest> cargo;
    std::array<std::int8_t, 9> scor{};
    bool has_scor = false;
    std::int32_t size = 0;
    std::int32_t radius = 0;
    std::int32_t frame_extent = 0;
};

using StockShipFactsLookup =
    std::function<std::optional<StockShipFacts>(const std::string& type_key, const std::string& ship_class)>;

// The inputs of the ships-mods parser gathered from the game archives.
struct ShipModsContext {
    std::vector<StockShipType> stock_types;
    StockShipFactsLookup facts;  // locked, shared by every copy
    const std::vector<energy::GeneratorComponent>* generator_components = nullptr;
    const std::vector<shields::ShieldTier>* shield_tiers = nullptr;
    std::function<std::vector<std::string>(const std::string& type)> missions_flying_type;
    std::function<std::vector<std::string>(const std::string& type)> mission_classes_flying_type;
    bool expansion = false;
    std::string language;
};

}  // namespace voidhaul::ship_mods
