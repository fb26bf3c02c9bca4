#include "formats/saves/savegame_cargo.h"

#include "formats/archive/chunk_reader.h"
#include "util/byte_cursor.h"

#include <string_view>
#include <utility>

namespace voidhaul::savegame {

namespace {

struct CargoRow {
    const char* catalog;
    const char* display;
    std::int8_t digit;
    std::int8_t canister;
};

constexpr std::array<CargoRow, kStockCargoCount> kCargo = {{
    {"Grain", "Grain", 1, 0},
    {"Generic Foods", "Generic Foods", 1, 0},
    {"Luxury Foods", "Luxury Foods", 1, 0},
    {"Wood", "Wood", 2, 1},
    {"Plastics", "Plastics", 2, 1},
    {"Iron", "Iron", 2, 1},
    {"Tungsten", "Tungsten", 2, 1},
    {"Plutonium", "Plutonium", 2, 1},
    {"Uranium", "Uranium", 2, 1},
    {"Food Dspnsrs", "Food Dispensers", 3, 2},
    {"Hshld Applncs", "Home Appliances", 3, 2},
    {"Pre-fab Bldngs", "Pre-Fabs", 3, 2},
    {"Roboservants", "Robot Servants", 3, 2},
    {"Communications", "Communications", 3, 2},
    {"Mining Eqpmnt", "Mining Equip.", 4, 3},
    {"Cnstrctn Eqpmnt", "Construction", 4, 3},
    {"Factory Eqpmnt", "Factory Equip.", 4, 3},
    {"Space Salvage", "Space Salvage", 4, 3},
    {"Roboworkers", "Robot Workers", 4, 3},
    {"Computers", "Computers", 5, 4},
    {"Medical Eqpmnt", "Medical Equip.", 5, 4},
    {"Home Entrtnmnt", "Home Entertain.", 5, 4},
    {"Comp. Software", "Software", 5, 4},
    {"Holo. Eqpmnt", "Holographics", 5, 4},
    {"Furs", "Furs", 6, 5},
    {"Liquor", "Liquor", 6, 5},
    {"Jewelry", "Gems", 6, 5},
    {"Pornochips", "PlayThing (tm)", 6, 5},
    {"Gamechips", "Games", 6, 5},
    {"Bookchips", "Books", 6, 5},
    {"Moviechips", "Movies", 6, 5},
    {"Artwork", "Artwork", 6, 5},
    {"Textiles", "Textiles", 6, 5},
    {"Pets", "Pets", 6, 5},
    {"Tobacco", "Tobacco", 7, 0},
    {"Ultimate", "Ultimate", 7, 0},
    {"Brilliance", "Brilliance", 7, 0},
    {"Slaves", "Slaves", 7, 6},
    {"Weaponry", "Weaponry", 8, 7},
    {"Advanced Fuels", "Advanced Fuels", 9, 8},
    {"Ancient Gun", "Alien Artifact", 0, 7},
    {"Ejected Pilot", "Alien Artifact", 0, 9},
    {"Ancient Artifact", "Alien Artifact", 0, 7},
    {"Ledru", "Alien Artifact", 0, 9},
    {"Dr. Pellacott", "Alien Artifact", 0, 9},
    {"Alien Metal", "Alien Artifact", 0, 7},
    {"Alien Machinery", "Alien Artifact", 0, 7},
    {"Alien Device", "Alien Artifact", 0, 7},
    {"Alien Crystal", "Alien Artifact", 0, 7},
    {"Fewmets", "Mission Cargo", -1, 10},
}};

constexpr std::array<const char*, 10> kCategoryNames = {
    "Special",          "Food",         "Raw Materials", "Processed Goods", "Capital Goods",
    "Microelectronics", "Luxury Goods", "Contraband",    "Weaponry",        "Advanced Fuels",
};

constexpr std::array<const char*, 11> kCanisterTags = {
    "FOOD", "RAWMAT", "PROCESS", "CAPGOOD", "MICRO", "LUXURY", "SLAVES", "WEAPONS", "FUELS", "EJECT", "MAGIC",
};

// The canister of a mod commodity that does not borrow its stock twin's, by category digit.
constexpr std::array<std::int8_t, 10> kCategoryCanister = {7, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr CanisterClasses make_stock_classes() {
    CanisterClasses classes{};
    for (int i = 0; i < kStockCargoCount; ++i) classes[i] = kCargo[i].canister;
    return classes;
}

constexpr CanisterClasses kStockClasses = make_stock_classes();

bool is_mod_id(std::uint8_t id) { return id >= kFirstModCargoId && id <= kLastModCargoId; }

std::vector<ModCargoType>& registry() {
    static std::vector<ModCargoType> types;
    return types;
}

std::int8_t class_of_tag(std::string_view tag) {
    for (std::size_t c = 0; c < kCanisterTags.size(); ++c) {
        if (tag == kCanisterTags[c]) return static_cast<std::int8_t>(c);
    }
    return -1;
}

// One commodity's class from the INFO chunks of its CRGO form: byte 0 the commodity id, a
// NUL-ended name from byte 1, then "CDBRTYPE" and an 8-byte NUL-padded class tag. The last
// INFO naming the id counts; nothing when none does or one is malformed.
std::optional<std::int8_t> class_from_crgo(std::span<const std::uint8_t> d, const iff::Chunk& form, int id) {
    std::optional<std::int8_t> result;
    for (const iff::Chunk& c : iff::children_of(d, form)) {
        if (c.is_form || c.tag != "INFO" || c.data_size < 2) continue;
        ByteCursor info(iff::payload_of(d, c));
        if (info.u8() != id) continue;
        if (!info.text_to_nul() || !info.can_hold(1, 16) || !info.starts_with("CDBRTYPE")) return std::nullopt;
        info.skip(8);
        result = class_of_tag(info.fixed_text(8).value_or(std::string()));
    }
    return result;
}

}  // namespace

const char* cargo_display_name(std::uint8_t id) {
    if (id < kStockCargoCount) return kCargo[id].display;
    if (const ModCargoType* type = mod_cargo_type(id)) return type->name.c_str();
    return "";
}

const char* cargo_catalog_name(std::uint8_t id) {
    if (id < kStockCargoCount) return kCargo[id].catalog;
    if (const ModCargoType* type = mod_cargo_type(id)) return type->name.c_str();
    return "";
}

const char* cargo_category_name(int digit) {
    return digit >= 0 && digit < static_cast<int>(kCategoryNames.size()) ? kCategoryNames[digit] : "";
}

int cargo_category_digit_for_type(std::uint8_t id) {
    if (id < kStockCargoCount) return kCargo[id].digit;
    if (const ModCargoType* type = mod_cargo_type(id)) return type->category;
    return -1;
}

const char* cargo_canister_class_tag(int canister_class) {
    return canister_class >= 0 && canister_class < static_cast<int>(kCanisterTags.size())
               ? kCanisterTags[canister_class]
               : "";
}

const CanisterClasses& stock_cargo_canister_classes() { return kStockClasses; }

int cargo_canister_class_for_type(std::uint8_t id, const CanisterClasses& table) {
    if (id < kStockCargoCount) return table[id];
    const ModCargoType* type = mod_cargo_type(id);
    if (!type) return -1;
    if (type->like < kStockCargoCount && type->category == kCargo[type->like].digit) return table[type->like];
    if (type->category >= 0 && type->category <= 9) return kCategoryCanister[type->category];
    return -1;
}

// TYPES\CARGO.IFF: FORM SYST holding TABL (50 u32 offsets, one per stock id; the record of
// offset o starts at byte o + 4) and one FORM CRGO per commodity.
std::optional<CanisterClasses> parse_cargo_canister_classes(std::span<const std::uint8_t> d) {
    const auto top = iff::iter_chunks(d, 0, d.size());
    std::optional<iff::Chunk> syst;
    for (const auto& c : top) {
        if (c.is_form && c.form_type == "SYST") {
            syst = c;
            break;
        }
    }
    if (!syst) return std::nullopt;
    std::optional<iff::Chunk> tabl;
    for (const auto& c : iff::children_of(d, *syst)) {
        if (!c.is_form && c.tag == "TABL") {
            tabl = c;
            break;
        }
    }
    if (!tabl || tabl->data_size != 4 * kStockCargoCount) return std::nullopt;

    CanisterClasses classes{};
    ByteCursor offsets(iff::payload_of(d, *tabl));
    for (int i = 0; i < kStockCargoCount; ++i) {
        const std::uint64_t p = std::uint64_t{offsets.u32_le().value_or(0)} + 4;
        if (p > d.size()) return std::nullopt;
        const auto chunks = iff::iter_chunks(d, p, d.size());
        if (chunks.empty() || !chunks.front().is_form || chunks.front().form_type != "CRGO") return std::nullopt;
        const iff::Chunk& form = chunks.front();
        if (iff::children_of(d, form).empty()) return std::nullopt;
        const auto cls = class_from_crgo(d, form, i);
        if (!cls) return std::nullopt;
        classes[i] = *cls;
    }
    return classes;
}

void set_mod_cargo_types(std::vector<ModCargoType> types) { registry() = std::move(types); }

const std::vector<ModCargoType>& mod_cargo_types() { return registry(); }

const ModCargoType* mod_cargo_type(std::uint8_t id) {
    if (!is_mod_id(id)) return nullptr;
    for (const ModCargoType& type : registry()) {
        if (type.id == id) return &type;
    }
    return nullptr;
}

const ModCargoType* mod_cargo_type_by_key(const std::string& key) {
    for (const ModCargoType& type : registry()) {
        if (type.key == key) return &type;
    }
    return nullptr;
}

}  // namespace voidhaul::savegame
