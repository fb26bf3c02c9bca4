#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "formats/assets/skeleton.h"
#include "formats/saves/savegame_ship.h"
#include "formats/tables/energy.h"
#include "formats/tables/shields.h"
#include "formats/tables/shiptype.h"

// The ship mods in effect as the universe model and the NPC hull set see them: the mod ships
// and the stock-type overrides, with what they fly as.
namespace voidhaul::ship_mods {

struct ShipVariant {
    std::string key;         // "<mod>/<key>" for a mod ship; the stock type key for an override
    std::string ship_class;  // the class flown
    std::string stock_type_key;  // the stock type a mod ship is built from
    std::string build_class;     // the stock class a mod ship is built as
    std::string display_name;    // empty: the hull's own
    bool stock_override = false;
    std::optional<shiptype::CargoManifest> cargo;  // its own manifest, drawn anew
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
