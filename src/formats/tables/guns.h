#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "formats/tables/weapon_blocks.h"

// The stock gun catalogue (TYPES\GUNS.IFF), launchers and rounds (TYPES\WEAPONS.IFF) and the
// ITTS pip colours (COCKPITS\ITTS.IFF). A gun is addressed by its catalogue position, a
// launcher and a round by their 8-bit id.
namespace voidhaul::guns {

struct GunType {
    std::string short_name;
    std::string name;
    std::string appearance_name;  // stem of the projectile's APPEARNC\<name>.IFF
    std::int32_t wear_limit = 0;
    bool no_wear = false;
    float velocity = 0.0f;
    float lifetime_s = 0.0f;
    float refire_s = 0.0f;
    std::int32_t energy = 0;
    std::int32_t damage = 0;  // its magnitude counts, tenths of a centimetre of armour
    // The blocks below stay at their defaults for the stock guns; weapons mods set them.
    bool charge_gun = false;
    GunCharge charge;
    bool beam = false;  // hitscan: fires no rounds
    float beam_range = 0.0f;  // world units a beam reaches
    GunHeat heat;
    std::string ammo_key;  // empty: no ammunition
    std::int32_t rounds_per_mount = 0;
    std::int32_t rounds_per_load = 0;  // above 0: the gun uses ammunition
    std::int32_t rounds_per_shot = 0;
    DamageProfile profile;
    GunShot shot;
    Lethal lethal;
    GunAi ai;
    Warhead warhead = kGunWarhead;
    Submunitions submunitions;
};

struct LauncherType {
    std::uint8_t id = 0;
    std::string short_name;
    std::string name;
    float refire_s = 0.0f;
    std::uint16_t wear_limit = 0;
    std::vector<std::uint16_t> values;
    std::string family;  // may be empty
    std::uint8_t direction = kLaunchFront;
    bool dispenser = false;
    std::int32_t max_live = 0;  // decoys alive per ship, for a dispenser
    std::int32_t salvo_count = 1;
    float salvo_interval_s = 0.25f;
};

struct MissileType {
    std::uint8_t id = 0;
    std::string short_name;
    std::string type_name;  // "TORPTYPE" marks a torpedo
    std::string appearance_name;
    float velocity = 0.0f;
    float lifetime_s = 0.0f;
    std::int32_t lock_range = 0;
    std::int32_t damage = 0;  // tenths of a centimetre
    std::int32_t seeker = 0;
    float accel = 0.0f;      // from the round's skeleton, see fill_ordnance_flight_models
    float max_speed = 0.0f;
    // The blocks below stay at their defaults for the stock rounds; weapons mods set them.
    float turn_rate_dps = 0.0f;
    float burn_s = 0.0f;  // 0: burns for the whole life
    float launch_speed = 0.0f;
    std::uint8_t launch_inherit = 0;  // 0 none, 1 along the nose, 2 the whole velocity
    bool has_guidance = false;
    MissileGuidance guidance;
    Warhead warhead;
    Lethal lethal;
    PhaseDecode phase_decode;
    DamageProfile profile;
    std::int32_t hit_points = 0;
    bool has_family = false;
    std::uint8_t family = kFamilyMissile;
    DecoyBlock decoy;
    MissileCounter counter;
    MineBlock mine;
    Submunitions submunitions;
    std::string family_name;  // empty for the stock rounds
    std::int32_t ai_offer_rank = 0;  // 0: the stock default by id
    MissileAcquire acquire;  // weapons mods set it
};

struct WeaponsCatalog {
    std::vector<LauncherType> launchers;
    std::vector<MissileType> missiles;
};

// Takes an appearance name; on true, the first output is the acceleration, the second the
// top speed.
using FlightLookup = std::function<bool(const std::string& appearance_name, float& accel, float& max_speed)>;

// None throws or logs: bad files give shorter or empty lists.
std::vector<GunType> parse_guns_catalog(std::span<const std::uint8_t> bytes);
WeaponsCatalog parse_weapons_catalog(std::span<const std::uint8_t> bytes);
// Byte i: palette index of the pip colour of gun i; empty when absent.
std::vector<std::uint8_t> parse_itts_gun_colors(std::span<const std::uint8_t> bytes);
// Sets accel and max_speed of every round the lookup answers for; others keep theirs.
void fill_ordnance_flight_models(std::vector<MissileType>& missiles, const FlightLookup& lookup);

}  // namespace voidhaul::guns
