#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Commodity ids of the stock save: 0-49 stock commodities, 50-177 the types mods register.
namespace voidhaul::savegame {

inline constexpr int kStockCargoCount = 50;
inline constexpr int kFirstModCargoId = 50;
inline constexpr int kLastModCargoId = 177;

// One cargo stack in the pilot's hold.
struct CargoEntry {
    std::string name;  // display name of the id
    std::uint8_t type = 0;
    std::uint16_t quantity = 0;
    bool hidden = false;  // in the secret compartment
    std::int32_t category = -1;

    bool operator==(const CargoEntry&) const = default;
};

// A commodity type added by a mod.
struct ModCargoType {
    std::uint8_t id = 0;  // 50 to 177
    std::string key;
    std::string name;
    std::uint8_t like = 0;  // the stock id a save without the mod holds it as
    std::int32_t category = -1;
};

// One canister class (0 to 10, -1 none) per stock id.
using CanisterClasses = std::array<std::int8_t, kStockCargoCount>;

// Never null: an empty text for ids without a name.
const char* cargo_display_name(std::uint8_t id);
const char* cargo_catalog_name(std::uint8_t id);
const char* cargo_category_name(int digit);
int cargo_category_digit_for_type(std::uint8_t id);
const char* cargo_canister_class_tag(int canister_class);

const CanisterClasses& stock_cargo_canister_classes();
int cargo_canister_class_for_type(std::uint8_t id, const CanisterClasses& table);
// The classes of TYPES\CARGO.IFF; empty on any defect.
std::optional<CanisterClasses> parse_cargo_canister_classes(std::span<const std::uint8_t> bytes);

// The process-wide mod commodity registry. Filled at start-up before other threads read it;
// replacing it takes no lock.
void set_mod_cargo_types(std::vector<ModCargoType> types);
const std::vector<ModCargoType>& mod_cargo_types();
const ModCargoType* mod_cargo_type(std::uint8_t id);
const ModCargoType* mod_cargo_type_by_key(const std::string& key);

}  // namespace voidhaul::savegame
