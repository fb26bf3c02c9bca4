#pragma once

#include "game/fitting/dealer_items.h"
#include "game/new_game/init_mod_records.h"
#include "util/json.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The readers of one section of init.json and of a ship object. Each reader returns true on
// success; at a fault it writes "<path>: <message>" into the error and returns false, and the
// caller stops there.
namespace voidhaul::game::init_mods {

// "expected an object { ... }" for any other value.
bool expect_object(const json::Value& value, const std::string& path, std::string& error);
// A number written without a fraction or exponent, in the range; NaN, Infinity, 5.0, 1e3 and
// the string "5" are not whole numbers.
bool read_int_in(const json::Value& value, const std::string& path, std::int64_t minimum, std::int64_t maximum,
                 std::int64_t& out, std::string& error);
bool read_bool(const json::Value& value, const std::string& path, bool& out, std::string& error);

bool has_slash(std::string_view s);
// "<mod>/<key>": the first slash neither first nor last.
bool is_mod_key(std::string_view s);

// The smallest Ship Dealer label of the kind and index (byte order); empty for none.
std::string label_for(ShipItemKind kind, int index);

// The reader of one section; `resolve` is set only for the section of the loaded game, whose
// names are resolved against the context. `lenient` is set for the dealer fits of ships-mod
// hulls: what a fit names but is not loaded becomes a note instead of a fault.
struct SectionReader {
    const InitModContext& ctx;
    bool resolve = false;
    std::string game_key;
    std::vector<std::string>& notes;
    bool lenient = false;

    // "Vowfire" or "Tessarine", for messages.
    const char* game_name() const;

    // 1 to `max_length` ASCII letters and blanks, at least one letter.
    bool read_name(const json::Value& value, const std::string& path, std::size_t max_length,
                   std::optional<std::string>& out, std::string& error) const;
    // An object of faction keys to whole numbers in the range, each faction once.
    bool read_factions(const json::Value& value, const std::string& path, std::int64_t minimum, std::int64_t maximum,
                       std::array<std::optional<std::int16_t>, kFactionCount>& out, std::string& error) const;

    bool read_ship(const json::Value& value, const std::string& path, InitShip& ship, std::string& error,
                   bool fit) const;
    bool read_guns(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) const;
    bool read_launchers(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) const;
    bool read_missiles(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) const;
    bool read_turrets(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) const;
    bool read_cargo(const json::Value& value, const std::string& path, InitShip& ship, std::string& error) const;
    bool read_label(const json::Value& value, const std::string& path, std::initializer_list<ShipItemKind> kinds,
                    int& index, std::string& label, std::string& error) const;
    bool read_optional_label(const json::Value& value, const std::string& path, ShipItemKind kind, int none_value,
                             std::optional<std::int32_t>& out, std::string& error, InitShip& ship) const;
    bool read_flag(const json::Value& object, std::string_view key, const char* dealer_label, ShipItemKind kind,
                   const std::string& object_path, std::optional<bool>& out, InitShip& ship, std::string& error) const;
    bool read_new_item(const std::string& key, const std::string& path, ShipItemKind kind, int& index, InitShip& ship,
                       bool& skipped, std::string& error) const;

    bool dealer_has(std::string_view label) const;
};

}  // namespace voidhaul::game::init_mods
