#include "game/new_game/init_mods_readme.h"

namespace voidhaul::game::init_mods {

std::string init_mods_readme_text() {
    return R"README(content/mods/init -- how a NEW game starts (experimental)
===========================================================

The game rewrites this README at every start. The folders next to it are
yours: the game never writes them.

One folder per mod, holding content/mods/init/<mod>/init.json. The folder
name is the mod's name: 1-32 letters, digits, '.', '_' or '-';
"voidhauler" in any letter case is reserved for the program's own content.
The file name is init.json in lower case: another spelling (Init.json) is
not read on any system, and the log says so.

WHICH ONE APPLIES. Only one start can apply: InitMod=<folder> in
voidhauler.ini (or the debug overlay's Experimental > "Init Mod" list)
picks it. With nothing picked and exactly one folder, it is used; with
several, none is and the log says so. A picked folder that does not
exist, or whose file has an error, applies nothing, and the log says why.

WHEN. Every New Game in Enhanced and Modern, with InitMods on
(InitMods=1 in voidhauler.ini, or the debug overlay's "Init Mods" box),
outside multiplayer. Classic always starts from the stock INITCFG.PAK /
INITVF.PAK. The expansion's import of an old stock-game ship never uses an
init mod. The files are read once at start: restart the game after
editing and check the log.

THE MAIN STORY MAY NOT WORK when an init mod changes the start: the story
state stays the stock one, and its first missions expect the stock start.

FORMAT. JSON5 (// comments, trailing commas, unquoted names). One section
per game (tessarine, vow_fire); only the loaded game's section applies.
Every field is optional; a field left out keeps the stock start's value.
A file with any error is ignored whole and the log names the field:
  <mod>/init.json: tessarine.ship.guns["4"]: <reason>

Example, content/mods/init/mystart/init.json:

{
  tessarine: {
    start: "New Veldane",      // a base name, a base code, or an
                               // Dodi Duririru base "<system>#<nav key>"
    credits: 50000,
    reputation: { coalition: 20, militia: 10, pirate: -10 },
    kills: { pirate: 5 },
    pilot: { name: "Adam Quill", callsign: "Quill" },  // Register defaults
    guilds: { mercenaries: true },
    quadrant_maps: ["Cressmere", "Quillan"],      // or "all"
    ship: {
      hull: "dazivazaz",          // dozeva, zaziz, dazivazaz, zadave, or a ships mod's "<mod>/<key>"
      guns: { "1": "laser", "2": "laser", "3": "Mass Driver", "4": "laser" },
      launchers: { "2": "missile_launcher" },
      missiles: { dumbfire: 6, heat_seeker: 4 },  // 10 a launcher
      armour: "Tungsten Armor",
      shield: "Shield Generator 2",
      engine: "Engine Upgrade 3", // null = none
      scanner: "Veru Zo. ZI",
      turrets: ["Tail Turret"],
      afterburner: true,
      jump_drive: true,
      cargo: { "Grain": 10 },
    },
  },
}

Guns are named by weapons key (laser, mass_driver, ...), Ship Dealer label
("Laser") or a weapons mod's "<mod>/<key>"; equipment by its exact Ship
Dealer label. Hardpoints: "1"-"4" wing (the Dazivazaz has all four, the
other hulls "2" and "3"), "0" the Zaziz's launcher bay, "5"-"10" turret
bays. The full format is in doc/formats/init_mod_format.md.
)README";
}

}  // namespace voidhaul::game::init_mods
