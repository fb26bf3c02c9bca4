#include "screens/mod_layers_in_effect.h"

#include "input/game_settings.h"
#include "input/graphics_settings.h"
#include "mods/session_mod_gate.h"

bool g_bNetSessionActive = false;
bool g_bSessionKillBounties = false;

namespace voidhaul::screens {

namespace {
bool classic() { return g_iExperienceMode == 0; }
}  // namespace

ModLayerSwitches& mod_layer_switches() {
    static ModLayerSwitches switches;
    return switches;
}

bool weapon_mods_in_effect_now() { return !classic() && mod_layer_switches().weapon_mods; }

bool item_mods_in_effect_now() {
    if (classic()) return false;
    return g_bNetSessionActive ? mod_layer_switches().session_item_mods : mod_layer_switches().item_mods;
}

bool all_equipment_in_effect_now() {
    const ModLayerSwitches& s = mod_layer_switches();
    return !classic() && g_iGameMode == 0 && s.all_equipment_available && s.all_equipment;
}

bool ship_mods_in_effect(bool network_session) {
    if (classic()) return false;
    return network_session ? mod_layer_switches().session_ship_mods : mod_layer_switches().ship_mods;
}

bool open_universe_map_on_now() { return !classic() && mod_layer_switches().open_universe; }

bool open_universe_in_effect_now() {
    if (g_iExperienceMode == 0) return false;
    if (game::session_mod_gate::process_source() != 0) return game::session_mod_gate::process_session_open_universe();
    return g_bOpenUniverse && !game::session_mod_gate::process_session_open_universe();
}

}  // namespace voidhaul::screens
