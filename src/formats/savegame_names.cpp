#include "formats/savegame_names.h"

#include <array>
#include <memory>

namespace voidhaul::savegame {

namespace {

// The stock English proper names, in save-file code order. One table, so the names can be
// compared with a translated archive's in one place.
constexpr std::array<const char*, 60> kBaseNames = {
    "Ardent Hold",    "Brisewater",      "Calder Reach",    "Dunmore Station", "Emberlea",
    "Fallowmere",     "Greywick",        "Harrowgate Yard", "Ivel Crossing",   "Juniper Deep",
    "Kestrel Point",  "Larkspur Ring",   "Marrow Flats",    "Northwold",       "Oakhaven",
    "Pellham Docks",  "Quarry Nine",     "Rookstone",       "Saltmarsh",       "Thistledown",
    "Umber Gate",     "Vantage Reach",   "Westerly Hub",    "Yarrow Field",    "Zephyr Landing",
    "Amberly",        "Blackmoor Depot", "Coldharbour",     "Driftwood",       "Eastvale",
    "Farthing Spire", "Glenholt",        "Hollowmere",      "Ironbridge",      "Jessamine",
    "Kingsfold",      "Lowmarsh",        "Millrace",        "Netherby",        "Orchard Rise",
    "Pinecrest",      "Quillmoor",       "Redfern Works",   "Stillwater",      "Tallow Keep",
    "Upperdown",      "Verity Station",  "Whitcombe",       "Yewhurst",        "Alderwick",
    "Bramblegate",    "Cinderfall",      "Dovecote",        "Elmstead Outpost", "Foxhollow",
    "Gallowmere",     "Heathmoor Rock",   "Inglenook",       "Juno Anchorage",  "Kettlewell",
};

// The expansion's own base, named by codes 59 and 60 when the expansion is played.
constexpr const char* kExpansionBaseName = "Ilvenna";

constexpr std::array<const char*, 40> kManifestNames = {
    "Grain",           "Water",          "Fresh Produce",   "Livestock",       "Textiles",
    "Timber",          "Iron Ore",       "Copper Ore",      "Refined Metals",  "Alloys",
    "Machine Parts",   "Tools",          "Electronics",     "Computers",       "Medical Supplies",
    "Pharmaceuticals", "Fuel Cells",     "Liquid Fuel",     "Plastics",        "Chemicals",
    "Fertilizer",      "Luxury Goods",   "Wine",            "Furniture",       "Books",
    "Art",             "Jewelry",        "Glassware",       "Ceramics",        "Spices",
    "Coffee",          "Tea",            "Clothing",        "Construction Kits", "Robots",
    "Weapons",         "Narcotics",      "Rare Earths",          "Contraband",      "Ice",
};

constexpr std::array<const char*, 50> kCatalogNames = {
    "Grain",           "Water",          "Fresh Produce",   "Livestock",       "Textiles",
    "Timber",          "Iron Ore",       "Copper Ore",      "Refined Metals",  "Alloys",
    "Machine Parts",   "Tools",          "Electronics",     "Computers",       "Medical Supplies",
    "Pharmaceuticals", "Fuel Cells",     "Liquid Fuel",     "Plastics",        "Chemicals",
    "Fertilizer",      "Luxury Goods",   "Wine",            "Furniture",       "Books",
    "Art",             "Jewelry",        "Glassware",       "Ceramics",        "Spices",
    "Coffee",          "Tea",            "Clothing",        "Construction Kits", "Robots",
    "Weapons",         "Narcotics",      "Rare Earths",          "Contraband",      "Ice",
    "Alien Relic",     "Ejected Pilot",  "Alien Artifact",  "Star Chart",      "Data Core",
    "Sealed Crate",    "Cipher Tablet",  "Probe Remains",   "Beacon",          "Mission Cargo",
};

using ModTable = std::array<std::unique_ptr<ModCargoType>, 256>;

ModTable& mod_types() {
    static ModTable table;
    return table;
}

bool is_mod_id(std::uint8_t id) { return id >= kFirstModCargoId && id <= kLastModCargoId; }

}  // namespace

const char* base_name(std::uint8_t code, bool expansion) {
    if (expansion && (code == 59 || code == 60)) return kExpansionBaseName;
    if (code < kBaseNames.size()) return kBaseNames[code];
    return nullptr;
}

const char* cargo_display_name(std::uint8_t id) {
    if (id < kManifestNames.size()) return kManifestNames[id];
    if (id <= 48) return "Alien Artifact";
    if (id == 49) return "Mission Cargo";
    if (const ModCargoType* type = mod_cargo_type(id)) return type->name.c_str();
    return "";
}

const char* cargo_catalog_name(std::uint8_t id) {
    if (id < kCatalogNames.size()) return kCatalogNames[id];
    if (const ModCargoType* type = mod_cargo_type(id)) return type->name.c_str();
    return "";
}

const ModCargoType* mod_cargo_type(std::uint8_t id) {
    if (!is_mod_id(id)) return nullptr;
    return mod_types()[id].get();
}

void register_mod_cargo_type(std::uint8_t id, std::string name) {
    if (!is_mod_id(id)) return;
    mod_types()[id] = std::make_unique<ModCargoType>(ModCargoType{id, std::move(name)});
}

void clear_mod_cargo_types() {
    for (auto& type : mod_types()) type.reset();
}

}  // namespace voidhaul::savegame
