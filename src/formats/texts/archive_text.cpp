#include "formats/texts/archive_text.h"

#include "formats/saves/savegame_names.h"

#include <unordered_map>

namespace voidhaul::archive_text {

namespace {

struct Installed {
    bool installed = false;
    bool expansion = false;
    std::array<std::vector<std::string>, kTableCount> tables;
    std::vector<std::string> bases;
    std::vector<std::string> commodities;
    std::vector<std::string> catalog;
    std::vector<std::string> quadrants;
    std::unordered_map<std::string, std::string> system_names;
};

Installed& state() {
    static Installed installed;
    return installed;
}

std::vector<std::string>& commodity_mod_names() {
    static std::vector<std::string> names;
    return names;
}

const std::array<TableSpec, kTableCount>& specs() {
    static const std::array<TableSpec, kTableCount> kSpecs = {{
        {"COMMTXT.IFF",
         {"Price: ", "Quantity: ", "Cost: ", "Credits: ", "Thank You", "NOTHING TO SELL",
          "NOTHING TO BUY", "INSUFFICIENT CREDIT", "NO ROOM ON SHIP"}},
        {"SOFTTXT.IFF",
         {"Price: ", "Mode:", "Thank You", "INSUFFICIENT CREDIT", "BUY  ", "SELL ", "REPR ",
          "NO ROOM FOR ITEM", "NOT VALID", "NOTHING TO SELL", "NOTHING TO REPAIR", "ITEM REPAIRED",
          "Credits: "}},
        {"SHIPMTXT.IFF",
         {"Price: ", "Ships Quantity: ", "Quantity: ", "Cost: ", "Credits: ", "Thank You",
          "NOTHING TO SELL", "TRANSACTION ABORTED", "ORDNANCE REMOVED", "TURRET_DISMOUNTED",
          "INSUFFICIENT CREDIT", "NO ROOM ON SHIP", "ORDNANCE LOADED", "TURRET MOUNTED",
          "NOTHING TO REPAIR", "TOO MUCH CARGO"}},
        {"PCSTRING.IFF",
         {"pcmain", "loadsave", "pcfont", "Cash:", "Space left: %d", "No cargo loaded.",
          "Cargo page %d of %d:", "%.20s (%d)", "No missions.", "Mission %d of %d:",
          "Please register your", "   new Ozmir 4000", "Enter Name:", "Enter Callsign:",
          "initvf.pak", "Save game as:", "Load game:", "Save game not found.", "Linking to GPS.",
          "LOCATION:", "Base Type:", "READY!", "Pleasure Planet", "Refinery Base", "Mining Base",
          "Agricultural Planet", "Pirate Base", "Derelict", "Derelict", "University Planet",
          "Government Base", "Industrial Base", "Military Starbase", "Hidden left: %d",
          "Missions to date: %d", "QUADRANT:", "SYSTEM:", "Kills to date: %d", "playscor.iff",
          "Kill breakdown:", "Merchant:", "Hunter:", "Coalition:", "Vorrakin:", "Militia:",
          "Pirate:", "Purist:", "Total:"}},
    }};
    return kSpecs;
}

struct BridgeRow {
    const char* key;
    Table table;
    std::uint16_t index;
};

constexpr BridgeRow kBridgeRows[] = {
    {"commodityexchange_price", Table::CommTxt, 0},
    {"commodityexchange_quantity", Table::CommTxt, 1},
    {"commodityexchange_cost", Table::CommTxt, 2},
    {"commodityexchange_credits", Table::CommTxt, 3},
    {"commodityexchange_thankyou", Table::CommTxt, 4},
    {"commodityexchange_nothingtosell", Table::CommTxt, 5},
    {"commodityexchange_nothingtobuy", Table::CommTxt, 6},
    {"commodityexchange_insufficientcredit", Table::CommTxt, 7},
    {"commodityexchange_noroomonship", Table::CommTxt, 8},
    {"softwarebooth_price", Table::SoftTxt, 0},
    {"softwarebooth_mode", Table::SoftTxt, 1},
    {"softwarebooth_thankyou", Table::SoftTxt, 2},
    {"softwarebooth_insufficientcredit", Table::SoftTxt, 3},
    {"softwarebooth_modebuy", Table::SoftTxt, 4},
    {"softwarebooth_modesell", Table::SoftTxt, 5},
    {"softwarebooth_moderepair", Table::SoftTxt, 6},
    {"softwarebooth_noroomforitem", Table::SoftTxt, 7},
    {"softwarebooth_notvalid", Table::SoftTxt, 8},
    {"softwarebooth_nothingtosell", Table::SoftTxt, 9},
    {"softwarebooth_nothingtorepair", Table::SoftTxt, 10},
    {"softwarebooth_itemrepaired", Table::SoftTxt, 11},
    {"softwarebooth_credits", Table::SoftTxt, 12},
    {"vendor_shipsquantity", Table::ShipmTxt, 1},
    {"vendor_quantity", Table::ShipmTxt, 2},
    {"vendor_cost", Table::ShipmTxt, 3},
    {"vendor_credits", Table::ShipmTxt, 4},
    {"vendor_thankyou", Table::ShipmTxt, 5},
    {"vendor_nothingtosell", Table::ShipmTxt, 6},
    {"vendor_transactionaborted", Table::ShipmTxt, 7},
    {"vendor_ordnanceremoved", Table::ShipmTxt, 8},
    {"vendor_turretdismounted", Table::ShipmTxt, 9},
    {"vendor_notenoughcredits", Table::ShipmTxt, 10},
    {"vendor_noroomonship", Table::ShipmTxt, 11},
    {"vendor_ordnanceloaded", Table::ShipmTxt, 12},
    {"vendor_turretmounted", Table::ShipmTxt, 13},
    {"vendor_nothingtorepair", Table::ShipmTxt, 14},
    {"missioncomputer_cashlabel", Table::PcString, 3},
    {"missioncomputer_spaceleft", Table::PcString, 4},
    {"missioncomputer_nocargo", Table::PcString, 5},
    {"missioncomputer_cargopage", Table::PcString, 6},
    {"missioncomputer_nomissions", Table::PcString, 8},
    {"missioncomputer_mission", Table::PcString, 9},
    {"missioncomputer_registerline1", Table::PcString, 10},
    {"missioncomputer_registerline2", Table::PcString, 11},
    {"missioncomputer_entername", Table::PcString, 12},
    {"missioncomputer_entercallsign", Table::PcString, 13},
    {"missioncomputer_savegameas", Table::PcString, 15},
    {"missioncomputer_loadgame", Table::PcString, 16},
    {"missioncomputer_savenotfound", Table::PcString, 17},
    {"missioncomputer_location", Table::PcString, 19},
    {"missioncomputer_ready", Table::PcString, 21},
    {"missioncomputer_basetype_pleasure", Table::PcString, 22},
    {"missioncomputer_basetype_refinery", Table::PcString, 23},
    {"missioncomputer_basetype_mining", Table::PcString, 24},
    {"missioncomputer_basetype_agricultural", Table::PcString, 25},
    {"missioncomputer_basetype_pirate", Table::PcString, 26},
    {"missioncomputer_derelictname", Table::PcString, 27},
    {"missioncomputer_basetype_derelict", Table::PcString, 28},
    {"missioncomputer_basetype_university", Table::PcString, 29},
    {"missioncomputer_basetype_government", Table::PcString, 30},
    {"missioncomputer_basetype_industrial", Table::PcString, 31},
    {"missioncomputer_basetype_military", Table::PcString, 32},
    {"missioncomputer_hiddenleft", Table::PcString, 33},
    {"missioncomputer_missionstodate", Table::PcString, 34},
    {"missioncomputer_quadrant", Table::PcString, 35},
    {"missioncomputer_system", Table::PcString, 36},
    {"missioncomputer_killstodate", Table::PcString, 37},
    {"missioncomputer_killbreakdown", Table::PcString, 39},
    {"missioncomputer_totallabel", Table::PcString, 47},
};

bool differs(std::string_view a, std::string_view b) { return a != b; }

std::string_view stock_base_name(std::uint8_t code, bool expansion) {
    const char* name = savegame::base_name(code, expansion);
    return name ? std::string_view(name) : std::string_view();
}

// The expansion renamed two catalogue entries of the base game.
std::string_view stock_catalog_name(std::uint8_t id) {
    if (state().expansion) {
        if (id == 45) return "Fenno";
        if (id == 46) return "Documents";
    }
    return savegame::cargo_catalog_name(id);
}

// The installed string at the index when it is present and differs from the stock text.
const std::string* differing(const std::vector<std::string>& list, std::size_t index,
                             std::string_view stock, bool skip_empty) {
    if (index >= list.size()) return nullptr;
    const std::string& text = list[index];
    if (skip_empty && text.empty()) return nullptr;
    return differs(text, stock) ? &text : nullptr;
}

}  // namespace

const TableSpec& table_spec(Table table) { return specs()[static_cast<std::size_t>(table)]; }

const std::vector<Bridge>& bridges() {
    static const std::vector<Bridge> kBridges = [] {
        std::vector<Bridge> list;
        for (const BridgeRow& row : kBridgeRows) list.push_back({row.key, row.table, row.index});
        return list;
    }();
    return kBridges;
}

std::size_t install(ArchiveText text, bool expansion) {
    Installed& s = state();
    s.tables = std::move(text.tables);
    s.bases = std::move(text.bases);
    s.commodities = std::move(text.commodities);
    s.catalog = std::move(text.catalog);
    s.quadrants = std::move(text.quadrants);
    s.installed = true;
    s.expansion = expansion;

    std::size_t count = 0;
    for (std::size_t t = 0; t < kTableCount; ++t) {
        const auto& defaults = specs()[t].defaults;
        const auto& strings = s.tables[t];
        for (std::size_t i = 0; i < strings.size() && i < defaults.size(); ++i)
            if (differs(strings[i], defaults[i])) ++count;
    }
    // Base names are left out: our built-in ones are invented, so an untranslated copy's own
    // names would count as translations.
    for (std::size_t id = 0; id < s.commodities.size() && id <= 0xFF; ++id)
        if (differing(s.commodities, id, savegame::cargo_display_name(static_cast<std::uint8_t>(id)), true))
            ++count;
    for (std::size_t id = 0; id < s.catalog.size() && id <= 0xFF; ++id)
        if (differing(s.catalog, id, stock_catalog_name(static_cast<std::uint8_t>(id)), true)) ++count;
    for (std::size_t i = 0; i < s.quadrants.size() && i < kStockQuadrants.size(); ++i)
        if (differing(s.quadrants, i, kStockQuadrants[i], true)) ++count;
    return count;
}

void reset() {
    Installed& s = state();
    s.installed = false;
    s.expansion = false;
    for (auto& table : s.tables) std::vector<std::string>().swap(table);
    std::vector<std::string>().swap(s.bases);
    std::vector<std::string>().swap(s.commodities);
    std::vector<std::string>().swap(s.catalog);
    std::vector<std::string>().swap(s.quadrants);
    s.system_names.clear();
}

const std::string* bridged_text(std::string_view key) {
    const Installed& s = state();
    if (!s.installed) return nullptr;
    for (const Bridge& bridge : bridges()) {
        std::string_view bridge_key(bridge.key);
        if (bridge_key.size() != key.size() || bridge_key != key) continue;
        const auto t = static_cast<std::size_t>(bridge.table);
        const auto& defaults = specs()[t].defaults;
        if (bridge.index >= defaults.size()) return nullptr;
        return differing(s.tables[t], bridge.index, defaults[bridge.index], false);
    }
    return nullptr;
}

std::string table_text(Table table, std::uint16_t index, std::string_view fallback) {
    const auto t = static_cast<std::size_t>(table);
    if (t >= kTableCount) return std::string(fallback);
    const auto& defaults = specs()[t].defaults;
    if (index < defaults.size())
        if (const std::string* text = differing(state().tables[t], index, defaults[index], false))
            return *text;
    return std::string(fallback);
}

std::string base_name(std::uint8_t code, bool expansion) {
    const Installed& s = state();
    std::string_view stock = stock_base_name(code, expansion);
    if (expansion == s.expansion)
        if (const std::string* text = differing(s.bases, code, stock, true)) return *text;
    return std::string(stock);
}

std::string commodity_name(std::uint8_t id) {
    const auto& mods = commodity_mod_names();
    if (id < mods.size() && !mods[id].empty()) return mods[id];
    std::string_view stock = savegame::cargo_display_name(id);
    if (const std::string* text = differing(state().commodities, id, stock, true)) return *text;
    return std::string(stock);
}

std::string catalog_name(std::uint8_t id) {
    if (savegame::mod_cargo_type(id)) return commodity_name(id);
    std::string_view stock = stock_catalog_name(id);
    if (const std::string* text = differing(state().catalog, id, stock, true)) return *text;
    return std::string(stock);
}

std::string quadrant_name(std::string_view name) {
    for (std::size_t i = 0; i < kStockQuadrants.size(); ++i) {
        if (name != kStockQuadrants[i]) continue;
        if (const std::string* text = differing(state().quadrants, i, kStockQuadrants[i], true))
            return *text;
        return std::string(name);
    }
    return std::string(name);
}

std::string system_name(std::string_view name) {
    const auto& names = state().system_names;
    auto it = names.find(std::string(name));
    if (it != names.end() && !it->second.empty()) return it->second;
    return std::string(name);
}

std::string cargo_row_name(const std::string& label, std::uint8_t id) {
    if (label == savegame::cargo_display_name(id)) return commodity_name(id);
    return label;
}

void set_commodity_mod_names(std::vector<std::string> names) {
    commodity_mod_names() = std::move(names);
}

std::string commodity_mod_name(std::uint8_t id) {
    const auto& names = commodity_mod_names();
    return id < names.size() ? names[id] : std::string();
}

void set_system_names(std::vector<std::pair<std::string, std::string>> names) {
    auto& map = state().system_names;
    map.clear();
    for (auto& [english, archive] : names) map[std::move(english)] = std::move(archive);
}

}  // namespace voidhaul::archive_text
