#pragma once

// Which mod layers apply right now. Never under Classic rules; in a network session the
// session decides what the player's own switches decide otherwise. The switches stand in for
// the settings of the mod layers, which arrive with their subsystem.

// A network session exists; written by the frame each frame.
extern bool g_bNetSessionActive;
// The session's kill-bounties switch; off without a session.
extern bool g_bSessionKillBounties;

namespace voidhaul::screens {

struct ModLayerSwitches {
    bool weapon_mods = false;
    bool item_mods = false;
    bool ship_mods = false;
    bool all_equipment_available = false;
    bool all_equipment = false;
    bool open_universe = false;
    bool session_item_mods = false;  // in a network session: the session's mod source
    bool session_ship_mods = false;
};

ModLayerSwitches& mod_layer_switches();

bool weapon_mods_in_effect_now();
bool item_mods_in_effect_now();
// Also only in the base game, and only when the option is available and on.
bool all_equipment_in_effect_now();
bool ship_mods_in_effect(bool network_session);
bool open_universe_map_on_now();
// Never in Classic; with a server's mod set as the session says; otherwise the OpenUniverse
// setting, unless a session's open-universe switch is still set.
bool open_universe_in_effect_now();

}  // namespace voidhaul::screens
