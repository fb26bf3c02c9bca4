#include "game/new_game/init_mod_start.h"

#include "game/new_game/init_ship_fit.h"
#include "game/session/player_session.h"

namespace voidhaul::game::init_mods {

namespace {

std::string not_loaded(const std::string& name) {
    return "init mod " + name + " was not loaded (see its error); no init mod applies";
}

void apply_base(PlayerSession& session, const InitStartBase& base, const InitApplyEnv& env,
                std::vector<std::string>& notes) {
    if (!base.universe_key.empty()) {
        if (env.open_universe && env.resolve_base) {
            if (const std::optional<std::uint8_t> code = env.resolve_base(base.universe_key)) {
                session.base = *code;
                session.mod_base = base.universe_key;
                return;
            }
        }
        notes.push_back("start: the Dodi Duririru base \"" + base.universe_key + "\" " +
                        (env.open_universe ? "is not loaded" : "needs the Dodi Duririru on") +
                        "; the new pilot starts at the seed's base " + std::to_string(session.base));
        return;
    }
    if (base.code < 0) return;
    session.base = static_cast<std::uint8_t>(base.code & 0xFF);
    session.mod_base.clear();
}

}  // namespace

InitModSelection select_init_mod(const InitMods& mods, const std::string& wanted) {
    InitModSelection out;
    std::string found;
    for (const ModReport& r : mods.reports) {
        if (!found.empty()) found += ", ";
        found += r.mod_name;
    }
    if (!wanted.empty()) {
        bool reported = false;
        for (const ModReport& r : mods.reports) reported = reported || r.mod_name == wanted;
        if (!reported) {
            out.message = "InitMod=" + wanted + " names no folder of content/mods/init with an init.json (" +
                          (mods.reports.empty() ? std::string("none found") : "found: " + found) +
                          "); no init mod applies";
            return out;
        }
        out.mod = mods.find(wanted);
        if (!out.mod) out.message = not_loaded(wanted);
        return out;
    }
    if (mods.reports.size() > 1) {
        out.message = "several init mods (" + found +
                      ") and none selected; no init mod applies. Choose one with InitMod=<folder> in voidhauler.ini "
                      "or the debug overlay's Init Mod list";
    } else if (mods.reports.size() == 1) {
        out.mod = mods.find(mods.reports.front().mod_name);
        if (!out.mod) out.message = not_loaded(mods.reports.front().mod_name);
    }
    return out;
}

std::vector<std::string> apply_new_game_init(PlayerSession& session, const InitStart& start, const InitApplyEnv& env) {
    std::vector<std::string> notes;
    if (start.start_base) apply_base(session, *start.start_base, env, notes);
    if (start.credits) session.credits = static_cast<savegame::Credits>(*start.credits);
    bool standings_changed = false;
    for (std::size_t i = 0; i < kFactionCount; ++i) {
        if (start.reputation[i] && *start.reputation[i] != session.faction_standing[i]) {
            session.faction_standing[i] = *start.reputation[i];
            standings_changed = true;
        }
        if (start.kills[i] && *start.kills[i] != session.faction_kills[i]) {
            session.faction_kills[i] = *start.kills[i];
            standings_changed = true;
        }
    }
    if (standings_changed) refresh_kill_breakdown(session);
    if (start.mercenaries_guild) session.mercenaries_guild = *start.mercenaries_guild;
    if (start.merchants_guild) session.merchants_guild = *start.merchants_guild;
    if (start.quadrant_maps && session.quadrant_maps.value_or(0) != *start.quadrant_maps) {
        session.quadrant_maps = start.quadrant_maps;
    }
    apply_init_ship(session, start.ship, env.weapon_mods_on, "ship", notes);
    return notes;
}

}  // namespace voidhaul::game::init_mods
