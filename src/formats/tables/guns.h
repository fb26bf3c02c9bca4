#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// The stock gun catalogue (TYPES\GUNS.IFF), launchers and rounds (TYPES\WEAPONS.IFF) and the
// ITTS pip colours (COCKPITS\ITTS.IFF). A gun is addressed by its catalogue position, a
// launcher and a round by their 8-bit id.
namespace voidhaul::guns {

struct GunType {
    std::string short_name;
    std::string name;
    std::string appearance_name;  // stem of the projectile's APPEARNC\<name>.IFF
    std::int32_t wear_limit = 0;
    float velocity = 0.0f;
    float lifetime_s = 0.0f;
    float refire_s = 0.0f;
    std::int32_t energy = 0;
    std::int32_t damage = 0;  // its magnitude counts, tenths of a centimetre of armour
};

struct LauncherType {
    std::uint8_t id = 0;
    std::string short_name;
    std::string name;
    float refire_s = 0.0f;
    std::uint16_t wear_limit = 0;
    std::vector<std::uint16_t> values;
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
