#include "formats/saves/savegame_engine.h"
#include "game/fitting/hull_profile.h"
#include "game/new_game/init_mod_reader.h"
#include "game/new_game/init_ship_fit.h"
#include "game/mod_records/mod_fields.h"
#include "game/mod_records/mod_ordnance.h"
#include "game/session/player_session.h"

#include <utility>

// The fit a ships-mod hull is sold with: the ship object of an init mod, read leniently (what
// is not loaded is left out with a note), fitted onto an empty ship of the hull and checked.
namespace voidhaul::game::init_mods {

bool parse_hull_fit(const json::Value& value, const std::string& path, const InitModContext& ctx,
                    const HullProfile& profile, InitShip& ship, std::vector<std::string>& notes, std::string& error) {
    const SectionReader reader{ctx, !ctx.dealer_rows.empty(), ctx.vf_game ? "vow_fire" : "tessarine", notes, true};
    InitShip fit;
    if (!reader.read_ship(value, path, fit, error, true)) return false;

    PlayerSession session;
    ShipLoadout& loadout = session.flown_ship;
    loadout.hull = profile.hull_class;
    loadout.mod_hull_key = profile.mod_hull && !profile.player_hulls_mark ? std::string(profile.key) : std::string();
    loadout.cargo_capacity = profile.cargo_capacity;
    const auto& profiles = detail::hull_profile_registry().profiles;
    if (profile.player_hulls_mark && profile.stock_slot < 4 && profile.stock_slot < profiles.size()) {
        loadout.cargo_capacity = profiles[profile.stock_slot].cargo_capacity;
    }
    loadout.generators = savegame::engine_energy_components(std::nullopt);

    apply_init_ship(session, fit, false, path, notes);
    loadout.guns.clear();
    loadout.mod_guns.clear();
    for (const InitGun& g : fit.guns.value_or(std::vector<InitGun>{})) {
        loadout.guns.push_back({static_cast<std::uint8_t>(g.gun >= 0 ? g.gun : 0), g.hardpoint, 0});
        if (g.gun < 0 && ctx.mod_gun_loaded && !ctx.mod_gun_loaded(g.mod_key)) {
            notes.push_back(mod_fields::key_path(mod_fields::join(path, "guns"), std::to_string(g.hardpoint)) +
                            ": the weapons-mod gun \"" + g.mod_key + "\" is not loaded; the hull comes without it");
        }
    }
    sync_mod_launchers(loadout, true);
    if (!check_pilot(session, fit, ctx, &profile, path, nullptr, notes, error)) return false;
    ship = std::move(fit);
    return true;
}

}  // namespace voidhaul::game::init_mods
