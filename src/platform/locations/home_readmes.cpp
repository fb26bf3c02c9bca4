#include "platform/locations/home_folders.h"

// The README texts of the home folder skeleton. They are rewritten at every start, so the
// text of the running version is always the one on disk.

namespace voidhaul::home_folders {

std::string home_readme_text() {
    return R"(VOIDHAULER
==========

Voidhauler is an engine for playing Ashfleet: Tessarine and its expansion
Vowfire on today's computers.

It uses your own copy of the game data and includes no game files.

This version is not playable yet. It starts on the title menu, where New
Game registers a pilot, who launches from the start base's pad, flies and
fights in its system and lands back. Features that are not built yet are
not described here; this README grows with them.


GETTING STARTED
===============

Voidhauler needs the data files of the original game:

  TESS.TRE and INITCFG.PAK   for Ashfleet: Tessarine
  VF.TRE and INITVF.PAK      for Vowfire

The INIT files hold the starting pilot of a New Game: the credits, the
starting ship's weapons and equipment and the data of the first save.
Without the matching INIT file no new pilot can be registered.

Start Voidhauler with the folder that holds them:

  voidhauler --no-launcher --data FOLDER

Files next to the program are found too. The launcher screen is not
built yet: without --no-launcher the program stops where it would show.
Voidhauler needs a display for its window; on a machine without one, run
it under a virtual display: xvfb-run -a voidhauler ...


WHERE YOUR FILES LIVE
=====================

Settings (voidhauler.ini), logs and the optional folders live in the
folder of this README. That is the program's own folder when a
voidhauler.ini or a portable.txt is already there (portable mode),
otherwise the user folder:

    Windows:  %APPDATA%\Voidhauler
    Linux:    ~/.local/share/Voidhauler
    macOS:    ~/Library/Application Support/Voidhauler

"--home DIR" or the "VOIDHAUL_HOME" environment variable picks a folder
for one run, "--portable" the program's folder. Each run writes its log
into the logs folder; its [paths] lines tell where Voidhauler looked for
the game data.


FIRST START
===========

The first run creates the folders listed under OPTIONAL FOLDERS. Nothing
needs to go into them to play; each has its own README.txt.


CONTROLS AND SETTINGS
=====================

The title menu and the base screens take mouse clicks. The new pilot's
registration takes typing: the name, Return, the callsign, Return. In
flight the ship answers the keyboard or the mouse, as the setting
OptionsInputDevice in voidhauler.ini says (Mouse, Keyboard or Joystick).

There are three experience modes, chosen with the setting Experience:

  Classic
  Enhanced
  Modern

Classic reproduces the original game's gameplay, mechanics and feel,
without treating the limits and quirks of the original DOS engine as
requirements. Enhanced and Modern add Voidhauler's own features and
conveniences.


OPTIONAL FOLDERS
================

content
  Overrides for files of TESS.TRE or VF.TRE without changing the
  archives; usable for mods.
content\i18n
  Translations of Voidhauler's own interface text.

The first run also creates savegame, music, wallpaper, portraits, alpha,
content\wingmen and content\mods for features that are not built yet.

See the README.txt inside each folder for detailed instructions.


ORIGINAL GAME FILES
===================

Keep TESS.TRE, VF.TRE, INITCFG.PAK and INITVF.PAK unchanged.
Voidhauler reads the archives directly. Custom or changed files go into
the content folder, where they override the matching archive files.


TESSARINE AND VOWFIRE
=====================

TESS.TRE contains the original Ashfleet: Tessarine game data.
VF.TRE contains the Vowfire expansion data.
Either or both may be provided.


TROUBLESHOOTING
===============

Voidhauler does not start the game:
  The log lists every folder searched in its [paths] lines. Start it
  with --no-launcher --data FOLDER, FOLDER holding the files.
No window opens:
  Voidhauler needs a display. Without one, run it under a virtual
  display: xvfb-run -a voidhauler ...
No new pilot can be registered:
  INITCFG.PAK or INITVF.PAK was not found (the log says so). Put it
  next to its .TRE file.
A custom content file is ignored:
  Read content\README.txt and check that the path matches the file's
  path inside the archive.
A translation does not appear:
  Read content\i18n\README.txt; languages are discovered at start-up.


MORE INFORMATION
================

The README.txt files of the folders hold the detailed instructions.
Technical documentation is in the project's source repository.
)";
}

std::string program_folder_note_text(const std::string& home) {
    static const char kFirst[] = R"(VOIDHAULER
==========

Start Voidhauler. Its first screen, the launcher, shows which game files
it found and where, and can copy them in for you.

Settings, savegames, logs and the full README.txt are in:

  )";
    static const char kSecond[] = R"(

To keep everything in this folder instead (portable mode), create an empty
file named portable.txt here, or start Voidhauler with --portable.
)";
    return kFirst + home + kSecond;
}

std::string savegame_readme_text() {
    return R"(Put your original Tessarine (.SAV) or Vowfire (.PRS)
savegame files in this folder -- the mission computer's own
Load screen lists whatever it finds here.
)";
}

std::string alpha_readme_text() {
    return R"(If you happen to own a copy of the August 1993 Tessarine alpha
build, copy its own game files into this folder to unlock content
this engine can't get from a normal retail TESS.TRE/VF.TRE.

Currently used: MIDGAMES.TRE and SPEECH.TRE -- together they
unlock DISCOVER.IFF, a cut scene that was cut from the shipped
game. With both files present it plays where the alpha build
played it: on arriving at a certain nav point during the last
plot mission in the Vorrakin cluster. Alt+1 in game plays it at
any time.

This is entirely optional and only does anything if you already
own this specific pre-release build -- this project does not
ship, distribute, or require alpha build content.
)";
}

std::string content_readme_text() {
    return R"(Drop a file here to override the matching one inside TESS.TRE/
VF.TRE, without modifying either .TRE itself -- for custom
translations or other mod content.

The subfolder "tess" overrides TESS.TRE, "vf" overrides VF.TRE. Mirror the
real internal path the file has inside the .TRE, e.g. to replace
DATA\OPTIONS\OPTSHPS.PAK, put your replacement at:
  content\tess\DATA\OPTIONS\OPTSHPS.PAK

Whichever game (Tessarine or Vowfire) is actually running
only ever reads from its own matching subfolder.
)";
}

std::string wingmen_readme_text() {
    return R"(callsigns.json is the pool of callsigns hired wingmen are named
from -- edit, add or remove names freely. It's a JSON array of
quoted names, one per line, separated by commas. The file is read
as JSON5, so // and /* */ comments and a comma after the last
name are fine too:
  [
    "Rook",
    "Nova",   // my wingman from the last run
  ]
Once the pool is used up, names repeat with a number ("Rook 2").
A name is chosen once, at hire, so edits only affect pilots hired
after the next launch.

This engine never rewrites callsigns.json once it exists, so your
edits are safe across updates. Delete it to get the default list
back on the next launch. If the file can't be read (a typo in the
JSON, an empty list, a non-text entry), the built-in default list
is used instead and the log says why.

Stick to plain ASCII: the original game's own fonts have no glyphs
for accented/umlaut/other non-ASCII characters, they render as
blank spaces.
)";
}

std::string i18n_readme_text() {
    return R"(Translate voidhauler's own UI text by adding a real
voidhauler_<code>.i18n file here (or editing/replacing
voidhauler_en.i18n, the real English default) -- one
"key=value" pair per line, key names prefixed by the screen they
belong to, for example:
softwarebooth_thankyou=Thank You
A backslash followed by n (\n) inside a value is a real line break;
lines starting with # are ignored.

This engine never rewrites a .i18n file here once it exists, so
your edits are safe across updates -- but the new UI strings of a
later version are not added to it. Each string's own English text
is always the fallback, so a stale file is never fatal.

The debug overlay's Language combo (opened with the ` key) lists
every voidhauler_<code>.i18n file found here; English is always
included, even without a file. <code> is an ISO 639-1 two-letter
code, for example:
  de = German      fr = French       es = Spanish
  it = Italian     pt = Portuguese    ru = Russian
  pl = Polish      nl = Dutch         sv = Swedish
  ja = Japanese    zh = Chinese       ko = Korean
New files are found only at start-up. Picking a language relaunches
the program, as the Game Mode combo does.

The engine carries a Spanish catalog of its own, code es: a
file voidhauler_es.i18n here overrides it key by key, so it
only needs the lines you want to change.

Save the file as UTF-8 and write accented letters normally. They are
drawn with a translated edition's fonts (the Font Charset setting),
and as their base letters with the stock fonts, which have no
accented glyphs. See the section "Font glyph coverage" of
doc/modding.md.
)";
}

std::string mods_readme_text() {
    return R"(MODS
====

Mods are data only (JSON5 files, PNG images, WAV/VOC sounds). Classic ignores
them all. Changes to the mods here apply at the next start.

Two ways to install a mod, both read the same way:
  content/mods/<layer>/<mod>/...      one folder per layer, e.g.
                                      content/mods/weapons/mymod/weapons.json
  content/mods/packs/<mod>/<layer>/... one folder holding all of a mod's layers, e.g.
                                      content/mods/packs/mymod/weapons/weapons.json

The layers are weapons, items, universe, missions, init, ships, interiors and
npcs;
each layer folder has its own README.txt. The folder name <mod> is the mod's
id: 1 to 32 letters, digits, '.', '_' or '-'; "voidhauler" and "packs" are
reserved. When a pack and per-layer folders use the same id, the pack is used
and the other folders are skipped (the log says so).

An optional mod.json describes a mod (in the pack folder, or in one of its
per-layer folders):
  {
    manifest: 1,
    name: "My Mod",
    version: "1.0",
    author: "Me",
    description: "What it does.",
    requires: ["other-mod"],    // must be enabled and load before this one
    conflicts: ["rival-mod"],   // is not loaded together with this one
  }

The load order and which mods are off live in mods.json in the folder above
content (next to voidhauler.ini):
  { "version": 1, "order": ["other-mod", "mymod"], "disabled": ["rival-mod"] }

Without mods.json every mod is on and mods load in name order (a mod after the
mods it requires). Mods that the order does not list are new: they come after
the listed ones and stay off until switched on in the launcher's Mods section
or added to the order. Starting with --mods-report shows the list, the order
and why a mod is not loaded; logs/mods_status.json holds the same after every
start.

Your own files, never part of a mod and never compared when joining a server,
live in content/hud: hud_style.json styles the generic HUD, and
radar_colours.json sets the colours in which the radar shows contacts, per
scanner -- for example for red-green colour blindness:
  {
    all: { colours: { hostile: 34, friendly: 119 } },   // yellow and light blue
    "<scanner>": { colours: { hostile: 39 } },           // one stock scanner
  }
The classes are friendly, hostile, base, missile, neutral, jump and nav, each a
SPACE.PAL palette index 0 to 255; target_box: 'none', 'ships' or 'all' picks
which objects the target box colours. The file wins over every mod in Enhanced
and Modern (Classic ignores it); a file with a mistake is not used and the log
says why.
)";
}

}  // namespace voidhaul::home_folders
