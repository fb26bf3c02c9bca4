// A ships-mod hull's dealer fit as JSON5 text: read leniently, fitted onto an empty ship of the
// hull and checked, for a ships-mod hull and for a player_hulls override. A failed fit leaves
// the caller's ship as it was; a fault is an error naming its path. Nothing may be thrown or
// logged.
#include "game/fitting/hull_profile.h"
#include "game/new_game/init_ship_fit.h"
#include "game/mod_records/mod_hull.h"
#include "sim/log.h"
#include "util/json5.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace voidhaul;
using namespace voidhaul::game::init_mods;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void no_sim_log(int, const char*, const char*) { __builtin_trap(); }

game::HullProfile profile_on(std::size_t slot, const char* key, bool override_mark) {
    static std::vector<std::shared_ptr<game::ModHull>> kept;
    game::HullProfile p = game::detail::stock_hull_profiles().at(slot);
    auto data = std::make_shared<game::ModHull>();
    data->key = override_mark ? p.key : key;
    data->display_name = data->key;
    if (!override_mark) {
        p.stock_slot = game::HullProfile::kModHullSlot;
        p.key = data->key.c_str();
        p.display_name = data->display_name.c_str();
    }
    p.player_hulls_mark = override_mark;
    p.mod_hull = data;
    kept.push_back(data);
    return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sim::log_sink_slot() = &no_sim_log;
    const std::optional<json::Value> value =
        json5::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!value) return 0;
    static const game::HullProfile hulls[] = {profile_on(2, "fuzz/barge", false), profile_on(3, "", true)};
    for (const game::HullProfile& hull : hulls) {
        InitModContext ctx;
        for (const game::StockItem& item : game::kStockItems) ctx.dealer_rows.push_back({item.label, {}});
        ctx.new_items = {{"fuzz/aegis", game::ShipItemKind::shield, 2, {}}};
        ctx.new_item_mode = 2;
        ctx.dealer_sells = [](const std::string& item) { return item.size() % 2 == 0; };
        ctx.mod_gun_loaded = [](const std::string& key) { return key == "fuzz/rail"; };
        ctx.mod_launcher_id = [](const std::string& key) { return key == "fuzz/rack" ? 142 : -1; };
        InitShip ship;
        ship.armour = 99;
        const InitShip before = ship;
        std::vector<std::string> notes;
        std::string error;
        const bool ok = parse_hull_fit(*value, "fit", ctx, hull, ship, notes, error);
        check(ok == error.empty());
        if (!ok) {
            check(ship == before);
            check(error.starts_with("fit"));
        }
        for (const std::string& n : notes) check(n.starts_with("fit"));
    }
    return 0;
}
