// An init.json text read for the stock game and for the expansion, against the stock dealer
// vocabulary, loaded weapons-mod guns, rounds and launchers, a ships-mod hull and a new item,
// with each start tried on a template pilot. A fault is an error naming its path; what is read
// lies inside its ranges; the template never changes. Nothing may be thrown or logged.
#include "game/fitting/dealer_items.h"
#include "game/fitting/hull_profile.h"
#include "game/new_game/init_mod_file.h"
#include "game/new_game/init_mod_start.h"
#include "game/mod_records/mod_guns.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/player_session.h"
#include "sim/log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace voidhaul;
using namespace voidhaul::game::init_mods;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

void no_sim_log(int, const char*, const char*) { __builtin_trap(); }

void register_mods() {
    auto& profiles = game::detail::hull_profile_registry().profiles;
    game::HullProfile hauler = profiles.at(1);
    auto data = std::make_shared<game::ModHull>();
    data->key = "fuzz/hauler";
    data->display_name = "Hauler";
    hauler.stock_slot = game::HullProfile::kModHullSlot;
    hauler.key = data->key.c_str();
    hauler.display_name = data->display_name.c_str();
    hauler.mod_hull = data;
    profiles.push_back(hauler);

    game::ModGunRegistry guns;
    game::ModGun rail;
    rail.key = "fuzz/rail";
    rail.type = 128;
    rail.alias = 3;
    guns.guns = {rail};
    game::set_mod_gun_registry(guns);

    game::ModOrdnanceRegistry ordnance;
    game::ModOrdnance flare;
    flare.key = "fuzz/flare";
    flare.id = 140;
    flare.family = "flare";
    flare.kind = 2;
    ordnance.ordnance = {flare};
    game::ModLauncher flares;
    flares.key = "fuzz/flares";
    flares.id = 141;
    flares.family = "flare";
    flares.rounds = 8;
    flares.dispenser = true;
    flares.internal = true;
    game::ModLauncher rack;
    rack.key = "fuzz/rack";
    rack.id = 142;
    rack.alias = 50;
    rack.family = "missile";
    rack.positions = std::vector<std::uint8_t>{3};
    ordnance.launchers = {flares, rack};
    game::set_mod_ordnance_registry(ordnance);
}

InitModContext context(bool expansion, const game::PlayerSession& tmpl) {
    InitModContext ctx;
    ctx.vf_game = expansion;
    for (const game::StockItem& item : game::kStockItems) {
        if (expansion || !item.expansion) ctx.dealer_rows.push_back({item.label, {true, false, true, true}});
    }
    ctx.new_items = {{"fuzz/aegis", game::ShipItemKind::shield, 2, {true, true, false, true}},
                     {"fuzz/tail", game::ShipItemKind::turret, 0, {true, true, true, true}}};
    ctx.bases = {{0, "New Veldane"}, {7, "Port Sable"}};
    ctx.universe_bases = {"orin#dock"};
    ctx.template_session = &tmpl;
    ctx.mod_round_id = [](const std::string& key) { return key == "fuzz/flare" ? 140 : key == "fuzz/df" ? 4 : -1; };
    ctx.mod_launcher_id = [](const std::string& key) {
        return key == "fuzz/flares" ? 141 : key == "fuzz/rack" ? 142 : -1;
    };
    return ctx;
}

bool letters_and_blanks(const std::string& s, std::size_t max) {
    if (s.empty() || s.size() > max) return false;
    for (const char c : s) {
        if (c != ' ' && !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    }
    return true;
}

void check_start(const InitStart& s) {
    if (s.credits) check(*s.credits >= 0);
    for (const auto& r : s.reputation) check(!r || (*r >= -128 && *r <= 127));
    for (const auto& k : s.kills) check(!k || *k >= 0);
    check(!s.reputation[6] && !s.reputation[7] && !s.kills[6] && !s.kills[7]);
    if (s.pilot_name) check(letters_and_blanks(*s.pilot_name, 17));
    if (s.callsign) check(letters_and_blanks(*s.callsign, 14));
    if (s.quadrant_maps) check(*s.quadrant_maps <= 15);
    if (s.start_base) check(s.start_base->code >= -1 && s.start_base->code <= 255);
    const InitShip& ship = s.ship;
    if (ship.guns) {
        for (std::size_t i = 0; i < ship.guns->size(); ++i) {
            check((*ship.guns)[i].hardpoint <= 10);
            if (i > 0) check((*ship.guns)[i - 1].hardpoint < (*ship.guns)[i].hardpoint);
        }
    }
    if (ship.launchers) {
        for (std::size_t i = 1; i < ship.launchers->size(); ++i) {
            const auto& a = (*ship.launchers)[i - 1];
            const auto& b = (*ship.launchers)[i];
            check(a.hardpoint < b.hardpoint || (a.hardpoint == 255 && b.hardpoint == 255));
        }
    }
    if (ship.missiles) {
        for (const std::int32_t c : ship.missiles->counts) check(c >= 0 && c <= 65535);
        for (const auto& e : ship.missiles->mod_rounds) check(e.id >= 6 && e.id <= 254 && e.count >= 0 && e.count <= 65535);
    }
    if (ship.cargo) {
        for (const InitCargo& c : *ship.cargo) check(c.commodity < 40 && c.count >= 1);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = (register_mods(), true);
    (void)registered;
    sim::log_sink_slot() = &no_sim_log;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    game::PlayerSession tmpl;
    game::reset_to_new_character(tmpl, {}, 0, "", "");
    tmpl.flown_ship.guns = {{5, 2, 0}, {5, 3, 0}};
    const game::PlayerSession before = tmpl;

    for (const bool expansion : {false, true}) {
        const InitModContext ctx = context(expansion, tmpl);
        InitStart start;
        std::vector<std::string> warnings;
        std::string error;
        const bool ok = parse_init_mod(text, ctx, start, warnings, error);
        check(ok == error.empty());
        if (!ok) check(error.find(": ") != std::string::npos);
        for (const std::string& w : warnings) check(w.find(": ") != std::string::npos);
        check_start(start);
        check(tmpl == before);
        if (!ok) continue;

        game::PlayerSession pilot = tmpl;
        InitApplyEnv env;
        env.weapon_mods_on = true;
        env.open_universe = true;
        env.resolve_base = [](const std::string& key) -> std::optional<std::uint8_t> {
            if (key == "orin#dock") return 9;
            return std::nullopt;
        };
        apply_new_game_init(pilot, start, env);
        check(pilot.flown_ship.guns.size() <= 64);

        InitMods mods;
        mods.reports.push_back({"fuzz", false, {}, {}});
        mods.mods.push_back({"fuzz", start});
        check(select_init_mod(mods, "").mod == &mods.mods.front());
    }
    return 0;
}
